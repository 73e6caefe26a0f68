/*
 * Prepares, runs and reads the SQL of an import on the data file's connection, turning a refusal
 * into false with the driver's text in m_error.
 */
#include "TImportStatements.h"

#include "data/TDataEngine.h"
#include "data/dmData.h"

#include <QSqlError>

bool TImportStatements::Prepare(QSqlQuery& query, const QString& sql) {
    query = QSqlQuery(m_data.Database());
    // The mode has to be set before the statement is prepared or run to take effect.
    query.setForwardOnly(m_data.Engine().ReadsRowByRow());
    if (!query.prepare(sql)) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

bool TImportStatements::Exec(QSqlQuery& query, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        // Values are bound by position, so the list must follow the order of the placeholders.
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
    return true;
}

bool TImportStatements::ReadAll(const QString& sql, const std::function<void(const QSqlQuery&)>& row) {
    QSqlQuery query(m_data.Database());
    query.setForwardOnly(m_data.Engine().ReadsRowByRow());
    if (!query.exec(sql)) {
        m_error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        row(query);
    }
    return true;
}
