#include "ShoppingList.h"

#include "ShoppingBuying.h"
#include "TMealMenu.h"
#include "TMeasure.h"
#include "TPerson.h"
#include "base/Currency.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/NameOrder.h"
#include "base/Progress.h"
#include "base/QuantityWords.h"
#include "base/Rounding.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "data/CurrencyField.h"
#include "data/KeyList.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A whole number of a row: SQLite gives them as 64-bit numbers, which read as such need no conversion (the
// list reads tens of thousands of them).
int WholeField(const QVariant& value) {
    return static_cast<int>(value.toLongLong());
}

// One amount that a menu item gives to the list, exact to four decimals, in base units of the measure type
// it came in. An amount in a measure that weighs nothing ("to taste") has no type.
struct TContribution {
    int ProductSeq = 0;
    Currency Amount;
    int MeasureType = 0; // MeasureCounted, MeasureWeight or MeasureVolume; 0 for "to taste"
    int MeasureSeq = 0;
};

// The contribution of an amount in a measure: pieces, grams or millilitres of one of it times the quantity.
TContribution Contribution(int productSeq, Currency amount, int measureType, int measureUnits,
                           int measureSeq) {
    const bool measured = measureUnits != 0 && measureType >= MeasureCounted && measureType <= MeasureVolume;
    return {productSeq, measured ? amount : Currency(), measured ? measureType : 0, measureSeq};
}

// What one stored menu gives to the list: its contributions in the order of its items as the calendar
// page shows them, worked out once however many days eat the menu.
struct TMenuParts {
    std::vector<TContribution> Contributions;
};

// One product of the list being prepared: its amounts added up per measure type, so that the row does not
// depend on the order of the meals.
struct TShoppingLine {
    int ProductSeq = 0;
    Currency Amounts[3];       // pieces, grams, millilitres
    bool Has[3] = {};          // whether an amount came in that type
    int CountedMeasureSeq = 0; // the lowest counted measure an amount came in

    void Add(const TContribution& part) {
        if (part.MeasureType == 0) {
            return; // "to taste": the product is listed, with no amount
        }
        const auto type = static_cast<size_t>(part.MeasureType - 1);
        Amounts[type] += part.Amount;
        Has[type] = true;
        if (part.MeasureType == MeasureCounted &&
            (CountedMeasureSeq == 0 || part.MeasureSeq < CountedMeasureSeq)) {
            CountedMeasureSeq = part.MeasureSeq;
        }
    }
    int TypeCount() const { return int(Has[0]) + int(Has[1]) + int(Has[2]); }
};

// The amounts of one run, added up per product in the order products first appear.
class TShoppingSums {
public:
    void Add(const TContribution& part) {
        const auto found = m_index.constFind(part.ProductSeq);
        if (found != m_index.constEnd()) {
            m_lines[static_cast<size_t>(*found)].Add(part);
            return;
        }
        m_index.insert(part.ProductSeq, static_cast<int>(m_lines.size()));
        m_lines.push_back({part.ProductSeq, {}, {}, 0});
        m_lines.back().Add(part);
    }
    const std::vector<TShoppingLine>& Lines() const { return m_lines; }

private:
    QHash<int, int> m_index;
    std::vector<TShoppingLine> m_lines;
};

// One ingredient of a recipe: its quantity and the base units in one of its measure.
struct TIngredient {
    int ProductSeq = 0;
    Currency Qty;
    int Units = 0;
    int MeasureType = 0;
    int MeasureSeq = 0;
};

