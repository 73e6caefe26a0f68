/*
 * Reads a Jet 4 database held in memory through libmdb and returns its tables as Qt values.
 * OpenBytes must succeed first: it checks the header and the length, then opens the bytes and
 * loads the catalogue into a TState that the other methods share. ReadTable then walks the rows of
 * one table, turning each field into a QVariant through ReadValue, which passes memos and long
 * binary values on to ReadLongValue. A definition, row or value that cannot be read ends the
 * reading with an error text, so a successful ReadTable has as many rows as the table's own count.
 */
#include "LegacyFile.h"

#include "base/LanguageTexts.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <cmath>
#include <cstring>

#include <mdbtools.h>

namespace {

constexpr qsizetype JetPageBytes = 4096;
// A catalogue, the definitions of the system tables and their maps come before any table of a household.
constexpr qsizetype LeastJetPages = 4;
// A byte offset within the definition's page, despite the name; ReadTable reads 32 bits there.
constexpr int PageOfKeyCounter = 20; // where a table definition keeps the last automatic key
// The first word of a long value's header holds flags in its top bits and the length in its low
// 24. For example, 0x40000123 is a value of 291 bytes held in a single row; with neither flag set
// the value is a chain of rows.
constexpr quint32 InlineValue = 0x80000000U;
constexpr quint32 SinglePageValue = 0x40000000U;
constexpr quint32 LongValueLength = 0x00FFFFFFU;
constexpr int LongValueHeader = 12;
// Dates from 1 January 100 to 31 December 9999, as day numbers from 30 December 1899.
constexpr double FirstDay = -657434;
// The last day itself. JetDate adds one to it so that a time of day on that date, such as
// 2958465.75, is still accepted.
constexpr double LastDay = 2958465;

QString NotLegacyText(const QString& name) {
    return Caption("The file \"%1\" is not a data file of the diet calculator: it is no Jet 4.0 database.",
                   "Plik „%1” nie jest plikiem danych kalkulatora diety: nie jest bazą danych Jet 4.0.")
        .arg(name);
}

} // namespace

QString LegacyDamagedText(const QString& name, const QString& what) {
    // Both places are filled in one call, so a "%2" inside a file name stays as it is and is not
    // replaced by the second text.
    return Caption("The file \"%1\" is damaged or cut short: %2",
                   "Plik „%1” jest uszkodzony albo obcięty: %2")
        .arg(name, what);
}

namespace {

QString DamagedValueText(const QString& name, const QString& table, const QString& column) {
    return LegacyDamagedText(name, Caption("a value of the column %1 of the table %2 cannot be read.",
                                           "nie można odczytać wartości kolumny %1 tabeli %2.")
                                       .arg(column, table));
}

// The kind tells which type ReadValue puts in the QVariant: Integer a qint64, Real a double, Text
// and Date a QString, Bytes a QByteArray. The two switches must be changed together. A column of
// kind Unknown can be listed, but a value in it that is not NULL makes ReadTable fail.
TLegacyKind KindOf(int jetType) {
    switch (jetType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return TLegacyKind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return TLegacyKind::Real;
    case MDB_TEXT:
    case MDB_MEMO:
        return TLegacyKind::Text;
    case MDB_DATETIME:
        return TLegacyKind::Date;
    case MDB_BINARY:
    case MDB_OLE:
        return TLegacyKind::Bytes;
    default:
        return TLegacyKind::Unknown;
    }
}

// Jet 4 text: UCS-2, or the compressed form (FF FE, then one byte a character, a 00 byte switching between
// that and two bytes a character).
bool JetText(const uchar* bytes, qsizetype size, QString* text) {
    text->clear();
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        bool compressed = true;
        for (qsizetype i = 2; i < size;) {
            // The zero byte is tested before the mode, so it both starts and ends a two-byte
            // stretch. FF FE 41 00 05 01 gives "A", switches, then reads 05 01 as U+0105, "ą".
            if (bytes[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                text->append(QChar(char16_t{bytes[i]}));
                ++i;
            } else if (i + 1 < size) {
                text->append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
                i += 2;
            } else {
                // One byte is left where a character needs two: the text was cut, so it is refused
                // rather than shortened.
                return false;
            }
        }
        return true;
    }
    // Without the FF FE mark each character takes two bytes, so an odd size is damage. Size 0
    // passes and gives an empty text.
    if (size % 2 != 0) {
        return false;
    }
    text->reserve(size / 2);
    for (qsizetype i = 0; i < size; i += 2) {
        text->append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
    }
    return true;
}

// A day number with its time of day as the date it falls on (before 30 December 1899 the whole part is
// negative and the time part counts forward).
bool JetDate(double value, QString* date) {
    // NaN would pass both range comparisons, hence the test for a finite number first; it also
    // keeps the cast to an integer defined. Truncation goes towards zero: -1.25 becomes -1, which
    // is 29 December 1899 at six in the morning, where rounding down would give the 28th.
    if (!std::isfinite(value) || value < FirstDay || value > LastDay + 1) {
        return false;
    }
    *date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(value))).toString(Qt::ISODate);
    return true;
}

