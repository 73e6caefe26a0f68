#pragma once

#include "base/Currency.h"
#include "model/FoodRecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The code pages a food table may be written in: 0 is UTF-8, 1200 and 1201 UTF-16 (little and big endian,
// as spreadsheets save "Unicode text").
constexpr int FoodTableUtf8 = 0;
constexpr int FoodTableUtf16LE = 1200;
constexpr int FoodTableUtf16BE = 1201;

// Text bytes in a code page (0 UTF-8, 1200 or 1201 UTF-16, 1250 or 1252); a byte order mark is dropped.
// False when the bytes are not text of that code page (broken UTF-16).
bool DecodeFoodText(QByteArrayView bytes, int codePage, QString* text);
// The code page of a file's bytes: UTF-16 when they start with its byte order mark or have the zero bytes
// of UTF-16 between their letters, UTF-8 when they are valid UTF-8, else `fallback`.
int DetectCodePage(QByteArrayView bytes, int fallback);
bool IsUtf16(int codePage);

// A number as tables write it: a point or a comma before the decimals, blanks around it, and blanks only
// between groups of three digits before the decimals ("1 234,5"); an empty field is 0. False for anything
// else ("1 2", "1.234,5", "tr").
bool ParseFoodNumber(QStringView text, long double* value);

// A value of a food read from a table: a number (ParseFoodNumber) from 0 to `max`.
enum class TFoodNumber { Ok, NotANumber, OutOfRange };
TFoodNumber ReadFoodNumber(QStringView text, long double max, long double* value);

// Protein, fat and carbohydrate together fill at most 100 g of 100 g; a table's own rounding and measuring
// may give a little more (SR28 lists an oil of 100.16 g), so up to MaxFoodNutrientSum passes. False with the
// reason in the user's words ("Protein, fat and carbohydrate add up to 300 g in 100 g of the food, ...").
constexpr int MaxFoodNutrientSum = 101;
bool CheckFoodSum(Currency protein, Currency fat, Currency carbo, QString* reason);

// A name that fits the name columns: a longer one is cut at the last blank that leaves room for "…" after
// it (or at the limit when there is no blank), with trailing commas and blanks dropped. Never longer than
// `limit` (empty for a limit below 1).
QString ShortenFoodName(const QString& name, int limit);
