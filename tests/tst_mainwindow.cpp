// The main window: frame, pages and navigation, captions and languages, the energy unit, help, and the
// product, recipe and person lists.

#include "GuiTestSupport.h"
#include "RankedSearchCases.h"
#include "THousehold.h"
#include "base/Clock.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/NameOrder.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "data/LoadLanguage.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/Deletions.h"
#include "model/TMeasure.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/UiServices.h"
#include "ui/main/uHelp.h"
#include "ui/main/uMain.h"
#include "ui/recipes/TRecipesPage.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

using TCommand = void (TfrmMain::*)();

} // namespace

// Lets a pointer to a command method travel in a test data column, which stores its values as
// QVariant. The macro has to stand in the global namespace, outside the unnamed one above.
Q_DECLARE_METATYPE(TCommand)

class TestMainWindow : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    // Gives each run five products, three recipes and one person, on which the cases base their
    // counts. Cheese is added after Milk and apricot is in lower case, so neither the order of
    // adding nor a comparison that heeds case gives the order by name. The last number of a
    // product is its table: 1 puts Butter, Milk and Cheese in Dairy, 2 the others in Fruit.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("main.dat"));
        m_db->AddProductTables({"Dairy", "Fruit"});
        m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8, 1, 150, 1, 2);
        m_db->AddProduct(QStringLiteral("apricot"), 48, 1.4, 0.4, 11.1, 1, 35, 1, 2);
        m_db->AddProduct(QStringLiteral("Butter"), 717, 0.9, 81.1, 0.1, 5, 0, 1, 1);
        m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 2, 0, 1.03, 1);
        // The same protein as Butter, 0.9, which gives sortingByCaptions a tie to settle.
        m_db->AddProduct(QStringLiteral("Cheese"), 402, 0.9, 33, 1.3, 5, 0, 1, 1);
        m_db->AddRecipe({.Name = "Soup", .People = 4, .CookedWeight = 2000, .Kcal = 50});
        m_db->AddRecipe({.Name = "Cake", .People = 8, .CookedWeight = 800, .Kcal = 400});
        m_db->AddRecipe({.Name = "Stew", .People = 2, .CookedWeight = 1000, .Kcal = 120});
        m_db->AddPerson({.Name = "Ann", .Age = 34});
        // Built after the data is in the file, so its lists start with these rows.
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        // Clicks, keys and focus need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() {
        // The window works on the data of m_db, so it has to go first.
        m_window.reset();
        m_db.reset();
    }

    void frameShowsTitleStatusAndMenu() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("main.dat – ") + LanguageText(57));
        QCOMPARE(Find<QLabel>("lblStatus")->text(), QLatin1Char(' ') + m_db->Path());
        QCOMPARE(Find<QMenu>("File1")->title(), LanguageText(97));
        QCOMPARE(Find<QAction>("Exit1")->text(), LanguageText(98));
        QVERIFY(m_window->minimumWidth() >= 800 && m_window->minimumHeight() >= 439);
    }

    void startsOnTheWelcomePageWithListsByName() {
        QCOMPARE(m_window->CurrentPage(), PageWelcome);
        QCOMPARE(m_window->HelpContext(), 1000);
        // The page is already written to the file at the start, not just when the user changes it.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT System_Tab FROM tblSystem")).toInt(), PageWelcome);
        // apricot stands between Apple and Butter: the order by name ignores case, where a plain
        // comparison would put it last.
        QCOMPARE(Names(m_db->Data().Lists().qryProduct, QStringLiteral("Product_Name")),
                 (QStringList{"Apple", "apricot", "Butter", "Cheese", "Milk"}));
        QCOMPARE(Names(m_db->Data().Lists().qryRecipe, QStringLiteral("Recipe_Name")),
                 (QStringList{"Cake", "Soup", "Stew"}));
        // isHidden asks about the label's own state. isVisible would also be false for a label on
        // a page that is not the one shown.
        QVERIFY(!Find<QLabel>("imgArrDn")->isHidden());
        QVERIFY(Find<QLabel>("imgArrUp")->isHidden());
    }

    void olderFileIsUpgradedBeforeTheWindowShowsIt() {
        // The file is made old while no window is open on it; the next window then finds it as an
        // older program would have left it.
        m_window.reset();
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = 1")));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 393")));
        TfrmMain window(m_db->Data());
        QCOMPARE(m_db->Data().DataVersion(), CurrentDataVersion);
        // The text deleted above has to be back once the new window stands.
        QVERIFY(!LanguageText(393).isEmpty());
        const QString label = window.findChild<QLabel*>(QStringLiteral("lblDataVersion"))->text();
        QCOMPARE(label, LanguageText(514).arg(CurrentDataVersion));
        // If text 514 had no place for the number, arg would leave it as it is and the comparison
        // above would still hold. This check makes sure that the number is shown.
        QVERIFY(label.endsWith(QString::number(CurrentDataVersion)));
    }

    // The calendar opens on the clock's today.
    void theCalendarOpensOnToday() {
        m_window.reset();
        // Stands before the window is built, as the calendar's opening date is what this case
        // checks, and lives until the case ends.
        const TFixedToday today(QDate(2031, 2, 3));
        TfrmMain window(m_db->Data());
        QCOMPARE(window.findChild<QCalendarWidget*>(QStringLiteral("Calendar"))->selectedDate(),
                 QDate(2031, 2, 3));
    }

    // Each row names the label to click, the page it opens and the help context that goes with
    // that page.
    void pageSwitches_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("helpContext");
        QTest::newRow("products") << "cmdProducts" << PageProducts << 2010;
        QTest::newRow("recipes") << "cmdRecipes" << PageRecipes << 2020;
        QTest::newRow("people") << "cmdPeople" << PagePeople << 2030;
        QTest::newRow("calendar") << "cmdCalendar" << PageCalendar << 2040;
        QTest::newRow("shopping") << "cmdShopingList" << PageShopping << 2050;
        QTest::newRow("welcome") << "cmdWelcome" << PageWelcome << 1000;
    }
    void pageSwitches() {
        QFETCH(QString, label);
        QFETCH(int, page);
        QFETCH(int, helpContext);
        // The window opens on the welcome page, so for that row it first goes elsewhere; otherwise
        // the click would have nothing to change.
        if (page == PageWelcome) {
            m_window->cmdClick(PageProducts);
        }
        auto* navigation = m_window->findChild<TPxHotLabel*>(label);
        QTest::mouseClick(navigation, Qt::LeftButton);
        QCOMPARE(m_window->CurrentPage(), page);
        QCOMPARE(m_window->HelpContext(), helpContext);
        QVERIFY(navigation->Active());
        // The new page is stored with the click, not when the window closes.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT System_Tab FROM tblSystem")).toInt(), page);
    }

    // The keys follow the captions, so the same letter differs by language: Alt+R opens the
    // recipes in English and the products in Polish, and Alt+P does nothing in Polish. Rows that
    // expect nothing to happen name the welcome page, where the window starts.
    void altKeys_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        QTest::newRow("Alt+P, English") << 1 << int(Qt::Key_P) << int(Qt::AltModifier) << PageProducts;
        QTest::newRow("Alt+R, English") << 1 << int(Qt::Key_R) << int(Qt::AltModifier) << PageRecipes;
        QTest::newRow("Alt+E, English") << 1 << int(Qt::Key_E) << int(Qt::AltModifier) << PagePeople;
        QTest::newRow("Alt+L, English") << 1 << int(Qt::Key_L) << int(Qt::AltModifier) << PageCalendar;
        QTest::newRow("Alt+O, English") << 1 << int(Qt::Key_O) << int(Qt::AltModifier) << PageShopping;
        QTest::newRow("Alt+P, Polish does nothing")
            << 2 << int(Qt::Key_P) << int(Qt::AltModifier) << PageWelcome;
        QTest::newRow("Alt+R, Polish") << 2 << int(Qt::Key_R) << int(Qt::AltModifier) << PageProducts;
        QTest::newRow("Alt+L, Polish") << 2 << int(Qt::Key_L) << int(Qt::AltModifier) << PageCalendar;
        QTest::newRow("Alt+B, Polish") << 2 << int(Qt::Key_B) << int(Qt::AltModifier) << PagePeople;
        // Alt has to be the sole modifier; an added Shift makes it another key.
        QTest::newRow("Alt+Shift+P does nothing")
            << 1 << int(Qt::Key_P) << int(Qt::AltModifier | Qt::ShiftModifier) << PageWelcome;
        QTest::newRow("P alone does nothing") << 1 << int(Qt::Key_P) << int(Qt::NoModifier) << PageWelcome;
        QTest::newRow("third language has no keys")
            << 3 << int(Qt::Key_P) << int(Qt::AltModifier) << PageWelcome;
    }
    void altKeys() {
        QFETCH(int, language);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        // The captions of the language shown, whose marked letters are the keys.
        QVERIFY(LoadLanguage(&m_db->Data(), language));
        // The window takes its captions, and with them its keys, from the texts just loaded, so
        // this follows LoadLanguage.
        m_window->ApplyLanguage();
        m_window->activateWindow();
        // A key press goes to the widget that has the focus, as from a real keyboard. When no
        // widget has it, the window itself gets the key.
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_window->CurrentPage(), page);
    }

    void languageChangeReloadsTheCaptions() {
        // Kept before the switch, to prove at the end that going back to English restores the very
        // same caption.
        const QString englishProducts =
            m_window->findChild<TPxHotLabel*>(QStringLiteral("cmdProducts"))->Caption();
        Find<QAction>("Polski1")->trigger();
        QCOMPARE(Global().LanguageNumber, 2);
        QCOMPARE(Find<QMenu>("File1")->title(), LanguageText(97));
        // A written-out Polish text: comparing with LanguageText alone would also pass if both
        // sides had stayed English. The ampersand marks the letter of the key.
        QCOMPARE(Find<QAction>("Exit1")->text(), QStringLiteral("Za&kończ"));
        QCOMPARE(m_window->findChild<TPxHotLabel*>(QStringLiteral("cmdProducts"))->Caption(),
                 LanguageText(0));
        // Changing the language leaves the user on the same page.
        QCOMPARE(m_window->CurrentPage(), PageWelcome);
        Find<QAction>("Enghlish1")->trigger();
        QCOMPARE(m_window->findChild<TPxHotLabel*>(QStringLiteral("cmdProducts"))->Caption(),
                 englishProducts);
    }

    void energyUnitIsStoredAtOnce() {
        m_window->cmdClick(PageProducts);
        Find<QAction>("UseKJules1")->trigger();
        QVERIFY(!Global().UseKcal);
        // The two menu entries exclude each other, so choosing one has to clear the other.
        QVERIFY(!Find<QAction>("UseKcal1")->isChecked());
        QCOMPARE(m_db->Value(QStringLiteral("SELECT System_UseCalories FROM tblSystem")).toInt(), 0);
        QCOMPARE(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Kcal"))->Caption(),
                 QStringLiteral("kJ"));
        TDataGrid* grid = Find<TDataGrid>("grdProduct");
        // Row 0 is Apple, the first by name, and column 4 its energy. At 4.184 kJ to the kcal, 52
        // kcal are about 217.6 kJ, shown without decimals as 218.
        QCOMPARE(CellText(grid, 0, 4), QStringLiteral("218")); // 52 kcal
        Find<QAction>("UseKcal1")->trigger();
        QCOMPARE(m_db->Value(QStringLiteral("SELECT System_UseCalories FROM tblSystem")).toInt(), 1);
        // The way back gives exactly 52 again, so the switch changes what is shown and not the
        // stored value.
        QCOMPARE(CellText(grid, 0, 4), QStringLiteral("52"));
    }

    // The list starts sorted by name, so the first click on that caption reverses it, with Milk in
    // front, and the second puts Apple first again. A click on another caption sorts upward by its
    // column.
    void sortingByCaptions() {
        auto* name = m_window->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Name"));
        TDataSet& products = m_db->Data().Lists().qryProduct;
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")).first(), QStringLiteral("Milk"));
        QVERIFY(!Find<QLabel>("imgArrUp")->isHidden());
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")).first(), QStringLiteral("Apple"));
        QTest::mouseClick(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Protein")),
                          Qt::LeftButton);
        // By protein: Apple 0.3, Butter and Cheese 0.9 each, apricot 1.4, Milk 3.3. The name
        // settles the tie.
        QCOMPARE(Names(products, QStringLiteral("Product_Name")),
                 (QStringList{"Apple", "Butter", "Cheese", "apricot", "Milk"}));
        QTest::mouseClick(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_ProteinRatio")),
                          Qt::LeftButton);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")).first(),
                 QStringLiteral("Apple")); // does not sort
    }

    void filteringByProductTable() {
        TDataSet& products = m_db->Data().Lists().qryProduct;
        // Choosing the option alone must not empty the list; it filters once a table is named.
        Find<QRadioButton>("optFilterSelectProductTable")->click();
        QCOMPARE(products.RecordCount(), 5); // no table chosen yet
        auto* tables = Find<QComboBox>("cboProductTable");
        QCOMPARE(tables->count(), 2);
        Choose(m_window.get(), "cboProductTable", QStringLiteral("Dairy"));
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), (QStringList{"Butter", "Cheese", "Milk"}));
        Find<QRadioButton>("optFilterAllProductTables")->click();
        QCOMPARE(products.RecordCount(), 5);

        // Leaving the box without a table shows everything again.
        Find<QRadioButton>("optFilterSelectProductTable")->click();
        // The box still holds Dairy, so the signal of a user's choice filters by it again and
        // leaves its three products.
        Q_EMIT tables->activated(tables->currentIndex());
        QCOMPARE(products.RecordCount(), 3);
        // The box and the search field can take the focus only while their page is shown, and the
        // steps below depend on focus moving between them.
        m_window->cmdClick(PageProducts);
        tables->setFocus();
        // The box is emptied by code, which names no table. What brings all products back is the
        // focus moving to the search field.
        tables->setCurrentIndex(-1);
        tables->setEditText(QString());
        Find<QLineEdit>("txtSearchProduct")->setFocus();
        QVERIFY(Find<QRadioButton>("optFilterAllProductTables")->isChecked());
        QCOMPARE(products.RecordCount(), 5);

        // Typing narrows the box's list to the names with a word starting with the text (letters inside a
        // word find nothing); the first name starting with it chooses its table at once. A text naming no
        // table is cleared on leaving, and all products show.
        tables->setFocus();
        // The letters occur in Fruit, but no word starts with them: both names disappear from the
        // box's list and the products stay unfiltered.
        QTest::keyClicks(tables, QStringLiteral("ui"));
        auto* list = qobject_cast<QListView*>(tables->view());
        QVERIFY(list->isRowHidden(tables->findText(QStringLiteral("Dairy"))));
        QVERIFY(list->isRowHidden(tables->findText(QStringLiteral("Fruit"))));
        QCOMPARE(products.RecordCount(), 5);
        tables->clearEditText();
        QTest::keyClicks(tables, QStringLiteral("d"));
        // The option was on all products before the letter was typed, so typing a name also
        // switches the option.
        QVERIFY(Find<QRadioButton>("optFilterSelectProductTable")->isChecked());
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), (QStringList{"Butter", "Cheese", "Milk"}));
        // The extra letter leaves a text that names no table, so leaving the box clears it and
        // goes back to all products.
        QTest::keyClicks(tables, QStringLiteral("x"));
        Find<QLineEdit>("txtSearchProduct")->setFocus();
        QCOMPARE(tables->currentText(), QString());
        QVERIFY(Find<QRadioButton>("optFilterAllProductTables")->isChecked());
        QCOMPARE(products.RecordCount(), 5);
    }

    // Sorting and filtering move rows around, but the current product has to stay the same one. By
    // energy the order is apricot 48, Apple 52, Milk 64, Cheese 402, Butter 717, so Milk goes from
    // row 4 to row 2 and stays current.
    void listStaysOnItsRow() {
        TDataSet& products = m_db->Data().Lists().qryProduct;
        QVERIFY(products.Locate(QStringLiteral("Product_Name"), QStringLiteral("Milk")));
        QTest::mouseClick(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Kcal")),
                          Qt::LeftButton);
        QCOMPARE(products.FieldByName(QStringLiteral("Product_Name")).toString(), QStringLiteral("Milk"));
        // The grid's marked row and the data set's record have to move together, as commands work
        // on the record.
        QCOMPARE(Find<TDataGrid>("grdProduct")->currentIndex().row(), products.RecNo());
        Find<QRadioButton>("optFilterSelectProductTable")->click();
        Choose(m_window.get(), "cboProductTable", QStringLiteral("Dairy"));
        // Milk is in Dairy, so it is still listed after the filter and has no reason to lose its
        // place.
        QCOMPARE(products.FieldByName(QStringLiteral("Product_Name")).toString(), QStringLiteral("Milk"));
    }

    void incrementalSearch() {
        m_window->cmdClick(PageProducts);
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        // The field completes the letter to the first matching name and selects the part it added,
        // so the next letter replaces that part.
        QTest::keyClicks(search, QStringLiteral("a"));
        QCOMPARE(search->text(), QStringLiteral("Apple"));
        QCOMPARE(search->selectedText(), QStringLiteral("pple"));
        // P replaces the selected rest and still fits Apple; R then makes apr, which fits only
        // apricot. Case does not matter, and the field takes on the spelling of the stored name.
        QTest::keyClicks(search, QStringLiteral("PR"));
        QCOMPARE(search->text(), QStringLiteral("apricot"));
        QCOMPARE(search->selectedText(), QStringLiteral("icot"));
        QCOMPARE(m_db->Data().Lists().qryProduct.FieldByName(QStringLiteral("Product_Name")).toString(),
                 QStringLiteral("apricot"));
        // The letter replaces the selected icot and gives aprx. Nothing starts with that, so the
        // text stays as typed and the list is empty.
        QTest::keyClicks(search, QStringLiteral("x"));
        QCOMPARE(search->text(), QStringLiteral("aprx"));
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), 0);
        // With no product listed there is none to edit, so the command goes away.
        QVERIFY(Find<QAbstractButton>("cmdEditProduct")->isHidden());
    }

    // The list keeps the names with a word that starts with the text; letters inside a word find nothing; the
    // first letters still jump to a name.
    void searchNarrowsTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("start of a name") << "ap"
                                         << "Apple" << QStringList{"Apple", "apricot"};
        // Apple, Butter and Cheese all contain an e, but none of the names has a word that starts
        // with it.
        QTest::newRow("inside names") << "e"
                                      << "e" << QStringList{};
        QTest::newRow("inside one name") << "ILK"
                                         << "ILK" << QStringList{};
        QTest::newRow("no name") << "q"
                                 << "q" << QStringList{};
    }
    void searchNarrowsTheList() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        m_window->cmdClick(PageProducts);
        TDataSet& products = m_db->Data().Lists().qryProduct;
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        QTest::keyClicks(search, typed);
        QCOMPARE(search->text(), text);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), listed);
        // The grid has to show as many rows as the data set holds after the search.
        QCOMPARE(Find<TDataGrid>("grdProduct")->model()->rowCount(), listed.size());
        // Empties the field as a user would, by keys, so the search itself has to notice and bring
        // back the full list in its order by name.
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")),
                 (QStringList{"Apple", "apricot", "Butter", "Cheese", "Milk"}));
    }

    // The lists keep to the rules of Qt's item models through a search, a product that another program
    // added, and a list read again.
    // While a search is active the product list shows the best answers first; a column clicked sorts them.
    void searchRanksTheList_data() { AddRankedSearchCases(); }
    void searchRanksTheList() {
        QFETCH(QStringList, names);
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        // The rows bring their own names, so the products from init are removed first.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProduct")));
        for (const QString& name : std::as_const(names)) {
            m_db->AddProduct(name, 100, 1, 1, 1);
        }
        // Brings the list up to the products just written before the search ranks them.
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryProduct);
        m_window->cmdClick(PageProducts);
        TDataSet& products = m_db->Data().Lists().qryProduct;
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        TypeLetters(search, typed);
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), answers);
        // By name, as the caption asks, during the same search.
        QTest::mouseClick(Find<QWidget>("lblProduct_Kcal"), Qt::LeftButton);
        // All products here were added with an energy of 100, so sorting by energy is one long
        // tie, which the name settles.
        QStringList byName = answers;
        // Sorted by the program's own rule for names; the plain comparison of strings could order
        // capitals and accents differently.
        std::sort(byName.begin(), byName.end(), TNameOrder());
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), byName);
    }

    void theListsKeepTheModelRules() {
        m_window->cmdClick(PageProducts);
        QAbstractItemModel* products = Find<TDataGrid>("grdProduct")->model();
        QAbstractItemModel* recipes = Find<TDataGrid>("grdRecipe")->model();
        // The testers follow the signals of the models and turn a broken rule, such as rows added
        // without notice, into a failure of this case. They have to exist before the first change
        // and stay until the last.
        const QAbstractItemModelTester productChecks(products,
                                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QAbstractItemModelTester recipeChecks(recipes,
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("ap"));
        QCOMPARE(products->rowCount(), 2);
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(products->rowCount(), 5);
        // Written through the path of the file rather than through the window's data, as another
        // program would do it.
        AddProductToFile(m_db->Path(), QStringLiteral("Pear"));
        // Makes the program look for outside changes now, so the new row has to be in the list
        // when this returns: five products become six.
        m_db->Data().CheckOutsideChanges();
        QCOMPARE(products->rowCount(), 6);
        // Reading an unchanged list again must keep its three rows and break no rule of the model.
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryRecipe);
        QCOMPARE(recipes->rowCount(), 3);
    }

    void emptyListHidesItsCommands() {
        m_window->cmdClick(PageProducts);
        // Shown at first, so that the checks below prove it is the empty list that hides it.
        QVERIFY(!Find<QAbstractButton>("cmdEditProduct")->isHidden());
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProduct")));
        // The products were deleted by a plain statement, so the window is told to read its lists
        // again.
        m_window->ReloadAll();
        m_window->cmdClick(PageProducts);
        for (const char* hidden : {"cmdEditProduct", "cmdDeleteProduct", "cmdPrintProductList"}) {
            QVERIFY2(Find<QAbstractButton>(hidden)->isHidden(), hidden);
        }
        // Adding needs no selected product and is the way out of an empty list, so it stays.
        QVERIFY(!Find<QAbstractButton>("cmdAddProduct")->isHidden());
    }

    void recipeValueModes() {
        TDataSet& recipes = m_db->Data().Lists().qryRecipe;
        auto* energy = m_window->findChild<TPxHotLabel*>(QStringLiteral("lblRecipe_Kcal"));
        // Two clicks sort by energy downward. A portion of Soup is 2000 / 4 = 500 g at 50 kcal per
        // 100 g, which is 250; Stew is 1000 / 2 = 500 g at 120, so 600; Cake is 800 / 8 = 100 g at
        // 400.
        QTest::mouseClick(energy, Qt::LeftButton);
        QTest::mouseClick(energy, Qt::LeftButton);
        // Per portion: Soup 250, Stew 600, Cake 400.
        QCOMPARE(Names(recipes, QStringLiteral("Recipe_Name")), (QStringList{"Stew", "Cake", "Soup"}));
        QTest::mouseClick(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblRecipePer100g")),
                          Qt::LeftButton);
        QVERIFY(!m_window->RecipesPage()->PerServe());
        // The order stays downward but now goes by the values per 100 g: Cake 400, Stew 120, Soup
        // 50. Stew and Cake change places.
        QCOMPARE(Names(recipes, QStringLiteral("Recipe_Name")), (QStringList{"Cake", "Stew", "Soup"}));
        // The energy column of the grid has to read the field of the new mode, or it would show
        // other values than those it is sorted by.
        QCOMPARE(Find<TDataGrid>("grdRecipe")->Model().Columns().at(5), QStringLiteral("CJ_Per100g"));
        // Set up after the change of mode, so it counts just what the second click on the same
        // caption causes.
        QSignalSpy changed(&recipes, &TDataSet::RowsChanged);
        QTest::mouseClick(m_window->findChild<TPxHotLabel*>(QStringLiteral("lblRecipePer100g")),
                          Qt::LeftButton);
        QCOMPARE(changed.count(), 0); // the active mode does nothing
        m_window->ReloadAll();
        QVERIFY(!m_window->RecipesPage()->PerServe()); // the mode stays
        // Reading everything again keeps the mode but puts the order back to the one by name.
        QCOMPARE(Names(recipes, QStringLiteral("Recipe_Name")), (QStringList{"Cake", "Soup", "Stew"}));
    }

    void listKeysReachTheCommands() {
        m_window->cmdClick(PageProducts);
        TDataGrid* grid = Find<TDataGrid>("grdProduct");
        grid->setFocus();
        m_db->Data().Lists().qryProduct.Locate(QStringLiteral("Product_Name"), QStringLiteral("Butter"));
        // Enter opens the editor of the selected product.
        QString opened;
        // Set up before the key is pressed: the editor is modal and holds up the key press until
        // it is closed. If no editor appears, the callback may get null; opened then stays empty
        // and the comparison fails.
        WhenModal<QDialog>([&opened](QDialog* editor) {
            if (editor != nullptr) {
                // The leading colons pick the general helper, which searches the editor given to
                // it; the Find of this class searches the main window.
                opened = ::Find<QLineEdit>(editor, "txtProduct_Name")->text();
                // Closes the editor without saving, which lets the key press return.
                editor->reject();
            }
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(opened, QStringLiteral("Butter"));
        // Delete asks before it deletes.
        TPresetAnswers answers;
        answers.AddAnswer(mrNo);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(answers.Messages().size(), 1);
        // The answer was No, so all five products are still there.
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), 5);
    }

    // A delete the data file refuses leaves the row and tells the user why.
    void refusedDeletesAreReported_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("page");
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<int>("questions");
        QTest::newRow("product") << QStringLiteral("tblProduct") << int(PageProducts)
                                 << TCommand(&TfrmMain::cmdDeleteProductClick) << 1;
        QTest::newRow("recipe") << QStringLiteral("tblRecipe") << int(PageRecipes)
                                << TCommand(&TfrmMain::cmdDeleteRecipeClick) << 1;
        QTest::newRow("person") << QStringLiteral("tblPerson") << int(PagePeople)
                                << TCommand(&TfrmMain::cmdDeletePersonClick) << 1;
    }
    void refusedDeletesAreReported() {
        QFETCH(QString, table);
        QFETCH(int, page);
        QFETCH(TCommand, command);
        QFETCH(int, questions);
        // The trigger aborts any deletion from the table with a text of its own. That text lets
        // the case check that the reason given by the file reaches the user.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON %1 BEGIN "
                                                   "SELECT RAISE(ABORT, 'kept by a rule of this file'); END")
                                        .arg(table)));
        const qint64 rows = m_db->Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
        m_window->cmdClick(page);
        TPresetAnswers answers;
        // One Yes for each question before the deletion, then an OK for the error message. The
        // answers are given in this order, so the error has to come last.
        AddAnswers(answers, QList<int>(questions, mrYes));
        answers.AddAnswer(mrOk);
        (m_window.get()->*command)();
        // The questions plus the one error message: the refusal is neither silent nor reported
        // twice.
        QCOMPARE(answers.Messages().size(), questions + 1);
        const TMessageRequest& shown = answers.Messages().constLast();
        QCOMPARE(shown.Icon, int(mtError));
        QVERIFY2(shown.Text.contains(QStringLiteral("kept by a rule of this file")), qPrintable(shown.Text));
        // Counted in the file, not in the list, so the refused deletion has really changed
        // nothing.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(), rows);
    }

    // Deleting what menus hold names the persons and days that lose it; No keeps it and the menus as they
    // are.
    void deletingWhatMenusHoldNamesTheDays_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sql");
        QTest::newRow("product") << int(PageProducts) << TCommand(&TfrmMain::cmdDeleteProductClick)
                                 << ItemKindProduct
                                 << QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Apple'");
        QTest::newRow("recipe") << int(PageRecipes) << TCommand(&TfrmMain::cmdDeleteRecipeClick)
                                << ItemKindRecipe
                                << QStringLiteral("SELECT Seq FROM tblRecipe WHERE Recipe_Name = 'Cake'");
    }
    // Puts one product or recipe into the menus of two persons, more days than the question names
    // for one of them, and deletes it twice: first answered with No, then with Yes.
    void deletingWhatMenusHoldNamesTheDays() {
        QFETCH(int, page);
        QFETCH(TCommand, command);
        QFETCH(int, kind);
        QFETCH(QString, sql);
        const int seq = m_db->Value(sql).toInt();
        const int bea = m_db->AddPerson({.Name = "Bea", .Age = 30});
        const int ann =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblPerson WHERE Person_Name = 'Ann'")).toInt();
        const QDate first(2027, 1, 4);
        // Two days more than the question spells out, so Bea's line has to end with a count of 2.
        for (int day = 0; day < MaxNamedMenuDays + 2; ++day) {
            m_db->AddCalendarItem({.Person = bea,
                                   .Day = DayNumber(first.addDays(day)),
                                   .Type = kind,
                                   .Seq = seq,
                                   .MealType = 1,
                                   .Qty = 1,
                                   .ServeOrGrams = 1});
        }
        // Day 0 is the special menu, which has no date, so the question has to name it in words.
        // With the cycle item below, Ann's line covers both kinds of menu without a date.
        m_db->AddCalendarItem({.Person = ann, .Day = 0, .Type = kind, .Seq = seq, .MealType = 2, .Qty = 1});
        m_db->AddCycleItem({.Person = ann, .Day = 3, .Type = kind, .Seq = seq, .MealType = 2, .Qty = 1});
        m_window->cmdClick(page);
        TDataSet& list =
            page == PageProducts ? m_db->Data().Lists().qryProduct : m_db->Data().Lists().qryRecipe;
        QVERIFY(list.Locate(QStringLiteral("Seq"), seq));
        // Runs the delete command once and returns the text of the last question. The first answer
        // is Yes, so it is the given answer to the question about the menus that decides.
        const auto asked = [&](int answer) {
            TPresetAnswers answers;
            answers.AddAnswer(mrYes); // the question whether to delete it at all
            answers.AddAnswer(answer);
            const TDataSet& list =
                page == PageProducts ? m_db->Data().Lists().qryProduct : m_db->Data().Lists().qryRecipe;
            // The command deletes the current record, so the object is made current again before
            // each run.
            const_cast<TDataSet&>(list).Locate(QStringLiteral("Seq"), seq);
            (m_window.get()->*command)();
            return answers.Messages().constLast().Text;
        };
        const QString question = asked(mrNo);
        const QStringList lines = question.split(QLatin1Char('\n'));
        // Each person gets one line: the name, then the menus and days joined by commas. For Ann
        // that is the special menu and cycle day 3.
        const QString annLine = QStringLiteral("Ann: ") + Caption("the special menu", "menu specjalne") +
                                QStringLiteral(", ") + Caption("cycle day %1", "dzień cyklu %1").arg(3);
        QVERIFY2(lines.contains(annLine), qPrintable(question));
        QStringList beaDays;
        // The first MaxNamedMenuDays dates are spelled out in the short form of the locale, and
        // the rest are just counted.
        for (int day = 0; day < MaxNamedMenuDays; ++day) {
            beaDays << QLocale().toString(first.addDays(day), QLocale::ShortFormat);
        }
        beaDays << Caption("and %1 more", "i inne: %1").arg(2);
        QVERIFY2(lines.contains(QStringLiteral("Bea: ") + beaDays.join(QStringLiteral(", "))),
                 qPrintable(question));
        // Ann comes before Bea although Bea's items were stored first.
        QVERIFY2(question.indexOf(QStringLiteral("Ann: ")) < question.indexOf(QStringLiteral("Bea: ")),
                 qPrintable(question));
        // Adds up the uses in the calendar and in the cycle, as Ann's items are spread over both
        // tables.
        const auto menuItems = [&] {
            return m_db
                ->Value(QStringLiteral("SELECT (SELECT COUNT(*) FROM tblCalendar WHERE Calendar_Type = :kind "
                                       "AND Calendar_Seq = :seq) + (SELECT COUNT(*) FROM tblDayCycle "
                                       "WHERE DayCycle_Type = :kind AND DayCycle_Seq = :seq)"),
                        {{QStringLiteral(":kind"), kind}, {QStringLiteral(":seq"), seq}})
                .toInt();
        };
        // After No nothing is gone: Bea's MaxNamedMenuDays + 2 days, Ann's special menu and her
        // cycle day.
        QCOMPARE(menuItems(), MaxNamedMenuDays + 4);
        QCOMPARE(m_db->Value(sql).toInt(), seq);
        asked(mrYes);
        // A query that finds no row gives a null value, so the object is deleted.
        QVERIFY(m_db->Value(sql).isNull());
        // A product leaves the menus; the items that named a recipe stay and show empty.
        QCOMPARE(menuItems(), kind == ItemKindProduct ? 0 : MaxNamedMenuDays + 4);
    }

    void wheelMovesOneRow() {
        m_window->cmdClick(PageProducts);
        TDataGrid* grid = Find<TDataGrid>("grdProduct");
        QCOMPARE(m_db->Data().Lists().qryProduct.RecNo(), 0);
        const QPoint centre = grid->viewport()->rect().center();
        // An angle of -120 is one notch of an ordinary wheel, turned down. A view usually scrolls
        // several lines for it, but here it has to move the current record by exactly one.
        QWheelEvent down(centre, grid->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the viewport, the part of a scrolling view where wheel events arrive.
        QApplication::sendEvent(grid->viewport(), &down);
        QCOMPARE(m_db->Data().Lists().qryProduct.RecNo(), 1);
        QWheelEvent up(centre, grid->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &up);
        // One notch up undoes one notch down.
        QCOMPARE(m_db->Data().Lists().qryProduct.RecNo(), 0);
    }

    void helpOpensThePageOfTheContext() {
        m_window->cmdClick(PageRecipes);
        // A mouse way into the help. The recipes page has help context 2020, and the number names
        // the page file.
        QTest::mouseClick(Find<QLabel>("Image5"), Qt::LeftButton);
        QVERIFY(HelpWindow() != nullptr);
        QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("2020.html"));
        m_window->cmdClick(PageProducts);
        // The help window may have taken the focus, so the main window is brought to the front
        // before F1 is pressed.
        m_window->activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(),
                        Qt::Key_F1);
        // The help already open has to change to the page of the new context.
        QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("2010.html"));
        Find<QAction>("HelpIndex1")->trigger();
        QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("index.html"));
        // Closed here so that no later case finds the help open.
        HelpWindow()->close();
    }

    void helpWithoutPagesDoesNothing() {
        // The folder of the household takes the place of the program's folder and has no help
        // pages in it.
        Paths::SetProgramFolder(m_db->Folder().Path());
        QVERIFY(!ShowHelp(2010));
        QVERIFY(!ShowHelpContents());
        // Put back, so that later cases find the help pages again.
        Paths::SetProgramFolder(QString());
    }

    // The pages follow what an editor saved by themselves: no command refreshes them.
    void aProductSavedInItsEditorShowsOnTheProductsPage() {
        m_window->cmdClick(PageProducts);
        const QAbstractItemModel* list = Find<TDataGrid>("grdProduct")->model();
        // Kept before the save. The case never reloads the list, so any growth has to come from
        // the list itself.
        const int rows = list->rowCount();
        TPresetAnswers answers;
        TfrmProduct editor;
        // Key 0 opens the editor for a new product instead of a stored one.
        editor.Prepare(0, 1);
        editor.show();
        QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("txtProduct_Name")),
                         QStringLiteral("Kiwi"));
        editor.findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(list->rowCount(), rows + 1);
        // The names are read through the model, as the grid shows them, because the row count
        // alone would not tell which product was added.
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row) {
            names << list->index(row, 0).data().toString();
        }
        QVERIFY2(names.contains(QStringLiteral("Kiwi")), qPrintable(names.join(QLatin1Char(','))));
    }

    // The full description of a food table's food shows over its name in the list and in its editor, and a
    // word of it finds the food, after the foods whose names have the word.
    void aFoodsDescriptionShowsAndIsSearched() {
        const QString description =
            QStringLiteral("Apples, raw, with skin (Includes foods for USDA's Food Distribution Program)");
        // The text is bound as a value because it contains an apostrophe, which would end a quoted
        // SQL string.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Description = :text WHERE Product_Name = 'Apple'"),
            {{QStringLiteral(":text"), description}}));
        // Has the word in its name, so it has to be listed before Apple, which has it only in the
        // description, although Apple comes first by name.
        m_db->AddProduct(QStringLiteral("Skin cream"), 10, 0, 1, 0);
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryProduct);
        m_window->cmdClick(PageProducts);
        TDataSet& products = m_db->Data().Lists().qryProduct;
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("skin"));
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), (QStringList{"Skin cream", "Apple"}));
        const QAbstractItemModel* list = Find<TDataGrid>("grdProduct")->model();
        QCOMPARE(list->index(1, 0).data(Qt::ToolTipRole).toString(), description);
        // A product without a description has no tooltip; the name is not repeated there.
        QVERIFY(list->index(0, 0).data(Qt::ToolTipRole).isNull());
        TfrmProduct editor;
        // Row 1 of the search result is Apple, so the editor opens on the product that has the
        // description.
        editor.Prepare(products.Value(1, QStringLiteral("Seq")).toInt(), -1);
        editor.show();
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("txtProduct_Name"))->toolTip(), description);
        auto* shown = editor.findChild<QLabel*>(QStringLiteral("lblProductDescription"));
        QVERIFY(shown->isVisible());
        QVERIFY2(shown->text().contains(description), qPrintable(shown->text()));
    }

    // The product editor keeps how the shopping list buys the product.
    void theEditorKeepsHowAProductIsBought() {
        const int milk =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Milk'")).toInt();
        TPresetAnswers answers;
        {
            // Lives in a block of its own, so it is gone before the stored values are checked and
            // a second editor is opened.
            TfrmProduct editor;
            editor.Prepare(milk, -1);
            editor.show();
            auto* boughtBy = editor.findChild<QComboBox*>(QStringLiteral("cboBoughtBy"));
            QCOMPARE(boughtBy->currentIndex(), 0);
            boughtBy->setCurrentIndex(MeasureWeight);
            // Setting the index by code does not send activated, which Qt keeps for a choice by
            // the user, so the case sends it itself.
            Q_EMIT boughtBy->activated(MeasureWeight);
            auto* pack = editor.findChild<QLineEdit*>(QStringLiteral("txtPackSize"));
            // Selected first, so that the typed 1000 replaces what the field holds instead of
            // being added to it.
            pack->selectAll();
            QTest::keyClicks(pack, QStringLiteral("1000"));
            editor.findChild<QCheckBox*>(QStringLiteral("chkNotBought"))->setChecked(true);
            editor.findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // Joins the three columns into one text for a single comparison. The pack size reads
        // 1000.0 because SQLite writes a real number with its decimal point. One null column would
        // make the whole text null and fail the case.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Bought_By || ' ' || Product_Pack_Size || ' ' || "
                                            "Product_Not_Bought FROM tblProduct WHERE Seq = :seq"),
                             {{QStringLiteral(":seq"), milk}})
                     .toString(),
                 QStringLiteral("%1 1000.0 1").arg(MeasureWeight));
        // A second editor on the same product shows that the values are also read back, not just
        // written.
        TfrmProduct again;
        again.Prepare(milk, -1);
        QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("cboBoughtBy"))->currentIndex(), MeasureWeight);
        QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("chkNotBought"))->isChecked());
    }

    // A product added while the search hides its name still shows, current, with the search cleared.
    void aProductAddedWhileSearchingShows() {
        m_window->cmdClick(PageProducts);
        auto* search = Find<QLineEdit>("txtSearchProduct");
        search->setFocus();
        // Leaves Cheese alone in the list, so the product added next would not match the search.
        QTest::keyClicks(search, QStringLiteral("ch"));
        TDataSet& products = m_db->Data().Lists().qryProduct;
        QCOMPARE(Names(products, QStringLiteral("Product_Name")), (QStringList{"Cheese"}));
        TPresetAnswers answers;
        // Set up before the click on Add, which does not return until the modal editor is closed.
        WhenModal<QDialog>([](QDialog* editor) {
            if (editor != nullptr) {
                QTest::keyClicks(::Find<QLineEdit>(editor, "txtProduct_Name"), QStringLiteral("Kiwi"));
                ::Find<TPxFlatButton>(editor, "cmdSave")->click();
            }
        });
        Find<QAbstractButton>("cmdAddProduct")->click();
        // Kiwi does not start with ch, so the new product can only be seen if the search is given
        // up.
        QCOMPARE(search->text(), QString());
        QCOMPARE(products.RecordCount(), 6);
        // The new product is also the current one, so the next command works on it.
        QCOMPARE(products.FieldByName(QStringLiteral("Product_Name")).toString(), QStringLiteral("Kiwi"));
    }

    void aGroupNameShowsInTheBoxOfItsPage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("product table") << GroupKindProductTable << QStringLiteral("cboProductTable");
        QTest::newRow("recipe group") << GroupKindRecipeGroup << QStringLiteral("cboGroup");
    }
    // Adds a name in the editor and then renames it, and checks after each save that the box of
    // the page has followed without being reloaded.
    void aGroupNameShowsInTheBoxOfItsPage() {
        QFETCH(int, kind);
        QFETCH(QString, box);
        const auto* names = m_window->findChild<QComboBox*>(box);
        QVERIFY(names != nullptr);
        TPresetAnswers answers;
        // Opens the editor on a key and its stored name, types another name over it and tells
        // whether it was saved. Key 0 stands for a new entry.
        const auto save = [kind](int seq, const QString& stored, const QString& name) {
            TfrmEdit editor(seq, stored, kind);
            auto* field = editor.findChild<QLineEdit*>(QStringLiteral("txtName"));
            field->selectAll();
            QTest::keyClicks(field, name);
            editor.findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
            return editor.result() == QDialog::Accepted;
        };
        QVERIFY(save(0, QString(), QStringLiteral("Berries")));
        QVERIFY(names->findText(QStringLiteral("Berries")) >= 0);
        const QString table =
            kind == GroupKindRecipeGroup ? QStringLiteral("tblGroup") : QStringLiteral("tblProductTable");
        const QString column =
            kind == GroupKindRecipeGroup ? QStringLiteral("Group_Name") : QStringLiteral("ProductTable_Name");
        // The new entry's key is looked up by its name, since the editor does not hand it back to
        // the case.
        const int seq =
            m_db->Value(QStringLiteral("SELECT Seq FROM %1 WHERE %2 = 'Berries'").arg(table, column)).toInt();
        QVERIFY(save(seq, QStringLiteral("Berries"), QStringLiteral("Currants")));
        QVERIFY(names->findText(QStringLiteral("Currants")) >= 0);
        // The old name has to leave the box: a rename changes the entry and does not add a second
        // one.
        QCOMPARE(names->findText(QStringLiteral("Berries")), -1);
    }

    void exitClosesTheWindow() {
        // The window is closed but not destroyed here, so it can still be asked whether it is
        // visible; cleanup destroys it.
        Find<QAction>("Exit1")->trigger();
        QVERIFY(!m_window->isVisible());
    }

private:
    // Looks in the main window and hides the general helper of the same name inside this class.
    // Code that searches an editor has to write ::Find.
    template <typename T> T* Find(const char* name) const { return ::Find<T>(m_window.get(), name); }

    std::unique_ptr<THousehold> m_db;
    // Declared after m_db, so it is also destroyed before it if cleanup has not reset them.
    std::unique_ptr<TfrmMain> m_window;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