// The ingredients of the recipes of one run, read in one query.
class TIngredientCache {
public:
    // Reads the ingredients of the recipes. False when they could not be read.
    bool Fetch(TfrmData& data, const QSet<int>& recipeSeqs) {
        m_recipes.clear();
        if (recipeSeqs.isEmpty()) {
            return true;
        }
        // The ingredients whose measure exists (those whose product is gone are left out with the product's
        // line), in no particular order: each amount is worked out on its own and the sums are exact, so the
        // order of the ingredients changes nothing of the list (sorting them by name in the statement took
        // longer than the rest of the list).
        QSqlQuery query(data.Database());
        if (!data.OpenQuery(
                query, QStringLiteral("SELECT rp.RecipeProduct_Recipe_Seq, rp.RecipeProduct_Product_Seq, "
                                      "rp.RecipeProduct_Qty, m.Measure_Units, m.Measure_Type, m.Seq "
                                      "FROM tblRecipeProduct rp "
                                      "INNER JOIN tblMeasure m ON rp.RecipeProduct_Measure_Seq = m.Seq "
                                      "WHERE rp.RecipeProduct_Recipe_Seq IN (%1)")
                           .arg(AscendingKeyList({recipeSeqs.cbegin(), recipeSeqs.cend()})))) {
            return false;
        }
        while (query.next()) {
            m_recipes[WholeField(query.value(0))].push_back(
                {WholeField(query.value(1)), CurrencyField(query.value(2)), WholeField(query.value(3)),
                 WholeField(query.value(4)), WholeField(query.value(5))});
        }
        return true;
    }
    // The ingredients of a fetched recipe (none for a recipe that no longer exists).
    const std::vector<TIngredient>& Of(int recipeSeq) const {
        static const std::vector<TIngredient> none;
        const auto found = m_recipes.constFind(recipeSeq);
        return found != m_recipes.constEnd() ? *found : none;
    }

private:
    QHash<int, std::vector<TIngredient>> m_recipes;
};

// The contributions of a menu's items in their order: a recipe item's ingredients for its portions or
// grams, a product item's amount. Each amount is the exact quotient rounded to four decimals.
TMenuParts PartsOf(const TMealMenuList& menu, const TIngredientCache& ingredients) {
    TMenuParts parts;
    for (int i = 0; i < menu.Count(); ++i) {
        const TMealMenu& item = menu.At(i);
        if (item.ItemType == ItemKindRecipe && item.RecipeSeq != 0) {
            for (const TIngredient& ingredient : ingredients.Of(item.RecipeSeq)) {
                // ingredient qty / portions x portions eaten, or grams eaten / cooked weight x ingredient
                // qty, times the base units of one of the ingredient's measure
                const TInt128 numerator =
                    static_cast<TInt128>(ingredient.Qty.Raw()) * item.Qty.Raw() * ingredient.Units;
                qint64 divisor = 0;
                if (item.ServeOrGrams == RecipeInPortions && item.People >= 1) {
                    divisor = item.People;
                } else if (item.ServeOrGrams == RecipeInGrams && item.CookedWeight != 0) {
                    divisor = item.CookedWeight;
                }
                const Currency amount =
                    divisor != 0 ? Currency::FromRaw(RoundDivide(numerator, divisor * Currency::Scale))
                                 : Currency();
                parts.Contributions.push_back(Contribution(ingredient.ProductSeq, amount,
                                                           ingredient.MeasureType, ingredient.Units,
                                                           ingredient.MeasureSeq));
            }
        } else if (item.ItemType == ItemKindProduct && item.ProductSeq != 0 && item.Measure.IsHousehold()) {
            // A household quantity counts in the grams it is stored as.
            const TStoredQuantity stored = StoreQuantity(item.Measure, item.Qty, item.LanguageSeq);
            parts.Contributions.push_back(
                Contribution(item.ProductSeq, stored.Qty, MeasureWeight, 1, stored.MeasureSeq));
        } else if (item.ItemType == ItemKindProduct && item.ProductSeq != 0) {
            parts.Contributions.push_back(
                Contribution(item.ProductSeq, item.Qty.MulDiv(item.Measure.Units, 1),
                             item.Measure.MeasureType, item.Measure.Units, item.Measure.Seq));
        }
    }
    return parts;
}

// The day menus of one person over the period: the person's own menus of the period and the cycle days,
// each table read in one query, each stored menu worked out once.
class TPersonMenus {
public:
    explicit TPersonMenus(const TPerson& person) { m_menu.Person.Assign(person); }

    // Reads the stored rows of the person's own menus of the period and of every cycle day.
    bool Read(TfrmData& data, int firstDay, int lastDay) {
        const int person = m_menu.Person.Seq;
        return ReadMenuRowsOfKeys(data, TMenuSource::Calendar, person, firstDay, lastDay, m_ownRows) &&
               ReadMenuRowsOfKeys(data, TMenuSource::Cycle, person, 1, CycleLength(Global().MenuCycle),
                                  m_cycleRows);
    }

    // Every row the person's menus name (for reading their values at once).
    void CollectRows(QList<TMenuRow>& rows) const {
        for (const auto* menus : {&m_ownRows, &m_cycleRows}) {
            for (const QList<TMenuRow>& menu : *menus) {
                rows.append(menu);
            }
        }
    }

