/*
 * Converts a legacy data file into a new SQLite file with this program's schema. ConvertLegacyFile
 * reads the whole legacy file into memory and compares its tables with the layout that
 * ReadLegacyLayout derives from the schema template, before it creates a file. From then on the
 * layout and the tables read are walked as parallel lists, one index naming the same table in
 * both. WriteNewFile fills a file beside the target in one transaction, and TNewFile renames it
 * into place or removes it. One progress object serves reading and writing, and cancelling in
 * either leaves the target as it was.
 */
#include "LegacyConvert.h"

#include "DataFault.h"
#include "LegacyFile.h"
#include "LegacyReader.h"
#include "SchemaAdditions.h"
#include "TemplateSource.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>

namespace {

// A column of this program's schema with its declared type (INTEGER, REAL, TEXT or BLOB).
struct TTargetColumn {
    QString Name;
    // In capitals, as KindFits compares it.
    QString Type;
};

// Tables and columns that the program added later are left out. WriteTable does not name such
// columns in its insert, so they get the schema's defaults.
struct TTargetTable {
    QString Name;
    QList<TTargetColumn> Columns;
    bool AutomaticKey = false; // its keys are never given twice (sqlite_sequence)
};

// The tables and columns that a legacy file holds: this program's schema without what it added later.
bool ReadLegacyLayout(QList<TTargetTable>* tables, QString* error) {
    // The schema is run in a database in memory and then read back from SQLite's own catalogue,
    // which spares parsing the column definitions here.
    const QString connection = QStringLiteral("cibarium-legacy-layout");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ok = db.open() && RunTemplateSchema(db, TemplateSchemaResource, error);
        QSqlQuery query(db);
        // The order of creation puts the tables in the template's order, on which the later use of
        // the first one as tblSystem rests. The name filter drops SQLite's internal tables, such
        // as sqlite_sequence.
        ok = ok && query.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                             "name NOT LIKE 'sqlite%' ORDER BY rowid"));
        while (ok && query.next()) {
            const QString name = query.value(0).toString();
            // A legacy file cannot be expected to hold such a table; the new file still gets it
            // from the schema.
            if (IsSchemaAddition(name)) {
                continue;
            }
            TTargetTable table{name, {}, query.value(1).toString().contains(QLatin1String("AUTOINCREMENT"))};
            QSqlQuery info(db);
            ok = info.exec(QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(name));
            while (ok && info.next()) {
                const QString column = info.value(0).toString();
                if (!IsSchemaAddition(name, column)) {
                    table.Columns.append({column, info.value(1).toString().toUpper()});
                }
            }
            tables->append(table);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // RunTemplateSchema gives its own reason, while a failed open or query gives none and gets
    // this general one. That works only if the caller's string came in empty.
    if (!ok && error->isEmpty()) {
        *error = Caption("The program's own schema cannot be read.", "Nie można odczytać schematu programu.");
    }
    return ok;
}

// Tells whether a legacy column's values may go under the declared type. Whole numbers fit a REAL
// column, but real numbers do not fit an INTEGER one; dates are kept as text, and a type not named
// here takes bytes only.
bool KindFits(TLegacyKind kind, const QString& type) {
    if (type == QLatin1String("INTEGER")) {
        return kind == TLegacyKind::Integer;
    }
    if (type == QLatin1String("REAL")) {
        return kind == TLegacyKind::Integer || kind == TLegacyKind::Real;
    }
    if (type == QLatin1String("TEXT")) {
        return kind == TLegacyKind::Text || kind == TLegacyKind::Date;
    }
    return kind == TLegacyKind::Bytes;
}

// The arg call with two texts fills both places in one pass, so a path that happens to contain
// "%2" is not altered.
QString NotDietFileText(const QString& path, const QString& what) {
    return Caption("The file \"%1\" is not a data file of the diet calculator: %2",
                   "Plik „%1” nie jest plikiem danych kalkulatora diety: %2")
        .arg(path, what);
}

// Names are compared without regard to case. If all tables are missing, the file is taken for
// something else altogether and the message says so; otherwise it names the missing ones.
bool CheckTablesPresent(const QStringList& present, const QString& path, const QList<TTargetTable>& layout,
                        QString* error) {
    QStringList missing;
    for (const TTargetTable& table : layout) {
        if (!present.contains(table.Name, Qt::CaseInsensitive)) {
            missing << table.Name;
        }
    }
    if (missing.isEmpty()) {
        return true;
    }
    if (missing.size() == layout.size()) {
        *error = NotDietFileText(
            path, Caption("it holds none of its tables (tblSystem, tblProduct, tblRecipe and "
                          "the others).",
                          "nie zawiera żadnej z jego tabel (tblSystem, tblProduct, tblRecipe i "
                          "pozostałych)."));
        return false;
    }
    *error = NotDietFileText(
        path, missing.size() == 1
                  ? Caption("the table %1 is missing.", "brakuje tabeli %1.").arg(missing.first())
                  : Caption("the tables %1 are missing.", "brakuje tabel %1.")
                        .arg(missing.join(QStringLiteral(", "))));
    return false;
}

