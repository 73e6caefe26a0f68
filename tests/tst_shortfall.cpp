// Where a shortfall of a nutrient comes from, and what to add: the catalogue's foods richest in it.

#include "CalciumWeek.h"
#include "THousehold.h"
#include "model/NutrientSources.h"
#include "model/RichestFoods.h"
#include "model/TNutrientDefinitions.h"

#include <QTest>

namespace {

int NutrientSeq(TfrmData& data, const QString& code) {
    TNutrientDefinitions definitions;
    if (!definitions.Load(data)) {
        qFatal("The nutrient definitions could not be read");
    }
    return definitions.FindByCode(code)->Seq;
}

QStringList Names(const QList<TRichFood>& foods) {
    QStringList names;
    for (const TRichFood& food : foods) {
        names << food.Name;
    }
    return names;
}

} // namespace

class TestShortfall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatGaveMostOfANutrientInAWeek() {
        TCalciumWeek week;
        TShortfall shortfall;
        QString error;
        QVERIFY2(ReadShortfall(week.Home->Data(), week.Nutrients, week.Ann, week.Calcium,
                               TCalciumWeek::Monday, 7, 10, &shortfall, &error),
                 qPrintable(error));
        // Ann's calcium: 500 g of milk 600 mg, 100 g of cheese 700 mg, a portion of porridge (125 g, 96 mg
        // per 100 g from its milk, a fifth of it oats without a value) at least 120 mg, 25 g of it unknown;
        // 100 g of bread unknown. 1420 mg over the 3 days with a menu: at least 473.3333 mg a day.
        const TNutrientSources& sources = shortfall.Sources;
        QCOMPARE(sources.MenuDays, 3);
        QCOMPARE(sources.Total, Currency::FromWhole(1420));
        QCOMPARE(sources.LackingGrams, qint64(125));
        QCOMPARE(sources.WeighedGrams, qint64(825));
        const TNutrientDefinition& calcium = *week.Nutrients.FindBySeq(week.Calcium);
        QList<QStringList> cells;
        for (const TNutrientSource& source : sources.Items) {
            cells << SourceCells(source, calcium);
        }
        // Shares of 1420 mg: 700 -> 49.3 %, 600 -> 42.3 %, 120 -> 8.5 %.
        const QList<QStringList> expected = {{"Cheese", "100 g", "700 mg", "49%"},
                                             {"Milk", "500 g", "600 mg", "42%"},
                                             {"Porridge", "125 g", "≥ 120 mg", "8%"},
                                             {"Bread", "100 g", "not measured", "–"}};
        QCOMPARE(cells, expected);
        QCOMPARE(shortfall.Average.Value, Currency::FromRaw(4733333));
        QVERIFY(shortfall.Average.LowerBound);
        // Against her RDA of 1000 mg (as every figure, without a thousands separator): at least 47 %.
        QCOMPARE(
            ShortfallSummary(shortfall),
            QStringLiteral(
                "On average ≥ 473 mg a day over 3 days with a menu: ▼ at least 47% · Target (RDA) 1000 mg"));
        // What to add: cheese has most per 100 g, milk most per 100 kcal (187.5 against 175 mg).
        QCOMPARE(Names(shortfall.Richest.ByWeight), (QStringList{"Cheese", "Milk"}));
        QCOMPARE(Names(shortfall.Richest.ByEnergy), (QStringList{"Milk", "Cheese"}));
    }

    void theLargestShortfallOfAWeek() {
        TCalciumWeek week;
        int nutrient = -1;
        QString error;
        // Calcium is the one nutrient measured: Ann has at least 47 % of her RDA, Tom 120 % of his.
        QVERIFY(ReadLargestShortfall(week.Home->Data(), week.Nutrients, week.Ann, TCalciumWeek::Monday, 7,
                                     &nutrient, &error));
        QCOMPARE(nutrient, week.Calcium);
        QVERIFY(ReadLargestShortfall(week.Home->Data(), week.Nutrients, week.Tom, TCalciumWeek::Monday, 7,
                                     &nutrient, &error));
        QCOMPARE(nutrient, 0);
    }

    void aWeekWithoutMenusSaysSo() {
        TCalciumWeek week;
        TShortfall shortfall;
        QString error;
        QVERIFY(ReadShortfall(week.Home->Data(), week.Nutrients, week.Ann, week.Calcium,
                              TCalciumWeek::Monday.addDays(7), 7, 10, &shortfall, &error));
        QVERIFY(shortfall.Sources.Items.isEmpty());
        QCOMPARE(ShortfallSummary(shortfall), QStringLiteral("No day of the period has a menu."));
        QVERIFY(!ReadShortfall(week.Home->Data(), week.Nutrients, week.Ann, 0, TCalciumWeek::Monday, 7, 10,
                               &shortfall, &error));
        QVERIFY(!error.isEmpty());
    }

    void richestFoodsPer100gAndPer100kcal_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("byWeight");
        QTest::addColumn<QStringList>("byEnergy");
        // Calcium per 100 g: cheese 700, kale 150, milk 120, water 10 mg; per 100 kcal: kale 150 / 50 x 100
        // = 300, milk 120 / 64 x 100 = 187.5, cheese 700 / 400 x 100 = 175 mg; water has no energy, bread
        // no measured value and sugar a measured zero.
        QTest::newRow("all") << 10 << QStringList{"Cheese", "Kale", "Milk", "Water"}
                             << QStringList{"Kale", "Milk", "Cheese"};
        QTest::newRow("two") << 2 << QStringList{"Cheese", "Kale"} << QStringList{"Kale", "Milk"};
    }
    void richestFoodsPer100gAndPer100kcal() {
        QFETCH(int, count);
        QFETCH(QStringList, byWeight);
        QFETCH(QStringList, byEnergy);
        THousehold home;
        const int calcium = NutrientSeq(home.Data(), QStringLiteral("CA"));
        const int iron = NutrientSeq(home.Data(), QStringLiteral("FE"));
        const struct {
            const char* Name;
            double Kcal;
            double Calcium; // < 0: not measured
        } products[] = {{"Milk", 64, 120},  {"Cheese", 400, 700}, {"Kale", 50, 150},
                        {"Bread", 250, -1}, {"Water", 0, 10},     {"Sugar", 400, 0}};
        for (const auto& product : products) {
            const int seq = home.AddProduct(QLatin1String(product.Name), product.Kcal, 0, 0, 0);
            const auto store = [&](int nutrient, double value) {
                home.Insert(QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                           "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES "
                                           "(:p, :n, :v)"),
                            {{QStringLiteral(":p"), seq},
                             {QStringLiteral(":n"), nutrient},
                             {QStringLiteral(":v"), value}});
            };
            if (product.Calcium >= 0) {
                store(calcium, product.Calcium);
            }
            store(iron, 1000); // another nutrient does not count
        }
        TRichestFoods foods;
        QString error;
        QVERIFY2(ReadRichestFoods(home.Data(), calcium, count, &foods, &error), qPrintable(error));
        QCOMPARE(Names(foods.ByWeight), byWeight);
        QCOMPARE(Names(foods.ByEnergy), byEnergy);
        QCOMPARE(foods.ByWeight.first().Per100g.ToDouble(), 700.0);
        QCOMPARE(foods.ByEnergy.first().Per100kcal(), 300.0);
    }
};

QTEST_GUILESS_MAIN(TestShortfall)
#include "tst_shortfall.moc"
