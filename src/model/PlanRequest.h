#pragma once

#include "TargetCheck.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>

// What the menu planner is asked for: whose menus, which dates, which meals from what, and the rules the plan
// keeps.

// The longest plan, in days.
constexpr int MaxPlanDays = 28;

// A recipe or product as the planner names it.
struct TPlanItemKey {
    int ItemType = 0; // ItemKindRecipe or ItemKindProduct
    int Seq = 0;
    bool operator==(const TPlanItemKey& other) const = default;
    auto operator<=>(const TPlanItemKey& other) const = default;
};
inline size_t qHash(const TPlanItemKey& key, size_t seed = 0) {
    return ::qHash(static_cast<qint64>(key.ItemType) << 32 | static_cast<quint32>(key.Seq), seed);
}

// One person of the plan with the daily targets the plan keeps.
struct TPlanPerson {
    int Seq = 0;
    QString Name;
    TDailyTargets Targets;
    QSet<TPlanItemKey> Excluded;  // never planned for this person (a dislike, an allergy)
    QSet<TPlanItemKey> Preferred; // planned when the targets allow it
};

// One meal of each planned day: where its dishes come from and whether the household eats it together (then
// everyone has the same dishes, each person's portion sized for that person).
struct TPlanMeal {
    int MealType = 0; // 1 to 6
    QList<int> RecipeGroups;
    QList<int> ProductTables;
    bool Shared = false;
    int Dishes = 1; // dishes at this meal
    // The most energy a product served as a dish of this meal gives, in kcal; 0 for no such limit.
    double MostProductKcal = 0;
};

struct TPlanRequest {
    QList<TPlanPerson> Persons;
    QDate First;
    int Days = 7;
    QList<TPlanMeal> Meals;
    double EnergyShare = 0.05; // each day's energy within this share of the target either side
    int MaxRepeats = 2;        // times one item may come in one person's plan
    bool KeepMenus = true;     // dates that have a menu of their own keep it and are not planned
    int TimeLimitSeconds = 10;
    // The branches searched for each day's plan at most, 0 for no such limit: with a limit that binds before
    // the time does, the same request gives the same plan on any machine, however busy.
    int NodeLimitPerDay = 0;
    // The dishes each meal chooses from at most: a large catalogue is thinned to this many, spread over the
    // shares of energy that protein gives, with every preferred item kept.
    int PoolSize = 40;
};

// What the plan keeps each day for a person, one limit per figure. Energy and the three macronutrients are
// the limits today; a nutrient's reference intake or ceiling becomes one more limit here (with its values per
// 100 g in TPlanItem::Per100g), and the solver and the explanations take it as they take these.
struct TPlanLimit {
    TTargetKind Kind = TTargetKind::Energy;
    double Low = 0;
    double High = 0;
    double Middle = 0; // the plan keeps close to it
    double Weight = 1; // how much a step away from the middle costs, against the others
};
constexpr int PlanFigureCount = 4; // energy, protein, fat, carbohydrate: the order of TargetKinds
int PlanFigureIndex(TTargetKind kind);
// The limits of a person's day (none for a target that was never set).
QList<TPlanLimit> DailyLimits(const TPlanPerson& person, double energyShare);
