// The planner window: a proposal is shown before anything is stored, and Accept asks before it replaces the
// menus that dates already have.

#include "TestSupport.h"
#include "base/DialogHooks.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "model/TAppContext.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "ui/menus/uPlanner.h"

#include "base/ItemKinds.h"
#include "controls/PxFlatButton.h"
#include "ui/common/TTargetGauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// Drives the planner window through its own widgets, found by object name, and checks the results
// both in the window and by SQL on the data file. Before each test, and each row of its data,
// QtTest runs init, which opens a fresh copy of the sample data with one person, Anna, and one
// calendar row of hers; cleanup then takes it all down. A test sets the choices, calls
// MakeProposal and reads Proposal, and only then AcceptProposal, which may ask a question.
// TPresetAnswers must be alive before any step that shows a message, as it supplies the reply.
class TestPlannerWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestFolder> m_folder;
    // Works on the data file inside m_folder, so cleanup resets it before the folder.
    std::unique_ptr<TAppContext> m_context;
    // The day of Anna's own menu and the first day of each plan, so day 0 is taken and the later
    // days are free.
    const QDate m_first{2027, 1, 4};

    // The default condition 1 is true for every row, so a call without an argument counts the
    // whole table.
    int CalendarRows(const QString& where = QStringLiteral("1")) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE %1").arg(where));
    }
    // Gives the first column of the first row, so it also serves to look up a Seq. A failed query
    // or an empty result gives -1, which no real count can equal.
    int Count(const QString& sql) {
        QSqlQuery query(m_context->Data().Database());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }
    // Ticks only the meals of those types to fill, and none of them eaten together.
    static void ChooseMeals(TfrmPlanner& window, const QList<int>& mealTypes) {
        // Column 0 holds the meal type as user data and the tick for filling the meal; column 1
        // holds the tick for eating it together.
        auto* meals = FindChild<QTableWidget>(&window, "grdPlanMeals");
        for (int row = 0; row < meals->rowCount(); ++row) {
            const int type = meals->item(row, 0)->data(Qt::UserRole).toInt();
            meals->item(row, 0)->setCheckState(mealTypes.contains(type) ? Qt::Checked : Qt::Unchecked);
            meals->item(row, 1)->setCheckState(Qt::Unchecked);
        }
    }