    // Works out what each menu gives, its items loaded with the values of the cache (which must hold the
    // rows' values) and sorted as the calendar page shows them.
    void Prepare(const TMenuValueCache& values, const TIngredientCache& ingredients) {
        m_ownParts = PartsOfMenus(m_ownRows, values, ingredients);
        m_cycleParts = PartsOfMenus(m_cycleRows, values, ingredients);
    }

    // What the person's menu of a day of the period gives: the day's own menu, else its cycle day's.
    const TMenuParts& Parts(int date) const {
        const auto own = m_ownParts.constFind(date);
        if (own != m_ownParts.constEnd()) {
            return *own;
        }
        const TGlobalState& global = Global();
        const int cycleDay =
            CycleDayOf(date, DayNumber(global.MenuCycleStart), CycleLength(global.MenuCycle));
        static const TMenuParts none;
        const auto cycle = m_cycleParts.constFind(cycleDay);
        return cycle != m_cycleParts.constEnd() ? *cycle : none;
    }

private:
    QHash<int, TMenuParts> PartsOfMenus(const QHash<int, QList<TMenuRow>>& menus,
                                        const TMenuValueCache& values, const TIngredientCache& ingredients) {
        QHash<int, TMenuParts> parts;
        for (auto menu = menus.cbegin(); menu != menus.cend(); ++menu) {
            m_menu.LoadFromRows(menu.value(), values);
            m_menu.SortItems();
            parts.insert(menu.key(), PartsOf(m_menu, ingredients));
        }
        return parts;
    }

    TMealMenuList m_menu;
    QHash<int, QList<TMenuRow>> m_ownRows;
    QHash<int, QList<TMenuRow>> m_cycleRows;
    QHash<int, TMenuParts> m_ownParts;
    QHash<int, TMenuParts> m_cycleParts;
};

// Reads the persons' menus of the days first to last and the values of the recipes and products they name
// (each once), and works out what each menu gives.
bool PrepareMenus(TfrmData& data, const std::vector<std::unique_ptr<TPersonMenus>>& people, int firstDay,
                  int lastDay) {
    QList<TMenuRow> named;
    for (const auto& person : people) {
        if (!person->Read(data, firstDay, lastDay)) {
            return false;
        }
        person->CollectRows(named);
    }
    QSet<int> recipeSeqs;
    for (const TMenuRow& row : named) {
        if (row.ItemType == ItemKindRecipe) {
            recipeSeqs.insert(row.ItemSeq);
        }
    }
    TMenuValueCache values;
    TIngredientCache ingredients;
    if (!values.Fetch(data, named) || !ingredients.Fetch(data, recipeSeqs)) {
        return false;
    }
    for (const auto& person : people) {
        person->Prepare(values, ingredients);
    }
    return true;
}

enum class TSumResult { Done, Cancelled, Failed };

// Adds up what the persons eat on the days from the first on: a progress stage per day, a step per person.
TSumResult SumPeriod(TfrmData& data, const std::vector<std::unique_ptr<TPersonMenus>>& people, int firstDay,
                     int days, TShoppingSums& sums) {
    const std::unique_ptr<TProgress> progress = StartProgress(LanguageText(215), days);
    if (progress) {
        progress->AllowCancel();
    }
    if (days > 0 && !PrepareMenus(data, people, firstDay, firstDay + days - 1)) {
        return TSumResult::Failed;
    }
    for (int day = 0; day < days; ++day) {
        if (progress) {
            progress->SetStepCount(static_cast<int>(people.size()));
        }
        for (const auto& person : people) {
            for (const TContribution& part : person->Parts(firstDay + day).Contributions) {
                sums.Add(part);
            }
            if (progress) {
                progress->StepProgress();
                if (progress->Cancelled()) {
                    return TSumResult::Cancelled;
                }
            }
        }
    }
    return TSumResult::Done;
}

// What the list needs to know of a product: how it is bought, and for one that needs no buying its name for
// the line of what needs no buying.
struct TProductFacts {
    TBuyingFacts Buying;
    QString Name;
};

