// Every nutrient on the calendar page: the day's bars against the person's targets, shown on request, and
// the week's average per day against them, in English and in Polish.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "data/LoadLanguage.h"
#include "data/dmData.h"
#include "model/PersonTargets.h"
#include "model/TMeasure.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductNutrients.h"
#include "ui/common/TTargetGauge.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/NutrientBarFigures.h"
#include "ui/menus/TMenuNutrientsPanel.h"
#include "ui/menus/uMainCalendar.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

const QDate Monday(2026, 12, 14);
const QDate Wednesday(2026, 12, 16);

// The amount of the targets of a woman of 35 for a nutrient and bound.
double WomanOf35(const QString& code, TTargetBound bound) {
    TTargetProfile woman;
    woman.Sex = 1;
    woman.Age = 35;
    for (const TNutrientTarget& target : TargetsOf(woman)) {
        if (target.Code == code && target.Bound == bound) {
            return target.Amount;
        }
    }
    return 0;
}

// A share as the bars write it: whole, halves to even.
QString Percent(long double amount, const QString& code) {
    return FormatInteger(amount / static_cast<long double>(WomanOf35(code, TTargetBound::Target)) * 100) +
           QLatin1Char('%');
}

} // namespace

class TestMenuNutrientsView : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
    TNutrientDefinitions m_nutrients;

    int Seq(const char* code) const { return m_nutrients.FindByCode(QLatin1String(code))->Seq; }
    void Give(int product, const TNutrientValues& values) {
        TProductNutrients nutrients;
        nutrients.Values = values;
        QVERIFY(nutrients.Save(m_db->Data(), product));
    }
    // The main window in a language, on Ann's Monday.
    TCalendarPage* Open(int language) {
        if (!LoadLanguage(language)) {
            return nullptr;
        }
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        TCalendarPage* page = m_window->CalendarPage();
        Find<QCalendarWidget>(page, "Calendar")->setSelectedDate(Monday);
        page->ShowMenu(Monday);
        return page;
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    // Ann, a woman of 35, eats 100 g of bread and 150 g of apples on Monday and 200 g of bread on
    // Wednesday. 100 g of bread hold 6 g of fibre and 500 mg of sodium; apples have neither measured.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("nutrients.dat"));
        QVERIFY(m_nutrients.Load(m_db->Data()));
        const int ann = m_db->AddPerson({QStringLiteral("Ann"), 1, 35});
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblPerson SET Person_Gender = 1 WHERE Seq = :seq"),
                                    {{QStringLiteral(":seq"), ann}}));
        const int bread = m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50);
        const int apple = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 14);
        Give(bread, {{Seq("FIBTG"), Currency::FromWhole(6)}, {Seq("NA"), Currency::FromWhole(500)}});
        m_db->AddCalendarItem({ann, DayNumber(Monday), ItemKindProduct, bread, 1, 100, 0, MeasureGrams, 0});
        m_db->AddCalendarItem({ann, DayNumber(Monday), ItemKindProduct, apple, 2, 150, 0, MeasureGrams, 0});
        m_db->AddCalendarItem(
            {ann, DayNumber(Wednesday), ItemKindProduct, bread, 1, 200, 0, MeasureGrams, 0});
    }
    void cleanup() {
        m_window.reset();
        QVERIFY(LoadLanguage(1));
        m_db.reset();
    }

    void day_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("atLeast");
        QTest::addColumn<QString>("ofTarget");
        QTest::addColumn<QString>("notMeasured");
        QTest::newRow("English") << 1 << "at least"
                                 << "of"
                                 << "not measured";
        QTest::newRow("Polish") << 2 << "co najmniej"
                                << "z"
                                << "nie zmierzono";
    }
    void day() {
        QFETCH(int, language);
        QFETCH(QString, atLeast);
        QFETCH(QString, ofTarget);
        TCalendarPage* page = Open(language);
        QVERIFY(page != nullptr);
        QVERIFY(!Find<QWidget>(page, "scrDayNutrients")->isVisibleTo(page));
        Click(page, "cmdDayNutrients");
        QVERIFY(Find<QWidget>(page, "scrDayNutrients")->isVisibleTo(page));
        // Fibre: 6 g from the bread, at least; the apples' 150 g of 250 g have no value.
        const auto* fibre = Find<TTargetGauge>(page, "gauDayNutrient_FIBTG");
        QCOMPARE(fibre->Check().State, TTargetState::Under);
        QCOMPARE(fibre->Check().Value, 6.0);
        QVERIFY2(fibre->Text().startsWith(QStringLiteral("≥ 6 g · ")), qPrintable(fibre->Text()));
        QVERIFY2(fibre->Text().contains(
                     atLeast + QLatin1Char(' ') + Percent(6, QStringLiteral("FIBTG")) + QLatin1Char(' ') +
                     ofTarget + QLatin1Char(' ') +
                     FormatDecimals(WomanOf35(QStringLiteral("FIBTG"), TTargetBound::Target), 1) +
                     QStringLiteral(" g ▼")),
                 qPrintable(fibre->Text()));
        QVERIFY(fibre->Text().endsWith(QStringLiteral("▼")));
        QVERIFY(fibre->toolTip().contains(QStringLiteral("Apple (60%")));
        // Sodium: at least 500 mg, below the target of sodium and its ceiling.
        const auto* sodium = Find<TTargetGauge>(page, "gauDayNutrient_NA");
        QVERIFY2(sodium->Text().contains(atLeast + QLatin1Char(' ') + Percent(500, QStringLiteral("NA"))),
                 qPrintable(sodium->Text()));
        // Beside sodium its salt: 500 mg × 2.5 = 1.25 g.
        QVERIFY2(sodium->toolTip().contains(QStringLiteral("≥ ") + FormatDecimals(1.25L, 2) +
                                            QStringLiteral(" g")),
                 qPrintable(sodium->toolTip()));
        QFETCH(QString, notMeasured);
        QVERIFY(Find<TTargetGauge>(page, "gauDayNutrient_VITC")->Text().startsWith(notMeasured));
        QCOMPARE(Find<TTargetGauge>(page, "gauDayNutrient_VITC")->Check().State, TTargetState::None);
        // Energy and the main nutrients are the day's gauges above; the marks name what falls short.
        QVERIFY(page->findChild<TTargetGauge*>(QStringLiteral("gauDayNutrient_ENERC_KCAL")) == nullptr);
        const QString marks = Find<QLabel>(page, "lblDayNutrientMarks")->text();
        QVERIFY2(marks.startsWith(QStringLiteral("▼")) &&
                     marks.contains(Find<QLabel>(page, "lblDayNutrient_FIBTG")->text()),
                 qPrintable(marks));
        // Another day follows the calendar.
        page->ShowMenu(Wednesday);
        QVERIFY2(
            Find<TTargetGauge>(page, "gauDayNutrient_FIBTG")->Text().startsWith(QStringLiteral("12 g · ")),
            qPrintable(Find<TTargetGauge>(page, "gauDayNutrient_FIBTG")->Text()));
    }

    // Monday and Wednesday have a menu: the average is over those two days.
    void week_data() { day_data(); }
    void week() {
        QFETCH(int, language);
        QFETCH(QString, atLeast);
        TCalendarPage* page = Open(language);
        QVERIFY(page != nullptr);
        page->ShowWeekMode(true);
        const QString heading = Find<QLabel>(page, "lblWeekNutrient")->text();
        QVERIFY2(heading.contains(QStringLiteral(" 2 ")) && heading.contains(QStringLiteral(" 7")),
                 qPrintable(heading));
        // Fibre: (6 + 12) / 2 = 9 g a day, at least.
        const auto* fibre = Find<TTargetGauge>(page, "gauWeekNutrient_FIBTG");
        QCOMPARE(fibre->Check().Value, 9.0);
        QVERIFY2(fibre->Text().startsWith(QStringLiteral("≥ 9 g · ") + atLeast + QLatin1Char(' ') +
                                          Percent(9, QStringLiteral("FIBTG"))),
                 qPrintable(fibre->Text()));
        QVERIFY(Find<QLabel>(page, "lblWeekNutrientMarks")
                    ->text()
                    .contains(Find<QLabel>(page, "lblWeekNutrient_FIBTG")->text()));
        // Energy on average: (250 + 78 + 500) / 2 = 414 kcal, without a target for Ann.
        const auto* energy = Find<TTargetGauge>(page, "gauWeekNutrient_ENERC_KCAL");
        QCOMPARE(energy->Check().State, TTargetState::None);
        QVERIFY2(energy->Text().startsWith(QStringLiteral("414 ")), qPrintable(energy->Text()));
        // The household's week stands against no one person's targets.
        Find<QCheckBox>(page, "chkHousehold")->setChecked(true);
        QVERIFY(page->findChild<TTargetGauge*>(QStringLiteral("gauWeekNutrient_FIBTG")) == nullptr);
    }

    // The part without a value is drawn beside the amount as much as the rest holds per gram: 9 g from
    // 300 g of 450 g, so 4.5 g more for the other 150 g.
    void unknownPart() {
        TNutrientLine line;
        line.Code = QStringLiteral("FIBTG");
        line.Unit = QStringLiteral("g");
        line.Measured = true;
        line.Value = Currency::FromWhole(9);
        line.LowerBound = true;
        line.Lacking = {QStringLiteral("Apple")};
        line.LackingGrams = 150;
        line.WeighedGrams = 450;
        QCOMPARE(NutrientBarFiguresOf(line).Unknown, 4.5);
        line.LowerBound = false;
        line.LackingGrams = 0;
        QCOMPARE(NutrientBarFiguresOf(line).Unknown, 0.0);
    }
};

QTEST_MAIN(TestMenuNutrientsView)
#include "tst_menunutrientsview.moc"
