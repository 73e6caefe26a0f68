#pragma once

#include "base/Currency.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// One food of a food composition table, as the catalogue will store it: energy in kilocalories and grams of
// protein, fat and carbohydrate per 100 g, the weight of a piece (0 when the table gives none) and the grams
// per millilitre (0 when the table gives no volume).
struct TFoodRecord {
    QString SourceId; // the table's own key of the food (may be empty)
    QString Name;
    QString Group; // the product table the food goes into (empty: none)
    double KcalPer100g = 0;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    int EachGrams = 0;
    Currency SpecificGravity;
};

// A food composition table read whole. `Source` is what each imported product remembers as its origin ("USDA
// SR28"); `Family` is the part a later release shares ("USDA SR"), so that a newer release finds the foods
// of an older one by their keys.
struct TFoodTable {
    QString Source;
    QString Family;
    QList<TFoodRecord> Foods;
};

// The code pages a food table may be written in: 0 is UTF-8.
constexpr int FoodTableUtf8 = 0;

// Text bytes in a code page (0 UTF-8, 1250 or 1252); a UTF-8 byte order mark is dropped.
QString DecodeFoodText(QByteArrayView bytes, int codePage);
// The code page of a file's bytes: UTF-8 when they are valid UTF-8, else `fallback`.
int DetectCodePage(QByteArrayView bytes, int fallback);

// A number as tables write it: a point or a comma before the decimals, blanks around it; an empty field is 0.
// False for anything else.
bool ParseFoodNumber(QStringView text, long double* value);

// A name that fits the name columns: a longer one is cut at the last blank that leaves room for "…" after
// it (or at the limit when there is no blank), with trailing commas and blanks dropped.
QString ShortenFoodName(const QString& name, int limit);

// Makes the names of a table's foods fit the name columns and differ from each other as the data file
// compares names: a name that is too long is shortened (ShortenFoodName), and names that then meet, or
// met already, get the food's key in parentheses after them (shortened to leave room for it). The same
// table always gives the same names.
void MakeFoodNamesFit(QList<TFoodRecord>& foods, int limit);
