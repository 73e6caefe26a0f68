/*
 * Labels and converts energy by the global unit setting, which is read anew on each call, so the
 * label and both conversions switch together.
 */
#include "EnergyUnits.h"

#include "LanguageTexts.h"
#include "TGlobalState.h"

QString EnergyUnitText() {
    const bool kcal = Global().UseKcal;
    const QString text = LanguageText(kcal ? 419 : 420);
    // A file whose texts lack the unit still shows one.
    if (!text.isEmpty()) {
        return text;
    }
    return kcal ? QStringLiteral("kcal") : QStringLiteral("kJ");
}

long double KcalToDisplay(long double kcal) {
    return Global().UseKcal ? kcal : kcal * 4.1868L;
}

long double DisplayToKcal(long double shown) {
    // The factor is the reciprocal of 4.1868, so 418.68 shown gives back 100 kcal.
    return Global().UseKcal ? shown : shown * 0.23884589662749593962L;
}
