#pragma once

#include "PersonTargets.h"

#include <QList>
#include <QString>

// A person's targets as the advice page and the printed advice show them.
struct TTargetText {
    QString Nutrient; // "Calcium"
    QString Kind;     // "Target (RDA)", "Ceiling (UL)"
    QString Amount;   // "1300 mg" as the program shows figures; energy in the unit shown
    QString Unit;     // "mg"
    QString Source;   // the publication and table, or the person's own target
    QString Table;    // the table alone
    bool Own = false;
};
TTargetText TargetText(const TNutrientTarget& target);
QList<TTargetText> TargetTexts(const QList<TNutrientTarget>& targets);
// The amount of a target as typed back into the advice page: a plain number in the target's unit (energy
// in the unit shown).
QString TargetAmountText(const TNutrientTarget& target);
// The amount that a typed text gives in the target's own unit (energy back in kcal); false for a text that
// is no number above 0.
[[nodiscard]] bool ReadTargetAmount(const QString& text, const TNutrientTarget& target, double* amount);
