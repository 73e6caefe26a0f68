// The shopping page and its printout: the products of no product table under their own heading, the
// refusal of a period that is too long, and the progress window that lets the user cancel the run.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Clock.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxDateEdit.h"
#include "controls/PxNumEdit.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "model/ShoppingGrid.h"
#include "model/ShoppingList.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "reports/ReportRenderer.h"
#include "ui/common/uProcessing.h"
#include "ui/shopping/TShoppingPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

namespace {

// Runs the shopping page against a small household with known amounts and compares what its grid,
// labels, messages and printout say. Each test gets a new household from init().
// PrepareShoppingList() stores a list in the database, and a page built on the same data reads it
// back through ShowShoppingList() or RestoreLastRequest(). A list must therefore be prepared
// before it can be shown, and texts are loaded before ApplyLanguage() puts them on the page. Where
// a message is expected, a TPresetAnswers object is given its answer beforehand and then holds the
// message for checking. The last tests drive the progress window alone, without the page.
constexpr int Start = 38000; // 14 January 2004, day 1 of the 7-day cycle
constexpr int GramsMeasure = 5;

// The rows of a grid, each row's visible cells joined by " | ".
QStringList GridRows(const QAbstractItemView* grid) {
    // Only columns 0 and 1 are read, so the at-home column of the shopping grid has to be checked
    // separately. A heading has an empty amount and reads " | Sweets"; in the people grid the two
    // cells are the name and the mark.
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        rows << CellText(grid, row, 0) + QStringLiteral(" | ") + CellText(grid, row, 1);
    }
    return rows;
}

