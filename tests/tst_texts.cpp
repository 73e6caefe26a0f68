// Language texts read from a data file, meal type names, and what the built template holds.

#include "TestSupport.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/TGlobalState.h"
#include "data/LoadLanguage.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"

#include <QSqlQuery>
#include <QTest>

// Each test gets a newly made data file, so the tests may change or delete language rows freely. A
// change to the table shows in LanguageText only after the next LoadLanguage.
class TestTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_context = std::make_unique<TAppContext>();
        m_data = &m_context->Data();
        QVERIFY(OpenDataFile(*m_data, m_folder->CopyTemplate(QStringLiteral("texts.dat"))));
    }
    void cleanup() {
        m_context.reset();
        m_folder.reset();
    }

    // Texts are addressed by number, so a few known ones at different places show that the list
    // has not shifted. The last two lines contrast the caption with its '&' mark and the plain
    // form without it.
    void entryNIsTextN() {
        QVERIFY(LoadLanguage(1));
        QCOMPARE(LanguageText(57), QStringLiteral("Cibarium"));
        QCOMPARE(LanguageText(89), QStringLiteral("Breakfast"));
        QVERIFY(LoadLanguage(2));
        QCOMPARE(Global().LanguageNumber, 2);
        QCOMPARE(LanguageText(89), QStringLiteral("Śniadanie"));
        QCOMPARE(LanguageText(98), QStringLiteral("Za&kończ"));
        QCOMPARE(LanguageTextPlain(98), QStringLiteral("Zakończ"));
    }

    // Only the Polish short text is emptied, so Polish must fall back to the long text while
    // English still gives its short one.
    void longTextWhenShortTextIsEmpty() {
        QVERIFY(
            m_data->RunSQL(QStringLiteral("UPDATE tblLanguage SET Language_Text_2 = '', "
                                          "Language_Long_Text_2 = 'Długi tekst' WHERE Language_Seq = 95")));
        QVERIFY(LoadLanguage(2));
        QCOMPARE(LanguageText(95), QStringLiteral("Długi tekst"));
        QVERIFY(LoadLanguage(1));
        QCOMPARE(LanguageText(95), QStringLiteral("Days"));
        QCOMPARE(LanguageText(373).left(17), QStringLiteral("Enter details for")); // a long text
    }

    void bothTextsEmptyGiveEmptyEntry() {
        // Loading succeeds for a language without texts; its entries exist but are empty. Numbers
        // start at 0, hence MAX + 1 entries.
        QVERIFY(LoadLanguage(3));
        QCOMPARE(LanguageText(89), QString());
        // Every text up to the last one the file holds has its entry.
        QCOMPARE(Global().LanguageTexts.size(),
                 m_data->GetSQLValue(QStringLiteral("SELECT MAX(Language_Seq) + 1 FROM tblLanguage")));
    }

    void missingRowKeepsLaterTextsInPlace() {
        // If the list were filled by row position, removing row 50 would move each later text down
        // by one, and 57 would show the text of 58.
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 50")));
        QVERIFY(LoadLanguage(1));
        QCOMPARE(LanguageText(50), QString());
        QCOMPARE(LanguageText(57), QStringLiteral("Cibarium"));
    }

    void textBeyondTheListIsEmpty() {
        QVERIFY(LoadLanguage(1));
        // One number past the end and one below zero: both give an empty text instead of reading
        // outside the list.
        QCOMPARE(LanguageText(100000), QString());
        QCOMPARE(LanguageText(-1), QString());
    }

    // Type 1 is text 89 and type 6 is text 94, so the types 1 to 6 follow text 88. The values 0
    // and 7 are the nearest ones outside the range.
    void mealTypes() {
        QVERIFY(LoadLanguage(1));
        QCOMPARE(MealTypeText(1), QStringLiteral("Breakfast"));
        QCOMPARE(MealTypeText(6), LanguageText(94));
        QCOMPARE(MealTypeText(0), QString());
        QCOMPARE(MealTypeText(7), QString());
    }

    void unitWordsExistInBothLanguages() {
        const QList<int> numbers = {225, 226, 227, 231, 240, 243, 253, 254, 255, 268, 341, 342, 343};
        for (int language : {1, 2}) {
            QVERIFY(LoadLanguage(language));
            for (int n : numbers) {
                QVERIFY2(!LanguageText(n).isEmpty(), qPrintable(QString::number(n)));
            }
        }
        QVERIFY(LoadLanguage(2));
        QCOMPARE(LanguageText(226), QStringLiteral("sztuki"));
        QCOMPARE(LanguageText(227), QStringLiteral("sztuk"));
    }

    void templateSettingsAndMeasures() {
        QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT System_UseCalories FROM tblSystem")), 1);
        QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT System_Cycle FROM tblSystem")), 0);
        QCOMPARE(m_data->DataVersion(), CurrentDataVersion);
        // The settings are in Global() as soon as the file is open; the test makes no call to load
        // them.
        QVERIFY(Global().UseKcal);
        QCOMPARE(Global().MenuCycle, 0);
        QCOMPARE(Global().MenuCycleStart.dayOfWeek(), 1); // a Monday
        QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
        // The table has ten rows and ten must meet the conditions, so none may fail. Only measure
        // 9 may have 0 units.
        QCOMPARE(m_data->GetSQLValue(
                     QStringLiteral("SELECT COUNT(*) FROM tblMeasure WHERE Seq BETWEEN 1 AND 10 "
                                    "AND Measure_Type IN (1, 2, 3) AND (Measure_Units > 0 OR Seq = 9) "
                                    "AND Measure_Name_1 <> '' AND Measure_Name_2 <> ''")),
                 10);
        // Equal numbers mean no gaps: numbers from 0 to the highest make MAX + 1 rows.
        QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblLanguage")),
                 m_data->GetSQLValue(QStringLiteral("SELECT MAX(Language_Seq) + 1 FROM tblLanguage")));
    }

private:
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TAppContext> m_context;
    TfrmData* m_data = nullptr;
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
