// The family's week at a glance: each person's average of every nutrient against that person's target or
// ceiling, on screen and printed in both languages.

#include "CalciumWeek.h"
#include "GuiTestSupport.h"
#include "data/LoadLanguage.h"
#include "model/FamilyWeek.h"
#include "model/TAppContext.h"
#include "model/TPerson.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uFamilyWeek.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/menus/uShortfall.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// The returned index serves for both persons and, before sorting, as a row of the table. A code
// that no line carries gives -1, which callers must test before they pass the result to at().
int LineOf(const TFamilyMember& member, const QString& code) {
    for (int line = 0; line < member.Lines.size(); ++line) {
        if (member.Lines.at(line).Code == code) {
            return line;
        }
    }
    return -1;
}

// Reads the week through ReadFamilyWeek and ends the whole program with the reader's message when
// that fails. QVERIFY cannot be used here, because it returns without a value and this helper
// returns the week.
TFamilyWeek ReadWeek(TCalciumWeek& week) {
    TFamilyWeek family;
    QString error;
    // The date handed in is three days after the Monday, so the check of family.Monday in the
    // first test also proves that the reader goes back to the start of the week.
    if (!ReadFamilyWeek(week.Home->Data(), week.Nutrients, TCalciumWeek::Monday.addDays(3), &family,
                        &error)) {
        qFatal("%s", qPrintable(error));
    }
    return family;
}

} // namespace

// Checks the weekly figures at three depths: the numbers that ReadFamilyWeek returns, the text
// that comes out of a printed PDF, and the windows that show them. Each test builds its own
// TCalciumWeek, so no test depends on data another one left behind. What they do share is the
// application context and the language loaded, which is why the printing test puts English back.
class TestFamilyWeek : public QObject {
    Q_OBJECT

    TAppContext m_context;

private Q_SLOTS:
    // QtTest runs this once before the first test, so the services are in place before a window or
    // page is built.
    void initTestCase() { InstallUiServices(); }

    void everyPersonsAverageAgainstTheirOwnTargets() {
        TCalciumWeek week;
        const TFamilyWeek family = ReadWeek(week);
        QCOMPARE(family.Monday, TCalciumWeek::Monday);
        QCOMPARE(family.Members.size(), 2);
        const TFamilyMember& ann = family.Members.at(0);
        const TFamilyMember& tom = family.Members.at(1);
        QCOMPARE(ann.Name, QStringLiteral("Ann"));
        // MenuDays is the divisor of the average: Ann's sum is divided by 3 and Tom's by 1, not by
        // the seven days of the week.
        QCOMPARE(ann.MenuDays, 3);
        QCOMPARE(tom.MenuDays, 1);
        const int calcium = LineOf(ann, QStringLiteral("CA"));
        QVERIFY(calcium >= 0);
        // Both persons list their nutrients in the same order. One index therefore reads the
        // calcium of either of them, and one row of the table can serve everybody.
        QCOMPARE(LineOf(tom, QStringLiteral("CA")), calcium);
        // Ann: 600 + 700 + at least 120 mg over 3 days = at least 473.3333 mg, 47 % of her RDA of 1000 mg.
        QCOMPARE(ann.Lines.at(calcium).Value, Currency::FromRaw(4733333));
        // One of the three amounts is known only as "at least 120 mg", so the whole average
        // becomes a lower bound. The raw number compared above counts ten-thousandths: 4733333
        // stands for 473.3333.
        QVERIFY(ann.Lines.at(calcium).LowerBound);
        // 473.3333 of 1000 mg is 47.33 %, shown as 47. The lower bound adds the words "at least",
        // which Tom's cell lacks because his figure is complete.
        QCOMPARE(FamilyCellText(ann, calcium), QStringLiteral("▼ at least 47%"));
        // Tom, 7: 1200 mg on his one day with a menu, 120 % of the RDA of 1000 mg of 4-8 years, below the
        // UL of 2500 mg.
        QCOMPARE(tom.Lines.at(calcium).Value, Currency::FromWhole(1200));
        // 1200 of 1000 mg gives 120 %. Passing the target earns the tick, as the amount still lies
        // under the ceiling of 2500 mg.
        QCOMPARE(FamilyCellText(tom, calcium), QStringLiteral("✓ 120%"));
        // Cholesterol has no target or ceiling for anyone: it is not a line of the table.
        QCOMPARE(LineOf(ann, QStringLiteral("CHOLE")), -1);
    }

