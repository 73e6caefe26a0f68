// The export and import windows: their pages, their checks, and the runs they start.

#include "ExchangeFixture.h"
#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "data/LoadLanguage.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TExchangeRecord.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uExport.h"
#include "ui/exchange/uImport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Tells the tests which step a window stands on. As they use it, the export runs through 0 (what
// to export), 1 (file) and 2 (run), while the import has 0 (file), 1 (person), 2 (duplicates) and
// 3 (run).
int Page(QWidget* window) {
    return Find<QStackedWidget>(window, "ntePages")->currentIndex();
}

QString Caption(QWidget* window, const char* button) {
    return Find<TPxFlatButton>(window, button)->Caption();
}

// isHidden() reads the button's own flag, so the answer holds even when the window itself is not
// on screen; isVisible() would be false for every child of an unshown window.
bool PreviousShown(QWidget* window) {
    return !Find<TPxFlatButton>(window, "cmdPrevious")->isHidden();
}

// Records whether any of the three buttons could be pressed while the progress bar moved.
class TButtonsWhileRunning : public QObject {
public:
    // The slot runs directly inside the progress bar's change of value, so it samples the buttons
    // in the middle of a run. With this object as the context, the connection ends when the
    // watcher goes; the tests declare it after the window, so it is destroyed first.
    explicit TButtonsWhileRunning(QWidget* window) {
        connect(Find<QProgressBar>(window, "ProgressBar"), &QProgressBar::valueChanged, this, [this, window] {
            ++Steps;
            for (const char* name : {"cmdPrevious", "cmdNext", "cmdCancel"}) {
                AnyEnabled = AnyEnabled || Find<QWidget>(window, name)->isEnabled();
            }
        });
    }
    // Guards the other check against passing for nothing: if the bar never moved, AnyEnabled would
    // still be false. The tests therefore also require Steps > 0.
    int Steps = 0;
    // Stays true once a button was found enabled at any step, however the later steps look.
    bool AnyEnabled = false;
};

} // namespace

