#pragma once

#include <QString>

class TfrmData;

// How a day's totals compare with a person's daily targets.

// Where a total lies against its target: below the range, within it or above it; None when there is no
// target to compare with.
enum class TTargetState { None, Under, Within, Over };

struct TTargetCheck {
    TTargetState State = TTargetState::None;
    double Value = 0; // the day's total
    double Low = 0;   // the range of the target
    double High = 0;
    double Reference = 0; // the target itself: the energy target, or the upper bound of a range
};

// What a check measures.
enum class TTargetKind { Energy, Protein, Fat, Carbo };
constexpr TTargetKind TargetKinds[] = {TTargetKind::Energy, TTargetKind::Protein, TTargetKind::Fat,
                                       TTargetKind::Carbo};

// How far a total lies outside its range, from the nearer bound: negative below the range, positive above
// it, 0 within it or without a target.
double TargetDistance(const TTargetCheck& check);

// A figure of a kind as it is shown, energy converted to the unit shown: "70.4", "2050".
QString TargetFigureText(double value, TTargetKind kind);
// The same in whole units, as a mark gives it at a glance: "70", "2050".
QString TargetWholeText(double value, TTargetKind kind);
// The unit of a kind's figures: "g", or the energy unit shown.
QString TargetUnitText(TTargetKind kind);

// The mark of a state alone: a tick within the range, an arrow down below it and up above it; empty for None.
QString TargetStateMark(TTargetState state);
// A mark that says without colour where a total lies: a tick within the range, below or above it an arrow
// and how far the total lies from the nearer bound, in whole units (at least one) without the unit ("✓",
// "▼ −14", "▲ +150"); empty without a target.
QString TargetCheckMark(const TTargetCheck& check, TTargetKind kind);

// Energy counts as on target within this share of the energy target either side.
constexpr double EnergyTolerance = 0.10;

// A total against a range of grams; None when the range is empty (no maximum).
TTargetCheck CheckAgainstRange(double value, double low, double high);
// Energy in kcal against the energy target (within EnergyTolerance); None without a target.
TTargetCheck CheckAgainstEnergy(double kcal, double targetKcal);

// A person's daily targets as stored: grams of protein, fat and carbohydrate, and kcal.
struct TDailyTargets {
    int ProteinMin = 0;
    int ProteinMax = 0;
    int FatMin = 0;
    int FatMax = 0;
    int CarbMin = 0;
    int CarbMax = 0;
    int EnergyKcal = 0;

    // Whether any target was set (a person whose diet was never calculated has none).
    bool IsSet() const;
    // The sum of two persons' targets (a household's day).
    TDailyTargets& operator+=(const TDailyTargets& other);
};
// Reads a person's stored targets; false when they could not be read (no person of that key, or no file).
[[nodiscard]] bool ReadDailyTargets(TfrmData& data, int personSeq, TDailyTargets* targets);

// The four checks of a day.
struct TDayChecks {
    TTargetCheck Energy;
    TTargetCheck Protein;
    TTargetCheck Fat;
    TTargetCheck Carbo;

    const TTargetCheck& Of(TTargetKind kind) const;
};
TDayChecks CheckDay(double kcal, double protein, double fat, double carbo, const TDailyTargets& targets);
