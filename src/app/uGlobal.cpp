/*
 * Keeps the program's one TGlobalState and turns numbers, units and meal types into text with its
 * settings. LoadLanguage() fills the text list from the database, and LanguageText() looks texts
 * up in it by number. Decimal numbers pass through FormatDecimals(), which rounds before it
 * formats. QuantityTextNumber() returns the number of a text rather than the text itself.
 */
#include "uGlobal.h"

#include "Rounding.h"
#include "data/dmData.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

TGlobalState& Global() {
    static TGlobalState state;
    return state;
}

QString LanguageText(int n) {
    const QStringList& texts = Global().LanguageTexts;
    // A number outside the list gives an empty text, which also covers a list not yet loaded.
    return (n >= 0 && n < texts.size()) ? texts.at(n) : QString();
}

QString LanguageTextPlain(int n) {
    return LanguageText(n).remove(QLatin1Char('&'));
}

bool LoadLanguage(int languageNumber) {
    TGlobalState& g = Global();
    // The language number and separator change even when loading fails later; the previous texts
    // stay until the new list is complete.
    g.LanguageNumber = languageNumber;
    g.DecimalSeparator = QLocale().decimalPoint().at(0);
    if (frmData == nullptr || !frmData->IsConnected()) {
        return false;
    }
    QSqlQuery query(frmData->Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM tblLanguage ORDER BY Language_Seq"))) {
        return false;
    }
    const QSqlRecord record = query.record();
    const int seqColumn = record.indexOf(QStringLiteral("Language_Seq"));
    const int textColumn = record.indexOf(QStringLiteral("Language_Text_%1").arg(languageNumber));
    const int longColumn = record.indexOf(QStringLiteral("Language_Long_Text_%1").arg(languageNumber));
    // A language number without its own columns in the table ends here, as indexOf() returns -1.
    if (seqColumn < 0 || textColumn < 0 || longColumn < 0) {
        return false;
    }
    // Texts are placed by their number, so a row missing from a damaged file leaves one empty text
    // instead of shifting every later text.
    QStringList texts;
    while (query.next()) {
        const qint64 seq = query.value(seqColumn).toLongLong();
        // The upper bound limits the padding below, since one stray huge number would otherwise
        // fill the list with empty texts.
        if (seq < 0 || seq > 100000) {
            continue;
        }
        QString text = query.value(textColumn).toString();
        if (text.isEmpty()) {
            text = query.value(longColumn).toString();
        }
        // Relies on the query's ascending order. Rows 0, 1 and 3 leave text 2 empty; of two rows
        // with the same number the first is kept, because the list is already longer when the
        // second arrives.
        while (texts.size() < seq) {
            texts.append(QString());
        }
        if (texts.size() == seq) {
            texts.append(text);
        }
    }
    g.LanguageTexts = texts;
    return true;
}

QString FormatDecimals(long double x, int decimals) {
    const long double rounded = RoundToDecimals(x, decimals);
    QString text = QString::number(static_cast<double>(rounded), 'f', decimals);
    // Zeros are stripped only behind a decimal point, so 2.50 becomes 2.5 and 3.00 becomes 3,
    // while 100 without decimals keeps its zeros.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    // Comes last because the trimming above looks for a plain point.
    text.replace(QLatin1Char('.'), Global().DecimalSeparator);
    return text;
}

QString FormatInteger(long double x) {
    return FormatDecimals(x, 0);
}

QString FormatOneDecimal(long double x) {
    return FormatDecimals(x, 1);
}

QString FormatTwoDecimals(long double x) {
    return FormatDecimals(x, 2);
}

QString EnergyUnitText() {
    const bool kcal = Global().UseKcal;
    const QString text = LanguageText(kcal ? 419 : 420);
    // A file whose texts lack the unit still shows one.
    if (!text.isEmpty()) {
        return text;
    }
    return kcal ? QStringLiteral("kCal") : QStringLiteral("kJ");
}

long double KcalToDisplay(long double kcal) {
    return Global().UseKcal ? kcal : kcal * 4.1868L;
}

