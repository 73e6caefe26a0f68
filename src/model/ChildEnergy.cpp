/*
 * Computes the daily energy of persons of 1 to 18 years outside the adult rules, and turns an
 * energy figure into gram ranges. YoungEnergyKcal asks IsYoungPerson first, so its equations run
 * only on a known sex, height and weight.
 */
#include "ChildEnergy.h"

#include "EnergyTarget.h"
#include "base/Rounding.h"

namespace {

long double ActivityCoefficient(int sex, int activity) {
    constexpr long double Boys[] = {1.00L, 1.13L, 1.26L, 1.42L};
    constexpr long double Girls[] = {1.00L, 1.16L, 1.31L, 1.56L};
    // A code outside 1 to 4 takes the first entry, which also keeps the index inside both arrays.
    const int index = activity >= 1 && activity <= 4 ? activity - 1 : 0;
    return sex == 2 ? Boys[index] : Girls[index];
}

} // namespace

bool IsYoungPerson(int sex, int age, int height, int weight) {
    // Both conditions are needed: at 17 years, 140 cm still counts as young and 141 cm does not.
    const bool adultRules = age > 15 && height > 140;
    return (sex == 1 || sex == 2) && age >= 1 && age <= 18 && !adultRules && height > 0 && weight > 0;
}

int YoungEnergyKcal(int sex, int age, int height, int weight, int activity) {
    if (!IsYoungPerson(sex, age, height, weight)) {
        return 0;
    }
    long double kcal = 0;
    if (age <= 2) {
        kcal = 89.0L * weight - 100 + 20;
    } else {
        const long double metres = height / 100.0L;
        const long double pa = ActivityCoefficient(sex, activity);
        const long double growth = age <= 8 ? 20 : 25;
        kcal = sex == 2 ? 88.5L - 61.9L * age + pa * (26.7L * weight + 903 * metres) + growth
                        : 135.3L - 30.8L * age + pa * (10.0L * weight + 934 * metres) + growth;
    }
    // A very small height and weight can bring the equation below zero, which becomes 0.
    return kcal > 0 ? static_cast<int>(RoundHalfEven(kcal)) : 0;
}

TDailyTargets YoungRanges(int age, int energyKcal) {
    return age <= 3 ? RangesOfShares(energyKcal, {5, 20, 30, 40, 45, 65})
                    : RangesOfShares(energyKcal, {10, 30, 25, 35, 45, 65});
}
