/*
 * Records how much of a shopping row is already at home and works out again what is left to buy.
 * SetAtHome reads the row with its product's buying facts, subtracts the stock from the need, has
 * BuyingFor word the remainder and writes the result back. Reading and writing share one
 * transaction. The stored need itself is not changed, so a later entry starts again from the full
 * need and replaces the earlier one.
 */
#include "ShoppingAtHome.h"

#include "ShoppingBuying.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlQuery>

namespace {

QString Refused(const TfrmData& data) {
    return Caption("What is at home could not be stored: %1", "Nie można zapisać, co jest w domu: %1")
        .arg(data.LastError());
}

} // namespace

bool SetAtHome(TfrmData& data, int productSeq, int measureType, Currency atHome, QString* error) {
    if (atHome.Raw() < 0) {
        return Fail(error, Caption("What is at home cannot be less than nothing.",
                                   "To, co jest w domu, nie może być mniejsze od zera."));
    }
    TTransaction transaction(data);
    QSqlQuery row(data.Database());
    const QVariantMap keys = {{QStringLiteral(":product"), productSeq},
                              {QStringLiteral(":type"), measureType}};
    // The measure is joined with LEFT JOIN so that a product without one still yields its row; its
    // measure type then reads as 0.
    if (!transaction.IsActive() ||
        !data.OpenQuery(
            row,
            QStringLiteral("SELECT s.Shopping_Units, p.Product_Measure_Seq, p.Product_Bought_By, "
                           "p.Product_Pack_Size, m.Measure_Type FROM tblShopping s "
                           "JOIN tblProduct p ON p.Seq = s.Shopping_Product_Seq "
                           "LEFT JOIN tblMeasure m ON m.Seq = p.Product_Measure_Seq "
                           "WHERE s.Shopping_Product_Seq = :product AND s.Shopping_Measure_Type = :type"),
            keys)) {
        return Fail(error, Refused(data));
    }
    if (!row.next()) {
        return Fail(error, Caption("The shopping list has no such row any more; prepare it again.",
                                   "Na liście zakupów nie ma już tego wiersza; przygotuj ją ponownie."));
    }
    const Currency need = CurrencyField(row.value(0));
    // Only the facts that BoughtByType and the lines below use are filled in; converting between
    // types would need the piece weight and gravity as well.
    TBuyingFacts product;
    product.MeasureSeq = row.value(1).toInt();
    product.BoughtBy = row.value(2).toInt();
    product.PackSize = CurrencyField(row.value(3));
    product.MeasureType = row.value(4).toInt();
    // The pack size is in units of the type the product is bought by. A row of another type, such
    // as grams of something bought by the piece, gets zero, which BuyingFor takes as no packs.
    const Currency packs = measureType == BoughtByType(product) ? product.PackSize : Currency();
    // Need 1000 g with 300 g at home leaves 700 g, which in packs of 500 g means 2 packs. With
    // 1200 g at home it leaves zero, not -200.
    const Currency remaining =
        need.Raw() > atHome.Raw() ? Currency::FromRaw(need.Raw() - atHome.Raw()) : Currency();
    TBuying buying = BuyingFor(measureType, remaining, packs, PieceMeasure(product.MeasureSeq, 0));
    // BuyingFor would word a zero remainder as zero packs or units, so its answer is replaced.
    if (remaining.IsZero()) {
        buying = {Currency(), Caption("enough at home", "wystarczy to, co w domu"), QString()};
    }
    QVariantMap values = keys;
    values.insert(QStringLiteral(":atHome"), atHome.ToDouble());
    values.insert(QStringLiteral(":buy"), buying.BuyQty.ToDouble());
    values.insert(QStringLiteral(":text"), buying.UnitText);
    // An empty need text is stored as NULL.
    values.insert(QStringLiteral(":need"),
                  buying.NeedText.isEmpty() ? QVariant() : QVariant(buying.NeedText));
    if (!data.RunSQL(
            QStringLiteral("UPDATE tblShopping SET Shopping_At_Home = :atHome, Shopping_Buy_Qty = :buy, "
                           "Shopping_Measure_Text = :text, Shopping_Need_Text = :need "
                           "WHERE Shopping_Product_Seq = :product AND Shopping_Measure_Type = :type"),
            values) ||
        !transaction.Commit()) {
        return Fail(error, Refused(data));
    }
    return true;
}
