// The product and recipe lists of the main window hold a few fields of every row, arrange them in memory
// and read the other fields of the rows shown by key: they must list, order and show exactly what the
// list's statement gives the database to order.

#include "ListClauses.h"
#include "TestSupport.h"
#include "base/NameOrder.h"
#include "base/TGlobalState.h"
#include "data/CalculatedFields.h"
#include "data/ListSQL.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// One state of a list, carried as a single data column. The tests turn it into an arrangement for
// the list in memory and into a statement for the database. Both come from the same clicks and
// filter, so any difference between the two results lies in how the rows are ordered or read.
struct TListCase {
    bool Recipes = false;
    QList<int> Clicks; // sortable captions clicked, from the start (by name ascending)
    // Used for recipes only; the product clauses and arrangements do not take it.
    bool PerServe = true;
    // Key of a product table or recipe group; 0 lists all rows.
    int FilterSeq = 0;
};

} // namespace

// Stands outside the unnamed namespace because the macro has to be used at global scope.
Q_DECLARE_METATYPE(TListCase)

class TestLongLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TTestDatabase>();
        // All the rows are written in one transaction, which must be committed at the end of
        // init() before a test reads them.
        TTransaction transaction(m_db->Data());
        // Ties of every value, names of both languages, and more rows than are read at a time.
        const QStringList names = {QStringLiteral("Łosoś wędzony"),  QStringLiteral("lody waniliowe"),
                                   QStringLiteral("Śliwki suszone"), QStringLiteral("ser żółty"),
                                   QStringLiteral("Zupa z dyni"),    QStringLiteral("sól")};
        for (int i = 0; i < names.size(); ++i) {
            // The six names share energy, protein and carbohydrate. Even positions get fat 0 and
            // table 1, odd ones fat 10 and table 2, so the first name, the salmon, is in table 1.
            m_db->AddProduct(names.at(i), 100, 5, 10 * (i % 2), 20, 5, 0, 1, 1 + i % 2);
        }
        // The remainders leave only a few distinct values, 50 to 56 kcal for instance, so sorting
        // by a column leaves many ties for the name to settle. Tables run from 0 to 3. With the
        // six above there are 156 products, 41 of them in table 1 and 40 in table 2.
        for (int i = 0; i < 150; ++i) {
            m_db->AddProduct(QStringLiteral("Product %1").arg(i), 50 + i % 7, i % 5, 3, i % 3, 1 + i % 3, 40,
                             1.05, i % 4);
        }
        // The recipes come in two pairs with equal values per 100 g. Portions differ: none for
        // Żurek with no people, 900 / 4 = 225 g for ałyk, 2400 / 8 = 300 g for Bigos and 300 / 2 =
        // 150 g for bób.
        QSqlQuery recipes(m_db->Data().Database());
        QVERIFY(recipes.exec(
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                           "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_Group_Seq, Recipe_People, "
                           "Recipe_Cooked_Weight) "
                           "VALUES ('Żurek', 120, 4, 6, 12, 1, 0, 900), ('ałyk', 120, 4, 6, 12, 1, 4, 900), "
                           "('Bigos', 300, 12, 20, 8, 2, 8, 2400), ('bób', 300, 12, 20, 8, 2, 2, 300)")));
        QVERIFY(transaction.Commit());
    }
    void cleanup() { m_db.reset(); }

    void arrangedAsTheDatabaseOrders_data() {
        QTest::addColumn<TListCase>("list");
        QTest::addColumn<int>("language");
        QTest::newRow("products by name") << TListCase{false, {}, true, 0} << 1;
        QTest::newRow("products by name, Polish") << TListCase{false, {}, true, 0} << 2;
        QTest::newRow("products by name descending") << TListCase{false, {SortByName}, true, 0} << 2;
        QTest::newRow("products by energy") << TListCase{false, {SortByEnergy}, true, 0} << 2;
        QTest::newRow("products by fat descending, a table")
            << TListCase{false, {SortByFat, SortByFat}, true, 1} << 1;
        QTest::newRow("products by carbohydrate, a table") << TListCase{false, {SortByCarbo}, true, 2} << 2;
        QTest::newRow("recipes by name") << TListCase{true, {}, true, 0} << 2;
        // Per portion the energies are 0 for Żurek, 270 for ałyk, 450 for bób and 900 for Bigos,
        // although the recipes tie in pairs per 100 g.
        QTest::newRow("recipes by energy per portion") << TListCase{true, {SortByEnergy}, true, 0} << 2;
        QTest::newRow("recipes by protein per portion descending")
            << TListCase{true, {SortByProtein, SortByProtein}, true, 0} << 1;
        // Both recipes of group 2 have 20 g of fat, so the name alone decides their order.
        QTest::newRow("recipes by fat per 100 g, a group") << TListCase{true, {SortByFat}, false, 2} << 2;
    }
    void arrangedAsTheDatabaseOrders() {
        QFETCH(TListCase, list);
        QFETCH(int, language);
        // Has to come before the refresh, which ranks the names.
        Global().LanguageNumber = language;
        TfrmData& data = m_db->Data();
        TDataSet& dataSet = list.Recipes ? data.Lists().qryRecipe : data.Lists().qryProduct;
        data.RefreshDataSet(dataSet); // names ranked in the language's order
        TSortCaptions captions;
        // The clicks are replayed from the starting state, so two clicks on one caption mean
        // descending.
        for (int caption : std::as_const(list.Clicks)) {
            captions.Click(caption);
        }
        dataSet.Arrange(list.Recipes ? RecipeArrangement(captions, list.PerServe, list.FilterSeq)
                                     : ProductArrangement(captions, list.FilterSeq));

        // The same captions and filter now go through the database, whose order is the reference.
        const QString statement =
            list.Recipes
                ? RecipeListSQL(RecipeFilter(list.FilterSeq), RecipeOrderClause(captions, list.PerServe))
                : ProductListSQL(ProductFilter(list.FilterSeq), ProductOrderClause(captions));
        QSqlQuery query(data.Database());
        QVERIFY(data.OpenQuery(query, statement));
        QList<qint64> expected;
        while (query.next()) {
            // The key is the first column of both statements. Keys are compared because names may
            // repeat or tie.
            expected << query.value(0).toLongLong();
        }
        // Two empty lists would be equal and prove nothing. The smallest case, recipe group 2, has
        // two rows.
        QVERIFY(expected.size() >= 2);
        QList<qint64> listed;
        for (int row = 0; row < dataSet.RecordCount(); ++row) {
            listed << dataSet.Value(row, QStringLiteral("Seq")).toLongLong();
        }
        QCOMPARE(listed, expected);
    }

    // Every field of every row, calculated ones too, as a snapshot of the whole statement holds them, also
    // after the energy unit changed.
    void rowsShowWhatTheStatementGives_data() {
        QTest::addColumn<TListCase>("list");
        QTest::newRow("products by energy descending") << TListCase{false, {SortByEnergy, SortByEnergy}};
        // Table 2, with 40 products, so the filter still leaves a long list.
        QTest::newRow("products of a table by protein") << TListCase{false, {SortByProtein}, true, 2};
        QTest::newRow("recipes by carbohydrate per portion") << TListCase{true, {SortByCarbo}, true};
    }
    void rowsShowWhatTheStatementGives() {
        QFETCH(TListCase, list);
        TfrmData& data = m_db->Data();
        TDataSet& dataSet = list.Recipes ? data.Lists().qryRecipe : data.Lists().qryProduct;
        data.RefreshDataSet(dataSet);
        TSortCaptions captions;
        for (int caption : std::as_const(list.Clicks)) {
            captions.Click(caption);
        }
        dataSet.Arrange(list.Recipes ? RecipeArrangement(captions, list.PerServe, list.FilterSeq)
                                     : ProductArrangement(captions, list.FilterSeq));
        // This list runs the whole statement with its clauses and is not arranged in memory, which
        // makes it the reference for the shared one.
        TDataSet snapshot(
            list.Recipes
                ? RecipeListSQL(RecipeFilter(list.FilterSeq), RecipeOrderClause(captions, list.PerServe))
                : ProductListSQL(ProductFilter(list.FilterSeq), ProductOrderClause(captions)));
        // Given before Open, so that its rows have the same calculated fields as the shared list.
        snapshot.SetCalculatedFields(list.Recipes ? RecipeCalculatedFields : ProductCalculatedFields,
                                     list.Recipes ? CalculateRecipeFields : CalculateProductFields);
        for (const bool kcal : {true, false}) {
            Global().UseKcal = kcal;
            // The shared list only recalculates after the unit changed, while the snapshot is
            // opened again; both must show the same values.
            dataSet.Recalculate();
            QVERIFY(snapshot.Open(data.Database()));
            QCOMPARE(dataSet.RecordCount(), snapshot.RecordCount());
            // Guards against a fixture grown too small: reading in blocks is tested only when the
            // list is long enough.
            QVERIFY(dataSet.RecordCount() > (list.Recipes ? 2 : 30));
            // From the end backwards, so that rows are read in more than one block and out of turn.
            for (int row = dataSet.RecordCount() - 1; row >= 0; --row) {
                // The fields are taken from the snapshot, so one that the shared list does not
                // supply shows up as a difference.
                for (const QString& field : snapshot.FieldNames()) {
                    QCOMPARE(dataSet.Value(row, field), snapshot.Value(row, field));
                }
            }
        }
    }

    // The names with a word starting with every word typed, in any order and either case, marks of letters
    // left out or not; the best answer first, and a column clicked during the search orders them.
    void narrowedToTheNamesWithTheWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        // Matches Product 1, 10 to 19 and 100 to 149: 1 + 10 + 50 = 61. The name equal to the text
        // comes first, although others match just as many words.
        QTest::newRow("a word") << QStringLiteral("product 1") << 61 << QStringLiteral("Product 1");
        QTest::newRow("Polish capitals") << QStringLiteral("ŁOSOŚ") << 1 << QStringLiteral("Łosoś wędzony");
        // Unicode does not split ł into l and a mark, so dropping combining marks alone would not
        // find this name.
        QTest::newRow("without the marks") << QStringLiteral("losos") << 1 << QStringLiteral("Łosoś wędzony");
        QTest::newRow("any order") << QStringLiteral("wędzony łosoś") << 1 << QStringLiteral("Łosoś wędzony");
        // Found in "Zupa z dyni" and in "ser żółty", as the mark is ignored. The name that starts
        // with the letter goes before the one that has it in a later word.
        QTest::newRow("a Polish letter") << QStringLiteral("Ż") << 2 << QStringLiteral("Zupa z dyni");
        QTest::newRow("a later word") << QStringLiteral("suszone") << 1 << QStringLiteral("Śliwki suszone");
        // The text does occur inside "Product 149", but no word there starts with "t".
        QTest::newRow("the end of a name") << QStringLiteral("t 149") << 0 << QString();
        // Would be found only if the end of one name and the start of the next were searched as
        // one text.
        QTest::newRow("across two names") << QStringLiteral("149product") << 0 << QString();
        QTest::newRow("nothing") << QStringLiteral("zzz") << 0 << QString();
    }
    void narrowedToTheNamesWithTheWords() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, first);
        TfrmData& data = m_db->Data();
        TDataSet& products = data.Lists().qryProduct;
        data.RefreshDataSet(products);
        TSortCaptions captions;
        products.Arrange(ProductArrangement(captions, 0));
        products.Narrow(QStringLiteral("Product_Name"), text);
        QCOMPARE(products.RecordCount(), count);
        // A search without result leaves no current row, which is -1; otherwise the best answer
        // becomes current.
        QCOMPARE(products.RecNo(), count == 0 ? -1 : 0);
        // There is no row 0 to read when nothing was found.
        if (count == 0) {
            return;
        }
        QCOMPARE(products.Value(0, QStringLiteral("Product_Name")).toString(), first);
        // Sorting by a column replaces the order by best answer but keeps the search, so the count
        // stays the same.
        captions.Click(SortByProtein);
        products.Arrange(ProductArrangement(captions, 0));
        QCOMPARE(products.RecordCount(), count);
        for (int row = 1; row < products.RecordCount(); ++row) {
            // Equal neighbours are allowed, since protein has only a few distinct values here.
            QVERIFY(products.Value(row - 1, QStringLiteral("Product_Protein_Per100g")).toDouble() <=
                    products.Value(row, QStringLiteral("Product_Protein_Per100g")).toDouble());
        }
    }

    // Arranging again keeps the row the list is on while it is listed; else the first row is current.
    void currentRowKept() {
        TfrmData& data = m_db->Data();
        TDataSet& products = data.Lists().qryProduct;
        data.RefreshDataSet(products);
        // The row is followed by its key, because its position changes with every arrangement.
        const qint64 salmon =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Łosoś wędzony'"))
                .toLongLong();
        QVERIFY(products.Locate(QStringLiteral("Seq"), salmon));
        TSortCaptions captions;
        captions.Click(SortByEnergy);
        // The salmon is in table 1, so it stays listed while both order and filter change, and it
        // must remain current.
        products.Arrange(ProductArrangement(captions, 1));
        QCOMPARE(products.FieldByName(QStringLiteral("Seq")).toLongLong(), salmon);
        products.Narrow(QStringLiteral("Product_Name"), QStringLiteral("ŁOSOŚ"));
        QCOMPARE(products.RecordCount(), 1);
        // An empty text ends the search and lists the whole table again.
        products.Narrow(QStringLiteral("Product_Name"), QString());
        QVERIFY(products.Locate(QStringLiteral("Seq"), salmon));
        products.Arrange(ProductArrangement(captions, 2)); // the salmon is in table 1
        // The current row is no longer listed, so the first row of the new table takes its place.
        QCOMPARE(products.RecNo(), 0);
        QCOMPARE(products.FieldByName(QStringLiteral("Product_Table_Seq")).toInt(), 2);
    }

    // A list reopened after a write orders and finds its names as they are stored now, in the language
    // spoken now.
    void reopenedListFollowsItsNames_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("language");
        QTest::newRow("a value")
            << "UPDATE tblProduct SET Product_Kcal_Per100g = 999 WHERE Product_Name = 'sól'" << 1;
        // The row has to move to its new place and also be found under the new name.
        QTest::newRow("a name")
            << "UPDATE tblProduct SET Product_Name = 'Pieprz czarny' WHERE Product_Name = "
               "'sól'"
            << 1;
        QTest::newRow("a row more") << "INSERT INTO tblProduct (Product_Name, Product_Measure_Seq, "
                                       "Product_Table_Seq) VALUES ('Ananas', 5, 1)"
                                    << 1;
        QTest::newRow("a row less") << "DELETE FROM tblProduct WHERE Product_Name = 'sól'" << 1;
        // Nothing is written here; the refresh alone must bring the names into the Polish order.
        QTest::newRow("the language") << QString() << 2;
    }
    void reopenedListFollowsItsNames() {
        QFETCH(QString, change);
        QFETCH(int, language);
        TfrmData& data = m_db->Data();
        TDataSet& products = data.Lists().qryProduct;
        // Kept so that the language can be put back at the end of the test.
        const int spoken = Global().LanguageNumber;
        data.RefreshDataSet(products);
        TSortCaptions captions;
        products.Arrange(ProductArrangement(captions, 0));
        if (!change.isEmpty()) {
            QVERIFY(data.RunSQL(change));
        }
        // Changed between the two refreshes, so the second one has to rank the names anew and
        // cannot keep the earlier order.
        Global().LanguageNumber = language;
        data.RefreshDataSet(products);
        QStringList stored;
        QSqlQuery query(data.Database());
        QVERIFY(query.exec(QStringLiteral("SELECT Product_Name FROM tblProduct")));
        while (query.next()) {
            stored << query.value(0).toString();
        }
        // The reference order is sorted from the stored names with the language set above. A
        // stable sort keeps names that compare equal in the order they were read.
        std::stable_sort(stored.begin(), stored.end(), TNameOrder());
        QStringList listed;
        for (int row = 0; row < products.RecordCount(); ++row) {
            listed << products.Value(row, QStringLiteral("Product_Name")).toString();
        }
        // Taken before the searches below change what is listed, and verified only after the
        // language has been put back.
        const bool ordered = listed == stored;
        for (const QString& name : std::as_const(stored)) {
            // Searching for a full name must put that name first even when others match too:
            // "Product 1" also finds "Product 10" and "Product 149".
            products.Narrow(QStringLiteral("Product_Name"), name);
            QVERIFY2(products.RecordCount() >= 1 &&
                         products.Value(0, QStringLiteral("Product_Name")).toString() == name,
                     qPrintable(name));
        }
        // Ends the last search, so the shared list holds all its rows again.
        products.Narrow(QStringLiteral("Product_Name"), QString());
        Global().LanguageNumber = spoken;
        QVERIFY(ordered);
    }

private:
    std::unique_ptr<TTestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestLongLists)
#include "tst_longlists.moc"
