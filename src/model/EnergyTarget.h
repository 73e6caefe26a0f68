#pragma once

#include "TargetCheck.h"

// The daily energy a person needs, and the nutrient ranges that follow from it.
//
// Resting energy follows the Mifflin-St Jeor equation (Mifflin MD, St Jeor ST et al., "A new predictive
// equation for resting energy expenditure in healthy individuals", Am J Clin Nutr 1990;51:241-247):
//     kcal a day = 10 x weight (kg) + 6.25 x height (cm) - 5 x age (years) + 5 for men, - 161 for women.
// The daily need is the resting energy times a physical activity level (PAL). The level comes from the kind
// of work, raised by the activity of free time, after the reference values of the German, Austrian and Swiss
// nutrition societies (D-A-CH, "Referenzwerte fuer die Naehrstoffzufuhr", energy chapter: PAL 1.4-1.5 for
// sedentary work, 1.6-1.7 for sedentary work with some walking or standing, 1.8-1.9 for work mainly
// standing or walking, 2.0-2.4 for hard physical work; +0.3 for sport or strenuous leisure four to five
// times a week). The sum is kept within 1.4 and 2.4, the range of lasting activity levels in FAO/WHO/UNU,
// "Human energy requirements" (2004), table 5.1.
//
//     kind of work (code)             PAL      free-time activity (code)   added
//     1 sitting                       1.45     1 low                       0.0
//     2 mostly sitting                1.65     2 moderate                  0.1
//     3 standing                      1.85     3 high                      0.2
//     4 light physical work           1.85     4 very high                 0.3
//     5 moderate physical work        2.05
//     6 heavy physical work           2.25
//     not chosen                      1.45     not chosen                  0.0

// Resting energy in kcal a day; sex 1 a woman, 2 a man.
long double RestingEnergyKcal(int sex, int age, int height, int weight);
// The physical activity level of a kind of work and a free-time activity (codes as above).
long double ActivityLevel(int activity, int work);
// The daily energy target in whole kcal (rounded half to even); 0 when the person's sex, age, height or
// weight is missing, as for the rest of the daily targets (older than 15 years, taller than 140 cm).
int DailyEnergyKcal(int sex, int age, int height, int weight, int activity, int work);

// The daily ranges of a balanced diet for an energy target, from the acceptable macronutrient distribution
// ranges (US Institute of Medicine, "Dietary Reference Intakes for Energy, Carbohydrate, Fiber, Fat, Fatty
// Acids, Cholesterol, Protein, and Amino Acids", 2005): protein 10-35 %, fat 20-35 % and carbohydrate 45-65 %
// of the energy, at 4, 9 and 4 kcal a gram. Whole grams, rounded half to even; the energy is the one given.
TDailyTargets BalancedRanges(int energyKcal);

// Shares of the energy in per cent: protein, fat and carbohydrate, each lowest and highest.
struct TEnergyShares {
    int ProteinMin, ProteinMax, FatMin, FatMax, CarbMin, CarbMax;
};
// The daily ranges in whole grams (rounded half to even) of those shares of an energy target.
TDailyTargets RangesOfShares(int energyKcal, const TEnergyShares& shares);
