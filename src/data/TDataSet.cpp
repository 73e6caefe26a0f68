#include "TDataSet.h"

#include "base/Formats.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QVariant TDataSetRow::Value(const QString& field) const {
    const int column = m_dataSet.FieldIndex(field);
    return column >= 0 ? m_values.at(column) : QVariant();
}

void TDataSetRow::SetValue(const QString& field, const QVariant& value) {
    const int column = m_dataSet.FieldIndex(field);
    if (column >= 0) {
        m_values[column] = value;
    }
}

TDataSet::TDataSet(QString sql, QObject* parent) : QObject(parent), m_sql(std::move(sql)) {}

void TDataSet::SetSQL(const QString& sql, const QVariantMap& params) {
    m_sql = sql;
    m_params = params;
}

void TDataSet::SetCalculatedFields(const QStringList& names, TCalculate calculate) {
    m_calculatedNames = names;
    m_calculate = std::move(calculate);
}

bool TDataSet::Open(const QSqlDatabase& db) {
    Q_EMIT AboutToReopen();
    m_allRows.clear();
    m_rows.clear();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_exactFieldIndex.clear();
    m_current = -1;
    m_active = false;
    m_lastError.clear();

    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(m_sql);
    if (ok) {
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
            query.bindValue(it.key(), it.value());
        }
        ok = query.exec();
    }
    if (!ok) {
        m_lastError = query.lastError().text();
        Q_EMIT Reopened();
        return false;
    }
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_fieldNames.append(record.fieldName(i));
    }
    m_fieldNames.append(m_calculatedNames);
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        m_fieldIndex.insert(m_fieldNames.at(i).toLower(), i);
        m_exactFieldIndex.insert(m_fieldNames.at(i), i);
    }
    const int queryColumns = record.count();
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(m_fieldNames.size());
        for (int i = 0; i < queryColumns; ++i) {
            values.append(query.value(i));
        }
        values.resize(m_fieldNames.size());
        Calculate(values);
        m_allRows.append(std::move(values));
    }
    m_active = true;
    ApplyNarrowing();
    Q_EMIT Reopened();
    return true;
}

void TDataSet::Close() {
    Q_EMIT AboutToReopen();
    m_allRows.clear();
    m_rows.clear();
    m_current = -1;
    m_active = false;
    Q_EMIT Reopened();
}

int TDataSet::FieldIndex(const QString& field) const {
    // Names come as the statement spells them nearly always: that look-up needs no new text.
    const auto exact = m_exactFieldIndex.constFind(field);
    return exact != m_exactFieldIndex.cend() ? *exact : m_fieldIndex.value(field.toLower(), -1);
}

void TDataSet::SetRecNo(int row) {
    if (row < 0 || row >= RecordCount() || row == m_current) {
        return;
    }
    m_current = row;
    Q_EMIT CurrentChanged(row);
}

bool TDataSet::Locate(const QString& field, const QVariant& value) {
    const int column = FieldIndex(field);
    if (column < 0) {
        return false;
    }
    for (int row = 0; row < RecordCount(); ++row) {
        if (m_rows.at(row).at(column) == value) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

int TDataSet::FindPrefix(const QString& field, const QString& prefix) const {
    const int column = FieldIndex(field);
    if (column < 0) {
        return -1;
    }
    for (int row = 0; row < RecordCount(); ++row) {
        if (m_rows.at(row).at(column).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

void TDataSet::Narrow(const QString& field, const QString& text) {
    if (field == m_narrowField && text == m_narrowText) {
        return;
    }
    Q_EMIT AboutToReopen();
    m_narrowField = field;
    m_narrowText = text;
    ApplyNarrowing();
    Q_EMIT Reopened();
}

void TDataSet::ApplyNarrowing() {
    const int column = m_narrowText.isEmpty() ? -1 : FieldIndex(m_narrowField);
    if (column < 0) {
        m_rows = m_allRows;
    } else {
        m_rows.clear();
        for (const QList<QVariant>& values : std::as_const(m_allRows)) {
            if (values.at(column).toString().contains(m_narrowText, Qt::CaseInsensitive)) {
                m_rows.append(values);
            }
        }
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
}

QVariant TDataSet::FieldByName(const QString& field) const {
    return m_current >= 0 ? Value(m_current, field) : QVariant();
}

QVariant TDataSet::Value(int row, int column) const {
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount()) {
        return {};
    }
    return m_rows.at(row).at(column);
}

QVariant TDataSet::Value(int row, const QString& field) const {
    return Value(row, FieldIndex(field));
}

void TDataSet::SetDisplayDecimals(const QStringList& fields, int decimals) {
    for (const QString& field : fields) {
        m_displayDecimals.insert(field.toLower(), decimals);
    }
}

QString TDataSet::DisplayText(int row, const QString& field) const {
    const QVariant value = Value(row, field);
    const auto decimals = m_displayDecimals.constFind(field.toLower());
    if (decimals == m_displayDecimals.cend() || value.isNull()) {
        return value.toString();
    }
    return FormatDecimals(static_cast<long double>(value.toDouble()), *decimals);
}

void TDataSet::Recalculate() {
    Q_EMIT AboutToReopen();
    const int current = m_current;
    for (QList<QVariant>& values : m_allRows) {
        Calculate(values);
    }
    ApplyNarrowing();
    m_current = current;
    Q_EMIT Reopened();
}

void TDataSet::Calculate(QList<QVariant>& values) const {
    if (m_calculate) {
        TDataSetRow row(*this, values);
        m_calculate(row);
    }
}
