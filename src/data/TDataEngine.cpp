/*
 * Picks one shared engine by driver name, falling back to the data file's, and quotes identifiers.
 */
#include "TDataEngine.h"

#include "TServerEngine.h"
#include "TSqliteEngine.h"

const TDataEngine& TDataEngine::Of(const QSqlDatabase& db) {
    static const TSqliteEngine file;
    static const TServerEngine server;
    return db.driverName() == server.Driver() ? static_cast<const TDataEngine&>(server) : file;
}

QString QuotedName(const QString& name) {
    // Inner quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}
