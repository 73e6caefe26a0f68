/*
 * Reads, checks and stores the household measures of one product, and carries a changed measure on
 * to the rows that use it. Load fills Items; Save compares Items with the keys stored for the
 * product, updates the measures found in both, inserts those not stored yet and takes away the
 * stored ones that Items lacks. Save does not run Check, so a caller checks the list first. The
 * statements run one after another with no transaction opened here, so after a false return it is
 * up to the caller's transaction to undo those already done.
 */
#include "TProductMeasure.h"

#include "InputLimits.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/TRunResult.h"
#include "data/dmData.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The columns of the menu tables that use household measures.
struct TMenuColumns {
    QLatin1String Table;
    // Receives the quantity in grams, while the quantity counted in the measure stays in
    // HouseholdQty and is read from there.
    QLatin1String Qty;
    QLatin1String LanguageSeq;
    QLatin1String HouseholdSeq;
    QLatin1String HouseholdQty;
};
constexpr TMenuColumns MenuTables[] = {
    {QLatin1String("tblCalendar"), QLatin1String("Calendar_Qty"), QLatin1String("Calendar_Language_Seq"),
     QLatin1String("Calendar_ProductMeasure_Seq"), QLatin1String("Calendar_ProductMeasure_Qty")},
    {QLatin1String("tblDayCycle"), QLatin1String("DayCycle_Qty"), QLatin1String("DayCycle_Language_Seq"),
     QLatin1String("DayCycle_ProductMeasure_Seq"), QLatin1String("DayCycle_ProductMeasure_Qty")},
};

// The menu items in a measure weigh by its grams: their quantity in grams is worked out again.
bool WeighMenuItems(TfrmData& data, const TProductMeasure& measure) {
    const TMeasure household = measure.AsMeasure();
    for (const TMenuColumns& t : MenuTables) {
        QSqlQuery rows(data.Database());
        // Placeholders can stand for values but not for names, so the table and its columns are
        // written into the text; they come from the constants above.
        if (!data.OpenQuery(rows,
                            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 = :seq")
                                .arg(t.HouseholdQty, t.Table, t.HouseholdSeq),
                            {{QStringLiteral(":seq"), measure.Seq}})) {
            return false;
        }
        // The rows are collected before the first update, because changing a table while a SELECT
        // on it is still being stepped may show a row twice or miss one.
        QList<std::pair<qint64, Currency>> found;
        while (rows.next()) {
            found.append({rows.value(0).toLongLong(), CurrencyField(rows.value(1))});
        }
        for (const auto& [rowid, qty] : found) {
            // An item keeps its count and gets new grams: with 1 cup at 160 g, an item of 2 cups
            // is to store 320 g, whatever it stored before.
            const TStoredQuantity stored = StoreQuantity(household, qty, 0);
            if (!data.RunSQL(QStringLiteral("UPDATE %1 SET %2 = :qty, %3 = :language WHERE rowid = :row")
                                 .arg(t.Table, t.Qty, t.LanguageSeq),
                             {{QStringLiteral(":qty"), stored.Qty.ToDouble()},
                              {QStringLiteral(":language"), stored.LanguageSeq},
                              {QStringLiteral(":row"), rowid}})) {
                return false;
            }
        }
    }
    return true;
}

// The rows that use a measure taken away keep their grams, in the grams measure they store.
bool ForgetMeasure(TfrmData& data, int seq) {
    // The references are set to 0, the value for no household measure, before the measure itself
    // is deleted. The && chain stops at the first statement refused.
    const QVariantMap key{{QStringLiteral(":seq"), seq}};
    return data.RunSQL(QStringLiteral("UPDATE tblRecipeProduct SET RecipeProduct_ProductMeasure_Seq = 0 "
                                      "WHERE RecipeProduct_ProductMeasure_Seq = :seq"),
                       key) &&
           data.RunSQL(QStringLiteral("UPDATE tblCalendar SET Calendar_ProductMeasure_Seq = 0 "
                                      "WHERE Calendar_ProductMeasure_Seq = :seq"),
                       key) &&
           data.RunSQL(QStringLiteral("UPDATE tblDayCycle SET DayCycle_ProductMeasure_Seq = 0 "
                                      "WHERE DayCycle_ProductMeasure_Seq = :seq"),
                       key) &&
           data.RunSQL(QStringLiteral("DELETE FROM tblProductMeasure WHERE Seq = :seq"), key);
}

} // namespace

// The list is emptied before the read, so after false it holds no measures. Saving such a list
// would take away every stored measure of the product, so the result must be heeded.
bool TProductMeasureList::Load(TfrmData& data, int productSeq) {
    Items.clear();
    QSqlQuery query(data.Database());
    // Measures with the same order number follow each other by key, which gives the same list at
    // each load.
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT Seq, ProductMeasure_Name, ProductMeasure_Amount, "
                                       "ProductMeasure_Grams FROM tblProductMeasure "
                                       "WHERE ProductMeasure_Product_Seq = :product "
                                       "ORDER BY ProductMeasure_Order, Seq"),
                        {{QStringLiteral(":product"), productSeq}})) {
        return false;
    }
    while (query.next()) {
        // The columns are selected in the order of the fields of TProductMeasure, which this
        // initialization relies on; a change of either order needs the other.
        Items.append({query.value(0).toInt(), query.value(1).toString(), CurrencyField(query.value(2)),
                      CurrencyField(query.value(3))});
    }
    return true;
}

