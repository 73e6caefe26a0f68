// The program as a whole: the first start makes a data file, a second copy ends at once, and a lock left
// by a copy that died does not block the next start.

#include "TestSupport.h"
#include "base/TSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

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

    void Start(QProcess& process, const QStringList& arguments = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.FilePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.FilePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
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
