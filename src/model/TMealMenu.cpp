/*
 * Loads, calculates and saves a person's meal menus, which are stored either under a calendar date
 * or under a numbered day of a repeating cycle. Stored rows become TMealMenu items through
 * MakeItem, which joins them with the current values of their recipe or product, read in one query
 * or through a TMenuValueCache; SetValues then derives weight and nutrients.
 * TMealMenuList::LoadMenu sets the date, reads the date's own rows, falls back to the cycle day
 * and sorts. The MenuKind, MenuDate, CycleDay and ReadFailed it leaves behind steer later saving
 * and clearing, so loading comes first. Saving replaces the rows of one key in a transaction and
 * then notes the change.
 */
#include "TMealMenu.h"

#include "TAppContext.h"
#include "TRecipe.h"
#include "base/Currency.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/NameOrder.h"
#include "base/QuantityWords.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/CurrencyField.h"
#include "data/KeyList.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

// ---- Menu dates and the menu cycle ----

namespace {

// Calendar keys in the database count days from here, so 1 January 1900 is day 2. Moving this date
// would shift the meaning of each stored Calendar_Date.
const QDate DayZero(1899, 12, 30);

} // namespace

// An invalid date gives 0, the same number as DayZero itself, so a caller cannot tell the two
// apart.
int DayNumber(const QDate& date) {
    return date.isValid() ? static_cast<int>(DayZero.daysTo(date)) : 0;
}

// The inverse of DayNumber for valid dates; 0 gives DayZero, not an invalid date.
QDate DateOfDayNumber(int dayNumber) {
    return DayZero.addDays(dayNumber);
}

// The length in days. A value other than 1 or 2 counts as one week, so the result is never zero
// and CycleDayOf can divide by it. The lengths are whole weeks, which SetDate needs to split a
// cycle day into week and weekday.
int CycleLength(int menuCycle) {
    switch (menuCycle) {
    case 1:
        return 14;
    case 2:
        return 28;
    default:
        return 7;
    }
}

// The cycle day counts from 1 to length, and dates before the start count backwards. With start
// 100 and length 14, day 114 has offset 0 and is cycle day 1; day 99 has offset -1, which becomes
// 13 and so cycle day 14.
int CycleDayOf(int dayNumber, int startDay, int length) {
    // Widened before subtracting, so that two distant day numbers cannot overflow an int. The
    // remainder takes the sign of the dividend, hence the correction for negative offsets below.
    const qint64 offset = (static_cast<qint64>(dayNumber) - startDay) % length;
    return static_cast<int>(offset < 0 ? offset + length : offset) + 1;
}

namespace {

// One text for both ReadMenuCycle and MenuCycleRows, so that the snapshot covers exactly the
// values that are read.
const QString& MenuCycleRead() {
    static const QString sql = QStringLiteral("SELECT System_Cycle, System_CycleStart FROM tblSystem");
    return sql;
}

} // namespace

// Both settings are written in one transaction, because a new cycle with the old start date would
// give wrong cycle days. With a snapshot in `opened`, nothing is written once the stored values
// differ from those it read; null skips that check.
bool StoreMenuCycle(TfrmData& data, int menuCycle, const QDate& start, TRowSnapshot* opened, QString* error) {
    TTransaction transaction(data);
    // Checked inside the transaction and before the first write. This path returns separately
    // because `error` goes to StillAsRead, while the failures below report the database's last
    // error.
    if (opened != nullptr && transaction.IsActive() && !opened->StillAsRead(error)) {
        return false;
    }
    // The chain stops at the first failure, so Commit is reached only after both values are
    // written. The date is stored as ISO text, the format ReadMenuCycle parses.
    if (!transaction.IsActive() || !data.WriteSystemValue(QStringLiteral("System_Cycle"), menuCycle) ||
        !data.WriteSystemValue(QStringLiteral("System_CycleStart"), start.toString(Qt::ISODate)) ||
        !transaction.Commit()) {
        return Fail(error, data.LastError());
    }
    return true;
}

TRowSnapshot MenuCycleRows(TfrmData& data) {
    return TRowSnapshot(data, {}, {{MenuCycleRead(), {}}});
}

// Returns false, with both outputs untouched, when the query fails or tblSystem has no row. Text
// that is not an ISO date still returns true but gives an invalid date, which DayNumber turns into
// 0.
bool ReadMenuCycle(TfrmData& data, int* menuCycle, QDate* start) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, MenuCycleRead()) || !query.next()) {
        return false;
    }
    *menuCycle = query.value(0).toInt();
    *start = QDate::fromString(query.value(1).toString(), Qt::ISODate);
    return true;
}

// ---- Stored menu rows ----

