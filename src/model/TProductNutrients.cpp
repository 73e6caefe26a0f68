/*
 * Reads and stores the values per 100 g of one product as a map from nutrient key to value. Save
 * reads the stored map with Load and compares the two by key, so that it deletes, inserts and
 * updates only where they differ. It opens no transaction, so undoing a save that fails halfway is
 * left to the caller's.
 */
#include "TProductNutrients.h"

#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QSqlQuery>

bool TProductNutrients::Load(TfrmData& data, int productSeq) {
    // After a failed read the map is empty, and saving it would delete all the stored values; a
    // false result must not be followed by a save.
    Values.clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g FROM "
                                       "tblProductNutrient WHERE ProductNutrient_Product_Seq = :seq"),
                        {{QStringLiteral(":seq"), productSeq}})) {
        return false;
    }
    while (query.next()) {
        Values.insert(query.value(0).toInt(), CurrencyField(query.value(1)));
    }
    return true;
}

bool TProductNutrients::Save(TfrmData& data, int productSeq) const {
    // Only what differs from the stored values is written: a product saved with its nutrients as they were
    // writes none of them.
    TProductNutrients stored;
    // Without the stored values there is nothing to compare with, so nothing is written.
    if (!stored.Load(data, productSeq)) {
        return false;
    }
    // The insert and the update bind the same three values; the delete has no :value and is run
    // without this helper.
    const auto run = [&](const QString& sql, int nutrient, Currency value) {
        return data.RunSQL(sql, {{QStringLiteral(":seq"), productSeq},
                                 {QStringLiteral(":nutrient"), nutrient},
                                 {QStringLiteral(":value"), value.ToDouble()}});
    };
    // With nutrients 1 and 2 stored and Values holding 2 and 3, this loop deletes 1; the next
    // inserts 3 and updates 2 if its value differs.
    for (auto value = stored.Values.cbegin(); value != stored.Values.cend(); ++value) {
        if (!Values.contains(value.key()) &&
            !data.RunSQL(
                QStringLiteral("DELETE FROM tblProductNutrient WHERE ProductNutrient_Product_Seq = "
                               ":seq AND ProductNutrient_Nutrient_Seq = :nutrient"),
                {{QStringLiteral(":seq"), productSeq}, {QStringLiteral(":nutrient"), value.key()}})) {
            return false;
        }
    }
    for (auto value = Values.cbegin(); value != Values.cend(); ++value) {
        // A value of 0 is still a value and keeps its row; only a key absent from Values removes
        // one.
        const auto was = stored.Values.constFind(value.key());
        if (was == stored.Values.cend()) {
            if (!run(QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                    "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES (:seq, "
                                    ":nutrient, :value)"),
                     value.key(), *value)) {
                return false;
            }
        } else if (*was != *value &&
                   !run(
                       QStringLiteral("UPDATE tblProductNutrient SET ProductNutrient_Per100g = :value WHERE "
                                      "ProductNutrient_Product_Seq = :seq AND ProductNutrient_Nutrient_Seq = "
                                      ":nutrient"),
                       value.key(), *value)) {
            return false;
        }
    }
    return true;
}

// The order by nutrient makes two reads of unchanged rows come out alike.
TRowSnapshot::TRead ProductNutrientRows(int productSeq) {
    return {QStringLiteral("SELECT ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g FROM "
                           "tblProductNutrient WHERE ProductNutrient_Product_Seq = :seq ORDER BY "
                           "ProductNutrient_Nutrient_Seq"),
            {{QStringLiteral(":seq"), productSeq}}};
}
