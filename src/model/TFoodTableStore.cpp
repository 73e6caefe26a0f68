/*
 * Matches the foods of one food table to the products of the catalogue and writes them as new or
 * changed products. Prepare comes first, since it fills the maps and readies the statements that
 * the other methods depend on. Existing then gives the key of a food's product, and the food goes
 * to Insert when that is 0 or to Update when it is not. Both take their common columns from Values
 * and note new names in the maps, so a later food of the same run finds what an earlier one
 * stored.
 */
#include "TFoodTableStore.h"

#include "NameKey.h"
#include "TProductNutrients.h"
#include "base/Currency.h"
#include "data/dmData.h"

#include <algorithm>

namespace {

// An empty text is stored as none.
QVariant OptionalText(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// The reads and prepares form one chain of &&, so the first refusal ends it with its text in
// m_error.
bool TFoodTableStore::Prepare() {
    // Read from the highest key down, so that the lowest key of a name is the one kept, as a look-up by name
    // in the data file finds it.
    const QString family = m_table.Family;
    const auto product = [this, &family](const QSqlQuery& row) {
        const int seq = row.value(0).toInt();
        // A later insert replaces the earlier one: rows of one name with the keys 9 and then 4
        // leave 4 in the map.
        m_byName.insert(NameKey(row.value(1).toString()), seq);
        m_names.insert(seq, row.value(1).toString());
        const QString source = row.value(2).toString();
        const QString id = row.value(3).toString();
        // A source id counts only within the table's own family, so that an equal id from another
        // family is not taken for the same food. The test for an empty family is needed because a
        // text starts with the empty one, which would let foreign ids in.
        if (!id.isEmpty() && !family.isEmpty() && source.startsWith(family)) {
            m_bySourceId.insert(id, seq);
        }
    };
    const auto table = [this](const QSqlQuery& row) {
        m_tables.insert(NameKey(row.value(1).toString()), row.value(0).toInt());
    };
    // Makes a row handler that overwrites the key with each row; with the highest key read first,
    // the lowest one remains. When no row comes, the member keeps its 0.
    const auto measure = [](int* seq) {
        return [seq](const QSqlQuery& row) { *seq = row.value(0).toInt(); };
    };
    return ReadAll(
               QStringLiteral("SELECT Seq, Product_Name, Product_Source, Product_Source_Id FROM tblProduct "
                              "ORDER BY Seq DESC"),
               product) &&
           ReadAll(QStringLiteral("SELECT Seq, ProductTable_Name FROM tblProductTable ORDER BY Seq DESC"),
                   table) &&
           ReadAll(QStringLiteral("SELECT Seq, Nutrient_Code FROM tblNutrient"),
                   [this](const QSqlQuery& row) {
                       // The codes are folded to upper case here and again at each look-up, so the
                       // two must change together.
                       m_nutrients.insert(row.value(1).toString().toUpper(), row.value(0).toInt());
                   }) &&
           ReadAll(QStringLiteral("SELECT Seq FROM tblMeasure WHERE Measure_Type = 1 ORDER BY Seq DESC"),
                   measure(&m_countedMeasure)) &&
           ReadAll(QStringLiteral("SELECT Seq FROM tblMeasure WHERE Measure_Type = 2 AND Measure_Units = 1 "
                                  "ORDER BY Seq DESC"),
                   measure(&m_gramMeasure)) &&
           Prepare(m_insert,
                   QStringLiteral("INSERT INTO tblProduct (Product_Table_Seq, Product_Kcal_Per100g, "
                                  "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                                  "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity, "
                                  "Product_Name, Product_Source, Product_Source_Id, Product_Description, "
                                  "Product_Not_Bought) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           // The row is written only when a value differs, which tells the products whose recipes need
           // recalculating.
           Prepare(m_update,
                   QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = ?, Product_Kcal_Per100g = ?, "
                                  "Product_Protein_Per100g = ?, Product_Fat_Per100g = ?, "
                                  "Product_Carbo_Per100g = ?, Product_Measure_Seq = ?, "
                                  "Product_Each_Grams = ?, Product_Specific_Gravity = ? WHERE Seq = ? "
                                  "AND NOT (Product_Table_Seq IS NOT DISTINCT FROM ? AND "
                                  "Product_Kcal_Per100g IS NOT DISTINCT FROM ? AND "
                                  "Product_Protein_Per100g IS NOT DISTINCT FROM ? AND Product_Fat_Per100g IS "
                                  "NOT DISTINCT FROM ? AND "
                                  "Product_Carbo_Per100g IS NOT DISTINCT FROM ? AND Product_Measure_Seq IS "
                                  "NOT DISTINCT FROM ? AND "
                                  "Product_Each_Grams IS NOT DISTINCT FROM ? AND Product_Specific_Gravity IS "
                                  "NOT DISTINCT FROM ?)")) &&
           Prepare(m_updateOrigin,
                   QStringLiteral("UPDATE tblProduct SET Product_Name = ?, Product_Source = ?, "
                                  "Product_Source_Id = ?, Product_Description = ? WHERE Seq = ?")) &&
           Prepare(m_insertTable,
                   QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (?)")) &&
           Prepare(m_insertMeasure,
                   QStringLiteral(
                       "INSERT INTO tblProductMeasure (ProductMeasure_Product_Seq, ProductMeasure_Order, "
                       "ProductMeasure_Amount, ProductMeasure_Name, ProductMeasure_Grams) "
                       "VALUES (?, ?, ?, ?, ?)")) &&
           Prepare(
               m_insertNutrient,
               QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                              "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES (?, ?, ?)")) &&
           Prepare(m_deleteNutrients,
                   QStringLiteral("DELETE FROM tblProductNutrient WHERE ProductNutrient_Product_Seq = ?"));
}

// The source id goes before the name, so a food renamed in a newer release is still recognized. A
// food whose id is not in the map falls back on its name, and an unknown name gives 0.
int TFoodTableStore::Existing(const TFoodRecord& food) const {
    if (!food.SourceId.isEmpty()) {
        if (const auto found = m_bySourceId.constFind(food.SourceId); found != m_bySourceId.cend()) {
            return *found;
        }
    }
    return m_byName.value(NameKey(food.Name));
}

// An empty name is a success with key 0, not an error. The other names are looked up first and
// added to the data file only when missing.
bool TFoodTableStore::TableSeq(const QString& name, int* seq) {
    *seq = 0;
    if (name.isEmpty()) {
        return true;
    }
    const QString key = NameKey(name);
    if (const auto found = m_tables.constFind(key); found != m_tables.cend()) {
        *seq = *found;
        return true;
    }
    if (!Exec(m_insertTable, {name})) {
        return false;
    }
    *seq = m_insertTable.lastInsertId().toInt();
    // Without this entry the next food of the same group would add the table a second time.
    m_tables.insert(key, *seq);
    ++m_tablesAdded;
    return true;
}

// The order of these eight values is bound by position: it must match the first eight columns of
// m_insert and both the SET list and the comparison list of m_update. The call may also add a
// product table, through TableSeq.
bool TFoodTableStore::Values(const TFoodRecord& food, QVariantList* values) {
    int tableSeq = 0;
    if (!TableSeq(food.Group, &tableSeq)) {
        return false;
    }
    // The counted measure needs both a weight for one piece and such a measure in the data file.
    // With EachGrams 50 it is chosen if its key is known; with EachGrams 0 the product is measured
    // in grams.
    const int measure = food.EachGrams > 0 && m_countedMeasure != 0 ? m_countedMeasure : m_gramMeasure;
    // A product stores 1 for a grams per millilitre it does not know.
    const Currency gravity = food.SpecificGravity.IsZero() ? Currency::FromWhole(1) : food.SpecificGravity;
    *values = {tableSeq,
               food.KcalPer100g,
               food.ProteinPer100g.ToDouble(),
               food.FatPer100g.ToDouble(),
               food.CarboPer100g.ToDouble(),
               measure,
               food.EachGrams,
               gravity.ToDouble()};
    return true;
}

// The product goes in first, because the rows of its measures and nutrients carry the key the data
// file gives it.
bool TFoodTableStore::Insert(const TFoodRecord& food) {
    QVariantList values;
    if (!Values(food, &values) ||
        !Exec(m_insert, values + QVariantList{food.Name, m_table.Source, OptionalText(food.SourceId),
                                              OptionalText(food.Description), food.NotBought ? 1 : 0})) {
        return false;
    }
    const int seq = m_insert.lastInsertId().toInt();
    for (qsizetype order = 0; order < food.Measures.size(); ++order) {
        const TProductMeasure& measure = food.Measures.at(order);
        // The stored order counts from 1, so the measure at index 0 gets order 1.
        if (!Exec(m_insertMeasure, {seq, static_cast<int>(order + 1), measure.Amount.ToDouble(), measure.Name,
                                    measure.Grams.ToDouble()})) {
            return false;
        }
    }
    if (!InsertNutrients(seq, NutrientValues(food))) {
        return false;
    }
    // The maps learn of the product only after all its rows are stored. From then on Existing
    // finds it by name or id, so a repeated food is not inserted twice.
    m_byName.insert(NameKey(food.Name), seq);
    m_names.insert(seq, food.Name);
    if (!food.SourceId.isEmpty()) {
        m_bySourceId.insert(food.SourceId, seq);
    }
    return true;
}

// Writes the values, measures and nutrients first, and the name and origin last. Only the first
// three decide `changed`.
bool TFoodTableStore::Update(int seq, const TFoodRecord& food, bool* changed) {
    QVariantList values;
    // The values are bound twice, around the key: 8 to set, 1 for the key and 8 to compare with,
    // which fills the 17 placeholders of m_update.
    if (!Values(food, &values) || !Exec(m_update, values + QVariantList{seq} + values)) {
        return false;
    }
    // The two store methods set their flag only when they find a difference, so both flags must
    // start as false.
    bool measuresChanged = false;
    bool nutrientsChanged = false;
    if (!StoreMeasures(seq, food, &measuresChanged) || !StoreNutrients(seq, food, &nutrientsChanged)) {
        return false;
    }
    *changed = m_update.numRowsAffected() > 0 || measuresChanged || nutrientsChanged;
    // The catalogue's own spelling of the name stays. A food found by its key may have a new name in this
    // release; it takes it unless another product has it.
    const QString stored = m_names.value(seq);
    const int named = m_byName.value(NameKey(food.Name));
    QString name = food.Name;
    // For a product stored as "Apple", the food name "Apple, raw" is taken when no product has it,
    // but "Apple" stays when the map gives that name to another key.
    if (NameKey(stored) == NameKey(food.Name) || (named != 0 && named != seq)) {
        name = stored;
    } else {
        // The old name is dropped so that a later food of that name is not matched to this
        // product. The entry may belong to another product of the same name, and then it has to
        // stay.
        if (m_byName.value(NameKey(stored)) == seq) {
            m_byName.remove(NameKey(stored));
        }
        m_byName.insert(NameKey(name), seq);
        m_names.insert(seq, name);
    }
    // This runs even when no value differed, so a new description or source is stored without
    // `changed` being set.
    return Exec(m_updateOrigin,
                {name, m_table.Source, OptionalText(food.SourceId), OptionalText(food.Description), seq});
}

bool TFoodTableStore::StoreMeasures(int seq, const TFoodRecord& food, bool* changed) {
    if (food.Measures.isEmpty()) {
        return true; // a table without household measures leaves the product's own as they are
    }
    TProductMeasureList measures;
    if (!measures.Load(m_data, seq)) {
        // Load and Save do not go through Exec, so their error text has to be copied for Error()
        // to report it.
        m_error = m_data.LastError();
        return false;
    }
    // A measure of the table takes the place of the product's measure of its name, which keeps its key; the
    // product's other measures (added by the user, or gone from this release) stay.
    for (const TProductMeasure& measure : food.Measures) {
        const auto same =
            std::find_if(measures.Items.begin(), measures.Items.end(), [&](const TProductMeasure& own) {
                return own.Name.compare(measure.Name, Qt::CaseInsensitive) == 0;
            });
        if (same == measures.Items.end()) {
            // An added measure does not set `changed`; only a different amount or weight of a
            // measure already in the list does. As the list grows during the loop, a second
            // measure of the same name in the food overwrites the one just added.
            measures.Items.append(measure);
            continue;
        }
        *changed = *changed || same->Amount != measure.Amount || same->Grams != measure.Grams;
        same->Name = measure.Name;
        same->Amount = measure.Amount;
        same->Grams = measure.Grams;
    }
    if (!measures.Save(m_data, seq)) {
        m_error = m_data.LastError();
        return false;
    }
    return true;
}

TNutrientValues TFoodTableStore::NutrientValues(const TFoodRecord& food) const {
    TNutrientValues values;
    for (const TFoodNutrient& nutrient : food.Nutrients) {
        // A code without a definition gives key 0 and is skipped, so it fails neither the food nor
        // the import.
        if (const int key = m_nutrients.value(nutrient.Code.toUpper()); key != 0) {
            values.insert(key, Currency::FromValue(nutrient.Amount));
        }
    }
    return values;
}

// Adds rows without looking for existing ones, so the product must be new or have had its
// nutrients deleted just before.
bool TFoodTableStore::InsertNutrients(int seq, const TNutrientValues& values) {
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (!Exec(m_insertNutrient, {seq, value.key(), value->ToDouble()})) {
            return false;
        }
    }
    return true;
}

bool TFoodTableStore::StoreNutrients(int seq, const TFoodRecord& food, bool* changed) {
    TProductNutrients stored;
    if (!stored.Load(m_data, seq)) {
        m_error = m_data.LastError();
        return false;
    }
    // The nutrients the table has columns for are as it gives them now; the product's others stay.
    TNutrientValues values = stored.Values;
    // Suppose the product has nutrients 1, 2 and 7, the table has columns for 1 and 2, and the
    // food gives only 1. Then 1 gets the new amount, 2 disappears and 7 stays.
    for (const QString& code : m_table.NutrientCodes) {
        values.remove(m_nutrients.value(code.toUpper()));
    }
    values.insert(NutrientValues(food));
    // Equal sets need no writing, and `changed` stays as the caller set it.
    if (values == stored.Values) {
        return true;
    }
    *changed = true;
    // The whole set is rewritten. `values` also holds the nutrients the table does not cover, so
    // deleting all rows first loses none of them.
    return Exec(m_deleteNutrients, {seq}) && InsertNutrients(seq, values);
}
