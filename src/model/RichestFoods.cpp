/*
 * Ranks the catalogue's products by how much of one nutrient they hold, once by weight and once by
 * energy. ReadRichestFoods runs the same query twice through ReadOrdered, changing only the extra
 * condition and the sort expression. Each list is cut to `count` separately, so a food may stand
 * in both or in just one.
 */
#include "RichestFoods.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QSqlQuery>

namespace {

// The products with a measured value above zero, ordered by `order`, the first `count` of them.
bool ReadOrdered(TfrmData& data, const QString& where, const QString& order, int nutrientSeq, int count,
                 QList<TRichFood>* foods) {
    QSqlQuery query(data.Database());
    // `where` and `order` are joined into the SQL because expressions cannot be bound; `where`
    // must begin with " AND" and `order` be a single expression, as DESC follows it. Name and key
    // settle ties, so the limit cuts at the same place each time.
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT p.Seq, p.Product_Name, n.ProductNutrient_Per100g, "
                                       "p.Product_Kcal_Per100g FROM tblProductNutrient n JOIN tblProduct p "
                                       "ON p.Seq = n.ProductNutrient_Product_Seq WHERE "
                                       "n.ProductNutrient_Nutrient_Seq = :nutrient AND "
                                       "n.ProductNutrient_Per100g > 0") +
                            where + QStringLiteral(" ORDER BY ") + order +
                            QStringLiteral(" DESC, p.Product_Name, p.Seq LIMIT :count"),
                        {{QStringLiteral(":nutrient"), nutrientSeq}, {QStringLiteral(":count"), count}})) {
        return false;
    }
    foods->clear();
    while (query.next()) {
        foods->append({query.value(0).toInt(), query.value(1).toString(), CurrencyField(query.value(2)),
                       query.value(3).toDouble()});
    }
    return true;
}

} // namespace

double TRichFood::Per100kcal() const {
    // With 12 units per 100 g and 50 kcal per 100 g, this gives 12 * 100 / 50 = 24 units per 100
    // kcal.
    return KcalPer100g > 0 ? Per100g.ToDouble() * 100.0 / KcalPer100g : 0;
}

bool ReadRichestFoods(TfrmData& data, int nutrientSeq, int count, TRichestFoods* foods, QString* error) {
    *foods = {};
    // The second query leaves out products without energy, which would otherwise be divided by
    // zero. Its ratio lacks the factor 100 of Per100kcal(), which does not alter the order. If the
    // first query fails, the second is not run.
    const bool read = ReadOrdered(data, QString(), QStringLiteral("n.ProductNutrient_Per100g"), nutrientSeq,
                                  count, &foods->ByWeight) &&
                      ReadOrdered(data, QStringLiteral(" AND p.Product_Kcal_Per100g > 0"),
                                  QStringLiteral("n.ProductNutrient_Per100g / p.Product_Kcal_Per100g"),
                                  nutrientSeq, count, &foods->ByEnergy);
    return read || Fail(error, Caption("The catalogue's foods could not be read: %1",
                                       "Nie można odczytać produktów katalogu: %1")
                                   .arg(data.LastError()));
}