namespace {

// The column names of one menu table.
struct TMenuTable {
    QLatin1String Table;
    // A day number in the calendar table, a cycle day from 1 up in the cycle table.
    QLatin1String Key;
    QLatin1String Type;
    QLatin1String Seq;
    QLatin1String MealType;
    QLatin1String Qty;
    QLatin1String ServeOrGrams;
    QLatin1String MeasureSeq;
    QLatin1String LanguageSeq;
    // The measure and quantity used when a product is counted in one of its own household
    // measures; MeasureSeq and Qty above hold the ordinary form next to it.
    QLatin1String HouseholdSeq;
    QLatin1String HouseholdQty;
};

// The initialisers are positional: they must stay in the order of the fields of TMenuTable, as
// swapping two would still compile. Both tables are static, so the returned reference stays valid.
const TMenuTable& MenuTable(TMenuSource source) {
    static const TMenuTable calendar{QLatin1String("tblCalendar"),
                                     QLatin1String("Calendar_Date"),
                                     QLatin1String("Calendar_Type"),
                                     QLatin1String("Calendar_Seq"),
                                     QLatin1String("Calendar_Meal_Type"),
                                     QLatin1String("Calendar_Qty"),
                                     QLatin1String("Calendar_ServeOrGrams"),
                                     QLatin1String("Calendar_Measure_Seq"),
                                     QLatin1String("Calendar_Language_Seq"),
                                     QLatin1String("Calendar_ProductMeasure_Seq"),
                                     QLatin1String("Calendar_ProductMeasure_Qty")};
    static const TMenuTable cycle{QLatin1String("tblDayCycle"),
                                  QLatin1String("DayCycle_No"),
                                  QLatin1String("DayCycle_Type"),
                                  QLatin1String("DayCycle_Seq"),
                                  QLatin1String("DayCycle_MealType"),
                                  QLatin1String("DayCycle_Qty"),
                                  QLatin1String("DayCycle_ServeOrGrams"),
                                  QLatin1String("DayCycle_Measure_Seq"),
                                  QLatin1String("DayCycle_Language_Seq"),
                                  QLatin1String("DayCycle_ProductMeasure_Seq"),
                                  QLatin1String("DayCycle_ProductMeasure_Qty")};
    return source == TMenuSource::Calendar ? calendar : cycle;
}

// The row columns (thirteen) of a menu table under the alias m, with its household measure under the alias
// hm (see RowTables).
QString RowColumns(const TMenuTable& t) {
    // ReadRow reads these columns by position, so the order here and the indexes there must change
    // together, along with RowColumnCount. The text is built in two parts because the place
    // markers of the first are already used up to %9.
    return QStringLiteral("m.%1, m.%2, m.%3, m.%4, m.%5, m.%6, m.%7, m.%8, m.%9, ")
               .arg(t.Type, t.Seq, t.MealType, t.Qty, t.ServeOrGrams, t.MeasureSeq, t.LanguageSeq,
                    t.HouseholdSeq, t.HouseholdQty) +
           QStringLiteral(
               "hm.Seq, hm.ProductMeasure_Name, hm.ProductMeasure_Amount, hm.ProductMeasure_Grams");
}
// Also the index of the first column that a query adds after these, which is how the key, recipe
// and product columns are found.
constexpr int RowColumnCount = 13;

// A menu table under the alias m with the household measure of its product items under the alias hm.
QString RowTables(const TMenuTable& t) {
    // The conditions sit in the join, not in a WHERE, so that a row without a matching measure is
    // kept with null hm columns. A measure belonging to another product does not match either.
    return QStringLiteral("%1 m LEFT JOIN tblProductMeasure hm ON hm.Seq = m.%2 AND m.%3 = %4 "
                          "AND hm.ProductMeasure_Product_Seq = m.%5")
        .arg(t.Table, t.HouseholdSeq, t.Type, QString::number(ItemKindProduct), t.Seq);
}

// The value columns of a recipe (eight) under the alias r and of a product (nine) under the alias p.
const QString RecipeColumns =
    QStringLiteral("r.Seq, r.Recipe_Name, r.Recipe_Kcal_Per100g, r.Recipe_Protein_Per100g, "
                   "r.Recipe_Fat_Per100g, r.Recipe_Carbo_Per100g, r.Recipe_People, r.Recipe_Cooked_Weight");
// The first six columns match those of a recipe in order and meaning; ReadValues depends on this
// and treats only the later ones by kind.
const QString ProductColumns =
    QStringLiteral("p.Seq, p.Product_Name, p.Product_Kcal_Per100g, p.Product_Protein_Per100g, "
                   "p.Product_Fat_Per100g, p.Product_Carbo_Per100g, p.Product_Specific_Gravity, "
                   "p.Product_Each_Grams, p.Product_Measure_Seq");
// The recipe columns come first where both are read in one row.
constexpr int RecipeColumnCount = 8;

// The person's rows of one key, by meal type and then in the order in which they were written.
QString RowFilter(const TMenuTable& t) {
    // The query has to bind :key and :person. The rowid settles the order within a meal type,
    // which SQL would otherwise leave open.
    return QStringLiteral("WHERE m.%1 = :key AND m.Person_Seq = :person ORDER BY m.%2, m.rowid")
        .arg(t.Key, t.MealType);
}

// The query must select RowColumns first, since the indexes 0 to 12 are fixed.
TMenuRow ReadRow(const QSqlQuery& query) {
    TMenuRow row;
    row.ItemType = query.value(0).toInt();
    row.ItemSeq = query.value(1).toInt();
    row.MealType = query.value(2).toInt();
    row.Qty = CurrencyField(query.value(3));
    row.ServeOrGrams = query.value(4).toInt();
    row.MeasureSeq = query.value(5).toInt();
    row.LanguageSeq = query.value(6).toInt();
    row.HouseholdSeq = query.value(7).toInt();
    row.HouseholdQty = CurrencyField(query.value(8));
    // Column 9 is the key of the joined household measure. It is null when the row names none or
    // when the measure is gone, and Household then keeps its default.
    if (!query.value(9).isNull()) {
        row.Household = TMeasure::Household(query.value(9).toInt(), query.value(10).toString(),
                                            CurrencyField(query.value(11)), CurrencyField(query.value(12)));
    }
    return row;
}

// The value columns from `first` on; a missing row (null key) gives empty values with Seq 0.
TMenuItemValues ReadValues(const QSqlQuery& query, int first, int itemType) {
    TMenuItemValues values;
    if (query.value(first).isNull()) {
        return values;
    }
    values.Seq = query.value(first).toInt();
    values.Name = query.value(first + 1).toString();
    values.KcalPer100g = query.value(first + 2).toDouble();
    values.ProteinPer100g = CurrencyField(query.value(first + 3));
    values.FatPer100g = CurrencyField(query.value(first + 4));
    values.CarboPer100g = CurrencyField(query.value(first + 5));
    // From the seventh column on the two kinds differ: a recipe has two more columns, a product
    // three.
    if (itemType == ItemKindRecipe) {
        values.People = query.value(first + 6).toInt();
        values.CookedWeight = query.value(first + 7).toInt();
    } else {
        values.SpecificGravity = CurrencyField(query.value(first + 6));
        values.EachGrams = query.value(first + 7).toInt();
        values.MeasureSeq = query.value(first + 8).toInt();
    }
    return values;
}

// The item of a stored row with the values of its recipe or product (none when it no longer exists).
std::unique_ptr<TMealMenu> MakeItem(const TMenuRow& row, const TMenuItemValues* found) {
    // A missing recipe or product still gives an item, with an empty name, zero values and key 0,
    // so the row stays visible in the list; Calculate gives a known kind with key 0 no weight.
    const TMenuItemValues values = found != nullptr ? *found : TMenuItemValues{};
    auto item = std::make_unique<TMealMenu>();
    if (row.ItemType == ItemKindRecipe) {
        // Grams of one portion: 1000 g cooked for 4 people gives 250. Without people the result is
        // 0 rather than a division by zero.
        const int gramsPerServe =
            values.People > 0 ? static_cast<int>(RoundDivide(values.CookedWeight, values.People)) : 0;
        item->SetValues(values.Name, row.MealType, gramsPerServe, values.CookedWeight, values.People,
                        Currency(), values.CarboPer100g, values.FatPer100g, values.ProteinPer100g,
                        values.KcalPer100g, row.LanguageSeq, row.ServeOrGrams, 0, row.Qty, nullptr,
                        values.Seq, 0, row.ItemType);
    } else {
        // Products, and rows of a kind the program does not know (which name nothing). A product item in a
        // household measure reads in it; one whose household measure is gone reads in the grams it stores.
        const bool product = row.ItemType == ItemKindProduct;
        const bool household = product && row.Household.IsHousehold();
        // Null for rows of an unknown kind, and also when the measure list has no entry with the
        // stored number.
        const TMeasure* measure = household ? &row.Household
                                  : product ? MeasureList().FindBySeq(row.MeasureSeq)
                                            : nullptr;
        // The quantity has to be chosen together with the measure: HouseholdQty counts household
        // measures, Qty counts the ordinary one. Mixing them would change the weight.
        item->SetValues(values.Name, row.MealType, 0, 0, 0, values.SpecificGravity, values.CarboPer100g,
                        values.FatPer100g, values.ProteinPer100g, values.KcalPer100g, row.LanguageSeq,
                        row.ServeOrGrams, values.EachGrams, household ? row.HouseholdQty : row.Qty, measure,
                        0, product ? values.Seq : 0, row.ItemType);
    }
    return item;
}

} // namespace

