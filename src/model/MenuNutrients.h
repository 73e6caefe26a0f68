#pragma once

#include "PersonTargets.h"
#include "TNutrientDefinitions.h"
#include "TNutrients.h"
#include "TRecipeNutrients.h"
#include "base/Currency.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TfrmData;

// Every nutrient of what a person eats: the items of a day's menu, the day's totals, a period's days and
// their average per day, and how a total or an average stands against the person's targets.

// ---- The items of a day ----

// One item of a person's menu as the calendar shows it, with what its grams hold.
struct TMenuNutrientItem {
    int ItemType = 0; // ItemKindRecipe or ItemKindProduct
    int ItemSeq = 0;  // the recipe's or product's key; 0 when it no longer exists (it then weighs nothing)
    QString Name;
    int MealType = 0;
    qint64 Grams = 0;
    // Energy (kcal) and grams of protein, fat and carbohydrate, as the menu computes them.
    TNutrientAmount Main;
    // What 100 g of the item hold: a product's stored values, a recipe's as the recipe computes them from
    // its ingredients (a lower bound where ingredients lack a value). An absent nutrient is not measured.
    TNutrientValues Per100g;
    // What Grams hold of each nutrient of Per100g, each to four decimals.
    TNutrientValues Amounts;
    // Of each nutrient, the grams of the item whose value is unknown, where any are: all of them for a
    // nutrient not measured at all, a recipe's lacking share of them where its value is a lower bound.
    QMap<int, qint64> LackingGrams;

    // Whether the item's amount of a nutrient leaves a part out.
    bool IsLacking(int nutrientSeq) const { return LackingGrams.value(nutrientSeq) > 0; }
};

// Makes an item's Amounts and LackingGrams from its Grams, its Per100g and, for a recipe, the recipe's own
// sums (SumNutrients of its ingredients; a lower bound there carries its share of the weight over to the
// item). Products pass no sums.
void SetItemAmounts(TMenuNutrientItem* item, const TNutrientDefinitions& definitions,
                    const QList<TNutrientTotal>& recipeSums = {});

// ---- A day ----

// A person's day: its items and their totals.
struct TDayNutrients {
    QDate Date;
    int MenuKind = 0; // MenuKindCalendar (its own menu) or MenuKindCycle (its cycle day's)
    QList<TMenuNutrientItem> Items;
    qint64 Grams = 0;     // what the items weigh together
    TNutrientAmount Main; // energy and the main nutrients: the sums of the items' (always complete)
    // Every nutrient that some item has a value of, in the order of the definitions: Total is the sum of
    // the items' amounts, Lacking names the items that leave a part out, LackingGrams is what those parts
    // weigh, WeighedGrams what every item weighs. Per100g and PerPortion are not used for a day (0). A
    // nutrient no item has a value of is absent (not measured).
    QList<TNutrientTotal> Totals;

    // Whether the day has a menu (its own or its cycle day's) with anything in it.
    bool HasMenu() const { return !Items.isEmpty(); }
    // The total of a nutrient; nullptr when it is not measured.
    const TNutrientTotal* Find(int nutrientSeq) const;
};

// The totals of items, as TDayNutrients::Totals holds them. An item named twice is named once in Lacking.
QList<TNutrientTotal> SumMenuNutrients(const QList<TMenuNutrientItem>& items,
                                       const TNutrientDefinitions& definitions);
// Fills a day's Grams, Main and Totals from its Items.
void SumDay(TDayNutrients* day, const TNutrientDefinitions& definitions);

// A person's day as the calendar shows it: the date's own menu, else its cycle day's, each recipe through
// its ingredients as they are now. False with the reason when a menu, a recipe or a value could not be read.
[[nodiscard]] bool ReadDayNutrients(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                                    const QDate& date, TDayNutrients* day, QString* error);

// ---- A period ----

// The most days a period may span.
constexpr int MaxNutrientPeriodDays = 366;

