// The day against its targets, the week at a glance, and planning a week at once.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/DisplayRules.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/LoadLanguage.h"
#include "model/MenuPlanning.h"
#include "model/TMealMenu.h"
#include "model/TargetCheck.h"
#include "model/WeekSummary.h"
#include "ui/common/TTargetGauge.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/TWeekChart.h"
#include "ui/menus/TWeekView.h"
#include "ui/menus/uMainCalendar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

// The weekly cycle starts on Monday 1 January 2024: Monday 14 December 2026 is cycle day 1.
const QDate Monday(2026, 12, 14);
const QDate NextMonday(2026, 12, 21);

// A person's own menus of a range of dates, as "date: product x quantity" lines.
QStringList OwnMenus(TfrmData& data, int person, const QDate& first, const QDate& last) {
    QStringList menus;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        QList<TMenuRow> rows;
        if (!ReadMenuRows(data, TMenuSource::Calendar, person, DayNumber(date), rows)) {
            return {QStringLiteral("unreadable")};
        }
        for (const TMenuRow& row : rows) {
            menus << QStringLiteral("%1: %2 x %3")
                         .arg(date.toString(Qt::ISODate))
                         .arg(row.ItemSeq)
                         .arg(static_cast<double>(row.Qty.Value()));
        }
    }
    return menus;
}

} // namespace

