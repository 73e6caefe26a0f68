#include "NameCollation.h"

#include "base/NameOrder.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

// SQLite hands over the texts in the machine's UTF-16, which QString reads in place.
int CollateNames(void* context, int lengthA, const void* a, int lengthB, const void* b) {
    const QString nameA = QString::fromRawData(static_cast<const QChar*>(a), lengthA / 2);
    const QString nameB = QString::fromRawData(static_cast<const QChar*>(b), lengthB / 2);
    return static_cast<const TNameOrder*>(context)->Compare(nameA, nameB);
}

void DeleteOrder(void* context) {
    delete static_cast<TNameOrder*>(context);
}

} // namespace

bool AddNameCollation(const QSqlDatabase& db, QString* error) {
    const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The connection is not an SQLite connection.");
        return false;
    }
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    // SQLite owns the order from here and deletes it with the connection, also when adding fails.
    const int result = sqlite3_create_collation_v2(connection, "NAMEORDER", SQLITE_UTF16, new TNameOrder,
                                                   CollateNames, DeleteOrder);
    if (result != SQLITE_OK) {
        *error = QStringLiteral("The name order cannot be set up: %1")
                     .arg(QString::fromUtf8(sqlite3_errstr(result)));
        return false;
    }
    return true;
}
