#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

class TfrmData;

// The statements of one import run: prepared once, run with bound values. Each returns false when the data
// file refused it; Error() says why.
class TImportStatements {
public:
    explicit TImportStatements(TfrmData& data) : m_data(data) {}

    QString Error() const { return m_error; }

protected:
    bool Prepare(QSqlQuery& query, const QString& sql);
    bool Exec(QSqlQuery& query, const QVariantList& values);
    // Runs a query and hands each of its rows to `row`.
    bool ReadAll(const QString& sql, const std::function<void(const QSqlQuery&)>& row);

    TfrmData& m_data;
    QString m_error;
};
