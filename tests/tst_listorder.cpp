// The order and filter clauses of the product and recipe lists.

#include "ListClauses.h"
#include "TestSupport.h"
#include "base/NameOrder.h"
#include "base/TGlobalState.h"
#include "data/ListSQL.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>

// Checks the ORDER BY and WHERE texts built from caption clicks and filter keys, and the name
// order those texts refer to. The clause tests click a TSortCaptions and compare the resulting
// strings, so they need no database. The name order is tested twice on the same names, in memory
// with std::sort and through the product list's statement, and both must give the same expected
// list.
class TestListOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Direction gives 1 for ascending, -1 for descending and 0 for a caption that is not the
    // active one.
    void captionClicks() {
        TSortCaptions captions;
        QCOMPARE(captions.Active(), SortByName);
        QCOMPARE(captions.Direction(SortByName), 1);
        captions.Click(SortByName);
        QCOMPARE(captions.Direction(SortByName), -1);
        captions.Click(SortByName);
        QCOMPARE(captions.Direction(SortByName), 1);
        captions.Click(SortByFat);
        QCOMPARE(captions.Active(), SortByFat);
        QCOMPARE(captions.Direction(SortByFat), 1);
        QCOMPARE(captions.Direction(SortByName), 0);
        captions.Click(SortByName); // a caption that was not sorting starts ascending
        QCOMPARE(captions.Direction(SortByName), 1);
    }

    void productOrder_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("clause");
        // Without a click the name is the chosen field as well as the fixed second key, so it
        // stands in the clause twice.
        QTest::newRow("start") << QList<int>{}
                               << "ORDER BY Product_Name COLLATE NAMEORDER,Product_Name COLLATE NAMEORDER";
        QTest::newRow("name descending")
            << QList<int>{SortByName}
            << "ORDER BY Product_Name COLLATE NAMEORDER DESC,Product_Name COLLATE NAMEORDER";
        QTest::newRow("energy") << QList<int>{SortByEnergy}
                                << "ORDER BY Product_Kcal_Per100g,Product_Name COLLATE NAMEORDER";
        // The first click makes carbohydrate the active caption, the second turns it to DESC. The
        // name that breaks ties stays ascending.
        QTest::newRow("carbohydrate descending")
            << QList<int>{SortByCarbo, SortByCarbo}
            << "ORDER BY Product_Carbo_Per100g DESC,Product_Name COLLATE NAMEORDER";
    }
    void productOrder() {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, clause);
        TSortCaptions captions;
        for (int caption : clicks) {
            captions.Click(caption);
        }
        QCOMPARE(ProductOrderClause(captions), clause);
    }

    void recipeOrder() {
        TSortCaptions captions;
        QCOMPARE(RecipeOrderClause(captions, true),
                 QStringLiteral("ORDER BY Recipe_Name COLLATE NAMEORDER, Recipe_Name COLLATE NAMEORDER"));
        captions.Click(SortByEnergy);
        captions.Click(SortByEnergy);
        // With false the stored column per 100 g is sorted; with true the same caption sorts by an
        // expression over weight and people.
        QCOMPARE(RecipeOrderClause(captions, false),
                 QStringLiteral("ORDER BY Recipe_Kcal_Per100g DESC, Recipe_Name COLLATE NAMEORDER"));
        const QString perServe = RecipeOrderClause(captions, true);
        QVERIFY(perServe.contains(QStringLiteral("Recipe_Kcal_Per100g * Recipe_Cooked_Weight")));
        // A recipe for no people sorts as 0 instead of being divided by its people.
        QVERIFY(perServe.contains(QStringLiteral("Recipe_People = 0 THEN 0")));
        QVERIFY(perServe.endsWith(QStringLiteral(" DESC, Recipe_Name COLLATE NAMEORDER")));
    }

    // Names in the order their language gives them: from the data file and sorted in memory alike.
    void nameOrder_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // The comma separates the names, so a test name cannot contain one.
        const auto list = [](const char* names) { return QString::fromUtf8(names).split(QLatin1Char(',')); };
        QTest::newRow("Polish letters")
            << 2 << list("Łosoś,Zupa,Lody,Śliwka,Ser") << list("Lody,Łosoś,Ser,Śliwka,Zupa");
        // Ś is a letter of its own after S in Polish, not an S with an accent.
        QTest::newRow("Polish S and Ś") << 2 << list("Śmietana,Szczaw,Sól") << list("Sól,Szczaw,Śmietana");
        // By plain character codes the capitals would come first: Banana, Damson, apple, cherry.
        QTest::newRow("case does not decide")
            << 1 << list("cherry,Banana,apple,Damson") << list("apple,Banana,cherry,Damson");
    }
    void nameOrder() {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        TTestDatabase db;
        // Set before either sort, because TNameOrder() is given no language of its own.
        Global().LanguageNumber = language;

        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), TNameOrder());
        QCOMPARE(sorted, expected);

        // The names go in unsorted, so a list that merely kept the order of insertion would fail.
        for (const QString& name : std::as_const(names)) {
            db.AddProduct(name, 100, 1, 1, 1);
        }
        QSqlQuery query(db.Data().Database());
        QVERIFY(db.Data().OpenQuery(query,
                                    ProductListSQL(ProductFilter(0), ProductOrderClause(TSortCaptions()))));
        QStringList listed;
        while (query.next()) {
            listed << query.value(QStringLiteral("Product_Name")).toString();
        }
        QCOMPARE(listed, expected);
    }

    // The order lives on the connection only: the file's schema never names it, so any SQLite program reads
    // it.
    void nameOrderNotStored() {
        TTestDatabase db;
        // LIKE ignores the case of ASCII letters in SQLite, so the name is found in any spelling
        // of case.
        QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%NAMEORDER%'"))
                     .toInt(),
                 0);
    }

    // Key 0 stands for no filter and gives an empty clause, so the same statement then lists the
    // whole table.
    void filters() {
        QCOMPARE(ProductFilter(0), QString());
        QCOMPARE(ProductFilter(7), QStringLiteral("WHERE Product_Table_Seq = 7"));
        QCOMPARE(RecipeFilter(3), QStringLiteral("WHERE Recipe_Group_Seq = 3"));
    }
};

QTEST_GUILESS_MAIN(TestListOrder)
#include "tst_listorder.moc"
