// Builds the template data file Template.000 from the readable sources in resources/template:
// schema.sql (the tables) and one tab-separated file per table, named after the table, whose first line
// names the columns. In a cell, \t, \n and \\ stand for a tab, a line feed and a backslash; an empty cell
// is stored as no value. The language texts are completed to run from 0 without gaps. The sample recipes
// come from recipes.txt (its format is described at its top); their ingredient amounts and values per
// 100 g are worked out here with the program's own recipe arithmetic.
//
// With a third argument, a folder of translations, the names are translated after the build: each file of
// the folder is named after a table; its first column, "English", holds a row's English name, its second
// column names the table's name column and holds the translated name, and further columns give other
// translated cells of that row. Every row of a translated table must be translated, so that both templates
// hold the same rows with the same values.

#include "data/TemplateSource.h"
#include "model/TRecipe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// Prints the message and returns false, so that a failing step can end with "return Fail(...)" or
// "... || Fail(...)" in one expression. The functions below that take an error pointer don't
// print; they hand the reason up to a caller that adds the file, line or recipe.
bool Fail(const QString& message) {
    std::fprintf(stderr, "mktemplate: %s\n", qPrintable(message));
    return false;
}

// Text mode turns CR LF into a single line feed, so LoadRecipes can split on the line feed and
// still find the closing bracket at the end of a recipe name line.
bool ReadText(const QString& path, QString* text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return Fail(QStringLiteral("cannot read %1").arg(path));
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// Inserts every row of one source file into the table it is named after: tblGroup.tsv goes to
// tblGroup. Table and column names cannot be bound as values, so they are joined into the
// statement text, while the cells are bound.
bool LoadTable(QSqlDatabase& db, const QString& path) {
    const QString table = QFileInfo(path).completeBaseName();
    TTemplateTable rows;
    QString error;
    if (!ReadTemplateTable(path, &rows, &error)) {
        return Fail(error);
    }
    // One placeholder per column: three columns give "VALUES (?, ?, ?)".
    QStringList marks;
    for (int i = 0; i < rows.Columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, rows.Columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        return Fail(QStringLiteral("%1: %2").arg(path, insert.lastError().text()));
    }
    // The statement is prepared once and run again for each row; binding by position overwrites
    // the values of the row before.
    for (const QVariantList& row : std::as_const(rows.Rows)) {
        for (int i = 0; i < row.size(); ++i) {
            insert.bindValue(i, row.at(i));
        }
        if (!insert.exec()) {
            return Fail(QStringLiteral("%1: %2").arg(path, insert.lastError().text()));
        }
    }
    return true;
}

// Counts from 0 up to the highest Language_Seq and inserts the numbers not in the table, with only
// that column set. Rows 1, 2 and 5 get 0, 3 and 4 added. In an empty table the maximum is null,
// the count stops at once and just row 0 is added. It must run after tblLanguage is loaded, as the
// maximum comes from its rows.
bool FillLanguageGaps(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n "
                                     "WHERE x < (SELECT MAX(Language_Seq) FROM tblLanguage)) "
                                     "INSERT INTO tblLanguage (Language_Seq) SELECT x FROM n "
                                     "WHERE x NOT IN (SELECT Language_Seq FROM tblLanguage)")) ||
           Fail(query.lastError().text());
}

// The first row of a query with bound values, or false.
bool SelectRow(QSqlDatabase& db, const QString& sql, const QVariantList& values, QSqlQuery* query) {
    *query = QSqlQuery(db);
    if (!query->prepare(sql)) {
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        query->bindValue(i, values.at(i));
    }
    // A failing statement and an empty result both give false, so callers report either as "not
    // found". On true the query stands on the first row; further matches go unnoticed, which is
    // why RowsByName counts them itself.
    return query->exec() && query->next();
}

