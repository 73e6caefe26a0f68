// The order and filter clauses of the product and recipe lists.

#include "model/TListOrder.h"

#include <QTest>

class TestListOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("start") << QList<int>{} << "ORDER BY Product_Name,Product_Name";
        QTest::newRow("name descending")
            << QList<int>{SortByName} << "ORDER BY Product_Name DESC,Product_Name";
        QTest::newRow("energy") << QList<int>{SortByEnergy} << "ORDER BY Product_Kcal_Per100g,Product_Name";
        QTest::newRow("carbohydrate descending")
            << QList<int>{SortByCarbo, SortByCarbo} << "ORDER BY Product_Carbo_Per100g DESC,Product_Name";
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
        QCOMPARE(RecipeOrderClause(captions, true), QStringLiteral("ORDER BY Recipe_Name, Recipe_Name"));
        captions.Click(SortByEnergy);
        captions.Click(SortByEnergy);
        QCOMPARE(RecipeOrderClause(captions, false),
                 QStringLiteral("ORDER BY Recipe_Kcal_Per100g DESC, Recipe_Name"));
        const QString perServe = RecipeOrderClause(captions, true);
        QVERIFY(perServe.contains(QStringLiteral("Recipe_Kcal_Per100g * Recipe_Cooked_Weight")));
        QVERIFY(perServe.contains(QStringLiteral("Recipe_People = 0 THEN 0")));
        QVERIFY(perServe.endsWith(QStringLiteral(" DESC, Recipe_Name")));
    }

    void filters() {
        QCOMPARE(ProductFilter(0), QString());
        QCOMPARE(ProductFilter(7), QStringLiteral("WHERE Product_Table_Seq = 7"));
        QCOMPARE(RecipeFilter(3), QStringLiteral("WHERE Recipe_Group_Seq = 3"));
    }
};

QTEST_GUILESS_MAIN(TestListOrder)
#include "tst_listorder.moc"
