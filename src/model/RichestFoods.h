#pragma once

#include "base/Currency.h"

#include <QList>
#include <QString>

class TfrmData;

// The foods of the catalogue that hold most of a nutrient: what to add to a diet that falls short of it.
// Only products with a measured value above zero count; a product without a value is not guessed at.

struct TRichFood {
    int ProductSeq = 0;
    QString Name;
    Currency Per100g;       // in the nutrient's unit
    double KcalPer100g = 0; // the product's energy
    // The nutrient per 100 kcal of the product; 0 for a product without energy.
    double Per100kcal() const;
};

struct TRichestFoods {
    QList<TRichFood> ByWeight; // most per 100 g first
    QList<TRichFood> ByEnergy; // most per 100 kcal first (products with energy only)
};

// The `count` products richest in the nutrient of that key, each list in its order (equal values by
// name). False with the reason when the catalogue could not be read.
[[nodiscard]] bool ReadRichestFoods(TfrmData& data, int nutrientSeq, int count, TRichestFoods* foods,
                                    QString* error);
