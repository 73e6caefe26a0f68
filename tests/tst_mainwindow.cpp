// The main window frame: captions, status bar, size rules, upgrade on creation, reload after a language
// change, and File > Exit.

#include "TestSupport.h"
#include "app/TPresetAnswers.h"
#include "app/uGlobal.h"
#include "data/dmData.h"
#include "ui/uMain.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_data = std::make_unique<TfrmData>();
        m_path = m_folder->CopyTemplate(QStringLiteral("main.dat"));
        Global().LanguageNumber = 1;
    }
    void cleanup() {
        m_data.reset();
        m_folder.reset();
        Global().LanguageNumber = 1;
    }

    void frameShowsTitleStatusAndMenu() {
        QVERIFY(OpenDataFile(*m_data, m_path));
        TfrmMain window(*m_data);
        window.ShowFirstTime();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Cibarium"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QLatin1Char(' ') + m_path);
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("&File"));
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("Exit1"))->text(), QStringLiteral("&Exit"));
        QCOMPARE(window.minimumSize(), QSize(800, 439));
        QVERIFY(window.centralWidget()->width() >= 792);
    }

    void olderFileIsUpgradedBeforeTheWindowShowsIt() {
        QVERIFY(OpenDataFile(*m_data, m_path));
        QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = 1")));
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 393")));
        TfrmMain window(*m_data);
        QCOMPARE(m_data->DataVersion(), 3);
        QVERIFY(!LanguageText(393).isEmpty());
    }

    void languageChangeReloadsTheCaptions() {
        QVERIFY(OpenDataFile(*m_data, m_path));
        TfrmMain window(*m_data);
        Global().LanguageNumber = 2;
        window.ReloadAll();
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("&Plik"));
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("Exit1"))->text(), QStringLiteral("Za&kończ"));
    }

    void exitClosesTheWindow() {
        QVERIFY(OpenDataFile(*m_data, m_path));
        TfrmMain window(*m_data);
        window.ShowFirstTime();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
        QVERIFY(!window.isVisible());
    }

private:
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TfrmData> m_data;
    QString m_path;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
