#pragma once

#include "model/MenuNutrients.h"
#include "model/TargetCheck.h"

#include <QString>

// What a nutrient's bar shows: the amount against its target (or, without one, its ceiling), the words
// under it, a tooltip that says it all, and how much the items without a value may add.
struct TNutrientBarFigures {
    TTargetCheck Check; // None without a target or ceiling, or for a nutrient not measured
    // "≥ 4.5 g · at least 18% of 25 g ▼" ("… of the ceiling 50 g" where there is no target); "not measured ·
    // target 75 mg"; the amount alone without a target. The mark says without colour where the amount lies: ▼
    // short, ✓ within, ▲ over.
    QString Text;
    QString ToolTip;
    // Where the amount is a lower bound: what the items without a value would add if they held as much
    // per gram as the rest, in the amount's unit (drawn apart from the amount, as unknown); else 0.
    double Unknown = 0;
};

TNutrientBarFigures NutrientBarFiguresOf(const TNutrientLine& line);
