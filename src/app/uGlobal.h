#pragma once

#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The program-wide state of a run: language, open data file and its settings.
struct TGlobalState {
    int LanguageNumber = 1;                    // language of the loaded texts: 1, 2 or 3
    QStringList LanguageTexts;                 // entry N is language text N
    QChar DecimalSeparator = QLatin1Char('.'); // the user's separator, taken by every LoadLanguage
    QString DatabaseName;                      // full path of the open data file
    bool UseKcal = true;                       // energy shown in kilocalories (true) or kilojoules
    int MenuCycle = 0;                         // cycle length code: 0 = 7, 1 = 14, 2 = 28 days
    QDate MenuCycleStart;                      // a date on which day 1 of the cycle falls
    int ScrollBarWidth = 16;                   // width of the system's vertical scroll bar
    int LastSavedSeq = 0;                      // key of the product, recipe or person saved last
};

TGlobalState& Global();

// Item kinds of menu items and the portions-or-grams code of recipe items.
constexpr int ItemKindRecipe = 2;
constexpr int ItemKindProduct = 3;
constexpr int RecipeInPortions = 1;
constexpr int RecipeInGrams = 2;

// Language text N of the loaded language; empty when the file has no such text.
QString LanguageText(int n);
// Language text N with every "&" accelerator mark removed (for dialog titles).
QString LanguageTextPlain(int n);

// Sets the language, takes the user's decimal separator and reads every text of that language from the
// open data file. False when the texts could not be read (the previous texts are kept then).
bool LoadLanguage(int languageNumber);

// The three display formats: rounded half to even, no trailing zeros, the user's decimal separator,
// no thousands separator.
QString FormatInteger(long double x);
QString FormatOneDecimal(long double x);
QString FormatTwoDecimals(long double x);
// x with at most `decimals` decimals, as the formats above.
QString FormatDecimals(long double x, int decimals);

// Energy unit label and conversions between stored kilocalories and the unit shown.
QString EnergyUnitText();
long double KcalToDisplay(long double kcal);
long double DisplayToKcal(long double shown);

// Names of the meal types 1 to 6 (texts 89 to 94).
QString MealTypeText(int mealType);
int MealTypeFromText(const QString& text);

// Number of the language text that names the unit of a quantity in the grammatical form that agrees
// with it; 0 when no rule applies.
int QuantityTextNumber(int itemKind, int measureSeq, int portionsOrGrams, Currency quantity);
