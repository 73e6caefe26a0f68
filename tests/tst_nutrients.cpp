// The nutrients beside energy, protein, fat and carbohydrate: their definitions in a new data file, a
// product's values stored and read back, and a dish's values summed from its ingredients as protein is,
// with what its ingredients lack counted.

#include "TestSupport.h"
#include "model/Deletions.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProduct.h"
#include "model/TRecipeNutrients.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<qint64>)

class TestNutrients : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void definitions();
    void productKeepsNotMeasuredApartFromZero();
    void savedAgainHoldsWhatWasEdited_data();
    void savedAgainHoldsWhatWasEdited();
    void recipeSums_data();
    void recipeSums();
    void saltAndSodium();
};

void TestNutrients::definitions() {
    TTestDatabase db;
    TNutrientDefinitions definitions;
    QVERIFY(definitions.Load(db.Data()));
    for (const char* code :
         {"FIBTG",  "SUGAR",  "FASAT",  "FAMS",  "FAPU",   "CHOLE",    "NA",     "K",    "CA",   "MG",
          "P",      "FE",     "ZN",     "CU",    "MN",     "SE",       "VITC",   "THIA", "RIBF", "NIA",
          "PANTAC", "VITB6A", "FOLDFE", "CHOLN", "VITB12", "VITA_RAE", "TOCPHA", "VITD", "VITK1"}) {
        const TNutrientDefinition* nutrient = definitions.FindByCode(QLatin1String(code));
        QVERIFY2(nutrient != nullptr, code);
        QVERIFY(MicrogramsPerUnit(nutrient->Unit) > 0);
        QVERIFY(!nutrient->NameEnglish.isEmpty() && !nutrient->NamePolish.isEmpty());
        QVERIFY(nutrient->MaxPer100g > Currency());
    }
}

void TestNutrients::productKeepsNotMeasuredApartFromZero() {
    TTestDatabase db;
    TNutrientDefinitions definitions;
    QVERIFY(definitions.Load(db.Data()));
    const int fibre = definitions.FindByCode(QStringLiteral("FIBTG"))->Seq;
    const int sugar = definitions.FindByCode(QStringLiteral("SUGAR"))->Seq;
    TProduct product;
    product.Name = QStringLiteral("Rice");
    product.Nutrients.Values = {{fibre, Currency()}, {sugar, Currency::FromValue(0.12L)}};
    QString error;
    QVERIFY2(product.Save(db.Data(), &error), qPrintable(error));
    TProduct read;
    QVERIFY(read.Load(db.Data(), product.Seq));
    QCOMPARE(read.Nutrients.Values, product.Nutrients.Values);
    // Sugars no longer measured: gone, fibre still a measured zero.
    read.Nutrients.Values.remove(sugar);
    QVERIFY2(read.Save(db.Data(), &error), qPrintable(error));
    TProduct again;
    QVERIFY(again.Load(db.Data(), product.Seq));
    QCOMPARE(again.Nutrients.Values, (TNutrientValues{{fibre, Currency()}}));
    // A deleted product takes its values with it.
    QVERIFY(DeleteProduct(db.Data(), product.Seq));
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProductNutrient")).toInt(), 0);
}

namespace {

// Values from "CODE=amount" texts.
TNutrientValues ValuesOf(const TNutrientDefinitions& definitions, const QStringList& texts) {
    TNutrientValues values;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char('='));
        values.insert(definitions.FindByCode(parts.at(0))->Seq, Currency::FromValue(parts.at(1).toDouble()));
    }
    return values;
}

} // namespace

// A product saved again holds exactly the values edited, whichever of the stored ones changed.
void TestNutrients::savedAgainHoldsWhatWasEdited_data() {
    QTest::addColumn<QStringList>("edited");
    const QStringList stored = {QStringLiteral("FIBTG=0"), QStringLiteral("SUGAR=0.12"),
                                QStringLiteral("NA=5")};
    QTest::newRow("unchanged") << stored;
    QTest::newRow("one changed") << QStringList{"FIBTG=0", "SUGAR=0.5", "NA=5"};
    QTest::newRow("one no longer measured") << QStringList{"FIBTG=0", "SUGAR=0.12"};
    QTest::newRow("one newly measured") << QStringList{"FIBTG=0", "SUGAR=0.12", "NA=5", "FASAT=1.5"};
    QTest::newRow("a measured zero becomes a value") << QStringList{"FIBTG=2", "SUGAR=0.12", "NA=5"};
    QTest::newRow("all at once") << QStringList{"FIBTG=2", "NA=7", "VITC=12.3456"};
    QTest::newRow("none left") << QStringList{};
}

void TestNutrients::savedAgainHoldsWhatWasEdited() {
    QFETCH(QStringList, edited);
    TTestDatabase db;
    TNutrientDefinitions definitions;
    QVERIFY(definitions.Load(db.Data()));
    TProduct product;
    product.Name = QStringLiteral("Rice");
    product.Nutrients.Values = ValuesOf(definitions, {"FIBTG=0", "SUGAR=0.12", "NA=5"});
    QString error;
    QVERIFY2(product.Save(db.Data(), &error), qPrintable(error));
    TProduct read;
    QVERIFY(read.Load(db.Data(), product.Seq));
    read.Nutrients.Values = ValuesOf(definitions, edited);
    QVERIFY2(read.Save(db.Data(), &error), qPrintable(error));
    TProduct again;
    QVERIFY(again.Load(db.Data(), product.Seq));
    QCOMPARE(again.Nutrients.Values, read.Nutrients.Values);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProductNutrient")).toInt(), edited.size());
}