// Clears `rows` first, so a failed read returns false with an empty list, while a key without rows
// returns true with an empty list.
bool ReadMenuRows(TfrmData& data, TMenuSource source, int personSeq, int key, QList<TMenuRow>& rows) {
    rows.clear();
    const TMenuTable& t = MenuTable(source);
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT %1 FROM %2 %3").arg(RowColumns(t), RowTables(t), RowFilter(t)),
                        {{QStringLiteral(":key"), key}, {QStringLiteral(":person"), personSeq}})) {
        return false;
    }
    while (query.next()) {
        rows.append(ReadRow(query));
    }
    return true;
}

// Reads a range of keys, both ends included, in one query instead of one per key. A key without
// rows gets no entry in the hash, so callers have to allow for a missing key.
bool ReadMenuRowsOfKeys(TfrmData& data, TMenuSource source, int personSeq, int firstKey, int lastKey,
                        QHash<int, QList<TMenuRow>>& rowsByKey) {
    rowsByKey.clear();
    const TMenuTable& t = MenuTable(source);
    QSqlQuery query(data.Database());
    // In the order of the table's index on person and key (which sorts a key's rows in stored order);
    // sorting by meal type in SQL as well would make SQLite sort the rows of every key apart.
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT %1, m.%2 FROM %3 WHERE m.%2 BETWEEN :first AND :last "
                                       "AND m.Person_Seq = :person ORDER BY m.%2, m.rowid")
                            .arg(RowColumns(t), t.Key, RowTables(t)),
                        {{QStringLiteral(":first"), firstKey},
                         {QStringLiteral(":last"), lastKey},
                         {QStringLiteral(":person"), personSeq}})) {
        return false;
    }
    // The key is selected right after the row columns, so its index is their count, 13.
    constexpr int keyColumn = RowColumnCount;
    while (query.next()) {
        rowsByKey[query.value(keyColumn).toInt()].append(ReadRow(query));
    }
    for (QList<TMenuRow>& rows : rowsByKey) {
        // The sort must be stable: rows of one meal type keep their rowid order, which gives each
        // key the same order as ReadMenuRows.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TMenuRow& a, const TMenuRow& b) { return a.MealType < b.MealType; });
    }
    return true;
}

