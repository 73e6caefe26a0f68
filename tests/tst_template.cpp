// What the shipped template holds: every language text the program asks for, unit words and measures that
// agree with each other, and a sample catalogue whose stored recipe values follow from its products.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/QuantityWords.h"
#include "base/TGlobalState.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TMeasure.h"
#include "model/TRecipe.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The language texts the program's windows, messages, lists and reports ask for, as ranges of numbers.
const QList<QPair<int, int>> TextsInUse = {
    {0, 27},    {31, 50},   {52, 52},   {55, 67},   {69, 77},   {79, 79},   {81, 86},   {88, 102},
    {106, 110}, {112, 155}, {158, 162}, {164, 168}, {170, 172}, {174, 174}, {176, 176}, {181, 216},
    {219, 220}, {225, 265}, {267, 275}, {277, 281}, {288, 293}, {299, 299}, {301, 335}, {341, 343},
    {346, 352}, {369, 380}, {384, 402}, {405, 410}, {415, 432}, {440, 441}, {460, 465}, {470, 470},
    {480, 501}, {510, 529}, {530, 552}, {560, 589},
};

// The unit word for a quantity of a product in a measure.
QString Word(int measureSeq, double quantity) {
    // The word comes from the language that LoadLanguage loaded last, so the same call gives
    // "pieces" or "sztuki" for measure 1 and quantity 2. The number is chosen from the measure and
    // the quantity together, which is how one measure can have several word forms.
    return LanguageText(QuantityTextNumber(ItemKindProduct, measureSeq, 0, Currency::FromValue(quantity)));
}

// Reads the first column of every row as text. The checks below mostly pass a query that selects
// the rows breaking a rule and compare the result with an empty list, so a failure prints the
// names of the offenders. A statement that OpenQuery turns down gives an empty list too, just like
// one that finds no rows.
QStringList Column(TfrmData& data, const QString& sql) {
    QStringList values;
    QSqlQuery query(data.Database());
    if (data.OpenQuery(query, sql)) {
        while (query.next()) {
            values << query.value(0).toString();
        }
    }
    return values;
}

// The names and instructions of a template's recipes by their keys, read from a copy of the file.
QMap<int, QStringList> RecipeTexts(const QString& path) {
    // Stays empty when the file can't be opened or the query fails; the caller tests for that
    // before it compares anything.
    QMap<int, QStringList> texts;
    {
        // The inner block ends the life of the query and the database handle before removeDatabase
        // is called. Qt needs that order: removing a connection that a handle still uses draws a
        // warning and leaves the handle's queries unusable. The connection has a name of its own
        // so that it doesn't replace the default one or one that is already open.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("recipe texts"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral(
                             "SELECT Seq, Recipe_Name, Recipe_Cooking_Instructions FROM tblRecipe"))) {
            while (query.next()) {
                // The list holds the name at index 0 and the instructions at index 1, and
                // polishRecipesAreTranslated relies on those positions.
                texts.insert(query.value(0).toInt(), {query.value(1).toString(), query.value(2).toString()});
            }
        }
    }
    // Frees the name, so that the next call can add a connection under it for another file.
    QSqlDatabase::removeDatabase(QStringLiteral("recipe texts"));
    return texts;
}

} // namespace