// The data version the legacy file states (0 when it states none).
int DataVersionOf(const TLegacyTable& system) {
    // Runs before CheckColumns, so the column may still be absent (a negative index) and the table
    // may have no rows. A value that is no number gives 0 too.
    const qsizetype column = system.Column(QStringLiteral("System_Data"));
    return system.Rows.isEmpty() || column < 0 ? 0 : system.Rows.first().at(column).toInt();
}

// Every column of the layout is there and holds what the program keeps in it, and there is none besides.
bool CheckColumns(const TLegacyTable& table, const TTargetTable& layout, const QString& path, int version,
                  QString* error) {
    // Unknown columns are gathered first, so that one message names them all; the loop after it
    // stops at the first column that is missing or of the wrong kind.
    QStringList unknown;
    for (const TLegacyColumn& column : table.Columns) {
        const bool known =
            std::any_of(layout.Columns.cbegin(), layout.Columns.cend(), [&](const auto& target) {
                return target.Name.compare(column.Name, Qt::CaseInsensitive) == 0;
            });
        if (!known) {
            unknown << QStringLiteral("%1.%2").arg(table.Name, column.Name);
        }
    }
    if (!unknown.isEmpty()) {
        *error =
            Caption("The file \"%1\" (data version %2) holds columns that this program does not know: %3. "
                    "It is not converted, as they would be lost.",
                    "Plik „%1” (wersja danych %2) zawiera kolumny, których ten program nie zna: %3. Nie "
                    "zostanie przekształcony, bo zostałyby utracone.")
                .arg(path)
                .arg(version)
                .arg(unknown.join(QStringLiteral(", ")));
        return false;
    }
    for (const TTargetColumn& target : layout.Columns) {
        const qsizetype column = table.Column(target.Name);
        // Once this has passed for all columns, WriteTable can look up each one without meeting a
        // negative index.
        if (column < 0) {
            *error = NotDietFileText(
                path, Caption("the column %1 of the table %2 is missing.", "brakuje kolumny %1 tabeli %2.")
                          .arg(target.Name, layout.Name));
            return false;
        }
        if (!KindFits(table.Columns.at(column).Kind, target.Type)) {
            *error =
                Caption("The file \"%1\" cannot be converted: the column %2 of the table %3 holds values "
                        "of another kind than this program keeps there.",
                        "Nie można przekształcić pliku „%1”: kolumna %2 tabeli %3 zawiera wartości "
                        "innego rodzaju, niż ten program w niej przechowuje.")
                    .arg(path, target.Name, layout.Name);
            return false;
        }
    }
    return true;
}

// Counts rows read and written on the progress and tells whether to go on.
class TSteps {
public:
    explicit TSteps(TProgress* progress) : m_progress(progress) {}
    // Returns false once the user has cancelled. Without a progress object the work cannot be
    // cancelled and always goes on.
    bool Step() const {
        if (m_progress == nullptr) {
            return true;
        }
        m_progress->StepProgress();
        return !m_progress->Cancelled();
    }

private:
    // Not owned; may be null.
    TProgress* m_progress;
};

// The file being written beside the target, removed unless it took the target's place.
class TNewFile {
public:
    // The name keeps the target's folder, so that the final rename stays on one file system:
    // home.dat gives, say, home.dat.1a2b3c4d.converting. The random part keeps two conversions to
    // the same target apart.
    explicit TNewFile(const QString& target)
        : m_path(QStringLiteral("%1.%2.converting")
                     .arg(target, QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))) {}
    // Runs on each way out of ConvertLegacyFile after the file's creation, so a failed or
    // cancelled conversion is cleared away, with the rollback journal that SQLite may have left
    // beside it.
    ~TNewFile() {
        if (!m_placed) {
            QFile::remove(m_path);
            QFile::remove(m_path + QStringLiteral("-journal"));
        }
    }
    // A copy would remove the file while the other object still needs it.
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    QString Path() const { return m_path; }
    bool Create(QString* error) const {
        QFile file(m_path);
        // NewOnly fails if the name is taken, so no existing file is emptied. The file stays empty
        // here, and SQLite takes an empty file for a new database.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *error = Caption("The file \"%1\" cannot be created: %2", "Nie można utworzyć pliku „%1”: %2")
                         .arg(m_path, file.errorString());
            return false;
        }
        return true;
    }
    // Gives the file the target's name: over an existing file only when told to.
    bool Place(const QString& target, bool overwrite, QString* error) {
        const QByteArray from = QFile::encodeName(m_path);
        const QByteArray to = QFile::encodeName(target);
        // std::rename replaces an existing file in one step, while QFile::rename refuses to.
        // Without overwrite, a target that appeared after CheckTarget is therefore still kept.
        const bool placed =
            overwrite ? std::rename(from.constData(), to.constData()) == 0 : QFile::rename(m_path, target);
        if (!placed) {
            *error =
                Caption("The file \"%1\" cannot be written.", "Nie można zapisać pliku „%1”.").arg(target);
            return false;
        }
        // From here on the destructor leaves the file alone.
        m_placed = true;
        return true;
    }

