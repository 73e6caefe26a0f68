// The standard keys: the main window's commands shown in its menus, Find and Delete on the page shown, Tab
// out of a list, Save and Print in the editors, Select All in every text box; and the search box that
// completes the name typed.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "TTestWindows.h"
#include "base/DialogHooks.h"
#include "base/TPresetAnswers.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "ui/catalogue/uEdit.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// Needed for a test table to carry a standard key in a column, which takes types known to the
// meta-object system.
Q_DECLARE_METATYPE(QKeySequence::StandardKey)

class TestKeys : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

    // The window is built on this database, so it is declared after it and is reset first in
    // cleanup. The reverse would leave the window with its data already gone.
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;

    // Looks inside the main window. The leading :: is required, because this member hides the free
    // function of the same name.
    template <typename T> T* Find(const char* name) const { return ::Find<T>(m_window.get(), name); }

    // Presses a standard key where the focus is, as the user does.
    static void Press(QKeySequence::StandardKey key) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keySequence(focus, QKeySequence(key));
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    // Runs before each case and each table row, so a product deleted by one row is back for the
    // next. The cases rely on exactly these two products, Butter before Milk: bu and mi find one
    // each, and Butter is the row that Delete removes.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("keys.dat"));
        m_db->AddProductTables({"Dairy"});
        m_db->AddProduct(QStringLiteral("Butter"), 717, 0.9, 81.1, 0.1, 5, 0, 1, 1);
        m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 2, 0, 1.03, 1);
        m_db->AddRecipe({.Name = "Soup", .People = 4, .CookedWeight = 2000, .Kcal = 50});
        m_db->AddPerson({.Name = "Ann", .Age = 34});
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        Show(*m_window);
    }
    void cleanup() {
        m_window.reset();
        m_db.reset();
    }

    void menusShowTheStandardKeys_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence::StandardKey>("key");
        QTest::newRow("open") << "OpenDietCalculator1" << QKeySequence::Open;
        QTest::newRow("new") << "CreateNewDietCalculator1" << QKeySequence::New;
        QTest::newRow("print") << "Print1" << QKeySequence::Print;
        QTest::newRow("quit") << "Exit1" << QKeySequence::Quit;
        QTest::newRow("find") << "Find1" << QKeySequence::Find;
        QTest::newRow("delete") << "Delete1" << QKeySequence::Delete;
        QTest::newRow("help") << "HelpPage1" << QKeySequence::HelpContents;
    }
    void menusShowTheStandardKeys() {
        QFETCH(QString, action);
        QFETCH(QKeySequence::StandardKey, key);
        auto* command = Find<QAction>(qPrintable(action));
        QCOMPARE(command->shortcut(), QKeySequence(key));
        QVERIFY(!command->text().isEmpty());
        // In a menu of the menu bar, where the menu shows its key beside it.
        const QList<QObject*> holders = command->associatedObjects();
        // An action can also sit on a toolbar or a window, which does not count here. One menu
        // whose own entry is visible is enough.
        QVERIFY(std::any_of(holders.cbegin(), holders.cend(), [](QObject* holder) {
            auto* menu = qobject_cast<QMenu*>(holder);
            return menu != nullptr && menu->menuAction()->isVisible();
        }));
    }

    void findPutsTheFocusInTheSearchBox_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("search");
        QTest::newRow("products") << PageProducts << "grdProduct"
                                  << "txtSearchProduct";
        QTest::newRow("recipes") << PageRecipes << "grdRecipe"
                                 << "txtSearchRecipe";
    }
    void findPutsTheFocusInTheSearchBox() {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, search);
        m_window->cmdClick(page);
        auto* box = Find<QLineEdit>(qPrintable(search));
        box->setText(QStringLiteral("bu"));
        // The focus starts in the list, so finding it in the box afterwards is the key's doing.
        Find<QWidget>(qPrintable(grid))->setFocus();
        Press(QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), box);
        // The text already there is chosen, so that typing replaces it.
        QCOMPARE(box->selectedText(), QStringLiteral("bu"));
    }

    // On a page without a search box the key must leave the focus alone, rather than send it to a
    // box on another page.
    void findOnAPageWithoutSearchBoxLeavesTheFocus() {
        m_window->cmdClick(PagePeople);
        auto* grid = Find<QWidget>("grdPeople");
        grid->setFocus();
        Press(QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    void deleteAsksBeforeDeletingTheChosenRow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("no: kept") << int(mrNo) << QStringList{"Butter", "Milk"};
        QTest::newRow("yes: deleted") << int(mrYes) << QStringList{"Milk"};
    }
    void deleteAsksBeforeDeletingTheChosenRow() {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        m_window->cmdClick(PageProducts);
        Find<QWidget>("grdProduct")->setFocus();
        // The answer is queued before the key, because the question comes up while Press is still
        // running. One message means that the user is asked once, whichever answer follows.
        TPresetAnswers answers;
        answers.AddAnswer(answer);
        Press(QKeySequence::Delete);
        QCOMPARE(answers.Messages().size(), 1);
        // The test chooses no row itself: Butter, the first, is the current one when the page
        // opens, so Yes leaves Milk.
        QCOMPARE(Names(m_db->Data().Lists().qryProduct, QStringLiteral("Product_Name")), left);
    }

    void deleteInTheSearchBoxDeletesText() {
        m_window->cmdClick(PageProducts);
        auto* box = Find<QLineEdit>("txtSearchProduct");
        Type(box, QStringLiteral("mi"));
        const QString typed = box->text(); // the search may complete the name
        // Moving the cursor also drops the selection, so Delete takes one character and not the
        // completed part: Milk becomes ilk.
        box->setCursorPosition(0);
        TPresetAnswers answers; // a question would fail the test
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), typed.mid(1));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 2);
    }

    void tabLeavesTheList_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::newRow("product list") << PageProducts << "grdProduct";
        QTest::newRow("person list") << PagePeople << "grdPeople";
        QTest::newRow("menu of the day") << PageCalendar << "grdMealMenu";
    }
    void tabLeavesTheList() {
        QFETCH(int, page);
        QFETCH(QString, grid);
        m_window->cmdClick(page);
        auto* list = Find<QAbstractItemView>(qPrintable(grid));
        list->setFocus();
        // A current cell matters: a table can take Tab to go from cell to cell, and here the key
        // must go on to the next control.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != list);
        // Needed beside the line above, which would also hold if no widget had the focus at all.
        QVERIFY(QApplication::focusWidget() != nullptr);
        // Back with Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), list);
    }

    void selectAllSelectsTheWholeTextOfEveryBox_data() {
        QTest::addColumn<QString>("window");
        for (const QString& window : TTestWindows::All()) {
            QTest::newRow(qPrintable(window)) << window;
        }
    }
    void selectAllSelectsTheWholeTextOfEveryBox() {
        QFETCH(QString, window);
        TTestWindows windows(QStringLiteral("selectall.dat"));
        std::unique_ptr<QWidget> shown = windows.Make(window);
        Show(*shown);
        const QList<QLineEdit*> edits = shown->findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits) {
            // The calendar's year and the parts of spin boxes are the controls' own business.
            const auto* parent = edit->parentWidget();
            // A spin box is looked for as the direct parent of the edit, a calendar one level
            // higher, as the parent's parent.
            if (qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
                (parent != nullptr &&
                 qobject_cast<const QCalendarWidget*>(parent->parentWidget()) != nullptr)) {
                continue;
            }
            // Must come before the visibility check, or a box on a page not in front would be
            // skipped untested.
            RevealPage(edit);
            if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) {
                continue;
            }
            edit->setFocus();
            // Digits suit number boxes as well as text boxes. The selection is compared with the
            // box's own text and not with 12, since a box may already hold text or complete what
            // is typed. The check for empty text matters: an empty selection would equal an empty
            // text and prove nothing.
            QTest::keyClicks(edit, QStringLiteral("12"));
            QVERIFY2(!edit->text().isEmpty(), qPrintable(edit->objectName()));
            QTest::keySequence(edit, QKeySequence::SelectAll);
            QVERIFY2(edit->selectedText() == edit->text(),
                     qPrintable(QStringLiteral("%1: \"%2\" of \"%3\"")
                                    .arg(edit->objectName(), edit->selectedText(), edit->text())));
        }
    }

    void escapeClosesAnOpenListOnly_data() {
        QTest::addColumn<QString>("window");
        for (const QString& window : TTestWindows::All()) {
            QTest::newRow(qPrintable(window)) << window;
        }
    }
    // Opens the list of each usable combo box in a window and presses Escape. The key must stop at
    // the list: if it went on to a dialog, that would be rejected and closed.
    void escapeClosesAnOpenListOnly() {
        QFETCH(QString, window);
        TTestWindows windows(QStringLiteral("escape.dat"));
        std::unique_ptr<QWidget> shown = windows.Make(window);
        Show(*shown);
        int closed = 0;
        if (auto* dialog = qobject_cast<QDialog*>(shown.get())) {
            // Counts any end of the dialog, accepted or rejected. A window that is not a dialog is
            // judged by its visibility alone.
            connect(dialog, &QDialog::finished, dialog, [&closed] { ++closed; });
        }
        const QList<QComboBox*> boxes = shown->findChildren<QComboBox*>();
        for (QComboBox* box : boxes) {
            RevealPage(box);
            if (!box->isVisible() || !box->isEnabled() || box->count() == 0) {
                continue;
            }
            box->setFocus();
            box->showPopup();
            QWidget* list = QApplication::activePopupWidget();
            QVERIFY2(list != nullptr, qPrintable(box->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(QApplication::activePopupWidget() == nullptr, qPrintable(box->objectName()));
            // Checked inside the loop, so that the message names the box whose Escape closed the
            // window.
            QVERIFY2(shown->isVisible() && closed == 0, qPrintable(box->objectName()));
        }
    }

    // The search box capitalises and completes the name typed, as fast as the user types (a key pressed
    // before the last one is let go), and Select All and typing start a new search.
    void searchCompletesWhatIsTyped() {
        m_window->cmdClick(PageProducts);
        auto* box = Find<QLineEdit>("txtSearchProduct");
        box->setFocus();
        QTest::keyPress(box, Qt::Key_M, Qt::NoModifier);
        QTest::keyPress(box, Qt::Key_I, Qt::NoModifier);
        QTest::keyRelease(box, Qt::Key_M, Qt::NoModifier);
        QTest::keyRelease(box, Qt::Key_I, Qt::NoModifier);
        QCOMPARE(box->text(), QStringLiteral("Milk"));
        QCOMPARE(box->selectedText(), QStringLiteral("lk"));
        QTest::keySequence(box, QKeySequence::SelectAll);
        QCOMPARE(box->selectedText(), QStringLiteral("Milk"));
        // Typing over a full selection must begin a new name, not extend Milk: bu gives Bu plus
        // the selected tter, and the list moves to that row.
        QTest::keyClicks(box, QStringLiteral("bu"));
        QCOMPARE(box->text(), QStringLiteral("Butter"));
        QCOMPARE(box->selectedText(), QStringLiteral("tter"));
        QCOMPARE(Find<TDataGrid>("grdProduct")->currentIndex().data().toString(), QStringLiteral("Butter"));
    }

    void saveKeySavesAnEditor() {
        TfrmEdit window(0, QString(), GroupKindProductTable);
        Show(window);
        Type(&window, "txtName", QStringLiteral("Spices"));
        // The button's tool tip must show the key in the platform's notation, such as Ctrl+S.
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("cmdSave"))
                    ->toolTip()
                    .contains(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
        Press(QKeySequence::Save);
        // A dialog's result starts as Rejected, so Accepted shows that the key made the editor
        // accept. The name is then looked up in the shared list to show that the new table was
        // stored.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(ProductTableList().FindByName(QStringLiteral("Spices")) != nullptr);
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