long double DisplayToKcal(long double shown) {
    // The factor is the reciprocal of 4.1868 in KcalToDisplay(); change both together, or a shown
    // value will not convert back.
    return Global().UseKcal ? shown : shown * 0.23884589662749593962L;
}

QString MealTypeText(int mealType) {
    // Meal types 1 to 6 use texts 89 to 94.
    return (mealType >= 1 && mealType <= 6) ? LanguageText(88 + mealType) : QString();
}

int MealTypeFromText(const QString& text) {
    // The first match wins, and a text that matches nothing falls back to type 1.
    for (int mealType = 1; mealType <= 6; ++mealType) {
        if (text == LanguageText(88 + mealType)) {
            return mealType;
        }
    }
    return 1;
}

namespace {

enum class QuantityForm { One, Fraction, Teens, Few, Many };

// Exactly 1 and fractions are settled first, then the last digit decides: 2.5 is Fraction, 22 is
// Few and 25 is Many.
QuantityForm FormOf(Currency quantity, bool withTeens) {
    if (quantity == Currency::FromWhole(1)) {
        return QuantityForm::One;
    }
    if (!quantity.IsWhole()) {
        return QuantityForm::Fraction;
    }
    const qint64 whole = quantity.WholePart();
    if (withTeens && (whole == 12 || whole == 13 || whole == 14)) {
        return QuantityForm::Teens;
    }
    // The sign is dropped because % keeps it: -22 would give -2 and miss the range below.
    const qint64 lastDigit = (whole < 0 ? -whole : whole) % 10;
    if (lastDigit >= 2 && lastDigit <= 4) {
        return QuantityForm::Few;
    }
    return QuantityForm::Many;
}

struct ProductWords {
    int one, fraction, teens, few, many;
};

// Unit words of the measures 1 to 10.
constexpr ProductWords MeasureWords[10] = {
    {225, 226, 227, 226, 227}, {228, 231, 230, 229, 230}, {232, 235, 234, 233, 234},
    {236, 239, 238, 237, 238}, {240, 243, 242, 241, 242}, {244, 245, 246, 245, 246},
    {247, 248, 249, 248, 249}, {250, 251, 252, 251, 252}, {268, 268, 268, 268, 268},
    {341, 342, 343, 342, 343},
};

} // namespace

// Returns 0 when no text applies: another item kind, a measure outside 1 to 10, or a recipe amount
// in neither portions nor grams.
int QuantityTextNumber(int itemKind, int measureSeq, int portionsOrGrams, Currency quantity) {
    if (itemKind == ItemKindProduct) {
        if (measureSeq < 1 || measureSeq > 10) {
            return 0;
        }
        // Measures count from 1 and the table from 0; measure 2 with quantity 3 takes the Few
        // entry of the second row, 229.
        const ProductWords& words = MeasureWords[measureSeq - 1];
        switch (FormOf(quantity, true)) {
        case QuantityForm::One:
            return words.one;
        case QuantityForm::Fraction:
            return words.fraction;
        case QuantityForm::Teens:
            return words.teens;
        case QuantityForm::Few:
            return words.few;
        case QuantityForm::Many:
            return words.many;
        }
        return 0;
    }
    if (itemKind == ItemKindRecipe &&
        (portionsOrGrams == RecipeInPortions || portionsOrGrams == RecipeInGrams)) {
        const bool portions = portionsOrGrams == RecipeInPortions;
        // The gram numbers equal the row of measure 5 in MeasureWords, so renumbering those texts
        // affects both places.
        switch (FormOf(quantity, false)) {
        case QuantityForm::One:
            return portions ? 253 : 240;
        case QuantityForm::Fraction:
            return portions ? 255 : 243;
        case QuantityForm::Few:
            return portions ? 254 : 241;
        // FormOf() cannot return Teens here, as it was called without them; the label keeps the
        // switch complete.
        case QuantityForm::Teens:
        case QuantityForm::Many:
            return portions ? 255 : 242;
        }
    }
    return 0;
}
