#pragma once

#include "InputLimits.h"
#include "TMeasure.h"
#include "TNutrients.h"
#include "TProductMeasure.h"
#include "TProductNutrients.h"
#include "TRowSnapshot.h"
#include "base/Currency.h"

#include <QString>

// One food of the catalogue: energy and nutrients per 100 g, its own measure, the weight of a piece and the
// grams per millilitre that turn other measures into grams.
class TProduct : public TNutrients {
public:
    int Seq = 0; // 0 for a product not yet saved
    int TableSeq = 0;
    QString Name;
    QString Description; // the full text of a food table's food, read only (empty: none)
    // How the shopping list buys it: MeasureCounted, MeasureWeight or MeasureVolume (0: as its measure
    // says), in packs of this many pieces, grams or millilitres (0: loose), or not at all (tap water).
    int BoughtBy = 0;
    Currency PackSize;
    bool NotBought = false;
    TMeasure Measure;
    int EachGrams = 0;
    Currency SpecificGravity;     // grams per millilitre
    QString ImageFile;            // picture file to store with the product; empty = no picture
    QString GraphicExt;           // the picture's extension with its point
    bool ShowProgress = true;     // show progress while the recipes that use it are recalculated
    TProductMeasureList Measures; // its household measures
    TProductNutrients Nutrients;  // its other nutrients per 100 g

    // Reads the product with that key, its household measures and nutrients; a key without a row leaves texts
    // empty and numbers 0.
    bool Load(TfrmData& data, int seq);
    void SetValues(int seq, int tableSeq, const QString& graphicExt, Currency specificGravity, int eachGrams,
                   const TMeasure* measure, Currency carboPer100g, Currency fatPer100g,
                   Currency proteinPer100g, double kcalPer100g, const QString& name);
    // The weight of a piece and of 100 millilitres as the editors show and take them: whole grams, and grams
    // per millilitre kept to four decimals.
    void SetEachGramsShown(long double grams);
    long double HundredMillilitreGrams() const { return SpecificGravity.Value() * 100; }
    void SetHundredMillilitreGrams(long double grams);
    // The values within their limits; false with the field at fault and a message.
    [[nodiscard]] bool CheckValues(TProductField* field, QString* error) const;
    // Writes the stored picture to the scratch file and makes it the product's ImageFile.
    [[nodiscard]] bool ExtractImage(TfrmData& data);
    // Stores the product, its household measures and nutrients in one transaction; an existing product's
    // recipes are recalculated with it. False with a message when nothing could be stored, also when the
    // stored rows are no longer as `opened` read them (then it tells what became of them).
    [[nodiscard]] bool Save(TfrmData& data, QString* error = nullptr, TRowSnapshot* opened = nullptr);
};

// The stored rows of a product that its editor changes: its own, its household measures and nutrients.
TRowSnapshot ProductRows(TfrmData& data, int seq);