// Reads the facts of the listed products in one query (the names only of those that need no buying: only
// they are listed by name). False when they could not be read.
bool ReadProductFacts(TfrmData& data, const std::vector<TShoppingLine>& lines,
                      QHash<int, TProductFacts>& facts) {
    if (lines.empty()) {
        return true;
    }
    std::vector<int> keys;
    keys.reserve(lines.size());
    for (const TShoppingLine& line : lines) {
        keys.push_back(line.ProductSeq);
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT p.Seq, p.Product_Measure_Seq, m.Measure_Type, "
                                              "p.Product_Each_Grams, "
                                              "p.Product_Specific_Gravity, p.Product_Bought_By, "
                                              "p.Product_Pack_Size, p.Product_Not_Bought, "
                                              "CASE WHEN p.Product_Not_Bought <> 0 THEN p.Product_Name END "
                                              "FROM tblProduct p LEFT JOIN tblMeasure m "
                                              "ON p.Product_Measure_Seq = m.Seq WHERE %1")
                                   .arg(KeyCondition(QStringLiteral("p.Seq"), std::move(keys))))) {
        return false;
    }
    while (query.next()) {
        facts.insert(WholeField(query.value(0)),
                     {{WholeField(query.value(1)), WholeField(query.value(2)), WholeField(query.value(3)),
                       CurrencyField(query.value(4)), WholeField(query.value(5)),
                       CurrencyField(query.value(6)), WholeField(query.value(7)) != 0},
                      query.value(8).toString()});
    }
    return true;
}

// A row of the stored list.
struct TShoppingRow {
    int ProductSeq = 0;
    Currency Units;      // the need, in base units of the type
    Currency BuyQty;     // in buying units
    int MeasureType = 0; // 0 for a product listed "to taste"
    QString UnitText;
    QString NeedText; // the exact need beside the amount to buy, when it differs
};

// The row of a need in base units of a type; the pack size applies to the type the product is bought by.
TShoppingRow RowOf(const TShoppingLine& line, const TBuyingFacts& product, int type, Currency need) {
    const Currency packs = type == BoughtByType(product) ? product.PackSize : Currency();
    const TBuying buying =
        BuyingFor(type, need, packs, PieceMeasure(product.MeasureSeq, line.CountedMeasureSeq));
    return {line.ProductSeq, need, buying.BuyQty, type, buying.UnitText, buying.NeedText};
}

// The count rounded to a whole number (halves to even); counts far beyond any period stop at a bound, so that
// the rounding cannot overflow.
qint64 WholeCount(double count) {
    constexpr double bound = 2.0 * MaxShoppingDays;
    return RoundHalfEven(std::clamp(count, -bound, bound));
}

// The count as a general number: no trailing zeros, the user's decimal separator.
QString GeneralNumber(double x) {
    QString text = QString::number(x, 'g', 15);
    text.replace(QLatin1Char('.'), Global().DecimalSeparator);
    return text;
}

QString UnitWord(qint64 wholeCount, int daysOrWeeks) {
    const bool one = wholeCount == 1;
    switch (Global().LanguageNumber) {
    case 1:
        if (daysOrWeeks == ShoppingWeeks) {
            return one ? QStringLiteral("week") : QStringLiteral("weeks");
        }
        return one ? QStringLiteral("day") : QStringLiteral("days");
    case 2: {
        if (daysOrWeeks != ShoppingWeeks) {
            return one ? QStringLiteral("dzień") : QStringLiteral("dni");
        }
        if (one) {
            return QStringLiteral("tydzień");
        }
        // 2, 3 and 4 weeks and 22, 23, 24... are "tygodnie", but 12, 13 and 14 (and 112...) "tygodni"
        const qint64 whole = wholeCount < 0 ? -wholeCount : wholeCount;
        const qint64 lastDigit = whole % 10;
        const qint64 lastTwo = whole % 100;
        const bool few = lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
        return few ? QStringLiteral("tygodnie") : QStringLiteral("tygodni");
    }
    default:
        return {};
    }
}

QString ShortDateText(const QDate& date) {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        const qsizetype at = format.indexOf(QLatin1String("yy"));
        if (at >= 0) {
            format.replace(at, 2, QStringLiteral("yyyy"));
        }
    }
    return LanguageLocale().toString(date, format); // the regional format, the words of the language
}

