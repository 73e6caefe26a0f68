/*
 * Runs a statement and serves its rows by field name, either wholly from memory or, for a list
 * with details, partly read on demand. Open fills m_allRows, RankNames derives name ranks and
 * search indexes from it, ApplyArrangement puts row positions in order into m_listed, and
 * ApplyNarrowing takes the shown ones from there into m_rows. The steps run in that order because
 * the later ones use what the earlier ones left. A caller's row number goes through m_rows to a
 * position in m_allRows; columns from m_heldCount on come from Details, which caches rows in
 * m_read under the same positions.
 */
#include "TDataSet.h"

#include "FieldNames.h"
#include "TDataEngine.h"

#include "base/Formats.h"
#include "base/NameOrder.h"
#include "base/SearchText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

// The values must already be as long as the dataset's field list, since the column is used as an
// index without a further check; Open and Details resize them before they call Calculate. An
// unknown field gives an empty value.
QVariant TDataSetRow::Value(const QString& field) const {
    const int column = m_dataSet.FieldIndex(field);
    return column >= 0 ? m_values.at(column) : QVariant();
}

// A name the dataset does not have is ignored, so a calculation may set fields that this dataset
// was not given.
void TDataSetRow::SetValue(const QString& field, const QVariant& value) {
    const int column = m_dataSet.FieldIndex(field);
    if (column >= 0) {
        m_values[column] = value;
    }
}

namespace {

// Rows of a list with details are read this many at a time, and at most this many are kept read.
constexpr int RowsReadTogether = 64;
constexpr int MostRowsKeptRead = 4096;

// On failure the error stays in the query, where the caller reads it. The keys of params are the
// placeholders as the statement spells them. Forward-only has to be chosen before the statement is
// executed.
bool RunStatement(const QSqlDatabase& db, QSqlQuery& query, const QString& sql, const QVariantMap& params) {
    query.setForwardOnly(TDataEngine::Of(db).ReadsRowByRow());
    if (!query.prepare(sql)) {
        return false;
    }
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        query.bindValue(it.key(), it.value());
    }
    return query.exec();
}

} // namespace

TDataSet::TDataSet(QString sql, QObject* parent) : QObject(parent), m_sql(std::move(sql)) {}

// The rows already read stay until the next Open. The arrangement ends here, but the narrowing is
// kept and applies to the new rows as well.
void TDataSet::SetSQL(const QString& sql, const QVariantMap& params) {
    m_sql = sql;
    m_params = params;
    m_arrangement = {};
}

// The names get columns only at the next Open, which places them after the columns of the
// statements.
void TDataSet::SetCalculatedFields(const QStringList& names, TCalculate calculate) {
    m_calculatedNames = names;
    m_calculate = std::move(calculate);
}

// Call this before Open: there the details decide m_heldCount, which fields exist and whether the
// connection is kept.
void TDataSet::SetRowDetails(const TRowDetails& details) {
    m_details = details;
}

