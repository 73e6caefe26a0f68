#pragma once

#include "base/Currency.h"

#include <QList>

#include <kainjow/mustache.hpp>

#include <string>

// The nutrients a report prints beside energy, protein, fat and carbohydrate, as data for its template.
//
// Figures stand in columns: a column reads one figure (per 100 g, per portion, the total) of a list of
// totals (a dish's, a day's). Each figure reads as the nutrient is shown, "1.2 g", "≥ 1.2 g" where it is a
// lower bound, and "–" where none of what it sums over has a value. Salt (sodium x 2.5) follows sodium.

class TNutrientDefinitions;
struct TNutrientDefinition;
struct TNutrientTotal;

struct TNutrientColumn {
    std::string Name; // the field of the figure in the template, "Per100g"
    const QList<TNutrientTotal>* Totals = nullptr;
    Currency TNutrientTotal::*Figure = nullptr; // Total, Per100g or PerPortion
};

// What the sums run over, for the notes: the ingredients of a dish or the items of a menu.
enum class TNutrientParts { Ingredients, Items };

class TReportNutrients {
public:
    explicit TReportNutrients(const TNutrientDefinitions& definitions) : m_definitions(definitions) {}

    // Fibre, sugars, saturated fat and salt, those the data file defines, in that order: a list of
    // {Name, Unit, and a figure for each column}.
    kainjow::mustache::data Main(const QList<TNutrientColumn>& columns) const;
    // Every defined nutrient in its group: {Groups: [{Name, Rows: [{Name, Unit, Odd, the figures,
    // and with `parts` given Lacking: how many of them lack a value of it}]}]}.
    kainjow::mustache::data All(const QList<TNutrientColumn>& columns, int parts = -1) const;
    // A list of {Text}: what "≥" and "–" mean and, for each of the main nutrients that is a lower bound or
    // not measured, how many of the `parts` lack a value of it and which; empty when nothing lacks one.
    kainjow::mustache::data Notes(const QList<TNutrientTotal>& totals, int parts, TNutrientParts kind) const;

private:
    // The row of one nutrient: its name, unit and figures.
    kainjow::mustache::data Row(const TNutrientDefinition& nutrient, const QList<TNutrientColumn>& columns,
                                int parts) const;
    // The main nutrients: the definitions of fibre, sugars, saturated fat and sodium, where defined.
    QList<const TNutrientDefinition*> MainDefinitions() const;

    const TNutrientDefinitions& m_definitions;
};
