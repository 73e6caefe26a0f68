// The household generator's command line: its help and a word it does not know write no file.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the mkhousehold program from the test's own folder once per data row, inside an empty
// temporary folder, then compares its exit code, looks for the usage on the expected stream and
// makes sure the folder is still empty.
class TestMkHousehold : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void optionsAreNoFileNames_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown"); // where the usage goes
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("out");
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << QStringLiteral("out");
        // The second word matters: a tool that merely skipped --big would take big.dat as its file
        // and leave it in the folder.
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--big"), QStringLiteral("big.dat")} << 2 << QStringLiteral("err");
        QTest::newRow("no file") << QStringList{} << 2 << QStringLiteral("err");
    }

    void optionsAreNoFileNames() {
        QFETCH(QStringList, words);
        QFETCH(int, code);
        QFETCH(QString, shown);
        const QTemporaryDir folder;
        QProcess tool;
        // A relative file name would land here, where the last check looks.
        tool.setWorkingDirectory(folder.path());
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/mkhousehold"), words);
        QVERIFY(tool.waitForFinished(60000));
        // Checked first because the exit code means nothing after a crash.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), code);
        const QString usage = QString::fromLocal8Bit(
            shown == QLatin1String("out") ? tool.readAllStandardOutput() : tool.readAllStandardError());
        QVERIFY2(usage.contains(QStringLiteral("--products")), qPrintable(usage));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestMkHousehold)
#include "tst_mkhousehold.moc"