// Clicks a cell of a grid on the screen.
void ClickCell(QTableView& grid, int row, int column) {
    // visualRect() counts from the viewport's corner, so the click has to go to the viewport and
    // not to the grid itself. The page must be on the screen and laid out first; a cell without a
    // valid rectangle fails the check and is not clicked.
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QVERIFY(cell.isValid());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of
// its _data function, so no test sees rows that another one wrote. The two _Q_SLOTS_ conventions
// matter: a function named like a test plus "_data" supplies its rows and is not run as a test.
class TestShoppingPage : public QObject {
    Q_OBJECT

private:
    // Owns the database of the running test. The pages are locals of the test functions, so they
    // are destroyed before cleanup() frees the data they were built on.
    std::unique_ptr<THousehold> m_db;
    // Keys of the rows that init() adds, set anew for each test because they belong to that test's
    // household.
    int m_sweets = 0;
    int m_sugar = 0;
    int m_salt = 0;
    int m_ann = 0;

    // Reads the stored flag and not the mark in the grid, so a test can tell that a click reached
    // the database.
    int Included(int person) {
        return m_db
            ->Value(QStringLiteral("SELECT Person_People FROM tblPerson WHERE Seq = :seq"),
                    {{QStringLiteral(":seq"), person}})
            .toInt();
    }

    // One week is seven days of the menu, so Request(1) needs 7 x 10 = 70 g of sugar and 7 x 5 =
    // 35 g of salt, the amounts expected throughout.
    static TShoppingRequest Request(double count) { return ShoppingRequestOf(count, ShoppingWeeks); }

private Q_SLOTS:
    // Ann eats 10 g of sugar (of the table Sweets) and 5 g of salt (of no table) a day.
    void init() {
        m_db = std::make_unique<THousehold>();
        // The global state outlives a household, so the cycle and its first day are set again for
        // each test.
        Global().MenuCycle = 0;
        Global().MenuCycleStart = DateOfDayNumber(Start);
        m_sweets = m_db->AddProductTables({"Sweets"}).at(0);
        const TSugarEater eater = m_db->AddSugarEater(true, m_sweets);
        m_ann = eater.Ann;
        m_sugar = eater.Sugar;
        m_salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure);
        // Salt is on every day of the cycle, so a period of whole weeks gives 35 g per week on
        // whichever cycle day it begins.
        m_db->AddEveryCycleDay({m_ann, 0, ItemKindProduct, m_salt, 1, 5, 0, GramsMeasure});
    }
    // Qt Test calls this after a failed test too, so a check that returns early does not leave its
    // household to the next test.
    void cleanup() { m_db.reset(); }

    void productsOfNoTableHaveTheirOwnHeading_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("other");
        QTest::newRow("English") << 1 << "Other products";
        QTest::newRow("Polish") << 2 << "Pozostałe produkty";
    }
    void productsOfNoTableHaveTheirOwnHeading() {
        QFETCH(int, language);
        QFETCH(QString, other);
        QVERIFY(LoadLanguage(language));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.ShowShoppingList();
        // A heading comes before its products, and the products without a table come last. Only
        // the heading of that last group depends on the language; the names of tables and products
        // are data and stay as stored.
        QCOMPARE(GridRows(Find<QAbstractItemView>(&page, "grdShopping")),
                 (QStringList{QStringLiteral(" | Sweets"), QStringLiteral("70 g | Sugar"),
                              QStringLiteral(" | ") + other, QStringLiteral("35 g | Salt")}));
    }

    // A product marked as not bought stays off the list, and a line under it names it.
    void whatNeedsNoBuyingIsNamedUnderTheList_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("English") << 1 << "Not on the list, as they need no buying: Salt.";
        QTest::newRow("Polish") << 2 << "Poza listą, bo nie trzeba ich kupować: Salt.";
    }
    void whatNeedsNoBuyingIsNamedUnderTheList() {
        QFETCH(int, language);
        QFETCH(QString, line);
        QVERIFY(LoadLanguage(language));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.ShowShoppingList();
        const auto* notBought = FindChild<QLabel>(&page, "lblShoppingNotBought");
        // The page is never shown here, so isVisible() would be false in any case. isVisibleTo()
        // tells whether the label would be seen if the page were, which is what the page decides.
        QVERIFY(!notBought->isVisibleTo(&page));
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Not_Bought = 1 WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), m_salt}}));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        page.ShowShoppingList();
        // Salt was the only product without a table, so its heading goes with it and no empty
        // group is left.
        QCOMPARE(GridRows(Find<QAbstractItemView>(&page, "grdShopping")),
                 (QStringList{QStringLiteral(" | Sweets"), QStringLiteral("70 g | Sugar")}));
        QVERIFY(notBought->isVisibleTo(&page));
        QCOMPARE(notBought->text(), line);
    }

    // What is typed as at home is taken from what to buy, stays with the list (also for a page opened
    // later) until another list is prepared, and only a number is taken.
    void whatIsAtHomeIsTakenFromTheList() {
        QVERIFY(LoadLanguage(1));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.ShowShoppingList();
        auto* grid = FindChild<QTableView>(&page, "grdShopping");
        const auto atHome = [](const QAbstractItemView* rows, int row) {
            return CellText(rows, row, ShoppingAtHomeColumn);
        };
        // Row 0 is the heading Sweets, which has no amount of its own to reduce. Row 1 is Sugar,
        // where the name stays fixed and only the at-home cell takes input.
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, ShoppingAtHomeColumn)) & Qt::ItemIsEditable));
        QVERIFY(!(grid->model()->flags(grid->model()->index(1, ShoppingNameColumn)) & Qt::ItemIsEditable));
        // The value goes in through the model, as an editor of the cell would hand it over: 70 g
        // needed less 25 g at home leaves 45 g to buy.
        QVERIFY(grid->model()->setData(grid->model()->index(1, ShoppingAtHomeColumn), QStringLiteral("25")));
        // Events are run before the grid is read, so that anything the edit left waiting in the
        // queue is done. The later edits need the same.
        QCoreApplication::processEvents();
        QCOMPARE(GridRows(grid).at(1), QStringLiteral("45 g | Sugar"));
        QCOMPARE(atHome(grid, 1), QStringLiteral("25"));
        {
            // A second page knows nothing of what was typed into the first, so the 25 can only
            // reach it through what is kept with the list.
            TShoppingPage later(m_db->Data(), Persons());
            later.ApplyLanguage();
            later.RestoreLastRequest();
            const auto* rows = FindChild<QTableView>(&later, "grdShopping");
            QCOMPARE(GridRows(rows).at(1), QStringLiteral("45 g | Sugar"));
            QCOMPARE(atHome(rows, 1), QStringLiteral("25"));
        }
        // More than is needed: nothing to buy.
        QVERIFY(grid->model()->setData(grid->model()->index(1, ShoppingAtHomeColumn), QStringLiteral("100")));
        QCoreApplication::processEvents();
        QCOMPARE(GridRows(grid).at(1), QStringLiteral("enough at home | Sugar"));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        // setData() returns true even for this text. The refusal shows only afterwards, as one
        // message and as the cell going back to the last good number, 100.
        QVERIFY(
            grid->model()->setData(grid->model()->index(1, ShoppingAtHomeColumn), QStringLiteral("lots")));
        QCoreApplication::processEvents();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(atHome(grid, 1), QStringLiteral("100"));
        // The same request is prepared again, yet the 100 g are gone and the full 70 g are back:
        // what is at home belongs to one prepared list, not to the product.
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        page.ShowShoppingList();
        QCOMPARE(GridRows(grid).at(1), QStringLiteral("70 g | Sugar"));
        QCOMPARE(atHome(grid, 1), QString());
    }

    // Each row of the list says in its roles whether it is a heading and whose row it is, whatever its
    // texts look like.
    void theListRowsCarryTheirKeys() {
        QVERIFY(LoadLanguage(1));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        // The names are changed after the list was prepared and still appear in the grid, so they
        // are read when the list is shown. Names made of digits would mislead code that took a
        // row's text for a key or an amount.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblProductTable SET ProductTable_Name = '42'")));
        QVERIFY(
            m_db->Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Name = '17' WHERE Seq = :seq"),
                                {{QStringLiteral(":seq"), m_sugar}}));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.ShowShoppingList();
        const auto* grid = FindChild<QTableView>(&page, "grdShopping");
        QCOMPARE(GridRows(grid),
                 (QStringList{QStringLiteral(" | 42"), QStringLiteral("70 g | 17"),
                              QStringLiteral(" | Other products"), QStringLiteral("35 g | Salt")}));
        // The expected pair for each row: whether it is a heading, then the key of its table or
        // product. The heading for products of no table has the key 0.
        const QList<std::pair<bool, int>> keys = {
            {true, m_sweets}, {false, m_sugar}, {true, 0}, {false, m_salt}};
        for (int row = 0; row < keys.size(); ++row) {
            // Every column is checked, because a click or an edit may start from any cell and must
            // lead to the same row's key.
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QModelIndex cell = grid->model()->index(row, column);
                QCOMPARE(cell.data(ShoppingHeadingRole).toBool(), keys.at(row).first);
                QCOMPARE(cell.data(ShoppingKeyRole).toInt(), keys.at(row).second);
            }
            QCOMPARE(grid->model()->index(row, ShoppingNameColumn).data(Qt::FontRole).value<QFont>().bold(),
                     keys.at(row).first);
        }
        QVERIFY(FindChild<QAbstractButton>(&page, "cmdPrintShoppingList")->isVisibleTo(&page));
        // With no rows stored there is nothing to print, so the button has to go as well as the
        // rows.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblShopping")));
        page.ShowShoppingList();
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(!FindChild<QAbstractButton>(&page, "cmdPrintShoppingList")->isVisibleTo(&page));
    }

    // A click on the mark, or Space, includes or excludes the person of the row, found by the key the row
    // carries: not by its name, which another person may share, nor by its place in a list that has changed.
    void aPersonIsToggledByTheKeyOfTheRow() {
        QVERIFY(LoadLanguage(1));
        const int otherAnn = m_db->AddPerson({.Name = QStringLiteral("Ann")});
        // Persons() is a list in memory, so a person added straight to the database is missing
        // from it until it is loaded again.
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.FillPeople();
        page.resize(800, 600);
        page.show();
        // ClickCell() needs real cell positions, which exist only once the window is on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* grid = FindChild<QTableView>(&page, "grdPeopleShopping");
        QStringList rows = GridRows(grid);
        rows.sort(); // the two Anns come in either order
        // The empty box U+2610 sorts before the crossed box U+2612, so after sorting the Ann who
        // is not included comes first, whichever row she had.
        QCOMPARE(rows, (QStringList{QStringLiteral("Ann | \u2610"), QStringLiteral("Ann | \u2612")}));
        // There are just two rows, so if the new Ann is not in row 0 she is in row 1.
        const int row = grid->model()->index(0, 0).data(PersonSeqRole).toInt() == otherAnn ? 0 : 1;
        // A person added since the grid was filled comes first in the persons list.
        const int aaron = m_db->AddPerson({.Name = QStringLiteral("Aaron")});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        ClickCell(*grid, row, 0); // the name alone changes nothing
        QCOMPARE(Included(otherAnn), 0);
        ClickCell(*grid, row, 1);
        QCOMPARE(Included(otherAnn), 1);
        QCOMPARE(Included(m_ann), 1);
        QCOMPARE(Included(aaron), 0);
        // The toggle filled the grid again from the persons list, so Aaron appears now. The
        // clicked Ann has a new row number, and the current row must be found again by her key.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->currentIndex().data(PersonSeqRole).toInt(),
                 otherAnn); // the cursor stays on the person
        QCOMPARE(grid->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("\u2612"));

        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(Included(otherAnn), 0);
        QCOMPARE(Included(m_ann), 1);
        QCOMPARE(grid->currentIndex().data(PersonIncludedRole).toInt(), 0);
        // After the refill Aaron is in row 0, and Space must act on whoever the current row names,
        // not on the person toggled before.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QCOMPARE(grid->currentIndex().data(PersonSeqRole).toInt(), aaron);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(Included(aaron), 1);
    }

    // The page shows the request of the stored list again; a heading that cannot be read is told, not hidden.
    void theLastRequestIsShownAgain_data() {
        QTest::addColumn<QString>("stored"); // "list", "none" or "unreadable"
        QTest::newRow("a list") << "list";
        QTest::newRow("no list") << "none";
        QTest::newRow("heading unreadable") << "unreadable";
    }
    void theLastRequestIsShownAgain() {
        QFETCH(QString, stored);
        QVERIFY(LoadLanguage(1));
        QString heading;
        if (stored != QStringLiteral("none")) {
            // Three days differ from the page's own start values in both count and unit, so a
            // restored request cannot be mistaken for the defaults.
            QVERIFY(PrepareShoppingList(m_db->Data(), ShoppingRequestOf(3, ShoppingDays), &heading));
        }
        if (stored == QStringLiteral("unreadable")) {
            // Only the heading's table is gone; the products of the list are still stored. The
            // page must then show no rows at all, rather than a list without its period.
            QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE tblShoppingHeader RENAME TO tblGone")));
        }
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        TPresetAnswers answers;
        // The answer is set in all three cases, but only the unreadable heading uses it; the count
        // of messages below checks that the other two stay silent.
        answers.AddAnswer(mrOk);
        page.RestoreLastRequest();
        const bool found = stored == QStringLiteral("list");
        QCOMPARE(answers.Messages().size(), stored == QStringLiteral("unreadable") ? 1 : 0);
        if (!answers.Messages().isEmpty()) {
            QCOMPARE(answers.Messages().constFirst().Icon, int(mtError));
            QVERIFY(answers.Messages().constFirst().Text.contains(QStringLiteral("tblShoppingHeader")));
        }
        // Without a readable request the page keeps its start values: 1 week from today, an empty
        // heading and an empty grid.
        QCOMPARE(double(FindChild<TPxNumEdit>(&page, "txtShoppingCount")->AsFloat()), found ? 3.0 : 1.0);
        QCOMPARE(FindChild<QComboBox>(&page, "cboShoppingDaysWeeks")->currentIndex(),
                 found ? ShoppingDays : ShoppingWeeks);
        QCOMPARE(FindChild<TPxDateEdit>(&page, "txtShoppingDayFrom")->Date(),
                 found ? DateOfDayNumber(Start) : Today());
        QCOMPARE(FindChild<QLabel>(&page, "lblShoppingHeading")->text(), found ? heading : QString());
        // Four rows are two headings with one product under each.
        QCOMPARE(FindChild<QTableView>(&page, "grdShopping")->model()->rowCount(), found ? 4 : 0);
    }

    // The heading of a list shown, prepared on the page or kept from before, follows a change of language.
    void theHeadingFollowsTheLanguage_data() {
        QTest::addColumn<bool>("prepared");
        QTest::newRow("prepared on the page") << true;
        QTest::newRow("kept from before") << false;
    }
    void theHeadingFollowsTheLanguage() {
        QFETCH(bool, prepared);
        QVERIFY(LoadLanguage(1));
        if (!prepared) {
            QVERIFY(PrepareShoppingList(m_db->Data(), ShoppingRequestOf(3, ShoppingDays)));
        }
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.RestoreLastRequest();
        if (prepared) {
            // Nothing is stored in this case, so the button prepares a list from the page's start
            // values.
            Find<QAbstractButton>(&page, "cmdCalculateShoppingList")->click();
        }
        auto* heading = Find<QLabel>(&page, "lblShoppingHeading");
        // LanguageText() looks the text up in the language now loaded, so the same check serves
        // for English here and for Polish after the switch.
        QVERIFY2(heading->text().startsWith(LanguageText(267)), qPrintable(heading->text()));
        const QString english = heading->text();
        QVERIFY(LoadLanguage(2));
        // The language is shared by the whole program. The guard puts English back even when one
        // of the checks below fails and leaves the function early.
        const auto restore = qScopeGuard([] { QVERIFY(LoadLanguage(1)); });
        page.ApplyLanguage();
        QVERIFY2(heading->text().startsWith(LanguageText(267)), qPrintable(heading->text()));
        // Both ends of the heading are compared, so a heading translated only in its first words
        // would fail.
        QVERIFY2(heading->text().endsWith(LanguageText(86)), qPrintable(heading->text()));
        QVERIFY(heading->text() != english);
    }

    // With the table Sweets deleted, Sugar must not drop out of the printout: it joins Salt under
    // the heading for products of no table.
    void productsOfADeletedTableArePrinted() {
        QVERIFY(LoadLanguage(1));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProductTable")));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1)));
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(m_db->Data(), ReportShopping, 0, report, &error), qPrintable(error));
        // Empty lines and outer spaces are dropped, so the comparison rests on the order of the
        // printed texts and not on the spacing of the layout. Each product gives a box to tick,
        // the amount and the name.
        QStringList lines;
        for (const QString& line : report.PlainText().split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                lines << line.trimmed();
            }
        }
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("Other products\n☐\n35 g\nSalt\n☐\n70 g\nSugar")),
                 qPrintable(text));
    }

    // Including people is a write: a refusal keeps the stored flags and tells the user why.
    void aRefusedInclusionIsReported() {
        // The trigger makes SQLite abort any update of tblPerson, which gives a real write error.
        // Its text is looked for in the message, so the check does not depend on the language of
        // the page.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("CREATE TRIGGER keepPeople BEFORE UPDATE ON tblPerson BEGIN "
                           "SELECT RAISE(ABORT, 'people are kept by a rule of this file'); END")));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        Find<QAbstractButton>(&page, "cmdIncludeNone")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().constFirst().Icon, int(mtError));
        QVERIFY(answers.Messages().constFirst().Text.contains(QStringLiteral("kept by a rule of this file")));
        // Ann was included by init(), so a 1 shows that the refused update left her flag alone.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_People FROM tblPerson")).toInt(), 1);
    }

    // A period longer than ten years is refused with a message, and the stored list stays.
    void aPeriodTooLongIsRefused_data() {
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        // The first two rows lie just past the limit: 522 x 7 = 3654 days against 3653 allowed,
        // while 521 weeks are 3647 days and fit. The third is beyond a 32-bit int, so it covers a
        // count that would not survive conversion to one.
        QTest::newRow("522 weeks") << 522.0 << ShoppingWeeks;
        QTest::newRow("3654 days") << 3654.0 << ShoppingDays;
        QTest::newRow("10^12 days") << 1e12 << ShoppingDays;
    }
    void aPeriodTooLongIsRefused() {
        QFETCH(double, count);
        QFETCH(int, unit);
        QVERIFY(LoadLanguage(2));
        QString heading;
        // A valid list is stored first, so that there is something the refused request could
        // wrongly replace.
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1), &heading));
        TShoppingPage page(m_db->Data(), Persons());
        page.ApplyLanguage();
        page.RestoreLastRequest();
        Find<TPxNumEdit>(&page, "txtShoppingCount")->SetAsFloat(count);
        Find<QComboBox>(&page, "cboShoppingDaysWeeks")->setCurrentIndex(unit);

        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        Find<QAbstractButton>(&page, "cmdCalculateShoppingList")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(
            answers.Messages().first().Text,
            QStringLiteral("Lista zakupów może obejmować najwyżej 3653 dni lub 521 tygodni (dziesięć lat). "
                           "Wpisz mniejszą liczbę."));
        QCOMPARE(Find<QLabel>(&page, "lblShoppingHeading")->text(), heading);
        QCOMPARE(Find<QTableView>(&page, "grdShopping")->model()->rowCount(), 4);
        // The page could keep its old rows while the stored list was lost, so the database is
        // asked too: salt still has the 35 g of one week.
        QCOMPARE(m_db->Value(QStringLiteral(
                                 "SELECT Shopping_Units FROM tblShopping WHERE Shopping_Product_Seq = :p"),
                             {{QStringLiteral(":p"), m_salt}})
                     .toDouble(),
                 35.0);
    }

    // Cancel, Escape and the window's close button stop a task that can be cancelled, also while it runs.
    void theProgressWindowCancels_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close") << "close";
        QTest::newRow("Cancel while the task runs") << "running";
    }
    void theProgressWindowCancels() {
        QFETCH(QString, how);
        QVERIFY(LoadLanguage(1));
        TfrmProcessing window;
        window.Start(QStringLiteral("Preparing the shopping list"), 4);
        // Cancelling is allowed per task, after Start(); without this call the button stays
        // hidden, as the last test checks.
        window.AllowCancel();
        auto* cancel = Find<QPushButton>(&window, "cmdCancel");
        QVERIFY(cancel->isVisible());
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(!window.Cancelled());
        if (how == QStringLiteral("Cancel")) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (how == QStringLiteral("Escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (how == QStringLiteral("close")) {
            // close() returns false when the window turns the request down. The request still
            // counts as a cancel, which the task learns from Cancelled().
            QVERIFY(!window.close());
            QVERIFY(window.isVisible()); // the window stays until its task ends
        } else {
            // The click waits among the events, which the window handles when the bar moves.
            QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
            window.SetStepCount(1);
            window.StepProgress();
            // One of the four steps given to Start() is done, so the bar stands at 25.
            QCOMPARE(Find<QProgressBar>(&window, "pbProgress")->value(), 25);
        }
        QVERIFY(window.Cancelled());
    }

    // Without AllowCancel() the window offers no button, ignores Escape and refuses to close, and
    // none of these attempts may set Cancelled().
    void aTaskThatCannotBeCancelledHasNoCancel() {
        QVERIFY(LoadLanguage(1));
        TfrmProcessing window;
        window.Start(QStringLiteral("Recalculating recipes"), 4);
        QVERIFY(!Find<QPushButton>(&window, "cmdCancel")->isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.close());
        QVERIFY(!window.Cancelled());
    }
};

// The tests use widgets, so they need the QApplication that this macro creates. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestShoppingPage)
#include "tst_shoppingpage.moc"
