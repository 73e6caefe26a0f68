/*
 * Fills data files with a small known catalogue and reads them back as lists of text, one string
 * per row, so that two files can be compared with a plain list comparison. Insert does the writing
 * and Rows the reading; both end the program on an SQL error, so callers check nothing. The views
 * join in names in place of the keys of products, recipes, groups and tables, because the same
 * item gets another key in another file. All of them work on the file that the data module has
 * open at that moment, and OpenFreshFile changes which one that is.
 */
#include "ExchangeFixture.h"

#include "model/TMeasure.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Runs a query and returns each row as its cells joined with '|', in column order. Cells are not
// escaped, so a value that contains '|' looks like two cells.
QStringList Rows(TfrmData& data, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(data.Database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qFatal("Cannot prepare %s", qPrintable(sql));
    }
    // Positions count from 0 and follow the question marks in the statement, so the list must have
    // the same order as the columns.
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        qFatal("Cannot read %s", qPrintable(sql));
    }
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant value = query.value(i);
            // Blobs are shown as hex: read as text, different invalid bytes could come out as the
            // same replacement character. A NULL becomes an empty cell, just like an empty text.
            cells << (value.typeId() == QMetaType::QByteArray
                          ? QString::fromLatin1(value.toByteArray().toHex())
                          : value.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

int Insert(TfrmData& data, const QString& sql, const QVariantList& values) {
    QSqlQuery query(data.Database());
    if (!query.prepare(sql)) {
        qFatal("Cannot prepare %s", qPrintable(sql));
    }
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        qFatal("Cannot run %s", qPrintable(sql));
    }
    // The key is SQLite's rowid of the last insert on this connection, so it must be read before
    // another insert runs.
    return query.lastInsertId().toInt();
}

QString PancakeInstructions() {
    return QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Wymieszaj mąkę z mlekiem i jajkami, "
        "odstaw ciasto na pół godziny.\\par Smaż cienkie placki na rozgrzanej patelni, "
        "po minucie z każdej strony.\\par Podawaj z dżemem, twarożkiem albo owocami; "
        "gotowe placki można przełożyć papierem i zamrozić.\\par}");
}

