#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The largest page the program reads (a fetched page or a saved file): far above any recipe page.
constexpr qint64 MaxRecipePageBytes = qint64{10} * 1024 * 1024;
// The most ingredient lines and instruction steps kept of one recipe; the rest are cut with a warning.
constexpr int MaxRecipeLines = 500;
// The longest text kept of one ingredient line, step, name or yield.
constexpr int MaxRecipeTextLength = 2000;

// One step of the instructions, or the heading of a section of them.
struct TRecipeStep {
    bool Heading = false;
    QString Text;
    bool operator==(const TRecipeStep& other) const = default;
};

// The figures per portion a page gives for its recipe, as texts ("250 kcal", "12 g"); empty when not given.
struct TPageNutrition {
    QString Kcal;
    QString Protein;
    QString Fat;
    QString Carbo;
    bool IsEmpty() const { return Kcal.isEmpty() && Protein.isEmpty() && Fat.isEmpty() && Carbo.isEmpty(); }
    bool operator==(const TPageNutrition& other) const = default;
};

// A recipe as a web page describes it (schema.org Recipe), its texts tidied of markup and extra blanks.
struct TWebRecipe {
    QString Name;
    QString Yield;    // as the page says it: "4 servings"
    int Portions = 0; // the first whole number of the yield; 0 when it has none
    QStringList Ingredients;
    std::vector<TRecipeStep> Steps;
    QString PrepTime, CookTime, TotalTime; // ISO 8601 durations as given ("PT1H30M")
    QString ImageAddress;
    TPageNutrition Nutrition;
    QString Address;      // where the recipe comes from
    QStringList Warnings; // what was cut, in the user's words
    bool operator==(const TWebRecipe& other) const = default;
};
