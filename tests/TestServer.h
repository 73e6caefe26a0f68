#pragma once

#include "data/HouseholdPlace.h"

#include <QList>
#include <QPair>
#include <QString>

class TfrmData;

// A throwaway PostgreSQL server for the tests of one executable: the one test.sh started (its superuser's
// address in CIBARIUM_TEST_SERVER), else a cluster of its own that scripts/pg-cluster.sh starts on first use
// and stops when the executable ends. Each household is a new database owned by the role "household", which
// is no superuser and may create nothing outside its own database.
class TTestServer {
public:
    // The server; nullptr with the reason when none can be had (the PostgreSQL binaries are missing), for
    // QSKIP.
    static TTestServer* Get(QString* why);

    // A new empty database for a household, its address with the household role (and its password).
    THouseholdPlace NewDatabase();
    // A new database holding a copy of the household of the data file.
    THouseholdPlace CopyOfFile(const QString& path);
    // Runs a statement as the superuser on the database of a place (for checks); stops the test on failure.
    void RunAsAdmin(const THouseholdPlace& place, const QString& statement);

    // The password of the household role, which no output may show.
    static QString Password() { return QStringLiteral("Kitchen-Secret-4711"); }

private:
    TTestServer() = default;
    bool Start(QString* why);
    QString AdminAddress(const QString& database) const;

    QString m_admin;  // the superuser's address of the postgres database
    QString m_folder; // of the cluster this executable started (empty when test.sh started it)
    int m_databases = 0;
    QList<QPair<QString, QString>> m_made; // the databases made and not dropped yet, with their test
    friend struct TTestServerStop;
};

// Gets the test server or skips the test with the reason.
#define SERVER_OR_SKIP(server)                                                                               \
    QString serverMissing;                                                                                   \
    TTestServer* server = TTestServer::Get(&serverMissing);                                                  \
    if (server == nullptr) {                                                                                 \
        QSKIP(qPrintable(serverMissing));                                                                    \
    }
