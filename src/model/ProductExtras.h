#pragma once

#include "ExchangedItems.h"
#include "TNutrientDefinitions.h"

class TfrmData;

// A product's nutrients beside its four columns, its household measures, full description and source, as
// exchange files carry them (nutrients by their codes).

// Reads them for the product of that key; false when the data file cannot be read (its LastError() says why).
[[nodiscard]] bool LoadProductExtras(TfrmData& data, const TNutrientDefinitions& nutrients, int productSeq,
                                     TExchangeProductExtras* extras);
// Makes them the product's, within the caller's transaction: exactly those nutrients are measured (a code the
// definitions do not know is left out), the measures are exactly those (one of the name of a measure the
// product has keeps that one's key), the description and source are those. `changed` tells whether any of it
// differs from what was stored. False when the data file refused a statement (its LastError() says why).
[[nodiscard]] bool StoreProductExtras(TfrmData& data, const TNutrientDefinitions& nutrients, int productSeq,
                                      const TExchangeProductExtras& extras, bool* changed);
// The key of the product's household measure of that measure's name (letter case aside); when it has none of
// the name, the measure is added to its measures, after them. False when the data file refused a statement
// (its LastError() says why).
[[nodiscard]] bool ProductMeasureSeq(TfrmData& data, int productSeq, const TExchangeMeasure& measure,
                                     int* seq);
