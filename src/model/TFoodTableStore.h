#pragma once

#include "FoodRecord.h"
#include "TImportStatements.h"
#include "TNutrientDefinitions.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

class TfrmData;

// Stores the foods of a food table in the catalogue, inside the caller's transaction: the products and
// product tables are looked up in maps read once, and the statements are prepared once. Each operation
// returns false when the data file refused a statement; Error() says why.
class TFoodTableStore : public TImportStatements {
public:
    TFoodTableStore(TfrmData& data, const TFoodTable& table) : TImportStatements(data), m_table(table) {}

    bool Prepare();
    // The product the food is already in the catalogue as, 0 for none.
    int Existing(const TFoodRecord& food) const;
    bool Insert(const TFoodRecord& food);
    // Rewrites a product from the food, its household measures (a measure of the same name keeps its key)
    // and the nutrients the table has columns for (one the food lacks is no longer measured; the others
    // stay); `changed` tells whether its values, nutrients or the weights of its measures differ now.
    bool Update(int seq, const TFoodRecord& food, bool* changed);

    int TablesAdded() const { return m_tablesAdded; }

private:
    using TImportStatements::Prepare;
    bool TableSeq(const QString& name, int* seq);
    // The values both statements write, in their order.
    bool Values(const TFoodRecord& food, QVariantList* values);
    // Stores the household measures of the food with the product's; `changed` tells whether a weight differs.
    bool StoreMeasures(int seq, const TFoodRecord& food, bool* changed);
    // The food's nutrients by their keys (their amounts already in the units of the definitions).
    TNutrientValues NutrientValues(const TFoodRecord& food) const;
    bool InsertNutrients(int seq, const TNutrientValues& values);
    bool StoreNutrients(int seq, const TFoodRecord& food, bool* changed);

    const TFoodTable& m_table;
    int m_tablesAdded = 0;
    int m_countedMeasure = 0;
    int m_gramMeasure = 0;
    QHash<QString, int> m_byName;
    QHash<int, QString> m_names;
    QHash<QString, int> m_bySourceId;
    QHash<QString, int> m_tables;
    QHash<QString, int> m_nutrients; // the keys of the nutrients by their codes
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_updateOrigin;
    QSqlQuery m_insertTable;
    QSqlQuery m_insertMeasure;
    QSqlQuery m_insertNutrient;
    QSqlQuery m_deleteNutrients;
};
