#pragma once

#include "THousehold.h"

#include <QStringList>

// Views of data files that compare across files (names instead of keys).

// Opens a fresh copy of the template (without the sample catalogue) in the data module.
void OpenFreshFile(TTestDatabase& db, const QString& name);

// Rows that say the same in any data file that holds the same catalogue.
QStringList ProductRows(TfrmData& data);
QStringList RecipeRows(TfrmData& data);
QStringList IngredientRows(TfrmData& data);
QStringList CycleRows(TfrmData& data, int person);
// Every row of every table, keys and counters included (to show that nothing changed at all).
QStringList AllRows(TfrmData& data);