private Q_SLOTS:
    void init() {
        // Must come before the context is made, so that standard paths lead to Qt's test locations
        // and not to the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        m_folder = std::make_unique<TTestFolder>();
        m_context = std::make_unique<TAppContext>();
        // The global state outlives a test, and some tests switch to language 2, so it is set back
        // here each time.
        Global().LanguageNumber = 1;
        QVERIFY(OpenDataFile(m_context->Data(), m_folder->CopyTemplateWithSamples(QStringLiteral("w.dat"))));
        QVERIFY(m_context->Data().RunSQL(QStringLiteral(
            "INSERT INTO tblPerson (Person_Name, Person_Protein_Min, Person_Protein_Max, Person_Fat_Min, "
            "Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, Person_Energy_Target) VALUES "
            "('Anna', 50, 90, 55, 80, 230, 300, 2000)")));
        // Anna has her own menu on the first day.
        QVERIFY(m_context->Data().RunSQL(
            QStringLiteral(
                "INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
                "Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams) SELECT Seq, %1, 2, 1, 1, 1, "
                "1 FROM tblPerson")
                .arg(DayNumber(m_first))));
        // Comes after the INSERT, since the windows get their persons from this list and Anna has
        // to be in it.
        QVERIFY(Persons().LoadFromDatabase(m_context->Data()));
    }
    void cleanup() {
        // The list of persons is shared by the tests and is not part of the context, so it is
        // emptied separately.
        Persons().Clear();
        m_context.reset();
        m_folder.reset();
    }

    void TheProposalIsStoredOnlyWhenAccepted_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<int>>("answers"); // to the question about the dates' own menus
        QTest::addColumn<bool>("stored");
        // With the own menus kept there is nothing to replace, so the empty list of answers also
        // states that no question may appear.
        QTest::newRow("own menus kept, nothing asked") << true << QList<int>{} << true;
        QTest::newRow("replacing declined") << false << QList<int>{mrNo} << false;
        QTest::newRow("replacing accepted") << false << QList<int>{mrYes} << true;
    }
    void TheProposalIsStoredOnlyWhenAccepted() {
        QFETCH(bool, keep);
        QFETCH(QList<int>, answers);
        QFETCH(bool, stored);
        TfrmPlanner window(m_context->Data(), Persons(), m_first);
        // Two days cover both cases: the first has Anna's own menu, the second has none.
        FindChild<QSpinBox>(&window, "spnPlanDays")->setValue(2);
        FindChild<QCheckBox>(&window, "chkPlanKeep")->setChecked(keep);
        QVERIFY(window.MakeProposal());
        QVERIFY(FindChild<QPlainTextEdit>(&window, "txtPlanProposal")
                    ->toPlainText()
                    .contains(QStringLiteral("Anna")));
        QCOMPARE(CalendarRows(), 1); // nothing stored by the proposal
        TPresetAnswers preset;
        for (const int answer : answers) {
            preset.AddAnswer(answer);
        }
        QCOMPARE(window.AcceptProposal(), stored);
        // One message for each prepared answer, and below none left over: the question comes
        // exactly once when replacing and not at all when keeping.
        QCOMPARE(preset.Messages().size(), answers.size());
        QCOMPARE(preset.PendingAnswers(), 0);
        const int planned = int(window.Proposal().Entries.size());
        // Each entry becomes one calendar row. With 10 entries, keeping gives 1 + 10 = 11 rows,
        // replacing gives 10 because Anna's old row goes, and declining leaves the 1 from init.
        QCOMPARE(CalendarRows(), !stored ? 1 : keep ? 1 + planned : planned);
    }

    void TheChoicesMakeThePlan_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void TheChoicesMakeThePlan() {
        QFETCH(int, language);
        // Set before the window is built, so that it is constructed in that language.
        Global().LanguageNumber = language;
        TfrmPlanner window(m_context->Data(), Persons(), m_first);
        FindChild<QSpinBox>(&window, "spnPlanDays")->setValue(3);
        ChooseMeals(window, {1, 5});
        // Breakfast's first dish from the fruit alone.
        auto* meals = FindChild<QTableWidget>(&window, "grdPlanMeals");
        // The list of sources belongs to the current meal, so the row has to be chosen before the
        // ticks are changed.
        meals->setCurrentCell(0, 0);
        auto* sources = FindChild<QListWidget>(&window, "lstPlanSources");
        const int fruitSeq =
            Count(QStringLiteral("SELECT Seq FROM tblProductTable WHERE ProductTable_Name = 'Fruit'"));
        for (int i = 0; i < sources->count(); ++i) {
            sources->item(i)->setCheckState(
                sources->item(i)->text() == QLatin1String("Fruit") ? Qt::Checked : Qt::Unchecked);
        }
        // Anna leaves out the apple; a name of no dish is told and changes nothing.
        auto* item = FindChild<QComboBox>(&window, "cboPlanItem");
        // Typed in lower case, yet it has to find the product stored as Apple.
        item->setEditText(QStringLiteral("apple"));
        FindChild<TPxFlatButton>(&window, "cmdPlanLeaveOut")->click();
        QCOMPARE(FindChild<QListWidget>(&window, "lstPlanLikes")->count(), 1);
        {
            // The inner block limits these answers to the one message about the unknown name.
            TPresetAnswers preset;
            preset.AddAnswer(mrOk);
            item->setEditText(QStringLiteral("Moonberries"));
            FindChild<TPxFlatButton>(&window, "cmdPlanPrefer")->click();
            QCOMPARE(preset.Messages().size(), 1);
            QCOMPARE(FindChild<QListWidget>(&window, "lstPlanLikes")->count(), 1);
        }
        QVERIFY(window.MakeProposal());
        const TPlan& plan = window.Proposal();
        QCOMPARE(plan.DaysPlanned, 3);
        const int apple = Count(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Apple'"));
        QSet<int> mealTypes;
        for (const TPlanEntry& entry : plan.Entries) {
            // Entry.Meal is an index into the request's meals, not a meal type, so the type is
            // looked up. The set at the end shows that both ticked types were filled and no other.
            mealTypes.insert(window.Request().Meals.at(entry.Meal).MealType);
            // The key pairs kind and Seq, because a recipe may have the same Seq as the apple. The
            // outer parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QVERIFY2(!(entry.Item.Key == TPlanItemKey{ItemKindProduct, apple}), qPrintable(entry.Item.Name));
            if (entry.Meal == 0) {
                QCOMPARE(entry.Item.Key.ItemType, ItemKindProduct);
                QCOMPARE(Count(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct WHERE Seq = %1")
                                   .arg(entry.Item.Key.Seq)),
                         fruitSeq);
            }
        }
        QCOMPARE(mealTypes, (QSet<int>{1, 5}));
        // Anna's second day, as the gauges show it against her targets.
        auto* energy = FindChild<TTargetGauge>(&window, "gauPlan_1_1");
        // The window is never shown, so isVisible would be false for every gauge; isHidden tells
        // only whether this one was hidden on purpose.
        QVERIFY(!energy->isHidden());
        QCOMPARE(energy->Check().State, TTargetState::Within);
        // Gauge names count days from 0 and figures from 1, while Figure counts both from 0:
        // gauPlan_1_1 is day 1, figure 0.
        QVERIFY(std::abs(energy->Check().Value - plan.Figure(0, 1, 0)) < 1e-6);
    }

    void AKeptDayShowsItsOwnMenu_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void AKeptDayShowsItsOwnMenu() {
        QFETCH(int, language);
        Global().LanguageNumber = language;
        TfrmPlanner window(m_context->Data(), Persons(), m_first);
        FindChild<QSpinBox>(&window, "spnPlanDays")->setValue(2);
        FindChild<QCheckBox>(&window, "chkPlanKeep")->setChecked(true);
        QVERIFY(window.MakeProposal());
        // Her own menu of the first day, a portion of the first recipe, is what its gauges show.
        QSqlQuery query(m_context->Data().Database());
        // The factor 1.0 forces a real division: 850 g for 3 people is 283.33 g, where whole
        // numbers would give 283.
        QVERIFY(query.exec(QStringLiteral(
                    "SELECT Recipe_Cooked_Weight * 1.0 / Recipe_People, Recipe_Kcal_Per100g, "
                    "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g FROM tblRecipe "
                    "WHERE Seq = 1")) &&
                query.next());
        const double grams = query.value(0).toDouble();
        // With a weight of zero every expected figure would be 0, and empty gauges would pass.
        QVERIFY(grams > 0);
        // The same number picks the query column and the gauge: 1 energy, 2 protein, 3 fat, 4
        // carbohydrate.
        for (int column = 1; column <= 4; ++column) {
            auto* gauge = FindChild<TTargetGauge>(
                &window, QStringLiteral("gauPlan_0_%1").arg(column).toUtf8().constData());
            QVERIFY(!gauge->isHidden());
            // The stored figures are per 100 g, so 150 kcal with a portion of 300 g gives 450.
            const double stored = query.value(column).toDouble() * grams / 100;
            QVERIFY2(std::abs(gauge->Check().Value - stored) < 1,
                     qPrintable(QStringLiteral("%1 against %2").arg(gauge->Check().Value).arg(stored)));
        }
    }

    void TheShoppingListIsOfTheStoredPlan() {
        TfrmPlanner window(m_context->Data(), Persons(), m_first);
        FindChild<QSpinBox>(&window, "spnPlanDays")->setValue(2);
        FindChild<QCheckBox>(&window, "chkPlanKeep")->setChecked(false);
        auto* shopping = FindChild<TPxFlatButton>(&window, "cmdPlanShopping");
        QVERIFY(window.MakeProposal());
        QVERIFY(!shopping->isEnabled()); // nothing stored yet
        TPresetAnswers preset;
        // With keeping switched off, Anna's first day is to be replaced, so accepting asks once
        // and needs this yes.
        preset.AddAnswer(mrYes);
        QVERIFY(window.AcceptProposal());
        QVERIFY(shopping->isEnabled());
        shopping->click();
        QCOMPARE(window.result(), int(TfrmPlanner::ShowShopping));
        // The list covers the two planned days: every product of the plan is on it.
        for (const TPlanEntry& entry : window.Proposal().Entries) {
            // Recipes are passed over, since their Seq is not a product's and could not be looked
            // up in Shopping_Product_Seq.
            if (entry.Item.Key.ItemType == ItemKindProduct) {
                // Exactly one row, even for a product that the plan uses several times.
                QVERIFY2(
                    Count(QStringLiteral("SELECT COUNT(*) FROM tblShopping WHERE Shopping_Product_Seq = %1")
                              .arg(entry.Item.Key.Seq)) == 1,
                    qPrintable(entry.Item.Name));
            }
        }
        // The header holds the number of days covered, the 2 set above.
        QCOMPARE(Count(QStringLiteral("SELECT ShoppingHeader_Number FROM tblShoppingHeader")), 2);
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPlannerWindow)
#include "tst_plannerwindow.moc"
