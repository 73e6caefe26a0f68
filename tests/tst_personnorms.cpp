// The person editor's date of birth, norm set and targets: typed, saved and shown again.

#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "base/Clock.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "model/TPerson.h"
#include "model/TargetTexts.h"
#include "ui/common/UiServices.h"
#include "ui/people/uPerson.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

namespace {

// The row of the target of that nutrient name and kind; -1 when the table has none.
int RowOf(const QTableWidget* table, const QString& nutrient, const QString& kindStart) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == nutrient && table->item(row, 1)->text().startsWith(kindStart)) {
            return row;
        }
    }
    return -1;
}

} // namespace

class TestPersonNorms : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<TTestDatabase> m_db;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_db = std::make_unique<TTestDatabase>(QStringLiteral("norms.dat")); }
    void cleanup() { m_db.reset(); }

    void birthDateNormsAndOwnTargetsAreSavedAndShownAgain() {
        TPresetAnswers answers;
        const TFixedToday today(QDate(2027, 1, 4));
        TfrmPerson window;
        window.Prepare(0);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtPerson_Name"), QStringLiteral("Tom"));
        Find<QComboBox>(&window, "cboGender")->setCurrentIndex(1); // a boy
        Type(Find<QLineEdit>(&window, "txtHeight"), QStringLiteral("122"));
        Type(Find<QLineEdit>(&window, "txtWeight"), QStringLiteral("23"));
        auto* birth = Find<TPxDateEdit>(&window, "txtBirth_Date");
        Type(birth, birth->FormatDate(QDate(2019, 6, 1)));
        Find<QComboBox>(&window, "cboNorms")->setCurrentIndex(1); // the EU references: none for a child
        window.Recalculate();
        // Seven on 4 January 2027; the age follows the date and is not typed.
        QCOMPARE(Find<TPxNumEdit>(&window, "txtAge")->text(), QStringLiteral("7"));
        QVERIFY(Find<TPxNumEdit>(&window, "txtAge")->isReadOnly());
        // Low activity (sedentary, PA 1.0): 88.5 - 61.9 x 7 + 1.0 x (26.7 x 23 + 903 x 1.22) + 20 = 1390.96
        // -> 1391 kcal; protein 10-30 % -> 34.78 -> 35 to 104.33 -> 104 g.
        QCOMPARE(window.Person().EnergyTarget, 1391);
        QCOMPARE(Find<QLabel>(&window, "lblProtein_Min")->text(), QStringLiteral("35"));
        QCOMPARE(Find<QLabel>(&window, "lblProtein_Max")->text(), QStringLiteral("104"));

        // His targets come from the equations for his age: no warning about the adults' calculation, no hint
        // that the quantities are for people who have stopped growing, and no recommended weight of adults.
        window.SelectPage(2);
        QVERIFY(Find<QLabel>(&window, "lblPeopleHint")->text() != LanguageText(373));
        QVERIFY(Find<QLabel>(&window, "lblPeopleHint")->text().contains(QStringLiteral("child or teenager")));
        QCOMPARE(Find<QLabel>(&window, "lblRecommended_Weight")->text(), QStringLiteral("–"));
        // Nor are his targets so many grams per kilogram: a dash, and no factor to type.
        for (const char* name : {"txtProtein_Min_Kg", "txtProtein_Max_Kg", "txtFat_Min_Kg", "txtFat_Max_Kg",
                                 "txtCarb_Min_Kg", "txtCarb_Max_Kg"}) {
            const auto* factor = Find<TPxNumEdit>(&window, name);
            QVERIFY2(factor->text().isEmpty(), qPrintable(factor->text()));
            QCOMPARE(factor->placeholderText(), QStringLiteral("–"));
            QVERIFY2(!factor->isEnabled(), name);
        }
        auto* targets = Find<QTableWidget>(&window, "grdTargets");
        const int calcium = RowOf(targets, QStringLiteral("Calcium"), QStringLiteral("Target"));
        QVERIFY(calcium >= 0);
        QCOMPARE(targets->item(calcium, 1)->text(), QStringLiteral("Target (RDA)")); // the DRI for a child
        QCOMPARE(targets->item(calcium, 2)->text(), QStringLiteral("1000"));
        targets->item(calcium, 2)->setText(QStringLiteral("900"));
        QCOMPARE(targets->item(calcium, 1)->text(), QStringLiteral("Target (own)"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(answers.Messages().isEmpty());

        const int seq = window.Person().Seq;
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Birth_Date FROM tblPerson")).toString(),
                 QStringLiteral("2019-06-01"));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Age FROM tblPerson")).toInt(), 7);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Norms FROM tblPerson")).toInt(), 2);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Protein_Min FROM tblPerson")).toInt(), 35);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT PersonTarget_Code || ' ' || PersonTarget_Bound || ' ' || "
                                            "PersonTarget_Amount FROM tblPersonTarget"))
                     .toString(),
                 QStringLiteral("CA 1 900.0"));

        // A year and a day later he is eight: the age and the energy follow when the editor opens.
        const TFixedToday later(QDate(2028, 6, 2));
        TfrmPerson again;
        again.Prepare(seq);
        QCOMPARE(Find<TPxDateEdit>(&again, "txtBirth_Date")->Date(), QDate(2019, 6, 1));
        QCOMPARE(Find<QComboBox>(&again, "cboNorms")->currentIndex(), 1);
        QCOMPARE(Find<TPxNumEdit>(&again, "txtAge")->text(), QStringLiteral("9"));
        auto* shown = Find<QTableWidget>(&again, "grdTargets");
        const int own = RowOf(shown, QStringLiteral("Calcium"), QStringLiteral("Target"));
        QCOMPARE(shown->item(own, 1)->text(), QStringLiteral("Target (own)"));
        QCOMPARE(shown->item(own, 2)->text(), QStringLiteral("900"));
        // Emptied, the computed target comes back: 1300 mg from 9 years.
        shown->item(own, 2)->setText(QString());
        QCOMPARE(shown->item(own, 1)->text(), QStringLiteral("Target (RDA)"));
        QCOMPARE(shown->item(own, 2)->text(), QStringLiteral("1300"));
    }

    // The line of the recommended weight names a child as a child; adults keep their words.
    void recommendedWeightNamesTheChildAsAChild_data() {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("stockText"); // the language text of an adult's words; 0 for a child
        QTest::newRow("girl") << 0 << 7 << QStringLiteral("Recommended weight for a girl") << 0;
        QTest::newRow("boy") << 1 << 7 << QStringLiteral("Recommended weight for a boy") << 0;
        QTest::newRow("teenage boy") << 1 << 17 << QStringLiteral("Recommended weight for a boy") << 0;
        QTest::newRow("woman") << 0 << 30 << QString() << 386;
        QTest::newRow("man") << 1 << 30 << QString() << 387;
    }
    void recommendedWeightNamesTheChildAsAChild() {
        QFETCH(int, boxIndex);
        QFETCH(int, age);
        QFETCH(QString, words);
        QFETCH(int, stockText);
        if (stockText != 0) {
            words = LanguageText(stockText);
        }
        TfrmPerson window;
        window.Prepare(0);
        Find<QComboBox>(&window, "cboGender")->setCurrentIndex(boxIndex);
        Find<TPxNumEdit>(&window, "txtAge")->SetAsFloat(age);
        Find<TPxNumEdit>(&window, "txtHeight")->SetAsFloat(150);
        Find<TPxNumEdit>(&window, "txtWeight")->SetAsFloat(40);
        window.Recalculate();
        QCOMPARE(Find<QLabel>(&window, "lblRecommendedWeight")->text(),
                 words + QStringLiteral(" 150") + LanguageText(388));
    }

    // A target's amount shows as every figure of the program: the user's decimal separator, no thousands
    // separator, whatever the locale groups digits with; and it reads back as typed.
    void targetAmountsFollowTheProgramsNumbers_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("plain");
        const QString point = QLocale().decimalPoint();
        QTest::newRow("thousands") << 1000.0 << QStringLiteral("1000");
        QTest::newRow("tens of thousands") << 12500.0 << QStringLiteral("12500");
        QTest::newRow("decimals") << 1.25 << QStringLiteral("1") + point + QStringLiteral("25");
        QTest::newRow("thousands and a decimal")
            << 2300.5 << QStringLiteral("2300") + point + QStringLiteral("5");
    }
    void targetAmountsFollowTheProgramsNumbers() {
        QFETCH(double, amount);
        QFETCH(QString, plain);
        TNutrientTarget target;
        target.Code = QStringLiteral("CA");
        target.Amount = amount;
        target.Unit = QStringLiteral("mg");
        target.Kind = QStringLiteral("RDA");
        QCOMPARE(TargetText(target).Amount, plain + QStringLiteral(" mg"));
        QCOMPARE(TargetAmountText(target), plain);
        double read = 0;
        QVERIFY(ReadTargetAmount(TargetAmountText(target), target, &read));
        QCOMPARE(read, amount);
    }

    void aTypedAmountThatIsNoNumberIsRefused() {
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmPerson window;
        window.Prepare(0);
        Find<TPxNumEdit>(&window, "txtAge")->SetAsFloat(30);
        window.Recalculate();
        auto* targets = Find<QTableWidget>(&window, "grdTargets");
        QVERIFY(targets->rowCount() > 0);
        const QString before = targets->item(0, 2)->text();
        targets->item(0, 2)->setText(QStringLiteral("plenty"));
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("\"plenty\" is no amount")));
        QCOMPARE(targets->item(0, 2)->text(), before);
        QVERIFY(window.Person().Own.isEmpty());
    }

    void aBirthDateThatIsNoDateIsRefused() {
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        const TFixedToday today(QDate(2027, 1, 4));
        TfrmPerson window;
        window.Prepare(0);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtPerson_Name"), QStringLiteral("Tom"));
        auto* birth = Find<TPxDateEdit>(&window, "txtBirth_Date");
        birth->setText(birth->FormatDate(QDate(2027, 1, 5))); // tomorrow
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("date of birth")));
        QVERIFY(window.result() != int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblPerson")).toInt(), 0);
    }
};

QTEST_MAIN(TestPersonNorms)
#include "tst_personnorms.moc"
