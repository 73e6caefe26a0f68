// Export and import of products, recipes and menu cycles between data files.

#include "ChangeLog.h"
#include "ExchangeFixture.h"
#include "LogCapture.h"
#include "THousehold.h"
#include "base/Currency.h"
#include "base/FileAccess.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/TChangeNotifier.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TExchangeRecord.h"
#include "exchange/TFileHandler.h"
#include "model/InputLimits.h"
#include "model/TMeasure.h"
#include "model/TProductTable.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <sys/stat.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes that writing does.
template <typename TWrite> QByteArray Written(TWrite write) {
    // Writes into memory with the program's own TFileHandler, so the pieces have the encoding of a
    // real file. Each call yields only the bytes of its own writes, and pieces can therefore be
    // joined, replaced or measured one by one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TFileHandler file;
    file.Open(&buffer);
    write(file);
    return bytes;
}

using TParts = QByteArrayList;

// Header, file kind and record count.
TParts StartParts(int kind, int count = 1) {
    // The tests rely on the places in this list: 0 is the header, 1 the kind, 2 the count. The
    // count is only announced; the caller must append that many records for a file that can be
    // read.
    return {Written([](TFileHandler& file) { file.WriteString(ExchangeHeader()); }),
            Written([kind](TFileHandler& file) { file.WriteInteger(kind); }),
            Written([count](TFileHandler& file) { file.WriteInteger(count); })};
}

// A menu-cycle row of 5 grams of kale at breakfast on day 1, value by value.
enum { RowKind, RowDay, RowItemKind, RowName, RowType = 12 };
// Gives 18 parts, one for each value: three whole numbers (0 to 2), name and product table (3 and
// 4), energy (5), protein, fat and carbohydrate (6 to 8), measure, piece weight and gravity (9 to
// 11), type and meal (12 and 13), quantity (14) and three closing numbers (15 to 17). RowName and
// RowType are indexes into this list, so a value added or moved here must be followed in the enum.
TParts RowParts() {
    TParts parts;
    const auto add = [&parts](auto write) { parts << Written(write); };
    // The kind of the record, the day, and the kind of the item that follows, here a product.
    for (const int value : {3, 1, 1}) {
        add([value](TFileHandler& file) { file.WriteInteger(value); });
    }
    add([](TFileHandler& file) { file.WriteString(QStringLiteral("Kale")); });
    add([](TFileHandler& file) { file.WriteString(QStringLiteral("Veg.")); });
    add([](TFileHandler& file) { file.WriteFloat(49.5); });
    for (int i = 0; i < 3; ++i) {
        add([](TFileHandler& file) { file.WriteFixed(Currency::FromValue(2.5)); });
    }
    add([](TFileHandler& file) { file.WriteInteger(5); });
    add([](TFileHandler& file) { file.WriteInteger(0); });
    add([](TFileHandler& file) { file.WriteFixed(Currency::FromWhole(1)); });
    for (const int value : {3, 1}) { // type and meal
        add([value](TFileHandler& file) { file.WriteInteger(value); });
    }
    add([](TFileHandler& file) { file.WriteFixed(Currency::FromWhole(5)); });
    // Stored as DayCycle_ServeOrGrams, the measure and DayCycle_Language_Seq.
    for (const int value : {0, 5, 0}) {
        add([value](TFileHandler& file) { file.WriteInteger(value); });
    }
    return parts;
}

// A file of the kind with the records written as an export writes them.
QByteArray FileOf(int kind, const QList<TExchangeRecord>& records) {
    // The count comes from the list itself, so these files fail an import only because of what
    // their records say, not because of their build.
    return StartParts(kind, static_cast<int>(records.size())).join() +
           Written([&records](TFileHandler& file) {
               for (const TExchangeRecord& record : records) {
                   WriteRecord(file, record);
               }
           });
}

TExchangeProduct Kale() {
    // A product that the import accepts; tests copy it and spoil one field at a time.
    return {QStringLiteral("Kale"),
            QStringLiteral("Veg."),
            49.5,
            Currency::FromValue(2.5),
            Currency::FromValue(0.7),
            Currency::FromValue(8.8),
            MeasureGrams,
            0,
            Currency::FromWhole(1),
            false,
            {}};
}

// Flour, in a recipe of two portions, by the kilogram (measure 7).
TExchangeRecipe Bread(Currency kilograms) {
    TExchangeProduct flour = Kale();
    flour.Name = QStringLiteral("Flour");
    // The weight follows from the quantity: 2 kg become 2000 g. Multiplying the raw value keeps
    // the arithmetic in whole numbers. The recipe's cooked weight stays 1000 whatever the
    // quantity.
    TExchangeIngredient ingredient{
        flour,      7,          kilograms,  Currency::FromRaw(kilograms.Raw() * 1000),
        Currency(), Currency(), Currency(), Currency(),
        0,          {}};
    return {QStringLiteral("Bread"),
            QStringLiteral("Baking"),
            Currency::FromWhole(250),
            Currency(),
            Currency(),
            Currency(),
            QString(),
            2,
            1000,
            {ingredient}};
}

TExchangeDayCycleRow KaleRow(int day, int meal) {
    // Day and meal go in unchecked, so that tests can also build rows outside the allowed range.
    return {day, Kale(), ItemKindProduct, meal, Currency::FromWhole(5), 0, MeasureGrams, 0, {}};
}

} // namespace

class TestExchange : public QObject {
    Q_OBJECT

private:
    // Made anew by init() for each test case, so no case sees the rows of another.
    std::unique_ptr<THousehold> m_db;
    // These keys belong to source.dat. After OpenFreshFile they mean nothing in the new file, so
    // whatever needs them has to be read or exported before.
    TBreakfastFamily m_sample;

    TfrmData& Data() { return m_db->Data(); }
    QString FilePath(const QString& name) const { return m_db->Folder().FilePath(name); }