// The arrangement and narrowing set earlier survive and are applied to the new rows, so a list can
// be reopened without asking for them again.
bool TDataSet::Open(const QSqlDatabase& db) {
    Q_EMIT RowsAboutToChange();
    // The ranks of the names stay until the rows are read: reopened with the same names they are kept.
    m_allRows.clear();
    m_listed.clear();
    m_rows.clear();
    m_read.clear();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_exactFieldIndex.clear();
    m_current = -1;
    m_active = false;
    m_lastError.clear();
    // A snapshot needs no connection once it is read; a list with details keeps it for Details and
    // RefreshRows.
    m_db = HasDetails() ? db : QSqlDatabase();

    QSqlQuery query(db);
    QSqlQuery details(db);
    // The detail statement with no keys (IN (NULL) matches no row) names the fields it gives.
    if (!RunStatement(db, query, m_sql, m_params) ||
        (HasDetails() && !RunStatement(db, details, m_details.DetailSQL.arg(QStringLiteral("NULL")), {}))) {
        // When the first statement fails the detail one is not run, so an error in the first query
        // is looked for before that of the second.
        m_lastError = query.lastError().isValid() ? query.lastError().text() : details.lastError().text();
        ForgetRanks();
        Q_EMIT RowsChanged();
        return false;
    }
    // Columns come in the order held, detail, calculated. With a statement giving Seq and Name,
    // details giving Seq, Name and Energy, and one calculated field, Seq and Name are columns 0
    // and 1, Energy is 2 and the calculated field 3; m_heldCount is 2.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_fieldNames.append(ProgramFieldName(record.fieldName(i), m_sql));
    }
    const QSqlRecord detailRecord = details.record();
    for (int i = 0; i < detailRecord.count(); ++i) {
        if (!m_fieldNames.contains(detailRecord.fieldName(i), Qt::CaseInsensitive)) {
            m_fieldNames.append(ProgramFieldName(detailRecord.fieldName(i), m_details.DetailSQL));
        }
    }
    m_fieldNames.append(m_calculatedNames);
    // Inserting replaces, so when a name occurs twice the later column answers to it; the earlier
    // one can still be reached by its number.
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        m_fieldIndex.insert(m_fieldNames.at(i).toLower(), i);
        m_exactFieldIndex.insert(m_fieldNames.at(i), i);
    }
    const int queryColumns = record.count();
    // For a snapshot this equals the field count, so Value finds each column in m_allRows and does
    // not turn to Details.
    m_heldCount = HasDetails() ? queryColumns : FieldCount();
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(m_heldCount);
        for (int i = 0; i < queryColumns; ++i) {
            values.append(query.value(i));
        }
        if (!HasDetails()) {
            // Adds empty places for the calculated fields, which Calculate then fills by index.
            values.resize(m_heldCount);
            Calculate(values);
        }
        m_allRows.append(std::move(values));
    }
    m_active = true;
    RankNames();
    ApplyArrangement();
    ApplyNarrowing();
    Q_EMIT RowsChanged();
    return true;
}

// The field names stay, so FieldIndex still answers after closing. The ranks go with the rows, so
// opening after Close ranks the names anew, unlike opening again without it.
void TDataSet::Close() {
    Q_EMIT RowsAboutToChange();
    m_allRows.clear();
    ForgetRanks();
    m_listed.clear();
    m_rows.clear();
    m_read.clear();
    m_db = QSqlDatabase(); // the connection can go
    m_current = -1;
    m_active = false;
    Q_EMIT RowsChanged();
}

QList<int> TDataSet::PositionsOf(const QList<int>& keys) const {
    // One pass over the rows serves all keys. For keys 7 and 3 with rows holding 3, 5 and 7, the
    // answer is 2 and 0. A key given twice keeps its last place in the hash only, so its earlier
    // place stays -1 and RefreshRows declines.
    QHash<qint64, int> wanted;
    for (int i = 0; i < keys.size(); ++i) {
        wanted.insert(keys.at(i), i);
    }
    QList<int> positions(keys.size(), -1);
    const int keyColumn = FieldIndex(m_details.KeyField);
    for (int at = 0; at < m_allRows.size(); ++at) {
        const auto found = wanted.constFind(Held(at, keyColumn).toLongLong());
        if (found != wanted.cend()) {
            positions[*found] = at;
        }
    }
    return positions;
}