// Writes one row and nothing more: the transaction, the removal of older rows and the change
// notice are left to the caller, as in SaveTo. The column list is built in two parts, each with
// its own numbering from %1, while the values are bound by name.
bool InsertMenuRow(TfrmData& data, TMenuSource source, int personSeq, int key, const TMenuRow& row) {
    const TMenuTable& t = MenuTable(source);
    return data.RunSQL(
        QStringLiteral("INSERT INTO %1 (Person_Seq, %2, %3, %4, %5, %6, %7, %8, %9, ")
                .arg(t.Table, t.Key, t.Type, t.Seq, t.MealType, t.Qty, t.ServeOrGrams, t.MeasureSeq,
                     t.LanguageSeq) +
            QStringLiteral(
                "%1, %2) VALUES (:person, :key, :type, :seq, :meal, :qty, :serve, :measure, :language, "
                ":household, :householdQty)")
                .arg(t.HouseholdSeq, t.HouseholdQty),
        {{QStringLiteral(":person"), personSeq},
         {QStringLiteral(":key"), key},
         {QStringLiteral(":type"), row.ItemType},
         {QStringLiteral(":seq"), row.ItemSeq},
         {QStringLiteral(":meal"), row.MealType},
         {QStringLiteral(":qty"), row.Qty.ToDouble()},
         {QStringLiteral(":serve"), row.ServeOrGrams},
         {QStringLiteral(":measure"), row.MeasureSeq},
         {QStringLiteral(":language"), row.LanguageSeq},
         {QStringLiteral(":household"), row.HouseholdSeq},
         {QStringLiteral(":householdQty"), row.HouseholdQty.ToDouble()}});
}

// ---- TMenuValueCache ----

bool TMenuValueCache::Fetch(TfrmData& data, const QList<TMenuRow>& rows) {
    // Sets, because a recipe or product may occur in many rows but needs reading once. Keys
    // already in the cache, including those remembered as gone, are skipped, so a later change in
    // the database shows only after Clear.
    QSet<int> recipes;
    QSet<int> products;
    for (const TMenuRow& row : rows) {
        if (row.ItemType == ItemKindRecipe && !m_recipes.contains(row.ItemSeq)) {
            recipes.insert(row.ItemSeq);
        } else if (row.ItemType == ItemKindProduct && !m_products.contains(row.ItemSeq)) {
            products.insert(row.ItemSeq);
        }
    }
    // Reads the missing keys of one kind with a single query. No keys means no query and counts as
    // success.
    const auto fetch = [&data](const QSet<int>& keys, int itemType, QHash<int, TMenuItemValues>& known) {
        if (keys.isEmpty()) {
            return true;
        }
        const bool recipe = itemType == ItemKindRecipe;
        QSqlQuery query(data.Database());
        if (!data.OpenQuery(query,
                            QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(recipe ? RecipeColumns : ProductColumns,
                                     recipe ? QStringLiteral("tblRecipe r") : QStringLiteral("tblProduct p"),
                                     KeyCondition(recipe ? QStringLiteral("r.Seq") : QStringLiteral("p.Seq"),
                                                  {keys.cbegin(), keys.cend()})))) {
            return false;
        }
        // Collected apart from the cache first, so that the loop below can also see which of the
        // requested keys brought no row.
        QHash<int, TMenuItemValues> read;
        while (query.next()) {
            const TMenuItemValues values = ReadValues(query, 0, itemType);
            read.insert(values.Seq, values);
        }
        for (int key : keys) {
            known.insert(key, read.value(key)); // a key without a row is remembered as gone
        }
        return true;
    };
    // A failure with the recipes skips the products. Recipes already read stay in the cache when
    // the products fail, and a repeated call then asks only for the products.
    return fetch(recipes, ItemKindRecipe, m_recipes) && fetch(products, ItemKindProduct, m_products);
}

// Null for an unknown kind, for a key never fetched and for one remembered as gone (Seq 0). The
// pointer leads into the hash, so it must not be kept across a later Fetch or Clear.
const TMenuItemValues* TMenuValueCache::Find(int itemType, int seq) const {
    const QHash<int, TMenuItemValues>* known = itemType == ItemKindRecipe    ? &m_recipes
                                               : itemType == ItemKindProduct ? &m_products
                                                                             : nullptr;
    if (known == nullptr) {
        return nullptr;
    }
    const auto found = known->constFind(seq);
    return (found == known->constEnd() || found->Seq == 0) ? nullptr : &*found;
}

// Forgets the keys remembered as gone too, so the next Fetch looks for them again.
void TMenuValueCache::Clear() {
    m_recipes.clear();
    m_products.clear();
}

// Three outcomes: false for an unknown kind or a failed query, true with Seq 0 when no row has the
// name, and true with filled values when one has. Callers must check Seq as well as the result. If
// several rows share the name, the first one returned is used.
bool ReadItemValues(TfrmData& data, int itemType, const QString& name, TMenuItemValues& values) {
    values = TMenuItemValues();
    const bool recipe = itemType == ItemKindRecipe;
    if (!recipe && itemType != ItemKindProduct) {
        return false;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :name")
                            .arg(recipe ? RecipeColumns : ProductColumns,
                                 recipe ? QStringLiteral("tblRecipe r") : QStringLiteral("tblProduct p"),
                                 recipe ? QStringLiteral("r.Recipe_Name") : QStringLiteral("p.Product_Name")),
                        {{QStringLiteral(":name"), name}})) {
        return false;
    }
    if (query.next()) {
        values = ReadValues(query, 0, itemType);
    }
    return true;
}

// ---- TMealMenu ----

