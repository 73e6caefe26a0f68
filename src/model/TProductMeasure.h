#pragma once

#include "TMeasure.h"
#include "TRowSnapshot.h"
#include "base/Currency.h"

#include <QList>
#include <QString>

class TfrmData;

// The longest name of a household measure ("piece, cooked, excluding refuse (yield from 1 lb raw meat with
// refuse)").
constexpr int MaxMeasureNameLength = 100;

// One household measure of a product: Amount of it weighs Grams ("1 cup, chopped = 160 g", "10 rings =
// 60 g").
struct TProductMeasure {
    int Seq = 0; // 0 for one not stored yet
    QString Name;
    Currency Amount = Currency::FromWhole(1);
    Currency Grams;

    TMeasure AsMeasure() const { return TMeasure::Household(Seq, Name, Amount, Grams); }
};

// The household measures of one product, in their order.
class TProductMeasureList {
public:
    QList<TProductMeasure> Items;

    // Reads the product's measures. False when they could not be read.
    [[nodiscard]] bool Load(TfrmData& data, int productSeq);
    // Each measure named (at most MaxMeasureNameLength characters, no two alike), an amount from 0.0001 to
    // 100,000 and grams from 0.0001 to 1,000 kg; false with a message naming the measure and its row (from 0
    // in `row`).
    [[nodiscard]] bool Check(QString* error, int* row = nullptr) const;
    // Stores the measures as the product's, within the caller's transaction. A measure kept keeps its key,
    // and the menu items that use it weigh by its grams now (the product's recipes are recalculated by the
    // caller); those of a measure taken away keep their weight, in grams. New measures get their keys. False
    // when the data file refused a statement.
    [[nodiscard]] bool Save(TfrmData& data, int productSeq);
};

// The read of a product's stored measures, for the snapshot of its rows.
TRowSnapshot::TRead ProductMeasureRows(int productSeq);
