/*
 * Gives tests PostgreSQL databases to keep households in. The first call of Get starts a server,
 * or takes the one named in the environment, and the whole test program shares it until it exits.
 * Each NewDatabase then makes a database owned by the role `household` and returns the place to
 * open it with, while administrative statements go through a short superuser connection. A start
 * script that fails is reported to the caller; later failures stop the program.
 */
#include "TestServer.h"

#include "data/HouseholdCopy.h"
#include "data/dmData.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Runs statements on a database of the server as the superuser; false with the server's words when one
// fails (the rest are not run).
bool TryRunOn(const QString& address, const QStringList& statements, QString* error) {
    const QString connection = QStringLiteral("test-server-admin");
    bool ran = true;
    {
        // The inner block ends the life of the database handle and the queries before
        // removeDatabase, which Qt requires to release the connection. The fixed name can then be
        // used again by the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        TServerAddress parsed;
        if (!ParseServerAddress(address, &parsed, error)) {
            qFatal("%s", qPrintable(*error));
        }
        parsed.Apply(db);
        if (!db.open()) {
            // Only a failing statement makes this return false; a bad address or an unreachable
            // server stops the program.
            qFatal("The test server cannot be reached: %s", qPrintable(db.lastError().text()));
        }
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                *error = statement + QStringLiteral(": ") + query.lastError().text();
                ran = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ran;
}

// The same, stopping the test when a statement fails.
void RunOn(const QString& address, const QStringList& statements) {
    QString error;
    if (!TryRunOn(address, statements, &error)) {
        qFatal("%s", qPrintable(error));
    }
}

} // namespace

// Held as a static in Get, so its destructor stops the server when the program exits normally. The
// folder is empty for a server named in the environment, which is therefore left running.
struct TTestServerStop {
    std::unique_ptr<TTestServer> Server;
    ~TTestServerStop() {
        if (Server != nullptr && !Server->m_folder.isEmpty()) {
            QProcess::execute(QStringLiteral(CIBARIUM_CLUSTER_SCRIPT),
                              {QStringLiteral("stop"), Server->m_folder});
        }
    }
};

// A failed start is remembered: later calls return null with the same text instead of waiting for
// the script again.
TTestServer* TTestServer::Get(QString* why) {
    static TTestServerStop held;
    static QString failure;
    if (held.Server == nullptr && failure.isEmpty()) {
        std::unique_ptr<TTestServer> server(new TTestServer);
        if (server->Start(&failure)) {
            held.Server = std::move(server);
        }
    }
    *why = failure;
    return held.Server.get();
}

bool TTestServer::Start(QString* why) {
    m_admin = qEnvironmentVariable("CIBARIUM_TEST_SERVER");
    if (m_admin.isEmpty()) {
        // The process id and a random number keep apart the folders of test programs that run at
        // once.
        m_folder = QDir::temp().filePath(QStringLiteral("cibarium-pg-%1-%2")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(QRandomGenerator::global()->bounded(1000000)));
        QProcess script;
        script.start(
            QStringLiteral(CIBARIUM_CLUSTER_SCRIPT),
            {QStringLiteral("start"), m_folder, QString::number(QCoreApplication::applicationPid())});
        script.waitForFinished(120000);
        if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
            const QString told = QString::fromLocal8Bit(script.readAllStandardError()).trimmed();
            *why = script.exitCode() == 3 ? QStringLiteral("No PostgreSQL server to test on: %1").arg(told)
                                          : QStringLiteral("The test server did not start: %1").arg(told);
            // Get drops a server that did not start, so its folder would not be stopped at exit;
            // it is done here.
            QProcess::execute(QStringLiteral(CIBARIUM_CLUSTER_SCRIPT), {QStringLiteral("stop"), m_folder});
            m_folder.clear();
            return false;
        }
        // On success the script prints the superuser's address.
        m_admin = QString::fromLocal8Bit(script.readAllStandardOutput()).trimmed();
    }
    // The household role has no rights beyond its own databases; the test programs that run at once make it
    // once between them.
    RunOn(m_admin,
          {QStringLiteral("DO $$ BEGIN CREATE ROLE household LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                          "PASSWORD '%1'; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; "
                          "END $$")
               .arg(Password())});
    return true;
}

// Only the path changes; user, host and port stay those of the superuser's address.
QString TTestServer::AdminAddress(const QString& database) const {
    QUrl url(m_admin);
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

THouseholdPlace TTestServer::NewDatabase() {
    // The households of earlier test functions (or rows of their data) are dropped once nobody uses them, so
    // that a whole suite on one server does not fill the disk; one still in use is tried again on a later
    // call, and those made for the whole test case are kept.
    const QString test = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
                         QString::fromLatin1(QTest::currentDataTag());
    // DROP is sent only for databases of other tests, as the conditions before it are checked
    // first. A refused drop leaves the entry in the list, and its message is ignored.
    for (auto it = m_made.begin(); it != m_made.end();) {
        QString inUse;
        const bool drop =
            it->second != test && !it->second.startsWith(QLatin1String("initTestCase/")) &&
            TryRunOn(m_admin, {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(it->first)}, &inUse);
        it = drop ? m_made.erase(it) : it + 1;
    }
    // The process id and a counter that only grows keep names unique: process 4321 gets
    // household_4321_1, then household_4321_2.
    const QString name =
        QStringLiteral("household_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_databases);
    RunOn(m_admin, {QStringLiteral("CREATE DATABASE %1 OWNER household").arg(name)});
    m_made.append({name, test});
    QUrl url(m_admin);
    url.setUserName(QStringLiteral("household"));
    url.setPassword(Password());
    url.setPath(QLatin1Char('/') + name);
    THouseholdPlace place;
    QString error;
    if (!ParseHouseholdPlace(url.toString(), &place, &error)) {
        qFatal("%s", qPrintable(error));
    }
    return place;
}

// The file is opened only to be read into a fresh database, and the error text comes from
// whichever step failed.
THouseholdPlace TTestServer::CopyOfFile(const QString& path) {
    const THouseholdPlace place = NewDatabase();
    TfrmData data;
    QString error;
    if (!data.OpenFile(path, &error) || !CopyHousehold(data, place, false, &error)) {
        qFatal("The household cannot be copied to the test server: %s", qPrintable(error));
    }
    return place;
}

// Connects to the household's own database, since a PostgreSQL statement sees the tables of just
// the database it is connected to.
void TTestServer::RunAsAdmin(const THouseholdPlace& place, const QString& statement) {
    RunOn(AdminAddress(place.Server.Database), {statement});
}