void TMealMenu::SetValues(const QString& name, int mealType, int gramsPerServe, int cookedWeight, int people,
                          Currency specificGravity, Currency carboPer100g, Currency fatPer100g,
                          Currency proteinPer100g, double kcalPer100g, int languageSeq, int serveOrGrams,
                          int eachGrams, Currency qty, int measureSeq, int recipeSeq, int productSeq,
                          int itemType) {
    // Looks the measure up by number and passes it to the overload below; a number not in the list
    // arrives there as null.
    SetValues(name, mealType, gramsPerServe, cookedWeight, people, specificGravity, carboPer100g, fatPer100g,
              proteinPer100g, kcalPer100g, languageSeq, serveOrGrams, eachGrams, qty,
              MeasureList().FindBySeq(measureSeq), recipeSeq, productSeq, itemType);
}

// Sets all inputs of the calculation but not Weight, which Calculate derives. Several neighbouring
// parameters share a type (carbohydrate, fat and protein, in that order), so a swapped pair would
// compile unnoticed.
void TMealMenu::SetValues(const QString& name, int mealType, int gramsPerServe, int cookedWeight, int people,
                          Currency specificGravity, Currency carboPer100g, Currency fatPer100g,
                          Currency proteinPer100g, double kcalPer100g, int languageSeq, int serveOrGrams,
                          int eachGrams, Currency qty, const TMeasure* measure, int recipeSeq, int productSeq,
                          int itemType) {
    Name = name;
    MealType = mealType;
    GramsPerServe = gramsPerServe;
    CookedWeight = cookedWeight;
    People = people;
    SpecificGravity = specificGravity;
    CarboPer100g = carboPer100g;
    FatPer100g = fatPer100g;
    ProteinPer100g = proteinPer100g;
    KcalPer100g = kcalPer100g;
    LanguageSeq = languageSeq;
    ServeOrGrams = serveOrGrams;
    EachGrams = eachGrams;
    Qty = qty;
    Measure.Assign(measure);
    RecipeSeq = recipeSeq;
    ProductSeq = productSeq;
    ItemType = itemType;
    // Last, because it reads the fields set above.
    Calculate();
}

void TMealMenu::Assign(const TMealMenu& other) {
    *this = other;
    // Weight and nutrients are derived again from the copied quantity instead of being taken over
    // as they stood.
    Calculate();
}

void TMealMenu::Clear() {
    // Reset by hand, because SetValues does not touch Weight and Calculate keeps the former weight
    // for a kind it does not know.
    Weight = 0;
    SetValues(QString(), 0, 0, 0, 0, Currency(), Currency(), Currency(), Currency(), 0, 0, 0, 0, Currency(),
              nullptr, 0, 0, 0);
}

// Derives the weight from the quantity, then the nutrients from the weight. It has to run after a
// change to Qty, Measure, ServeOrGrams or the values per 100 g. For an unknown kind, or a recipe
// in neither portions nor grams, the weight stays as it was.
void TMealMenu::Calculate() {
    if (ItemType == ItemKindRecipe) {
        if (RecipeSeq == 0) {
            Weight = 0;
        } else if (ServeOrGrams == RecipeInPortions) {
            // Rounds once, at the end: 1000 g for 3 people and 3 portions gives 1000 g, where
            // three rounded portions of 333 g would give 999. Raw() is the quantity times Scale,
            // so Scale is divided out again, and the 128-bit product keeps a large quantity from
            // overflowing.
            Weight = People > 0 ? static_cast<int>(RoundDivide(static_cast<TInt128>(CookedWeight) * Qty.Raw(),
                                                               People * Currency::Scale))
                                : 0;
        } else if (ServeOrGrams == RecipeInGrams) {
            Weight = static_cast<int>(Qty.RoundToWhole());
        }
    } else if (ItemType == ItemKindProduct) {
        if (ProductSeq == 0) {
            Weight = 0;
        } else {
            // The grams of a product quantity are worked out exactly as an ingredient's.
            TRecipeProduct amount;
            amount.Weight = Weight;
            amount.Measure = Measure;
            amount.Qty = Qty;
            amount.EachGrams = EachGrams;
            amount.SpecificGravity = SpecificGravity;
            amount.Calculate();
            Weight = amount.Weight;
        }
    }
    // Replaces only the nutrient part of this item, so name, quantity and measure stay. The ratios
    // come after it because they have to follow the new amounts.
    TNutrientAmount::operator=(AmountIn(Weight));
    CalculateRatios();
}

// Refreshes the stored text number, which SaveTo writes with the row, after the quantity or its
// unit has changed. QuantityText does not depend on it, as it works the number out afresh.
void TMealMenu::UpdateQuantityText() {
    LanguageSeq = QuantityTextNumber(ItemType, Measure.Seq, ServeOrGrams, Qty);
}

// A household measure shows its own name, which the user's data supplies, instead of a text from
// the language table.
QString TMealMenu::QuantityText() const {
    if (Measure.IsHousehold()) {
        return FormatFigure(Qty.Value(), TFigure::Quantity) + QLatin1Char(' ') + Measure.Name;
    }
    const QString word = LanguageText(QuantityTextNumber(ItemType, Measure.Seq, ServeOrGrams, Qty));
    // Some product measures are complete as a word; a number in front of them would mean nothing.
    if (ItemType == ItemKindProduct && !TakesQuantity(Measure)) {
        return word;
    }
    return FormatFigure(Qty.Value(), TFigure::Quantity) + QLatin1Char(' ') + word;
}

