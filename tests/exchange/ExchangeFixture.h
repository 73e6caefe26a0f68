#pragma once

#include "THousehold.h"

#include <QStringList>

// A data file with a small catalogue and a menu cycle, and views of data files that compare across files
// (names instead of keys).

// The cooking instructions of the sample pancakes: formatted, with Polish letters, over 255 bytes.
QString PancakeInstructions();

// Keys of the sample catalogue.
struct TSample {
    int Dairy = 0; // product tables
    int Grains = 0;
    int Breakfast = 0; // recipe group
    int Milk = 0;      // millilitres, in Dairy
    int Flour = 0;     // grams, in Grains
    int Egg = 0;       // pieces of 60 g, in Dairy
    int Salmon = 0;    // "Łosoś", in the product table "Ryby"
    int Pancakes = 0;  // milk, flour and eggs, in that order
    int Omelette = 0;  // two eggs
    int Anna = 0;      // persons
    int Bob = 0;
};

// Adds the sample to the open data file. Anna's cycle: day 1 two portions of pancakes at breakfast and
// 200 ml of milk at supper; day 2 an omelette at breakfast. Bob has no cycle.
TSample AddSample(THousehold& db);

// Opens a fresh copy of the template (without the sample catalogue) in the data module.
void OpenFreshFile(TTestDatabase& db, const QString& name);

// Rows that say the same in any data file that holds the same catalogue.
QStringList ProductRows(TfrmData& data);
QStringList RecipeRows(TfrmData& data);
QStringList IngredientRows(TfrmData& data);
QStringList CycleRows(TfrmData& data, int person);
// Every row of every table, keys and counters included (to show that nothing changed at all).
QStringList AllRows(TfrmData& data);
