#pragma once

#include "TargetCheck.h"

// The daily energy and the ranges of protein, fat and carbohydrate of children and teenagers (1 to 18 years)
// whom the diet calculation of adults does not cover (15 years or younger, or 140 cm or shorter).
//
// Energy: the estimated energy requirement (EER) equations of the US Institute of Medicine, "Dietary
// Reference Intakes for Energy, Carbohydrate, Fiber, Fat, Fatty Acids, Cholesterol, Protein, and Amino Acids
// (Macronutrients)", National Academies Press, 2002/2005, chapter 5 (Energy), with the energy deposited by
// growth added; age A in years, weight W in kg, height H in metres, PA the physical activity coefficient:
//     1-2 years:           EER = (89 x W - 100) + 20
//     boys 3-8 years:      EER = 88.5 - 61.9 x A + PA x (26.7 x W + 903 x H) + 20
//     boys 9-18 years:     EER = 88.5 - 61.9 x A + PA x (26.7 x W + 903 x H) + 25
//     girls 3-8 years:     EER = 135.3 - 30.8 x A + PA x (10.0 x W + 934 x H) + 20
//     girls 9-18 years:    EER = 135.3 - 30.8 x A + PA x (10.0 x W + 934 x H) + 25
// PA by the activity chosen for the person (1 low, 2 moderate, 3 high, 4 very high; none chosen counts as
// low), the report's categories sedentary, low active, active and very active:
//     boys  1.00, 1.13, 1.26, 1.42        girls 1.00, 1.16, 1.31, 1.56
//
// Ranges: the acceptable macronutrient distribution ranges (AMDR) of the same report, as shares of the
// energy at 4, 9 and 4 kcal a gram:
//     1-3 years:  protein 5-20 %, fat 30-40 %, carbohydrate 45-65 %
//     4-18 years: protein 10-30 %, fat 25-35 %, carbohydrate 45-65 %

// Whether the equations above give the person's energy: 1 to 18 years, not covered by the adults'
// calculation, with sex, height and weight known.
bool IsYoungPerson(int sex, int age, int height, int weight);
// The EER in whole kcal (rounded half to even); 0 when IsYoungPerson is false or the equation gives none.
int YoungEnergyKcal(int sex, int age, int height, int weight, int activity);
// The AMDR ranges of that age for an energy target, in whole grams (rounded half to even).
TDailyTargets YoungRanges(int age, int energyKcal);
