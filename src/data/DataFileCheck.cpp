#include "DataFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace {

const char* const RequiredTables[] = {
    "tblSystem",           "tblLanguage", "tblMeasure",        "tblProductTable",
    "tblProduct",          "tblGroup",    "tblRecipe",         "tblRecipeProduct",
    "tblPerson",           "tblCalendar", "tblDayCycle",       "tblMenuReport",
    "tblMenuReportHeader", "tblShopping", "tblShoppingHeader", "tblDieticianReport",
};

} // namespace

QString CheckDataFileHeader(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return QStringLiteral("The file \"%1\" does not exist.").arg(path);
    }
    if (!info.isFile()) {
        return QStringLiteral("\"%1\" is not a file.").arg(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The file \"%1\" cannot be read.").arg(path);
    }
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header) {
        return QStringLiteral("The file \"%1\" is not a Cibarium data file.").arg(path);
    }
    return {};
}

QString CheckDataFileTables(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        return QStringLiteral("The file is damaged or is not a Cibarium data file.");
    }
    QSet<QString> tables;
    while (query.next()) {
        tables.insert(query.value(0).toString().toLower());
    }
    for (const char* table : RequiredTables) {
        if (!tables.contains(QString::fromLatin1(table).toLower())) {
            return QStringLiteral("The file is not a Cibarium data file (it has no table %1).")
                .arg(QString::fromLatin1(table));
        }
    }
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM tblSystem")) || !query.next() ||
        query.value(0).toLongLong() < 1) {
        return QStringLiteral("The data file has no settings row.");
    }
    return {};
}
