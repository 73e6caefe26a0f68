#pragma once

#include "base/Currency.h"

#include <QString>

class TMeasure;

// The limits of what the editors and the import accept. Beyond them an amount is impossible for a household
// (a negative weight, 120 g of protein in 100 g of a food) or would overflow what the program computes and
// stores. Every check returns false with a message for the user.

constexpr int MaxNameLength = 50;          // the name columns of products, recipes, product tables and groups
constexpr qint64 MaxAmountGrams = 1000000; // one ingredient or menu item, and a whole recipe: 1000 kg
constexpr qint64 MaxQuantity = 100000;     // a quantity in any measure
constexpr int MaxPortions = 1000;
constexpr int MaxEachGrams = 100000;    // the weight of one piece
constexpr int MaxNutrientPer100g = 100; // grams of protein, fat or carbohydrate in 100 g of a product
constexpr int MaxKcalPer100g = 1000;    // pure fat has 900
constexpr int MaxSpecificGravity = 10;  // grams per millilitre
constexpr int MaxAge = 150;             // years
constexpr int MaxHeight = 300;          // centimetres
constexpr int MaxBodyWeight = 500;      // kilograms
constexpr int MaxGramsPerKilogram = 10; // a daily target per kilogram of the recommended weight

// A caption used as the name of a field in a message: without its accelerator mark and closing colon.
QString FieldName(int languageText);

// A value outside min to max: "<field>: please enter a value from <min> to <max>."
[[nodiscard]] bool CheckRange(long double value, long double min, long double max, const QString& field,
                              QString* error);

// A quantity in a measure: more than 0 and at most MaxQuantity, and weighing at most MaxAmountGrams with the
// weight of a piece or the grams per millilitre of its product. `fieldText` names the quantity's field.
[[nodiscard]] bool CheckQuantity(Currency qty, const TMeasure& measure, int eachGrams,
                                 Currency specificGravity, int fieldText, QString* error);

// The portions of a recipe: at least one (language text 172), at most MaxPortions.
[[nodiscard]] bool CheckPortions(qint64 people, QString* error);
// The cooked weight of a recipe: from 0 (not weighed) to MaxAmountGrams.
[[nodiscard]] bool CheckCookedWeight(qint64 grams, QString* error);
// The weight of all the ingredients of a recipe: at most MaxAmountGrams.
[[nodiscard]] bool CheckRecipeWeight(qint64 grams, QString* error);

// The nutrients and energy per 100 g of a product, the weight of a piece and the grams per millilitre (0
// stands for 1), each within its limits. The fields are named as the product editor shows them.
enum class TProductField { None, Protein, Fat, Carbo, Kcal, EachGrams, SpecificGravity };
[[nodiscard]] bool CheckProductValues(Currency protein, Currency fat, Currency carbo, double kcal,
                                      int eachGrams, Currency specificGravity, TProductField* field,
                                      QString* error);

// The name rule of products, recipes, product tables and recipe groups. A name without blanks at its ends
// must not be empty (language text `emptyText`) nor longer than the name columns; it is stored without the
// blanks. A name that equals `storedName` (the one the object was loaded with) is kept as it is stored, so
// that saving unchanged never changes it.
[[nodiscard]] bool CheckName(QString* name, const QString& storedName, int emptyText, QString* error);

// A name from a file or another program made fit to be shown and stored: line breaks and tabs become
// blanks, every other control character (NUL, BEL, ESC, DEL, the C1 range) is dropped, and the blanks at
// its ends go.
QString TidyName(const QString& name);
// Whether a text holds a control character (what TidyName would change besides the blanks at its ends).
bool HasControlCharacters(QStringView text);