bool TMealMenu::WithinLimits() const {
    // Grams of one unit of the quantity: a portion, a gram, a piece, a measure.
    long double unitGrams = 0;
    // Stays 0 for a recipe without people and for an unknown kind; the limit on the quantity
    // itself then applies.
    if (ItemType == ItemKindRecipe) {
        unitGrams = ServeOrGrams == RecipeInGrams ? 1.0L
                    : People > 0                  ? static_cast<long double>(CookedWeight) / People
                                                  : 0.0L;
    } else if (ItemType == ItemKindProduct) {
        unitGrams = Measure.UnitGrams(EachGrams, SpecificGravity);
    }
    // Worked out from the quantity in floating point rather than from Weight, which is a rounded
    // int and too small for an extreme quantity. A recipe of 1000 g for 4 people taken twice gives
    // 250 * 2 = 500 g; at 150 kcal per 100 g that is 750 kcal. The absolute value holds negative
    // quantities to the same bounds.
    const long double grams = std::fabs(Qty.Value() * unitGrams);
    // A quantity of a unit that weighs nothing (a piece without a piece weight) still has the bound of any
    // quantity, so that it cannot overflow the sums it goes into.
    return (unitGrams > 0 || std::fabs(Qty.Value()) <= MaxQuantity) &&
           grams <= MaxMenuItemKilograms * 1000.0L &&
           std::fabs(static_cast<long double>(KcalPer100g)) / 100 * grams <= MaxMenuItemKcal;
}

// ---- TMealMenuList ----

TMealMenuList::TMealMenuList() {
    // At(0) needs a non-empty list; without persons, Person keeps its default.
    if (Persons().Count() > 0) {
        Person.Assign(Persons().At(0));
    }
}

// Returns false when a read fails. A date with no rows of its own and an empty cycle day still
// loads successfully, as an empty menu. With a cache, recipe and product values already known are
// not read again.
bool TMealMenuList::LoadMenu(TfrmData& data, int date, TMenuValueCache* cache) {
    // Must come before the reads: it works out the CycleDay under which LoadFromCycle looks, as
    // MenuDate is the key for LoadFromCalendar.
    SetDate(date);
    MenuDate = date;
    // Set first and cleared only at the end, so that each early return leaves it set. SaveTo,
    // UpdateCycle and ClearMenu then refuse to work, which keeps a failed read from wiping the
    // stored rows.
    ReadFailed = true;
    // The date's own rows are read first; only a date without any falls back to its cycle day. The
    // special menu is its own rows alone, none while it has none: it shows no cycle day, which its
    // commands (clear, paste) would then change in its place.
    if (!LoadFromCalendar(data, cache)) {
        return false;
    }
    if (Count() == 0 && MenuDate != SpecialMenuDay && !LoadFromCycle(data, cache)) {
        return false;
    }
    SortItems();
    ReadFailed = false;
    return true;
}

// Sets the cycle day and the display texts but neither MenuDate nor the items, so on its own it
// does not change which calendar rows are used.
void TMealMenuList::SetDate(int date) {
    const TGlobalState& global = Global();
    CycleDay = CycleDayOf(date, DayNumber(global.MenuCycleStart), CycleLength(global.MenuCycle));
    // The cycles 0, 1 and 2 have their names in texts 71 to 73; the check keeps another value from
    // picking an unrelated text.
    if (global.MenuCycle >= 0 && global.MenuCycle <= 2) {
        CycleName = LanguageText(71 + global.MenuCycle);
    }
    if (date > 0) {
        // Cycle day 10 gives 9 % 7 + 1 = 3 and 9 / 7 + 1 = 2: day 3 of week 2.
        const QString dayInWeek = QString::number((CycleDay - 1) % 7 + 1);
        const QString week = QString::number((CycleDay - 1) / 7 + 1);
        DateText = LanguageLocale().toString(DateOfDayNumber(date), QStringLiteral("dddd, dd MMMM yyyy"));
        DayText = LanguageText(69) + QLatin1Char(' ') + dayInWeek + QStringLiteral(", ") + LanguageText(70) +
                  QLatin1Char(' ') + week;
        // Built from DateText and DayText, so both must be set before it.
        Title = LanguageText(257) + QLatin1Char(' ') + DateText + QStringLiteral(", ") + DayText;
        DateHeading = LanguageText(256) + QLatin1Char(' ') + DateText;
    } else {
        // Zero and negative numbers are no calendar dates here; they get the heading of the
        // special menu and no cycle name.
        MenuKind = MenuKindSpecial;
        CycleName.clear();
        DateText.clear();
        Title = DayText = DateHeading = LanguageText(293);
    }
}

// MenuKind changes before the read, so a date that fell back counts as a cycle menu even if its
// cycle day is empty.
bool TMealMenuList::LoadFromCycle(TfrmData& data, TMenuValueCache* cache) {
    MenuKind = MenuKindCycle;
    return LoadFrom(data, TMenuSource::Cycle, CycleDay, cache);
}

bool TMealMenuList::LoadFromCalendar(TfrmData& data, TMenuValueCache* cache) {
    MenuKind = MenuDate == SpecialMenuDay ? MenuKindSpecial : MenuKindCalendar;
    return LoadFrom(data, TMenuSource::Calendar, MenuDate, cache);
}

// The cache must already have fetched these rows, as an item it does not know is shown as gone.
// Only the items change: the rows keep their given order, and date, kind and ReadFailed stay as
// they are.
void TMealMenuList::LoadFromRows(const QList<TMenuRow>& rows, const TMenuValueCache& cache) {
    m_items.clear();
    m_items.reserve(static_cast<size_t>(rows.size()));
    for (const TMenuRow& row : rows) {
        m_items.push_back(MakeItem(row, cache.Find(row.ItemType, row.ItemSeq)));
    }
}

