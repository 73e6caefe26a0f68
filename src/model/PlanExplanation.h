#pragma once

#include "PlanItems.h"
#include "PlanRequest.h"

#include <QList>
#include <QStringList>

// Why a plan cannot keep a person's limits: worked out from the dishes alone, before any solving.

// Whether a person's ranges of protein, fat and carbohydrate give, at their ends, an energy outside the
// person's energy band (4 kcal a gram of protein and carbohydrate, 9 of fat), whatever the dishes.
bool TargetsDisagree(const TPlanPerson& person, double energyShare);

// The least and the most a person's day can hold of a figure with the dishes of the meals (the items of each
// meal in the order of the request's meals, without those the person leaves out).
struct TFigureReach {
    double Least = 0;
    double Most = 0;
};
TFigureReach FigureReach(const TPlanRequest& request, const TPlanPerson& person,
                         const QList<QList<TPlanItem>>& mealItems, int figure);

// One line for every limit of every person that no choice of dishes can keep: "Ann's protein cannot reach
// 46 g a day with the dishes chosen for Breakfast, Dinner: at most 38 g".
QStringList ExplainLimits(const TPlanRequest& request, const QList<QList<TPlanItem>>& mealItems);

// The name of a figure: "energy", "protein", "fat", "carbohydrate".
QString FigureName(TTargetKind kind);
