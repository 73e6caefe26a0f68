// Edit, Undo and Redo of the main window: the user's commands on the catalogue, the people and the menus
// undone and redone as a whole, refused when another program changed their rows since.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/DialogHooks.h"
#include "base/LanguageChoice.h"
#include "base/TPresetAnswers.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/TUndoJournal.h"
#include "data/dmData.h"
#include "exchange/TExchangeExport.h"
#include "model/ExchangedItems.h"
#include "model/TMealMenu.h"
#include "model/TProductTable.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/people/TPeoplePage.h"
#include "ui/shopping/TShoppingPage.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>

namespace {

using TUserCommand = std::function<void(TfrmMain&)>;

// Tuesday 12 January 2027 and the day after, with menus of their own.
const QDate Tuesday(2027, 1, 12);
// init puts calendar rows on Tuesday alone, so a paste on this day has rows to add that an undo
// must take away again.
const QDate Wednesday(2027, 1, 13);

// A picture's bytes, with every byte value in it.
QByteArray Picture() {
    // The bytes include zeros, quotes and values above 127, so a picture that passes through text
    // on its way into the journal or back would come out different.
    QByteArray bytes;
    for (int i = 0; i < 1024; ++i) {
        // 37 and 256 share no factor, so 256 steps in a row meet each byte value once before the
        // pattern repeats: i = 6 gives 222, i = 7 gives 259 - 256 = 3. The 1024 bytes hold four
        // such rounds.
        bytes.append(static_cast<char>((i * 37) % 256));
    }
    return bytes;
}

// Every row of the household's tables, with its key, for comparing the whole data before and after.
QStringList Rows(TfrmData& data) {
    QStringList rows;
    // A table left out of this list is not compared, so a command that writes to a further table
    // needs it added here.
    for (const char* table : {"tblProductTable", "tblGroup", "tblProduct", "tblRecipe", "tblRecipeProduct",
                              "tblPerson", "tblCalendar", "tblDayCycle"}) {
        QSqlQuery query(data.Database());
        // The rowid is read by name and sets the order, so a row that comes back under another key
        // makes the lists differ even when its other values are the same.
        if (!query.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
            // QVERIFY returns without a value and cannot stand in a function that returns a list,
            // so an unreadable table ends the whole run here.
            qFatal("%s cannot be read", table);
        }
        while (query.next()) {
            QStringList values = {QLatin1String(table)};
            for (int i = 0; i < query.record().count(); ++i) {
                const QVariant value = query.value(i);
                // NULL gets a word of its own, because toString gives an empty string for it and
                // an undo that turned NULL into empty text would go unnoticed. Bytes are written
                // in hex, since decoding them as text could make different pictures look alike.
                values << (value.isNull() ? QStringLiteral("NULL")
                           : value.typeId() == QMetaType::QByteArray
                               ? QString::fromLatin1(value.toByteArray().toHex())
                               : value.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Runs a statement through a connection of its own, as another program does.
void RunElsewhere(const QString& path, const QString& statement) {
    {
        // The inner block ends the life of both the query and the connection object before
        // removeDatabase is called. Qt warns that the connection is still in use when one of them
        // is left.
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("elsewhere"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery query(other);
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("elsewhere"));
}

} // namespace

// Lets addColumn and QFETCH carry a command from a data row to its test. The macro specializes a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TUserCommand)

class TestUndo : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    // The window is built on the data that m_db owns. It is therefore declared after m_db and
    // released before it.
    std::unique_ptr<TfrmMain> m_window;
    // The Seq of each row that init adds, filled anew for every test. Commands are checked through
    // these numbers, as names can change during a test.
    int m_granola = 0;
    int m_milk = 0;
    int m_porridge = 0;
    int m_ann = 0;

    TfrmData& Data() { return m_db->Data(); }
    // The import row's preparation writes this file and its command reads it. The file name is
    // also part of the undo text expected there.
    QString ExchangeFile() const { return m_db->Folder().FilePath(QStringLiteral("products.cbm")); }
    // Counts in the table itself, so the result can be held against what a list on the screen has
    // loaded.
    int Count(const char* table) {
        return m_db->Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    QAction* Action(const char* name) { return Find<QAction>(m_window.get(), name); }
    // Undo or Redo that goes through without a word (a message would stop the test).
    void Trigger(const char* name) {
        // The object has a name so that it lives until trigger returns; a temporary would be gone
        // before the command runs.
        const TPresetAnswers noMessage;
        Action(name)->trigger();
    }

    // Makes the product (recipe, person) the current row of its list, as a click in the list does.
    void Choose(TDataSet& list, int seq) { QVERIFY(list.Locate(QStringLiteral("Seq"), seq)); }

    void ShowDay(const QDate& date) {
        Find<QCalendarWidget>(m_window->CalendarPage(), "Calendar")->setSelectedDate(date);
        // Selecting a date that is already selected gives no signal from the calendar, so the menu
        // is also asked for directly.
        m_window->CalendarPage()->ShowMenu(date);
    }

    // Every command answers Yes to its questions.
    static TUserCommand Answering(int questions, const TUserCommand& command) {
        // The number and the command are captured by copy, because the returned function runs
        // after the arguments of this call are gone.
        return [questions, command](TfrmMain& window) {
            TPresetAnswers answers;
            // Round brackets make a list of that many Yes answers: 3 gives Yes, Yes, Yes. Braces
            // would make a list of two numbers, the count and mrYes.
            AddAnswers(answers, QList<int>(questions, mrYes));
            command(window);
            // An answer left over means that the command asked fewer questions than the test
            // expects.
            QCOMPARE(answers.PendingAnswers(), 0);
        };
    }

    // Yes to deleting it, to taking it out of its recipe, and to taking it out of the menus named.
    void DeleteGranola(TfrmMain& window) {
        // The click handler takes no argument, so the product to delete has to be the current row
        // before it is called.
        Choose(Data().Lists().qryProduct, m_granola);
        Answering(3, [](TfrmMain& main) { main.cmdDeleteProductClick(); })(window);
    }

private Q_SLOTS:
    // Qt Test calls this once, before the first init. The household and the window are made again
    // for each test and each data row.
    void initTestCase() { InstallUiServices(); }

    // Runs before every test function and every data row, so each starts with a data file of its
    // own and a window whose Undo is still empty. The rows are written straight to the file before
    // the window exists and are therefore no commands to undo.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("undo.dat"));
        m_db->AddProductTables({"Cereals", "Dairy"});
        m_granola = m_db->AddProduct(QStringLiteral("Granola"), 471, 10, 20, 64, 5, 0, 1, 1);
        m_milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 5, 0, 1.03, 2);
        // The picture is bound as a value rather than written into the statement, so its zero
        // bytes and quotes reach the table unchanged.
        QVERIFY(Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Image = :image, Product_Graphic_Ext = "
                           "'.png' WHERE Seq = :seq"),
            {{QStringLiteral(":image"), Picture()}, {QStringLiteral(":seq"), m_granola}}));
        m_porridge = m_db->AddRecipe({.Name = "Porridge", .People = 2, .CookedWeight = 400, .Kcal = 150});
        // This ingredient ties the granola to the porridge: deleting the product has to change the
        // recipe too, and saving it with other values makes the recipe's own values change.
        m_db->AddIngredient(
            {.Recipe = m_porridge, .Product = m_granola, .Measure = 5, .Qty = 80, .Weight = 80});
        m_db->AddIngredient(
            {.Recipe = m_porridge, .Product = m_milk, .Measure = 5, .Qty = 300, .Weight = 300});
        m_ann = m_db->AddPerson({.Name = "Ann", .Age = 34});
        // Both products stand in the same meal of the same day, so taking the granola out of the
        // menus has to leave the milk where it is. Items of type 3 carry a product's Seq here, the
        // type 2 item below a recipe's.
        for (const int seq : {m_granola, m_milk}) {
            m_db->AddCalendarItem({.Person = m_ann,
                                   .Day = DayNumber(Tuesday),
                                   .Type = 3,
                                   .Seq = seq,
                                   .MealType = 1,
                                   .Qty = 50,
                                   .Measure = 5});
        }
        // Gives the day cycle a row as well, so that deleting the recipe or the person reaches a
        // second table of menus.
        m_db->AddCycleItem(
            {.Person = m_ann, .Day = 1, .Type = 2, .Seq = m_porridge, .MealType = 1, .Qty = 1});
        m_window = std::make_unique<TfrmMain>(Data());
        // The expected texts are English. Setting the language here keeps a test that stopped
        // while Polish was shown from changing the next one.
        m_window->ChangeLanguage(LanguageEnglish);
        ShowDay(Tuesday);
    }
    void cleanup() {
        // The window goes first, since it still refers to the data that the household owns.
        m_window.reset();
        m_db.reset();
    }

    // Qt Test calls this before init, when no household or window exists for the row yet. The
    // functions below therefore capture this and read m_granola, m_ann or Data() when they run;
    // using those directly here would read empty pointers or old numbers.
    void eachCommandIsUndoneAndRedoneAsAWhole_data() {
        QTest::addColumn<TUserCommand>("prepare");
        QTest::addColumn<TUserCommand>("command");
        QTest::addColumn<QString>("undo");
        // For rows whose command works on the data as init leaves it.
        const TUserCommand nothing = [](TfrmMain&) {};
        QTest::newRow("import products") << TUserCommand([this](TfrmMain&) {
            QString error;
            QVERIFY2(TExchangeExport(Data()).Run(ExchangeFile(), ExchangeProducts, 0, &error),
                     qPrintable(error));
            // Both products are in the exchange file by now, so removing the milk leaves the
            // import something to add. It is removed by a plain statement, which the test then
            // expects to leave Undo disabled.
            QVERIFY(Data().RunSQL(QStringLiteral("DELETE FROM tblProduct WHERE Product_Name = 'Milk'")));
        }) << TUserCommand([this](TfrmMain& window) {
            TPresetAnswers answers;
            answers.AddAnswer(mrOk); // what was imported
            // The handler is set up before OpenFromOutside because that call does not return until
            // the import window is closed.
            WhenModal([](QWidget* import) {
                // Next, up to the last page's Import.
                for (int page = 0; page < 4 && import->isVisible(); ++page) {
                    // Four clicks at most. The visibility check ends the loop as soon as a click
                    // has closed the window, so no button of a closed window is pressed.
                    Click(import, "cmdNext");
                }
            });
            window.OpenFromOutside(ExchangeFile());
            QCOMPARE(answers.PendingAnswers(), 0);
        }) << QStringLiteral("&Undo Import the exchange file products.cbm");
        QTest::newRow("copy a week") << nothing << TUserCommand([](TfrmMain& window) {
            window.CalendarPage()->ShowWeekMode(true);
            // Set up before the click on cmdCopyWeek, which opens the plan and waits for it.
            WhenModal([](QWidget* plan) { Click(plan, "cmdSave"); });
            Click(window.CalendarPage(), "cmdCopyWeek");
        }) << QStringLiteral("&Undo Copy the week of Ann");
        QTest::newRow("delete a product table") << nothing << TUserCommand([](TfrmMain& window) {
            WhenModal([](QWidget* list) {
                Click(list, "cmdDeleteRecipe"); // the first table, Cereals
                Click(list, "cmdClose");
            });
            // The Yes is for the deletion inside the list window. That window is open while the
            // outer click is still running, so the answers have to be in place around the whole
            // click.
            Answering(1, [](TfrmMain& main) { Click(main.ProductsPage(), "cmdEditProductGroups"); })(window);
        }) << QStringLiteral("&Undo Change the product tables");
        // Undo has to bring back the product, its line in the recipe and its item in the menu
        // together, since one command changed them all.
        QTest::newRow("delete a product used in a recipe and a menu")
            << nothing << TUserCommand([this](TfrmMain& window) { DeleteGranola(window); })
            << QStringLiteral("&Undo Delete product Granola");
        QTest::newRow("save a product") << nothing << TUserCommand([this](TfrmMain& window) {
            Choose(Data().Lists().qryProduct, m_granola);
            WhenModal([](QWidget* editor) {
                // The undo text expected below carries the new name, Muesli, not the name that the
                // row had before the save.
                Type(editor, "txtProduct_Name", QStringLiteral("Muesli"));
                Click(editor, "cmdSave");
            });
            window.cmdEditProductClick();
        }) << QStringLiteral("&Undo Save product Muesli");
        QTest::newRow("delete a recipe") << nothing << TUserCommand([this](TfrmMain& window) {
            Choose(Data().Lists().qryRecipe, m_porridge);
            // Yes to deleting it, and again to the menus that will show an empty item.
            Answering(2, [](TfrmMain& main) { main.cmdDeleteRecipeClick(); })(window);
        }) << QStringLiteral("&Undo Delete recipe Porridge");
        QTest::newRow("delete a person with her menus") << nothing << TUserCommand([this](TfrmMain& window) {
            // The deletion takes no person as argument, so Ann is made the current one first.
            window.PeoplePage()->GoToPerson(m_ann);
            Answering(1, [](TfrmMain& main) { main.cmdDeletePersonClick(); })(window);
        }) << QStringLiteral("&Undo Delete person Ann");
        QTest::newRow("clear a menu") << nothing << TUserCommand([](TfrmMain& window) {
            Answering(1, [](TfrmMain& main) { main.CalendarPage()->ClearMenu(); })(window);
        }) << QStringLiteral("&Undo Clear the menu of Ann");
        QTest::newRow("paste a menu") << nothing << TUserCommand([this](TfrmMain& window) {
            window.CalendarPage()->CopyMenu();
            // The day changes between copying and pasting, so the items go to a day without rows
            // in tblCalendar. The paste has no answers prepared and must get by without a
            // question.
            ShowDay(Wednesday);
            window.CalendarPage()->PasteMenu();
        }) << QStringLiteral("&Undo Paste the menu of Ann");
    }
    // Takes the whole data before and after the command, then expects Undo to give exactly the
    // first state and Redo exactly the second, keys included.
    void eachCommandIsUndoneAndRedoneAsAWhole() {
        QFETCH(TUserCommand, prepare);
        QFETCH(TUserCommand, command);
        QFETCH(QString, undo);
        // Runs before the first snapshot, so what it changes belongs to the state that Undo has to
        // restore.
        prepare(*m_window);
        const QStringList before = Rows(Data());
        QVERIFY(!Action("Undo1")->isEnabled());
        command(*m_window);
        const QStringList after = Rows(Data());
        // Without this a command that did nothing would pass, as undoing nothing also gives the
        // state before.
        QVERIFY(after != before);
        QCOMPARE(Action("Undo1")->text(), undo);

        Trigger("Undo1");
        QCOMPARE(Rows(Data()), before);
        QVERIFY(!Action("Undo1")->isEnabled());
        QVERIFY(Action("Redo1")->isEnabled());
        // The lists show the rows that came back.
        for (const auto& [list, table] :
             {std::pair<const TDataSet*, const char*>{&Data().Lists().qryProduct, "tblProduct"},
              std::pair<const TDataSet*, const char*>{&Data().Lists().qryRecipe, "tblRecipe"},
              std::pair<const TDataSet*, const char*>{&m_window->PeoplePage()->CurrentRow(), "tblPerson"}}) {
            // The rows could be right in the file while a list still shows what it loaded earlier,
            // so the loaded rows are counted against the table.
            QCOMPARE(list->RecordCount(), Count(table));
        }
        // The product tables are kept in a shared list of their own, which has to follow the undo
        // as well.
        QCOMPARE(ProductTableList().Count(), Count("tblProductTable"));

        Trigger("Redo1");
        QCOMPARE(Rows(Data()), after);
        // The command is back on the undo side under the same text, so the user can undo it once
        // more.
        QCOMPARE(Action("Undo1")->text(), undo);
        QVERIFY(!Action("Redo1")->isEnabled());
    }

    // Deletes 25 products as 25 separate commands, which sets the least number of steps that the
    // journal has to keep.
    void twentyFiveCommandsAreUndoneOneAfterAnother() {
        QList<int> products;
        for (int i = 0; i < 25; ++i) {
            products << m_db->AddProduct(QStringLiteral("Product %1").arg(i), 100, 1, 1, 1);
        }
        // The products were added behind the list's back, so it is opened again; otherwise Locate
        // would not find them.
        Data().Lists().qryProduct.Open(Data().Database());
        const QStringList before = Rows(Data());
        for (const int seq : std::as_const(products)) {
            Choose(Data().Lists().qryProduct, seq);
            // One question each: these products stand in no recipe and no menu, unlike the
            // granola.
            Answering(1, [](TfrmMain& main) { main.cmdDeleteProductClick(); })(*m_window);
        }
        // Granola and Milk from init are left.
        QCOMPARE(Data().Lists().qryProduct.RecordCount(), 2);
        for (int i = 0; i < 25; ++i) {
            QVERIFY2(Action("Undo1")->isEnabled(), qPrintable(QString::number(i)));
            Trigger("Undo1");
        }
        // Exactly 25 steps were recorded. A deletion stored as two steps would still leave
        // something to undo here.
        QVERIFY(!Action("Undo1")->isEnabled());
        QCOMPARE(Rows(Data()), before);
        QCOMPARE(Data().Lists().qryProduct.RecordCount(), 27);
    }

    void aPictureComesBackByteForByte() {
        // The picture goes away with the deleted row, so the bytes compared below can come only
        // from what the journal kept.
        DeleteGranola(*m_window);
        Trigger("Undo1");
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Product_Image FROM tblProduct WHERE Seq = %1").arg(m_granola))
                .toByteArray(),
            Picture());
    }

    // Another program changed a row that the command changed: nothing is changed and the user is told why. A
    // change to other rows leaves the command to undo.
    void anUndoOfRowsChangedElsewhereIsRefused_data() {
        // The statements run after the save, so they look for the product under its new name,
        // Muesli.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the energy of the product")
            << QStringLiteral(
                   "UPDATE tblProduct SET Product_Kcal_Per100g = 400 WHERE Product_Name = 'Muesli'")
            << true;
        // Muesli and MUESLI differ in case alone, so a comparison that ignores case would let this
        // undo through and lose the other program's change.
        QTest::newRow("the case of its name")
            << QStringLiteral("UPDATE tblProduct SET Product_Name = 'MUESLI' WHERE Product_Name = 'Muesli'")
            << true;
        QTest::newRow("a recipe recalculated with it")
            << QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = 1") << true;
        // The milk is in the same table and the same recipe, but the save did not change its row,
        // so the undo has to go through.
        QTest::newRow("another product")
            << QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 1 WHERE Product_Name = 'Milk'")
            << false;
    }
    void anUndoOfRowsChangedElsewhereIsRefused() {
        QFETCH(QString, statement);
        QFETCH(bool, refused);
        const QStringList before = Rows(Data());
        Choose(Data().Lists().qryProduct, m_granola);
        WhenModal([](QWidget* editor) {
            Type(editor, "txtProduct_Name", QStringLiteral("Muesli"));
            // A new protein value, 12 in place of 10, makes the porridge's values change with the
            // save, so the recipe row belongs to the command too.
            Type(editor, "txtProduct_Protein", QStringLiteral("12"));
            Click(editor, "cmdSave");
        });
        m_window->cmdEditProductClick();
        RunElsewhere(m_db->Path(), statement);
        // This is the state that a refused undo must leave, with both the save and the other
        // program's change in it.
        const QStringList changed = Rows(Data());

        TPresetAnswers answers;
        if (refused) {
            // An answer is prepared only where a message is expected. In the other case a message
            // would find none.
            answers.AddAnswer(mrOk);
        }
        // Triggered directly instead of through Trigger, which allows no message, while here the
        // messages are part of what is checked.
        Action("Undo1")->trigger();
        QCOMPARE(answers.Messages().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(Rows(Data()), changed);
            QVERIFY2(answers.Messages().first().Text.contains(
                         QStringLiteral("“Undo Save product Muesli” cannot be "
                                        "done: what it would change was changed "
                                        "since")),
                     qPrintable(answers.Messages().first().Text));
            // A refusal does not use up the command: it stays in the menu to be tried again.
            QVERIFY(Action("Undo1")->isEnabled());
        } else {
            // The product's name is checked by itself, because the whole data cannot equal the
            // first snapshot once the milk was changed.
            QCOMPARE(
                m_db->Value(
                        QStringLiteral("SELECT Product_Name FROM tblProduct WHERE Seq = %1").arg(m_granola))
                    .toString(),
                QStringLiteral("Granola"));
            QVERIFY(Rows(Data()) != before); // the other product keeps what the other program gave it
        }
    }

    void theMenuNamesTheCommandInTheLanguageShown() {
        // With nothing to undo the text is the bare word.
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Undo"));
        QCOMPARE(Action("Undo1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(Action("Redo1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        DeleteGranola(*m_window);
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Undo Delete product Granola"));
        // The deletion was recorded while English was shown, yet its text has to appear in Polish,
        // so a finished English sentence kept with the command would not do.
        m_window->ChangeLanguage(LanguagePolish);
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Cofnij usunięcie produktu Granola"));
        QCOMPARE(Action("Redo1")->text(), QStringLiteral("&Ponów"));
        Trigger("Undo1");
        QCOMPARE(Action("Redo1")->text(), QStringLiteral("&Ponów usunięcie produktu Granola"));
        // The only command has moved to Redo, so Undo falls back to the bare word.
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Cofnij"));
        m_window->ChangeLanguage(LanguageEnglish);
        QCOMPARE(Action("Redo1")->text(), QStringLiteral("&Redo Delete product Granola"));
    }

    // Who the shopping list is for is the shopping page's choice, no change of the person to undo: it neither
    // stops the undo of the person's save nor goes back with it.
    void theShoppingChoiceStaysWhenAPersonsSaveIsUndone() {
        m_window->PeoplePage()->GoToPerson(m_ann);
        WhenModal([](QWidget* editor) {
            Type(editor, "txtPerson_Name", QStringLiteral("Anna"));
            Type(editor, "txtAge", QStringLiteral("35"));
            Click(editor, "cmdSave");
        });
        m_window->cmdChangePersonClick();
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Undo Save person Anna"));
        m_window->ShoppingPage()->FillPeople();
        // Index 0 is Ann, the only person in the household. The list is filled first so that the
        // index has an entry.
        m_window->ShoppingPage()->TogglePerson(0);
        // Reads from the table at each call, so the same function serves the checks before and
        // after the undo.
        const auto person = [this](const char* column) {
            return m_db->Value(QStringLiteral("SELECT %1 FROM tblPerson WHERE Seq = %2")
                                   .arg(QLatin1String(column))
                                   .arg(m_ann));
        };
        QCOMPARE(person("Person_People").toInt(), 1);
        // The toggle wrote to tblPerson but added no command, so the save is still the next one to
        // undo.
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Undo Save person Anna"));

        // The row now differs from what the save left, in Person_People. This undo must still go
        // through without a message, unlike one whose changed columns were altered.
        Trigger("Undo1");
        QCOMPARE(person("Person_Name").toString(), QStringLiteral("Ann"));
        QCOMPARE(person("Person_Age").toInt(), 34);
        QCOMPARE(person("Person_People").toInt(), 1);
    }

    // Saving a product as it was writes its row again, but changes nothing to undo.
    void aSaveThatChangesNothingIsNoCommandToUndo() {
        // Salt stands in no recipe and no menu, so saving it has no other row to recalculate.
        const int salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0);
        Data().Lists().qryProduct.Open(Data().Database());
        Choose(Data().Lists().qryProduct, salt);
        WhenModal([](QWidget* editor) { Click(editor, "cmdSave"); });
        m_window->cmdEditProductClick();
        QVERIFY(!Action("Undo1")->isEnabled());
        QCOMPARE(Action("Undo1")->text(), QStringLiteral("&Undo"));
    }

    // One signal of each kind that the command changed, once its transaction is committed.
    void anUndoTellsThePagesWhatChanged() {
        m_window->PeoplePage()->GoToPerson(m_ann);
        Answering(1, [](TfrmMain& main) { main.cmdDeletePersonClick(); })(*m_window);
        // The spies are made after the deletion, so they count the signals of the undo alone.
        QSignalSpy persons(&Data().Changes(), &TChangeNotifier::PersonsChanged);
        QSignalSpy menus(&Data().Changes(), &TChangeNotifier::MenusChanged);
        QSignalSpy products(&Data().Changes(), &TChangeNotifier::ProductsChanged);
        Trigger("Undo1");
        QCOMPARE(persons.count(), 1);
        // Ann's calendar and cycle rows come back with her, several rows in two tables, yet the
        // menus are announced once.
        QCOMPARE(menus.count(), 1);
        QCOMPARE(products.count(), 0);
        // The calendar page has to follow the signal and offer Ann again after her deletion
        // emptied the list of people.
        QCOMPARE(Find<QComboBox>(m_window->CalendarPage(), "cboPerson")->currentText(),
                 QStringLiteral("Ann"));
    }

    void openingAnotherFileForgetsTheCommands() {
        DeleteGranola(*m_window);
        QVERIFY(Action("Undo1")->isEnabled());
        QString reason;
        // The same data object goes on with another file. The recorded deletion speaks of rows in
        // the first one, so neither Undo nor Redo may offer it any more.
        QVERIFY2(Data().OpenFile(m_db->Folder().CopyTemplate(QStringLiteral("other.dat")), &reason),
                 qPrintable(reason));
        QVERIFY(!Action("Undo1")->isEnabled());
        QVERIFY(!Action("Redo1")->isEnabled());
    }
};

// Makes a QApplication, which the windows and dialogs of these tests need.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
