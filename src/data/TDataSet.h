#pragma once

#include "base/SearchText.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <vector>

class TDataSet;

// How a long list loads: for every row only the fields of its statement are held (its key and what the list
// is ordered, filtered and searched by); the other fields of a row, and its calculated fields, are read by
// key when a row is shown, a few dozen rows at a time.
struct TRowDetails {
    QString KeyField;  // a held field with a whole-number key
    QString NameField; // a held text field: its name order breaks the ties of every arrangement
    QString DetailSQL; // every field of the rows whose keys replace %1 (... WHERE tblProduct.Seq IN (%1))
    QString DescriptionField{}; // a held text field that the search by name looks in as well (empty: none)
};

// The filter and order of a list with details, applied to the held fields in memory.
struct TRowArrangement {
    QString FilterField; // empty: every row; else only the rows whose field equals the value
    qint64 FilterValue = 0;
    // Empty: as the statement gives them; the name field: in name order; else by number, or by text in name
    // order. A blank value comes after every other in both directions.
    QString SortField;
    bool SortAsText = false;
    bool Descending = false;
};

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

// The result of a query held in memory: fields by name, calculated fields, and a current row. A snapshot
// holds every field of every row, calculated when the rows are read; a list with details (SetRowDetails)
// holds the statement's few fields and reads the rest of the rows shown on demand. Grids that show a
// dataset listen to its signals.
class TDataSet : public QObject {
    Q_OBJECT
public:
    using TCalculate = std::function<void(TDataSetRow&)>;

    explicit TDataSet(QString sql = {}, QObject* parent = nullptr);

    // The statement; it also ends any arrangement (the rows come in the statement's order).
    void SetSQL(const QString& sql, const QVariantMap& params = {});
    // Another statement of the same rows (with more fields, say): the arrangement, and the order of a search,
    // hold.
    void ReplaceSQL(const QString& sql) { m_sql = sql; }
    const QString& SQL() const { return m_sql; }
    // Fields added after the query's own columns, filled for every row by `calculate`.
    void SetCalculatedFields(const QStringList& names, TCalculate calculate);
    // Makes the dataset hold only the statement's fields for every row (see TRowDetails).
    void SetRowDetails(const TRowDetails& details);
    // Filters and orders the rows held, without reading the database (a list with details only); the
    // current row stays when it is still listed. The arrangement holds until the statement changes.
    void Arrange(const TRowArrangement& arrangement);

    // Runs the query and reads every row (the held fields of a list with details); the first row becomes
    // current. False (and an empty, inactive dataset) when the query fails.
    bool Open(const QSqlDatabase& db);
    void Close();
    // Reads again only the rows of these keys of an open list with details (their values and names changed),
    // keeping its arrangement, narrowing and current row: it then shows what reopening it would. False, with
    // nothing changed, when that is not enough (a key added or gone, the statement failed): then reopen it.
    bool RefreshRows(const QList<int>& keys);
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
    // is changed, also when the query runs again. A list with details narrows by a held field only; by its
    // name field it keeps the rows whose name or description has a word starting with every word typed
    // (marks of letters may be left out), the best answers first (see TSearchRank) and in the list's order
    // among themselves, until an arrangement of another order is asked for during the search.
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
    // Before and after the rows change as a whole: opened, closed, narrowed, arranged or calculated again.
    void RowsAboutToChange();
    void RowsChanged();
    void CurrentChanged(int row);

private:
    void Calculate(QList<QVariant>& values) const;
    // Ranks the held rows in name order (equal names share a rank).
    void RankNames();
    void ForgetRanks();
    // Takes the rows listed from all rows read, as the arrangement asks.
    void ApplyArrangement();
    // Orders the rows listed by a held field's texts or numbers, blanks last, ties in name order.
    void SortListedByText(int column, bool descending);
    void SortListedByNumber(int column, bool descending);
    // Takes the rows shown from the rows listed, as the narrowing asks.
    void ApplyNarrowing();
    // Where the rows of these keys are among the rows read (-1 for a key not held).
    QList<int> PositionsOf(const QList<int>& keys) const;
    // A held field of a row read; an empty value for a field not held.
    QVariant Held(int position, int column) const;
    // Every field of a shown row, read with the rows around it when it is not read yet.
    const QList<QVariant>& Details(int row) const;
    bool HasDetails() const { return !m_details.DetailSQL.isEmpty(); }

    QString m_sql;
    QVariantMap m_params;
    QStringList m_calculatedNames;
    TCalculate m_calculate;
    bool m_active = false;
    mutable QString m_lastError;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;      // lower-case name -> column
    QHash<QString, int> m_exactFieldIndex; // name as spelt by the statement -> column
    QHash<QString, int> m_displayDecimals; // lower-case name -> decimals
    TRowDetails m_details;
    TRowArrangement m_arrangement;
    QSqlDatabase m_db;                // where the details are read
    int m_heldCount = 0;              // the first fields are held for every row
    QList<QList<QVariant>> m_allRows; // the held fields of every row the query gave
    std::vector<int> m_nameRanks;     // of every row read, in name order (a list with details)
    // The names and descriptions of every row read as the search compares them (SearchFold).
    TSearchIndex m_searchNames;
    TSearchIndex m_searchDescriptions;
    // The names and descriptions the ranks and search indexes were made of, in the order of the rows read,
    // and the locale of the order of names they were ranked in.
    QStringList m_rankedNames;
    QStringList m_rankedDescriptions;
    QString m_rankedLocale;
    bool m_ranked = false;     // the rows the narrowing leaves come best answer first
    std::vector<int> m_listed; // rows read, as the arrangement filters and orders them
    std::vector<int> m_rows;   // the rows shown: those listed, or those left by the narrowing
    mutable QHash<int, QList<QVariant>> m_read; // every field of rows read on demand, by row read
    QString m_narrowField;
    QString m_narrowText;
    int m_current = -1;
};
