#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TDataSet;

// One row of a dataset while its calculated fields are computed: reads any field, sets calculated ones.
class TDataSetRow {
public:
    TDataSetRow(const TDataSet& dataSet, QList<QVariant>& values) : m_dataSet(dataSet), m_values(values) {}

    QVariant Value(const QString& field) const;
    void SetValue(const QString& field, const QVariant& value);

private:
    const TDataSet& m_dataSet;
    QList<QVariant>& m_values;
};

// The result of a query held in memory (a snapshot): fields by name, calculated fields computed for each row
// when the rows are read, and a current row. Grids that show a dataset listen to its signals.
class TDataSet : public QObject {
    Q_OBJECT
public:
    using TCalculate = std::function<void(TDataSetRow&)>;

    explicit TDataSet(QString sql = {}, QObject* parent = nullptr);

    void SetSQL(const QString& sql, const QVariantMap& params = {});
    const QString& SQL() const { return m_sql; }
    // Fields added after the query's own columns, filled for every row by `calculate`.
    void SetCalculatedFields(const QStringList& names, TCalculate calculate);

    // Runs the query and reads every row; the first row becomes current. False (and an empty, inactive
    // dataset) when the query fails.
    bool Open(const QSqlDatabase& db);
    void Close();
    bool IsActive() const { return m_active; }
    const QString& LastError() const { return m_lastError; }

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    int FieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    const QStringList& FieldNames() const { return m_fieldNames; }
    // Column of a field (names compare without regard to case); -1 when the dataset has no such field.
    int FieldIndex(const QString& field) const;

    // Current row; -1 when the dataset is empty.
    int RecNo() const { return m_current; }
    void SetRecNo(int row);
    // Makes the first row whose field equals the value current; false (current row unchanged) when none does.
    bool Locate(const QString& field, const QVariant& value);

    // The first row whose field begins with the text, compared without regard to case; -1 when none does.
    int FindPrefix(const QString& field, const QString& prefix) const;

    // Keeps only the rows whose field contains the text anywhere (regardless of case, accents as typed) and
    // makes the first of them current; an empty text brings every row back. The narrowing holds until it
    // is changed, also when the query runs again.
    void Narrow(const QString& field, const QString& text);

    QVariant FieldByName(const QString& field) const;
    QVariant Value(int row, int column) const;
    QVariant Value(int row, const QString& field) const;

    // Shows a numeric field with at most this many decimals (rounded half to even, no trailing zeros).
    void SetDisplayDecimals(const QStringList& fields, int decimals);
    // The field's value as a list shows it.
    QString DisplayText(int row, const QString& field) const;

    // Computes the calculated fields of every row again (after the energy unit or language changed).
    void Recalculate();

Q_SIGNALS:
    void AboutToReopen();
    void Reopened();
    void CurrentChanged(int row);

private:
    void Calculate(QList<QVariant>& values) const;
    // Takes the rows shown from all rows read, as the narrowing asks.
    void ApplyNarrowing();

    QString m_sql;
    QVariantMap m_params;
    QStringList m_calculatedNames;
    TCalculate m_calculate;
    bool m_active = false;
    QString m_lastError;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;      // lower-case name -> column
    QHash<QString, int> m_exactFieldIndex; // name as spelt by the statement -> column
    QHash<QString, int> m_displayDecimals; // lower-case name -> decimals
    QList<QList<QVariant>> m_allRows;      // every row the query gave
    QList<QList<QVariant>> m_rows;         // the rows shown: all, or those left by the narrowing
    QString m_narrowField;
    QString m_narrowText;
    int m_current = -1;
};
