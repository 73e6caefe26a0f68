// The calendar page: the day shown, its commands and the menus they change.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TMenuGrid.h"
#include "model/TPerson.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TDataSetModel.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>

namespace {

// Tuesday: day 2 of the weekly cycle that starts on Monday 1 January 2024.
const QDate Tuesday(2026, 12, 15);
// Also cycle day 2: it lies 1086 days after the cycle's start, and 1086 mod 7 is 1, the second
// day. A change to the cycle made from Tuesday must therefore show here too.
const QDate NextTuesday(2026, 12, 22);

} // namespace

// Each case drives the calendar page of a real main window over a fresh database. Cases call the
// page's commands or press its keys, then compare three places that must agree: the menu in the
// shared MenuState, the texts on the page, and the rows of tblCalendar (a date's own menu) and
// tblDayCycle (the repeating one). Questions and error boxes are answered by a TPresetAnswers
// object, whose answers must be queued before the command that asks.
class TestCalendar : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    // Qt Test runs this once, before the first init, so the services are in place when the first
    // window is built.
    void initTestCase() { InstallUiServices(); }

    // Runs before each case. The products, persons and cycle row go in before the window is built
    // on the same data, so the window starts with them present.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("calendar.dat"));
        // 250 kcal per 100 g and 40 g a slice, so the two slices of the cycle row weigh 80 g and
        // give the 200 kcal that several cases expect.
        m_bread = m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 3, 48, 1, 40);
        // 52 kcal per 100 g and 150 g apiece: one apple adds 78 kcal.
        m_apple = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8, 1, 150);
        // Added first, so this person has key 1, which the rows below and in the cases use as a
        // literal. The page starts on her.
        m_db->AddPerson({.Name = "Ann",
                         .ProteinMin = 50,
                         .ProteinMax = 60,
                         .FatMin = 150,
                         .FatMax = 200,
                         .CarbMin = 30,
                         .CarbMax = 50});
        // Key 2, with targets that differ from Ann's in every range and no cycle rows, so a page
        // still showing the first person's data is noticed.
        m_db->AddPerson({.Name = "Ben",
                         .ProteinMin = 70,
                         .ProteinMax = 90,
                         .FatMin = 190,
                         .FatMax = 260,
                         .CarbMin = 50,
                         .CarbMax = 70});
        // Ann's cycle day 2: two slices of bread for breakfast.
        m_db->AddCycleItem({.Person = 1,
                            .Day = 2,
                            .Type = 3,
                            .Seq = m_bread,
                            .MealType = 1,
                            .Qty = 2,
                            .Measure = 1,
                            .Language = 226});
        // The window works on the household's data without owning it, which fixes the order in
        // cleanup.
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_page = m_window->CalendarPage();
        // QCalendarWidget emits no signal when the date is already the selected one, so the menu
        // is also loaded explicitly with ShowMenu instead of relying on the selection change.
        Find<QCalendarWidget>(m_page, "Calendar")->setSelectedDate(Tuesday);
        m_page->ShowMenu(Tuesday);
    }
    // The window goes first because it was built on the database's data. m_page points into the
    // window and is invalid from here until the next init sets it again.
    void cleanup() {
        m_window.reset();
        m_db.reset();
    }

    // Tuesday has no rows in tblCalendar, so the page falls back to tblDayCycle. Row 0 of the grid
    // carries no item, which is why the bread is looked for in row 1.
    void aDayWithoutItsOwnMenuShowsItsCycleDay() {
        TMealMenuList& menu = *MenuState().CurrentMenu;
        QCOMPARE(menu.MenuKind, MenuKindCycle);
        QCOMPARE(menu.Count(), 1);
        QCOMPARE(CellText(Find<QAbstractItemView>(m_page, "grdMealMenu"), 1, 0).trimmed(),
                 QStringLiteral("Bread"));
        QCOMPARE(Find<QLabel>(m_page, "lblMenu_Kcal")->text(), QStringLiteral("200")); // 80 g at 250 kcal
        QCOMPARE(Find<QLabel>(m_page, "Protein")->text(), QStringLiteral("50-60"));    // Ann's targets
    }

    // Adding to a day that only shows its cycle menu first turns that menu into the day's own: the
    // bread is written to tblCalendar along with the apple, while tblDayCycle keeps its single
    // row.
    void addingAnItemGivesTheDayItsOwnMenu() {
        // Must be set up before AddItem, which does not return until the modal editor is closed;
        // the callback fills it in and saves from inside that call.
        WhenModal([](QWidget* editor) {
            Choose(editor, "cboProducts", QStringLiteral("Apple"));
            Type(editor, "txtMealProduct_Qty", QStringLiteral("1"));
            Click(editor, "cmdSave");
        });
        m_page->AddItem();
        const int day = DayNumber(Tuesday);
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Calendar_Date = %1").arg(day))
                .toInt(),
            2); // the cycle's bread and the new apple
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(),
                 1); // the cycle stays
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCalendar);
        QCOMPARE(Find<QLabel>(m_page, "lblMenu_Kcal")->text(), QStringLiteral("278")); // 200 + 78
    }

    // Walks one day through its states: cycle menu, own menu, emptied own menu, own menu moved
    // into the cycle, and finally a cleared cycle day. The steps build on each other, so their
    // order matters.
    void clearingAndUpdatingTheCycle() {
        TPresetAnswers answers;
        // The copy is taken from the cycle menu, but the paste always stores under the date shown,
        // so the kind changes even though the items are the same.
        m_page->CopyMenu();
        m_page->PasteMenu(); // the day's own menu now: the same bread
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCalendar);
        m_page->PreparePopup();
        // Updating the cycle is offered only while the day has its own menu; the same action is
        // hidden further down, once the cycle's menu is shown.
        QVERIFY(Find<QAction>(m_page, "mnuUpdateCycle")->isVisible());
        QCOMPARE(Find<QAction>(m_page, "mnuClearMenu")->text(), LanguageText(292));

        // Its own menu into the cycle: every date on cycle day 2 shows it, the date has no own rows.
        MenuState().CurrentMenu->Delete(0);
        // Delete changes the list in memory; this call writes it. With no rows left for the date,
        // the next ShowMenu finds nothing of its own and falls back to the cycle.
        QVERIFY(MenuState().CurrentMenu->SaveCalendarDay(m_db->Data()));
        m_page->ShowMenu(Tuesday);
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCycle); // an emptied own menu is none
        m_db->AddCalendarItem({.Person = 1,
                               .Day = DayNumber(Tuesday),
                               .Type = 3,
                               .Seq = m_apple,
                               .MealType = 2,
                               .Qty = 1,
                               .Measure = 1});
        m_page->ShowMenu(Tuesday);
        // Moves the apple from the date into cycle day 2, where it replaces the bread: tblCalendar
        // ends empty, and tblDayCycle still has one row, as the count after the refused clear
        // shows.
        m_page->UpdateCycle();
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(), 0);
        // Another date on the same cycle day proves that the apple now comes from the cycle and
        // not from anything stored for Tuesday.
        m_page->ShowMenu(NextTuesday);
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCycle);
        QCOMPARE(MenuState().CurrentMenu->At(0).Name, QStringLiteral("Apple"));
        m_page->PreparePopup();
        QVERIFY(!Find<QAction>(m_page, "mnuUpdateCycle")->isVisible());

        // Clearing the cycle day asks first; No keeps it.
        answers.AddAnswer(mrNo);
        m_page->ClearMenu();
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), 1);
        answers.AddAnswer(mrYes);
        m_page->ClearMenu();
        // The question has to name the cycle day and not the date, since clearing it changes every
        // date that falls on day 2.
        QVERIFY2(
            answers.Messages().last().Text.contains(QStringLiteral("day 2 of the menu cycle of “%1”")
                                                        .arg(MenuState().CurrentMenu->Person.Person_Name)),
            qPrintable(answers.Messages().last().Text));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), 0);
        // The page reloads after the clear: with neither own nor cycle rows, the menu is empty.
        QCOMPARE(MenuState().CurrentMenu->Count(), 0);
    }

    // The counterpart of clearing a cycle day: here only the date's own rows go, and the cycle
    // menu they covered shows again with its one item.
    void clearingTheDaysOwnMenuBringsBackTheCycle() {
        TPresetAnswers answers;
        m_page->CopyMenu();
        m_page->PasteMenu();
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCalendar);
        answers.AddAnswer(mrYes);
        const TMealMenuList& menu = *MenuState().CurrentMenu;
        // Built before the clear, which reloads the menu, so that it holds the texts of the menu
        // the question is about.
        const QString expected =
            QStringLiteral("menu of “%1” for %2?").arg(menu.Person.Person_Name, menu.DateText);
        // An empty name or date would still match a question that left the same place empty, so
        // both must have text for the comparison below to mean anything.
        QVERIFY(!menu.Person.Person_Name.isEmpty());
        QVERIFY(!menu.DateText.isEmpty());
        m_page->ClearMenu();
        QVERIFY2(answers.Messages().last().Text.contains(expected),
                 qPrintable(answers.Messages().last().Text));
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCycle);
        QCOMPARE(MenuState().CurrentMenu->Count(), 1);
    }

    // A paste or a clear that the data file refuses keeps the stored menu and tells the user why.
    void refusedMenuWritesAreReported() {
        TPresetAnswers answers;
        // The trigger makes SQLite abort each insert into tblCalendar, so the paste fails in the
        // database itself and its message text can be followed to the user.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("CREATE TRIGGER keepCalendar BEFORE INSERT ON tblCalendar BEGIN "
                           "SELECT RAISE(ABORT, 'menus are kept by a rule of this file'); END")));
        // A BEFORE DELETE trigger runs per deleted row; the bread in the cycle is the row that
        // sets it off.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("CREATE TRIGGER keepCycle BEFORE DELETE ON tblDayCycle BEGIN "
                           "SELECT RAISE(ABORT, 'menus are kept by a rule of this file'); END")));
        m_page->CopyMenu();
        answers.AddAnswer(mrOk);
        m_page->PasteMenu();
        // A paste asks nothing, so the only message is the error. The menu shown afterwards is
        // still the cycle's, matching what is stored.
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().last().Icon, int(mtError));
        QVERIFY(answers.Messages().last().Text.contains(QStringLiteral("kept by a rule of this file")));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(), 0);
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCycle);

        // Two answers for one command: Yes to the question whether to clear, then OK to the error
        // that follows. With the paste's error that makes the three messages counted below.
        answers.AddAnswer(mrYes);
        answers.AddAnswer(mrOk);
        m_page->ClearMenu();
        QCOMPARE(answers.Messages().size(), 3);
        QCOMPARE(answers.Messages().last().Icon, int(mtError));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), 1);
        // The list on the page keeps its item too: a failed clear must not leave an empty menu on
        // screen over a row that is still stored.
        QCOMPARE(MenuState().CurrentMenu->Count(), 1);
    }

    // One copy serves two pastes: the copied items outlive both a change of person and the switch
    // to the special menu, and each paste stores them under the person and day shown at that
    // moment.
    void copyAndPasteAcrossPersonsAndIntoTheSpecialMenu() {
        m_page->CopyMenu();
        Choose(m_page, "cboPerson", QStringLiteral("Ben"));
        QCOMPARE(MenuState().CurrentMenu->Person.Person_Name, QStringLiteral("Ben"));
        // This person has no rows for the date or its cycle day, so anything shown here would be
        // left over from the previous person.
        QCOMPARE(MenuState().CurrentMenu->Count(), 0);
        QCOMPARE(Find<QLabel>(m_page, "Protein")->text(), QStringLiteral("70-90"));
        m_page->PasteMenu();
        QCOMPARE(
            m_db->Value(QStringLiteral(
                            "SELECT COUNT(*) FROM tblCalendar WHERE Person_Seq = 2 AND Calendar_Date = %1")
                            .arg(DayNumber(Tuesday)))
                .toInt(),
            1);
        m_page->ChooseSpecialMenu();
        QCOMPARE(MenuState().CurrentMenu->MenuDate, SpecialMenuDay);
        m_page->PasteMenu();
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindSpecial);
        // The special menu is stored in tblCalendar like any date, under day 0.
        QCOMPARE(
            m_db->Value(QStringLiteral(
                            "SELECT COUNT(*) FROM tblCalendar WHERE Person_Seq = 2 AND Calendar_Date = 0"))
                .toInt(),
            1);
        // Clearing Ben's special menu leaves Ann's.
        m_db->AddCalendarItem(
            {.Person = 1, .Day = 0, .Type = 3, .Seq = m_apple, .MealType = 1, .Qty = 1, .Measure = 1});
        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        m_page->ClearMenu();
        QVERIFY2(answers.Messages().last().Text.contains(QStringLiteral("special menu of “Ben”")),
                 qPrintable(answers.Messages().last().Text));
        // The query leaves out the person on purpose: one remaining row on day 0 is the apple just
        // added for person 1, so the clear was limited to the person shown.
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Calendar_Date = 0")).toInt(),
            1);
        // Choosing a day leaves the special menu.
        auto* calendar = Find<QCalendarWidget>(m_page, "Calendar");
        // QCalendarWidget emits clicked only for a mouse click, and Tuesday is already selected,
        // so selecting it again would signal nothing. Emitting the signal stands for the click.
        Q_EMIT calendar->clicked(Tuesday);
        QVERIFY(!m_page->SpecialMode());
        QVERIFY(Find<QAction>(m_page, "CalendarMenu1")->isChecked());
        // The first paste gave this person an own menu for Tuesday, so the cycle is not consulted.
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCalendar);
    }

    // Refuses one deletion with the Delete key and accepts one through DeleteItem, so both ways in
    // are seen to ask.
    void deletingAnItemAsksFirst() {
        for (const auto& [product, qty] : {std::pair{m_bread, 2}, std::pair{m_apple, 1}}) {
            m_db->AddCalendarItem({.Person = 1,
                                   .Day = DayNumber(Tuesday),
                                   .Type = 3,
                                   .Seq = product,
                                   .MealType = 1,
                                   .Qty = double(qty),
                                   .Measure = 1});
        }
        m_page->ShowMenu(Tuesday);
        // Two and not three: once a date has own rows, the cycle's bread is not mixed in.
        QCOMPARE(MenuState().CurrentMenu->Count(), 2);
        TPresetAnswers answers;
        auto* grid = Find<QTableView>(m_page, "grdMealMenu");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        answers.AddAnswer(mrNo);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(MenuState().CurrentMenu->Count(), 2);
        // Selected again so that the second deletion does not depend on where the refused one left
        // the current row.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        answers.AddAnswer(mrYes);
        m_page->DeleteItem();
        QCOMPARE(answers.Messages().size(), 2);
        QCOMPARE(MenuState().CurrentMenu->Count(), 1);
        // The question names the item deleted, not the one kept.
        const QString kept = MenuState().CurrentMenu->At(0).Name;
        // The item in row 1 depends on how the menu is sorted, so the test works out from the item
        // left which one must have been named.
        const QString asked = answers.Messages().last().Text;
        QVERIFY2(!asked.contains(kept), qPrintable(asked));
        const QString deleted =
            kept == QStringLiteral("Bread") ? QStringLiteral("Apple") : QStringLiteral("Bread");
        QVERIFY2(asked.contains(QStringLiteral("“%1”").arg(deleted)), qPrintable(asked));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(), 1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        m_page->DeleteItem(); // a row without an item: no question
        QCOMPARE(answers.Messages().size(), 2);
    }

    // The same apple at breakfast and at lunch shows the same texts in its two rows: each row opens (and
    // deletes) its own item, which the row carries, whatever its texts say.
    void eachRowOpensItsOwnItem_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("mealType");
        for (const QString& how :
             {QStringLiteral("return"), QStringLiteral("enter"), QStringLiteral("double click")}) {
            // Row 0 carries no item, so breakfast's apple is in row 1 and lunch's in row 4. Meal
            // types count from 1: breakfast is 1 and lunch is 3. Three ways of opening times two
            // rows give six cases.
            QTest::addRow("breakfast, %s", qPrintable(how)) << 1 << how << 1;
            QTest::addRow("lunch, %s", qPrintable(how)) << 4 << how << 3;
        }
    }
    void eachRowOpensItsOwnItem() {
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(int, mealType);
        // QString::arg replaces every occurrence of the lowest-numbered marker, so the day goes
        // into all three rows and the apple into two: lunch and breakfast, with the bread at
        // breakfast between them.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral(
                "INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
                "Calendar_Meal_Type, Calendar_Qty, Calendar_Measure_Seq) VALUES (1, %1, 3, %2, 3, 1, 1), "
                "(1, %1, 3, %3, 1, 1, 1), (1, %1, 3, %2, 1, 1, 1)")
                .arg(DayNumber(Tuesday))
                .arg(m_apple)
                .arg(m_bread)));
        // The rows were written with plain SQL, behind the page's back, so it has to load them.
        m_page->ShowMenu(Tuesday);
        auto* grid = Find<QTableView>(m_page, "grdMealMenu");
        const QAbstractItemModel& rows = *grid->model();
        // Establishes the premise: all texts of the two rows are equal, so only the item index
        // carried by the row can tell them apart.
        for (int column = 0; column < rows.columnCount(); ++column) {
            QCOMPARE(rows.index(1, column).data(), rows.index(4, column).data());
        }
        // MenuItemRole gives the item's index in the current menu, which differs from the grid row
        // because rows without items are counted there too.
        const int item = rows.index(row, 0).data(MenuItemRole).toInt();
        QCOMPARE(MenuState().CurrentMenu->At(item).MealType, mealType);

        grid->setCurrentIndex(rows.index(row, 1));
        int opened = 0;
        // Queued before the editor is opened and run by its modal event loop. The reference to
        // opened stays valid because the opening call waits until Cancel closes the editor.
        QTimer::singleShot(0, [&opened] {
            QWidget* editor = QApplication::activeModalWidget();
            // The box lists the meal types in order from 1, so index 2 means type 3, lunch.
            opened = Find<QComboBox>(editor, "cboMealType")->currentIndex() + 1;
            editor->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
        });
        if (how == QLatin1String("double click")) {
            Q_EMIT grid->doubleClicked(rows.index(row, 1));
        } else {
            QTest::keyClick(grid, how == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter);
        }
        // opened starts at 0, which is no meal type used here, so the comparison cannot pass by
        // its starting value.
        QCOMPARE(opened, mealType);

        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        grid->setCurrentIndex(rows.index(row, 0));
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(answers.Messages().size(), 1);
        // Deleting breakfast's apple must leave type 3, deleting lunch's must leave type 1.
        // Removing by product or by text could hit the wrong one.
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Calendar_Meal_Type FROM tblCalendar WHERE Calendar_Seq = %1")
                            .arg(m_apple))
                .toInt(),
            mealType == 1 ? 3 : 1); // the other apple stays
    }

    // A day reached with the keys is loaded as a click loads it: the heading names it and an item added
    // is stored under it.
    void keysMoveToADayAndLoadIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("day");
        // Qt::Key values travel as int in the data table and are cast back when the key is
        // pressed.
        QTest::newRow("right") << int(Qt::Key_Right) << Tuesday.addDays(1);
        QTest::newRow("left") << int(Qt::Key_Left) << Tuesday.addDays(-1);
        QTest::newRow("down") << int(Qt::Key_Down) << NextTuesday;
        QTest::newRow("up") << int(Qt::Key_Up) << Tuesday.addDays(-7);
        QTest::newRow("page down") << int(Qt::Key_PageDown) << Tuesday.addMonths(1);
        QTest::newRow("page up") << int(Qt::Key_PageUp) << Tuesday.addMonths(-1);
        QTest::newRow("home") << int(Qt::Key_Home) << QDate(Tuesday.year(), Tuesday.month(), 1);
        QTest::newRow("end") << int(Qt::Key_End)
                             << QDate(Tuesday.year(), Tuesday.month(), Tuesday.daysInMonth());
    }
    void keysMoveToADayAndLoadIt() {
        QFETCH(int, key);
        QFETCH(QDate, day);
        // The window is shown and exposed first, so the key goes to a visible calendar.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Starting from the special menu lets the same key press also prove that moving to a day
        // leaves it.
        m_page->ChooseSpecialMenu();
        auto* calendar = Find<QCalendarWidget>(m_page, "Calendar");
        // The days are drawn by an item view inside QCalendarWidget, and that view handles the
        // movement keys. Its class is private to Qt, so it is found by its base class.
        QWidget* view = calendar->findChild<QAbstractItemView*>();
        QVERIFY(view != nullptr);
        QTest::keyClick(view, static_cast<Qt::Key>(key));
        QCOMPARE(m_page->CalendarDate(), day);
        // Moving to a day leaves the special menu, as a click does.
        QVERIFY(!m_page->SpecialMode());
        QCOMPARE(MenuState().CurrentMenu->MenuDate, DayNumber(day));
        // The heading is compared in the program's language; in English, Page Down gives “Friday,
        // 15 January 2027”.
        const QString date = LanguageLocale().toString(day, QStringLiteral("dddd, dd MMMM yyyy"));
        QVERIFY2(Find<QLabel>(m_page, "lblMenuDate")->text().contains(date),
                 qPrintable(Find<QLabel>(m_page, "lblMenuDate")->text()));

        WhenModal([](QWidget* editor) {
            Choose(editor, "cboProducts", QStringLiteral("Apple"));
            Click(editor, "cmdSave");
        });
        m_page->AddItem();
        // Compared with the menu's own count because the number varies: Down, Up and Home land on
        // Tuesdays, where the cycle's bread is stored with the apple and makes two rows, while the
        // other keys give one.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Calendar_Date = %1")
                                 .arg(DayNumber(day)))
                     .toInt(),
                 MenuState().CurrentMenu->Count());
        // No row may land on Tuesday or on day 0, the days shown before the key was pressed.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Calendar_Date <> %1")
                                 .arg(DayNumber(day)))
                     .toInt(),
                 0);
    }

    // The special menu is the person's own rows alone. Without any, the page says so, and neither Clear
    // nor the cycle update touches the cycle day into which day 0 falls.
    void aPersonWithoutASpecialMenu() {
        // Day 0 also maps to some cycle day. Giving that day an item means that a wrong fallback
        // to the cycle shows up as a count of 1 where 0 is expected.
        const int cycleDay =
            CycleDayOf(SpecialMenuDay, DayNumber(Global().MenuCycleStart), CycleLength(Global().MenuCycle));
        m_db->AddCycleItem(
            {.Person = 1, .Day = cycleDay, .Type = 3, .Seq = m_apple, .MealType = 4, .Qty = 1, .Measure = 1});
        const int cycleRows = m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt();
        m_page->ChooseSpecialMenu();
        // The reference is used through all the switches below, so this case relies on the page
        // refilling the same list object and not replacing it.
        TMealMenuList& menu = *MenuState().CurrentMenu;
        QCOMPARE(menu.MenuDate, SpecialMenuDay);
        QCOMPARE(menu.MenuKind, MenuKindSpecial);
        QCOMPARE(menu.Count(), 0);
        QCOMPARE(Find<QLabel>(m_page, "lblMenuDate")->text(), LanguageText(293));
        QCOMPARE(Find<QLabel>(m_page, "panMenuLoadedFrom")->text(), LanguageText(410));
        m_page->PreparePopup();
        // A special menu belongs to no date, so there is no cycle day to update from it.
        QVERIFY(!Find<QAction>(m_page, "mnuUpdateCycle")->isVisible());
        QVERIFY(!Find<QAction>(m_page, "mnuClearMenu")->isEnabled());
        QCOMPARE(Find<QAction>(m_page, "mnuClearMenu")->text(), LanguageText(262));

        // Even run, the commands leave the cycle alone.
        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        m_page->ClearMenu();
        // The question names the person shown.
        QVERIFY2(answers.Messages().last().Text.contains(
                     QStringLiteral("special menu of “%1”").arg(menu.Person.Person_Name)),
                 qPrintable(answers.Messages().last().Text));
        QVERIFY(!menu.Person.Person_Name.isEmpty());
        m_page->UpdateCycle();
        // The model refuses by itself as well, so the cycle does not depend on the page hiding the
        // action.
        QVERIFY(!menu.UpdateCycle(m_db->Data()));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), cycleRows);

        // Once it has items, the special menu shows them with its own heading.
        m_page->CopyMenu();
        // Back on Tuesday, the second copy replaces the empty one taken from the special menu,
        // which is why the paste below yields exactly one item.
        m_page->ChooseCalendarMenu();
        m_page->CopyMenu(); // Tuesday's bread
        m_page->ChooseSpecialMenu();
        m_page->PasteMenu();
        QCOMPARE(menu.MenuKind, MenuKindSpecial);
        QCOMPARE(menu.Count(), 1);
        QCOMPARE(Find<QLabel>(m_page, "panMenuLoadedFrom")->text(), LanguageText(293) + QLatin1Char(' '));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), cycleRows);
    }

    // The calendar begins the day after day 0, which holds the special menu.
    void noDateIsTheSpecialMenusDay() {
        auto* calendar = Find<QCalendarWidget>(m_page, "Calendar");
        // Asks for day 0, which is below the calendar's minimum, so QCalendarWidget moves the
        // selection to day 1. The selection change alone loads the menu; ShowMenu is not called
        // here.
        calendar->setSelectedDate(DateOfDayNumber(SpecialMenuDay));
        QCOMPARE(calendar->selectedDate(), DateOfDayNumber(SpecialMenuDay + 1));
        QCOMPARE(MenuState().CurrentMenu->MenuKind, MenuKindCycle);
        QCOMPARE(MenuState().CurrentMenu->MenuDate, 1);
    }

    // At 4.184 kJ per kcal, the 200 kcal of bread make 836.8, shown rounded as 837. The label
    // keeps its name and only its text and caption change.
    void energyInKilojoules() {
        Find<QAction>(m_window.get(), "UseKJules1")->trigger();
        QCOMPARE(Find<QLabel>(m_page, "lblMenu_Kcal")->text(), QStringLiteral("837")); // 200 kcal
        QCOMPARE(Find<QLabel>(m_page, "lblMenu_KcalCaption")->text(), QStringLiteral("kJ"));
        // Puts the unit back, so a setting that outlives the window cannot change the energy texts
        // other cases expect.
        Find<QAction>(m_window.get(), "UseKcal1")->trigger();
    }

    // The person's targets are read by key: the people page keeps the row it shows.
    void showingAPersonsMenuLeavesThePeoplePageOnItsRow() {
        TDataSet& people = PeopleRows();
        // Rows count from 0, so this is Ann. Looking up Ben's targets by moving this shared data
        // set would leave it on row 1 and change what the people page shows.
        people.SetRecNo(0);
        Choose(m_page, "cboPerson", QStringLiteral("Ben"));
        QCOMPARE(Find<QLabel>(m_page, "Protein")->text(), QStringLiteral("70-90"));
        QCOMPARE(people.RecNo(), 0);
        QCOMPARE(people.FieldByName(QStringLiteral("Person_Name")).toString(), QStringLiteral("Ann"));
    }

    // A person that another program adds shows in the person box and on the people page alike.
    void aPersonAddedElsewhereShowsOnBothPages() {
        // Writes through the file's path and not through the window's data, as a second program
        // would, so the open data set learns of it only through the check that follows.
        RunOnFile(m_db->Path(), QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES ('Cid')"));
        m_db->Data().CheckOutsideChanges();
        QCOMPARE(PeopleRows().RecordCount(), 3);
        auto* box = Find<QComboBox>(m_page, "cboPerson");
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(2), QStringLiteral("Cid"));
        // The box is refilled to take in the new person but must keep its selection, or the page
        // would switch to somebody else's menu.
        QCOMPARE(box->currentText(), QStringLiteral("Ann"));
    }

private:
    // Declared before the window, so that it is destroyed after it even when cleanup has not run.
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
    // Owned by the window and never deleted here; usable only between init and cleanup.
    TCalendarPage* m_page = nullptr;
    // The product keys handed out by AddProduct, set anew for each case's database and used in
    // rows and queries.
    int m_bread = 0;
    int m_apple = 0;

    // The rows of the people page's grid.
    TDataSet& PeopleRows() const { return Find<TDataGrid>(m_window.get(), "grdPeople")->Model().DataSet(); }
};

// Creates the QApplication the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
