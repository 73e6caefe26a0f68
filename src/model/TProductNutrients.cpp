#include "TProductNutrients.h"

#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QSqlQuery>

bool TProductNutrients::Load(TfrmData& data, int productSeq) {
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
    if (!data.RunSQL(
            QStringLiteral("DELETE FROM tblProductNutrient WHERE ProductNutrient_Product_Seq = :seq"),
            {{QStringLiteral(":seq"), productSeq}})) {
        return false;
    }
    for (auto value = Values.cbegin(); value != Values.cend(); ++value) {
        if (!data.RunSQL(
                QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                               "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES (:seq, "
                               ":nutrient, :value)"),
                {{QStringLiteral(":seq"), productSeq},
                 {QStringLiteral(":nutrient"), value.key()},
                 {QStringLiteral(":value"), value->ToDouble()}})) {
            return false;
        }
    }
    return true;
}

TRowSnapshot::TRead ProductNutrientRows(int productSeq) {
    return {QStringLiteral("SELECT ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g FROM "
                           "tblProductNutrient WHERE ProductNutrient_Product_Seq = :seq ORDER BY "
                           "ProductNutrient_Nutrient_Seq"),
            {{QStringLiteral(":seq"), productSeq}}};
}
