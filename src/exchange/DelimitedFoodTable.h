#pragma once

#include "FoodTable.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Food tables in a CSV or tab-separated file: one food a row, the columns chosen by a mapping.

// The fields a mapping gives a column to.
enum class TFoodField { Name, Group, Energy, Protein, Fat, Carbo, EachGrams, SourceId };
constexpr int FoodFieldCount = 8;

// Which column (from 0; -1 none) holds each field, and how the file is written. Name is needed; without an
// energy column the energy follows from protein, fat and carbohydrate (4, 9 and 4 kcal a gram).
struct TFoodColumnMapping {
    std::array<int, FoodFieldCount> Columns{-1, -1, -1, -1, -1, -1, -1, -1};
    bool EnergyInKj = false;
    bool HeaderRow = true; // the first row names the columns

    int& operator[](TFoodField field) { return Columns[static_cast<int>(field)]; }
    int operator[](TFoodField field) const { return Columns[static_cast<int>(field)]; }
};

// A delimited file read whole.
struct TDelimitedFile {
    QChar Separator;
    int CodePage = FoodTableUtf8;
    QList<QStringList> Rows;
};

// Reads a file: UTF-8 when it is valid UTF-8 and `fallbackCodePage` otherwise; a tab, semicolon or comma
// as the separator, whichever the first line holds (in that order of preference). Fields may be quoted
// with '"' as spreadsheets write them. False with a message when the file cannot be read.
bool ReadDelimitedFile(const QString& path, int fallbackCodePage, TDelimitedFile* file, QString* error);
// Splits text into rows of fields.
QList<QStringList> SplitDelimited(QStringView text, QChar separator);

// The key of a file layout: the same separator and the same first row give the same key.
QString FoodLayoutKey(const TDelimitedFile& file);
// The mapping remembered for a layout, false when there is none.
bool LoadFoodMapping(const QString& layoutKey, TFoodColumnMapping* mapping);
void SaveFoodMapping(const QString& layoutKey, const TFoodColumnMapping& mapping);

// The foods of the file's rows through the mapping (without the header row). False with a message naming
// the row and column of a number that cannot be read, or when no column holds the names.
bool MapFoodRows(const TDelimitedFile& file, const TFoodColumnMapping& mapping, TFoodTable* table,
                 QString* error);