// Replaces the stored list and its heading row (inside the caller's transaction).
bool WriteList(TfrmData& data, const std::vector<TShoppingRow>& rows, const QStringList& notBought,
               const TShoppingRequest& request, const QString& heading) {
    if (!data.RunSQL(QStringLiteral("DELETE FROM tblShopping")) ||
        !data.RunSQL(QStringLiteral("DELETE FROM tblShoppingHeader"))) {
        return false;
    }
    // One statement prepared for all rows, its values bound by name (binding by position makes Qt format
    // a placeholder name for every value).
    QSqlQuery insert(data.Database());
    if (!insert.prepare(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Units, "
                                       "Shopping_Buy_Qty, Shopping_Measure_Type, Shopping_Measure_Text, "
                                       "Shopping_Need_Text, Shopping_Link) "
                                       "VALUES (:product, :units, :buy, :type, :text, :need, 0)"))) {
        return false;
    }
    const QString product = QStringLiteral(":product");
    const QString units = QStringLiteral(":units");
    const QString buyQty = QStringLiteral(":buy");
    const QString type = QStringLiteral(":type");
    const QString unitText = QStringLiteral(":text");
    const QString needText = QStringLiteral(":need");
    for (const TShoppingRow& row : rows) {
        insert.bindValue(product, row.ProductSeq);
        insert.bindValue(units, row.Units.ToDouble());
        insert.bindValue(buyQty, row.BuyQty.ToDouble());
        insert.bindValue(type, row.MeasureType);
        insert.bindValue(unitText, row.UnitText);
        insert.bindValue(needText, row.NeedText.isEmpty() ? QVariant() : QVariant(row.NeedText));
        if (!insert.exec()) {
            return false;
        }
    }
    return data.RunSQL(
        QStringLiteral(
            "INSERT INTO tblShoppingHeader (ShoppingHeader_Link, ShoppingHeader_Text, "
            "ShoppingHeader_Number, ShoppingHeader_DayWeek, ShoppingHeader_Starting, "
            "ShoppingHeader_Not_Bought) VALUES (0, :text, :number, :dayweek, :starting, :notBought)"),
        {{QStringLiteral(":text"), heading},
         {QStringLiteral(":number"), WholeCount(request.Count)},
         {QStringLiteral(":dayweek"), request.DaysOrWeeks},
         {QStringLiteral(":starting"), request.StartDate.toString(Qt::ISODate)},
         {QStringLiteral(":notBought"),
          notBought.isEmpty() ? QVariant() : QVariant(notBought.join(QLatin1Char('\n')))}});
}

// The rows of the list from the amounts of the run: each product in the type it is bought by, amounts of a
// type that cannot be turned into it (pieces of a product without a piece weight) in a row of their own, so
// that nothing is left out; products that need no buying only by name in `notBought`. False when the
// products could not be read.
bool MakeRows(TfrmData& data, const std::vector<TShoppingLine>& lines, std::vector<TShoppingRow>& rows,
              QStringList& notBought) {
    QHash<int, TProductFacts> facts;
    if (!ReadProductFacts(data, lines, facts)) {
        return false;
    }
    rows.reserve(lines.size());
    for (const TShoppingLine& line : lines) {
        const auto found = facts.constFind(line.ProductSeq);
        if (found == facts.cend()) {
            continue; // the product is gone: nothing of it is bought
        }
        const TProductFacts& product = *found;
        if (product.Buying.NotBought) {
            notBought << product.Name;
            continue;
        }
        if (line.TypeCount() == 0) {
            TShoppingRow row;
            row.ProductSeq = line.ProductSeq;
            row.UnitText = LanguageText(QuantityTextNumber(ItemKindProduct, MeasureToTaste, 0, Currency()));
            rows.push_back(row);
            continue;
        }
        const int type = BoughtByType(product.Buying);
        Currency need;
        bool needed = false;
        for (int from = MeasureCounted; from <= MeasureVolume; ++from) {
            const auto at = static_cast<size_t>(from - 1);
            if (!line.Has[at]) {
                continue;
            }
            const std::optional<Currency> converted =
                ConvertAmount(line.Amounts[at], from, type, product.Buying);
            if (converted) {
                need += *converted;
                needed = true;
            } else {
                rows.push_back(RowOf(line, product.Buying, from, line.Amounts[at]));
            }
        }
        if (needed) {
            rows.push_back(RowOf(line, product.Buying, type, need));
        }
    }
    std::sort(notBought.begin(), notBought.end(), TNameOrder());
    return true;
}

} // namespace

