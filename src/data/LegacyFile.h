#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// Data files of the legacy diet calculator are Jet 4.0 databases. They are read through mdbtools' libmdb,
// from a copy of their bytes in memory (LegacyReader.h runs it in a child process): the file itself is only
// read, never written.

// "The file ... is damaged or cut short: " and what is wrong, in the user's language.
QString LegacyDamagedText(const QString& name, const QString& what);

// What the first bytes of a file say it is.
enum class TJetHeader {
    None,  // no Jet database
    Jet3,  // Access 97 and older
    Jet4,  // Access 2000 to 2003: the legacy diet calculator's files
    Newer, // Access 2007 and later (ACE)
};
TJetHeader JetHeaderOf(const QByteArray& firstBytes);
// The header of the file at the path (None when it cannot be read).
TJetHeader JetHeaderOfFile(const QString& path);

// How this program keeps the values of a Jet column.
enum class TLegacyKind { Integer, Real, Text, Date, Bytes, Unknown };

struct TLegacyColumn {
    QString Name;
    int JetType = 0;
    TLegacyKind Kind = TLegacyKind::Unknown;
};

// The rows of one table as the file holds them: rows flagged as deleted are left out; a NULL is a null
// QVariant; Integer values are qint64, Real double, Text and Date QString (a date as YYYY-MM-DD), Bytes
// QByteArray.
struct TLegacyTable {
    QString Name;
    QList<TLegacyColumn> Columns;
    QList<QVariantList> Rows;
    qint64 LastKey = 0; // the table's counter of automatic keys (0 when it has none)

    qsizetype Column(const QString& name) const;
};

// A Jet 4.0 database opened for reading.
class TLegacyFile {
public:
    TLegacyFile();
    ~TLegacyFile();
    TLegacyFile(const TLegacyFile&) = delete;
    TLegacyFile& operator=(const TLegacyFile&) = delete;

    // Opens the bytes of a file; `name` names it in messages. False with the reason for the user (not a Jet
    // 4.0 file, cut short, damaged).
    [[nodiscard]] bool OpenBytes(const QByteArray& bytes, const QString& name, QString* error);

    // The names of the user tables in the file's catalogue.
    QStringList TableNames() const;
    // How many rows the table's definition counts (0 for an unknown table).
    int RowCount(const QString& table) const;
    // Reads a whole table. `step` is called after each row and stops the reading when it returns false
    // (*stopped is set then). False with the reason when the table is missing or damaged.
    [[nodiscard]] bool ReadTable(const QString& table, TLegacyTable* result,
                                 const std::function<bool()>& step, bool* stopped, QString* error);

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};