// Reads the items of one key in one of two ways with the same result: rows first and values from
// the cache, or both in one joined query. The list is emptied beforehand, so old items never
// remain after a failure.
bool TMealMenuList::LoadFrom(TfrmData& data, TMenuSource source, int key, TMenuValueCache* cache) {
    m_items.clear();
    if (cache != nullptr) {
        QList<TMenuRow> rows;
        if (!ReadMenuRows(data, source, Person.Seq, key, rows) || !cache->Fetch(data, rows)) {
            return false;
        }
        LoadFromRows(rows, *cache);
        return true;
    }
    // One query: the rows with the current values of their recipes and products.
    const TMenuTable& t = MenuTable(source);
    QSqlQuery query(data.Database());
    // Each join tests the kind as well as the key, because a recipe and a product may have the
    // same number. At most one of them matches, and a row whose item is gone is kept with nulls.
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT %1, %2, %3 FROM (%4 "
                                       "LEFT JOIN tblRecipe r ON m.%5 = %6 AND r.Seq = m.%7) "
                                       "LEFT JOIN tblProduct p ON m.%5 = %8 AND p.Seq = m.%7 %9")
                            .arg(RowColumns(t), RecipeColumns, ProductColumns, RowTables(t), t.Type,
                                 QString::number(ItemKindRecipe), t.Seq, QString::number(ItemKindProduct),
                                 RowFilter(t)),
                        {{QStringLiteral(":key"), key}, {QStringLiteral(":person"), Person.Seq}})) {
        return false;
    }
    // The columns follow each other without gaps: the row takes 0 to 12, the recipe starts at 13
    // and the product at 21.
    constexpr int recipeColumn = RowColumnCount;
    constexpr int productColumn = recipeColumn + RecipeColumnCount;
    while (query.next()) {
        const TMenuRow row = ReadRow(query);
        // An unknown kind reads the product columns too; its join matched nothing, so they are
        // null and give empty values.
        const TMenuItemValues values =
            ReadValues(query, row.ItemType == ItemKindRecipe ? recipeColumn : productColumn, row.ItemType);
        m_items.push_back(MakeItem(row, &values));
    }
    return true;
}

// By meal type, then by name. The sort is stable, so items equal in both keep the order in which
// they were read or added.
void TMealMenuList::SortItems() {
    const TNameOrder order;
    std::stable_sort(m_items.begin(), m_items.end(), [&order](const auto& a, const auto& b) {
        if (a->MealType != b->MealType) {
            return a->MealType < b->MealType;
        }
        return order(a->Name, b->Name);
    });
}

// Replaces all of the person's rows under the key with the items, in list order; an empty list
// just removes them. With a snapshot in `opened`, the save is refused if the stored rows have
// changed since. The method returns false without saying which step failed.
bool TMealMenuList::SaveTo(TfrmData& data, TMenuSource source, int key, TRowSnapshot* opened) const {
    if (ReadFailed) {
        return false;
    }
    const TMenuTable& t = MenuTable(source);
    TTransaction transaction(data);
    // The snapshot is compared inside the transaction and before the delete, since afterwards the
    // rows it describes would be gone.
    if (!transaction.IsActive() || (opened != nullptr && !opened->StillAsRead(nullptr)) ||
        !data.RunSQL(
            QStringLiteral("DELETE FROM %1 WHERE %2 = :key AND Person_Seq = :person").arg(t.Table, t.Key),
            {{QStringLiteral(":key"), key}, {QStringLiteral(":person"), Person.Seq}})) {
        return false;
    }
    for (const auto& item : m_items) {
        // An item keeps its key in the field of its kind; an unknown kind has none and is stored
        // with 0.
        const int seq = item->ItemType == ItemKindRecipe    ? item->RecipeSeq
                        : item->ItemType == ItemKindProduct ? item->ProductSeq
                                                            : 0;
        // Gives the ordinary quantity and the household one, the two forms between which MakeItem
        // chooses on reading.
        const TStoredQuantity stored = StoreQuantity(item->Measure, item->Qty, item->LanguageSeq);
        TMenuRow row;
        row.ItemType = item->ItemType;
        row.ItemSeq = seq;
        row.MealType = item->MealType;
        row.Qty = stored.Qty;
        row.ServeOrGrams = item->ServeOrGrams;
        row.MeasureSeq = stored.MeasureSeq;
        row.LanguageSeq = stored.LanguageSeq;
        row.HouseholdSeq = stored.HouseholdSeq;
        row.HouseholdQty = stored.HouseholdQty;
        if (!InsertMenuRow(data, source, Person.Seq, key, row)) {
            return false;
        }
    }
    // The change is noted only past this point, so a save that fails announces nothing.
    if (!transaction.Commit()) {
        return false;
    }
    if (source == TMenuSource::Cycle) {
        data.Changes().NoteMenus(); // every date of the cycle day
    } else {
        // A calendar row concerns one person and one date, so the notice can be that narrow.
        data.Changes().NoteMenu(Person.Seq, key);
    }
    return true;
}

// Writes under CycleDay whatever menu was loaded, so SetDate or LoadMenu must have set that day.
// The person's other dates that fall on it and have no rows of their own show the saved menu too.
bool TMealMenuList::SaveAsCycleDay(TfrmData& data) const {
    return SaveTo(data, TMenuSource::Cycle, CycleDay);
}

// Saving a menu that came from the cycle gives the date its own rows, and the cycle day stays
// unchanged. An empty list leaves the date without rows, so the next LoadMenu shows the cycle day
// again.
bool TMealMenuList::SaveCalendarDay(TfrmData& data, TRowSnapshot* opened) const {
    return SaveTo(data, TMenuSource::Calendar, MenuDate, opened);
}