TBuyingAmount BuyingAmount(int measureType, Currency units) {
    switch (measureType) {
    case MeasureCounted:
        return {units, QString()};
    case MeasureWeight:
    case MeasureVolume: {
        const bool weight = measureType == MeasureWeight;
        const qint64 whole = units.RoundToWhole();
        if (whole < 1000) {
            return {Currency::FromWhole(whole), weight ? QStringLiteral("g") : QStringLiteral("mL")};
        }
        return {units.MulDiv(1, 1000), weight ? QStringLiteral("kg") : QStringLiteral("L")};
    }
    default:
        return {Currency(), QString(), false};
    }
}

QString CountedUnitWord(int measureSeq, Currency pieces) {
    const int text = QuantityTextNumber(ItemKindProduct, measureSeq, 0, pieces);
    if (text != 0) {
        return LanguageText(text);
    }
    const TMeasure* measure = MeasureList().FindBySeq(measureSeq);
    return measure != nullptr ? measure->Name : QString();
}

std::optional<int> ShoppingDayCount(double count, int daysOrWeeks) {
    if (std::isnan(count)) {
        return std::nullopt;
    }
    const qint64 days = (daysOrWeeks == ShoppingWeeks ? 7 : 1) * WholeCount(count);
    if (days > MaxShoppingDays) {
        return std::nullopt;
    }
    return days > 0 ? static_cast<int>(days) : 0;
}

QString ShoppingHeading(const TShoppingRequest& request) {
    const QString word = UnitWord(WholeCount(request.Count), request.DaysOrWeeks);
    QString heading = LanguageText(267) + QLatin1Char(' ') + GeneralNumber(request.Count);
    if (!word.isEmpty()) {
        heading += QLatin1Char(' ') + word;
    }
    const QString date =
        request.StartDateText.isEmpty() ? ShortDateText(request.StartDate) : request.StartDateText;
    return heading + QLatin1Char(' ') + LanguageText(85) + QLatin1Char(' ') + date + QLatin1Char(' ') +
           request.PeopleText;
}

bool PrepareShoppingList(TfrmData& data, const TShoppingRequest& request, QString* heading, QString* error) {
    if (!data.IsConnected()) {
        return Fail(error, QStringLiteral("No data file is open."));
    }
    const std::optional<int> days = ShoppingDayCount(request.Count, request.DaysOrWeeks);
    if (!days) {
        return Fail(error, LanguageText(400).arg(MaxShoppingDays).arg(MaxShoppingWeeks));
    }
    if (!request.StartDate.isValid()) {
        return Fail(error, LanguageText(402));
    }
    THourglass hourglass;
    const QString text = ShoppingHeading(request);

    // One transaction for the run: the persons included and their menus are read under one lock (as the
    // file holds them, also when the marks were set earlier in the same transaction), and the list is
    // replaced as a whole or not at all.
    TTransaction transaction(data);
    TPersonList persons;
    if (!transaction.IsActive() || !persons.LoadFromDatabase(data)) {
        return Fail(error, LanguageText(401));
    }
    std::vector<std::unique_ptr<TPersonMenus>> people;
    for (int i = 0; i < persons.Count(); ++i) {
        if (persons.At(i).Person_People == 1) {
            people.push_back(std::make_unique<TPersonMenus>(persons.At(i)));
        }
    }
    TShoppingSums sums;
    switch (SumPeriod(data, people, DayNumber(request.StartDate), *days, sums)) {
    case TSumResult::Cancelled:
        return Fail(error, QString());
    case TSumResult::Failed:
        return Fail(error, LanguageText(401));
    case TSumResult::Done:
        break;
    }
    std::vector<TShoppingRow> rows;
    QStringList notBought;
    if (!MakeRows(data, sums.Lines(), rows, notBought) || !WriteList(data, rows, notBought, request, text) ||
        !transaction.Commit()) {
        return Fail(error, LanguageText(401));
    }
    if (heading != nullptr) {
        *heading = text;
    }
    return true;
}

bool SetPersonIncluded(TfrmData& data, int personSeq, bool included) {
    if (!data.RunSQL(QStringLiteral("UPDATE tblPerson SET Person_People = :people WHERE Seq = :seq"),
                     {{QStringLiteral(":people"), included ? 1 : 0}, {QStringLiteral(":seq"), personSeq}})) {
        return false;
    }
    data.Changes().NotePersons();
    return true;
}

bool SetEveryoneIncluded(TfrmData& data, bool included) {
    if (!data.RunSQL(QStringLiteral("UPDATE tblPerson SET Person_People = :people"),
                     {{QStringLiteral(":people"), included ? 1 : 0}})) {
        return false;
    }
    data.Changes().NotePersons();
    return true;
}