// Stops at the first measure refused and changes nothing in the list, since names are trimmed in a
// copy. `row` is written only on a refusal.
bool TProductMeasureList::Check(QString* error, int* row) const {
    // One step of Currency is the least value above zero it can hold, so the ranges below refuse
    // zero and negative figures.
    constexpr long double smallest = 1.0L / Currency::Scale;
    QSet<QString> names;
    for (qsizetype i = 0; i < Items.size(); ++i) {
        const TProductMeasure& measure = Items.at(i);
        // Users count from 1: the measure at index 0 is called number 1 in the message, while
        // `row` gets 0.
        const QString place = Caption("Household measure %1", "Miara domowa %1").arg(i + 1);
        const auto refuse = [&](const QString& reason) {
            if (row != nullptr) {
                *row = static_cast<int>(i);
            }
            return Fail(error, place + QStringLiteral(": ") + reason);
        };
        const QString name = measure.Name.trimmed();
        if (name.isEmpty()) {
            return refuse(Caption("give the measure a name, such as \"cup, chopped\" or \"medium\".",
                                  "podaj nazwę miary, na przykład „szklanka, posiekane” albo „średnia”."));
        }
        // The trimmed name is measured, so spaces around it do not count towards the limit.
        if (name.size() > MaxMeasureNameLength || HasControlCharacters(name)) {
            return refuse(Caption("the name may have at most %1 characters, without line breaks.",
                                  "nazwa może mieć najwyżej %1 znaków, bez końców wiersza.")
                              .arg(MaxMeasureNameLength));
        }
        // Names are compared trimmed and in lower case, so "Cup" and " cup " are alike.
        if (names.contains(name.toLower())) {
            return refuse(Caption("the product has a measure of the name \"%1\" already.",
                                  "produkt ma już miarę o nazwie „%1”.")
                              .arg(name));
        }
        names.insert(name.toLower());
        QString reason;
        if (!CheckRange(measure.Amount.Value(), smallest, MaxQuantity, Caption("Amount", "Ilość"), &reason) ||
            !CheckRange(measure.Grams.Value(), smallest, MaxAmountGrams, Caption("Grams", "Gramy"),
                        &reason)) {
            return refuse(reason);
        }
    }
    return true;
}

bool TProductMeasureList::Save(TfrmData& data, int productSeq) {
    QSet<int> stored;
    {
        // The block ends the life of this query before the writes to the same table begin.
        QSqlQuery query(data.Database());
        if (!data.OpenQuery(
                query,
                QStringLiteral("SELECT Seq FROM tblProductMeasure WHERE ProductMeasure_Product_Seq = :p"),
                {{QStringLiteral(":p"), productSeq}})) {
            return false;
        }
        while (query.next()) {
            stored.insert(query.value(0).toInt());
        }
    }
    QSet<int> kept;
    // The position in Items becomes the stored order, counted from 1, so moving a measure in the
    // list is enough to reorder it.
    for (qsizetype order = 0; order < Items.size(); ++order) {
        TProductMeasure& measure = Items[order];
        measure.Name = measure.Name.trimmed();
        QVariantMap values{{QStringLiteral(":product"), productSeq},
                           {QStringLiteral(":order"), static_cast<int>(order + 1)},
                           {QStringLiteral(":amount"), measure.Amount.ToDouble()},
                           {QStringLiteral(":name"), measure.Name},
                           {QStringLiteral(":grams"), measure.Grams.ToDouble()}};
        // The stored keys decide, not whether Seq is 0: a key the product does not have in the
        // table is inserted as new. With 3 and 4 stored and Items holding 3 and 0, measure 3 is
        // updated, the other inserted and 4 taken away.
        if (stored.contains(measure.Seq)) {
            values.insert(QStringLiteral(":seq"), measure.Seq);
            if (!data.RunSQL(QStringLiteral("UPDATE tblProductMeasure SET ProductMeasure_Order = :order, "
                                            "ProductMeasure_Amount = :amount, ProductMeasure_Name = :name, "
                                            "ProductMeasure_Grams = :grams WHERE Seq = :seq "
                                            "AND ProductMeasure_Product_Seq = :product"),
                             values) ||
                !WeighMenuItems(data, measure)) {
                return false;
            }
            kept.insert(measure.Seq);
            continue;
        }
        TRunResult result;
        if (!data.RunSQL(
                QStringLiteral("INSERT INTO tblProductMeasure (ProductMeasure_Product_Seq, "
                               "ProductMeasure_Order, ProductMeasure_Amount, ProductMeasure_Name, "
                               "ProductMeasure_Grams) VALUES (:product, :order, :amount, :name, :grams)"),
                values, &result)) {
            return false;
        }
        // The new key goes back into the list, so that saving the same list again updates this row
        // instead of inserting a second one.
        measure.Seq = static_cast<int>(result.LastInsertId);
    }
    // Whatever was stored and not updated above has left the list; an empty list takes away all of
    // the product's measures.
    for (int seq : std::as_const(stored)) {
        if (!kept.contains(seq) && !ForgetMeasure(data, seq)) {
            return false;
        }
    }
    return true;
}

// Ordered by key, so that unchanged rows come in the same sequence at each read and can be
// compared.
TRowSnapshot::TRead ProductMeasureRows(int productSeq) {
    return {QStringLiteral(
                "SELECT * FROM tblProductMeasure WHERE ProductMeasure_Product_Seq = :product ORDER BY Seq"),
            {{QStringLiteral(":product"), productSeq}}};
}