// Take this after loading, since it depends on MenuDate, MenuKind and CycleDay; SaveCalendarDay
// can then check it before writing.
TRowSnapshot TMealMenuList::StoredRows(TfrmData& data) const {
    const auto rowsOf = [this](TMenuSource source, int key) {
        const TMenuTable& t = MenuTable(source);
        return TRowSnapshot::TRead{
            QStringLiteral("SELECT * FROM %1 WHERE %2 = :key AND Person_Seq = :person ORDER BY rowid")
                .arg(t.Table, t.Key),
            {{QStringLiteral(":key"), key}, {QStringLiteral(":person"), Person.Seq}}};
    };
    // The date's own rows are included even for a cycle menu, where there are none: if some are
    // added meanwhile, the date no longer shows its cycle day, and the snapshot notices.
    QList<TRowSnapshot::TRead> reads{rowsOf(TMenuSource::Calendar, MenuDate)};
    if (MenuKind == MenuKindCycle) {
        reads.append(rowsOf(TMenuSource::Cycle, CycleDay));
    }
    return TRowSnapshot(data, {}, reads);
}

// Moves the date's menu into its cycle day: the date's own rows go, so it falls back to the cycle
// day, which now holds the same items. The list itself still has its calendar kind afterwards; a
// new load is needed to show the change.
bool TMealMenuList::UpdateCycle(TfrmData& data) const {
    // Only a date's own menu moves into the cycle; the special menu belongs to no cycle day.
    if (ReadFailed || MenuKind != MenuKindCalendar || MenuDate == SpecialMenuDay) {
        return false;
    }
    // Encloses the delete and the save, so that the date does not lose its menu when the save
    // fails. SaveTo begins its own transaction within this one.
    TTransaction transaction(data);
    return transaction.IsActive() &&
           data.RunSQL(
               QStringLiteral("DELETE FROM tblCalendar WHERE Calendar_Date = :date AND Person_Seq = :person"),
               {{QStringLiteral(":date"), MenuDate}, {QStringLiteral(":person"), Person.Seq}}) &&
           SaveAsCycleDay(data) && transaction.Commit();
}

// Deletes the stored rows that the menu was loaded from and leaves the items in memory alone.
// Clearing a cycle menu empties that cycle day for the person's other dates as well.
bool TMealMenuList::ClearMenu(TfrmData& data) const {
    if (ReadFailed) {
        return false;
    }
    const bool cycle = MenuKind == MenuKindCycle && MenuDate != SpecialMenuDay;
    const TMenuTable& t = MenuTable(cycle ? TMenuSource::Cycle : TMenuSource::Calendar);
    if (!data.RunSQL(
            QStringLiteral("DELETE FROM %1 WHERE %2 = :key AND Person_Seq = :person").arg(t.Table, t.Key),
            {{QStringLiteral(":key"), cycle ? CycleDay : MenuDate},
             {QStringLiteral(":person"), Person.Seq}})) {
        return false;
    }
    if (cycle) {
        data.Changes().NoteMenus();
    } else {
        // Clearing a calendar date may bring its cycle day into view, so the date counts as
        // changed even though its rows are only removed.
        data.Changes().NoteMenu(Person.Seq, MenuDate);
    }
    return true;
}

// Copies the items alone; person, date, kind and ReadFailed stay those of this list. Without the
// check for itself, clearing would destroy the items before they are copied.
void TMealMenuList::Assign(const TMealMenuList& other) {
    if (&other == this) {
        return;
    }
    m_items.clear();
    m_items.reserve(other.m_items.size());
    for (const auto& item : other.m_items) {
        // The list owns its items through unique pointers, so each needs a new object; later
        // changes to the copy do not reach the other list.
        auto copy = std::make_unique<TMealMenu>();
        copy->Assign(*item);
        m_items.push_back(std::move(copy));
    }
}

// The first item with the same kind, meal type and exact, case-sensitive name, or null. The list
// keeps ownership; the pointer survives further additions but not the deletion or reloading of the
// item.
TMealMenu* TMealMenuList::Find(int itemType, int mealType, const QString& name) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) {
        return item->ItemType == itemType && item->MealType == mealType && item->Name == name;
    });
    return found == m_items.end() ? nullptr : found->get();
}

// Finds a duplicate of `item` while passing over `except`, compared by address, so an item being
// edited does not count as its own duplicate. Null in `except` passes over none.
TMealMenu* TMealMenuList::FindOther(const TMealMenu& item, const TMealMenu* except) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const auto& other) {
        return other.get() != except && other->ItemType == item.ItemType &&
               other->MealType == item.MealType && other->Name == item.Name;
    });
    return found == m_items.end() ? nullptr : found->get();
}

TMealMenu* TMealMenuList::FindRecipe(int mealType, const QString& name) const {
    return Find(ItemKindRecipe, mealType, name);
}

TMealMenu* TMealMenuList::FindProduct(int mealType, const QString& name) const {
    return Find(ItemKindProduct, mealType, name);
}

// Takes ownership of the item, which must not be null, and appends it without sorting or looking
// for duplicates. The reference stays valid as the list grows, because only the pointers move.
TMealMenu& TMealMenuList::Add(std::unique_ptr<TMealMenu> item) {
    m_items.push_back(std::move(item));
    return *m_items.back();
}

// An index outside the list is ignored. Otherwise the item is destroyed, so pointers to it from
// Find or Add become invalid, and later items move down by one.
void TMealMenuList::Delete(int index) {
    if (index >= 0 && index < Count()) {
        m_items.erase(m_items.begin() + index);
    }
}

// The state belongs to the current application context, so a different current context gives a
// different state.
TMenuState& MenuState() {
    return TAppContext::Current().MenuState();
}
