/*
 * SQLite triggers copy rows here before and after each write, and SQL set statements compare those
 * copies or put them back. The one-row table undo_recording holds the step number that switches
 * the triggers on and marks what they write. A step is opened with Record, filled by the writes
 * that follow, and thinned by Compact to one pair of images per row, which Restore relies on.
 * Restore compares the live rows with one side of the pairs and writes the other side back. The
 * list m_tables, set by Install, tells the later calls which image tables exist.
 */
#include "TRowImages.h"

#include "TTransaction.h"
#include "base/Failure.h"
#include "dmData.h"

#include <QSqlQuery>

namespace {

// Tables that hold no household data: the file's settings and texts, and what reports and the shopping list
// prepare to print. Every other table is recorded, also one that a later version of the program adds.
const QStringList& UnrecordedTables() {
    static const QStringList tables = {
        QStringLiteral("tblSystem"),           QStringLiteral("tblLanguage"),
        QStringLiteral("tblMenuReportHeader"), QStringLiteral("tblMenuReport"),
        QStringLiteral("tblShoppingHeader"),   QStringLiteral("tblShopping"),
        QStringLiteral("tblDieticianReport"),  QStringLiteral("tblDieticianReportTarget"),
        QStringLiteral("tblWeekReport")};
    return tables;
}

// Columns in which a page keeps the user's choices, written outside any command: who the shopping list is
// for. They are no part of what a command changed: an undo neither compares nor restores them on a row that
// stays (a row that comes back brings them as they were).
const QStringList& ChoiceColumns() {
    static const QStringList columns = {QStringLiteral("Person_People")};
    return columns;
}

QString Quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The result is quoted already and names no schema, so callers may put "temp." before it but must
// not quote it again. Trigger bodies use it bare, as SQLite refuses a schema name on the table a
// trigger's INSERT writes to.
QString ImagesOf(const QString& table) {
    return Quoted(QStringLiteral("undo_") + table);
}

// The columns, quoted and each with a prefix ("NEW.", "a."), each after a comma (to follow other columns).
QString MoreColumns(const QStringList& columns, const QString& prefix = QString()) {
    QString list;
    for (const QString& column : columns) {
        list += QStringLiteral(", ") + prefix + Quoted(column);
    }
    return list;
}

// Whether every column of `left` holds what the same column of `right` holds, letters compared by their
// codes (a name column compares without regard to case otherwise).
QString SameColumns(const QStringList& columns, const QString& left, const QString& right) {
    // The leading 1 keeps the condition valid, and true, when there are no columns. IS is used
    // rather than = because two NULLs must count as equal; = would give NULL for them.
    QStringList same = {QStringLiteral("1")};
    for (const QString& column : columns) {
        same << QStringLiteral("%1.%3 IS %2.%3 COLLATE BINARY").arg(left, right, Quoted(column));
    }
    return same.join(QStringLiteral(" AND "));
}

// The statement of a trigger that records an image: the row's key, whether the row is there, and its columns
// (from NEW or OLD, or none for a row that is not there).
QString RecordImage(const QString& table, const QStringList& columns, TImageKind kind, const char* key,
                    const char* row) {
    const bool present = row != nullptr;
    // An absent row leaves out the column list, so its columns are NULL in the image, while the
    // key still comes from the side of the write that has one. Deleting row 7 in step 3 gives an
    // After image with the values 3, 1, 0, 7.
    return QStringLiteral("INSERT INTO %1 (undo_step, undo_kind, undo_present, undo_rowid%2) "
                          "VALUES ((SELECT step FROM undo_recording), %3, %4, %5.rowid%6);")
        .arg(ImagesOf(table), present ? MoreColumns(columns) : QString(),
             QString::number(static_cast<int>(kind)), present ? QStringLiteral("1") : QStringLiteral("0"),
             QLatin1String(key),
             present ? MoreColumns(columns, QLatin1String(row) + QLatin1Char('.')) : QString());
}

} // namespace

bool TRowImages::Run(const QString& sql, const QVariantMap& params, QString* error) {
    return m_data.RunSQL(sql, params) || Fail(error, m_data.LastError());
}