    QString Export(int kind, int person = 0) {
        // Kind and person are both in the name, so the cycles of two people do not overwrite each
        // other: products go to kind1-0.cbm.
        const QString path = FilePath(QStringLiteral("kind%1-%2.cbm").arg(kind).arg(person));
        QString error;
        if (!TExchangeExport(Data()).Run(path, kind, person, &error)) {
            qFatal("Export failed: %s", qPrintable(error));
        }
        return path;
    }
    // Returns the failure instead of stopping the test, because many cases expect a refusal; the
    // reason goes to the caller only when asked for.
    bool Import(const QString& path, bool update, int person = 0, QString* error = nullptr) {
        QString message;
        const bool ok = TExchangeImport(Data()).Run(path, {update, person}, &message);
        if (error != nullptr) {
            *error = message;
        }
        return ok;
    }
    // What an import that must succeed did.
    TImportResult Imported(const QString& path, bool update, int person = 0) {
        // The importer needs a name here because its counts are read from the same object after
        // the run.
        TExchangeImport importer(Data());
        QString error;
        if (!importer.Run(path, {update, person}, &error)) {
            qFatal("Import failed: %s", qPrintable(error));
        }
        return importer.Result();
    }
    // The three files of the sample, written before the data module moves to a fresh file.
    struct TFiles {
        QString Products;
        QString Recipes;
        QString Cycle;
    };
    TFiles ExportSample() {
        return {Export(ExchangeProducts), Export(ExchangeRecipes), Export(ExchangeMenuCycle, m_sample.Anna)};
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("source.dat"));
        m_sample = m_db->AddBreakfastFamily();
    }
    void cleanup() {
        // The lists live in the application context that m_db owns, so they are cleared before it
        // is released. Qt Test calls this after a failed case as well.
        ProductTableList().Clear();
        GroupList().Clear();
        m_db.reset();
    }

    void everythingTravelsToAFreshFile() {
        // The views are taken while the source is open; after OpenFreshFile the same calls read
        // the target.
        const QStringList products = ProductRows(Data());
        const QStringList recipes = RecipeRows(Data());
        const QStringList ingredients = IngredientRows(Data());
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        const TFiles files = ExportSample();

        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        // The cycle goes to a person the source does not know. CycleRows filters by the person
        // without showing the key, so Anna's rows can be compared with Carol's.
        const int carol = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        QVERIFY(Import(files.Products, false));
        QCOMPARE(ProductRows(Data()), products);
        QVERIFY(Import(files.Recipes, false));
        QCOMPARE(RecipeRows(Data()), recipes);
        QCOMPARE(IngredientRows(Data()), ingredients);
        QVERIFY(Import(files.Cycle, false, carol));
        QCOMPARE(CycleRows(Data(), carol), cycle);
        // The cycle file carried whole products and recipes again; an unchanged product list means
        // that they were recognised by name and not stored a second time.
        QCOMPARE(ProductRows(Data()), products);
    }

    void aMenuCycleBringsItsRecipesAndProducts() {
        const QStringList products = ProductRows(Data());
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        // Only the cycle is exported: everything the target has at the end must have come inside
        // this one file.
        const QString file = Export(ExchangeMenuCycle, m_sample.Anna);

        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int carol = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        QVERIFY(Import(file, false, carol));
        QCOMPARE(CycleRows(Data(), carol), cycle);
        // Salmon is in no menu.
        QStringList used = products;
        // Both lists are ordered by name, so taking a row out leaves the rest in comparable order.
        used.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("Łosoś")); });
        QCOMPARE(ProductRows(Data()), used);
        QCOMPARE(RecipeRows(Data()).size(), 2);
    }

    void theFileLaysOutRecordsAsAgreed() {
        // The cycle file read value by value: header, kind, count, then each row with its whole item.
        TFileHandler file;
        // The handler reads strictly forward and has no field names, so every value must be taken
        // in the order it was written, even those the test does not compare. A single value too
        // many or too few puts the rest out of step.
        QVERIFY(file.Open(Export(ExchangeMenuCycle, m_sample.Anna), TFileHandler::fmRead));
        QVERIFY(file.CheckHeader(QStringLiteral("Cibarium Version 1.0")));
        // The file kind, 3 for a menu cycle, and then the number of rows, which happens to be 3
        // too.
        QCOMPARE(file.ReadInteger(), 3);
        QCOMPARE(file.ReadInteger(), 3);
        QCOMPARE(file.ReadInteger(), 3); // day-cycle row
        QCOMPARE(file.ReadInteger(), 1); // day
        QCOMPARE(file.ReadInteger(), 2); // recipe record
        QCOMPARE(file.ReadString(), QStringLiteral("Pancakes"));
        QCOMPARE(file.ReadString(), QStringLiteral("Breakfast"));
        QCOMPARE(file.ReadFixed(), Currency::FromValue(111.8238));
        QCOMPARE(file.ReadFixed(), Currency::FromValue(5.2713));
        QCOMPARE(file.ReadFixed(), Currency::FromValue(3.4636));
        QCOMPARE(file.ReadFixed(), Currency::FromValue(14.0375));
        QCOMPARE(file.ReadString(), PancakeInstructions());
        // Portions, then the cooked weight in grams.
        QCOMPARE(file.ReadInteger(), 4);
        QCOMPARE(file.ReadInteger(), 600);
        QCOMPARE(file.ReadInteger(), 3); // ingredients, in the order they were stored
        const QStringList names = {QStringLiteral("Milk"), QStringLiteral("Flour"), QStringLiteral("Egg")};
        for (const QString& name : names) {
            QCOMPARE(file.ReadInteger(), 1);
            QCOMPARE(file.ReadString(), name);
            const QString table = file.ReadString();
            const double kcal = file.ReadFloat();
            // Protein, fat and carbohydrate are read only to get past them.
            for (int i = 0; i < 3; ++i) {
                file.ReadFixed();
            }
            const int measure = file.ReadInteger();
            // Of the three ingredients only the egg is counted by the piece, at 60 g each.
            QCOMPARE(file.ReadInteger(), name == QStringLiteral("Egg") ? 60 : 0);
            const Currency gravity = file.ReadFixed();
            if (name == QStringLiteral("Milk")) {
                QCOMPARE(table, QStringLiteral("Dairy"));
                QCOMPARE(kcal, 64.5);
                QCOMPARE(measure, 8);
                QCOMPARE(gravity, Currency::FromValue(1.03));
            }
            // The measure stands in the file twice, once with the product and once with the
            // ingredient. They agree here, although the format lets them differ, as flour by the
            // kilogram does in Bread().
            QCOMPARE(file.ReadInteger(), measure); // the ingredient's measure
            const Currency qty = file.ReadFixed();
            // The weight, energy, protein, fat and carbohydrate of the ingredient.
            for (int i = 0; i < 5; ++i) {
                file.ReadFixed();
            }
            QCOMPARE(file.ReadInteger(), name == QStringLiteral("Egg") ? 226 : 242);
            QCOMPARE(qty, Currency::FromWhole(name == QStringLiteral("Milk")    ? 250
                                              : name == QStringLiteral("Flour") ? 100
                                                                                : 2));
        }
        // The recipe record ends here and the row's own values go on. Type 2 repeats that the item
        // is a recipe.
        QCOMPARE(file.ReadInteger(), 2); // type
        QCOMPARE(file.ReadInteger(), 1); // meal
        QCOMPARE(file.ReadFixed(), Currency::FromWhole(2));
        QCOMPARE(file.ReadInteger(), 1); // portions
        QCOMPARE(file.ReadInteger(), 0);
        QCOMPARE(file.ReadInteger(), 254);
        // Reading into the second row shows that the first one ended where it should.
        QCOMPARE(file.ReadInteger(), 3); // the next row: a product
        QCOMPARE(file.ReadInteger(), 1);
        QCOMPARE(file.ReadInteger(), 1);
        QCOMPARE(file.ReadString(), QStringLiteral("Milk"));
        // Asked after the last read, so that it also covers the values that were read and dropped.
        QVERIFY(!file.Failed());
    }

    void anEmptyFileHoldsTheStartOnly_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("products") << ExchangeProducts;
        QTest::newRow("recipes") << ExchangeRecipes;
        QTest::newRow("menu cycle") << ExchangeMenuCycle;
    }
    void anEmptyFileHoldsTheStartOnly() {
        QFETCH(int, kind);
        OpenFreshFile(*m_db, QStringLiteral("empty.dat"));
        // A new person has no menu rows, so the cycle file is as empty as the other two.
        const int person = m_db->AddPerson({.Name = QStringLiteral("Dora")});
        // The bytes are spelled out instead of made with TFileHandler, so a change of the encoding
        // itself is noticed. A text is a mark, its length and its letters: 0x14 is 20, the length
        // of the header. Each number is a mark and one byte here. The last piece needs its length
        // given because it ends in a zero byte.
        const QByteArray expected = QByteArray("\x06\x14") + QByteArray("Cibarium Version 1.0") +
                                    QByteArray("\x02") + char(kind) + QByteArray("\x02\x00", 2);
        QCOMPARE(ReadBytes(Export(kind, person)), expected);
    }

    void rowsOfDeletedItemsStayOut() {
        // Menus keep the keys of deleted recipes; such a row would arrive as a nameless recipe.
        m_db->AddCycleItem({m_sample.Anna, 3, 2, 9999, 1, 1, 1, 0, 253});
        // The same for an ingredient: the omelette gets one whose product does not exist.
        m_db->AddIngredient({m_sample.Omelette, 9999, 0, 0});
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        const QString file = Export(ExchangeMenuCycle, m_sample.Anna);
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int carol = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        QVERIFY(Import(file, false, carol));
        // The added row is on day 3 and sorts last, so the expected cycle is the old one without
        // its last line.
        QCOMPARE(CycleRows(Data(), carol), cycle.first(cycle.size() - 1));
        // Three ingredients of the pancakes and the one egg of the omelette; the fifth had no
        // product.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")), 4);
    }

    void existingProductsAreIgnoredOrUpdated_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("ignore") << false;
        QTest::newRow("update") << true;
    }
    void existingProductsAreIgnoredOrUpdated() {
        QFETCH(bool, update);
        const QStringList products = ProductRows(Data());
        const QString file = Export(ExchangeProducts);

        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        // The table is there beforehand, so the stored milk is in the same table as the milk of
        // the file.
        const int dairy = m_db->AddProductTables({"Dairy"}).at(0);
        // The same product under a name in other letter case, with other values and a picture.
        const int milk = m_db->Insert(
            QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Table_Seq, Product_Kcal_Per100g, "
                           "Product_Protein_Per100g, Product_Measure_Seq, Product_Specific_Gravity, "
                           "Product_Image, Product_Graphic_Ext) VALUES ('MILK', :table, 50, 3, 8, 1, :image, "
                           "'.jpg')"),
            {{QStringLiteral(":table"), dairy}, {QStringLiteral(":image"), QByteArray("picture")}});
        const QStringList before = ProductRows(Data());
        QVERIFY(Import(file, update));
        QStringList expected = products;
        QStringList after = ProductRows(Data());
        if (update) {
            // The stored name and picture stay; the values are the file's.
            expected.replaceInStrings(QStringLiteral("Milk|"), QStringLiteral("MILK|"));
        } else {
            // The file's milk is left out and the stored one takes its place. Both lists are
            // sorted the same way afterwards, since MILK need not stand where Milk stood.
            expected.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("Milk|")); });
            expected << before.first();
            expected.sort();
            after.sort();
        }
        QCOMPARE(after, expected);
        // Milk, flour, egg and salmon: a second milk would make five.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct")), 4);
        // The picture stays in both modes, because an exchange file carries none that could
        // replace it.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Image FROM tblProduct WHERE Seq = :seq"),
                             {{QStringLiteral(":seq"), milk}})
                     .toByteArray(),
                 QByteArray("picture"));

        // The same file again changes nothing more.
        const QStringList once = AllRows(Data());
        // AllRows shows the keys too, so a product deleted and stored again with equal values
        // would be noticed.
        QVERIFY(Import(file, update));
        QCOMPARE(AllRows(Data()), once);
    }

    void missingProductTablesAndGroupsAreAdded() {
        const TFiles files = ExportSample();
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        // Tables are matched as the data file compares names: "dairy" is "Dairy", and no second one is added.
        const QList<int> tables = m_db->AddProductTables({"Grains", "dairy"});
        const int grains = tables.at(0);
        const int dairy = tables.at(1);
        // Loads the groups of the fresh file, so that finding Breakfast below can only be the work
        // of the import.
        GroupList().LoadFromDatabase(m_db->Data());
        QVERIFY(Import(files.Recipes, false));
        // The list still has the table under its stored spelling, "dairy"; an entry spelled as in
        // the file would mean a second table.
        QVERIFY(ProductTableList().FindByName(QStringLiteral("Dairy")) == nullptr);
        QVERIFY(ProductTableList().FindByName(QStringLiteral("Ryby")) == nullptr); // not in a recipe
        QVERIFY(GroupList().FindByName(QStringLiteral("Breakfast")) != nullptr);
        // Just the two tables made above; the import found both and needed no other.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")), 2);
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct "
                                                   "WHERE Product_Name = 'Flour'")),
                 grains);
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct "
                                                   "WHERE Product_Name = 'Milk'")),
                 dairy);
    }

    void aRecipeGetsExactlyTheFileIngredientsOrNothing_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("ignore") << false;
        QTest::newRow("update") << true;
    }
    void aRecipeGetsExactlyTheFileIngredientsOrNothing() {
        QFETCH(bool, update);
        const QStringList ingredients = IngredientRows(Data());
        const QStringList recipes = RecipeRows(Data());
        const QString file = Export(ExchangeRecipes);

        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int sugar = m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100);
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        const int pancakes = m_db->AddRecipe({.Name = QStringLiteral("Pancakes"), .People = 2});
        // The stored pancakes share only the egg with the file's, and in another quantity. A
        // recipe merged from both sources would show sugar beside milk and flour.
        m_db->AddIngredient({pancakes, sugar, 5, 50});
        m_db->AddIngredient({pancakes, egg, 5, 3});
        const QStringList before = IngredientRows(Data());
        const QStringList recipesBefore = RecipeRows(Data());

        QVERIFY(Import(file, update));
        // The omelette is new to the target and arrives in both modes, so only the rows of the
        // pancakes are compared.
        const auto pancakeRows = [](QStringList rows) {
            rows.removeIf([](const QString& row) { return !row.startsWith(QStringLiteral("Pancakes|")); });
            return rows;
        };
        QCOMPARE(pancakeRows(IngredientRows(Data())), pancakeRows(update ? ingredients : before));
        QCOMPARE(pancakeRows(RecipeRows(Data())), pancakeRows(update ? recipes : recipesBefore));
        // A recipe left alone stores none of its ingredients' products.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct "
                                                   "WHERE Product_Name IN ('Milk', 'Flour')")),
                 update ? 2 : 0);
    }

    void recipesOfUpdatedProductsAreRecalculated() {
        // The egg is raised to 200 kcal only while the file is written and then put back to 155,
        // so the file differs from the household in exactly one product.
        Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 200 WHERE Seq = :seq"),
                      {{QStringLiteral(":seq"), m_sample.Egg}});
        const QString file = Export(ExchangeProducts);
        Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 155 WHERE Seq = :seq"),
                      {{QStringLiteral(":seq"), m_sample.Egg}});
        QVERIFY(Import(file, true));
        // Two eggs of 60 g at 200 kcal per 100 g, 120 g cooked.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = :seq"),
                             {{QStringLiteral(":seq"), m_sample.Omelette}})
                     .toDouble(),
                 200.0);
        // Products left alone, or rewritten with the values they have, recalculate nothing.
        Data().RunSQL(QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = 1"));
        QVERIFY(Import(file, false));
        QVERIFY(Import(file, true));
        // Both markers are still there, 1 + 1. The second import had nothing to change because the
        // first update already stored the 200 kcal.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT SUM(Recipe_Kcal_Per100g) FROM tblRecipe")), 2);
    }

    void aMenuCycleReplacesThePersonsCycle() {
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        const QString file = Export(ExchangeMenuCycle, m_sample.Anna);
        // Exported before Bob gets any rows, so this file holds a cycle of none.
        const QString empty = Export(ExchangeMenuCycle, m_sample.Bob);
        // Two rows on days 5 and 6 that must be gone after the import; if the file were added to
        // the cycle, they would stay.
        m_db->AddCycleItem({m_sample.Bob, 5, 3, m_sample.Salmon, 2, 100, 0, 5, 242});
        m_db->AddCycleItem({m_sample.Bob, 6, 3, m_sample.Egg, 2, 1, 0, 1, 225});
        // A recipe that is there by name is used as it is, under its own key.
        Data().RunSQL(QStringLiteral("UPDATE tblRecipe SET Recipe_People = 9 WHERE Seq = :seq"),
                      {{QStringLiteral(":seq"), m_sample.Omelette}});

        QVERIFY(Import(file, false, m_sample.Bob));
        QCOMPARE(CycleRows(Data(), m_sample.Bob), cycle);
        // The person the file was exported from is not touched when it is imported for somebody
        // else.
        QCOMPARE(CycleRows(Data(), m_sample.Anna), cycle);
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")), 2);
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT Recipe_People FROM tblRecipe WHERE Seq = :seq"),
                                    {{QStringLiteral(":seq"), m_sample.Omelette}}),
                 9);
        // CycleRows shows names only, so the key is checked here: the row must point to the
        // omelette that was there before.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle WHERE Person_Seq = :bob "
                                                   "AND DayCycle_Type = 2 AND DayCycle_Seq = :omelette"),
                                    {{QStringLiteral(":bob"), m_sample.Bob},
                                     {QStringLiteral(":omelette"), m_sample.Omelette}}),
                 1);
        // A cycle of no rows leaves the cycle as it was.
        QVERIFY(Import(empty, false, m_sample.Bob));
        QCOMPARE(CycleRows(Data(), m_sample.Bob), cycle);
    }

    void aBrokenFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("invalidFormat");
        QTest::addColumn<qint64>("offset"); // where the file goes wrong
        // One announced row and one good row. Each case below spoils a single thing in this file,
        // which imports as it stands (theMadeFileItselfImports).
        const TParts start = StartParts(ExchangeMenuCycle);
        const TParts row = RowParts();
        // Takes the parts by value, so start and row stay whole for the next case.
        const auto broken = [&](TParts parts, int index, const QByteArray& replacement) {
            parts[index] = replacement;
            return parts.join();
        };
        // The offset of a value of the row, in a file of the start and the row.
        const auto inRow = [&](qsizetype index) { return (start + row.first(index)).join().size(); };
        // Header and kind come before the count, which puts it at 24.
        const qint64 countAt = start.first(2).join().size();
        const QByteArray count2 = Written([](TFileHandler& file) { file.WriteInteger(2); });
        // Fails where the second row should begin, which is the end of the file.
        QTest::newRow("more rows announced than there are")
            << broken(start, 2, count2) + row.join() << false << inRow(row.size());
        // The offset reported is where the unreadable value starts, not where the bytes run out.
        QTest::newRow("cut inside the last value")
            << start.join() + row.join().chopped(1) << false << inRow(row.size() - 1);
        // Refused at the count itself, before a record is read: so many records cannot fit into
        // the few bytes that follow.
        QTest::newRow("count beyond the file")
            << broken(start, 2, Written([](TFileHandler& file) { file.WriteInteger(0x7FFFFFFF); })) +
                   row.join()
            << false << countAt;
        QTest::newRow("negative count")
            << broken(start, 2, Written([](TFileHandler& file) { file.WriteInteger(-1); })) + row.join()
            << false << countAt;
        QTest::newRow("text where a number is")
            << start.join() + broken(row, RowDay, Written([](TFileHandler& file) { file.WriteString({}); }))
            << false << inRow(RowDay);
        QTest::newRow("unknown record kind")
            << start.join() + broken(row, RowKind, Written([](TFileHandler& file) { file.WriteInteger(7); }))
            << false << inRow(RowKind);
        QTest::newRow("unknown item kind")
            << start.join() +
                   broken(row, RowItemKind, Written([](TFileHandler& file) { file.WriteInteger(4); }))
            << false << inRow(RowItemKind);
        // The item before it was read as a product, and type 2 stands for a recipe. Both values
        // are valid alone; the mistake is reported at the second one.
        QTest::newRow("recipe type for a product")
            << start.join() + broken(row, RowType, Written([](TFileHandler& file) { file.WriteInteger(2); }))
            << false << inRow(RowType);
        // The announced length goes far beyond the four letters that follow, so the reader must
        // compare it with what is left of the file.
        QTest::newRow("forged text length")
            << start.join() + broken(row, RowName, QByteArray("\x0C\xFF\xFF\xFF\x0F") + "Kale") << false
            << inRow(RowName);
        // The row is a good one, but a product file may hold product records only.
        QTest::newRow("menu-cycle row in a product file")
            << StartParts(ExchangeProducts).join() + row.join() << false << inRow(RowKind);
        // One more complete number after the announced row: the file must end with its last
        // record.
        QTest::newRow("bytes after the last record")
            << start.join() + row.join() + QByteArray("\x02\x01", 2) << false << inRow(row.size());
        // From here on the file is not recognised at all. Such errors name no place, and the -1 is
        // never compared.
        QTest::newRow("other header") << broken(start, 0, Written([](TFileHandler& file) {
                                                    file.WriteString(QStringLiteral("Cibarium Version 2.0"));
                                                })) +
                                             row.join()
                                      << true << qint64{-1};
        QTest::newRow("unknown file kind")
            << broken(start, 1, Written([](TFileHandler& file) { file.WriteInteger(9); })) + row.join()
            << true << qint64{-1};
        QTest::newRow("not an exchange file") << QByteArray("Kale, Veg., 50 kcal") << true << qint64{-1};
        QTest::newRow("empty") << QByteArray() << true << qint64{-1};
    }
    void aBrokenFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, invalidFormat);
        QFETCH(qint64, offset);
        const QString path = m_db->Folder().WriteFile(QStringLiteral("broken.cbm"), bytes);
        const QStringList before = AllRows(Data());
        QString error;
        // Set up before the import, so that it catches the warning the failure writes.
        TLogCapture log;
        // With update on and a person given, the import may change as much as it ever could, so an
        // early write would show.
        QVERIFY(!Import(path, true, m_sample.Anna, &error));
        const QStringList warnings = log.Warnings(QStringLiteral("cibarium.exchange"));
        // The failure is logged once, and with the same words the user gets.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(error));
        if (invalidFormat) {
            QCOMPARE(error, QStringLiteral("Invalid file format"));
        } else {
            // The file named as damaged, then where: the offset closes the reason in brackets.
            const QString damaged = LanguageText(398).section(QStringLiteral("%2"), 0, 0).arg(path);
            QVERIFY2(error.startsWith(damaged), qPrintable(error));
            // The space and the bracket around the number keep 28 from matching inside 128.
            QVERIFY2(error.contains(QStringLiteral(" %1)").arg(offset)), qPrintable(error));
        }
        QCOMPARE(AllRows(Data()), before);
    }
    void recordsThatTheEditorsRefuseAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("reason"); // language text, then its values; "field:N" names a field
        // A good product goes first. The refusal must therefore name record 2, and the good one
        // must not stay behind in the data file.
        const auto products = [](const TExchangeProduct& product) {
            return FileOf(ExchangeProducts, {Kale(), product});
        };
        const auto with = [](auto change) {
            TExchangeProduct product = Kale();
            change(product);
            return product;
        };
        // One character more than the 50 that names may have.
        const QString longName(51, QLatin1Char('k'));
        QTest::newRow("blank name") << products(with([](auto& p) { p.Name = QStringLiteral("  "); })) << 2
                                    << "  " << QStringList{"429"};
        QTest::newRow("name of 51 characters") << products(with([&](auto& p) { p.Name = longName; })) << 2
                                               << longName << QStringList{"425", "50"};
        QTest::newRow("product table name of 51 characters")
            << products(with([&](auto& p) { p.TableName = longName; })) << 2 << "Kale"
            << QStringList{"425", "50"};
        QTest::newRow("unknown measure")
            << products(with([](auto& p) { p.MeasureSeq = 99; })) << 2 << "Kale" << QStringList{"430", "99"};
        // The lowest 64-bit number has no positive counterpart, so a range check that negated it
        // would overflow.
        QTest::newRow("the lowest protein a file holds") << products(with([](auto& p) {
            p.ProteinPer100g = Currency::FromRaw(std::numeric_limits<qint64>::min());
        })) << 2 << "Kale" << QStringList{"422", "field:17", "0", "100"};
        QTest::newRow("negative piece weight") << products(with([](auto& p) { p.EachGrams = -60; })) << 2
                                               << "Kale" << QStringList{"422", "field:138", "0", "100000"};
        QTest::newRow("negative grams per millilitre")
            << products(with([](auto& p) { p.SpecificGravity = -Currency::FromWhole(1); })) << 2 << "Kale"
            << QStringList{"422", "field:25", "0", "1000"};
        QTest::newRow("energy of 10^30 kcal") << products(with([](auto& p) { p.KcalPer100g = 1e30; })) << 2
                                              << "Kale" << QStringList{"422", "field:419", "0", "1000"};
        TExchangeRecipe noPortions = Bread(Currency::FromWhole(1));
        noPortions.People = 0;
        QTest::newRow("recipe of no portions")
            << FileOf(ExchangeRecipes, {noPortions}) << 1 << "Bread" << QStringList{"172"};
        // The weight would be 3,000,000,000 g, more than a 32-bit number holds; the quantity is
        // refused first, being above 100000.
        QTest::newRow("3,000,000 kg of flour")
            << FileOf(ExchangeRecipes, {Bread(Currency::FromWhole(3000000))}) << 1 << "Flour"
            << QStringList{"422", "field:137", "0.0001", "100000"};
        // A quantity of 2000 is within the limit of the case above, so this one reaches the rule
        // for the weight: 2,000,000 g.
        QTest::newRow("2000 kg of flour") << FileOf(ExchangeRecipes, {Bread(Currency::FromWhole(2000))}) << 1
                                          << "Flour" << QStringList{"423", "1000"};
        TExchangeRecipe overflow = Bread(Currency::FromWhole(1));
        overflow.Ingredients[0].Protein = Currency::FromRaw(std::numeric_limits<qint64>::min());
        QTest::newRow("ingredient protein beyond any weight")
            << FileOf(ExchangeRecipes, {overflow}) << 1 << "Flour"
            << QStringList{"422", "field:17", "0", "1000000"};
        QTest::newRow("cycle day 0") << FileOf(ExchangeMenuCycle, {KaleRow(1, 1), KaleRow(0, 1)}) << 2
                                     << "Kale" << QStringList{"431", "0"};
        // Meal type 7 is refused on day 2 by the next case; here the day is reported.
        QTest::newRow("cycle day 29")
            << FileOf(ExchangeMenuCycle, {KaleRow(29, 7)}) << 1 << "Kale" << QStringList{"431", "29"};
        QTest::newRow("meal type 7 on day 2")
            << FileOf(ExchangeMenuCycle, {KaleRow(2, 7)}) << 1 << "Kale" << QStringList{"432", "7"};
    }
    void recordsThatTheEditorsRefuseAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, record);
        QFETCH(QString, name);
        QFETCH(QStringList, reason);
        // The first entry is the number of the text. takeFirst removes it, so the loop sees only
        // the values for its placeholders.
        QString expected = LanguageText(reason.takeFirst().toInt());
        // Each arg() fills the lowest placeholder still open, so the values must stand in the
        // order %1, %2, %3. For "422", "field:17", "0", "100" these are the name of field 17, then
        // the lower and the upper limit.
        for (const QString& value : std::as_const(reason)) {
            // Numbers as the user's locale writes them.
            expected =
                expected.arg(value.startsWith(QStringLiteral("field:"))
                                 ? FieldName(value.mid(6).toInt())
                                 : QString(value).replace(QLatin1Char('.'), Global().DecimalSeparator));
        }
        const QString path = m_db->Folder().WriteFile(QStringLiteral("refused.cbm"), bytes);
        const QStringList before = AllRows(Data());
        QString error;
        QVERIFY(!Import(path, true, m_sample.Bob, &error));
        // The refusal, then what to do about it.
        const QString refused = LanguageText(428).arg(path, QString::number(record), name, expected);
        QCOMPARE(error.left(refused.size()), refused);
        // More than a separator must follow the refusal, without fixing the wording of the advice.
        QVERIFY(error.size() > refused.size() + 1);
        QCOMPARE(AllRows(Data()), before);
    }

    // Names from a file lose their control characters, as every import makes them.
    void controlCharactersLeaveImportedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("escape") << QStringLiteral("\x1b[31mKale");
        QTest::newRow("bell") << QStringLiteral("Ka\ale");
        // The length is given because the zero byte would otherwise end the text after "Ka".
        QTest::newRow("NUL") << QString::fromLatin1("Ka\0le", 5);
        QTest::newRow("line break") << QStringLiteral("Curly\nkale");
    }
    void controlCharactersLeaveImportedNames() {
        QFETCH(QString, name);
        TExchangeProduct kale = Kale();
        // The same characters go into each kind of name these two files can store: product,
        // product table, recipe, group and ingredient.
        kale.Name = name;
        kale.TableName = name + QStringLiteral(" table");
        TExchangeRecipe bread = Bread(Currency::FromWhole(1));
        bread.Name = name + QStringLiteral(" bread");
        bread.GroupName = name + QStringLiteral(" dishes");
        bread.Ingredients[0].Product.Name = name + QStringLiteral(" flour");
        QString error;
        QVERIFY2(
            Import(m_db->Folder().WriteFile(QStringLiteral("products.cbm"), FileOf(ExchangeProducts, {kale})),
                   false, 0, &error),
            qPrintable(error));
        QVERIFY2(
            Import(m_db->Folder().WriteFile(QStringLiteral("recipes.cbm"), FileOf(ExchangeRecipes, {bread})),
                   false, 0, &error),
            qPrintable(error));
        const QStringList rows = ProductRows(Data()) + RecipeRows(Data());
        for (const QString& row : rows) {
            QVERIFY2(!HasControlCharacters(row), qPrintable(row));
        }
        // The expected names come from the program's own function, so the test asks that the
        // import uses it and does not settle here what it makes of each character.
        const QString tidy = TidyName(name);
        // The product, its table, the recipe, its group and its ingredient under their tidied names.
        for (const QString& start : {QStringLiteral("%1|%1 table|"), QStringLiteral("%1 bread|%1 dishes|"),
                                     QStringLiteral("%1 flour|")}) {
            QVERIFY2(std::any_of(rows.cbegin(), rows.cend(),
                                 [&](const QString& row) { return row.startsWith(start.arg(tidy)); }),
                     qPrintable(start.arg(tidy)));
        }
    }

    // A name that is nothing but control characters is refused, saying so.
    void aNameOfControlCharactersOnlyIsRefused() {
        // No character of this name survives the tidying, unlike those of the cases above.
        TExchangeProduct product = Kale();
        product.Name = QStringLiteral("\x1b\a\n");
        const QString path = m_db->Folder().WriteFile(QStringLiteral("control.cbm"),
                                                      FileOf(ExchangeProducts, {Kale(), product}));
        const QStringList before = AllRows(Data());
        QString error;
        QVERIFY(!Import(path, true, 0, &error));
        // Text 428 up to its fourth placeholder: the file, record 2 and an empty name, since
        // nothing of the name can be shown.
        const QString record =
            LanguageText(428).section(QStringLiteral("%4"), 0, 0).arg(path, QStringLiteral("2"), QString());
        QVERIFY2(error.startsWith(record), qPrintable(error));
        // Text 429 is the answer to a name of blanks; this refusal must give another reason.
        QVERIFY2(!error.contains(LanguageText(429)), qPrintable(error));
        QVERIFY(!HasControlCharacters(error));
        QCOMPARE(AllRows(Data()), before);
    }

    // Each product, recipe and cycle is counted once, as added, updated or left as it was.
    void anImportCountsWhatItDid() {
        const TFiles files = ExportSample();
        // Bob has no menu rows, so this is a cycle of none, kept for the last check.
        const QString empty = Export(ExchangeMenuCycle, m_sample.Bob);
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int carol = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        // The order is that of TImportCount: added, updated, left as it was.
        const auto count = [](int added, int updated, int kept) {
            return TImportCount{added, updated, kept};
        };

        TImportResult result = Imported(files.Recipes, false);
        QCOMPARE(result.Recipes, count(2, 0, 0));
        QCOMPARE(result.Products, count(3, 0, 0)); // the egg of both recipes once
        result = Imported(files.Recipes, false);
        QCOMPARE(result.Recipes, count(0, 0, 2));
        QCOMPARE(result.Products, count(0, 0, 0)); // the products of recipes left alone are not looked at
        result = Imported(files.Recipes, true);
        QCOMPARE(result.Recipes, count(0, 2, 0));
        QCOMPARE(result.Products, count(0, 0, 3)); // rewritten with the values they had
        // The recipes brought milk, flour and egg; only the salmon is new.
        QCOMPARE(Imported(files.Products, false).Products, count(1, 0, 3));

        result = Imported(files.Cycle, false, carol);
        QCOMPARE(result.Cycles, count(1, 0, 0));
        QCOMPARE(result.Recipes, count(0, 0, 2));
        // The milk that stands in the cycle by itself. Products inside recipes that are left alone
        // do not count.
        QCOMPARE(result.Products, count(0, 0, 1));
        // A cycle is replaced as a whole, so the same file again counts as an update although the
        // rows come out equal.
        QCOMPARE(Imported(files.Cycle, false, carol).Cycles, count(0, 1, 0));
        // No rows means nothing to replace, which counts as left alone.
        QCOMPARE(Imported(empty, false, carol).Cycles, count(0, 0, 1));
    }

    void importedNamesFollowTheEditorsRules() {
        // A product table of that name in other letter case is there already.
        const int vegetables = m_db->AddProductTables({"veg."}).at(0);
        TExchangeProduct kale = Kale();
        // Blanks around both names, to be trimmed before they are compared or stored.
        kale.Name = QStringLiteral("  Kale  ");
        kale.TableName = QStringLiteral(" Veg. ");
        TExchangeProduct salt = Kale();
        salt.Name = QStringLiteral("Salt");
        // Salt has a product table of blanks only and a gravity of 0, two values that the import
        // replaces instead of refusing.
        salt.TableName = QStringLiteral("   ");
        salt.SpecificGravity = Currency();
        const QString path =
            m_db->Folder().WriteFile(QStringLiteral("names.cbm"), FileOf(ExchangeProducts, {kale, salt}));
        // Counted before the import: " Veg. " must find the stored "veg.", and the blank name must
        // not become a table.
        const int tables = Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable"));
        QString error;
        QVERIFY2(Import(path, false, 0, &error), qPrintable(error));
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")), tables);
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct "
                                                   "WHERE Product_Name = 'Kale'")),
                 vegetables);
        // A blank product table is none; grams per millilitre of 0 are 1.
        QCOMPARE(Data().GetSQLValue(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct "
                                                   "WHERE Product_Name = 'Salt'")),
                 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Specific_Gravity FROM tblProduct "
                                            "WHERE Product_Name = 'Salt'"))
                     .toDouble(),
                 1.0);
    }

    void theMadeFileItselfImports() {
        // The file that the cases above break.
        const QString path = m_db->Folder().WriteFile(
            QStringLiteral("made.cbm"), StartParts(ExchangeMenuCycle).join() + RowParts().join());
        QString error;
        QVERIFY2(Import(path, true, m_sample.Bob, &error), qPrintable(error));
        // Read as day 1, type 3, the name, meal 1, quantity 5, then 0, measure 5 and 0, as
        // RowParts() wrote them. Since this file is accepted, the broken ones are refused for
        // their one change alone.
        QCOMPARE(CycleRows(Data(), m_sample.Bob), QStringList{QStringLiteral("1|3|Kale|1|5|0|5|0")});
    }

    void aFileCutAnywhereChangesNothing() {
        // One row with a recipe, its ingredient and that ingredient's product: every kind of value.
        m_db->AddCycleItem({m_sample.Bob, 2, 2, m_sample.Omelette, 1, 1, 1, 0, 253});
        const QByteArray whole = ReadBytes(Export(ExchangeMenuCycle, m_sample.Bob));
        const QStringList before = AllRows(Data());
        // Tries every length from nothing to one byte short of the whole. The length is the
        // message of a failure, so it tells where the cut was.
        for (qsizetype size = 0; size < whole.size(); ++size) {
            const QString path = m_db->Folder().WriteFile(QStringLiteral("cut.cbm"), whole.first(size));
            QVERIFY2(!Import(path, true, m_sample.Anna), qPrintable(QString::number(size)));
            // Compared after each cut, so that a change is pinned to the length that caused it.
            QCOMPARE(AllRows(Data()), before);
        }
        const QString path = m_db->Folder().WriteFile(QStringLiteral("cut.cbm"), whole);
        // The whole file goes in under the same name and settings, so the refusals above were due
        // to the cuts.
        QVERIFY(Import(path, true, m_sample.Anna));
        // Anna's own rows are replaced by the single row that was exported from Bob.
        QCOMPARE(CycleRows(Data(), m_sample.Anna), CycleRows(Data(), m_sample.Bob));
    }

    void aRefusedStatementChangesNothing() {
        const QString file = Export(ExchangeRecipes);
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        // The data file refuses the second recipe, after the first one and its products were stored.
        QVERIFY(Data().RunSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblRecipe "
                                             "WHEN NEW.Recipe_Name = 'Pancakes' "
                                             "BEGIN SELECT RAISE(ABORT, 'no pancakes here'); END")));
        // Taken after the trigger was made, so the state compared at the end is the one the import
        // met.
        const QStringList before = AllRows(Data());
        const TChangeLog log(Data().Changes());
        QString error;
        QVERIFY(!Import(file, false, 0, &error));
        QVERIFY2(error.contains(QStringLiteral("no pancakes here")), qPrintable(error));
        // The omelette and its products were stored when the refusal came; equal rows mean that
        // they were rolled back.
        QCOMPARE(AllRows(Data()), before);
        // Listeners must not hear of rows that were never committed.
        QCOMPARE(log.Sent(), QStringList());
    }

    // However many rows it stores, an import tells each kind of change once, after it committed.
    void anImportTellsWhatItChangedOnce() {
        const QString file = Export(ExchangeMenuCycle, m_sample.Anna);
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int carol = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        const TChangeLog log(Data().Changes());
        QVERIFY(Import(file, false, carol));
        // The target starts without a catalogue, so this one file brings product tables, products,
        // groups and recipes besides the menu rows, and each kind appears exactly once.
        QCOMPARE(log.Sent(), (QStringList{"MenusChanged", "ProductTablesChanged", "ProductsChanged",
                                          "RecipeGroupsChanged", "RecipesChanged"}));
    }

    void fileKinds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::newRow("products") << StartParts(ExchangeProducts, 0).join() << 1;
        QTest::newRow("recipes") << StartParts(ExchangeRecipes, 0).join() << 2;
        QTest::newRow("menu cycle") << StartParts(ExchangeMenuCycle, 0).join() << 3;
        // The header is right, but 4 is no file kind, so the answer is 0, which stands for none.
        QTest::newRow("unknown kind") << StartParts(4, 0).join() << 0;
        // The right words as plain text, without the mark and the length that a written text
        // starts with.
        QTest::newRow("text") << QByteArray("Cibarium Version 1.0") << 0;
    }
    void fileKinds() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QString error;
        QCOMPARE(DetectFileKind(m_db->Folder().WriteFile(QStringLiteral("kind.cbm"), bytes), &error), kind);
        // A recognised file leaves the error empty.
        QCOMPARE(error, kind == 0 ? QStringLiteral("Invalid file format") : QString());
        QCOMPARE(DetectFileKind(FilePath(QStringLiteral("missing.cbm")), &error), 0);
        QString missing;
        // Asks the shared file check for its words, so that the two messages can be compared
        // without writing the text here.
        QVERIFY(!CheckInputFile(FilePath(QStringLiteral("missing.cbm")), MaxInputFileBytes, &missing));
        QVERIFY2(error.startsWith(missing), qPrintable(error));
    }

    void aFileThatCannotBeWrittenIsReported() {
        // The folder does not exist, so opening the file fails with ENOENT whoever runs the test.
        const QString path = FilePath(QStringLiteral("no folder/products.cbm"));
        QString error;
        TLogCapture log;
        QVERIFY(!TExchangeExport(Data()).Run(path, ExchangeProducts, 0, &error));
        // Built from the program's text and the system's own words, so it holds in every locale.
        QVERIFY2(error.startsWith(LanguageText(397).arg(path, SystemFailureWords(ENOENT))),
                 qPrintable(error));
        QVERIFY(!QFile::exists(path));
        const QStringList warnings = log.Warnings(QStringLiteral("cibarium.exchange"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(error));
    }

    void aFailedExportLeavesTheOldFile() {
        const QString path = m_db->Folder().WriteFile(QStringLiteral("recipes.cbm"), QByteArray("old"));
        // The ingredients can no longer be read once the first recipe is written.
        QVERIFY(Data().RunSQL(QStringLiteral("DROP TABLE tblRecipeProduct")));
        QString error;
        QVERIFY(!TExchangeExport(Data()).Run(path, ExchangeRecipes, 0, &error));
        QVERIFY(!error.isEmpty());
        // An export that wrote straight into the target would have lost the old bytes by now.
        QCOMPARE(ReadBytes(path), QByteArray("old"));
    }
};

// Runs the cases with a core application only, so no display is needed. The moc include below it
// belongs to a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