// Runs one statement that returns no rows, with the values bound in order; TranslateTable also
// uses it for its updates. The error text is left to the caller, who knows which file or recipe it
// belongs to.
bool Insert(QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* error) {
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// One ingredient line: quantity, measure name (language 1) and product name.
bool AddIngredient(QSqlDatabase& db, const QStringList& cells, TRecipe& recipe, QString* error) {
    bool isNumber = false;
    const double qty = cells.at(0).toDouble(&isNumber);
    // Zero and negative amounts are refused along with text that is not a number.
    if (!isNumber || qty <= 0) {
        *error = QStringLiteral("%1 is not a quantity").arg(cells.at(0));
        return false;
    }
    QSqlQuery measureRow;
    if (!SelectRow(db,
                   QStringLiteral("SELECT Seq, Measure_Name_1, Measure_Hint_1, Measure_Type, Measure_Units "
                                  "FROM tblMeasure WHERE Measure_Name_1 = ?"),
                   {cells.at(1)}, &measureRow)) {
        *error = QStringLiteral("no measure %1").arg(cells.at(1));
        return false;
    }
    TMeasure measure;
    // SetValues takes the units before the type and the hint last, unlike the order of the SELECT,
    // so the column indexes 4, 3 and 2 run backwards here on purpose.
    measure.SetValues(measureRow.value(0).toInt(), measureRow.value(1).toString(),
                      measureRow.value(4).toInt(), measureRow.value(3).toInt(),
                      measureRow.value(2).toString());
    QSqlQuery product;
    // The inner join drops a product whose measure does not exist, so such a product fails here in
    // the same way as an unknown name.
    if (!SelectRow(db,
                   QStringLiteral(
                       "SELECT p.Seq, p.Product_Specific_Gravity, p.Product_Carbo_Per100g, "
                       "p.Product_Fat_Per100g, p.Product_Protein_Per100g, p.Product_Kcal_Per100g, "
                       "p.Product_Each_Grams, m.Measure_Type FROM tblProduct p "
                       "INNER JOIN tblMeasure m ON m.Seq = p.Product_Measure_Seq WHERE p.Product_Name = ?"),
                   {cells.at(2)}, &product)) {
        *error = QStringLiteral("no product %1 with a measure").arg(cells.at(2));
        return false;
    }
    // The ingredient editor offers every measure for a counted product, and only measures of the
    // product's own type otherwise.
    const int productMeasureType = product.value(7).toInt();
    if (productMeasureType != MeasureCounted && productMeasureType != measure.MeasureType) {
        *error = QStringLiteral("%1 cannot be measured in %2").arg(cells.at(2), cells.at(1));
        return false;
    }
    auto ingredient = std::make_unique<TRecipeProduct>();
    // The product's values per 100 g, its specific gravity and its grams per piece go in together
    // with the quantity and the measure, as the recipe arithmetic works from the ingredient alone
    // and does not go back to the database.
    ingredient->SetValues(
        product.value(0).toInt(), cells.at(2), Currency::FromValue(product.value(1).toDouble()),
        Currency::FromValue(product.value(2).toDouble()), Currency::FromValue(product.value(3).toDouble()),
        Currency::FromValue(product.value(4).toDouble()), product.value(5).toDouble(),
        product.value(6).toInt(), 0, Currency::FromValue(qty), &measure);
    ingredient->UpdateQuantityText();
    // The recipe owns the ingredient from here on; the local pointer is empty afterwards.
    recipe.Ingredients.Add(std::move(ingredient));
    return true;
}

// Works out the recipe's values and stores it with its ingredient rows.
bool StoreRecipe(QSqlDatabase& db, const QString& groupName, TRecipe& recipe, QString* error) {
    QSqlQuery group;
    if (!SelectRow(db, QStringLiteral("SELECT Seq FROM tblGroup WHERE Group_Name = ?"), {groupName},
                   &group)) {
        *error = QStringLiteral("no recipe group %1").arg(groupName);
        return false;
    }
    // Checked before anything is calculated or written, so an incomplete recipe leaves no row
    // behind.
    if (recipe.People < 1 || recipe.CookedWeight < 1 || recipe.Ingredients.Count() == 0) {
        *error = QStringLiteral("a recipe needs portions, a cooked weight and ingredients");
        return false;
    }
    recipe.GroupSeq = group.value(0).toInt();
    // Must come before the inserts, which store the calculated values per 100 g.
    recipe.CalculateTotals();
    if (!Insert(
            db,
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                           "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_Cooking_Instructions, "
                           "Recipe_Group_Seq, Recipe_People, Recipe_Cooked_Weight) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {recipe.Name, Currency::FromValue(recipe.KcalPer100g).ToDouble(),
             recipe.ProteinPer100g.ToDouble(), recipe.FatPer100g.ToDouble(), recipe.CarboPer100g.ToDouble(),
             recipe.Instructions, recipe.GroupSeq, recipe.People, recipe.CookedWeight},
            error)) {
        return false;
    }
    QSqlQuery seq(db);
    // Must directly follow the recipe's insert: after the first ingredient row it would return
    // that row's id. Using it as the recipe's Seq relies on Seq being the table's integer primary
    // key.
    if (!seq.exec(QStringLiteral("SELECT last_insert_rowid()")) || !seq.next()) {
        *error = seq.lastError().text();
        return false;
    }
    recipe.Seq = seq.value(0).toInt();
    // The ingredient rows point to the recipe by the Seq just read and are written in the order of
    // the source lines. If one fails, the recipe row is already in the table; the transaction in
    // Build keeps it from being committed.
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = recipe.Ingredients.At(i);
        if (!Insert(db,
                    QStringLiteral(
                        "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                        "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, "
                        "RecipeProduct_KCal, RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, "
                        "RecipeProduct_Language_Seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {recipe.Seq, ingredient.ProductSeq, ingredient.Measure.Seq, ingredient.Qty.ToDouble(),
                     ingredient.Weight, ingredient.Kcal.ToDouble(), ingredient.Protein.ToDouble(),
                     ingredient.Fat.ToDouble(), ingredient.Carbo.ToDouble(), ingredient.LanguageSeq},
                    error)) {
            return false;
        }
    }
    return true;
}