bool TDataSet::RefreshRows(const QList<int>& keys) {
    const int keyColumn = FieldIndex(m_details.KeyField);
    // Every test that can return false comes before the first signal and the first change, so a
    // refusal leaves rows and listeners as they were.
    if (!m_active || !HasDetails() || keyColumn < 0 || keyColumn >= m_heldCount) {
        return false;
    }
    const QList<int> positions = PositionsOf(keys);
    if (positions.contains(-1)) {
        return false;
    }
    QStringList keyTexts;
    for (const int key : keys) {
        keyTexts << QString::number(key);
    }
    // The list's own statement, narrowed to the keys: the rows come with the fields the others were read
    // with.
    QSqlQuery query(m_db);
    // The three texts are put in by one arg call, so a "%1" or "%2" inside the list's own
    // statement is not taken for a place to fill.
    const QString sql = QStringLiteral("SELECT * FROM (%1) heldRows WHERE heldRows.%2 IN (%3)")
                            .arg(m_sql, m_details.KeyField, keyTexts.join(QLatin1Char(',')));
    // The values go into the held columns by number, so another count of columns, as after
    // ReplaceSQL with more fields, needs a full Open.
    if (!RunStatement(m_db, query, sql, m_params) || query.record().count() != m_heldCount) {
        return false;
    }
    QHash<qint64, QList<QVariant>> read;
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(m_heldCount);
        for (int i = 0; i < m_heldCount; ++i) {
            values.append(query.value(i));
        }
        read.insert(values.at(keyColumn).toLongLong(), std::move(values));
    }
    // Fewer rows than keys means that a row is gone or no longer meets the statement's conditions.
    if (read.size() != keys.size()) {
        return false;
    }
    Q_EMIT RowsAboutToChange();
    // The current row is remembered by its position in m_allRows, which stays the same here
    // because rows are replaced in place, while its number among the shown rows may change.
    const int current = m_current >= 0 ? m_rows.at(static_cast<size_t>(m_current)) : -1;
    const int nameColumn = FieldIndex(m_details.NameField);
    const int descriptionColumn =
        m_details.DescriptionField.isEmpty() ? -1 : FieldIndex(m_details.DescriptionField);
    bool renamed = false;
    for (int i = 0; i < keys.size(); ++i) {
        const int at = positions.at(i);
        QList<QVariant> values = read.take(keys.at(i));
        // Compared before the old values are overwritten. A list without descriptions has column
        // -1, which gives an empty value on both sides and so never counts as renamed.
        for (const int column : {nameColumn, descriptionColumn}) {
            renamed = renamed || Held(at, column) !=
                                     (column >= 0 && column < m_heldCount ? values.at(column) : QVariant());
        }
        m_allRows[at] = std::move(values);
        // The cached details of the row are dropped too, so they are read again when it is next
        // shown.
        m_read.remove(at);
    }
    // The names are ranked and indexed again only when one of them changed.
    if (renamed) {
        RankNames();
    }
    ApplyArrangement();
    ApplyNarrowing();
    Q_EMIT RowsChanged();
    // ApplyNarrowing has made the first row current. If the remembered row is still shown it
    // becomes current again, after RowsChanged, so that CurrentChanged reaches listeners that
    // already know the new rows.
    const auto kept = std::find(m_rows.cbegin(), m_rows.cend(), current);
    if (kept != m_rows.cend()) {
        SetRecNo(static_cast<int>(kept - m_rows.cbegin()));
    }
    return true;
}

int TDataSet::FieldIndex(const QString& field) const {
    // Names come as the statement spells them nearly always: that look-up needs no new text.
    const auto exact = m_exactFieldIndex.constFind(field);
    return exact != m_exactFieldIndex.cend() ? *exact : m_fieldIndex.value(field.toLower(), -1);
}