bool TRowImages::ReadTables(QList<TTable>* tables, QString* error) {
    QSqlQuery names(m_data.Database());
    if (!m_data.OpenQuery(names,
                          QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                                         "name NOT LIKE 'sqlite%' ORDER BY name"))) {
        return Fail(error, m_data.LastError());
    }
    while (names.next()) {
        const QString name = names.value(0).toString();
        if (UnrecordedTables().contains(name, Qt::CaseInsensitive)) {
            continue;
        }
        QSqlQuery info(m_data.Database());
        if (!m_data.OpenQuery(info,
                              QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:table, 'main')"),
                              {{QStringLiteral(":table"), name}})) {
            return Fail(error, m_data.LastError());
        }
        TTable table{name, {}, {}};
        QStringList keys;
        QString keyType;
        while (info.next()) {
            table.Columns << info.value(0).toString();
            // pk is 0 outside the primary key, else the column's place in it, from 1. keyType
            // holds the last key column's type, which is used only when the key has a single
            // column.
            if (info.value(2).toInt() > 0) {
                keys << info.value(0).toString();
                keyType = info.value(1).toString();
            }
        }
        // A single INTEGER PRIMARY KEY is the rowid itself: the image's key holds it.
        if (keys.size() == 1 && keyType.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0) {
            // Columns of a composite key, or of a key of another type, stay in the list, since the
            // rowid is then a separate value. Even INT PRIMARY KEY is such a case: only the exact
            // type INTEGER makes a column the rowid.
            table.Columns.removeOne(keys.first());
        }
        for (const QString& column : std::as_const(table.Columns)) {
            if (!ChoiceColumns().contains(column, Qt::CaseInsensitive)) {
                table.Changed << column;
            }
        }
        tables->append(table);
    }
    return true;
}

bool TRowImages::InstallTable(const TTable& table, QString* error) {
    const QString images = ImagesOf(table.Name);
    const QString on = QStringLiteral("main.") + Quoted(table.Name);
    const QString when = QStringLiteral("WHEN (SELECT step FROM undo_recording) > 0");
    const QString trigger = QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON %3 %4 BEGIN %5 %6 END");
    const auto name = [&](const char* event) {
        return Quoted(QStringLiteral("undo_%1_%2").arg(table.Name, QLatin1String(event)));
    };
    const QStringList& columns = table.Columns;
    // Images hold their values as stored: columns without a type convert nothing.
    const QString create =
        QStringLiteral(
            "CREATE TEMP TABLE %1 (undo_id INTEGER PRIMARY KEY, undo_step INTEGER NOT NULL, "
            "undo_kind INTEGER NOT NULL, undo_present INTEGER NOT NULL, undo_rowid INTEGER NOT NULL%2)")
            .arg(images, MoreColumns(columns));
    // A write must leave both a Before and an After image for each key it touches, or the two
    // sides could not be paired later. An update that moves row 5 to key 9 gives Before 5 and
    // After 9 through the update trigger; the rekey trigger adds After 5 and Before 9, both
    // absent. The two never write the same key and kind, so their firing order does not matter.
    return Run(create, {}, error) &&
           Run(QStringLiteral("CREATE INDEX temp.%1 ON %2 (undo_step, undo_kind, undo_rowid)")
                   .arg(Quoted(QStringLiteral("undo_%1_step").arg(table.Name)), images),
               {}, error) &&
           Run(trigger.arg(name("insert"), QStringLiteral("INSERT"), on, when,
                           RecordImage(table.Name, columns, TImageKind::Before, "NEW", nullptr),
                           RecordImage(table.Name, columns, TImageKind::After, "NEW", "NEW")),
               {}, error) &&
           Run(trigger.arg(name("delete"), QStringLiteral("DELETE"), on, when,
                           RecordImage(table.Name, columns, TImageKind::Before, "OLD", "OLD"),
                           RecordImage(table.Name, columns, TImageKind::After, "OLD", nullptr)),
               {}, error) &&
           Run(trigger.arg(name("update"), QStringLiteral("UPDATE"), on, when,
                           RecordImage(table.Name, columns, TImageKind::Before, "OLD", "OLD"),
                           RecordImage(table.Name, columns, TImageKind::After, "NEW", "NEW")),
               {}, error) &&
           // A row given another key leaves its old key empty and takes a key that was empty.
           Run(trigger.arg(name("rekey"), QStringLiteral("UPDATE"), on,
                           when + QStringLiteral(" AND OLD.rowid <> NEW.rowid"),
                           RecordImage(table.Name, columns, TImageKind::After, "OLD", nullptr),
                           RecordImage(table.Name, columns, TImageKind::Before, "NEW", nullptr)),
               {}, error);
}