// Each test, and each row of a test with data, works on its own fresh copy of the template,
// because Qt Test calls init before and cleanup after every one of them. Nothing that a test loads
// or changes in the file carries over to the next.
class TestTemplate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The steps build on each other: the folder must exist before the template is copied into it,
    // the context before its data object is borrowed, and the file must be open before the
    // measures are read from it. A QVERIFY that fails here makes Qt Test skip the test function
    // for that row.
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_context = std::make_unique<TAppContext>();
        m_data = &m_context->Data();
        QVERIFY(OpenDataFile(*m_data, m_folder->CopyTemplateWithSamples(QStringLiteral("template.dat"))));
        QVERIFY(MeasureList().LoadFromDatabase(*m_data));
    }
    // Undoes init in reverse order: the measure list is emptied while the context still exists,
    // and the context goes before the folder that holds its data file. From here until the next
    // init m_data points to nothing usable.
    void cleanup() {
        MeasureList().Clear();
        m_context.reset();
        m_folder.reset();
    }

    // The number serves twice: LoadLanguage takes it to choose the language, and it completes the
    // column name, so row 2 looks at Language_Text_2.
    void textsInUseAreThere_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void textsInUseAreThere() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        // Collects every gap before the test fails, so that one run names all missing numbers and
        // not just the first.
        QStringList missing;
        for (const auto& [first, last] : TextsInUse) {
            // Both ends of a range belong to it: {52, 52} checks the one text 52, and {0, 27}
            // checks 28 texts. The numbers left out between two ranges are not checked at all.
            for (int n = first; n <= last; ++n) {
                // A text of blanks alone counts as missing.
                if (LanguageText(n).trimmed().isEmpty()) {
                    missing << QString::number(n);
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
        // Short texts fit their column; a longer one belongs in the long-text column.
        QCOMPARE(Column(*m_data, QStringLiteral("SELECT Language_Seq FROM tblLanguage "
                                                "WHERE length(Language_Text_%1) > 50")
                                     .arg(language)),
                 QStringList());
    }

    void acceleratorsMatchTheAltKeys_data() {
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("language");
        QTest::addColumn<QChar>("key");
        const struct {
            const char* name;
            int text;
            char english;
            char polish;
        } keys[] = {
            {"products page", 0, 'P', 'R'},
            {"recipes page", 1, 'R', 'E'},
            {"calendar page", 3, 'L', 'L'},
            {"shopping page", 4, 'O', 'Y'},
            {"welcome page", 369, 'M', 'W'},
            {"people page", 372, 'E', 'B'},
            {"dietary information", 20, 'I', 'E'},
            {"picture", 21, 'P', 'C'},
            {"preparation", 113, 'R', 'P'},
            {"recipe products", 114, 'O', 'R'},
            {"save as new recipe", 270, 'R', 'R'},
            {"save as new product", 271, 'P', 'P'},
            {"product groups", 195, 'P', 'R'},
            {"recipe groups", 196, 'R', 'E'},
            {"menu item recipe", 153, 'R', 'E'},
            {"menu item product", 154, 'P', 'R'},
            {"person", 213, 'P', 'O'},
            {"advice", 384, 'A', 'P'},
        };
        // Each entry makes two rows. "products page" expects text 0 to have the key P in language
        // 1 and R in language 2.
        for (const auto& k : keys) {
            QTest::addRow("%s, English", k.name) << k.text << 1 << QChar(QLatin1Char(k.english));
            QTest::addRow("%s, Polish", k.name) << k.text << 2 << QChar(QLatin1Char(k.polish));
        }
    }
    void acceleratorsMatchTheAltKeys() {
        QFETCH(int, text);
        QFETCH(int, language);
        QFETCH(QChar, key);
        QVERIFY(LoadLanguage(language));
        const QString caption = LanguageText(text);
        // The accelerator is the character right after the first ampersand. In a caption such as
        // "S&ave" the mark is at 1 and the key is A, the letter being raised to upper case before
        // the comparison.
        const qsizetype mark = caption.indexOf(QLatin1Char('&'));
        // A caption without an ampersand gives -1, and one that ends in it has no letter to
        // follow. Both must fail here, since reading the next character would otherwise take a
        // wrong letter or run past the end.
        QVERIFY2(mark >= 0 && mark + 1 < caption.size(), qPrintable(caption));
        QCOMPARE(caption.at(mark + 1).toUpper(), key);
    }

    // Each measure's words for 2 units, what 2 units weigh for a product of 60 g a piece and 1 g per
    // millilitre, and the grammar of its words.
    void measuresAgreeWithTheirWords_data() {
        // Half of the expected weight is the weight of one unit: 250 g for a cup, 15 g for a
        // tablespoon, 5 g for a teaspoon. Measures 1, 6 and 10 count pieces, so their 120 is 2
        // times the 60 g of a piece. Measure 9 expects 0, as a product added to taste has no
        // weight.
        QTest::addColumn<int>("seq");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("polish");
        QTest::addColumn<int>("gramsOfTwo");
        QTest::newRow("1") << 1 << "pieces"
                           << "sztuki" << 120;
        QTest::newRow("2") << 2 << "cups"
                           << "szklanki" << 500;
        QTest::newRow("3") << 3 << "tablespoons"
                           << "łyżki" << 30;
        QTest::newRow("4") << 4 << "teaspoons"
                           << "łyżeczki" << 10;
        QTest::newRow("5") << 5 << "grams"
                           << "gramy" << 2;
        QTest::newRow("6") << 6 << "slices"
                           << "kromki" << 120;
        QTest::newRow("7") << 7 << "kilograms"
                           << "kg" << 2000;
        QTest::newRow("8") << 8 << "millilitres"
                           << "ml" << 2;
        QTest::newRow("9") << 9 << "to taste"
                           << "do smaku" << 0;
        QTest::newRow("10") << 10 << "packets"
                            << "paczki" << 120;
    }
    void measuresAgreeWithTheirWords() {
        QFETCH(int, seq);
        QFETCH(QString, english);
        QFETCH(QString, polish);
        QFETCH(int, gramsOfTwo);
        const TMeasure* measure = MeasureList().FindBySeq(seq);
        QVERIFY(measure != nullptr);
        TRecipeProduct ingredient;
        // A made-up ingredient, not one from the template, so that the weight depends on the
        // measure alone: the piece weighs 60 g and the quantity is 2 in every row.
        ingredient.SetValues(1, QStringLiteral("x"), Currency::FromWhole(1), Currency(), Currency(),
                             Currency(), 0, 60, 0, Currency::FromWhole(2), measure);
        QCOMPARE(ingredient.Weight, gramsOfTwo);
        if (measure->MeasureType == MeasureCounted) {
            QCOMPARE(measure->Units, 1); // the shopping list counts one piece per unit
        }

        QVERIFY(LoadLanguage(1));
        QCOMPARE(Word(seq, 2), english);
        QCOMPARE(measure->Name.toLower(), english); // the measure is named by its plural
        const bool invariant = seq == 9;
        // Works in both directions: "to taste" must read the same for one unit as for two, and
        // every other measure must have a singular that differs from its plural.
        QCOMPARE(Word(seq, 1) == english, invariant);
        // In English only the quantity 1 takes the singular; fractions above and below one take
        // the plural, as in 0.25 cups.
        for (double quantity : {1.5, 12.0, 5.0, 0.25}) {
            QCOMPARE(Word(seq, quantity), english);
        }

        QVERIFY(LoadLanguage(2));
        // The measure names follow the language, so the list is read again after the switch. The
        // measure is then looked up afresh, and the pointer taken before the reload is no longer
        // used.
        QVERIFY(MeasureList().LoadFromDatabase(*m_data));
        const QString name = MeasureList().FindBySeq(seq)->Name;
        // Polish needs up to four forms, and the quantities 1, 2, 5 and 1.5 each stand for one of
        // them.
        const QString one = Word(seq, 1);
        const QString few = Word(seq, 2);
        const QString many = Word(seq, 5);
        const QString fraction = Word(seq, 1.5);
        QCOMPARE(few, polish);
        // The last digit decides for 22, which takes the form of 2. The numbers 12 to 14 are the
        // exception, so 12 takes the form of 5 although it ends in 2.
        QCOMPARE(Word(seq, 22), few);
        QCOMPARE(Word(seq, 12), many);
        // If two neighbouring forms agree, all four must, as with "kg" or "do smaku". This catches
        // a word for which just some of the forms were filled in.
        if (one == few || few == many) { // an invariant word or abbreviation
            QVERIFY(one == few && few == many && fraction == one);
        } else if (one.endsWith(QLatin1Char('a'))) { // 1 sztuka, 2 sztuki, 5 sztuk, 1,5 sztuki
            // For a feminine noun the form after a fraction is spelled like the one after 2, so
            // these words have three spellings and not four.
            QCOMPARE(fraction, few);
            QCOMPARE(name.toLower(), few);
        } else { // 1 gram, 2 gramy, 5 gramów, 1,5 grama
            QCOMPARE(fraction, one + QLatin1Char('a'));
            QCOMPARE(name.toLower(), few);
        }
    }

    void gramsAndToTaste() {
        QVERIFY(LoadLanguage(1));
        // Saving a recipe as a product looks the gram measure up by this name.
        const TMeasure* grams = MeasureList().FindByName(QStringLiteral("Grams"));
        // The name is the English one, which is why language 1 is loaded first.
        QVERIFY(grams != nullptr);
        QCOMPARE(grams->Seq, 5);
        QCOMPARE(grams->MeasureType, MeasureWeight);
        // A recipe counted in grams uses the gram's words.
        for (double quantity : {1.0, 1.5, 3.0, 250.0}) {
            // Compares the numbers of the texts and not the words, so the result holds for any
            // language. The quantities cover one, a fraction, a few and many.
            QCOMPARE(QuantityTextNumber(ItemKindRecipe, 0, RecipeInGrams, Currency::FromValue(quantity)),
                     QuantityTextNumber(ItemKindProduct, 5, 0, Currency::FromValue(quantity)));
        }
        // With a unit of 0 the weight stays 0 whatever the quantity, which is what row 9 of
        // measuresAgreeWithTheirWords expects.
        const TMeasure* toTaste = MeasureList().FindBySeq(9);
        QCOMPARE(toTaste->MeasureType, MeasureWeight);
        QCOMPARE(toTaste->Units, 0);
    }

    void portionWords_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("words"); // for 1, 1.5, 2, 5 and 12 portions
        QTest::newRow("English") << 1
                                 << QStringList{"portion", "portions", "portions", "portions", "portions"};
        QTest::newRow("Polish") << 2 << QStringList{"porcja", "porcji", "porcje", "porcji", "porcje"};
    }
    void portionWords() {
        QFETCH(int, language);
        QFETCH(QStringList, words);
        QVERIFY(LoadLanguage(language));
        // Gathered in the order of the quantities, so that one comparison shows the whole series
        // when a word differs.
        QStringList shown;
        for (double quantity : {1.0, 1.5, 2.0, 5.0, 12.0}) {
            shown << LanguageText(
                QuantityTextNumber(ItemKindRecipe, 0, RecipeInPortions, Currency::FromValue(quantity)));
        }
        QCOMPARE(shown, words);
    }

    // Counts are lower bounds, so products and recipes can be added freely. As an example of the
    // energy rule, 10 g protein, 10 g fat and 20 g carbohydrate give 40 + 90 + 80 = 210 kcal; the
    // allowance is 10 + 31.5, so a stored value from 168.5 to 251.5 passes.
    void sampleCatalogue() {
        TfrmData& data = *m_data;
        QVERIFY(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct")) >= 150);
        QVERIFY(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")) >= 10);
        QVERIFY(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")) >= 3);
        QVERIFY(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")) >= 5);
        // These tables must exist but hold no rows, even in the copy with samples.
        for (const char* table : {"tblPerson", "tblCalendar", "tblDayCycle"}) {
            QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                     0);
        }
        // Every product is listed: it has a known measure, and its product table exists.
        data.RefreshDataSet(data.Lists().qryProduct);
        // The list's own query is compared with the bare table: a product that the list leaves out
        // makes its count smaller.
        QCOMPARE(data.Lists().qryProduct.RecordCount(),
                 data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct")));
        // Also asks that each product has a name and that no two share one. The innermost query
        // finds names used more than once, so all holders of such a name are reported.
        QCOMPARE(
            Column(data, QStringLiteral("SELECT Product_Name FROM tblProduct WHERE Product_Table_Seq NOT IN "
                                        "(SELECT Seq FROM tblProductTable) OR Product_Name = '' "
                                        "OR Product_Name IN (SELECT Product_Name FROM tblProduct "
                                        "GROUP BY Product_Name HAVING COUNT(*) > 1)")),
            QStringList());
        // Energy follows the macronutrients (4, 9 and 4 kcal a gram) within 15 % and 10 kcal.
        QCOMPARE(Column(data,
                        QStringLiteral("SELECT Product_Name FROM tblProduct WHERE abs(Product_Kcal_Per100g - "
                                       "(4 * Product_Protein_Per100g + 9 * Product_Fat_Per100g + "
                                       "4 * Product_Carbo_Per100g)) > 10 + 0.15 * (4 * "
                                       "Product_Protein_Per100g + 9 * Product_Fat_Per100g + 4 * "
                                       "Product_Carbo_Per100g) OR Product_Protein_Per100g + "
                                       "Product_Fat_Per100g + Product_Carbo_Per100g > 100")),
                 QStringList());
        // A counted product knows the weight of a piece; a measured liquid its grams per millilitre.
        QCOMPARE(
            Column(data, QStringLiteral("SELECT p.Product_Name FROM tblProduct p INNER JOIN tblMeasure m "
                                        "ON m.Seq = p.Product_Measure_Seq WHERE (m.Measure_Type = 1 AND "
                                        "p.Product_Each_Grams <= 0) OR (m.Measure_Type = 3 AND NOT "
                                        "p.Product_Specific_Gravity BETWEEN 0.1 AND 2)")),
            QStringList());
    }

    void sampleRecipesHoldWhatTheirIngredientsGive() {
        TfrmData& data = *m_data;
        // The last condition finds a recipe without a single ingredient row.
        QCOMPARE(Column(data, QStringLiteral("SELECT Recipe_Name FROM tblRecipe WHERE Recipe_People < 1 OR "
                                             "Recipe_Cooked_Weight < 1 OR Recipe_Group_Seq NOT IN "
                                             "(SELECT Seq FROM tblGroup) OR Seq NOT IN "
                                             "(SELECT RecipeProduct_Recipe_Seq FROM tblRecipeProduct)")),
                 QStringList());
        // An ingredient is given in a measure the ingredient editor offers for its product.
        QCOMPARE(Column(data, QStringLiteral(
                                  "SELECT p.Product_Name FROM tblRecipeProduct rp "
                                  "INNER JOIN tblProduct p ON p.Seq = rp.RecipeProduct_Product_Seq "
                                  "INNER JOIN tblMeasure own ON own.Seq = p.Product_Measure_Seq "
                                  "INNER JOIN tblMeasure used ON used.Seq = rp.RecipeProduct_Measure_Seq "
                                  "WHERE own.Measure_Type <> 1 AND own.Measure_Type <> used.Measure_Type")),
                 QStringList());
        const QStringList seqs = Column(data, QStringLiteral("SELECT Seq FROM tblRecipe"));
        for (const QString& seq : seqs) {
            TRecipe recipe;
            QVERIFY(recipe.Load(*m_data, seq.toInt()));
            // Shows that Load kept every ingredient row; one dropped on loading would distort the
            // totals compared below.
            QCOMPARE(recipe.Ingredients.Count(),
                     data.GetSQLValue(
                         QStringLiteral(
                             "SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = %1")
                             .arg(seq)));
            // The stored values must be put aside first, because CalculateTotals writes its
            // results into the same fields.
            const double storedKcal = recipe.KcalPer100g;
            const Currency storedProtein = recipe.ProteinPer100g;
            const Currency storedFat = recipe.FatPer100g;
            const Currency storedCarbo = recipe.CarboPer100g;
            recipe.CalculateTotals();
            // Energy is a floating-point number, so both sides go through Currency, and a
            // difference finer than Currency can hold doesn't count.
            QCOMPARE(Currency::FromValue(storedKcal), Currency::FromValue(recipe.KcalPer100g));
            QCOMPARE(storedProtein, recipe.ProteinPer100g);
            QCOMPARE(storedFat, recipe.FatPer100g);
            QCOMPARE(storedCarbo, recipe.CarboPer100g);
            // Cooking may add or remove water, but the finished dish must weigh more than half and
            // less than twice its ingredients: for 1000 g of ingredients, more than 500 g and less
            // than 2000 g.
            QVERIFY2(recipe.CookedWeight * 2 > recipe.TotalWeight &&
                         recipe.CookedWeight < recipe.TotalWeight * 2,
                     qPrintable(recipe.Name));
            for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
                TRecipeProduct& ingredient = recipe.Ingredients.At(i);
                // Taken before UpdateQuantityText, which works out the text number anew. A
                // difference means that the template stores the wrong word form for the
                // ingredient's quantity.
                const int stored = ingredient.LanguageSeq;
                ingredient.UpdateQuantityText();
                QCOMPARE(stored, ingredient.LanguageSeq);
            }
        }
    }

    // A week's meals each have several recipes to choose from.
    void everyRecipeGroupOffersAChoice_data() {
        // The group is matched by its exact name in tblGroup, so renaming a group in the template
        // means changing its row here.
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("least");
        QTest::newRow("breakfasts") << QStringLiteral("Breakfasts") << 7;
        QTest::newRow("soups") << QStringLiteral("Soups") << 5;
        QTest::newRow("main courses") << QStringLiteral("Main courses") << 10;
        QTest::newRow("salads") << QStringLiteral("Salads") << 5;
        QTest::newRow("desserts") << QStringLiteral("Desserts and baking") << 4;
        QTest::newRow("drinks") << QStringLiteral("Drinks") << 2;
    }
    void everyRecipeGroupOffersAChoice() {
        QFETCH(QString, group);
        QFETCH(int, least);
        // A group name that doesn't exist gives no recipes and so fails the minimum, as every row
        // asks for at least 2.
        const QStringList recipes =
            Column(*m_data, QStringLiteral("SELECT r.Recipe_Name FROM tblRecipe r INNER JOIN tblGroup g "
                                           "ON g.Seq = r.Recipe_Group_Seq WHERE g.Group_Name = '%1'")
                                .arg(group));
        QVERIFY2(recipes.size() >= least, qPrintable(recipes.join(QStringLiteral(", "))));
    }

    // The limits themselves pass: 20 and 600 kcal are accepted, and so are macronutrients that add
    // up to exactly 100 g. These are the stored values, which
    // sampleRecipesHoldWhatTheirIngredientsGive ties to the ingredients.
    void sampleRecipesArePlausible() {
        // Energy and macronutrients per 100 g of the finished dish are those of food.
        QCOMPARE(Column(*m_data, QStringLiteral("SELECT Recipe_Name FROM tblRecipe WHERE Recipe_Kcal_Per100g "
                                                "NOT BETWEEN 20 AND 600 OR Recipe_Protein_Per100g + "
                                                "Recipe_Fat_Per100g + Recipe_Carbo_Per100g > 100")),
                 QStringList());
        // Every ingredient is a product of the catalogue in a known measure.
        QCOMPARE(Column(*m_data, QStringLiteral("SELECT r.Recipe_Name FROM tblRecipe r INNER JOIN "
                                                "tblRecipeProduct rp ON rp.RecipeProduct_Recipe_Seq = r.Seq "
                                                "WHERE rp.RecipeProduct_Product_Seq NOT IN (SELECT Seq FROM "
                                                "tblProduct) OR rp.RecipeProduct_Measure_Seq NOT IN "
                                                "(SELECT Seq FROM tblMeasure)")),
                 QStringList());
    }

    void polishRecipesAreTranslated() {
        const QString polishCopy = m_folder->FilePath(QStringLiteral("polish.dat"));
        // Works on a copy, so that the shipped Polish template itself is never opened here.
        QVERIFY(QFile::copy(Paths::TemplateFile(2), polishCopy));
        const QMap<int, QStringList> english =
            RecipeTexts(m_folder->FilePath(QStringLiteral("template.dat")));
        const QMap<int, QStringList> polish = RecipeTexts(polishCopy);
        QVERIFY(!english.isEmpty());
        // QMap gives its keys in ascending order, so the order of rows in the two files doesn't
        // matter. Equal keys also mean that the lookup in the loop finds an entry with both texts
        // for each recipe.
        QCOMPARE(polish.keys(), english.keys());
        QStringList untranslated;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QStringList& own = polish.value(it.key());
            // Instructions equal to the English ones count as untranslated. An equal name is
            // accepted, since some dishes are called the same in both languages; it only has to be
            // filled in.
            if (own.at(0).trimmed().isEmpty() || own.at(1).trimmed().isEmpty() || own.at(1) == it->at(1)) {
                untranslated << it->at(0);
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
    }

private:
    // Declared before the context, so that the folder outlives it even if the object is destroyed
    // without cleanup: members are destroyed in reverse order.
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TAppContext> m_context;
    // Borrowed from m_context and never deleted here; init sets it anew for each test.
    TfrmData* m_data = nullptr;
};

// Runs the tests with a QCoreApplication and so without a display; a test that needs a window or
// widget can't be added under this macro.
QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
