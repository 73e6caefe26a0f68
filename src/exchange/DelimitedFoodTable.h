#pragma once

#include "FoodTable.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

// Food tables in a CSV or tab-separated file: one food a row, the columns chosen by a mapping.

// The fields a mapping gives a column to.
enum class TFoodField { Name, Group, Energy, Protein, Fat, Carbo, EachGrams, SourceId };
constexpr int FoodFieldCount = 8;
// The language text of each field's caption ("Name:"), in the order of TFoodField.
inline constexpr int FoodFieldTexts[FoodFieldCount] = {574, 575, 576, 577, 578, 579, 580, 581};

// The most file layouts whose mappings are remembered; the one used longest ago goes first.
constexpr int MaxFoodLayouts = 20;

// Which column (from 0; -1 none) holds each field and each other nutrient (by its code, in the unit of its
// definition), and how the file is written. Name is needed; without an energy column the energy follows from
// protein, fat and carbohydrate (4, 9 and 4 kcal a gram).
struct TFoodColumnMapping {
    std::array<int, FoodFieldCount> Columns{-1, -1, -1, -1, -1, -1, -1, -1};
    QMap<QString, int> Nutrients; // column by the nutrient's code, in capitals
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
    QList<int> Lines; // the line of the file each row starts on
};

// Reads a file (a regular file, at most MaxInputFileBytes): UTF-16 by its byte order mark or its zero bytes,
// UTF-8 when it is valid UTF-8 and `fallbackCodePage` otherwise; a tab, semicolon or comma as the separator,
// whichever the first line holds (in that order of preference). Fields may be quoted with '"' as
// spreadsheets write them. False with a message when the file cannot be read or a quote is never closed.
bool ReadDelimitedFile(const QString& path, int fallbackCodePage, TDelimitedFile* file, QString* error);
// Splits text into rows of fields, with the line each row starts on; blank lines give no row. False with a
// message naming the line and the column of a quote that is never closed.
bool SplitDelimited(QStringView text, QChar separator, QList<QStringList>* rows, QList<int>* lines,
                    QString* error);

// The key of a file layout: the same separator and the same first row give the same key.
QString FoodLayoutKey(const TDelimitedFile& file);
// The mapping remembered for a layout, false when there is none.
bool LoadFoodMapping(const QString& layoutKey, TFoodColumnMapping* mapping);
// Remembers the mapping of a layout as the one used last; of the others only the MaxFoodLayouts - 1 used
// most recently stay.
void SaveFoodMapping(const QString& layoutKey, const TFoodColumnMapping& mapping);

// The words of the fields in a mapping written out ("name=2,group=1,FIBTG=9"), in the order of TFoodField.
const QStringList& FoodFieldWords();
// Reads a mapping written out: FIELD=COLUMN pairs separated by commas, the columns counted from 1, each field
// a word of FoodFieldWords() (letter case aside) or the code of a nutrient as `nutrientCodes` write it. False
// with a message when a pair is neither or names a field twice, or a column gives two fields. The energy's
// unit and the header row are left as they were.
bool ParseFoodColumns(const QString& text, const QStringList& nutrientCodes, TFoodColumnMapping* mapping,
                      QString* error);
// The mapping written out as ParseFoodColumns reads it.
QString FoodColumnsText(const TFoodColumnMapping& mapping);

// Whether each column gives one field at most; false with a message naming the column and its fields.
bool CheckFoodMapping(const TFoodColumnMapping& mapping, QString* error);

// The foods of the file's rows through the mapping (without the header row; rows with no text skipped).
// Every row has the columns of the first, a name, and numbers within the catalogue's limits (protein, fat
// and carbohydrate together too); names are tidied of control characters. A nutrient's blank cell is not
// measured; its other cells are numbers of at most 100 g in the unit of its definition, which the import
// checks further. False with a message naming the
// row and column of the first that does not, or when the mapping has no names or a column twice.
bool MapFoodRows(const TDelimitedFile& file, const TFoodColumnMapping& mapping, TFoodTable* table,
                 QString* error);
