#include "TargetTexts.h"

#include "NormNutrients.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"

#include <QLocale>

namespace {

bool IsEnergy(const TNutrientTarget& target) {
    return target.Code == EnergyCode;
}

double ShownAmount(const TNutrientTarget& target) {
    return IsEnergy(target) ? double(KcalToDisplay(target.Amount)) : target.Amount;
}

// Whole amounts without decimals, the others with as many as the tables give (at most two); grouped as the
// user's numbers are, or plain for an amount to type over.
QString Number(double value, bool grouped) {
    QLocale locale;
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    const QString text = locale.toString(value, 'f', value == static_cast<qint64>(value) ? 0 : 2);
    if (!text.contains(locale.decimalPoint())) {
        return text;
    }
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char('0'))) {
        trimmed.chop(1);
    }
    return trimmed;
}

QString KindText(const TNutrientTarget& target) {
    const QString bound =
        target.Bound == TTargetBound::Target ? Caption("Target", "Cel") : Caption("Ceiling", "Górna granica");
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
            Number(ShownAmount(target), true) + QLatin1Char(' ') + unit,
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
    return Number(ShownAmount(target), false);
}

bool ReadTargetAmount(const QString& text, const TNutrientTarget& target, double* amount) {
    bool read = false;
    const double typed = QLocale().toDouble(text.trimmed(), &read);
    if (!read || !(typed > 0) || typed > 1e6) {
        return false;
    }
    *amount = IsEnergy(target) ? double(DisplayToKcal(typed)) : typed;
    return true;
}