// Reads the recipes line by line into one TRecipe at a time. The lines after a name only fill that
// object, and the group is looked up when the recipe is stored, so group, portions, cooked weight
// and instructions may come in any order.
bool LoadRecipes(QSqlDatabase& db, const QString& path) {
    QString text;
    if (!ReadText(path, &text)) {
        return false;
    }
    std::unique_ptr<TRecipe> recipe;
    QString groupName;
    QString error;
    int lineNumber = 0;
    // A recipe is stored when the next one starts and at the end of the file.
    const auto store = [&]() { return !recipe || StoreRecipe(db, groupName, *recipe, &error); };
    bool stored = true;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the line in an editor.
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        bool ok = true;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // A name in brackets closes the recipe before it and opens a new one. "[Soup]" has six
        // characters, and mid(1, 4) leaves "Soup".
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            stored = store();
            if (!stored) {
                // Leaves the loop with the failed recipe still in place, so the message after the
                // loop can name it.
                break;
            }
            recipe = std::make_unique<TRecipe>();
            recipe->Name = line.mid(1, line.size() - 2);
            recipe->RtfInstructions = false;
            // Without this, a recipe lacking a group line would silently join the group of the one
            // before; with an empty name the group lookup decides.
            groupName.clear();
        } else if (!recipe) {
            ok = false;
            error = QStringLiteral("a line before the first recipe name");
        } else if (cells.size() == 2 && cells.at(0) == QLatin1String("group")) {
            groupName = cells.at(1);
        } else if (cells.size() == 2 && cells.at(0) == QLatin1String("portions")) {
            recipe->People = cells.at(1).toInt(&ok);
        } else if (cells.size() == 2 && cells.at(0) == QLatin1String("cooked weight")) {
            recipe->CookedWeight = cells.at(1).toInt(&ok);
        } else if (cells.size() == 2 && cells.at(0) == QLatin1String("instructions")) {
            recipe->Instructions = UnescapeTemplateCell(cells.at(1));
        } else if (cells.size() == 3) {
            // Three cells are an ingredient, whatever the first one holds; the settings above have
            // exactly two.
            ok = AddIngredient(db, cells, *recipe, &error);
        } else {
            ok = false;
            error = QStringLiteral("not a recipe line");
        }
        if (!ok) {
            return Fail(QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(error));
        }
    }
    // Stores the last recipe, which no further name line closes. After a failure in the loop,
    // store is not called again.
    stored = stored && store();
    // The recipe can be used in the message because store fails only when there is one; a file
    // without recipes succeeds and never gets to the message.
    return stored || Fail(QStringLiteral("%1, recipe %2: %3").arg(path, recipe->Name, error));
}

// The rows of a table by their English names, read before any is renamed.
bool RowsByName(QSqlDatabase& db, const QString& table, const TTemplateTable& translation,
                QList<QVariant>* seqs, QString* error) {
    const QString nameColumn = translation.Columns.at(1);
    for (const QVariantList& row : translation.Rows) {
        QSqlQuery query(db);
        // COUNT(*) makes this return one row even when nothing matches: no match gives 0 with a
        // null Seq, and two matches give 2 with the Seq of one of them. Only a count of 1
        // identifies the row to translate.
        if (!SelectRow(db, QStringLiteral("SELECT Seq, COUNT(*) FROM %1 WHERE %2 = ?").arg(table, nameColumn),
                       {row.at(0)}, &query) ||
            query.value(1).toInt() != 1) {
            *error = QStringLiteral("no single row named %1").arg(row.at(0).toString());
            return false;
        }
        // Entry i belongs to row i of the translation; TranslateTable pairs the two lists by
        // index.
        seqs->append(query.value(0));
    }
    return true;
}