void TestNutrients::recipeSums_data() {
    // Each ingredient's grams and fibre per 100 g ("" not measured), the cooked weight and the portions; the
    // sum, per 100 g and per portion as counted by hand (amounts to four decimals, halves to even), and how
    // many ingredients of what weight lack a value.
    QTest::addColumn<QList<qint64>>("grams");
    QTest::addColumn<QStringList>("fibre");
    QTest::addColumn<qint64>("cooked");
    QTest::addColumn<qint64>("portions");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("per100g");
    QTest::addColumn<QString>("perPortion");
    QTest::addColumn<int>("lacking");
    QTest::addColumn<qint64>("lackingGrams");
    // 150 g of 2.5 g = 3.75 g, 50 g of 10 g = 5 g; 8.75 g in 180 g = 4.86111 g, a third = 2.91666 g.
    QTest::newRow("all measured") << QList<qint64>{150, 50} << QStringList{"2.5", "10"} << qint64(180)
                                  << qint64(3) << true << "8.75"
                                  << "4.8611"
                                  << "2.9167" << 0 << qint64(0);
    // Only the first is known: at least 3.75 g, a quarter of the weight unknown.
    QTest::newRow("one lacks") << QList<qint64>{150, 50} << QStringList{"2.5", ""} << qint64(200) << qint64(2)
                               << true << "3.75"
                               << "1.875"
                               << "1.875" << 1 << qint64(50);
    QTest::newRow("two of three lack")
        << QList<qint64>{100, 30, 70} << QStringList{"", "1", ""} << qint64(100) << qint64(1) << true << "0.3"
        << "0.3"
        << "0.3" << 2 << qint64(170);
    // 50 g of 0.0001 g = 0.00005 g, to even 0; 50 g of 0.0003 g = 0.00015 g, to even 0.0002 g; a quarter
    // of it 0.00005 g, to even 0.
    QTest::newRow("halves to even") << QList<qint64>{50, 50} << QStringList{"0.0001", "0.0003"} << qint64(100)
                                    << qint64(4) << true << "0.0002"
                                    << "0.0002"
                                    << "0" << 0 << qint64(0);
    QTest::newRow("a measured zero") << QList<qint64>{100} << QStringList{"0"} << qint64(100) << qint64(1)
                                     << true << "0"
                                     << "0"
                                     << "0" << 0 << qint64(0);
    // What weighs nothing lacks nothing.
    QTest::newRow("unmeasured of no weight")
        << QList<qint64>{100, 0} << QStringList{"5", ""} << qint64(50) << qint64(2) << true << "5"
        << "10"
        << "2.5" << 0 << qint64(0);
    QTest::newRow("none measured") << QList<qint64>{100, 20} << QStringList{"", ""} << qint64(120)
                                   << qint64(1) << false << ""
                                   << ""
                                   << "" << 0 << qint64(0);
    QTest::newRow("not weighed") << QList<qint64>{100} << QStringList{"3"} << qint64(0) << qint64(0) << true
                                 << "3"
                                 << "0"
                                 << "0" << 0 << qint64(0);
}

void TestNutrients::recipeSums() {
    QFETCH(QList<qint64>, grams);
    QFETCH(QStringList, fibre);
    QFETCH(qint64, cooked);
    QFETCH(qint64, portions);
    QFETCH(bool, measured);
    QFETCH(QString, total);
    QFETCH(QString, per100g);
    QFETCH(QString, perPortion);
    QFETCH(int, lacking);
    QFETCH(qint64, lackingGrams);
    TTestDatabase db;
    TNutrientDefinitions definitions;
    QVERIFY(definitions.Load(db.Data()));
    const int seq = definitions.FindByCode(QStringLiteral("FIBTG"))->Seq;
    QList<TNutrientIngredient> ingredients;
    qint64 weighed = 0;
    for (qsizetype i = 0; i < grams.size(); ++i) {
        TNutrientIngredient ingredient{QStringLiteral("Ingredient %1").arg(i + 1), grams.at(i), {}};
        if (!fibre.at(i).isEmpty()) {
            ingredient.Per100g.insert(seq, Currency::FromValue(fibre.at(i).toDouble()));
        }
        weighed += grams.at(i);
        ingredients.append(ingredient);
    }
    const QList<TNutrientTotal> totals = SumNutrients(ingredients, definitions, cooked, portions);
    const auto found = std::find_if(totals.cbegin(), totals.cend(),
                                    [seq](const TNutrientTotal& one) { return one.NutrientSeq == seq; });
    QCOMPARE(found != totals.cend(), measured);
    if (!measured) {
        return;
    }
    const auto amount = [](const QString& text) { return Currency::FromValue(text.toDouble()); };
    QCOMPARE(found->Total, amount(total));
    QCOMPARE(found->Per100g, amount(per100g));
    QCOMPARE(found->PerPortion, amount(perPortion));
    QCOMPARE(found->Lacking.size(), lacking);
    QCOMPARE(found->IsLowerBound(), lacking > 0);
    QCOMPARE(found->LackingGrams, lackingGrams);
    QCOMPARE(found->LackingShare(), static_cast<double>(lackingGrams) / static_cast<double>(weighed));
    // A product made of the dish carries only what the dish's ingredients give completely.
    QCOMPARE(CompleteNutrientsPer100g(totals).contains(seq), lacking == 0);
}

void TestNutrients::saltAndSodium() {
    QCOMPARE(SaltGramsOfSodium(Currency::FromWhole(400)), Currency::FromWhole(1));
    QCOMPARE(SodiumOfSaltGrams(Currency::FromValue(1.25L)), Currency::FromWhole(500));
    QCOMPARE(SaltGramsOfSodium(Currency::FromWhole(38758)), Currency::FromValue(96.895L));
}

QTEST_GUILESS_MAIN(TestNutrients)
#include "tst_nutrients.moc"
