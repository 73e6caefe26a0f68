// The program as a whole: the first start makes a data file, a second copy ends at once, and a lock left
// by a copy that died does not block the next start.

#include "TestSupport.h"
#include "base/TFileHandOff.h"
#include "base/TSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy of the program with its template in a folder of its own, run with private settings and
// runtime folders.
class TInstalledProgram {
public:
    explicit TInstalledProgram(const TTestFolder& folder) : m_folder(folder) {
        QDir().mkpath(folder.FilePath(QStringLiteral("bin")));
        QDir().mkpath(folder.FilePath(QStringLiteral("config")));
        QDir().mkpath(RuntimeFolder());
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString binary = folder.FilePath(QStringLiteral("bin/cibarium"));
        QFile::copy(QStringLiteral(CIBARIUM_EXECUTABLE), binary);
        QFile::copy(
            QFileInfo(QStringLiteral(CIBARIUM_EXECUTABLE)).dir().filePath(QStringLiteral("Template.000")),
            folder.FilePath(QStringLiteral("bin/Template.000")));
    }

    // Without a runtime folder the temporary folder is the test's own.
    void Start(QProcess& process, const QStringList& arguments = {}, bool runtimeFolder = true) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.FilePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.FilePath(QStringLiteral("data")));
        if (runtimeFolder) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        } else {
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            environment.insert(QStringLiteral("TMPDIR"), m_folder.FilePath(QStringLiteral("tmp")));
        }
        process.setProcessEnvironment(environment);
        process.start(m_folder.FilePath(QStringLiteral("bin/cibarium")), arguments);
    }

    QString RuntimeFolder() const { return m_folder.FilePath(QStringLiteral("runtime")); }
    QString LockFile() const { return QDir(RuntimeFolder()).filePath(QStringLiteral("Cibarium.lock")); }
    QString DataFile() const { return m_folder.FilePath(QStringLiteral("bin/Database/Cibarium.dat")); }
    QString SettingsFile() const { return m_folder.FilePath(QStringLiteral("config/Quenby/Cibarium.ini")); }
    QString HandOffSocket() const {
        return QDir(RuntimeFolder()).filePath(QStringLiteral("Cibarium.socket"));
    }
    // The data file that the settings name.
    QString StoredDataFile() const {
        return QSettings(SettingsFile(), QSettings::IniFormat)
            .value(QStringLiteral("DatabaseName"))
            .toString();
    }

private:
    const TTestFolder& m_folder;
};

void Stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    // The program state, whose language the messages follow.
    TAppContext m_context;