    void printedWeekReadsBack_data() {
        QTest::addColumn<int>("language");
        // Each entry is a regular expression, not plain text. The columns are matched with \s+
        // because the number of blanks between them depends on how the page was laid out.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << 1
                                 << QStringList{"The family's week", "Nutrient\\s+Ann\\s+Tom",
                                                "Calcium\\s+▼ at least 47%\\s+✓ 120%"};
        QTest::newRow("Polish") << 2
                                << QStringList{"Tydzień rodziny", "Składnik\\s+Ann\\s+Tom",
                                               "Wapń\\s+▼ co najmniej 47%\\s+✓ 120%"};
    }
    // Takes the week all the way to paper and back: PrepareFamilyReport stores the rows,
    // RenderReport builds the pages from the data, WriteReportPdf saves them, and pdftotext turns
    // the file into text to search. The rows must be prepared before rendering.
    void printedWeekReadsBack() {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        // Without the external tool there is nothing to read the PDF with, so the test is reported
        // as skipped and not as failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        TCalciumWeek week;
        QVERIFY(LoadLanguage(language));
        // A failed QVERIFY leaves the method at once. The guard loads English again on every way
        // out, since later tests compare English words such as "Calcium".
        const auto english = qScopeGuard([] { (void)LoadLanguage(1); });
        const TFamilyWeek family = ReadWeek(week);
        QVERIFY(PrepareFamilyReport(week.Home->Data(), family));
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(week.Home->Data(), ReportFamilyWeek, {}, report, &error), qPrintable(error));
        const QString pdf = week.Home->Folder().FilePath(QStringLiteral("family.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        QProcess reader;
        // The option -layout keeps the cells of one table row on one line of text, which the row
        // patterns need. The last argument "-" sends the text to standard output, where the next
        // lines collect it.
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // waitForFinished gives false when the tool did not start or took longer than a minute, so
        // the exit code is looked at only after a completed run.
        QVERIFY(reader.waitForFinished(60000) && reader.exitCode() == 0);
        const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
        for (const QString& line : lines) {
            // On failure the message holds the pattern and the whole printed text, so a change of
            // layout can be told from a wrong figure.
            QVERIFY2(printed.contains(QRegularExpression(line)),
                     qPrintable(line + QStringLiteral("\n--- in ---\n") + printed));
        }
    }

    void theWindowSortsByANutrientsPercentagesAndPrintsAsSorted() {
        TCalciumWeek week;
        TfrmFamilyWeek window(week.Home->Data(), TCalciumWeek::Monday);
        Show(window);
        const TFamilyWeek& family = window.Week();
        auto* grid = Find<QTableView>(&window, "grdFamily");
        // Column 0 holds the nutrient and each person follows, so the person at index p of Members
        // stands in column p + 1: Ann in 1, Tom in 2.
        QCOMPARE(grid->model()->columnCount(), 3);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ann"));
        const int calcium = LineOf(family.Members.at(0), QStringLiteral("CA"));
        // Until a sort is asked for, row numbers equal the indexes of Lines, so the index found
        // for calcium can be used as a row here.
        QCOMPARE(CellText(grid, calcium, 0), QStringLiteral("Calcium"));
        QCOMPARE(CellText(grid, calcium, 1), FamilyCellText(family.Members.at(0), calcium));
        // Sorted by Tom's percentages, highest first: the line with his highest percentage leads.
        grid->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
        // ShownOrder gives, from the top row down, the index into Lines that each row shows. The
        // size check proves that sorting loses no line.
        const QList<int> order = window.ShownOrder();
        QCOMPARE(order.size(), family.Members.at(1).Lines.size());
        // Starting from the largest double lets the first row pass whatever its percentage is.
        double previous = std::numeric_limits<double>::max();
        for (const int line : order) {
            const TFamilyMember& tom = family.Members.at(1);
            // A cell of a single character, such as the dash, has no percentage. It counts as -1
            // here, so such lines must come after those with a percentage, even after one of 0 %.
            const double percent =
                FamilyCellText(tom, line).size() > 1 ? tom.Lines.at(line).Comparison.Percent : -1.0;
            QVERIFY(percent <= previous);
            previous = percent;
        }
        // It prints in the order shown.
        QVERIFY(PrepareFamilyReport(week.Home->Data(), family, order));
        // The nutrient stored with order 0 must be the line the window shows in its top row, which
        // proves that the order passed in decides the printed order.
        QCOMPARE(
            week.Home
                ->Value(QStringLiteral("SELECT FamilyReport_Nutrient FROM tblFamilyReport WHERE "
                                       "FamilyReport_Nutrient_Order = 0 AND FamilyReport_Person_Order = 1"))
                .toString(),
            family.Members.at(1).Lines.at(order.first()).Name);
        // Sorted by name.
        grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        QCOMPARE(CellText(grid, 0, 0) <= CellText(grid, 1, 0), true);
        // The next week has no menu for anyone: every cell says so.
        Click(&window, "cmdFamilyNext");
        QCOMPARE(window.Week().Monday, TCalciumWeek::Monday.addDays(7));
        // The table is still sorted by name here, so this row need not be calcium. That does not
        // matter, because without menus every cell of the person's column is a dash.
        QCOMPARE(CellText(grid, calcium, 1), QStringLiteral("–"));
    }

    void theShortfallWindowShowsTheSourcesAndWhatToAdd() {
        TCalciumWeek week;
        TfrmShortfall window(week.Home->Data(), week.Tom, week.Calcium, TCalciumWeek::Monday, 7);
        Show(window);
        // Tom's calcium came from his milk alone; cheese is the richest per 100 g, milk per 100 kcal.
        auto* sources = Find<QTableWidget>(&window, "grdShortfallSources");
        // Three foods have no part in Tom's calcium row count: only the food that supplied the
        // nutrient is listed, and its share in column 3 is therefore the full 100%.
        QCOMPARE(sources->rowCount(), 1);
        QCOMPARE(CellText(sources, 0, 0), QStringLiteral("Milk"));
        QCOMPARE(CellText(sources, 0, 3), QStringLiteral("100%"));
        // Two grids rank the foods separately, richest first, so row 0 of each is the winner. The
        // two measures must give different winners here, or a mix-up of the grids would go unseen.
        QCOMPARE(CellText(Find<QTableWidget>(&window, "grdShortfallPer100g"), 0, 0),
                 QStringLiteral("Cheese"));
        QCOMPARE(CellText(Find<QTableWidget>(&window, "grdShortfallPer100kcal"), 0, 0),
                 QStringLiteral("Milk"));
        QCOMPARE(Find<QLabel>(&window, "lblShortfallAverage")->text(), ShortfallSummary(window.Shown()));
        // Opened without a nutrient, as the calendar opens it, for Ann: her calcium falls short.
        TfrmShortfall ann(week.Home->Data(), week.Ann, 0, TCalciumWeek::Monday, 7);
        auto* nutrient = Find<QComboBox>(&ann, "cboShortfallNutrient");
        // The nutrient was passed as 0, so the window had to pick one itself. The combo box keeps
        // the nutrient's Seq as its data, which is what is compared.
        QCOMPARE(nutrient->currentData().toInt(), week.Calcium);
        // Ann's week of iron, which no food has a value of.
        Choose(&window, "cboShortfallPerson", QStringLiteral("Ann"));
        // The pointer still refers to the combo box of Ann's window, so it has to be fetched again
        // from the first window before the nutrient is chosen there.
        nutrient = Find<QComboBox>(&window, "cboShortfallNutrient");
        nutrient->setCurrentIndex(nutrient->findData(week.Nutrients.FindByCode(QStringLiteral("FE"))->Seq));
        // Person and nutrient are both chosen before the button is pressed, and the grids are read
        // only after it.
        Click(&window, "cmdShortfallShow");
        // Foods without a value stay in the list and are marked "not measured", while the ranking
        // by 100 g stays empty, as there is nothing to rank. A sentence takes the place of the
        // average.
        QCOMPARE(sources->rowCount(), 4);
        QCOMPARE(CellText(sources, 0, 2), QStringLiteral("not measured"));
        QCOMPARE(Find<QTableWidget>(&window, "grdShortfallPer100g")->rowCount(), 0);
        QCOMPARE(Find<QLabel>(&window, "lblShortfallAverage")->text(),
                 QStringLiteral("No food of the period's menus has a value of it."));
    }

    void theCalendarsMenuCommandsOpenTheFamilyAndTheShortfall() {
        TCalciumWeek week;
        TCalendarPage page(week.Home->Data(), Persons());
        auto* commands = Find<QMenu>(&page, "popUpdateMenu");
        // The menu is not opened on screen, so the signal is sent by hand to run whatever the page
        // does just before showing it.
        Q_EMIT commands->aboutToShow();
        for (const char* name : {"mnuFamilyWeek", "mnuShortfall"}) {
            const QAction* action = Find<QAction>(&page, name);
            // Finding the action on the page is not enough: it must also belong to this menu and
            // have a caption, or the user could not reach it.
            QVERIFY(commands->actions().contains(action));
            QVERIFY(!action->text().isEmpty());
        }
    }
};

// The tests build widgets, so they need the main function that sets up a full application object
// and not the guiless one.
QTEST_MAIN(TestFamilyWeek)
#include "tst_familyweek.moc"
