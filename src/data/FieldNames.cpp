/*
 * Restores the program's spelling of a field name that arrives all in lower case, looking first in
 * the statement's text and then in the program's schema.
 */
#include "FieldNames.h"

#include "DataFileCheck.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The columns of the program's schema by their names in lower case.
const QHash<QString, QString>& SchemaNames() {
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> found;
        const QMap<QString, QStringList>& tables = ProgramTables();
        for (const QStringList& columns : tables) {
            for (const QString& column : columns) {
                // For names that differ only in case, the table later in name order wins.
                found.insert(column.toLower(), column);
            }
        }
        return found;
    }();
    return names;
}

} // namespace

QString ProgramFieldName(const QString& given, const QString& sql) {
    if (given != given.toLower()) {
        return given;
    }
    // Whole words only: "seq" is not found inside "Person_Seq", because an underscore counts as a
    // letter.
    const QRegularExpression written(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(given)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = written.match(sql);
    if (match.hasMatch()) {
        return match.captured(0);
    }
    return SchemaNames().value(given, given);
}