class TestExchangeWindows : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private:
    // Lives from init() to cleanup(), so each case, and each data row, works on a database of its
    // own. Windows are locals of the cases and are gone before it is reset.
    std::unique_ptr<THousehold> m_db;
    // The keys of the sample rows in the current household. init() fills them anew, and they mean
    // nothing in another case's database.
    TBreakfastFamily m_sample;

    // Valid only between init() and cleanup(), since it reaches through m_db.
    TfrmData& Data() { return m_db->Data(); }

    // Writes a file straight through the exporter, without a window, as input for the import
    // cases. The name depends on the kind alone, so a second export of one kind in the same case
    // goes to the same path. The person matters for a menu cycle and stays 0 where none is needed.
    QString Export(int kind, int person = 0) {
        const QString path = m_db->Folder().FilePath(QStringLiteral("file%1.cbm").arg(kind));
        QString error;
        if (!TExchangeExport(Data()).Run(path, kind, person, &error)) {
            // QVERIFY and QCOMPARE return without a value and can't be used in a function that
            // returns a string, so a failure here ends the whole program.
            qFatal("Export failed: %s", qPrintable(error));
        }
        return path;
    }
    // The rows go first and the list in memory is loaded again after them, since deleting by SQL
    // doesn't touch that list. Call it before making the window that should find no persons. A
    // failing check leaves only this helper, not the case that called it.
    void RemovePersons() {
        QVERIFY(Data().RunSQL(QStringLiteral("DELETE FROM tblPerson")));
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
    }
    // Chooses the file of an import window through its file dialog.
    static void ChooseFile(QWidget* window, TPresetAnswers& answers, const QString& path) {
        // The answer has to be queued before the click, because the dialog is opened and answered
        // while the click is still being handled.
        answers.AddFileName(path);
        Click(window, "cmdSelectFile");
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    // Runs before every case and every data row. The person list is reached globally and outlives
    // a household, so it is loaded last, once the family is in the new database; otherwise it
    // would still hold the previous case's persons.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("windows.dat"));
        m_sample = m_db->AddBreakfastFamily();
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
    }
    void cleanup() { m_db.reset(); }

    // ---- Export ----

    void exportPagesStepForwardAndBack() {
        // Walks 0, 1, 2 and back to 0. The caption is checked in both directions because the last
        // page gives Next another text (124 in place of 131), which stepping back must undo.
        TfrmExport window;
        QCOMPARE(Page(&window), 0);
        QVERIFY(!PreviousShown(&window));
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(131));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 1);
        QVERIFY(PreviousShown(&window));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 2);
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(124));
        Click(&window, "cmdPrevious");
        QCOMPARE(Page(&window), 1);
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(131));
        Click(&window, "cmdPrevious");
        QCOMPARE(Page(&window), 0);
        QVERIFY(!PreviousShown(&window));
    }

    void eachChoiceProposesAFileNamedAfterIt_data() {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<int>("text");
        QTest::newRow("products") << QByteArray("chkProducts") << 132;
        QTest::newRow("recipes") << QByteArray("chkRecipes") << 133;
        QTest::newRow("menu cycle") << QByteArray("chkCalendarMenus") << 134;
    }
    void eachChoiceProposesAFileNamedAfterIt() {
        QFETCH(QByteArray, option);
        QFETCH(int, text);
        TfrmExport window;
        // Choosing recipes first makes the products row a real change of choice, so the proposed
        // name has to turn back and can't just be the one the window opened with.
        Click(&window, "chkRecipes");
        Click(&window, option.constData());
        QCOMPARE(Find<QLineEdit>(&window, "panExportFile")->text(),
                 QDir(Paths::DatabaseFolder()).filePath(LanguageText(text) + QStringLiteral(".cbm")));
    }

    void withoutPersonsOnlyProductsAndRecipes() {
        {
            // With persons present both controls are there, which gives the later checks their
            // meaning. The block closes this window before the persons are removed.
            TfrmExport window;
            QVERIFY(!Find<QRadioButton>(&window, "chkCalendarMenus")->isHidden());
            QVERIFY(!Find<QComboBox>(&window, "cboPerson")->isHidden());
        }
        RemovePersons();
        TfrmExport window;
        QVERIFY(Find<QRadioButton>(&window, "chkCalendarMenus")->isHidden());
        QVERIFY(Find<QComboBox>(&window, "cboPerson")->isHidden());
        QVERIFY(Find<QRadioButton>(&window, "chkProducts")->isChecked());
    }

    void anEmptyExportFileIsRefused() {
        TPresetAnswers answers;
        TfrmExport window;
        Click(&window, "cmdNext");
        Find<QLineEdit>(&window, "panExportFile")->clear();
        // The message appears during the next click, so its answer is queued first. The window
        // must then stay on the file page.
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(380));
        QCOMPARE(Page(&window), 1);
    }

    // The path field takes what is typed and the export writes there; choosing another kind keeps a typed
    // file, and a name alone lies in the Database folder, where Browse starts from.
    void theExportWritesWhereThePathFieldSays() {
        TPresetAnswers answers;
        TfrmExport window;
        Click(&window, "cmdNext");
        Type(&window, "panExportFile", QStringLiteral("mine.cbm"));
        // An empty name is what a file dialog gives back when it is closed without a choice. This
        // step is only about the name the dialog was opened with: "mine.cbm" must have been placed
        // in the Database folder.
        answers.AddFileName(QString());
        Click(&window, "cmdSelectFile");
        QCOMPARE(answers.FileRequests().first().FileName,
                 QDir(Paths::DatabaseFolder()).filePath(QStringLiteral("mine.cbm")));
        const QString path = m_db->Folder().FilePath(QStringLiteral("typed.cbm"));
        Type(&window, "panExportFile", path);
        // Going back to choose another kind would normally bring a new proposed name; a typed path
        // has to survive it.
        Click(&window, "cmdPrevious");
        Click(&window, "chkRecipes");
        Click(&window, "cmdNext");
        QCOMPARE(Find<QLineEdit>(&window, "panExportFile")->text(), path);
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QString error;
        // The kind is read from the written file, which shows that the later choice of recipes
        // took effect although the path stayed the same.
        QCOMPARE(DetectFileKind(path, &error), ExchangeRecipes);
    }

    void theExportWritesTheChosenPersonsCycle() {
        TPresetAnswers answers;
        TfrmExport window;
        // Must be connected before the run starts, and declared after the window so that it is
        // destroyed before it.
        const TButtonsWhileRunning buttons(&window);
        Click(&window, "chkCalendarMenus");
        Find<QComboBox>(&window, "cboPerson")->setCurrentIndex(0); // Anna
        Click(&window, "cmdNext");
        const QString path = m_db->Folder().FilePath(QStringLiteral("anna.cbm"));
        answers.AddFileName(path);
        Click(&window, "cmdSelectFile");
        QCOMPARE(answers.FileRequests().first().DefaultSuffix, QStringLiteral("cbm"));
        QCOMPARE(Find<QLineEdit>(&window, "panExportFile")->text(), path);
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(buttons.Steps > 0);
        QVERIFY(!buttons.AnyEnabled);

        QString error;
        QCOMPARE(DetectFileKind(path, &error), ExchangeMenuCycle);
        // Proves the content by a round trip: Anna's rows are read, the file is imported for Bob,
        // and Bob's rows must then equal hers.
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        QVERIFY(TExchangeImport(Data()).Run(path, {false, m_sample.Bob}, &error));
        QCOMPARE(CycleRows(Data(), m_sample.Bob), cycle);
    }

    // A finished export tells the file written and how many records it holds.
    void theExportEndsNamingTheFileAndTheCount_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("countSql");
        QTest::addColumn<QString>("word");
        // An empty option means that no choice is clicked, so this row runs the export with the
        // kind the window opens with.
        QTest::newRow("products") << QString() << QStringLiteral("SELECT COUNT(*) FROM tblProduct")
                                  << QStringLiteral("Products");
        QTest::newRow("recipes") << QStringLiteral("chkRecipes")
                                 << QStringLiteral("SELECT COUNT(*) FROM tblRecipe")
                                 << QStringLiteral("Recipes");
        QTest::newRow("menu cycle") << QStringLiteral("chkCalendarMenus")
                                    << QStringLiteral(
                                           "SELECT COUNT(*) FROM tblDayCycle WHERE Person_Seq = %1")
                                    << QStringLiteral("Menu cycle rows");
    }
    void theExportEndsNamingTheFileAndTheCount() {
        QFETCH(QString, option);
        QFETCH(QString, countSql);
        QFETCH(QString, word);
        TPresetAnswers answers;
        TfrmExport window;
        if (!option.isEmpty()) {
            Click(&window, qPrintable(option));
        }
        Find<QComboBox>(&window, "cboPerson")->setCurrentIndex(0); // Anna
        Click(&window, "cmdNext");
        const QString path = m_db->Folder().FilePath(QStringLiteral("export.cbm"));
        answers.AddFileName(path);
        Click(&window, "cmdSelectFile");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // Only the menu cycle query has a %1 for Anna's key; the other two pass through arg()
        // unchanged.
        const int count = m_db->Value(countSql.arg(m_sample.Anna)).toInt();
        // A count of 0 or 1 could match by accident, so the sample must hold more rows than that.
        QVERIFY(count > 1);
        QCOMPARE(answers.Messages().size(), 1);
        const QString told = answers.Messages().first().Text;
        QCOMPARE(answers.Messages().first().Icon, mtInformation);
        QVERIFY2(told.contains(QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path))), qPrintable(told));
        // The first arg() fills %1 with the word and the second fills %2 with the number, so 5
        // products would read "Products written: 5."
        QVERIFY2(told.contains(QStringLiteral("%1 written: %2.").arg(word).arg(count)), qPrintable(told));
    }

    void aFileThatCannotBeWrittenKeepsTheWindowOpen() {
        TPresetAnswers answers;
        TfrmExport window;
        Click(&window, "cmdNext");
        // The folder "no folder" is never created, and opening a file for writing doesn't create
        // its folder, so the run fails when it tries to write.
        const QString path = m_db->Folder().FilePath(QStringLiteral("no folder/products.cbm"));
        answers.AddFileName(path);
        Click(&window, "cmdSelectFile");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(answers.Messages().size(), 1);
        // The reason for the failure depends on the system, so %2 is filled with nothing, the last
        // three characters are cut off, and only the start of the message is compared.
        QVERIFY(
            answers.Messages().first().Text.startsWith(LanguageText(397).arg(path, QString()).chopped(3)));
        // Rejected is also the result of a dialog that hasn't finished, so the page, the enabled
        // button and the hidden bar are checked too: the user must be able to try again.
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(Page(&window), 2);
        QVERIFY(Find<QWidget>(&window, "cmdNext")->isEnabled());
        QVERIFY(Find<QWidget>(&window, "ProgressBar")->isHidden());
    }

    // ---- Import ----

    void importPagesFollowTheFileKind_data() {
        // The second page depends on the kind: a menu cycle asks for a person (1), products and
        // recipes ask about duplicates (2). Each path skips the other's page, giving 0, 1, 3 or 0,
        // 2, 3.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("secondPage");
        QTest::newRow("products") << ExchangeProducts << 2;
        QTest::newRow("recipes") << ExchangeRecipes << 2;
        QTest::newRow("menu cycle") << ExchangeMenuCycle << 1;
    }
    void importPagesFollowTheFileKind() {
        QFETCH(int, kind);
        QFETCH(int, secondPage);
        const QString path = Export(kind, m_sample.Anna);
        TPresetAnswers answers;
        TfrmImport window;
        QCOMPARE(Page(&window), 0);
        QVERIFY(!PreviousShown(&window));
        ChooseFile(&window, answers, path);
        QCOMPARE(Find<QLabel>(&window, "panImportFile")->text(), QDir::toNativeSeparators(path));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), secondPage);
        QVERIFY(PreviousShown(&window));
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(131));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 3);
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(125));
        // Previous must return to the page the user came from, not to the index before: for a menu
        // cycle that is from 3 to 1.
        Click(&window, "cmdPrevious");
        QCOMPARE(Page(&window), secondPage);
        QCOMPARE(Caption(&window, "cmdNext"), LanguageText(131));
        Click(&window, "cmdPrevious");
        QCOMPARE(Page(&window), 0);
        QVERIFY(!PreviousShown(&window));
        QVERIFY(answers.Messages().isEmpty());
    }

    void withoutAFileTheDialogOpens() {
        const QString path = Export(ExchangeProducts);
        TPresetAnswers answers;
        TfrmImport window;
        // One click on Next brings both the message and then the file dialog, so both answers are
        // queued beforehand. The file is taken over but the page stays at 0, and a further Next
        // would be needed to go on.
        answers.AddAnswer(mrOk);
        answers.AddFileName(path);
        Click(&window, "cmdNext");
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(211));
        QCOMPARE(answers.FileRequests().size(), 1);
        QCOMPARE(Find<QLabel>(&window, "panImportFile")->text(), QDir::toNativeSeparators(path));
        QCOMPARE(Page(&window), 0);
    }

    void aFileOfAnotherFormatStaysOnTheFirstPage() {
        TPresetAnswers answers;
        TfrmImport window;
        // The name has the usual suffix and only the content is wrong, so the refusal must come
        // from reading the file. It comes on Next, not when the file is chosen.
        ChooseFile(&window, answers,
                   m_db->Folder().WriteFile(QStringLiteral("notes.cbm"), QByteArray("Shopping: milk, eggs")));
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(answers.Messages().first().Text, QStringLiteral("Invalid file format"));
        QCOMPARE(Page(&window), 0);
    }

    void aMenuCycleNeedsAPerson() {
        // Exported while Anna still exists; after RemovePersons() there would be no person to
        // export for.
        const QString path = Export(ExchangeMenuCycle, m_sample.Anna);
        RemovePersons();
        TPresetAnswers answers;
        TfrmImport window;
        ChooseFile(&window, answers, path);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 1);
        QCOMPARE(Find<QComboBox>(&window, "cboPerson")->count(), 0);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 1);
    }

    void theImportReplacesTheChosenPersonsCycle() {
        const QString path = Export(ExchangeMenuCycle, m_sample.Anna);
        // Read before the import, so that Bob's new rows are compared with what the file was made
        // from.
        const QStringList cycle = CycleRows(Data(), m_sample.Anna);
        TPresetAnswers answers;
        TfrmImport window;
        const TButtonsWhileRunning buttons(&window);
        ChooseFile(&window, answers, path);
        Click(&window, "cmdNext");
        Find<QComboBox>(&window, "cboPerson")->setCurrentIndex(1); // Bob
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(CycleRows(Data(), m_sample.Bob), cycle);
        QVERIFY(buttons.Steps > 0);
        QVERIFY(!buttons.AnyEnabled);
    }

    void theDuplicateChoiceIsUsed_data() {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<double>("kcal");
        // 1.0 is the value the database is set to after the export, and 64.5 is the milk's value
        // in the file. Ignoring a duplicate keeps the first, updating brings back the second.
        QTest::newRow("ignore") << QByteArray("optIgnore") << 1.0;
        QTest::newRow("update") << QByteArray("optUpdate") << 64.5;
    }
    void theDuplicateChoiceIsUsed() {
        QFETCH(QByteArray, option);
        QFETCH(double, kcal);
        // The export has to come before the UPDATE. The other way round the file would hold 1 as
        // well, and both rows would end with the same value whichever option was used.
        const QString path = Export(ExchangeProducts);
        QVERIFY(Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 1")));
        TPresetAnswers answers;
        TfrmImport window;
        QVERIFY(Find<QRadioButton>(&window, "optIgnore")->isChecked());
        ChooseFile(&window, answers, path);
        Click(&window, "cmdNext");
        Click(&window, option.constData());
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct WHERE Seq = :seq"),
                             {{QStringLiteral(":seq"), m_sample.Milk}})
                     .toDouble(),
                 kcal);
    }

    void aBrokenFileIsReportedAndChangesNothing() {
        QFile file(Export(ExchangeRecipes));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting five bytes off the end leaves the beginning intact, so the file is still
        // recognised on the first page and fails only during the run.
        QVERIFY(file.resize(file.size() - 5));
        file.close();
        const QStringList before = AllRows(Data());
        TPresetAnswers answers;
        TfrmImport window;
        ChooseFile(&window, answers, file.fileName());
        Click(&window, "cmdNext");
        // With updating chosen, a run that stopped halfway could have overwritten existing rows,
        // which makes the comparison of all rows stricter than with duplicates ignored.
        Click(&window, "optUpdate");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(answers.Messages().size(), 1);
        // Named as damaged (where is the import's own test).
        const QString told = answers.Messages().first().Text;
        // section() keeps the text before %2, and arg() then fills in the path; a text such as "A
        // %1: %2" would be compared as "A path: ". The reason that follows is left open.
        QVERIFY2(told.startsWith(LanguageText(398)
                                     .section(QStringLiteral("%2"), 0, 0)
                                     .arg(QDir::toNativeSeparators(file.fileName()))),
                 qPrintable(told));
        QCOMPARE(AllRows(Data()), before);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(Page(&window), 3);
        QVERIFY(Find<QWidget>(&window, "cmdPrevious")->isEnabled());
    }

    // The window ends telling what the import added, updated and left as it was.
    void theImportEndsWithWhatItDid() {
        // The file goes back into the household it came from, so every recipe in it is a
        // duplicate, and the default choice leaves those alone.
        const QString path = Export(ExchangeRecipes);
        TPresetAnswers answers;
        TfrmImport window;
        ChooseFile(&window, answers, path);
        Click(&window, "cmdNext");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Icon, mtInformation);
        // Everything was there already and left alone, as the same import again leaves it.
        TExchangeImport again(Data());
        QString error;
        // The second run can stand in for the first only because the first changed nothing. It
        // uses the same choice, no updating, and person 0 because recipes belong to nobody. Both
        // sample recipes must count as kept, and the window's message must equal this run's.
        QVERIFY2(again.Run(path, {false, 0}, &error), qPrintable(error));
        QCOMPARE(again.Result().Recipes.Kept, 2);
        QCOMPARE(answers.Messages().first().Text, again.DoneMessage());
    }

    void theNewTextsAreThereInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void theNewTextsAreThereInBothLanguages() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        // Both texts need their two places, for the path and the reason: the cases above fill %1
        // and %2 of 397 and split 398 at %2.
        for (const int text : {397, 398}) {
            QVERIFY(LanguageText(text).contains(QStringLiteral("%1")));
            QVERIFY(LanguageText(text).contains(QStringLiteral("%2")));
        }
        // The loaded language outlasts the case, so English is put back for whatever runs next.
        QVERIFY(LoadLanguage(1));
    }
};

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file is included below because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestExchangeWindows)
#include "tst_exchangewindows.moc"