class TestWeekPlan : public QObject {
    Q_OBJECT

    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("week.dat"));
        m_bread = m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 3, 48, 1, 40);
        m_apple = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8, 1, 150);
        m_ann = m_db->AddPerson({.Name = "Ann",
                                 .ProteinMin = 50,
                                 .ProteinMax = 60,
                                 .FatMin = 150,
                                 .FatMax = 200,
                                 .CarbMin = 30,
                                 .CarbMax = 50,
                                 .EnergyKcal = 2000});
        m_ben = m_db->AddPerson({.Name = "Ben",
                                 .ProteinMin = 70,
                                 .ProteinMax = 90,
                                 .FatMin = 190,
                                 .FatMax = 260,
                                 .CarbMin = 50,
                                 .CarbMax = 70,
                                 .EnergyKcal = 2600});
        // Ann's cycle day 2 (Tuesday): two slices of bread, 80 g. Her own Thursday: an apple, 150 g.
        m_db->AddCycleItem({.Person = m_ann,
                            .Day = 2,
                            .Type = 3,
                            .Seq = m_bread,
                            .MealType = 1,
                            .Qty = 2,
                            .Measure = 1,
                            .Language = 226});
        AddOwn(m_ann, Monday.addDays(3), m_apple, 1);
    }
    void cleanup() { m_db.reset(); }

    // A total within its range gets a tick, below or above it how far it lies from the nearer bound; energy
    // counts as within a tenth of its target either side.
    void totalsAgainstTargets_data() {
        QTest::addColumn<bool>("energy");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("low"); // the energy target for energy
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("mark");
        QTest::newRow("within") << false << 70.0 << 64.0 << 80.0 << QStringLiteral("✓");
        QTest::newRow("on the minimum") << false << 64.0 << 64.0 << 80.0 << QStringLiteral("✓");
        QTest::newRow("on the maximum") << false << 80.0 << 64.0 << 80.0 << QStringLiteral("✓");
        QTest::newRow("under") << false << 50.0 << 64.0 << 80.0 << QStringLiteral("▼ −14");
        QTest::newRow("over") << false << 100.0 << 64.0 << 80.0 << QStringLiteral("▲ +20");
        QTest::newRow("just over") << false << 80.2 << 64.0 << 80.0 << QStringLiteral("▲ +1");
        QTest::newRow("no target") << false << 100.0 << 0.0 << 0.0 << QString();
        QTest::newRow("energy 10% under") << true << 1800.0 << 2000.0 << 0.0 << QStringLiteral("✓");
        QTest::newRow("energy below that") << true << 1799.0 << 2000.0 << 0.0 << QStringLiteral("▼ −1");
        QTest::newRow("energy 10% over") << true << 2200.0 << 2000.0 << 0.0 << QStringLiteral("✓");
        QTest::newRow("energy above that") << true << 2300.0 << 2000.0 << 0.0 << QStringLiteral("▲ +100");
        QTest::newRow("no energy target") << true << 2201.0 << 0.0 << 0.0 << QString();
    }
    void totalsAgainstTargets() {
        QFETCH(bool, energy);
        QFETCH(double, value);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, mark);
        const TTargetCheck check =
            energy ? CheckAgainstEnergy(value, low) : CheckAgainstRange(value, low, high);
        QCOMPARE(TargetCheckMark(check, energy ? TTargetKind::Energy : TTargetKind::Protein), mark);
    }

    // The calendar page's gauges: Ann's Tuesday, 80 g of bread (200 kcal, 6.4 g protein, 38.4 g
    // carbohydrate) against 1800-2200 kcal, 50-60 g of protein and 30-50 g of carbohydrate.
    void theDayShowsItsTotalsAgainstTheTargets() {
        TfrmMain window(m_db->Data());
        TCalendarPage* page = window.CalendarPage();
        page->ShowMenu(Monday.addDays(1));
        QCOMPARE(Find<TTargetGauge>(page, "gauEnergy")->Text(), QStringLiteral("▼ −1600"));
        QCOMPARE(Find<TTargetGauge>(page, "gauProtein")->Text(), QStringLiteral("▼ −44"));
        QCOMPARE(Find<TTargetGauge>(page, "gauCarbo")->Text(), QStringLiteral("✓ 38"));
        QVERIFY(Find<TTargetGauge>(page, "gauCarbo")->toolTip().contains(QStringLiteral("30-50 g")));
    }

    // The week of one person, and of the household: the persons' totals and targets added up.
    void theWeekAddsUpItsDays() {
        AddOwn(m_ben, Monday.addDays(1), m_apple, 2);
        TWeekSummary ann;
        QVERIFY(SummarizeWeek(m_db->Data(), Monday.addDays(4), {m_ann}, &ann));
        QCOMPARE(ann.Monday, Monday);
        QCOMPARE(ann.Days.size(), 7);
        QCOMPARE(ann.Days.at(1).Kcal, 200.0);
        QCOMPARE(ann.Days.at(3).Kcal, 78.0);
        QCOMPARE(ann.Days.at(0).Kcal, 0.0);
        QCOMPARE(ann.Days.at(1).Checks.Energy.State, TTargetState::Under);
        TWeekSummary household;
        QVERIFY(SummarizeWeek(m_db->Data(), Monday, {m_ann, m_ben}, &household));
        QCOMPARE(household.Targets.EnergyKcal, 4600);
        QCOMPARE(household.Targets.ProteinMax, 150);
        QCOMPARE(household.Days.at(1).Kcal, 356.0); // 200 + 2 x 78
        QCOMPARE(household.Days.at(1).Checks.Energy.Reference, 4600.0);
        QVERIFY(household.WithoutTargets.isEmpty());
    }

    // Cy has no targets: his own week still adds up his days, and the household's week compares the intake of
    // those who have targets with their targets, leaving him out and saying so.
    void aPersonWithoutTargetsStillHasHisWeek() {
        const int cy = m_db->AddPerson({.Name = "Cy"});
        AddOwn(cy, Monday.addDays(1), m_apple, 3);
        TWeekSummary alone;
        QVERIFY(SummarizeWeek(m_db->Data(), Monday, {cy}, &alone));
        QCOMPARE(alone.Days.at(1).Kcal, 234.0);
        QCOMPARE(alone.Days.at(1).Checks.Energy.State, TTargetState::None);
        QVERIFY(alone.WithoutTargets.isEmpty());
        TWeekSummary household;
        QVERIFY(SummarizeWeek(m_db->Data(), Monday, {m_ann, m_ben, cy}, &household));
        QCOMPARE(household.Days.at(1).Kcal, 200.0); // Ann's bread; Ben ate nothing, Cy is left out
        QCOMPARE(household.Targets.EnergyKcal, 4600);
        QCOMPARE(household.WithoutTargets, QList<int>{cy});

        TfrmMain window(m_db->Data());
        TCalendarPage* page = window.CalendarPage();
        Choose(page, "cboPerson", QStringLiteral("Cy"));
        page->ShowMenu(Monday.addDays(1));
        page->ShowWeekMode(true);
        QCOMPARE(Find<TTargetGauge>(page, "gauWeek_1_1")->Text(), FormatFigure(234, TFigure::Energy));
        auto* without = Find<QLabel>(page, "lblWithoutTargets");
        QVERIFY(without->isHidden());
        Find<QCheckBox>(page, "chkHousehold")->setChecked(true);
        QCOMPARE(Find<TTargetGauge>(page, "gauWeek_1_1")->Text(),
                 QStringLiteral("%1  ▼ −%2")
                     .arg(FormatFigure(200, TFigure::Energy), FormatFigure(3940, TFigure::Energy)));
        QVERIFY(!without->isHidden());
        QVERIFY2(without->text().endsWith(QStringLiteral(": Cy")), qPrintable(without->text()));
    }

    // Under the chart's bars every day of the week has a name of its own, in either language.
    void theChartsDayNamesDiffer_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void theChartsDayNamesDiffer() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        const auto restore = qScopeGuard([] { QVERIFY(LoadLanguage(1)); });
        QSet<QString> names;
        for (int day = 1; day <= 7; ++day) {
            names.insert(WeekChartDayName(day).toLower());
        }
        QCOMPARE(names.size(), 7);
    }

    // Copying Ann's week to Ben's next week, and filling Ann's week from her cycle, each asking first when
    // days have menus of their own; declined, nothing changes.
    void planningAWeekAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("answer");
        QTest::newRow("copy, declined") << true << int(mrNo);
        QTest::newRow("copy, accepted") << true << int(mrYes);
        QTest::newRow("fill, declined") << false << int(mrNo);
        QTest::newRow("fill, accepted") << false << int(mrYes);
    }
    void planningAWeekAsksBeforeReplacing() {
        QFETCH(bool, copy);
        QFETCH(int, answer);
        // Ben's own Wednesday of next week, Ann's own Wednesday of this week.
        AddOwn(m_ben, NextMonday.addDays(2), m_apple, 3);
        AddOwn(m_ann, Monday.addDays(2), m_apple, 4);
        const QStringList annBefore = OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6));
        const QStringList benBefore = OwnMenus(m_db->Data(), m_ben, NextMonday, NextMonday.addDays(6));
        TfrmMain window(m_db->Data());
        TCalendarPage* page = window.CalendarPage();
        page->ShowMenu(Monday.addDays(1));
        page->ShowWeekMode(true);
        TPresetAnswers answers;
        answers.AddAnswer(answer);
        WhenModal([copy](QWidget* dialog) {
            if (copy) {
                Choose(dialog, "cboPerson", QStringLiteral("Ben"));
                Type(dialog, "txtFirst",
                     NextMonday.addDays(4).toString(QLocale().dateFormat(QLocale::ShortFormat)));
            }
            Click(dialog, "cmdSave");
        });
        Click(page, copy ? "cmdCopyWeek" : "cmdFillCycle");
        QCOMPARE(answers.Messages().size(), 1); // one own day would be replaced
        const QString bread = QString::number(m_bread);
        const QString apple = QString::number(m_apple);
        if (answer == mrNo) {
            QCOMPARE(OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6)), annBefore);
            QCOMPARE(OwnMenus(m_db->Data(), m_ben, NextMonday, NextMonday.addDays(6)), benBefore);
        } else if (copy) {
            // Ann's week as it shows: her Tuesday from the cycle, her own Wednesday and Thursday.
            QCOMPARE(OwnMenus(m_db->Data(), m_ben, NextMonday, NextMonday.addDays(6)),
                     (QStringList{QStringLiteral("2026-12-22: %1 x 2").arg(bread),
                                  QStringLiteral("2026-12-23: %1 x 4").arg(apple),
                                  QStringLiteral("2026-12-24: %1 x 1").arg(apple)}));
            QCOMPARE(OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6)), annBefore); // the source stays
        } else {
            // Every day from the cycle: only Tuesday has anything; her own days are gone.
            QCOMPARE(OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6)),
                     (QStringList{QStringLiteral("2026-12-15: %1 x 2").arg(bread)}));
            QCOMPARE(OwnMenus(m_db->Data(), m_ben, NextMonday, NextMonday.addDays(6)), benBefore);
        }
        // The cycle itself never changes.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), 1);
    }

    // A range the filling refuses, in the window and in the model.
    void aRangeBackwardsIsRefused() {
        const QStringList before = OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6));
        QVERIFY(!FillFromCycle(m_db->Data(), m_ann, Monday.addDays(3), Monday));
        QVERIFY(!FillFromCycle(m_db->Data(), m_ann, Monday, Monday.addDays(MaxFillDays)));
        QCOMPARE(OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6)), before);
        TfrmMain window(m_db->Data());
        TCalendarPage* page = window.CalendarPage();
        page->ShowMenu(Monday);
        page->ShowWeekMode(true);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        bool stayed = false;
        WhenModal([&stayed](QWidget* dialog) {
            Type(dialog, "txtLast", Monday.addDays(-1).toString(QLocale().dateFormat(QLocale::ShortFormat)));
            Click(dialog, "cmdSave");
            stayed = dialog->isVisible();
            static_cast<QDialog*>(dialog)->reject();
        });
        Click(page, "cmdFillCycle");
        QVERIFY(stayed);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(OwnMenus(m_db->Data(), m_ann, Monday, Monday.addDays(6)), before);
    }

private:
    void AddOwn(int person, const QDate& date, int product, double pieces) {
        m_db->AddCalendarItem({.Person = person,
                               .Day = DayNumber(date),
                               .Type = 3,
                               .Seq = product,
                               .MealType = 1,
                               .Qty = pieces,
                               .Measure = 1,
                               .Language = 226});
    }

    std::unique_ptr<THousehold> m_db;
    int m_bread = 0;
    int m_apple = 0;
    int m_ann = 0;
    int m_ben = 0;
};

QTEST_MAIN(TestWeekPlan)
#include "tst_weekplan.moc"
