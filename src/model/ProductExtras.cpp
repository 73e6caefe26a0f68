/*
 * Moves a product's description, source, nutrient values and household measures between the data
 * file and the exchange form. In the file nutrients go by key, in the exchange form by code, and
 * the nutrient definitions translate between them. Storing first loads what is there and writes
 * only when something differs. Measures are matched by name, so that one already known keeps its
 * key.
 */
#include "ProductExtras.h"

#include "TProductMeasure.h"
#include "TProductNutrients.h"
#include "data/dmData.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// An empty text is stored as none.
QVariant OptionalText(const QString& text) {
    // An invalid QVariant is bound as SQL NULL.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The measure of that name in the list, or none.
TProductMeasure* NamedMeasure(TProductMeasureList& measures, const QString& name) {
    const auto same =
        std::find_if(measures.Items.begin(), measures.Items.end(), [&](const TProductMeasure& m) {
            return m.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
    // Points into the list itself, so it holds only until the list is changed.
    return same != measures.Items.end() ? &*same : nullptr;
}

bool LoadOrigin(TfrmData& data, int productSeq, TExchangeProductExtras* extras) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT Product_Description, Product_Source, Product_Source_Id FROM "
                                       "tblProduct WHERE Seq = :seq"),
                        {{QStringLiteral(":seq"), productSeq}})) {
        return false;
    }
    // A product without a row is no failure: the texts stay empty and the result is true.
    if (query.next()) {
        extras->Description = query.value(0).toString();
        extras->Source = query.value(1).toString();
        extras->SourceId = query.value(2).toString();
    }
    return true;
}

} // namespace

bool LoadProductExtras(TfrmData& data, const TNutrientDefinitions& nutrients, int productSeq,
                       TExchangeProductExtras* extras) {
    *extras = {};
    TProductNutrients values;
    TProductMeasureList measures;
    // The reads stop at the first failure; nutrients and measures are copied to the extras only
    // after all have succeeded.
    if (!values.Load(data, productSeq) || !measures.Load(data, productSeq) ||
        !LoadOrigin(data, productSeq, extras)) {
        return false;
    }
    for (auto value = values.Values.cbegin(); value != values.Values.cend(); ++value) {
        // A value whose nutrient has no definition is left out, as there is no code to give it.
        if (const TNutrientDefinition* nutrient = nutrients.FindBySeq(value.key())) {
            extras->Nutrients.insert(nutrient->Code, *value);
        }
    }
    for (const TProductMeasure& measure : std::as_const(measures.Items)) {
        extras->Measures.append({measure.Name, measure.Amount, measure.Grams});
    }
    return true;
}

bool StoreProductExtras(TfrmData& data, const TNutrientDefinitions& nutrients, int productSeq,
                        const TExchangeProductExtras& extras, bool* changed) {
    TExchangeProductExtras stored;
    if (!LoadProductExtras(data, nutrients, productSeq, &stored)) {
        return false;
    }
    // The codes as the definitions write them.
    TExchangeProductExtras known = extras;
    // Rebuilt with the definitions' own codes, and without codes they do not know. The comparison
    // below then sees no change merely because a code is unknown or is spelt differently from its
    // definition.
    known.Nutrients.clear();
    for (auto value = extras.Nutrients.cbegin(); value != extras.Nutrients.cend(); ++value) {
        if (const TNutrientDefinition* nutrient = nutrients.FindByCode(value.key())) {
            known.Nutrients.insert(nutrient->Code, *value);
        }
    }
    *changed = known != stored;
    if (!*changed) {
        // Equal extras end here, with nothing written.
        return true;
    }
    TProductNutrients values;
    for (auto value = known.Nutrients.cbegin(); value != known.Nutrients.cend(); ++value) {
        // The lookup needs no null test: each code in this map was taken from a definition just
        // above.
        values.Values.insert(nutrients.FindByCode(value.key())->Seq, *value);
    }
    TProductMeasureList own;
    TProductMeasureList measures;
    if (!own.Load(data, productSeq)) {
        return false;
    }
    for (const TExchangeMeasure& measure : std::as_const(known.Measures)) {
        const TProductMeasure* same = NamedMeasure(own, measure.Name);
        // A measure of the same name passes on its key while its name, amount and grams come from
        // the extras; key 0 marks a new one. Stored measures that the extras lack do not enter the
        // list to be saved.
        measures.Items.append({same != nullptr ? same->Seq : 0, measure.Name, measure.Amount, measure.Grams});
    }
    // Each write runs only if the one before it succeeded. By now changed is already true, so the
    // caller must look at the result first.
    return values.Save(data, productSeq) && measures.Save(data, productSeq) &&
           data.RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Description = :description, "
                                      "Product_Source = :source, Product_Source_Id = :id WHERE Seq = :seq"),
                       {{QStringLiteral(":description"), OptionalText(known.Description)},
                        {QStringLiteral(":source"), OptionalText(known.Source)},
                        {QStringLiteral(":id"), OptionalText(known.SourceId)},
                        {QStringLiteral(":seq"), productSeq}});
}

bool ProductMeasureSeq(TfrmData& data, int productSeq, const TExchangeMeasure& measure, int* seq) {
    TProductMeasureList measures;
    if (!measures.Load(data, productSeq)) {
        return false;
    }
    // The name alone decides: a measure found by name is used even if its amount or grams differ
    // from those given, and nothing is written.
    if (const TProductMeasure* same = NamedMeasure(measures, measure.Name)) {
        *seq = same->Seq;
        return true;
    }
    measures.Items.append({0, measure.Name, measure.Amount, measure.Grams});
    // The key is read back from the last item, so Save has to put the new key into the list and
    // leave the added measure at its end.
    if (!measures.Save(data, productSeq)) {
        return false;
    }
    *seq = measures.Items.constLast().Seq;
    return true;
}
