#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Where a household on a PostgreSQL server is: a postgresql:// address (host, port, database, user, and
// options such as sslmode) or the name of a service of libpq's service file. The password, when the address
// carries one or the user typed one, is held here for the run only: it is never shown, logged or stored;
// without one, libpq looks in its own places (~/.pgpass, the service file, PGPASSWORD).
struct TServerAddress {
    QString Service;
    QString Host;
    int Port = -1;
    QString Database;
    QString User;
    QString Password;
    QStringList Options; // "sslmode=require"

    // The address as the user may see it: without its password.
    QString Shown() const;
    // Sets up a connection to the address.
    void Apply(QSqlDatabase& db) const;
};

// Whether a text names a server rather than a data file: a postgresql:// or postgres:// address.
bool IsServerUri(const QString& text);
// Reads a postgresql:// address or a service name ("NAME" or "service=NAME"); false with the reason (which
// never holds the password).
[[nodiscard]] bool ParseServerAddress(const QString& text, TServerAddress* address, QString* error);
