#pragma once

#include <QString>

// How many decimals each kind of figure shows, wherever it is shown: the lists, the editors, the menu and
// its totals, and the printouts. A figure of one kind reads the same in every place; the stored values keep
// their full precision. Figures are rounded half to even and shown without trailing zeros (base/Formats.h).
enum class TFigure {
    // Energy in the user's unit (kcal or kJ), per 100 g, per portion, per menu item and in totals: whole
    // units; a tenth of a kilocalorie means nothing on a plate.
    Energy,
    // Grams of protein, fat or carbohydrate, per 100 g, per portion, per ingredient, per menu item and in
    // totals: one decimal, as food tables print them.
    Nutrient,
    // The share of energy from protein, fat or carbohydrate (0 to 1): two decimals, a whole percent.
    Proportion,
    // The weight of an ingredient or of a cooked dish in grams: whole grams.
    Weight,
    // A person's age in years, height in centimetres and weight in kilograms: whole numbers, as typed.
    Body,
    // A person's recommended weight in kilograms: one decimal.
    RecommendedWeight,
    // A person's body-mass index: one decimal, the precision of the usual weight classes (18.5, 24.9).
    BodyMassIndex,
    // A quantity of a measure (2.5 cups, 0.3333 of a loaf): up to four decimals, as stored.
    Quantity,
};

// The number of decimals a kind of figure shows.
int DisplayDecimals(TFigure figure);

// A figure as it is shown.
QString FormatFigure(long double x, TFigure figure);