private Q_SLOTS:
    void lockIsHeldUntilReleased() {
        TTestFolder folder;
        const QString lockPath = folder.FilePath(QStringLiteral("test.lock"));
        auto first = std::make_unique<TSingleInstance>(lockPath);
        QVERIFY(first->TryAcquire());
        TSingleInstance second(lockPath);
        QVERIFY(!second.TryAcquire());
        first.reset();
        TSingleInstance third(lockPath);
        QVERIFY(third.TryAcquire());
    }

    // Without a runtime folder the lock goes to a folder of the user's alone, made so when missing; one that
    // others may use, or that is no folder of the user's, is refused.
    void thePrivateFolder_data() {
        QTest::addColumn<QString>("made"); // what is there first
        QTest::addColumn<bool>("used");
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("the user's alone") << QStringLiteral("700") << true;
        QTest::newRow("open to others") << QStringLiteral("777") << false;
        QTest::newRow("readable by others") << QStringLiteral("755") << false;
        QTest::newRow("a link to a folder") << QStringLiteral("link") << false;
        QTest::newRow("a file") << QStringLiteral("file") << false;
    }

    void thePrivateFolder() {
        QFETCH(QString, made);
        QFETCH(bool, used);
        TTestFolder folder;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            qputenv("TMPDIR", temporary);
        });
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(folder.Path()));
        const QString expected = folder.FilePath(QStringLiteral("cibarium-%1").arg(::getuid()));
        if (made == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(folder.FilePath(QStringLiteral("elsewhere")),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QFile::link(folder.FilePath(QStringLiteral("elsewhere")), expected));
        } else if (made == QLatin1String("file")) {
            folder.WriteFile(QFileInfo(expected).fileName(), "lock");
        } else if (!made.isEmpty()) {
            QVERIFY(QDir().mkdir(expected));
            QVERIFY(::chmod(QFile::encodeName(expected).constData(), made.toUInt(nullptr, 8)) == 0);
        }
        QString chosen;
        QString error;
        QCOMPARE(TSingleInstance::PrivateFolder(&chosen, &error), used);
        if (used) {
            QCOMPARE(chosen, expected);
            QCOMPARE(QFile::permissions(expected) & 0x0077, QFileDevice::Permissions());
            TSingleInstance instance;
            QVERIFY(instance.TryAcquire());
            QVERIFY(QFile::exists(QDir(expected).filePath(QStringLiteral("Cibarium.lock"))));
        } else {
            QVERIFY2(error.contains(QDir::toNativeSeparators(expected)), qPrintable(error));
            TSingleInstance instance;
            QVERIFY(!instance.TryAcquire());
            QCOMPARE(instance.FailureText(), error);
        }
    }

    // A private folder that others may use keeps the program from starting, and it says so.
    void aFolderOpenToOthersIsToldAtTheStart() {
        TTestFolder folder;
        TInstalledProgram program(folder);
        const QString shared = folder.FilePath(QStringLiteral("tmp/cibarium-%1").arg(::getuid()));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0777) == 0);
        QProcess process;
        program.Start(process, {}, false);
        QVERIFY(process.waitForStarted(10000));
        QString told;
        QTRY_VERIFY_WITH_TIMEOUT(
            (told += QString::fromLocal8Bit(process.readAllStandardError())).contains(shared), 20000);
        Stop(process);
        QVERIFY(!QFile::exists(QDir(shared).filePath(QStringLiteral("Cibarium.lock"))));
    }

    void firstStartThenASecondCopyEndsSilently() {
        TTestFolder folder;
        TInstalledProgram program(folder);
        QProcess first;
        program.Start(first);
        QVERIFY(first.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program.SettingsFile()), 20000);
        QVERIFY(QFile::exists(program.DataFile()));
        QVERIFY(QFile::exists(program.LockFile()));

        QProcess second;
        program.Start(second);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // A copy that dies leaves its lock behind; the next start takes it over.
        Stop(first);
        QVERIFY(QFile::exists(program.LockFile()));
        QProcess third;
        program.Start(third);
        QVERIFY(third.waitForStarted(10000));
        QVERIFY(!third.waitForFinished(3000));
        TSingleInstance blocked(program.LockFile());
        QVERIFY(!blocked.TryAcquire());
        Stop(third);

        TSingleInstance afterwards(program.LockFile());
        QVERIFY(afterwards.TryAcquire());
    }

    // A copy started without a file asks the running copy to come to the front; one with a file hands it
    // over.
    void theHandOffTellsAFileFromAStartWithout() {
        TTestFolder folder;
        const QString name = folder.FilePath(QStringLiteral("handoff.socket"));
        TFileHandOff running(name);
        QSignalSpy forward(&running, &TFileHandOff::FrontAsked);
        QSignalSpy files(&running, &TFileHandOff::FileReceived);
        QVERIFY2(running.Listen(), qPrintable(running.ErrorText()));
        QVERIFY(TFileHandOff::Send(QString(), name));
        QTRY_COMPARE(forward.count(), 1);
        QCOMPARE(files.count(), 0);
        QVERIFY(TFileHandOff::Send(QStringLiteral("/tmp/other.dat"), name));
        QTRY_COMPARE(files.count(), 1);
        QCOMPARE(files.first().first().toString(), QStringLiteral("/tmp/other.dat"));
        QCOMPARE(forward.count(), 1);
    }

    // A data file opened from a file manager while the program runs: the second copy hands it to the first,
    // which opens it, and ends.
    void aSecondCopyHandsItsFileToTheFirst() {
        TTestFolder folder;
        TInstalledProgram program(folder);
        QProcess first;
        program.Start(first);
        QVERIFY(first.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program.HandOffSocket()), 20000);
        QCOMPARE(program.StoredDataFile(), program.DataFile());

        const QString other = folder.CopyTemplate(QStringLiteral("other.dat"));
        QProcess second;
        program.Start(second, {other});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(program.StoredDataFile(), other, 20000);
        QCOMPARE(first.state(), QProcess::Running);
        Stop(first);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