// A Decimal: a sign byte, then the magnitude as four 32-bit words, the most significant first.
bool JetDecimal(const uchar* bytes, int scale, double* value) {
    // The words at offsets 1 and 5 are the upper half of the magnitude. They must be zero, since
    // only the lower 64 bits, at offsets 9 and 13, are put together below.
    const quint32 high = qFromLittleEndian<quint32>(bytes + 1) | qFromLittleEndian<quint32>(bytes + 5);
    if (high != 0 || scale < 0 || scale > 18) {
        return false;
    }
    const quint64 magnitude =
        (quint64{qFromLittleEndian<quint32>(bytes + 9)} << 32) | qFromLittleEndian<quint32>(bytes + 13);
    // The padding leaves at least one digit before the point: magnitude 5 with scale 3 becomes
    // "0005", then "0.005". Parsing the decimal text gives the double nearest to the number
    // without a rounding step of its own for a division.
    QString digits = QString::number(magnitude).rightJustified(scale + 1, QLatin1Char('0'));
    if (scale > 0) {
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    bool ok = false;
    *value = digits.toDouble(&ok);
    if ((bytes[0] & 0x80) != 0) {
        *value = -*value;
    }
    return ok;
}

} // namespace

TJetHeader JetHeaderOf(const QByteArray& firstBytes) {
    // The length is given because the literal begins with a zero byte, at which a plain C string
    // would end.
    static const QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    static const QByteArray ace("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    // The signature takes 20 bytes and the version byte follows at 0x14, so 21 bytes are the least
    // that can be judged.
    if (firstBytes.size() < 0x15) {
        return TJetHeader::None;
    }
    const QByteArray start = firstBytes.left(jet.size());
    if (start == ace) {
        return TJetHeader::Newer;
    }
    if (start != jet) {
        return TJetHeader::None;
    }
    switch (static_cast<uchar>(firstBytes.at(0x14))) {
    case MDB_VER_JET3:
        return TJetHeader::Jet3;
    case MDB_VER_JET4:
        return TJetHeader::Jet4;
    // A Jet signature with any other version number is reported like an ACE file.
    default:
        return TJetHeader::Newer;
    }
}

// Reads the first 32 bytes only. A file that cannot be opened gives None, just as a file of
// another format does.
TJetHeader JetHeaderOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return TJetHeader::None;
    }
    return JetHeaderOf(file.read(0x20));
}