// Finds all rows by their English names first and updates them by Seq afterwards. Otherwise a new
// name that equals another row's English name would make the later lookup ambiguous.
bool TranslateTable(QSqlDatabase& db, const QString& path) {
    const QString table = QFileInfo(path).completeBaseName();
    TTemplateTable translation;
    QString error;
    if (!ReadTemplateTable(path, &translation, &error)) {
        return Fail(error);
    }
    if (translation.Columns.size() < 2 || translation.Columns.first() != QLatin1String("English")) {
        return Fail(
            QStringLiteral("%1: the columns are English, the name column and other columns").arg(path));
    }
    QList<QVariant> seqs;
    if (!RowsByName(db, table, translation, &seqs, &error)) {
        return Fail(QStringLiteral("%1: %2").arg(path, error));
    }
    const QStringList columns = translation.Columns.mid(1);
    // With the columns English, A and B this gives "SET A = ?, B = ? WHERE Seq = ?". The
    // translated cells are therefore bound first and the Seq last.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE Seq = ?")
                            .arg(table, columns.join(QStringLiteral(" = ?, ")));
    for (int i = 0; i < seqs.size(); ++i) {
        if (!Insert(db, sql, translation.Rows.at(i).mid(1) + QVariantList{seqs.at(i)}, &error)) {
            return Fail(QStringLiteral("%1: %2").arg(path, error));
        }
    }
    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.next()) {
        return Fail(QStringLiteral("%1: %2").arg(path, count.lastError().text()));
    }
    // Rows left out of the translation show up as a difference in number: 11 translated rows in a
    // table of 12 fail the build.
    if (count.value(0).toInt() != seqs.size()) {
        return Fail(QStringLiteral("%1: %2 rows of %3 are translated")
                        .arg(path)
                        .arg(seqs.size())
                        .arg(count.value(0).toInt()));
    }
    return true;
}

bool Translate(QSqlDatabase& db, const QString& folder) {
    const QDir translations(folder);
    const QStringList tables = translations.entryList({QStringLiteral("tbl*.tsv")}, QDir::Files, QDir::Name);
    // A folder that does not exist also gives an empty list, so a mistyped path fails instead of
    // producing an untranslated template.
    if (tables.isEmpty()) {
        return Fail(QStringLiteral("no translations in %1").arg(folder));
    }
    for (const QString& table : tables) {
        if (!TranslateTable(db, translations.filePath(table))) {
            return false;
        }
    }
    return true;
}

// Creates the database in the output file and fills it in one transaction: schema, tables,
// language gaps, recipes, then translations. Once a step fails, ok keeps the later ones from
// running, and closing without a commit discards the work.
bool Build(const QString& sourceFolder, const QString& output, const QString& translationFolder) {
    const QDir sources(sourceFolder);
    bool ok = true;
    {
        // The inner block ends the life of the connection object before removeDatabase is called;
        // Qt requires that no connection or query object still uses the connection then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(output);
        if (!db.open()) {
            return Fail(QStringLiteral("cannot create %1").arg(output));
        }
        QString error;
        ok =
            db.transaction() && RunTemplateSchema(db, sources.filePath(QStringLiteral("schema.sql")), &error);
        if (!ok && !error.isEmpty()) {
            Fail(error);
        }
        const QStringList tables = sources.entryList({QStringLiteral("tbl*.tsv")}, QDir::Files, QDir::Name);
        for (const QString& table : tables) {
            ok = ok && LoadTable(db, sources.filePath(table));
        }
        // The order matters. Recipes find their group, measures and products by the English names,
        // so the tables must be loaded before them and renamed only after them.
        ok = ok && FillLanguageGaps(db) && LoadRecipes(db, sources.filePath(QStringLiteral("recipes.txt"))) &&
             (translationFolder.isEmpty() || Translate(db, translationFolder)) && db.commit();
        if (ok) {
            // SQLite refuses VACUUM inside a transaction, so it has to follow the commit. It
            // rewrites the file without unused pages.
            QSqlQuery(db).exec(QStringLiteral("VACUUM"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so 3 and 4 mean two or three given
    // ones. Wrong usage exits with 2, a failed build or rename with 1.
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: mktemplate <source folder> <output file> [<translation folder>]\n");
        return 2;
    }
    const QString output = args.at(2);
    const QString scratch = output + QStringLiteral(".tmp");
    // SQLite would open a file left by an interrupted run and find its old tables in it, so the
    // build starts from no file.
    QFile::remove(scratch);
    // value(3) is an empty string when no translation folder is given, and Build skips the
    // translation then.
    if (!Build(args.at(1), scratch, args.value(3))) {
        QFile::remove(scratch);
        return 1;
    }
    // QFile::rename does not replace an existing file, so the old output has to go first. That
    // happens only after a successful build; a failed one leaves the old output as it was.
    QFile::remove(output);
    if (!QFile::rename(scratch, output)) {
        std::fprintf(stderr, "mktemplate: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
