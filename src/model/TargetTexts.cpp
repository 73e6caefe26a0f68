/*
 * Turns nutrient targets into the texts shown for them and reads a typed amount back. Energy is
 * the special case: its amount is held in kcal and passes through the energy unit conversion both
 * ways, while other nutrients keep their own unit. The list and the edit field share one number
 * format, so an amount reads the same in both.
 */
#include "TargetTexts.h"

#include "NormNutrients.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"

#include <QLocale>

namespace {

bool IsEnergy(const TNutrientTarget& target) {
    return target.Code == EnergyCode;
}

double ShownAmount(const TNutrientTarget& target) {
    return IsEnergy(target) ? double(KcalToDisplay(target.Amount)) : target.Amount;
}

// Whole amounts without decimals, the others with as many as the tables give (at most two), as the program
// shows every figure: the user's decimal separator and no thousands separator, the same to read as to type
// over.
QString Number(double value) {
    return FormatDecimals(value, 2);
}

QString KindText(const TNutrientTarget& target) {
    const QString bound =
        target.Bound == TTargetBound::Target ? Caption("Target", "Cel") : Caption("Ceiling", "Górna granica");
    // A kind without a branch here is shown as its own code, so "RDA" gives "Target (RDA)".
    if (target.Kind == QLatin1String("OWN")) {
        return bound + Caption(" (own)", " (własny)");
    }
    if (target.Kind == QLatin1String("CALC")) {
        return bound;
    }
    return bound + QStringLiteral(" (") + target.Kind + QLatin1Char(')');
}

} // namespace

TTargetText TargetText(const TNutrientTarget& target) {
    const QString unit = IsEnergy(target) ? EnergyUnitText() : target.Unit;
    return {TargetNutrientName(target.Code),
            KindText(target),
            Number(ShownAmount(target)) + QLatin1Char(' ') + unit,
            unit,
            target.Source,
            target.Table,
            target.Kind == QLatin1String("OWN")};
}

QList<TTargetText> TargetTexts(const QList<TNutrientTarget>& targets) {
    QList<TTargetText> texts;
    for (const TNutrientTarget& target : targets) {
        texts << TargetText(target);
    }
    return texts;
}

QString TargetAmountText(const TNutrientTarget& target) {
    return Number(ShownAmount(target));
}

// `amount` is written only on success, so the caller's value survives a refused text.
bool ReadTargetAmount(const QString& text, const TNutrientTarget& target, double* amount) {
    bool read = false;
    const double typed = QLocale().toDouble(text.trimmed(), &read);
    // Written as !(typed > 0) so that NaN is refused along with zero and negatives. The upper
    // limit applies to the figure as typed, before conversion, and 1e6 itself is accepted.
    if (!read || !(typed > 0) || typed > 1e6) {
        return false;
    }
    *amount = IsEnergy(target) ? double(DisplayToKcal(typed)) : typed;
    return true;
}
