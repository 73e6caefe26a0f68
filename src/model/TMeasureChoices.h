#pragma once

#include "TMeasure.h"
#include "TProductMeasure.h"

#include <QList>
#include <QStringList>

class TfrmData;

// The measures a quantity of a product can be given in, as the choosers of quantities offer them: the
// weight measures always, the volume measures when the product has grams per millilitre (its own measure is
// a volume, or its grams per millilitre are other than the 1 that stands for none given), the counted
// measures when it has a weight of a piece, then its household measures. The product's own measure and the
// measure the quantity is in now are always among them.
class TMeasureChoices {
public:
    // The choices for a product by its key and the measure its quantity is in now (none for a product not
    // chosen yet). False when the product or its household measures could not be read.
    [[nodiscard]] bool Load(TfrmData& data, const TMeasureList& measures, int productSeq,
                            const TMeasure& current);
    // The choices for a product's own measure, weight of a piece, grams per millilitre and household
    // measures.
    void Build(const TMeasureList& measures, int ownMeasureSeq, int eachGrams, Currency specificGravity,
               const TProductMeasureList& household, const TMeasure& current);
    void Clear() { m_items.clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    const TMeasure& At(int index) const { return m_items.at(index); }
    // The choice at a position of the chooser; an empty measure for none (-1).
    TMeasure Chosen(int index) const { return index >= 0 && index < Count() ? At(index) : TMeasure(); }
    // The texts of the choices in their order (TMeasure::ChoiceText).
    QStringList Texts() const;
    // The position of a measure among the choices, -1 when it is none of them.
    int IndexOf(const TMeasure& measure) const;

private:
    QList<TMeasure> m_items;
};
