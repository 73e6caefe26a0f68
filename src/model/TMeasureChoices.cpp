/*
 * Works out the measures offered for a quantity of one product. Load reads the product's row and
 * its household measures and hands them to Build, which filters the general list of measures and
 * appends the household ones. Texts and IndexOf follow the order Build leaves, so a position in a
 * chooser stays valid only until the next Load, Build or Clear.
 */
#include "TMeasureChoices.h"

#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QSqlQuery>

bool TMeasureChoices::Load(TfrmData& data, const TMeasureList& measures, int productSeq,
                           const TMeasure& current) {
    m_items.clear();
    // No product chosen yet is a success with no choices. A failed read leaves the list empty too,
    // but returns false.
    if (productSeq == 0) {
        return true;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity "
                           "FROM tblProduct WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), productSeq}})) {
        return false;
    }
    // A key without a row is not a failure: every value becomes 0 and the weight measures are
    // still offered.
    const bool found = query.next();
    const int own = found ? query.value(0).toInt() : 0;
    const int eachGrams = found ? query.value(1).toInt() : 0;
    const Currency gravity = found ? CurrencyField(query.value(2)) : Currency();
    TProductMeasureList household;
    if (!household.Load(data, productSeq)) {
        return false;
    }
    Build(measures, own, eachGrams, gravity, household, current);
    return true;
}

void TMeasureChoices::Build(const TMeasureList& measures, int ownMeasureSeq, int eachGrams,
                            Currency specificGravity, const TProductMeasureList& household,
                            const TMeasure& current) {
    m_items.clear();
    const TMeasure* own = measures.FindBySeq(ownMeasureSeq);
    // A gravity of 0 or 1 does not count as given, while 0.92 does.
    const bool hasGravity = (own != nullptr && own->MeasureType == MeasureVolume) ||
                            (!specificGravity.IsZero() && specificGravity != Currency::FromWhole(1));
    for (int i = 0; i < measures.Count(); ++i) {
        const TMeasure& measure = measures.At(i);
        const bool offered = measure.MeasureType == MeasureWeight ||
                             (measure.MeasureType == MeasureVolume && hasGravity) ||
                             (measure.MeasureType == MeasureCounted && eachGrams > 0);
        // A household measure's Seq is not compared with the general list's keys; IndexOf looks
        // for it after the household ones are appended.
        if (offered || measure.Seq == ownMeasureSeq ||
            (!current.IsHousehold() && measure.Seq == current.Seq)) {
            m_items.append(measure);
        }
    }
    for (const TProductMeasure& measure : household.Items) {
        m_items.append(measure.AsMeasure());
    }
    // A household measure the quantity is in that the product no longer has stays, so that it shows.
    if (current.IsHousehold() && IndexOf(current) < 0) {
        m_items.append(current);
    }
}

QStringList TMeasureChoices::Texts() const {
    QStringList texts;
    for (const TMeasure& measure : m_items) {
        texts.append(measure.ChoiceText());
    }
    return texts;
}

int TMeasureChoices::IndexOf(const TMeasure& measure) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items.at(i).SameAs(measure)) {
            return i;
        }
    }
    return -1;
}
