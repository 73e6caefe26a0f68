/*
 * Checks what a user or an import enters against the limits in the header and words the refusal.
 * Most numeric checks end in CheckRange, which builds the message from the field's caption and
 * both limits; weights that are too heavy have texts of their own. The checks stop at the first
 * failure, so one message is reported at a time.
 */
#include "InputLimits.h"

#include "TMeasure.h"
#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"

#include <algorithm>

namespace {

constexpr int TextOnePortion = 172;
constexpr int TextRange = 422;
constexpr int TextTooHeavy = 423;
constexpr int TextRecipeTooHeavy = 424;
constexpr int TextNameTooLong = 425;

// The smallest quantity that four decimals hold.
constexpr long double SmallestQuantity = 1.0L / Currency::Scale;

// The grams of a quantity, unrounded; 0 for a measure that weighs nothing.
long double QuantityGrams(Currency qty, const TMeasure& measure, int eachGrams, Currency specificGravity) {
    return qty.Value() * measure.UnitGrams(eachGrams, specificGravity);
}

} // namespace

QString FieldName(int languageText) {
    QString name = LanguageTextPlain(languageText).trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

// Both limits are themselves allowed.
bool CheckRange(long double value, long double min, long double max, const QString& field, QString* error) {
    // Written so that a value that is not a number fails too.
    if (value >= min && value <= max) {
        return true;
    }
    return Fail(error, LanguageText(TextRange).arg(field, FormatDecimals(min, 4), FormatDecimals(max, 4)));
}

// The quantity's own range comes first, so the weight is computed only from a bounded quantity.
// With a limit of 1,000,000 g, 1,000,000.4 g passes and 1,000,000.5 g is refused; the message
// gives the limit in kilograms.
bool CheckQuantity(Currency qty, const TMeasure& measure, int eachGrams, Currency specificGravity,
                   int fieldText, QString* error) {
    if (!CheckRange(qty.Value(), SmallestQuantity, MaxQuantity, FieldName(fieldText), error)) {
        return false;
    }
    // Half a gram over still rounds to the limit.
    if (QuantityGrams(qty, measure, eachGrams, specificGravity) >= MaxAmountGrams + 0.5L) {
        return Fail(error, LanguageText(TextTooHeavy).arg(MaxAmountGrams / 1000));
    }
    return true;
}

// Fewer than one has its own text, so the range check after it can refuse only too many.
bool CheckPortions(qint64 people, QString* error) {
    if (people < 1) {
        return Fail(error, LanguageText(TextOnePortion));
    }
    return CheckRange(static_cast<long double>(people), 1, MaxPortions, FieldName(118), error);
}

bool CheckCookedWeight(qint64 grams, QString* error) {
    return CheckRange(static_cast<long double>(grams), 0, MaxAmountGrams, FieldName(121), error);
}

bool CheckRecipeWeight(qint64 grams, QString* error) {
    if (grams > MaxAmountGrams) {
        return Fail(error, LanguageText(TextRecipeTooHeavy).arg(MaxAmountGrams / 1000));
    }
    return true;
}

bool CheckProductValues(Currency protein, Currency fat, Currency carbo, double kcal, int eachGrams,
                        Currency specificGravity, TProductField* field, QString* error) {
    // Value and limit are converted alike, so the message speaks in the units shown: a specific
    // gravity of 1.03 is checked as 103 against 1000.
    struct TCheck {
        TProductField Field;
        long double Value;
        long double Max;
        QString Name;
    };
    // The energy and the weight of 100 ml as the editor shows them.
    const TCheck checks[] = {
        {TProductField::Protein, protein.Value(), MaxNutrientPer100g, FieldName(17)},
        {TProductField::Fat, fat.Value(), MaxNutrientPer100g, FieldName(18)},
        {TProductField::Carbo, carbo.Value(), MaxNutrientPer100g, FieldName(19)},
        {TProductField::Kcal, KcalToDisplay(kcal), KcalToDisplay(MaxKcalPer100g), EnergyUnitText()},
        {TProductField::EachGrams, static_cast<long double>(eachGrams), MaxEachGrams, FieldName(138)},
        {TProductField::SpecificGravity, specificGravity.Value() * 100, MaxSpecificGravity * 100,
         FieldName(25)},
    };
    // The order of the table decides which field is reported when several are out of range.
    for (const TCheck& check : checks) {
        if (!CheckRange(check.Value, 0, check.Max, check.Name, error)) {
            if (field != nullptr) {
                *field = check.Field;
            }
            return false;
        }
    }
    // Clears what an earlier failed check may have left in the caller's variable.
    if (field != nullptr) {
        *field = TProductField::None;
    }
    return true;
}

// The name is written only on success; a refused one stays as typed.
bool CheckName(QString* name, const QString& storedName, int emptyText, QString* error) {
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty()) {
        return Fail(error, LanguageText(emptyText));
    }
    // Compared untrimmed and before the length check, so a stored name with outer blanks or above
    // the limit can be saved again unchanged. A blank name has already been refused.
    if (!storedName.isEmpty() && *name == storedName) {
        return true;
    }
    if (trimmed.size() > MaxNameLength) {
        return Fail(error, LanguageText(TextNameTooLong).arg(MaxNameLength));
    }
    *name = trimmed;
    return true;
}

// Each break becomes its own blank, so a carriage return with a line feed leaves two inside the
// name. Trimming comes last because a break at either end has turned into a blank by then.
QString TidyName(const QString& name) {
    if (!HasControlCharacters(name)) {
        return name.trimmed();
    }
    QString tidy;
    tidy.reserve(name.size());
    for (const QChar c : name) {
        if (c.category() != QChar::Other_Control) {
            tidy += c;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            tidy += QLatin1Char(' ');
        }
    }
    return tidy.trimmed();
}

bool HasControlCharacters(QStringView text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}
