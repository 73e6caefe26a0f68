/*
 * Turns the one stored heading row back into the request, heading and names that WriteList saved
 * with the list.
 */
#include "ShoppingHeader.h"

#include "base/Failure.h"
#include "data/dmData.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

bool ReadLastShoppingRequest(TfrmData& data, TStoredShoppingRequest& stored, QString* error) {
    stored = {};
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query, QStringLiteral("SELECT ShoppingHeader_Number, ShoppingHeader_DayWeek, "
                                  "ShoppingHeader_Starting, ShoppingHeader_Text, ShoppingHeader_Not_Bought "
                                  "FROM tblShoppingHeader WHERE ShoppingHeader_Link = 0"))) {
        return Fail(error, query.lastError().text());
    }
    if (!query.next()) {
        // No row and a failed fetch both end here; only a valid lastError makes it a failure,
        // otherwise Found stays false.
        return query.lastError().isValid() ? Fail(error, query.lastError().text()) : true;
    }
    stored.Found = true;
    stored.Request.Count = query.value(0).toInt();
    stored.Request.DaysOrWeeks = std::clamp(query.value(1).toInt(), ShoppingDays, ShoppingWeeks);
    stored.Request.StartDate = QDate::fromString(query.value(2).toString(), Qt::ISODate);
    stored.Heading = query.value(3).toString();
    // Names were joined by line breaks, or NULL for none; skipping empty parts makes NULL an empty
    // list, not one blank name.
    stored.NotBought = query.value(4).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}
