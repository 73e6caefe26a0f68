#pragma once

#include "model/ExchangedItems.h"

#include <QString>

#include <functional>

class TFileHandler;

// The records of an exchange file. The file carries names instead of keys for products, recipes, product
// tables and recipe groups; measures and language texts travel as their numbers.

// The first value of every file.
QString ExchangeHeader();
// What a file that does not start like an exchange file gives.
QString InvalidFileFormatText();

// The kinds that begin each record.
constexpr int RecordProduct = 1;
constexpr int RecordRecipe = 2;
constexpr int RecordDayCycleRow = 3;

// Writes a record with its record kind.
void WriteRecord(TFileHandler& file, const TExchangeRecord& record);

// Hands each product of a record to `visit`: the record itself, a recipe's ingredients, a menu-cycle row's
// item and its ingredients.
void ForEachProduct(TExchangeRecord& record, const std::function<void(TExchangeProduct&)>& visit);

// How the start of a file reads.
enum class TExchangeStart {
    Ok,
    InvalidFormat, // not the header, or not a known file kind
    Damaged,       // the count is unreadable, or more than the rest of the file can hold
};
// Reads the start of a file: the header, the file kind and the record count.
TExchangeStart ReadExchangeStart(TFileHandler& file, int* fileKind, int* recordCount);
// Reads the next record with its record kind; false (the file failed) on an unexpected tag, the end of the
// file, a record kind that does not belong where it stands, a menu-cycle row whose type is not that of its
// item, or a count the rest of the file cannot hold.
bool ReadRecord(TFileHandler& file, TExchangeRecord& record);

// Applies the editors' rules to a record read from a file. Names lose the blanks at their ends and their
// control characters (model/InputLimits.h TidyName); a blank product table or recipe group name stands for
// none. Refused: a product or recipe without a name (or with one of control characters only), a name longer
// than the name columns, a measure this data file does not know, a day or meal type that no menu has, a
// recipe in a menu counted neither in portions nor in grams, and an amount outside its limits
// (model/InputLimits.h). False with the name of what is at fault (the record or one of its ingredients) and
// the reason.
[[nodiscard]] bool CheckRecord(TExchangeRecord& record, QString* name, QString* error);
