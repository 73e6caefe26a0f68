// The optional columns of the product list: the full description and chosen nutrients, chosen from the menu
// of the column captions, sorted by a caption click and kept for the next window.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/ItemKinds.h"
#include "controls/PxHotLabel.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// Drives the product page of a real main window over a small throwaway database, and checks which
// optional columns appear, what their cells hold and how they order the list. Before a test, init
// fills the database; the test then opens a window with OpenWindow and ticks or clears columns
// with ChooseColumn. Results are read from two places: the grid for cell texts, and the product
// query behind it for the order of names. The window works on the database's data object, so it
// has to be destroyed before the database.
class TestListColumns : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;

    // A product with its full description (empty: none) and its fibre and sodium (negative: not measured).
    void AddProduct(const QString& name, const QString& description, double fibre, double sodium) {
        // The key returned here ties both statements below to the new product.
        const int seq = m_db->AddProduct(name, 100, 1, 1, 1);
        // A failed QVERIFY leaves only this helper, not the test that called it: the failure is
        // recorded and the caller goes on.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Description = :text WHERE "
                                                   "Seq = :seq"),
                                    {{QStringLiteral(":text"), description}, {QStringLiteral(":seq"), seq}}));
        const std::pair<const char*, double> values[] = {{"FIBTG", fibre}, {"NA", sodium}};
        // Zero is a measured value and gets a row; only a negative number is skipped. So Cheese
        // with fibre 0 shows "0" and sorts first ascending, while Butter with -1 has no row, shows
        // a blank and stays last.
        for (const auto& [code, value] : values) {
            if (value < 0) {
                continue;
            }
            // The nutrient's key is looked up by its code inside the statement, so the test does
            // not depend on how a file numbers its nutrients.
            QVERIFY(m_db->Data().RunSQL(
                QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                               "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) SELECT :seq, Seq, "
                               ":value FROM tblNutrient WHERE Nutrient_Code = :code"),
                {{QStringLiteral(":seq"), seq},
                 {QStringLiteral(":value"), value},
                 {QStringLiteral(":code"), QLatin1String(code)}}));
        }
    }

    // Needs the language loaded beforehand where captions matter. Called a second time in a test,
    // it stands for closing the program's window and opening the next one.
    void OpenWindow() {
        // Without this reset the new window would be constructed while the old one still exists,
        // since make_unique runs before the assignment destroys the previous object.
        m_window.reset();
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->cmdClick(PageProducts);
    }

    TProductsPage& Page() const { return *m_window->ProductsPage(); }
    TDataGrid* Grid() const { return Find<TDataGrid>(m_window.get(), "grdProduct"); }
    // Reads the order from the query, not from the grid, so it tells how the records are sorted
    // whatever columns are shown.
    QStringList ListedNames() const {
        return Names(m_db->Data().Lists().qryProduct, QStringLiteral("Product_Name"));
    }
    QStringList ShownCodes() const { return ColumnCodes(Page().ChosenColumns()); }
    // Ticks or clears a column's entry of the menu of the captions, opened as the user opens it.
    void ChooseColumn(const QString& code, bool shown) {
        // The column must be in the opposite state on entry: ticking one already shown fails at
        // the first check of isChecked. The menu and its entries are found by object name, the
        // entry's being "actColumn_" followed by the code.
        auto* menu = Find<QMenu>(m_window.get(), "mnuProductColumns");
        auto* nameCaption = Find<QWidget>(m_window.get(), "lblProduct_Name");
        QContextMenuEvent open(QContextMenuEvent::Mouse, nameCaption->rect().center(),
                               nameCaption->mapToGlobal(nameCaption->rect().center()));
        // sendEvent delivers the event before it returns, so the menu has to be open by the next
        // line without an event loop running.
        QApplication::sendEvent(nameCaption, &open);
        QVERIFY(menu->isVisible());
        auto* entry = Find<QAction>(menu, qPrintable(QStringLiteral("actColumn_") + code));
        QVERIFY(entry->isCheckable());
        QCOMPARE(entry->isChecked(), !shown);
        entry->trigger();
        // Triggering the action from code does not close the menu as a user's click would, so it
        // is hidden by hand. The entry is read once more afterwards and must therefore survive the
        // change of columns.
        menu->hide();
        QCOMPARE(entry->isChecked(), shown);
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("columns.dat"));
        AddProduct(QStringLiteral("Apple"), QStringLiteral("Apples, raw, with skin"), 2.4, 1);
        // The small initial is deliberate data for the sort: by plain character codes "bread,
        // wheat" would come after "Cheese, cheddar", yet the tests expect it between Apple and
        // Cheese.
        AddProduct(QStringLiteral("Bread"), QStringLiteral("bread, wheat"), 2.7, 480);
        AddProduct(QStringLiteral("Butter"), QString(), -1, -1);
        AddProduct(QStringLiteral("Cheese"), QStringLiteral("Cheese, cheddar"), 0, 620);
    }
    void cleanup() {
        // The window goes first, while the data it was built on still exists.
        m_window.reset();
        m_db.reset();
    }

    // Each column shows its values (blank where there is none), and a click on its caption sorts by it
    // ascending, a second descending, the products without a value last both ways.
    void columnShowsAndSorts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("cells"); // in name order
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        // The cells follow the name order Apple, Bread, Butter, Cheese, so the blank third entry
        // is Butter's in all three lists.
        const QStringList description = {"Apples, raw, with skin", "bread, wheat", "", "Cheese, cheddar"};
        const QStringList fibre = {"2.4", "2.7", "", "0"};
        // Grams of salt worked out from milligrams of sodium, times 2.5 and divided by 1000: 480
        // gives 1.2 and 620 gives 1.55. Apple's 1 mg gives 0.0025, which shows as 0, while Butter
        // without a sodium value stays blank.
        const QStringList salt = {"0", "1.2", "", "1.55"};
        QTest::newRow("description, English")
            << 1 << "Description"
            << "Full description" << description << QStringList{"Apple", "Bread", "Cheese", "Butter"}
            << QStringList{"Cheese", "Bread", "Apple", "Butter"};
        QTest::newRow("description, Polish")
            << 2 << "Description"
            << "Pełny opis" << description << QStringList{"Apple", "Bread", "Cheese", "Butter"}
            << QStringList{"Cheese", "Bread", "Apple", "Butter"};
        // Descending is not simply the ascending list reversed: 2.7, 2.4 and 0 turn round, but
        // Butter, having no value, keeps the last place.
        QTest::newRow("fibre, English")
            << 1 << "FIBTG"
            << "Fibre (g)" << fibre << QStringList{"Cheese", "Apple", "Bread", "Butter"}
            << QStringList{"Bread", "Apple", "Cheese", "Butter"};
        QTest::newRow("fibre, Polish")
            << 2 << "FIBTG"
            << "Błonnik pokarmowy (g)" << fibre << QStringList{"Cheese", "Apple", "Bread", "Butter"}
            << QStringList{"Bread", "Apple", "Cheese", "Butter"};
        QTest::newRow("salt beside sodium, Polish")
            << 2 << "Salt"
            << "Sól (g)" << salt << QStringList{"Apple", "Bread", "Cheese", "Butter"}
            << QStringList{"Cheese", "Bread", "Apple", "Butter"};
    }
    void columnShowsAndSorts() {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        QVERIFY(LoadLanguage(&m_db->Data(), language));
        OpenWindow();
        // Taken before the column is added, this count is also the index of the new column,
        // because it is appended after the fixed ones.
        const int fixedColumns = Grid()->model()->columnCount();
        ChooseColumn(code, true);
        QCOMPARE(Grid()->model()->columnCount(), fixedColumns + 1);
        auto* header = Find<TPxHotLabel>(m_window.get(), qPrintable(QStringLiteral("lblColumn_") + code));
        QCOMPARE(header->text(), caption);
        QVERIFY(header->isVisible());
        // Showing the column must not sort by it; the order changes only with the click below.
        QCOMPARE(ListedNames(), (QStringList{"Apple", "Bread", "Butter", "Cheese"}));
        for (int row = 0; row < cells.size(); ++row) {
            QCOMPARE(CellText(Grid(), row, fixedColumns), LocaleNumbers(cells.at(row)));
        }
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(ListedNames(), ascending);
        // The same caption object is clicked again, so sorting must not replace it.
        QTest::mouseClick(header, Qt::LeftButton);
        QCOMPARE(ListedNames(), descending);
        QVERIFY(Find<QWidget>(m_window.get(), "imgArrUp")->isVisible());
        // Hidden again, the list goes back to its name order.
        ChooseColumn(code, false);
        QCOMPARE(Grid()->model()->columnCount(), fixedColumns);
        // The caption must be gone from the window, not just invisible, so the header pointer is
        // not to be used from here on. findChild returns null when nothing matches, which is the
        // result wanted.
        QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("lblColumn_") + code) == nullptr);
        QCOMPARE(ListedNames(), (QStringList{"Apple", "Bread", "Butter", "Cheese"}));
    }

    // The columns chosen come back in the next window, in the order of the menu, and so does their absence.
    void choiceIsKeptForTheNextWindow_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << 1 << QStringList{"Full description", "Fibre (g)", "Sodium (mg)"};
        QTest::newRow("Polish") << 2 << QStringList{"Pełny opis", "Błonnik pokarmowy (g)", "Sód (mg)"};
    }
    void choiceIsKeptForTheNextWindow() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        QVERIFY(LoadLanguage(&m_db->Data(), language));
        OpenWindow();
        // Chosen in a different order from the menu's, so that the check after reopening can tell
        // menu order from order of choice.
        ChooseColumn(QStringLiteral("NA"), true);
        ChooseColumn(QStringLiteral("Description"), true);
        ChooseColumn(QStringLiteral("FIBTG"), true);
        OpenWindow();
        QCOMPARE(ShownCodes(), (QStringList{"Description", "FIBTG", "NA"}));
        QStringList shownCaptions;
        for (const char* name : {"lblColumn_Description", "lblColumn_FIBTG", "lblColumn_NA"}) {
            shownCaptions << Find<TPxHotLabel>(m_window.get(), name)->text();
        }
        QCOMPARE(shownCaptions, captions);
        // Row 1 is Bread in name order, and the last column is sodium.
        QCOMPARE(CellText(Grid(), 1, Grid()->model()->columnCount() - 1), QStringLiteral("480"));
        // Clearing all three must be remembered as an empty choice; otherwise the next window
        // would bring the earlier columns back.
        ChooseColumn(QStringLiteral("Description"), false);
        ChooseColumn(QStringLiteral("NA"), false);
        ChooseColumn(QStringLiteral("FIBTG"), false);
        OpenWindow();
        QCOMPARE(ShownCodes(), QStringList());
    }

    // Showing a column keeps the order of a search, best answers first; a click on its caption sorts.
    void searchKeepsItsOrderUntilACaptionIsClicked() {
        // By name Blue cheese comes before Cheese, and by description "Cheese, blue" comes before
        // "Cheese, cheddar". The search ranks them the other way round, so a lost ranking would
        // show.
        AddProduct(QStringLiteral("Blue cheese"), QStringLiteral("Cheese, blue"), 0, 1400);
        OpenWindow();
        Type(m_window.get(), "txtSearchProduct", QStringLiteral("cheese"));
        const QStringList ranked = {"Cheese", "Blue cheese"};
        QCOMPARE(ListedNames(), ranked);
        ChooseColumn(QStringLiteral("Description"), true);
        QCOMPARE(ListedNames(), ranked);
        ChooseColumn(QStringLiteral("FIBTG"), true);
        QCOMPARE(ListedNames(), ranked);
        QTest::mouseClick(Find<TPxHotLabel>(m_window.get(), "lblColumn_Description"), Qt::LeftButton);
        QCOMPARE(ListedNames(), (QStringList{"Blue cheese", "Cheese"}));
    }

    // Another data file shows the columns chosen with its own keys of the nutrients.
    void anotherDataFileShowsTheChoice() {
        OpenWindow();
        ChooseColumn(QStringLiteral("FIBTG"), true);
        const QString other = m_db->Folder().CopyTemplate(QStringLiteral("other.dat"));
        // The order matters: the nutrient keys move by 100 first, so the fibre row is stored under
        // the new key, and the product must exist before the last statement can select it. A
        // column that remembered the first file's key would not find the 5.8.
        for (const char* statement :
             {"UPDATE tblNutrient SET Seq = Seq + 100",
              "INSERT INTO tblProduct (Product_Name, Product_Measure_Seq) VALUES ('Rye bread', 5)",
              "INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, ProductNutrient_Nutrient_Seq, "
              "ProductNutrient_Per100g) SELECT p.Seq, n.Seq, 5.8 FROM tblProduct p, tblNutrient n WHERE "
              "p.Product_Name = 'Rye bread' AND n.Nutrient_Code = 'FIBTG'"}) {
            RunOnFile(other, QLatin1String(statement));
        }
        QString reason;
        // The file is switched under the open window, which is not rebuilt, so the page itself has
        // to fit its columns to the new file.
        QVERIFY2(m_db->Data().OpenFile(other, &reason), qPrintable(reason));
        QCOMPARE(ShownCodes(), QStringList{QStringLiteral("FIBTG")});
        QCOMPARE(ListedNames(), QStringList{QStringLiteral("Rye bread")});
        QCOMPARE(CellText(Grid(), 0, Grid()->model()->columnCount() - 1),
                 LocaleNumbers(QStringLiteral("5.8")));
    }

    // A code chosen with another data file that this one does not define is left out without a word.
    void codeTheFileDoesNotDefineIsDropped() {
        QString error;
        // The choice is stored before the window exists, because the page picks it up when it is
        // opened.
        QVERIFY(RememberProductListColumns({QStringLiteral("NOSUCH"), QStringLiteral("NA")}, &error));
        OpenWindow();
        QCOMPARE(ShownCodes(), QStringList{QStringLiteral("NA")});
        QVERIFY(m_window->findChild<QAction*>(QStringLiteral("actColumn_NOSUCH")) == nullptr);
    }
};

// Supplies main() with the application object and runs the test slots. init and cleanup surround
// every row of a _data table, so no row sees the products of another.
QTEST_MAIN(TestListColumns)
#include "tst_listcolumns.moc"