// A row out of range, or already current, changes nothing and sends no signal, so listeners can
// call this in answer to CurrentChanged without going round in circles.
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
    // Locating by a field that is not held reads the details block by block until a row matches,
    // which for a long list can mean many statements.
    for (int row = 0; row < RecordCount(); ++row) {
        if (Value(row, column) == value) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

// Only finds the row, without making it current. An empty prefix matches the first row.
int TDataSet::FindPrefix(const QString& field, const QString& prefix) const {
    const int column = FieldIndex(field);
    if (column < 0) {
        return -1;
    }
    for (int row = 0; row < RecordCount(); ++row) {
        if (Value(row, column).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

void TDataSet::Narrow(const QString& field, const QString& text) {
    if (field == m_narrowField && text == m_narrowText) {
        return;
    }
    Q_EMIT RowsAboutToChange();
    // A new search answers best first, whatever the list was ordered by.
    m_ranked = m_ranked || m_narrowText.isEmpty();
    // The old text is replaced only after m_ranked has looked at it. Going from no text to "app"
    // turns best-first on; if an order is then asked for, typing on to "appl" keeps that order,
    // until the text is emptied and a new search begins.
    m_narrowField = field;
    m_narrowText = text;
    ApplyNarrowing();
    Q_EMIT RowsChanged();
}

void TDataSet::Arrange(const TRowArrangement& arrangement) {
    // A change of the filter alone leaves a running search best first.
    if (arrangement.SortField != m_arrangement.SortField ||
        arrangement.Descending != m_arrangement.Descending) {
        m_ranked = false; // an order asked for holds during the search
    }
    m_arrangement = arrangement;
    // Without rows the arrangement is only stored; the next Open applies it.
    if (!m_active) {
        return;
    }
    Q_EMIT RowsAboutToChange();
    // Kept as a position in m_allRows, because the row's number changes with the order. If the
    // filter or narrowing leaves it out, the first shown row stays current.
    const int current = m_current >= 0 ? m_rows.at(static_cast<size_t>(m_current)) : -1;
    ApplyArrangement();
    ApplyNarrowing();
    const auto kept = std::find(m_rows.cbegin(), m_rows.cend(), current);
    if (kept != m_rows.cend()) {
        m_current = static_cast<int>(kept - m_rows.cbegin());
    }
    Q_EMIT RowsChanged();
}

// Takes a position in m_allRows, not the number of a shown row.
QVariant TDataSet::Held(int position, int column) const {
    return column >= 0 && column < m_heldCount ? m_allRows.at(position).at(column) : QVariant();
}

// The ranks and indexes are cleared together with the texts they were made from, since RankNames
// trusts those texts to tell whether the ranks still fit.
void TDataSet::ForgetRanks() {
    m_nameRanks.clear();
    m_searchNames.Clear();
    m_searchDescriptions.Clear();
    m_rankedNames.clear();
    m_rankedDescriptions.clear();
    m_rankedLocale.clear();
}

void TDataSet::RankNames() {
    const int column = FieldIndex(m_details.NameField);
    if (column < 0 || column >= m_heldCount) {
        ForgetRanks();
        return;
    }
    const int description =
        m_details.DescriptionField.isEmpty() ? -1 : FieldIndex(m_details.DescriptionField);
    const bool described = description >= 0 && description < m_heldCount;
    QStringList names;
    QStringList descriptions;
    names.reserve(m_allRows.size());
    for (const QList<QVariant>& values : std::as_const(m_allRows)) {
        names.append(values.at(column).toString());
        if (described) {
            descriptions.append(values.at(description).toString());
        }
    }
    // Reopened after a change that left every name as it was (a value of some row changed), in the same
    // language, the list keeps the order of its names and their search indexes: ranking the names again is
    // most of reopening it.
    const QString locale = NameLocale().name();
    if (names == m_rankedNames && descriptions == m_rankedDescriptions && locale == m_rankedLocale &&
        m_nameRanks.size() == static_cast<size_t>(names.size())) {
        return;
    }
    ForgetRanks();
    // One sort key a name, then the keys compared: far fewer collations than comparing names while sorting.
    const TNameOrder order;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(names.size()));
    m_searchNames.Reserve(names.size(), names.size() * 40);
    for (qsizetype i = 0; i < names.size(); ++i) {
        keys.push_back(order.SortKey(names.at(i)));
        m_searchNames.Add(names.at(i));
        // Descriptions are indexed for all rows or for none; ApplyNarrowing compares the two
        // counts to know which.
        if (described) {
            m_searchDescriptions.Add(descriptions.at(i));
        }
    }
    // Positions are sorted instead of the keys, so the rank can be written back to the row it
    // belongs to.
    std::vector<int> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&keys](int a, int b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    m_nameRanks.assign(keys.size(), 0);
    // A rank is the place of the first equal name. For pear, apple, apple, plum the sorted
    // positions are 1, 2, 0, 3 and the ranks become 2, 0, 0, 3: the apples share 0 and rank 1 is
    // left out.
    for (size_t i = 1; i < sorted.size(); ++i) {
        const auto at = static_cast<size_t>(sorted[i]);
        const auto before = static_cast<size_t>(sorted[i - 1]);
        m_nameRanks[at] = keys[before].compare(keys[at]) == 0 ? m_nameRanks[before] : static_cast<int>(i);
    }
    m_rankedNames = std::move(names);
    m_rankedDescriptions = std::move(descriptions);
    m_rankedLocale = locale;
}

void TDataSet::ApplyArrangement() {
    m_listed.clear();
    // An unknown filter field lists every row. An empty value reads as 0, so a filter value of 0
    // also lists the rows where the field is empty.
    const int filterColumn = m_arrangement.FilterField.isEmpty() ? -1 : FieldIndex(m_arrangement.FilterField);
    for (int at = 0; at < m_allRows.size(); ++at) {
        if (filterColumn < 0 || Held(at, filterColumn).toLongLong() == m_arrangement.FilterValue) {
            m_listed.push_back(at);
        }
    }
    const int sortColumn = m_arrangement.SortField.isEmpty() ? -1 : FieldIndex(m_arrangement.SortField);
    // Without a rank for each row there is nothing to break ties with, so the filtered rows stay
    // in the statement's order.
    if (sortColumn < 0 || sortColumn >= m_heldCount || m_nameRanks.size() != size_t(m_allRows.size())) {
        return;
    }
    const bool descending = m_arrangement.Descending;
    const std::vector<int>& ranks = m_nameRanks;
    // The ranks already hold the name order, so no text is collated here. Equal names keep the
    // statement's order in both directions, because the sort is stable.
    if (sortColumn == FieldIndex(m_details.NameField)) {
        std::stable_sort(m_listed.begin(), m_listed.end(), [&ranks, descending](int a, int b) {
            const int rankA = ranks[static_cast<size_t>(a)];
            const int rankB = ranks[static_cast<size_t>(b)];
            return descending ? rankA > rankB : rankA < rankB;
        });
        return;
    }
    if (m_arrangement.SortAsText) {
        SortListedByText(sortColumn, descending);
    } else {
        SortListedByNumber(sortColumn, descending);
    }
}

void TDataSet::SortListedByText(int column, bool descending) {
    // One sort key a text, as for the names; the blanks after the rest, in name order.
    const TNameOrder order;
    // The entries of keys and filled belong together by index, and sorted holds such indexes.
    // Texts "b", blank and "a" at positions 0, 1 and 2 give filled 0, 2 and blank 1, so the list
    // becomes 2, 0, 1, or 0, 2, 1 when descending.
    std::vector<int> filled;
    std::vector<int> blank;
    std::vector<QCollatorSortKey> keys;
    for (const int at : m_listed) {
        const QString text = Held(at, column).toString();
        if (text.trimmed().isEmpty()) {
            blank.push_back(at);
        } else {
            filled.push_back(at);
            keys.push_back(order.SortKey(text));
        }
    }
    std::vector<size_t> sorted(filled.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    const std::vector<int>& ranks = m_nameRanks;
    const auto rank = [&ranks](int at) { return ranks[static_cast<size_t>(at)]; };
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const int compared = keys[a].compare(keys[b]);
        if (compared != 0) {
            return descending ? compared > 0 : compared < 0;
        }
        // Ties go in ascending name order even when the texts descend.
        return rank(filled[a]) < rank(filled[b]);
    });
    std::stable_sort(blank.begin(), blank.end(), [&](int a, int b) { return rank(a) < rank(b); });
    m_listed.clear();
    for (const size_t i : sorted) {
        m_listed.push_back(filled[i]);
    }
    m_listed.insert(m_listed.end(), blank.cbegin(), blank.cend());
}

void TDataSet::SortListedByNumber(int column, bool descending) {
    // An empty value (not measured) after every number; ties in name order.
    std::vector<double> numbers(static_cast<size_t>(m_allRows.size()));
    std::vector<char> blanks(static_cast<size_t>(m_allRows.size()), 0);
    for (const int at : m_listed) {
        const QVariant value = Held(at, column);
        numbers[static_cast<size_t>(at)] = value.toDouble();
        blanks[static_cast<size_t>(at)] = value.isNull() ? 1 : 0;
    }
    const std::vector<int>& ranks = m_nameRanks;
    std::stable_sort(m_listed.begin(), m_listed.end(), [&](int a, int b) {
        const auto positionA = static_cast<size_t>(a);
        const auto positionB = static_cast<size_t>(b);
        // Decided before the direction is looked at: with one value blank, the other comes first
        // whether ascending or descending.
        if (blanks[positionA] != blanks[positionB]) {
            return blanks[positionB] != 0;
        }
        const double numberA = numbers[positionA];
        const double numberB = numbers[positionB];
        if (numberA != numberB) {
            return descending ? numberA > numberB : numberA < numberB;
        }
        return ranks[positionA] < ranks[positionB];
    });
}

void TDataSet::ApplyNarrowing() {
    // With no text, or a field that is unknown or not held, all listed rows are shown.
    const int column = m_narrowText.isEmpty() ? -1 : FieldIndex(m_narrowField);
    if (column < 0 || column >= m_heldCount) {
        m_rows = m_listed;
    } else if (column == FieldIndex(m_details.NameField) && m_searchNames.Count() == m_allRows.size()) {
        const TSearchWords words(m_narrowText);
        const bool described = m_searchDescriptions.Count() == m_searchNames.Count();
        // Only the rows with the longest word typed are ranked (every row for a text of no words).
        std::vector<char> candidates(static_cast<size_t>(m_allRows.size()), words.IsEmpty() ? 1 : 0);
        // A row has to match every word typed, so one without the longest word can be passed over.
        // Names and descriptions mark the same list, since the word may be in either.
        if (!words.IsEmpty()) {
            m_searchNames.Mark(words.LongestWord(), candidates);
            if (described) {
                m_searchDescriptions.Mark(words.LongestWord(), candidates);
            }
        }
        std::vector<std::pair<TSearchRank, int>> found;
        for (const int at : m_listed) {
            if (candidates[static_cast<size_t>(at)] == 0) {
                continue;
            }
            const TSearchRank rank =
                words.Rank(m_searchNames.Text(at), described ? m_searchDescriptions.Text(at) : QStringView());
            if (rank != TSearchRank::NoMatch) {
                // When an order was asked for, all matches get the same rank, and the stable sort
                // below then leaves them as m_listed has them.
                found.emplace_back(m_ranked ? rank : TSearchRank::Name, at);
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_rows.clear();
        m_rows.reserve(found.size());
        for (const auto& [rank, at] : found) {
            m_rows.push_back(at);
        }
    } else {
        m_rows.clear();
        for (const int at : m_listed) {
            if (m_allRows.at(at).at(column).toString().contains(m_narrowText, Qt::CaseInsensitive)) {
                m_rows.push_back(at);
            }
        }
    }
    // The current row falls back to the first; callers that want to keep it save it beforehand and
    // set it again.
    m_current = m_rows.empty() ? -1 : 0;
}

// The row must be one of those shown. The reference lasts only until m_read next changes, so Value
// copies its one value out at once.
const QList<QVariant>& TDataSet::Details(int row) const {
    const int position = m_rows.at(static_cast<size_t>(row));
    const auto found = m_read.constFind(position);
    if (found != m_read.cend()) {
        return *found;
    }
    // Emptied before the new block goes in, so the rows about to be read are not lost.
    if (m_read.size() >= MostRowsKeptRead) {
        m_read.clear();
    }
    // The block of shown rows around the row, those not read yet; a row gone from the database since keeps
    // its held fields.
    const int keyColumn = FieldIndex(m_details.KeyField);
    QHash<qint64, int> positions;
    QStringList keys;
    // Blocks start at multiples of 64: row 70 gives 70 - 6 = 64, so rows 64 to 127 are read, or up
    // to the last one shown. Scrolling through them then costs one statement.
    const int first = row - row % RowsReadTogether;
    for (int shown = first; shown < std::min(RecordCount(), first + RowsReadTogether); ++shown) {
        const int at = m_rows.at(static_cast<size_t>(shown));
        if (m_read.contains(at)) {
            continue;
        }
        const qint64 key = Held(at, keyColumn).toLongLong();
        positions.insert(key, at);
        keys << QString::number(key);
        // The row enters the cache with its held fields and empty places for the rest, so it is
        // complete in length even if the database gives nothing for its key.
        QList<QVariant> values = m_allRows.at(at);
        values.resize(FieldCount());
        m_read.insert(at, std::move(values));
    }
    QSqlQuery query(m_db);
    if (RunStatement(m_db, query, m_details.DetailSQL.arg(keys.join(QLatin1Char(','))), {})) {
        const QSqlRecord record = query.record();
        const int keyField = record.indexOf(m_details.KeyField);
        QList<int> columns;
        for (int i = 0; i < record.count(); ++i) {
            // Matched by name, since the detail statement may give its fields in another order
            // than the dataset's columns.
            columns << FieldIndex(record.fieldName(i));
        }
        while (query.next()) {
            const auto at = positions.constFind(query.value(keyField).toLongLong());
            if (at == positions.cend()) {
                continue;
            }
            QList<QVariant>& values = m_read[*at];
            for (int i = 0; i < record.count(); ++i) {
                values[columns.at(i)] = query.value(i);
            }
        }
    } else {
        m_lastError = query.lastError().text();
    }
    // Calculated after the whole result is read, so that a calculation can use the detail fields;
    // rows already cached are not calculated twice.
    for (const int at : std::as_const(positions)) {
        Calculate(m_read[at]);
    }
    return *m_read.constFind(position);
}

QVariant TDataSet::FieldByName(const QString& field) const {
    return m_current >= 0 ? Value(m_current, field) : QVariant();
}

QVariant TDataSet::Value(int row, int column) const {
    // Also catches the -1 of an unknown field and of no current row, so callers need not test for
    // them.
    if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount()) {
        return {};
    }
    if (column < m_heldCount) {
        return m_allRows.at(m_rows.at(static_cast<size_t>(row))).at(column);
    }
    return Details(row).at(column);
}

QVariant TDataSet::Value(int row, const QString& field) const {
    return Value(row, FieldIndex(field));
}

// Kept by name, apart from the columns, so the fields need not exist yet and the setting outlasts
// reopening.
void TDataSet::SetDisplayDecimals(const QStringList& fields, int decimals) {
    for (const QString& field : fields) {
        m_displayDecimals.insert(field.toLower(), decimals);
    }
}

QString TDataSet::DisplayText(int row, const QString& field) const {
    const QVariant value = Value(row, field);
    if (value.isNull()) {
        return QString(); // a typed null of the server reads as "0" otherwise
    }
    const auto decimals = m_displayDecimals.constFind(field.toLower());
    if (decimals == m_displayDecimals.cend()) {
        return value.toString();
    }
    return FormatDecimals(static_cast<long double>(value.toDouble()), *decimals);
}

void TDataSet::Recalculate() {
    Q_EMIT RowsAboutToChange();
    const int current = m_current;
    m_read.clear(); // the rows of a list with details are calculated again as they are read
    if (!HasDetails()) {
        for (QList<QVariant>& values : m_allRows) {
            Calculate(values);
        }
    }
    // In a snapshot narrowed by a calculated field, other rows may match now. This also moves the
    // current row to the first, which is why its number is saved above and set again.
    ApplyNarrowing();
    m_current = current;
    Q_EMIT RowsChanged();
}

// Works on the given values in place. Without a calculation the calculated fields stay empty.
void TDataSet::Calculate(QList<QVariant>& values) const {
    if (m_calculate) {
        TDataSetRow row(*this, values);
        m_calculate(row);
    }
}
