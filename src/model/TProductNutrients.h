#pragma once

#include "TNutrientDefinitions.h"
#include "TRowSnapshot.h"

class TfrmData;

// The nutrients of one product beside its four columns: what 100 g of it hold of each nutrient measured.
class TProductNutrients {
public:
    TNutrientValues Values;

    // Reads the product's values. False when they could not be read.
    [[nodiscard]] bool Load(TfrmData& data, int productSeq);
    // Stores the values as the product's, within the caller's transaction: a nutrient without a value is no
    // longer measured. False when the data file refused a statement.
    [[nodiscard]] bool Save(TfrmData& data, int productSeq) const;
};

// The read of a product's stored nutrients, for the snapshot of its rows.
TRowSnapshot::TRead ProductNutrientRows(int productSeq);
