/*
 * Sorts a database error into one of a few faults by its SQLite result code, and puts a fault into
 * a sentence for the user in English or Polish. FaultWords for an error asks FaultOf first, then
 * either quotes the engine's own text for a refused change or falls back on the fixed sentence of
 * the fault. Nothing is kept between calls.
 */
#include "DataFault.h"

#include "base/LanguageTexts.h"

#include <sqlite3.h>

namespace {

// Errors of a statement that names a table or column the file lacks; the engine says so only in its text.
bool NamesAMissingPart(const QString& text) {
    // These are fragments of SQLite's own messages, such as "no such table: tblGroup" or "table
    // tblGroup has no column named X", so the match depends on the engine's English wording.
    for (const char* words : {"no such table", "no such column", "has no column named"}) {
        if (text.contains(QLatin1String(words), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

TDataFault FaultOf(const QSqlError& error) {
    bool isNumber = false;
    // SQLite's extended codes keep the primary code in the low byte. A broken UNIQUE rule may
    // arrive as 2067, which is 8 * 256 + 19, and the mask leaves 19, SQLITE_CONSTRAINT. Without
    // it, extended codes would match no case below.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
    // An error without a numeric code, such as a default-made QSqlError, says nothing about its
    // cause.
    if (!isNumber) {
        return TDataFault::Other;
    }
    switch (code) {
    case SQLITE_FULL:
        return TDataFault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TDataFault::InUse;
    // SQLite also reports CANTOPEN when it cannot create its journal beside the data file, so it
    // shares the advice about the file and its folder.
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return TDataFault::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TDataFault::Damaged;
    case SQLITE_IOERR:
        return TDataFault::DiskError;
    case SQLITE_CONSTRAINT:
        return TDataFault::Refused;
    // SQLITE_ERROR is the general code for a failed statement, so only the message can tell a
    // missing table or column from, say, a syntax error.
    case SQLITE_ERROR:
        return NamesAMissingPart(error.databaseText()) ? TDataFault::MissingPart : TDataFault::Other;
    default:
        return TDataFault::Other;
    }
}

QString FaultWords(TDataFault fault) {
    switch (fault) {
    case TDataFault::DiskFull:
        return Caption("The disk that holds the data file is full, so nothing was saved. Free some space on "
                       "the disk and try again.",
                       "Dysk, na którym jest plik danych, jest pełny, więc niczego nie zapisano. Zwolnij "
                       "miejsce na dysku i spróbuj ponownie.");
    case TDataFault::InUse:
        return Caption("The data file is being changed by another program; try again.",
                       "Plik danych jest właśnie zmieniany przez inny program; spróbuj ponownie.");
    case TDataFault::ReadOnly:
        return Caption("The data file cannot be changed: the file or its folder is read-only. Allow changes "
                       "to them, or copy the file to a folder you can write to, and try again.",
                       "Nie można zmienić pliku danych: plik lub jego folder jest tylko do odczytu. Zezwól "
                       "na zmiany albo skopiuj plik do folderu, w którym możesz zapisywać, i spróbuj "
                       "ponownie.");
    // FaultOf has no code that leads to Moved; this sentence is for a caller that passes the fault
    // itself.
    case TDataFault::Moved:
        return Caption("The data file was moved or replaced while it was being changed; nothing was saved. "
                       "Open the data file again.",
                       "Plik danych został przeniesiony lub zastąpiony w trakcie zmiany; niczego nie "
                       "zapisano. Otwórz plik danych ponownie.");
    case TDataFault::MissingPart:
        return Caption("The data file lacks a table or column that this program needs. Open it in the "
                       "program, which brings it to this program's version, or see what \"cibarium-cli "
                       "check\" finds.",
                       "W pliku danych brakuje tabeli lub kolumny potrzebnej temu programowi. Otwórz go w "
                       "programie, który uaktualni go do swojej wersji, albo sprawdź, co znajdzie "
                       "„cibarium-cli check”.");
    case TDataFault::Damaged:
        return Caption(
            "The data file is damaged. See what \"cibarium-cli check\" finds, and restore the file "
            "from a backup copy.",
            "Plik danych jest uszkodzony. Sprawdź, co znajdzie „cibarium-cli check”, i przywróć "
            "plik z kopii zapasowej.");
    case TDataFault::DiskError:
        return Caption("The disk that holds the data file could not be read or written. Check the disk and "
                       "try again.",
                       "Nie można odczytać lub zapisać dysku, na którym jest plik danych. Sprawdź dysk i "
                       "spróbuj ponownie.");
    case TDataFault::Refused:
        return Caption("A rule of the data file refused the change; nothing was saved.",
                       "Reguła pliku danych nie pozwoliła na zmianę; niczego nie zapisano.");
    // Other takes the general sentence after the switch. As there is no default label, a compiler
    // can warn when a new fault is added without its words.
    case TDataFault::Other:
        break;
    }
    return Caption("The data file refused the request; the program's log has the details.",
                   "Plik danych odrzucił żądanie; szczegóły są w dzienniku programu.");
}

QString FaultWords(const QSqlError& error) {
    const TDataFault fault = FaultOf(error);
    // The rule's own words say which rule it was ("UNIQUE constraint failed: tblGroup.Group_Name", or the
    // text that a trigger raises).
    if (fault == TDataFault::Refused && !error.databaseText().isEmpty()) {
        // The engine's text goes in as it is, untranslated, in both languages. A refusal without
        // any text gets the fixed sentence for Refused below.
        return Caption("The data file refused the change: %1. Nothing was saved.",
                       "Plik danych nie przyjął zmiany: %1. Niczego nie zapisano.")
            .arg(error.databaseText());
    }
    return FaultWords(fault);
}
