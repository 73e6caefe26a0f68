// Where a shortfall of a nutrient comes from, and what to add: the catalogue's foods richest in it.

#include "THousehold.h"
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
