// Every nutrient of a person's day and of a period of days: what the menu's products and recipes give,
// the lower bound where some of them lack a value, the average over the days with a menu, and how an
// amount stands against the person's targets.

#include "THousehold.h"
#include "base/ItemKinds.h"
#include "model/MenuNutrients.h"
#include "model/NormNutrients.h"
#include "model/TMeasure.h"
#include "model/TProductNutrients.h"

#include <QTest>

namespace {

// A Monday with no cycle menu of its own meaning.
const QDate Monday(2026, 3, 2);

TNutrientTarget Target(const QString& code, double amount, const QString& unit, TTargetBound bound) {
    TNutrientTarget target;
    target.Code = code;
    target.Amount = amount;
    target.Unit = unit;
    target.Bound = bound;
    return target;
}

} // namespace

class TestMenuNutrients : public QObject {
    Q_OBJECT

    std::unique_ptr<THousehold> m_db;
    TNutrientDefinitions m_nutrients;
    int m_ann = 0;
    QHash<QString, int> m_products;
    int m_shortbread = 0;

    int Seq(const QString& code) const { return m_nutrients.FindByCode(code)->Seq; }
    void Give(int product, const TNutrientValues& values) {
        TProductNutrients nutrients;
        nutrients.Values = values;
        QVERIFY(nutrients.Save(m_db->Data(), product));
    }
    // Adds Ann's items of a day: "Bread=50" is 50 g of a product or of the recipe, "Shortbread*1" one
    // portion of the recipe.
    void AddDay(const QDate& date, const QStringList& items) {
        for (const QString& item : items) {
            const bool portions = item.contains(QLatin1Char('*'));
            const QStringList parts = item.split(portions ? QLatin1Char('*') : QLatin1Char('='));
            const QString& name = parts.at(0);
            const double qty = parts.at(1).toDouble();
            if (name == QLatin1String("Shortbread")) {
                m_db->AddCalendarItem({m_ann, DayNumber(date), ItemKindRecipe, m_shortbread, 1, qty,
                                       portions ? RecipeInPortions : RecipeInGrams, 0, 0});
            } else {
                m_db->AddCalendarItem({m_ann, DayNumber(date), ItemKindProduct, m_products.value(name), 1,
                                       qty, 0, MeasureGrams, 0});
            }
        }
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("menus.dat"));
        QVERIFY(m_nutrients.Load(m_db->Data()));
        m_ann = m_db->AddPerson({QStringLiteral("Ann"), 1, 35});
        // Per 100 g: butter has sodium and no fibre measured, flour and bread have both, water no fibre (a
        // measured zero), apples nothing.
        m_products = {
            {QStringLiteral("Butter"), m_db->AddProduct(QStringLiteral("Butter"), 717, 0.85, 81.11, 0.06)},
            {QStringLiteral("Flour"), m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76)},
            {QStringLiteral("Bread"), m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50)},
            {QStringLiteral("Apple"), m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 14)},
            {QStringLiteral("Water"), m_db->AddProduct(QStringLiteral("Water"), 0, 0, 0, 0)}};
        Give(m_products.value(QStringLiteral("Water")), {{Seq(QStringLiteral("FIBTG")), Currency()}});
        Give(m_products.value(QStringLiteral("Butter")),
             {{Seq(QStringLiteral("NA")), Currency::FromWhole(11)}});
        Give(m_products.value(QStringLiteral("Flour")),
             {{Seq(QStringLiteral("NA")), Currency::FromWhole(2)},
              {Seq(QStringLiteral("FIBTG")), Currency::FromWhole(3)}});
        Give(m_products.value(QStringLiteral("Bread")),
             {{Seq(QStringLiteral("NA")), Currency::FromWhole(500)},
              {Seq(QStringLiteral("FIBTG")), Currency::FromWhole(6)}});
        // Shortbread: 100 g of butter and 300 g of flour, 400 g cooked in 4 portions, so 100 g of it hold
        // 4.25 mg of sodium and at least 2.25 g of fibre (a quarter of its weight lacks a value).
        m_shortbread = m_db->AddRecipe({QStringLiteral("Shortbread"), 4, 400, 510, 5.2, 20.4, 57});
        m_db->AddIngredient(
            {m_shortbread, m_products.value(QStringLiteral("Butter")), MeasureGrams, 100, 100});
        m_db->AddIngredient(
            {m_shortbread, m_products.value(QStringLiteral("Flour")), MeasureGrams, 300, 300});
    }
    void cleanup() { m_db.reset(); }

    void dayTotals_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("measured");
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("lacking");
        QTest::addColumn<qint64>("lackingGrams");
        QTest::addColumn<qint64>("weighed");
        const QStringList both = {QStringLiteral("Shortbread=200"), QStringLiteral("Bread=50")};
        // 200 g of shortbread give 4.5 g of fibre and 50 g of it lack a value; 50 g of bread give 3 g.
        QTest::newRow("recipe's lower bound and a product")
            << both << QString("FIBTG") << true << 7.5 << QStringList{"Shortbread"} << qint64(50)
            << qint64(250);
        // 8.5 mg of sodium from the shortbread, 250 mg from the bread.
        QTest::newRow("complete") << both << QString("NA") << true << 258.5 << QStringList{} << qint64(0)
                                  << qint64(250);
        QTest::newRow("no item measured")
            << both << QString("VITC") << false << 0.0 << QStringList{} << qint64(0) << qint64(250);
        // The apple has no fibre measured: all of its 150 g are unknown.
        QTest::newRow("product without a value")
            << QStringList{"Bread=50", "Apple=150"} << QString("FIBTG") << true << 3.0 << QStringList{"Apple"}
            << qint64(150) << qint64(200);
        // One portion is 100 g: 2.25 g of fibre, 25 g of it unknown; the apple is named once for two items,
        // in the menu's order.
        QTest::newRow("recipe in portions, an item twice")
            << QStringList{"Shortbread*1", "Apple=100", "Apple=50"} << QString("FIBTG") << true << 2.25
            << QStringList{"Apple", "Shortbread"} << qint64(175) << qint64(250);
        // What weighs nothing adds nothing; a measured zero is a value.
        QTest::newRow("no weight, a measured zero")
            << QStringList{"Apple=0", "Water=200", "Flour=10"} << QString("FIBTG") << true << 0.3
            << QStringList{} << qint64(0) << qint64(210);
    }
    void dayTotals() {
        QFETCH(QStringList, items);
        QFETCH(QString, code);
        QFETCH(bool, measured);
        AddDay(Monday, items);
        TDayNutrients day;
        QString error;
        QVERIFY2(ReadDayNutrients(m_db->Data(), m_nutrients, m_ann, Monday, &day, &error), qPrintable(error));
        QCOMPARE(day.MenuKind, MenuKindCalendar);
        QCOMPARE(day.Items.size(), items.size());
        const TNutrientTotal* sum = day.Find(Seq(code));
        QCOMPARE(sum != nullptr, measured);
        if (!measured) {
            return;
        }
        QFETCH(double, total);
        QCOMPARE(sum->Total, Currency::FromValue(total));
        QTEST(sum->Lacking, "lacking");
        QCOMPARE(sum->IsLowerBound(), !sum->Lacking.isEmpty());
        QTEST(sum->LackingGrams, "lackingGrams");
        QTEST(sum->WeighedGrams, "weighed");
    }

    void periodAverage_data() {
        QTest::addColumn<QStringList>("days"); // the own menus from Monday, items apart by commas
        QTest::addColumn<QString>("cycle");    // an item on every day of the menu cycle
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("menuDays");
        QTest::addColumn<double>("average");
        QTest::addColumn<QStringList>("lacking");
        QTest::addColumn<qint64>("lackingGrams");
        QTest::addColumn<qint64>("weighed");
        QTest::addColumn<double>("kcal");
        const QStringList twoDays = {QStringLiteral("Shortbread=200,Bread=50"), QStringLiteral("Bread=100")};
        // Fibre: 7.5 g and 6 g over the two days with a menu; energy 1020 + 125 and 250 kcal.
        QTest::newRow("two days of seven, a lower bound")
            << twoDays << QString() << QString("FIBTG") << 2 << 6.75 << QStringList{"Shortbread"}
            << qint64(50) << qint64(350) << 697.5;
        QTest::newRow("two days of seven, complete") << twoDays << QString() << QString("NA") << 2 << 379.25
                                                     << QStringList{} << qint64(0) << qint64(350) << 697.5;
        // The second day has no fibre measured at all: it still counts, as an unknown part.
        QTest::newRow("a day without the nutrient")
            << QStringList{"Bread=50", "Apple=150"} << QString() << QString("FIBTG") << 2 << 1.5
            << QStringList{"Apple"} << qint64(150) << qint64(200) << 101.5;
        // Monday's own menu stands in place of its cycle day's; 6 g over 7 days is 0.857142... g.
        QTest::newRow("the cycle fills the other days")
            << QStringList{"Bread=100"} << QString("Apple=100") << QString("FIBTG") << 7 << 0.8571
            << QStringList{"Apple"} << qint64(600) << qint64(700) << 80.2857;
        QTest::newRow("no menu at all") << QStringList{} << QString() << QString("FIBTG") << 0 << -1.0
                                        << QStringList{} << qint64(0) << qint64(0) << 0.0;
    }
    void periodAverage() {
        QFETCH(QStringList, days);
        QFETCH(QString, cycle);
        QFETCH(QString, code);
        QFETCH(double, average);
        QFETCH(double, kcal);
        for (int day = 0; day < days.size(); ++day) {
            AddDay(Monday.addDays(day), days.at(day).split(QLatin1Char(','), Qt::SkipEmptyParts));
        }
        if (!cycle.isEmpty()) {
            const QStringList parts = cycle.split(QLatin1Char('='));
            m_db->AddEveryCycleDay({m_ann, 1, ItemKindProduct, m_products.value(parts.at(0)), 1,
                                    parts.at(1).toDouble(), 0, MeasureGrams, 0});
        }
        TPeriodNutrients period;
        QString error;
        QVERIFY2(ReadPeriodNutrients(m_db->Data(), m_nutrients, m_ann, Monday, 7, &period, &error),
                 qPrintable(error));
        QCOMPARE(period.Days.size(), 7);
        QCOMPARE(period.Days.last().Date, Monday.addDays(6));
        QTEST(period.MenuDays, "menuDays");
        QCOMPARE(period.MainAverage.Kcal, Currency::FromValue(kcal));
        const TNutrientTotal* sum = period.FindAverage(Seq(code));
        QCOMPARE(sum != nullptr, average >= 0);
        if (sum == nullptr) {
            return;
        }
        QCOMPARE(sum->Total, Currency::FromValue(average));
        QTEST(sum->Lacking, "lacking");
        QTEST(sum->LackingGrams, "lackingGrams");
        QTEST(sum->WeighedGrams, "weighed");
    }

    void periodOutOfRange_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("none") << 0;
        QTest::newRow("beyond the most") << MaxNutrientPeriodDays + 1;
    }
    void periodOutOfRange() {
        QFETCH(int, days);
        TPeriodNutrients period;
        QString error;
        QVERIFY(!ReadPeriodNutrients(m_db->Data(), m_nutrients, m_ann, Monday, days, &period, &error));
        QVERIFY(error.contains(QString::number(MaxNutrientPeriodDays)));
        QVERIFY(period.Days.isEmpty());
    }

    void comparison_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("target"); // below 0: none
        QTest::addColumn<double>("ceiling");
        QTest::addColumn<QString>("targetUnit");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("ofCeiling");
        const auto row = [](const char* tag, const char* code, const char* unit, double value, double target,
                            double ceiling, const char* targetUnit, TNutrientState state, double percent,
                            bool ofCeiling) {
            QTest::newRow(tag) << QString(code) << QString::fromUtf8(unit) << value << target << ceiling
                               << QString::fromUtf8(targetUnit) << static_cast<int>(state) << percent
                               << ofCeiling;
        };
        row("short of the target", "CA", "mg", 800, 1000, -1, "mg", TNutrientState::Short, 80, false);
        row("between target and ceiling", "VITD", "µg", 20, 15, 100, "µg", TNutrientState::Within, 400.0 / 3,
            false);
        row("beyond the ceiling", "VITD", "µg", 120, 15, 100, "µg", TNutrientState::Over, 800, false);
        row("below a ceiling alone", "SUGAR", "g", 30, -1, 50, "g", TNutrientState::Within, 60, true);
        row("beyond a ceiling alone", "NA", "mg", 2500, -1, 2000, "mg", TNutrientState::Over, 125, true);
        row("target in another unit", "CU", "mg", 0.45, 900, -1, "µg", TNutrientState::Short, 50, false);
        row("energy within a tenth", "ENERC_KCAL", "kcal", 1860, 2000, -1, "kcal", TNutrientState::Within, 93,
            false);
        row("energy short", "ENERC_KCAL", "kcal", 1700, 2000, -1, "kcal", TNutrientState::Short, 85, false);
        row("energy over", "ENERC_KCAL", "kcal", 2300, 2000, -1, "kcal", TNutrientState::Over, 115, false);
        row("no target", "FE", "mg", 5, -1, -1, "mg", TNutrientState::None, 0, false);
    }
    void comparison() {
        QFETCH(QString, code);
        QFETCH(QString, unit);
        QFETCH(double, value);
        QFETCH(double, target);
        QFETCH(double, ceiling);
        QFETCH(QString, targetUnit);
        QFETCH(double, percent);
        // Another nutrient's target is never taken.
        QList<TNutrientTarget> targets = {
            Target(QStringLiteral("ZN"), 8, QStringLiteral("mg"), TTargetBound::Target)};
        if (target >= 0) {
            targets.append(Target(code, target, targetUnit, TTargetBound::Target));
        }
        if (ceiling >= 0) {
            targets.append(Target(code, ceiling, targetUnit, TTargetBound::Ceiling));
        }
        for (const bool atLeast : {false, true}) {
            const TNutrientComparison comparison = CompareWithTargets(code, unit, value, atLeast, targets);
            QTEST(static_cast<int>(comparison.State), "state");
            QVERIFY2(qAbs(comparison.Percent - percent) < 1e-9,
                     qPrintable(QString::number(comparison.Percent)));
            QTEST(comparison.PercentOfCeiling, "ofCeiling");
            QCOMPARE(comparison.AtLeast, atLeast);
            QCOMPARE(comparison.HasTarget, target >= 0);
            QCOMPARE(comparison.HasCeiling, ceiling >= 0);
            // The percentage is shown, whole, and marked where a part is unknown.
            const QString text = NutrientPercentText(comparison);
            QCOMPARE(text.isEmpty(), target < 0 && ceiling < 0);
            if (!text.isEmpty()) {
                QVERIFY(text.contains(QString::number(qRound(percent)) + QLatin1Char('%')));
                QCOMPARE(text != NutrientPercentText(CompareWithTargets(code, unit, value, false, targets)),
                         atLeast);
            }
        }
    }

    void linesOfADay() {
        AddDay(Monday, {QStringLiteral("Shortbread=200"), QStringLiteral("Bread=50")});
        TDayNutrients day;
        QString error;
        QVERIFY2(ReadDayNutrients(m_db->Data(), m_nutrients, m_ann, Monday, &day, &error), qPrintable(error));
        const QList<TNutrientTarget> targets = {
            Target(EnergyCode, 2000, QStringLiteral("kcal"), TTargetBound::Target),
            Target(QStringLiteral("FIBTG"), 25, QStringLiteral("g"), TTargetBound::Target),
            Target(QStringLiteral("VITC"), 75, QStringLiteral("mg"), TTargetBound::Target)};
        const QList<TNutrientLine> lines = NutrientLines(m_nutrients, day.Main, day.Totals, targets);
        // Energy and the main nutrients first, then every definition.
        QCOMPARE(lines.size(), 4 + m_nutrients.Items().size());
        QStringList codes;
        for (const TNutrientLine& line : lines) {
            codes << line.Code;
        }
        QCOMPARE(codes.mid(0, 4), (QStringList{EnergyCode, ProteinCode, FatCode, CarbCode}));
        // 200 g of shortbread of 510 kcal and 50 g of bread of 250 kcal in 100 g.
        QCOMPARE(lines.at(0).Value, Currency::FromWhole(1145));
        QCOMPARE(lines.at(0).Comparison.State, TNutrientState::Short);
        const TNutrientLine& fibre = lines.at(codes.indexOf(QStringLiteral("FIBTG")));
        QVERIFY(fibre.Measured && fibre.LowerBound);
        QVERIFY(fibre.ValueText().startsWith(QStringLiteral("≥ ")));
        QCOMPARE(fibre.Lacking, QStringList{QStringLiteral("Shortbread")});
        QVERIFY(fibre.Comparison.AtLeast);
        QCOMPARE(fibre.Comparison.Percent, 30.0);
        QCOMPARE(fibre.Comparison.State, TNutrientState::Short);
        // Vitamin C is measured nowhere: its target stands, with nothing against it.
        const TNutrientLine& vitaminC = lines.at(codes.indexOf(QStringLiteral("VITC")));
        QVERIFY(!vitaminC.Measured);
        QVERIFY(vitaminC.Comparison.HasTarget);
        QCOMPARE(vitaminC.Comparison.State, TNutrientState::None);
        QVERIFY(!vitaminC.ValueText().contains(QLatin1Char('0')));
    }
};

QTEST_MAIN(TestMenuNutrients)
#include "tst_menunutrients.moc"