// Rows go in from the referenced to the referring: tables and group, products, recipes,
// ingredients, persons, cycle. Each later insert needs keys that an earlier one returned.
TSample AddSample(TfrmData& data) {
    TSample sample;
    const QString table = QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (?)");
    sample.Dairy = Insert(data, table, {QStringLiteral("Dairy")});
    sample.Grains = Insert(data, table, {QStringLiteral("Grains")});
    // This key stays local, as the tests reach the table by its name "Ryby" only.
    const int fish = Insert(data, table, {QStringLiteral("Ryby")});
    sample.Breakfast = Insert(data, QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES (?)"),
                              {QStringLiteral("Breakfast")});
    const QString product =
        QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Table_Seq, Product_Kcal_Per100g, "
                       "Product_Protein_Per100g, "
                       "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Measure_Seq, Product_Each_Grams, "
                       "Product_Specific_Gravity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Measure 8 is millilitres, so the 1.03 grams per millilitre matter here; for flour, by the
    // gram, and eggs, by the piece, it is 1.0.
    sample.Milk =
        Insert(data, product, {QStringLiteral("Milk"), sample.Dairy, 64.5, 3.3, 3.6, 4.8, 8, 0, 1.03});
    sample.Flour =
        Insert(data, product, {QStringLiteral("Flour"), sample.Grains, 364.25, 10.3, 1.0, 76.3, 5, 0, 1.0});
    sample.Egg =
        Insert(data, product, {QStringLiteral("Egg"), sample.Dairy, 155.0, 13.0, 11.0, 1.1, 1, 60, 1.0});
    sample.Salmon =
        Insert(data, product, {QStringLiteral("Łosoś"), fish, 208.125, 20.4, 13.4, 0.0, 5, 0, 1.0});
    const QString recipe = QStringLiteral(
        "INSERT INTO tblRecipe (Recipe_Name, Recipe_Group_Seq, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
        "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_Cooking_Instructions, Recipe_People, "
        "Recipe_Cooked_Weight) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sample.Pancakes = Insert(data, recipe,
                             {QStringLiteral("Pancakes"), sample.Breakfast, 111.8238, 5.2713, 3.4636, 14.0375,
                              PancakeInstructions(), 4, 600});
    // The cooked weight equals the 120 g of egg that go in, so the values per 100 g are the egg's
    // own: 186 kcal / 120 g * 100 = 155.
    sample.Omelette = Insert(data, recipe,
                             {QStringLiteral("Omelette"), sample.Breakfast, 155.0, 13.0, 11.0, 1.1,
                              QStringLiteral("Beat the eggs."), 1, 120});
    const QString ingredient = QStringLiteral(
        "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
        "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, RecipeProduct_KCal, "
        "RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, RecipeProduct_Language_Seq) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The nutrients belong to the stored weight, not to the quantity: 250 ml * 1.03 is 257.5 g,
    // stored as 258, and 258 * 64.5 / 100 = 166.41 kcal.
    Insert(data, ingredient,
           {sample.Pancakes, sample.Milk, 8, 250.0, 258.0, 166.41, 8.514, 9.288, 12.384, 242});
    Insert(data, ingredient, {sample.Pancakes, sample.Flour, 5, 100.0, 100.0, 364.25, 10.3, 1.0, 76.3, 242});
    // Two pieces of 60 g weigh 120 g, which gives 120 * 155 / 100 = 186 kcal.
    Insert(data, ingredient, {sample.Pancakes, sample.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    Insert(data, ingredient, {sample.Omelette, sample.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    const QString person = QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES (?)");
    sample.Anna = Insert(data, person, {QStringLiteral("Anna")});
    sample.Bob = Insert(data, person, {QStringLiteral("Bob")});
    // Type 2 makes the fourth number a recipe key, type 3 a product key. The 1 after the quantity
    // counts portions; with 0, as for the milk, the quantity is in the measure that follows.
    AddCycleRow(data, sample.Anna, 1, 2, sample.Pancakes, 1, 2, 1, 0, 254);
    AddCycleRow(data, sample.Anna, 1, 3, sample.Milk, 6, 200, 0, 8, 242);
    AddCycleRow(data, sample.Anna, 2, 2, sample.Omelette, 1, 1, 1, 0, 253);
    return sample;
}

// The type decides which table seq points into, and nothing here checks that the key exists. The
// test of deleted items relies on that to add a row for recipe 9999.
void AddCycleRow(TfrmData& data, int person, int day, int type, int seq, int mealType, double qty,
                 int serveOrGrams, int measure, int language) {
    Insert(data,
           QStringLiteral("INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, "
                          "DayCycle_MealType, DayCycle_Qty, DayCycle_ServeOrGrams, DayCycle_Measure_Seq, "
                          "DayCycle_Language_Seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {person, day, type, seq, mealType, qty, serveOrGrams, measure, language});
}

// Afterwards the same data module reads the new file, so keys taken from the previous one no
// longer mean anything. Export whatever is needed before calling this.
void OpenFreshFile(TTestDatabase& db, const QString& name) {
    if (!OpenDataFile(db.Data(), db.Folder().CopyTemplate(name))) {
        qFatal("Cannot open %s", qPrintable(name));
    }
    // The measure list is shared by the whole program and has to match the file that is now open.
    MeasureList().LoadFromDatabase();
}

// The name comes first, so tests can pick a product by the start of its row. The left join keeps
// products without a product table, with an empty cell. Measures are compared by key.
QStringList ProductRows(TfrmData& data) {
    return Rows(data,
                QStringLiteral("SELECT p.Product_Name, t.ProductTable_Name, p.Product_Kcal_Per100g, "
                               "p.Product_Protein_Per100g, p.Product_Fat_Per100g, p.Product_Carbo_Per100g, "
                               "p.Product_Measure_Seq, p.Product_Each_Grams, p.Product_Specific_Gravity "
                               "FROM tblProduct p LEFT JOIN tblProductTable t ON p.Product_Table_Seq = t.Seq "
                               "ORDER BY p.Product_Name"));
}

QStringList RecipeRows(TfrmData& data) {
    return Rows(
        data,
        QStringLiteral("SELECT r.Recipe_Name, g.Group_Name, r.Recipe_Kcal_Per100g, r.Recipe_Protein_Per100g, "
                       "r.Recipe_Fat_Per100g, r.Recipe_Carbo_Per100g, r.Recipe_Cooking_Instructions, "
                       "r.Recipe_People, r.Recipe_Cooked_Weight "
                       "FROM tblRecipe r LEFT JOIN tblGroup g ON r.Recipe_Group_Seq = g.Seq "
                       "ORDER BY r.Recipe_Name"));
}

// Ordering by rowid within a recipe keeps the stored order of the ingredients, so a changed order
// counts as a difference. The inner joins leave out ingredients whose product no longer exists.
QStringList IngredientRows(TfrmData& data) {
    return Rows(data,
                QStringLiteral("SELECT r.Recipe_Name, p.Product_Name, rp.RecipeProduct_Measure_Seq, "
                               "rp.RecipeProduct_Qty, rp.RecipeProduct_Weight, rp.RecipeProduct_KCal, "
                               "rp.RecipeProduct_Protein, rp.RecipeProduct_Fat, rp.RecipeProduct_Carbo, "
                               "rp.RecipeProduct_Language_Seq FROM tblRecipeProduct rp "
                               "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
                               "INNER JOIN tblProduct p ON p.Seq = rp.RecipeProduct_Product_Seq "
                               "ORDER BY r.Recipe_Name, rp.rowid"));
}

// A recipe and a product can have the same key, so both joins may match one row; the type picks
// the name that counts. A row whose item is gone stays in the list with an empty name.
QStringList CycleRows(TfrmData& data, int person) {
    return Rows(data,
                QStringLiteral("SELECT d.DayCycle_No, d.DayCycle_Type, "
                               "CASE d.DayCycle_Type WHEN 2 THEN r.Recipe_Name ELSE p.Product_Name END, "
                               "d.DayCycle_MealType, d.DayCycle_Qty, d.DayCycle_ServeOrGrams, "
                               "d.DayCycle_Measure_Seq, d.DayCycle_Language_Seq FROM tblDayCycle d "
                               "LEFT JOIN tblRecipe r ON r.Seq = d.DayCycle_Seq "
                               "LEFT JOIN tblProduct p ON p.Seq = d.DayCycle_Seq "
                               "WHERE d.Person_Seq = ? ORDER BY d.DayCycle_No, d.rowid"),
                {person});
}

QStringList AllRows(TfrmData& data) {
    QStringList rows;
    for (const QString& table :
         Rows(data, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        // A table name cannot be bound as a value, so it is put into the statement's text. The
        // prefix below keeps equal rows of different tables apart.
        for (const QString& row : Rows(data, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            rows << table + QLatin1Char(':') + row;
        }
    }
    return rows;
}