bool TRowImages::Install(QString* error) {
    if (Installed()) {
        return true;
    }
    // All of it or nothing, so that a later try starts afresh.
    TTransaction transaction(m_data);
    QList<TTable> tables;
    if (!transaction.IsActive()) {
        return Fail(error, m_data.LastError());
    }
    // The single row must exist before Record is called, which only updates it. Starting at 0, it
    // keeps the triggers' condition false.
    if (!ReadTables(&tables, error) ||
        !Run(QStringLiteral("CREATE TEMP TABLE undo_recording (step INTEGER NOT NULL)"), {}, error) ||
        !Run(QStringLiteral("INSERT INTO temp.undo_recording (step) VALUES (0)"), {}, error)) {
        return false;
    }
    for (const TTable& table : std::as_const(tables)) {
        if (!InstallTable(table, error)) {
            return false;
        }
    }
    if (!transaction.Commit()) {
        return Fail(error, m_data.LastError());
    }
    // Set only after the commit: Installed() goes by this list, so a failed attempt has to leave
    // it empty.
    m_tables = tables;
    return true;
}

// All triggers read this row, so one update switches every recorded table at once. Images already
// taken stay, and recording again under the same number adds to them.
bool TRowImages::Record(int step, QString* error) {
    return Run(QStringLiteral("UPDATE temp.undo_recording SET step = :step"),
               {{QStringLiteral(":step"), step}}, error);
}

bool TRowImages::Compact(int step, bool* changed, QString* error) {
    *changed = false;
    const QString number = QString::number(step);
    for (const TTable& table : std::as_const(m_tables)) {
        const QString images = ImagesOf(table.Name);
        // undo_id grows with each image, so a key's lowest Before and highest After are its states
        // at the start and end of the step. A row updated twice leaves 1 Before, 2 After, 3
        // Before, 4 After; 1 and 4 are kept.
        const QString firstAndLast =
            QStringLiteral("DELETE FROM temp.%1 WHERE undo_step = %2 AND undo_id NOT IN ("
                           "SELECT MIN(undo_id) FROM temp.%1 WHERE undo_step = %2 AND undo_kind = 0 "
                           "GROUP BY undo_rowid UNION ALL "
                           "SELECT MAX(undo_id) FROM temp.%1 WHERE undo_step = %2 AND undo_kind = 1 "
                           "GROUP BY undo_rowid)")
                .arg(images, number);
        // A pair goes when both sides agree on presence and on the Changed columns. A row inserted
        // and deleted within the step therefore vanishes, and so does one in which only a choice
        // column changed.
        const QString unchanged =
            QStringLiteral("DELETE FROM temp.%1 WHERE undo_step = %2 AND undo_rowid IN ("
                           "SELECT b.undo_rowid FROM temp.%1 b JOIN temp.%1 a ON a.undo_step = %2 AND "
                           "a.undo_kind = 1 AND a.undo_rowid = b.undo_rowid WHERE b.undo_step = %2 AND "
                           "b.undo_kind = 0 AND b.undo_present = a.undo_present AND %3)")
                .arg(images, number, SameColumns(table.Changed, QStringLiteral("b"), QStringLiteral("a")));
        bool ok = false;
        // The order matters. For a value that went from 1 to 2 to 3, the middle images After 2 and
        // Before 2 are equal; run first, the second statement would match them and drop a row that
        // did change.
        if (!Run(firstAndLast, {}, error) || !Run(unchanged, {}, error)) {
            return false;
        }
        const qint64 left = m_data.GetSQLValue(
            QStringLiteral("SELECT COUNT(*) FROM temp.%1 WHERE undo_step = %2").arg(images, number), {}, &ok);
        if (!ok) {
            return Fail(error, m_data.LastError());
        }
        *changed = *changed || left > 0;
    }
    return true;
}

