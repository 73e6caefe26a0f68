/*
 * Works out an adult's daily energy and turns an energy figure into ranges of grams. Resting
 * energy is kept in quarters of a kcal and the activity level in hundredths, so the daily target
 * is rounded once, in the final division.
 */
#include "EnergyTarget.h"

#include "base/Rounding.h"

#include <algorithm>

namespace {

// Activity levels in hundredths, so that the energy is computed exactly.
constexpr int LowestLevel = 140;
constexpr int HighestLevel = 240;

int WorkLevel(int work) {
    switch (work) {
    case 2:
        return 165;
    case 3:
    case 4:
        return 185;
    case 5:
        return 205;
    case 6:
        return 225;
    default:
        return 145;
    }
}

int LeisureAddition(int activity) {
    // Codes 2, 3 and 4 add 10, 20 and 30 hundredths; other codes add nothing.
    return activity >= 2 && activity <= 4 ? 10 * (activity - 1) : 0;
}

int LevelHundredths(int activity, int work) {
    // Heavy work with the highest activity gives 225 + 30 = 255, which is cut to 240.
    return std::clamp(WorkLevel(work) + LeisureAddition(activity), LowestLevel, HighestLevel);
}

// Four times the resting energy, a whole number.
qint64 RestingEnergyQuarters(int sex, int age, int height, int weight) {
    // Four times 6.25 is 25 and four times -161 is -644, so no fraction remains. A man of 30
    // years, 180 cm and 80 kg gives 3200 + 4500 - 600 + 20 = 7120 quarters, or 1780 kcal.
    return 40LL * weight + 25LL * height - 20LL * age + (sex == 2 ? 20 : -644);
}

// The grams that give a share of the energy, computed exactly.
int GramsOfShare(int energyKcal, int percent, int kcalPerGram) {
    // 10 % of 2000 kcal at 4 kcal a gram is 20000 / 400 = 50 g.
    return static_cast<int>(RoundDivide(static_cast<TInt128>(energyKcal) * percent, 100LL * kcalPerGram));
}

} // namespace

long double RestingEnergyKcal(int sex, int age, int height, int weight) {
    return RestingEnergyQuarters(sex, age, height, weight) / 4.0L;
}

long double ActivityLevel(int activity, int work) {
    return LevelHundredths(activity, work) / 100.0L;
}

int DailyEnergyKcal(int sex, int age, int height, int weight, int activity, int work) {
    // The age and height limits mirror adultRules in IsYoungPerson, so no person gets a target
    // from both calculations.
    if ((sex != 1 && sex != 2) || age <= 15 || height <= 140 || weight <= 0) {
        return 0;
    }
    const qint64 quarters = RestingEnergyQuarters(sex, age, height, weight);
    if (quarters <= 0) {
        return 0;
    }
    // The divisor 400 undoes the quarters and the hundredths together: 7120 x 165 / 400 = 2937
    // kcal.
    return static_cast<int>(
        RoundDivide(static_cast<TInt128>(quarters) * LevelHundredths(activity, work), 400));
}

TDailyTargets BalancedRanges(int energyKcal) {
    return RangesOfShares(energyKcal, {10, 35, 20, 35, 45, 65});
}

TDailyTargets RangesOfShares(int energyKcal, const TEnergyShares& shares) {
    return {GramsOfShare(energyKcal, shares.ProteinMin, 4),
            GramsOfShare(energyKcal, shares.ProteinMax, 4),
            GramsOfShare(energyKcal, shares.FatMin, 9),
            GramsOfShare(energyKcal, shares.FatMax, 9),
            GramsOfShare(energyKcal, shares.CarbMin, 4),
            GramsOfShare(energyKcal, shares.CarbMax, 4),
            energyKcal};
}