// Returns the first match, whatever its case, or -1. The index also fits each list in Rows, as
// ReadTable stores values in the order of Columns.
qsizetype TLegacyTable::Column(const QString& name) const {
    for (qsizetype i = 0; i < Columns.size(); ++i) {
        if (Columns.at(i).Name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// Keeps the buffer and the handle that reads from it together. The destructor closes the handle
// before the members are destroyed, so libmdb never outlives its bytes; Bytes must not be changed
// or reallocated while Mdb is open.
struct TLegacyFile::TState {
    QByteArray Bytes; // libmdb reads them in place
    QString Name;
    // Null until OpenBytes gets as far as opening the buffer. After a failed opening it may be set
    // while the catalogue is still null, so users of the catalogue test both.
    MdbHandle* Mdb = nullptr;

    ~TState() {
        if (Mdb != nullptr) {
            mdb_close(Mdb);
        }
    }

    MdbCatalogEntry* Entry(const QString& table) const;
    bool ReadValue(MdbColumn* column, const MdbField& field, QVariant* value) const;
    bool ReadLongValue(MdbColumn* column, const MdbField& field, QByteArray* bytes) const;
};

// Finds a user table by name, ignoring case, and passes over system tables. The entry belongs to
// the catalogue of the handle: it must not be freed here or kept after the state is replaced.
MdbCatalogEntry* TLegacyFile::TState::Entry(const QString& table) const {
    if (Mdb == nullptr || Mdb->catalog == nullptr) {
        return nullptr;
    }
    for (guint i = 0; i < Mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry) &&
            QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return nullptr;
}

// A memo or long binary value: up to 64 bytes in the row itself, else on pages of long values, one row of
// one page or a chain of rows. A chain that returns to a row or runs past its stated length is damage.
bool TLegacyFile::TState::ReadLongValue(MdbColumn* column, const MdbField& field, QByteArray* bytes) const {
    bytes->clear();
    if (field.siz == 0) {
        return true;
    }
    // Even a value held in the row starts with the 12-byte header, so anything shorter, except an
    // empty field, is damage.
    if (field.siz < LongValueHeader) {
        return false;
    }
    const auto* header = static_cast<const uchar*>(field.value);
    const quint32 word = qFromLittleEndian<quint32>(header);
    const qsizetype length = word & LongValueLength;
    // For a value in the row, the field's own size tells where it ends: a field of 40 bytes gives
    // 28 bytes of data.
    if ((word & InlineValue) != 0) {
        bytes->append(reinterpret_cast<const char*>(header) + LongValueHeader, field.siz - LongValueHeader);
        return true;
    }
    // A value cannot be longer than the whole file, so a damaged length is refused before any page
    // is followed.
    if (length > Bytes.size()) {
        return false;
    }
    char pointer[LongValueHeader];
    std::memcpy(pointer, header, sizeof pointer);
    QByteArray chunk(JetPageBytes, Qt::Uninitialized);
    // libmdb delivers each piece through the column's bind_ptr, which is pointed at the local
    // buffer for the time of the reading. It must be put back before returning, or the column
    // would keep a pointer to freed memory; so no early return belongs between here and the
    // restoring line.
    void* const bound = column->bind_ptr;
    column->bind_ptr = chunk.data();
    size_t read = mdb_ole_read(Mdb, column, pointer, static_cast<size_t>(chunk.size()));
    bytes->append(chunk.constData(), static_cast<qsizetype>(read));
    if ((word & SinglePageValue) == 0) {
        QSet<guint32> visited;
        // The loop ends when a read gives nothing, the length is reached, no next row is named, or
        // the next row was already visited. The last test stops a chain that runs in a circle.
        while (read > 0 && bytes->size() < length && column->cur_blob_pg_row != 0 &&
               !visited.contains(column->cur_blob_pg_row)) {
            visited.insert(column->cur_blob_pg_row);
            read = mdb_ole_read_next(Mdb, column, pointer);
            bytes->append(chunk.constData(), static_cast<qsizetype>(read));
        }
    }
    column->bind_ptr = bound;
    // Too few bytes are damage, while a surplus from the last piece is cut off: pieces of 4000,
    // 4000 and 1200 bytes for a stated length of 9000 give 9200, cut to 9000.
    if (bytes->size() < length) {
        return false;
    }
    bytes->truncate(length);
    return true;
}

// Turns one field of the current row into a QVariant. NULL is a success that leaves the variant
// invalid; false means that the value is damaged or of a type not handled here.
bool TLegacyFile::TState::ReadValue(MdbColumn* column, const MdbField& field, QVariant* value) const {
    *value = QVariant();
    // Yes/No is the null bit itself.
    if (column->col_type == MDB_BOOL) {
        *value = qint64{field.is_null ? 0 : 1};
        return true;
    }
    // This must come after the Yes/No case, where a set null flag means the value 0 and not a
    // missing value.
    if (field.is_null) {
        return true;
    }
    const int pageSize = static_cast<int>(Mdb->fmt->pg_size);
    // The field must lie wholly inside the page. Subtracting the size, instead of adding it to the
    // start, avoids integer overflow: a field of 100 bytes may start at 3996 at the latest.
    if (field.value == nullptr || field.siz < 0 || field.start < 0 || field.start > pageSize - field.siz) {
        return false;
    }
    const auto* bytes = static_cast<const uchar*>(field.value);
    const auto needs = [&field](int size) { return field.siz >= size; };
    switch (column->col_type) {
    case MDB_BYTE:
        *value = qint64{bytes[0]};
        return needs(1);
    case MDB_INT:
        if (!needs(2)) {
            return false;
        }
        *value = qint64{qFromLittleEndian<qint16>(bytes)};
        return true;
    case MDB_LONGINT:
        if (!needs(4)) {
            return false;
        }
        *value = qint64{qFromLittleEndian<qint32>(bytes)};
        return true;
    // Money is stored as a whole number of ten-thousandths: 123450 becomes 12.345.
    case MDB_MONEY:
        if (!needs(8)) {
            return false;
        }
        *value = static_cast<double>(qFromLittleEndian<qint64>(bytes)) / 10000.0;
        return true;
    case MDB_FLOAT:
        if (!needs(4)) {
            return false;
        }
        *value = static_cast<double>(qFromLittleEndian<float>(bytes));
        return true;
    case MDB_DOUBLE:
        if (!needs(8)) {
            return false;
        }
        *value = qFromLittleEndian<double>(bytes);
        return true;
    // The value takes 17 bytes: the sign byte and the 16 bytes of the magnitude.
    case MDB_NUMERIC: {
        double number = 0;
        // libmdb names the column's precision and scale the other way round.
        if (!needs(17) || !JetDecimal(bytes, column->col_prec, &number)) {
            return false;
        }
        *value = number;
        return true;
    }
    case MDB_DATETIME: {
        QString date;
        if (!needs(8) || !JetDate(qFromLittleEndian<double>(bytes), &date)) {
            return false;
        }
        *value = date;
        return true;
    }
    case MDB_TEXT: {
        QString text;
        if (!JetText(bytes, field.siz, &text)) {
            return false;
        }
        *value = text;
        return true;
    }
    case MDB_BINARY:
        *value = QByteArray(reinterpret_cast<const char*>(bytes), field.siz);
        return true;
    // Both kinds are stored alike. A memo is decoded only after all its pieces are joined, so a
    // character or a compressed stretch may run across two of them.
    case MDB_MEMO:
    case MDB_OLE: {
        QByteArray longValue;
        if (!ReadLongValue(column, field, &longValue)) {
            return false;
        }
        if (column->col_type == MDB_OLE) {
            *value = longValue;
            return true;
        }
        QString text;
        if (!JetText(reinterpret_cast<const uchar*>(longValue.constData()), longValue.size(), &text)) {
            return false;
        }
        *value = text;
        return true;
    }
    default:
        return false;
    }
}

// The state exists from the start, so a call made before OpenBytes finds a null handle and reports
// no tables instead of following a null pointer.
TLegacyFile::TLegacyFile() : m_state(std::make_unique<TState>()) {}

// Defined here because unique_ptr needs the complete TState to delete it.
TLegacyFile::~TLegacyFile() = default;

bool TLegacyFile::OpenBytes(const QByteArray& bytes, const QString& name, QString* error) {
    // A fresh state closes the file opened before, even if the new one is then refused.
    m_state = std::make_unique<TState>();
    m_state->Name = name;
    switch (JetHeaderOf(bytes.left(0x20))) {
    case TJetHeader::None:
        *error = NotLegacyText(name);
        return false;
    case TJetHeader::Jet3:
        *error =
            Caption("The file \"%1\" is a Jet 3 database (Access 97 or older); only the Jet 4.0 files of "
                    "the diet calculator can be converted.",
                    "Plik „%1” jest bazą danych Jet 3 (Access 97 lub starszy); przekształcić można tylko "
                    "pliki Jet 4.0 kalkulatora diety.")
                .arg(name);
        return false;
    case TJetHeader::Newer:
        *error = Caption("The file \"%1\" is a database of Access 2007 or later, not a data file of the diet "
                         "calculator.",
                         "Plik „%1” jest bazą danych programu Access 2007 lub nowszego, a nie plikiem danych "
                         "kalkulatora diety.")
                     .arg(name);
        return false;
    case TJetHeader::Jet4:
        break;
    }
    if (bytes.size() % JetPageBytes != 0 || bytes.size() < LeastJetPages * JetPageBytes) {
        *error = LegacyDamagedText(name, Caption("its length is no whole number of pages.",
                                                 "jego długość nie jest całkowitą liczbą stron."));
        return false;
    }
    m_state->Bytes = bytes;
    // The array is still shared with the caller's here, so the non-const data() first makes a
    // separate copy. libmdb reads that copy, and later changes to the caller's array do not reach
    // it.
    m_state->Mdb =
        mdb_open_buffer(m_state->Bytes.data(), static_cast<size_t>(m_state->Bytes.size()), MDB_NOFLAGS);
    // The order matters: the handle is tested before it is used, and the catalogue is read only
    // once the version and page size are known to be those of Jet 4.
    if (m_state->Mdb == nullptr || m_state->Mdb->f->jet_version != MDB_VER_JET4 ||
        m_state->Mdb->fmt->pg_size != JetPageBytes || mdb_read_catalog(m_state->Mdb, MDB_TABLE) == nullptr) {
        *error = LegacyDamagedText(
            name, Caption("its list of tables cannot be read.", "nie można odczytać jego listy tabel."));
        return false;
    }
    return true;
}

// Uses the same filter as Entry, so a name from this list can be passed to RowCount and ReadTable.
// The list is empty when no file is open.
QStringList TLegacyFile::TableNames() const {
    QStringList names;
    MdbHandle* mdb = m_state->Mdb;
    if (mdb == nullptr || mdb->catalog == nullptr) {
        return names;
    }
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) {
            names << QString::fromUtf8(entry->object_name);
        }
    }
    return names;
}

namespace {

// A table definition read by libmdb, freed with it.
struct TTableDef {
    MdbTableDef* Def = nullptr;
    explicit TTableDef(MdbCatalogEntry* entry) : Def(mdb_read_table(entry)) {}
    ~TTableDef() {
        if (Def != nullptr) {
            mdb_free_tabledef(Def);
        }
    }
    // A copy would free the same definition a second time.
    TTableDef(const TTableDef&) = delete;
    TTableDef& operator=(const TTableDef&) = delete;
};

} // namespace

// Takes the count from the table definition without reading rows. A missing table and an
// unreadable definition both give 0.
int TLegacyFile::RowCount(const QString& table) const {
    MdbCatalogEntry* entry = m_state->Entry(table);
    if (entry == nullptr) {
        return 0;
    }
    const TTableDef def(entry);
    return def.Def == nullptr ? 0 : static_cast<int>(def.Def->num_rows);
}

// Calls step after each row; when it returns false, reading ends with *stopped set and *error
// untouched, so a caller must look at *stopped before showing an error. After a false return
// *result may hold part of the table and is not to be used as a whole one.
bool TLegacyFile::ReadTable(const QString& name, TLegacyTable* result, const std::function<bool()>& step,
                            bool* stopped, QString* error) {
    *stopped = false;
    *result = TLegacyTable{};
    result->Name = name;
    MdbCatalogEntry* entry = m_state->Entry(name);
    if (entry == nullptr) {
        *error = Caption("The file \"%1\" holds no table %2.", "Plik „%1” nie zawiera tabeli %2.")
                     .arg(m_state->Name, name);
        return false;
    }
    const TTableDef def(entry);
    MdbTableDef* table = def.Def;
    const QString damagedTable = LegacyDamagedText(
        m_state->Name, Caption("the table %1 cannot be read.", "nie można odczytać tabeli %1.").arg(name));
    // The loops below index the column array up to num_cols, so the two counts must agree.
    if (table == nullptr || mdb_read_columns(table) == nullptr || table->num_cols == 0 ||
        table->num_cols != table->columns->len) {
        *error = damagedTable;
        return false;
    }
    bool automaticKey = false;
    for (guint i = 0; i < table->num_cols; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        result->Columns.append({QString::fromUtf8(column->name), column->col_type, KindOf(column->col_type)});
        automaticKey = automaticKey || column->is_long_auto != 0;
    }
    MdbHandle* mdb = m_state->Mdb;
    if (automaticKey) {
        // This loads the definition's page into the handle's page buffer, which reading rows also
        // uses; it therefore has to happen before the row loop.
        if (mdb_read_pg(mdb, entry->table_pg) != JetPageBytes) {
            *error = damagedTable;
            return false;
        }
        result->LastKey = mdb_get_int32(mdb->pg_buf, PageOfKeyCounter);
    }
    QList<MdbField> fields(table->num_cols);
    // The row count comes from the file and may be damaged, so the reservation is capped by the
    // file's size: at most 2048 rows for 16384 bytes. It limits only the memory set aside, not the
    // rows read.
    result->Rows.reserve(qMin<qsizetype>(table->num_rows, m_state->Bytes.size() / 8));
    mdb_rewind_table(table);
    while (mdb_fetch_row(table) != 0) {
        int start = 0;
        size_t size = 0;
        // After a fetch cur_row already stands one past the row delivered, hence the subtraction,
        // and 0 would give a negative index. The row is located again to split it into raw fields;
        // the mask keeps the offset and drops the flag bits above it, so 0x4F00 becomes 0x0F00.
        if (table->cur_row == 0 ||
            mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(table, start & 0x1FFF, size, fields.data()) < 0) {
            *error = damagedTable;
            return false;
        }
        QVariantList row(table->num_cols);
        for (guint i = 0; i < table->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            if (!m_state->ReadValue(column, fields.at(i), &row[i])) {
                *error = DamagedValueText(m_state->Name, name, QString::fromUtf8(column->name));
                return false;
            }
        }
        result->Rows.append(row);
        // Asked after the row is added, so an empty table never calls step.
        if (!step()) {
            *stopped = true;
            return false;
        }
    }
    // Rows that libmdb passed over as unreadable are missing from the count that the table keeps.
    if (result->Rows.size() != static_cast<qsizetype>(table->num_rows)) {
        *error = LegacyDamagedText(m_state->Name, Caption("rows of the table %1 cannot be read.",
                                                          "nie można odczytać wierszy tabeli %1.")
                                                      .arg(name));
        return false;
    }
    return true;
}