// To undo, expected is After and target is Before; to redo, the reverse. The step must be
// compacted first: with several images of one kind for a row, the check would compare it with
// passing states and the insert would repeat its key. All tables are checked before the first
// write, so a mismatch in the last one still leaves the data untouched.
bool TRowImages::Restore(int step, TImageKind expected, TImageKind target, bool* matched, QStringList* tables,
                         QString* error) {
    const QString number = QString::number(step);
    const QString expectedKind = QString::number(static_cast<int>(expected));
    const QString targetKind = QString::number(static_cast<int>(target));
    *matched = true;
    QList<const TTable*> changed;
    for (const TTable& table : std::as_const(m_tables)) {
        const QString images = ImagesOf(table.Name);
        bool ok = false;
        const qint64 rows = m_data.GetSQLValue(
            QStringLiteral("SELECT COUNT(*) FROM temp.%1 WHERE undo_step = %2").arg(images, number), {}, &ok);
        // The left join keeps images whose row is missing, with t.rowid NULL. A present image
        // needs a live row with equal Changed columns, an absent one needs its key to be free: if
        // a deletion is to be undone but another row has taken the key, that image is counted
        // here.
        const qint64 others =
            rows == 0 || !ok
                ? 0
                : m_data.GetSQLValue(
                      QStringLiteral(
                          "SELECT COUNT(*) FROM temp.%1 i LEFT JOIN main.%2 t ON t.rowid = i.undo_rowid "
                          "WHERE i.undo_step = %3 AND i.undo_kind = %4 AND NOT (CASE WHEN "
                          "i.undo_present THEN t.rowid IS NOT NULL AND %5 ELSE t.rowid IS NULL END)")
                          .arg(images, Quoted(table.Name), number, expectedKind,
                               SameColumns(table.Changed, QStringLiteral("t"), QStringLiteral("i"))),
                      {}, &ok);
        if (!ok) {
            return Fail(error, m_data.LastError());
        }
        // A mismatch is an answer and not an error, so the caller must look at *matched even when
        // the result is true.
        if (others > 0) {
            *matched = false;
            return true;
        }
        if (rows > 0) {
            changed << &table;
        }
    }
    for (const TTable* table : std::as_const(changed)) {
        // The rows of the step: there now (as expected), and there after the restore (as the target shows).
        const QString rows =
            QStringLiteral("SELECT undo_rowid FROM temp.%1 WHERE undo_step = %2 AND undo_kind = %3 "
                           "AND undo_present = 1")
                .arg(ImagesOf(table->Name), number);
        const QString now = rows.arg(expectedKind);
        const QString then = rows.arg(targetKind);
        const QString name = Quoted(table->Name);
        const QString target = QStringLiteral("FROM temp.%1 i WHERE i.undo_step = %2 AND i.undo_kind = %3")
                                   .arg(ImagesOf(table->Name), number, targetKind);
        // The keys fall into three groups. If the step added row 9, altered 5 and removed 3, then
        // on undo "now" is {5, 9} and "then" is {3, 5}: 9 is deleted, 5 updated, 3 inserted.
        // Deleting first frees unique values that the other rows may need.
        const QString gone = QStringLiteral("DELETE FROM main.%1 WHERE rowid IN (%2) AND rowid NOT IN (%3)");
        const QString kept =
            QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %3 %4 AND i.undo_rowid = %1.rowid) "
                           "WHERE rowid IN (%5) AND rowid IN (%6)");
        const QString back =
            QStringLiteral("INSERT INTO main.%1 (rowid%2) SELECT i.undo_rowid%3 %4 AND "
                           "i.undo_present = 1 AND i.undo_rowid NOT IN (%5) ORDER BY i.undo_rowid");
        // mid(2) cuts the leading comma and space that MoreColumns puts in. Without Changed
        // columns the SET list would be empty, so the update is skipped. The insert takes all
        // Columns and the old rowid, so a returning row gets its former key.
        if (!Run(gone.arg(name, now, then), {}, error) ||
            (!table->Changed.isEmpty() &&
             !Run(kept.arg(name, MoreColumns(table->Changed).mid(2),
                           MoreColumns(table->Changed, QStringLiteral("i.")).mid(2), target, now, then),
                  {}, error)) ||
            !Run(back.arg(name, MoreColumns(table->Columns),
                          MoreColumns(table->Columns, QStringLiteral("i.")), target, now),
                 {}, error)) {
            // Earlier statements may have written already, so on false the caller has to roll its
            // transaction back.
            return false;
        }
        tables->append(table->Name);
    }
    return true;
}

bool TRowImages::Drop(int first, int last, QString* error) {
    for (const TTable& table : std::as_const(m_tables)) {
        // Both ends are included, and a first above last removes nothing.
        if (!Run(QStringLiteral("DELETE FROM temp.%1 WHERE undo_step BETWEEN %2 AND %3")
                     .arg(ImagesOf(table.Name), QString::number(first), QString::number(last)),
                 {}, error)) {
            return false;
        }
    }
    return true;
}
