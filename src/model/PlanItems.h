#pragma once

#include "PlanRequest.h"
#include "base/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TfrmData;

// A dish the planner may choose for a meal: a recipe in portions or a product in its own measure, with the
// quantities it may take in whole steps.
struct TPlanItem {
    TPlanItemKey Key;
    QString Name;
    std::array<double, PlanFigureCount> Per100g{}; // kcal, protein, fat, carbohydrate
    int MeasureSeq = 0;                            // products: their measure; recipes 0
    int ServeOrGrams = 0;                          // recipes: RecipeInPortions
    Currency Step;                                 // portions or measure units of one step
    double StepGrams = 0;                          // grams of one step
    int MinSteps = 0;                              // the quantity lies between these many steps
    int MaxSteps = 0;

    // Grams of a quantity of some steps, in whole grams as a menu weighs its items.
    qint64 GramsOf(int steps) const;
    // What a quantity of some steps gives of a figure, as the menu of the quantity shows it.
    double FigureOf(int figure, int steps) const { return Per100g[figure] * double(GramsOf(steps)) / 100; }
    // What one step gives of a figure before the weight is rounded (what the planner's programme counts).
    double FigurePerStep(int figure) const { return Per100g[figure] * StepGrams / 100; }
};

// The most one product served as a dish weighs, in grams: a portion, not a whole cauliflower.
constexpr double MostGramsOfAProduct = 400;

// How a product in a measure of that type (1 counted, 2 weight, 3 volume) and units may be planned: the step
// in units and the quantity's range in steps (a drink by the millilitre at least a small glass). False for a
// measure in which a product is no dish of its own: one that weighs nothing (to taste), spoons (something
// added to a dish: oil, honey, ketchup) and kilograms (what is bought whole to cook with: flour, sugar, a
// whole chicken).
[[nodiscard]] bool ProductSteps(int measureType, int units, Currency* step, int* minSteps, int* maxSteps);

// The dishes a meal draws from: the recipes of its groups (that have portions and a cooked weight) and the
// products of its tables (that have a measure in which a product is served as a dish, each at most as much
// as gives the meal's most energy of a product and weighs MostGramsOfAProduct; none of the template's cooking
// ingredients, and cakes and pastries only at breakfast and the afternoon snack). Thinned to the request's
// pool size, keeping the preferred items of every person. False with a message when they could not be read.
[[nodiscard]] bool ReadPlanItems(TfrmData& data, const TPlanRequest& request, const TPlanMeal& meal,
                                 QList<TPlanItem>* items, QString* error);

// A stored person with the daily targets, by name (without regard to case). False with a message when the
// person could not be read or there is none of that name.
[[nodiscard]] bool ReadPlanPerson(TfrmData& data, const QString& name, TPlanPerson* person, QString* error);

// A recipe group or a product table a meal may draw from.
struct TPlanSource {
    int Seq = 0;
    QString Name;
};

// Every recipe group and every product table, in the order of their keys. False with a message when they
// could not be read.
[[nodiscard]] bool ReadPlanSources(TfrmData& data, QList<TPlanSource>* groups, QList<TPlanSource>* tables,
                                   QString* error);

// The meals a household plan fills unless told otherwise.
const QList<int> HouseholdMealTypes{1, 3, 4, 5};

// The meals of the types given as a household plan fills them unless told otherwise, a dish each: breakfast
// (a breakfast recipe, bread or a pastry, and dairy or fruit; the cereals are rice, pasta and groats, the
// porridge a recipe), the second breakfast (bread, dairy or fruit),
// lunch (a main course, meat, poultry or fish, and a soup, a salad, vegetables or cereals), the afternoon
// snack (a dessert, fruit, dairy or a pastry), dinner (eaten together: a main course, a salad or bread, and a
// soup, dairy, meat, fish or vegetables) and the supper (fruit or dairy). The groups and tables are those
// given that have these names as the template has them, in English or Polish; a meal that finds none of its
// own draws from every group and table but the fats and oils, the spices and sauces, the drinks and the
// cooking ingredients. A product served at any of them gives at most 500 kcal.
QList<TPlanMeal> HouseholdMeals(const QList<TPlanSource>& groups, const QList<TPlanSource>& tables,
                                const QList<int>& mealTypes = HouseholdMealTypes);

// The names of every recipe and every product, recipes first, each in the order of names. False with a
// message when they could not be read.
[[nodiscard]] bool ReadPlanItemNames(TfrmData& data, QStringList* names, QString* error);

// The recipe or product of that name (as the data file compares names; a recipe before a product of the same
// name). False with a message when there is none or it could not be read.
[[nodiscard]] bool ReadPlanItemKey(TfrmData& data, const QString& name, TPlanItemKey* key, QString* error);
