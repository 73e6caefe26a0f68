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

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

class TestPlannerWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TAppContext> m_context;
    const QDate m_first{2027, 1, 4};

    int CalendarRows(const QString& where = QStringLiteral("1")) {
        QSqlQuery query(m_context->Data().Database());
        return query.exec(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE %1").arg(where)) &&
                       query.next()
                   ? query.value(0).toInt()
                   : -1;
    }

private Q_SLOTS:
    void init() {
        QStandardPaths::setTestModeEnabled(true);
        m_folder = std::make_unique<TTestFolder>();
        m_context = std::make_unique<TAppContext>();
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
        QVERIFY(Persons().LoadFromDatabase(m_context->Data()));
    }
    void cleanup() {
        Persons().Clear();
        m_context.reset();
        m_folder.reset();
    }

    void TheProposalIsStoredOnlyWhenAccepted_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<int>>("answers"); // to the question about the dates' own menus
        QTest::addColumn<bool>("stored");
        QTest::newRow("own menus kept, nothing asked") << true << QList<int>{} << true;
        QTest::newRow("replacing declined") << false << QList<int>{mrNo} << false;
        QTest::newRow("replacing accepted") << false << QList<int>{mrYes} << true;
    }
    void TheProposalIsStoredOnlyWhenAccepted() {
        QFETCH(bool, keep);
        QFETCH(QList<int>, answers);
        QFETCH(bool, stored);
        TfrmPlanner window(m_context->Data(), Persons(), m_first);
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
        QCOMPARE(preset.Messages().size(), answers.size());
        QCOMPARE(preset.PendingAnswers(), 0);
        const int planned = int(window.Proposal().Entries.size());
        QCOMPARE(CalendarRows(), !stored ? 1 : keep ? 1 + planned : planned);
    }
};

QTEST_MAIN(TestPlannerWindow)
#include "tst_plannerwindow.moc"