private:
    QString m_path;
    bool m_placed = false;
};

// Inserts the rows of one table and carries its key counter over, within the transaction of
// WriteNewFile. False with cancelled set means that the user stopped it, not that the database
// failed.
bool WriteTable(QSqlDatabase& db, const TLegacyTable& table, const TTargetTable& layout, const TSteps& steps,
                bool* cancelled) {
    QStringList names;
    QStringList marks;
    QList<qsizetype> sources;
    for (const TTargetColumn& column : layout.Columns) {
        names << column.Name;
        marks << QStringLiteral("?");
        // Position of the target's column in a legacy row, as the two orders may differ: for a
        // target of Id, Name and a legacy table of Name, Id the list is 1, 0.
        sources << table.Column(column.Name);
    }
    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(layout.Name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        return false;
    }
    for (const QVariantList& row : table.Rows) {
        for (qsizetype i = 0; i < sources.size(); ++i) {
            insert.bindValue(static_cast<int>(i), row.at(sources.at(i)));
        }
        if (!insert.exec()) {
            return false;
        }
        if (!steps.Step()) {
            *cancelled = true;
            return false;
        }
    }
    // A last key of 0 or less leaves no counter to carry over.
    if (!layout.AutomaticKey || table.LastKey <= 0) {
        return true;
    }
    // Keys the legacy file gave to rows it deleted since are never given again.
    QSqlQuery sequence(db);
    const QVariantMap values = {{QStringLiteral(":table"), layout.Name},
                                {QStringLiteral(":key"), table.LastKey}};
    // SQLite has already set the counter to the greatest key inserted. With rows up to 40 and a
    // last key of 57, the update raises it to 57, the insert finds the entry there and the next
    // new row gets 58. A table without rows has no entry yet: the update changes nothing and the
    // insert makes one. The condition on seq keeps the counter from ever being lowered.
    for (const QString& sql :
         {QStringLiteral("UPDATE sqlite_sequence SET seq = :key WHERE name = :table AND seq < :key"),
          QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT :table, :key WHERE NOT EXISTS "
                         "(SELECT 1 FROM sqlite_sequence WHERE name = :table)")}) {
        if (!sequence.prepare(sql)) {
            return false;
        }
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            sequence.bindValue(it.key(), it.value());
        }
        if (!sequence.exec()) {
            return false;
        }
    }
    return true;
}

// Writes the tables into a new SQLite file made from this program's schema, in one transaction.
TConvertOutcome WriteNewFile(const QString& path, const QList<TLegacyTable>& tables,
                             const QList<TTargetTable>& layout, const TSteps& steps, QString* error) {
    // A random name, so that no other open connection is replaced.
    const QString connection = QStringLiteral("cibarium-legacy-%1").arg(QUuid::createUuid().toString());
    TConvertOutcome outcome = TConvertOutcome::Refused;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QString schemaError;
        bool cancelled = false;
        // The first failure keeps ok false, which skips the remaining tables and the commit.
        bool ok =
            db.open() && db.transaction() && RunTemplateSchema(db, TemplateSchemaResource, &schemaError);
        for (qsizetype i = 0; ok && i < tables.size(); ++i) {
            ok = WriteTable(db, tables.at(i), layout.at(i), steps, &cancelled);
        }
        ok = ok && db.commit();
        if (ok) {
            outcome = TConvertOutcome::Converted;
        } else if (cancelled) {
            // Cancelling is not an error, so the error text stays as it was.
            outcome = TConvertOutcome::Cancelled;
        } else {
            *error = Caption("The new data file \"%1\" could not be written: %2",
                             "Nie udało się zapisać nowego pliku danych „%1”: %2")
                         .arg(path, schemaError.isEmpty() ? FaultWords(db.lastError()) : schemaError);
        }
        // Comes after the reason was taken, since a rollback may replace the connection's last
        // error.
        if (!ok) {
            db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return outcome;
}

// These checks need no look into the legacy file, so they come before it is read.
bool CheckTarget(const QString& legacy, const QString& target, bool overwrite, QString* error) {
    if (target.isEmpty()) {
        *error = NoFileNamedText();
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        *error = Caption("\"%1\" is a folder.", "„%1” jest folderem.").arg(target);
        return false;
    }
    // Tested apart from overwrite, which must not allow the source to be replaced by its own
    // conversion.
    if (IsSameFile(legacy, target)) {
        *error = Caption("The new data file cannot replace the legacy file \"%1\" itself.",
                         "Nowy plik danych nie może zastąpić samego pliku „%1”.")
                     .arg(legacy);
        return false;
    }
    if (info.exists() && !overwrite) {
        *error = Caption("The file \"%1\" already exists.", "Plik „%1” już istnieje.").arg(target);
        return false;
    }
    return true;
}

} // namespace