// Several days of a person and their average per day. Norms are meant for an average over several days;
// a day without any menu (neither its own nor its cycle day's) is a day not planned, not a day without
// food, so it is left out of the average: the average is over the days that have a menu (MenuDays).
struct TPeriodNutrients {
    QDate First;
    QList<TDayNutrients> Days; // First, First + 1, ... each day of the period
    int MenuDays = 0;          // the days that have a menu, which the average is over
    // Energy and the main nutrients per day, to four decimals, halves to even.
    TNutrientAmount MainAverage;
    // Every nutrient that some item of the period has a value of, per day: Total is the sum over the
    // period's items divided by MenuDays (to four decimals, halves to even); it is a lower bound when any
    // item of a counted day leaves a part out: Lacking names those items (each once), LackingGrams and
    // WeighedGrams are the period's, so that LackingShare is the share of the period's weight.
    QList<TNutrientTotal> Average;

    const TNutrientTotal* FindAverage(int nutrientSeq) const;
};

// Fills MenuDays, MainAverage and Average from Days (whose totals are summed).
void AveragePeriod(TPeriodNutrients* period, const TNutrientDefinitions& definitions);

// A person's `days` days from `first` (1 to MaxNutrientPeriodDays) with their average. False with the
// reason when the number of days is out of range or a day could not be read.
[[nodiscard]] bool ReadPeriodNutrients(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                                       const QDate& first, int days, TPeriodNutrients* period,
                                       QString* error);

// ---- Against the targets ----

// Where an amount stands against a person's targets of its nutrient: below the target, between the target
// and the ceiling (or beyond the target where there is no ceiling, below the ceiling where there is no
// target), or beyond the ceiling; None without any target. Energy has no ceiling: it counts as within
// EnergyTolerance of its target either side, as the day's gauges count it.
enum class TNutrientState { None, Short, Within, Over };

struct TNutrientComparison {
    TNutrientState State = TNutrientState::None;
    double Value = 0;     // the amount compared, in the nutrient's unit (kcal for energy)
    bool AtLeast = false; // a part of the amount is unknown: the amount and the percentage are at least this
    bool HasTarget = false;
    double Target = 0; // in the nutrient's unit
    bool HasCeiling = false;
    double Ceiling = 0;
    // The amount as a percentage of the target, or of the ceiling where there is no target; 0 without
    // either.
    double Percent = 0;
    bool PercentOfCeiling = false;
    // The targets compared with, as the person's list gives them (with their kind and source).
    TNutrientTarget TargetRow;
    TNutrientTarget CeilingRow;
};

// Compares an amount of the nutrient `code` in `unit` with the targets of that code (their amounts converted
// to `unit` where they are in another unit of mass).
TNutrientComparison CompareWithTargets(const QString& code, const QString& unit, double value, bool atLeast,
                                       const QList<TNutrientTarget>& targets);

// ---- Lines to show ----

// One nutrient of a day or a period as it is shown and compared: energy and the main nutrients first, then
// every defined nutrient in the order of the definitions (the measured ones and the others alike).
struct TNutrientLine {
    QString Code; // the INFOODS tag
    QString Name; // in the program's language
    QString Unit; // "kcal", "g", "mg" or "µg"
    int Decimals = 1;
    TNutrientGroup Group = TNutrientGroup::Main; // energy and the main nutrients are of the main group
    int NutrientSeq = 0;                         // 0 for energy and the main nutrients
    bool Measured = false;
    Currency Value;
    bool LowerBound = false;
    QStringList Lacking;
    qint64 LackingGrams = 0;
    qint64 WeighedGrams = 0;
    TNutrientComparison Comparison;

    // "12.3 g", "≥ 12.3 g", or "not measured"; energy in the energy unit shown.
    QString ValueText() const;
    // An amount of the line's nutrient in its unit as it is shown ("25 g", a target or a ceiling); energy in
    // kcal, shown in the energy unit shown.
    QString AmountText(long double amount) const;
};

// The lines of a day's totals, or of a period's average (main: the energy and main nutrients; totals: the
// nutrients), against the targets given.
QList<TNutrientLine> NutrientLines(const TNutrientDefinitions& definitions, const TNutrientAmount& main,
                                   const QList<TNutrientTotal>& totals,
                                   const QList<TNutrientTarget>& targets);

// A nutrient's state as the day's gauges draw it.
TTargetState GaugeStateOf(TNutrientState state);
// The state's word, for a reader without colour: "short", "within", "over"; empty for None.
QString NutrientStateText(TNutrientState state);
// A percentage as it is shown: "85%", and "at least 85%" where a part is unknown; empty without a target.
QString NutrientPercentText(const TNutrientComparison& comparison);
