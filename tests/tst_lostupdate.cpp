// Every editor checks on save whether another program changed or deleted what it opened, and asks.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/TRecipe.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uCycle.h"
#include "ui/menus/uMenuItem.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/uRecipe.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Whose values the file holds after the save.
enum TExpected { Mine, Theirs };

// One editor on one stored object, and how the other program and the user change it.
struct TEditorUnderTest {
    // A factory, not a ready window: Run first reads the stored values, then builds the editor, so
    // the window loads the object before the other program touches it.
    std::function<std::unique_ptr<QDialog>()> Open;
    // Run executes this or Delete, or neither, as the row's outside number says, while the editor
    // is already open on the old values.
    QString Change;                     // the other program's change
    QString Delete;                     // its deletion of the object
    std::function<void(QDialog*)> Edit; // the user's change of one field
    QString Stored;                     // reads the values that tell whose change the file holds
    // Counts from 0 over the columns of Stored's first row. The product case reads name, protein
    // and fat and edits the fat, so it gives 2.
    int Edited = 0;                     // the position among them of the field the user changes
    QString Typed;                      // and its value then
};

// A question that the save raises is asked and answered inside this click, so its answer has to be
// queued before the call.
void Save(QDialog* window) {
    Find<TPxFlatButton>(window, "cmdSave")->click();
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once for each row, with
// init and cleanup around every run. A case stores its object, describes the editor in a
// TEditorUnderTest and leaves the sequence and the checks to Run.
class TestLostUpdate : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    // Filled by menuItem alone. Its window is built on the list itself, so the list has to live
    // until Run has returned.
    std::unique_ptr<TMealMenuList> m_menu;

    // Flattens the result, row after row and column after column, into one list of texts that a
    // single comparison can check. No rows give an empty list, which is how a deleted object looks
    // to Run.
    QStringList Stored(const QString& sql) {
        QSqlQuery query(m_db->Data().Database());
        if (!query.exec(sql)) {
            // Stops the whole program: an empty list returned for a statement that failed would
            // pass for a deletion.
            qFatal("%s", qPrintable(sql));
        }
        QStringList values;
        while (query.next()) {
            for (int column = 0; column < query.record().count(); ++column) {
                values << query.value(column).toString();
            }
        }
        return values;
    }

    // Plays one row of Cases against one editor. In the product case mine is Almonds with protein
    // 21 and fat 50, and after an outside change theirs is Almonds with 25 and 49. Overwrite must
    // leave the first in the file, Reload and Cancel the second.
    void Run(const TEditorUnderTest& editor) {
        QFETCH(int, outside);
        QFETCH(int, answer);
        QFETCH(int, expected);
        QFETCH(bool, saved);
        QStringList mine = Stored(editor.Stored);
        // The starting values with the typed field replaced. The other program's field keeps its
        // old value here, so an overwrite has to write that one back too, not just the field the
        // user touched.
        mine[editor.Edited] = editor.Typed;

        const std::unique_ptr<QDialog> window = editor.Open();
        Show(*window);
        if (outside != 0) {
            QVERIFY(m_db->Data().RunSQL(outside == 1 ? editor.Change : editor.Delete));
        }
        // Read after the outside change but before the save. After a deletion it is empty, so
        // Cancel has to leave the object deleted; without an outside change it equals the starting
        // values.
        const QStringList theirs = Stored(editor.Stored);
        editor.Edit(window.get());
        TPresetAnswers answers;
        // Rows without an outside change queue no answer, since their save must not ask.
        if (answer != 0) {
            answers.AddAnswer(answer);
        }
        Save(window.get());

        QCOMPARE(answers.Messages().size(), outside != 0 ? 1 : 0);
        if (outside != 0) {
            const TMessageRequest& question = answers.Messages().first();
            // After a deletion there is nothing left to reload or overwrite, so the question
            // offers to save the object anew or to cancel.
            QCOMPARE(question.Buttons, outside == 1 ? mbReload | mbOverwrite | mbCancel : mbYes | mbCancel);
            QVERIFY(question.Text.contains(outside == 1 ? QStringLiteral("changed by another program")
                                                        : QStringLiteral("deleted by another program")));
        }
        QCOMPARE(window->result() == QDialog::Accepted, saved);
        // An editor that did not save stays open, so the user's input is still there to act on.
        // Reload counts as not saved at this point.
        QCOMPARE(window->isVisible(), !saved);
        if (answer == mrReload) {
            // The editor shows the stored values now: saving them asks nothing and keeps them.
            Save(window.get());
            // The list holds the messages of both saves, so a count of 1 means that the second one
            // added none.
            QCOMPARE(answers.Messages().size(), 1);
            QCOMPARE(window->result(), QDialog::Accepted);
        }
        QCOMPARE(Stored(editor.Stored), expected == Mine ? mine : theirs);
    }

    // The deletion rows are added only for the cases that give a deletion statement; the menu
    // cycle and the menu item give none.
    static void Cases(bool deletable) {
        QTest::addColumn<int>("outside"); // 0 none, 1 a change, 2 a deletion
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("saved");
        // A row checks the type of each value against its column, so the enum goes in as an int.
        QTest::newRow("no outside change: saved, nothing asked") << 0 << 0 << int(Mine) << true;
        QTest::newRow("changed: reload") << 1 << mrReload << int(Theirs) << false;
        QTest::newRow("changed: overwrite") << 1 << mrOverwrite << int(Mine) << true;
        QTest::newRow("changed: cancel") << 1 << mrCancel << int(Theirs) << false;
        if (deletable) {
            // The Stored queries read no key, so an object that comes back under another key still
            // matches.
            QTest::newRow("deleted: saved as new") << 2 << mrYes << int(Mine) << true;
            QTest::newRow("deleted: cancel") << 2 << mrCancel << int(Theirs) << false;
        }
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_db = std::make_unique<THousehold>(QStringLiteral("lostupdate.dat")); }
    void cleanup() {
        // The menu goes before the database it was loaded from.
        m_menu.reset();
        m_db.reset();
    }

    void product_data() { Cases(true); }
    // The two sides change different fields, protein outside and fat in the editor, so the file
    // shows whether one side's values were kept whole or the two were mixed.
    void product() {
        const int almonds = m_db->AddProduct(QStringLiteral("Almonds"), 575, 21, 49, 22);
        Run({[almonds] {
                 auto window = std::make_unique<TfrmProduct>();
                 window->Prepare(almonds, -1);
                 return window;
             },
             QStringLiteral("UPDATE tblProduct SET Product_Protein_Per100g = 25"),
             QStringLiteral("DELETE FROM tblProduct"),
             [](QDialog* window) { Type(window, "txtProduct_Fat", QStringLiteral("50")); },
             QStringLiteral(
                 "SELECT Product_Name, Product_Protein_Per100g, Product_Fat_Per100g FROM tblProduct"),
             2, QStringLiteral("50")});
    }

    void recipe_data() { Cases(true); }
    // The outside change is made to the ingredient's row and the user's to the recipe's own row.
    // The editor therefore has to notice a change in a table other than the one its edited field
    // belongs to. The LEFT JOIN keeps the recipe listed even when it has no ingredient.
    void recipe() {
        const int almonds = m_db->AddProduct(QStringLiteral("Almonds"), 575, 21, 49, 22);
        TRecipe cake;
        cake.Name = QStringLiteral("Almond cake");
        cake.People = 1;
        cake.CookedWeight = 100;
        auto ingredient = std::make_unique<TRecipeProduct>();
        ingredient->SetValues(almonds, QStringLiteral("Almonds"), Currency::FromWhole(1),
                              Currency::FromWhole(22), Currency::FromWhole(49), Currency::FromWhole(21), 575,
                              0, 0, Currency::FromWhole(100), MeasureGrams);
        // The recipe owns the ingredient from here on; the local pointer is empty afterwards.
        cake.Ingredients.Add(std::move(ingredient));
        cake.CalculateTotals();
        cake.CalculateRatios();
        QVERIFY(cake.Save(m_db->Data()));
        // Read after Save, as the recipe was built without a key.
        const int seq = cake.Seq;
        Run({[seq] {
                 auto window = std::make_unique<TfrmRecipe>();
                 window->Prepare(seq, -1);
                 return window;
             },
             QStringLiteral("UPDATE tblRecipeProduct SET RecipeProduct_Qty = 120"),
             QStringLiteral("DELETE FROM tblRecipe"),
             [](QDialog* window) { Type(window, "txtRecipe_People", QStringLiteral("2")); },
             QStringLiteral("SELECT r.Recipe_Name, r.Recipe_People, rp.RecipeProduct_Qty FROM tblRecipe r "
                            "LEFT JOIN tblRecipeProduct rp ON rp.RecipeProduct_Recipe_Seq = r.Seq"),
             1, QStringLiteral("2")});
    }

    void person_data() { Cases(true); }
    // Stored lists name, height and age, so the edited age is at position 2, while the other
    // program changes the height from 170 to 180.
    void person() {
        TDietician ann;
        ann.Name = QStringLiteral("Ann");
        ann.Age = 40;
        ann.Height = 170;
        ann.Weight = 80;
        ann.Gender = 2;
        ann.Body = 2;
        ann.Optimal = 1;
        ann.Calculate();
        QVERIFY(ann.SavePerson(m_db->Data()));
        const int seq = ann.Seq;
        Run({[seq] {
                 auto window = std::make_unique<TfrmPerson>();
                 window->Prepare(seq);
                 return window;
             },
             QStringLiteral("UPDATE tblPerson SET Person_Height = 180"),
             QStringLiteral("DELETE FROM tblPerson"),
             [](QDialog* window) { Type(window, "txtAge", QStringLiteral("41")); },
             QStringLiteral("SELECT Person_Name, Person_Height, Person_Age FROM tblPerson"), 2,
             QStringLiteral("41")});
    }

    void productTable_data() { Cases(true); }
    // Here both sides change the same field, the name: Kernels outside, Seeds in the editor. The
    // caller hands the stored name to the editor together with the key.
    void productTable() {
        const int nuts = m_db->AddProductTables({"Nuts"}).first();
        Run({[nuts] {
                 return std::make_unique<TfrmEdit>(nuts, QStringLiteral("Nuts"), GroupKindProductTable);
             },
             QStringLiteral("UPDATE tblProductTable SET ProductTable_Name = 'Kernels'"),
             QStringLiteral("DELETE FROM tblProductTable"),
             [](QDialog* window) { Type(window, "txtName", QStringLiteral("Seeds")); },
             QStringLiteral("SELECT ProductTable_Name FROM tblProductTable"), 0, QStringLiteral("Seeds")});
    }

    void recipeGroup_data() { Cases(true); }
    // The same editor class as for product tables; the kind passed to it makes it work on
    // tblGroup.
    void recipeGroup() {
        const int cakes = m_db->AddGroups({"Cakes"}).first();
        Run({[cakes] {
                 return std::make_unique<TfrmEdit>(cakes, QStringLiteral("Cakes"), GroupKindRecipeGroup);
             },
             QStringLiteral("UPDATE tblGroup SET Group_Name = 'Tarts'"),
             QStringLiteral("DELETE FROM tblGroup"),
             [](QDialog* window) { Type(window, "txtName", QStringLiteral("Pies")); },
             QStringLiteral("SELECT Group_Name FROM tblGroup"), 0, QStringLiteral("Pies")});
    }

    void menuCycle_data() { Cases(false); }
    // The object is the settings in tblSystem: the other program moves the start date while the
    // user picks another cycle, which has to be stored as 1.
    void menuCycle() {
        Run({[] { return std::make_unique<TfrmCycle>(); },
             QStringLiteral("UPDATE tblSystem SET System_CycleStart = '2030-01-07'"), QString(),
             [](QDialog* window) { Choose(window, "cboCycle", LanguageText(188)); },
             QStringLiteral("SELECT System_CycleStart, System_Cycle FROM tblSystem"), 1,
             QStringLiteral("1")});
    }

    void menuItem_data() { Cases(false); }
    // The user edits the egg and the other program the milk of the same day, so a change to a
    // neighbouring item counts as well. In order of meal, mine is 3 and 200, theirs 2 and 250; an
    // overwrite therefore also brings back the milk's 200.
    void menuItem() {
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 8, 0, 1.03);
        const int day = 46000;
        m_db->AddCalendarItem(
            {.Person = 1, .Day = day, .Type = 3, .Seq = egg, .MealType = 1, .Qty = 2, .Measure = 1});
        m_db->AddCalendarItem(
            {.Person = 1, .Day = day, .Type = 3, .Seq = milk, .MealType = 2, .Qty = 200, .Measure = 8});
        m_menu = std::make_unique<TMealMenuList>();
        // Set before LoadMenu, whose arguments name the day but not the person.
        m_menu->Person.Seq = 1;
        QVERIFY(m_menu->LoadMenu(m_db->Data(), day));
        Run({[this] {
                 auto window = std::make_unique<TfrmMenuItem>(TAppContext::Current().Data(), *m_menu);
                 window->Prepare(1, m_menu->FindProduct(1, QStringLiteral("Egg")));
                 return window;
             },
             QStringLiteral("UPDATE tblCalendar SET Calendar_Qty = 250 WHERE Calendar_Meal_Type = 2"),
             QString(), [](QDialog* window) { Type(window, "txtMealProduct_Qty", QStringLiteral("3")); },
             QStringLiteral("SELECT Calendar_Qty FROM tblCalendar ORDER BY Calendar_Meal_Type"), 0,
             QStringLiteral("3")});
    }
};

QTEST_MAIN(TestLostUpdate)
#include "tst_lostupdate.moc"
