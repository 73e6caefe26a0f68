#pragma once

#include "PlanItems.h"
#include "PlanRequest.h"
#include "WeekSummary.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TfrmData;

// Plans the menus of a household over some days, day after day: each day a mixed-integer programme, solved by
// GLPK, chooses each person's dishes and quantities so that the day keeps the person's limits, and the days
// before it limit what it may repeat.

// One dish of the plan.
struct TPlanEntry {
    int Person = 0; // index into the request's persons
    int Day = 0;    // 0 is the request's first date
    int Meal = 0;   // index into the request's meals
    TPlanItem Item;
    int Steps = 0;
    Currency Qty() const { return Currency::FromRaw(Item.Step.Raw() * Steps); }
};

// A day on which a person's figure stays outside its limit in the plan.
struct TPlanShortfall {
    int Person = 0;
    int Day = 0;
    TTargetKind Kind = TTargetKind::Energy;
    double Value = 0; // the day's figure
    double Bound = 0; // the limit it misses
};

enum class TPlanOutcome {
    Optimal,   // the best plan there is
    TimeLimit, // the best plan found before the time ran out
    Cancelled, // the best plan found before the user stopped it
    NoPlan,    // no plan at all: the rules of variety cannot be kept with the dishes chosen
};

struct TPlan {
    TPlanOutcome Outcome = TPlanOutcome::NoPlan;
    QList<TPlanEntry> Entries;
    QList<TPlanShortfall> Shortfalls; // empty when every day of every person keeps every limit
    QStringList Explanation;          // why a limit cannot be kept, in the user's words
    QList<QList<int>> KeptDays;       // per person, the days that keep their own menu and were not planned
    QList<QHash<int, TDayTotals>> KeptTotals; // per person, the totals of each kept day's own menu, by day
    int DaysPlanned = 0; // the days from the first that the plan covers: fewer than asked when it was stopped
    int Nodes = 0;       // the solver's branch-and-bound nodes
    double Gap = 0; // the solver's largest relative gap of a day's plan (0 when every day is at its optimum)
    double Seconds = 0;

    // A person's figure on a day of the plan.
    double Figure(int person, int day, int figure) const;
};

// What the solver reports while it works; the watcher returns false to stop it (the best plan so far is
// kept).
struct TPlanProgress {
    int Day = 0; // the day being planned, of Days
    int Days = 0;
    double Seconds = 0;
    int Nodes = 0;
    bool HasPlan = false;
    double Gap = 0;
};
using TPlanWatcher = std::function<bool(const TPlanProgress&)>;

// Makes the plan. False with a message when the request is wrong (no person, no meal, too many days) or the
// data could not be read; a plan that misses limits is still made, with its shortfalls and the explanation.
[[nodiscard]] bool MakePlan(TfrmData& data, const TPlanRequest& request, TPlan* plan, QString* error,
                            const TPlanWatcher& watcher = {});

// The text of a shortfall: "Ann, 5 January 2027: protein 38 g, below 46 g".
QString ShortfallText(const TPlanRequest& request, const TPlanShortfall& shortfall);
