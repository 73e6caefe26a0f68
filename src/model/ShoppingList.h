#pragma once

#include "base/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

class TfrmData;

// ---- What to buy: the shopping list of the included persons over a period ----

// The period unit of a shopping request, as the page's selection box indexes it.
constexpr int ShoppingDays = 0;
constexpr int ShoppingWeeks = 1;

// What the shopping page asks for.
struct TShoppingRequest {
    double Count = 1;                // how many days or weeks (rounded to a whole number, halves to even)
    int DaysOrWeeks = ShoppingWeeks; // ShoppingDays or ShoppingWeeks
    QDate StartDate;                 // the first day of the period
    QString StartDateText;           // the start date as the page shows it; empty: the locale's short date
    QString PeopleText;              // the text that ends the heading ("for selected people")
};

// The longest period a list covers: ten years (with their leap days), in days and in whole weeks.
constexpr int MaxShoppingDays = 3653;
constexpr int MaxShoppingWeeks = MaxShoppingDays / 7;

// How much of a product to buy: the amount in buying units and the unit's text.
struct TBuyingAmount {
    Currency Qty;
    QString UnitText;
    bool Known = true; // false for a measure type without buying units (the row keeps no amount)
};

// The buying amount of an amount in base units of a measure type: pieces stay as they are (the caller
// names them); grams below 1000 (rounded to whole grams) stay grams, "g", otherwise kilograms with four
// decimals, "kg"; millilitres likewise "mL" or "L".
TBuyingAmount BuyingAmount(int measureType, Currency units);

// The word for a number of pieces of a counted measure, agreeing with the number ("1 slice", "14 slices");
// the measure's name for a measure without words of its own.
QString CountedUnitWord(int measureSeq, Currency pieces);

// The number of days of a request: 1 or 7 times the count rounded to a whole number (halves to even);
// 0 for a count of 0 or less. None for a period longer than MaxShoppingDays (or a count that is no number).
std::optional<int> ShoppingDayCount(double count, int daysOrWeeks);

// The heading of the list: "Shopping list for 2 weeks starting from 14/01/2004 for selected people", in
// the loaded language, with the unit word that agrees with the count.
QString ShoppingHeading(const TShoppingRequest& request);

// Prepares the list of what the included persons (Person_People 1, in the order of the persons list) eat
// on the days of the request, each person's day as the calendar page shows it, recipes broken down into
// their ingredients, and replaces the stored list and its heading row in one transaction. Each amount is
// counted exactly to four decimals (halves to even); a product's amounts add up in the type it is bought by
// (ShoppingBuying.h: pieces, grams or millilitres, pieces weighed by the piece weight and millilitres by the
// grams per millilitre), amounts that cannot be turned into it keeping a row of their own, and the row says
// what to buy (whole pieces, packs, g or kg, mL or L, "a little") with the exact need beside it. A product
// eaten only in a measure that weighs nothing is listed "to taste"; products that need no buying are left
// out and named in the heading row (ShoppingHeader_Not_Bought, one a line).
// The progress window shows the run and lets the user cancel it. False, with the stored list and heading
// untouched, when the period is too long, the run failed or the user cancelled: `error` then holds the
// message for the user, and is empty when the user cancelled. The heading text goes to `heading` when
// given.
[[nodiscard]] bool PrepareShoppingList(TfrmData& data, const TShoppingRequest& request,
                                       QString* heading = nullptr, QString* error = nullptr);

// Includes or excludes one person (stored flag and the persons list).
[[nodiscard]] bool SetPersonIncluded(TfrmData& data, int personSeq, bool included);
// Includes or excludes everybody.
[[nodiscard]] bool SetEveryoneIncluded(TfrmData& data, bool included);
