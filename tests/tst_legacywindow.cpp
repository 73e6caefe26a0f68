// Opening a legacy diet calculator file from the main window: it asks, converts the file into a new one
// beside it, and opens that; the legacy file stays as it was.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/TSharedLists.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "model/TPerson.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

const QString LegacyFile = QStringLiteral(CIBARIUM_SHARED_DIR "/data/legacy/household-v1-edge.dat");

} // namespace

class TestLegacyWindow : public QObject {
    Q_OBJECT
    TAppContext m_context; // the program's state while no test case runs

private Q_SLOTS:
    void initTestCase() {
        if (!QFileInfo::exists(LegacyFile)) {
            QSKIP("The legacy files are not at hand.");
        }
        InstallUiServices();
    }
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("main.dat"));
        m_db->AddProduct(QStringLiteral("Home-made quince"), 52, 0.3, 0.2, 13.8);
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // A copy under a name of its own: the file is known by its first bytes, not by its name.
        m_legacy = m_db->Folder().FilePath(QStringLiteral("old household.bak"));
        QVERIFY(QFile::copy(LegacyFile, m_legacy));
        m_hash = FileHash(m_legacy);
    }
    void cleanup() {
        QCOMPARE(FileHash(m_legacy), m_hash);
        m_window.reset();
        m_db.reset();
    }

    void opensTheConvertedCopy() {
        const QString converted = m_db->Folder().FilePath(QStringLiteral("old household (converted).dat"));
        {
            TPresetAnswers answers;
            answers.AddFileName(m_legacy);
            answers.AddAnswer(mrYes);
            Trigger("OpenDietCalculator1");
            QCOMPARE(answers.Messages().size(), 1);
            QVERIFY2(answers.Messages().first().Text.contains(converted),
                     qPrintable(answers.Messages().first().Text));
        }
        QCOMPARE(Global().DatabaseName, converted);
        QCOMPARE(m_db->Data().DataVersion(), CurrentDataVersion);
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), 200);
        QCOMPARE(m_db->Data().Lists().qryRecipe.RecordCount(), 60);
        QCOMPARE(Persons().Count(), 3);
    }

    void declinedLeavesEverythingAsItWas() {
        TPresetAnswers answers;
        answers.AddFileName(m_legacy);
        answers.AddAnswer(mrNo);
        Trigger("OpenDietCalculator1");
        QCOMPARE(Global().DatabaseName, m_db->Path());
        QVERIFY(!QFileInfo::exists(m_db->Folder().FilePath(QStringLiteral("old household (converted).dat"))));
    }

    // A Jet file of another program is refused with its reason, and the open file stays open.
    void anotherProgramsJetFileIsRefused() {
        const QString northwind = m_db->Folder().FilePath(QStringLiteral("northwind.dat"));
        QVERIFY(QFile::copy(QStringLiteral(CIBARIUM_SHARED_DIR "/data/jet/nwind-jet4.mdb"), northwind));
        TPresetAnswers answers;
        answers.AddFileName(northwind);
        answers.AddAnswer(mrYes);
        answers.AddAnswer(mrOk);
        Trigger("OpenDietCalculator1");
        QCOMPARE(answers.Messages().size(), 2);
        QCOMPARE(answers.Messages().last().Icon, int(mtError));
        QVERIFY2(answers.Messages().last().Text.contains(QLatin1String("tblRecipe")),
                 qPrintable(answers.Messages().last().Text));
        QCOMPARE(Global().DatabaseName, m_db->Path());
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), 1);
    }

private:
    void Trigger(const char* action) { Find<QAction>(m_window.get(), action)->trigger(); }

    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
    QString m_legacy;
    QByteArray m_hash;
};

QTEST_MAIN(TestLegacyWindow)
#include "tst_legacywindow.moc"