// The legacy file is checked in full before TNewFile creates anything, so one that does not fit
// leaves no trace in the target's folder.
TConvertOutcome ConvertLegacyFile(const QString& legacy, const QString& target, bool overwrite,
                                  TProgress* progress, QString* error) {
    QList<TTargetTable> layout;
    QByteArray bytes;
    if (!CheckTarget(legacy, target, overwrite, error) ||
        !ReadInputFile(legacy, MaxInputFileBytes, &bytes, error) || !ReadLegacyLayout(&layout, error)) {
        return TConvertOutcome::Refused;
    }
    QStringList names;
    for (const TTargetTable& table : std::as_const(layout)) {
        names << table.Name;
    }
    // Each row counts twice: read, then written.
    qint64 counted = -1;
    // Turns the reader's running totals into single steps. A count of -1 marks the first call,
    // which sets the length: 3000 rows give 6000 steps, half for reading and half for WriteTable.
    // The limit is there because the step count is an int.
    const auto read = [progress, &counted](qint64 done, qint64 total) {
        if (progress == nullptr) {
            return true;
        }
        if (counted < 0) {
            progress->SetStepCount(static_cast<int>(qMin<qint64>(2 * total, INT_MAX)));
            progress->AllowCancel();
            counted = 0;
        }
        // The reader may report in jumps: going from 100 to 250 makes 150 steps, and a repeated
        // total makes none.
        for (; counted < done; ++counted) {
            progress->StepProgress();
        }
        return !progress->Cancelled();
    };
    TLegacyTables legacyTables;
    const TReadOutcome reading = ReadLegacyTables(bytes, legacy, names, read, &legacyTables, error);
    if (reading != TReadOutcome::Read) {
        return reading == TReadOutcome::Cancelled ? TConvertOutcome::Cancelled : TConvertOutcome::Refused;
    }
    // The two lists must be equally long, because they are walked with one index from here on.
    if (!CheckTablesPresent(legacyTables.Present, legacy, layout, error) ||
        legacyTables.Tables.size() != layout.size()) {
        return TConvertOutcome::Refused;
    }
    const QList<TLegacyTable>& tables = legacyTables.Tables; // tblSystem first, as in the schema
    // Used only in the message about unknown columns.
    const int version = DataVersionOf(tables.first());
    for (qsizetype i = 0; i < layout.size(); ++i) {
        if (!CheckColumns(tables.at(i), layout.at(i), legacy, version, error)) {
            return TConvertOutcome::Refused;
        }
    }
    if (tables.first().Rows.isEmpty()) {
        *error = NotDietFileText(legacy, Caption("the table tblSystem holds no settings.",
                                                 "tabela tblSystem nie zawiera ustawień."));
        return TConvertOutcome::Refused;
    }
    const TSteps steps(progress);
    // Declared here so that its destructor clears the unfinished file on the returns below.
    TNewFile newFile(target);
    if (!newFile.Create(error)) {
        return TConvertOutcome::Refused;
    }
    const TConvertOutcome outcome = WriteNewFile(newFile.Path(), tables, layout, steps, error);
    if (outcome != TConvertOutcome::Converted) {
        return outcome;
    }
    // The connection is closed and the transaction committed by now, so the target's name goes to
    // a complete file.
    return newFile.Place(target, overwrite, error) ? TConvertOutcome::Converted : TConvertOutcome::Refused;
}

// Proposes a free name in the legacy file's folder: my.home.db gives "my.home (converted).dat",
// and if that exists, "my.home (converted) 2.dat". The name is free only at this moment, so
// ConvertLegacyFile checks the target again.
QString ConvertedFileName(const QString& legacy) {
    const QFileInfo info(legacy);
    const QDir folder = info.absoluteDir();
    const QString base = Caption("%1 (converted)", "%1 (po konwersji)").arg(info.completeBaseName());
    QString name = folder.filePath(base + QStringLiteral(".dat"));
    for (int number = 2; QFileInfo::exists(name); ++number) {
        name = folder.filePath(QStringLiteral("%1 %2.dat").arg(base).arg(number));
    }
    return name;
}
