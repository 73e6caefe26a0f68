#pragma once

#include "FillTargets.h"
#include "InputLimits.h"
#include "TMeasure.h"
#include "TNutrients.h"
#include "TPerson.h"
#include "TRowSnapshot.h"
#include "base/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// ---- Menu dates and the menu cycle ----

// Menu dates are whole day numbers counted from 30 December 1899 (day 0). Day 0 holds the special menu,
// which belongs to no date.
constexpr int SpecialMenuDay = 0;
// The day number of a date (0 for an invalid date).
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int dayNumber);

// Where the items of a day's menu came from.
constexpr int MenuKindSpecial = 0;
constexpr int MenuKindCycle = 1;
constexpr int MenuKindCalendar = 2;

// Days in the menu cycle of a cycle code: 14 for 1, 28 for 2, otherwise 7.
int CycleLength(int menuCycle);
// The cycle day (1 to length) on which a day falls, for a cycle whose day 1 falls on startDay. Days before
// the start count backwards: with a 7-day cycle, the day before the start is cycle day 7.
int CycleDayOf(int dayNumber, int startDay, int length);
// Writes the menu cycle code and the date of its day 1 to the file, both or neither; neither when the stored
// ones are no longer as `opened` read them (then it tells what became of them). False with a message. The
// transaction has ended on return, so that a message about a failure does not keep the file locked.
[[nodiscard]] bool StoreMenuCycle(TfrmData& data, int menuCycle, const QDate& start,
                                  TRowSnapshot* opened = nullptr, QString* error = nullptr);
// The stored menu cycle code and the date of its day 1, which the menu cycle window changes.
TRowSnapshot MenuCycleRows(TfrmData& data);
// Reads the stored menu cycle code and the date of its day 1; false when they could not be read.
[[nodiscard]] bool ReadMenuCycle(TfrmData& data, int* menuCycle, QDate* start);

// ---- Stored menu rows ----

// One stored row of a menu (tblCalendar or tblDayCycle): what it names and how much, without the values
// of that recipe or product.
struct TMenuRow {
    int ItemType = 0; // 2 recipe, 3 product
    int ItemSeq = 0;  // the recipe's or product's Seq
    int MealType = 0;
    Currency Qty;
    int ServeOrGrams = 0;
    int MeasureSeq = 0;
    int LanguageSeq = 0;
    // A product item in a household measure of its product: its key and the quantity in it (the general
    // columns above hold the grams). Reading, Household is that measure, empty when it is gone.
    int HouseholdSeq = 0;
    Currency HouseholdQty;
    TMeasure Household;
};

// The two tables that hold menus: the calendar (keyed by day number; day 0 the special menu) and the
// cycle (keyed by cycle day).
enum class TMenuSource { Calendar, Cycle };

// Reads a person's rows of one date (Calendar) or cycle day (Cycle), by meal type and then in stored
// order. False when the rows could not be read.
bool ReadMenuRows(TfrmData& data, TMenuSource source, int personSeq, int key, QList<TMenuRow>& rows);
// Reads a person's rows of the dates (Calendar) or cycle days (Cycle) first to last in one query: per key
// that has rows, those rows in the order ReadMenuRows gives them. False when the rows could not be read.
bool ReadMenuRowsOfKeys(TfrmData& data, TMenuSource source, int personSeq, int firstKey, int lastKey,
                        QHash<int, QList<TMenuRow>>& rowsByKey);

// Appends one stored row to a person's menu of a date (Calendar) or cycle day (Cycle), within the caller's
// transaction. False when the file refused it.
[[nodiscard]] bool InsertMenuRow(TfrmData& data, TMenuSource source, int personSeq, int key,
                                 const TMenuRow& row);

// What a menu item takes from its recipe or product: the values that row has now.
struct TMenuItemValues {
    int Seq = 0; // 0 when the recipe or product no longer exists
    QString Name;
    double KcalPer100g = 0;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    int People = 0;           // recipes: portions
    int CookedWeight = 0;     // recipes: grams
    Currency SpecificGravity; // products: grams per millilitre
    int EachGrams = 0;        // products: grams a piece
    int MeasureSeq = 0;       // products: the measure they are counted in
};

// The values of the recipe (item type 2) or product (3) of a name; Seq 0 when there is none. False when
// they could not be read.
[[nodiscard]] bool ReadItemValues(TfrmData& data, int itemType, const QString& name, TMenuItemValues& values);

// The values of the recipes and products that menu items name, each read once. A caller that loads many
// menus in one run (the shopping list) keeps one cache for the run and passes it to every load; values
// changed in the file after they were read are not seen again until Clear.
class TMenuValueCache {
public:
    // Reads the values of the rows' recipes and products that are not known yet (at most one query per
    // table). False when they could not be read.
    bool Fetch(TfrmData& data, const QList<TMenuRow>& rows);
    // The values of a recipe (item type 2) or product (3); none when it was not fetched or no longer
    // exists.
    const TMenuItemValues* Find(int itemType, int seq) const;
    void Clear();

private:
    QHash<int, TMenuItemValues> m_recipes; // keys that no longer exist are kept with Seq 0
    QHash<int, TMenuItemValues> m_products;
};

// ---- Menu items ----

// The most one menu item may weigh and give: far beyond any meal, and far below what the weights and
// energies of a day, or of a shopping list of years, can hold.
constexpr int MaxMenuItemKilograms = MaxAmountGrams / 1000;
constexpr long long MaxMenuItemKcal = 10'000'000;

// One item of a menu: a recipe (in portions or grams) or a product (in some measure) eaten at one meal,
// with what that quantity weighs and holds.
class TMealMenu : public TNutrients, public TNutrientAmount {
public:
    QString Name;
    int MealType = 0;   // 1 to 6
    int ItemType = 0;   // 2 recipe, 3 product, 0 not chosen yet
    int ProductSeq = 0; // product items; 0 when the product no longer exists
    int RecipeSeq = 0;  // recipe items; 0 when the recipe no longer exists
    TMeasure Measure;   // product items: the measure of the quantity; empty for recipes
    Currency Qty;       // measure units (product), portions or grams (recipe)
    int EachGrams = 0;
    int ServeOrGrams = 0; // recipe items: 1 portions, 2 grams; product items 0
    int LanguageSeq = 0;  // language text of the unit word that agrees with the quantity
    Currency SpecificGravity;
    int People = 0;        // the recipe's portions
    int CookedWeight = 0;  // the recipe's cooked weight, grams
    int GramsPerServe = 0; // grams of one portion of the recipe
    int Weight = 0;        // grams of the quantity (computed, as are what it holds and the proportion)
    bool Editing = false;  // the menu item editor changes an item that is already in the menu

    // Sets the fields (the measure from the measure list) and calculates.
    void SetValues(const QString& name, int mealType, int gramsPerServe, int cookedWeight, int people,
                   Currency specificGravity, Currency carboPer100g, Currency fatPer100g,
                   Currency proteinPer100g, double kcalPer100g, int languageSeq, int serveOrGrams,
                   int eachGrams, Currency qty, int measureSeq, int recipeSeq, int productSeq, int itemType);
    // The same with the measure given (none for no measure).
    void SetValues(const QString& name, int mealType, int gramsPerServe, int cookedWeight, int people,
                   Currency specificGravity, Currency carboPer100g, Currency fatPer100g,
                   Currency proteinPer100g, double kcalPer100g, int languageSeq, int serveOrGrams,
                   int eachGrams, Currency qty, const TMeasure* measure, int recipeSeq, int productSeq,
                   int itemType);
    // Copies another item and calculates.
    void Assign(const TMealMenu& other);
    // An empty item: no name, no kind, all values 0.
    void Clear();
    // Weight, energy, nutrients and proportions of the quantity. A recipe or product item whose recipe or
    // product no longer exists (key 0) weighs nothing.
    void Calculate();
    // Takes the unit word that agrees with the quantity.
    void UpdateQuantityText();
    // The quantity and its unit word (chosen afresh for the quantity).
    QString QuantityText() const;
    // The quantity text as the printed menu shows it: a recipe in portions or a product in a household
    // measure adds its grams, "(400 g)".
    QString ReportQuantityText() const;
    // Whether the quantity's weight and energy stay within the limits of one menu item (worked out
    // without rounding, so that a quantity too large to calculate is caught).
    bool WithinLimits() const;
};

// ---- A person's menu for one date ----

// A person's menu for one date, loaded from the calendar or the cycle, with its headings and totals.
// The list owns its items.
class TMenuGrid;

class TMealMenuList : public TNutrients {
public:
    // The person is a copy of the first person of the persons list (when there is one).
    TMealMenuList();
    TMealMenuList(const TMealMenuList&) = delete;
    TMealMenuList& operator=(const TMealMenuList&) = delete;

    int MenuDate = 0; // day number; 0 = special menu
    // Set while the last LoadMenu could not read the stored rows: the writes of the menu are refused then, so
    // that rows nobody was shown are not replaced or cleared.
    bool ReadFailed = false;
    int CycleDay = 1; // the cycle day into which MenuDate falls
    int MenuKind = MenuKindSpecial;
    QString Title;       // "Menu for <date>, Day d, Week w"
    QString CycleName;   // "(weekly cycle)" ...
    QString DateText;    // the long date
    QString DayText;     // "Day d, Week w"
    QString DateHeading; // "Menu planned for <date>"
    TPerson Person;      // whose menu it is

    int TotalWeight = 0; // grams
    double TotalKcal = 0;
    Currency TotalProtein;
    Currency TotalFat;
    Currency TotalCarbo;

    // The person's menu of a date: the date's own calendar rows when it has any, otherwise its cycle
    // day's; sorted. The special menu (date 0) is its own rows only (none while the person has none). With a
    // cache, the recipe and product values come from it (and what it lacks is added to it). False when the
    // rows could not be read (the list is then empty).
    bool LoadMenu(TfrmData& data, int date, TMenuValueCache* cache = nullptr);
    // Sets the cycle day and the heading texts for a date.
    void SetDate(int date);
    // Replaces the items by the person's rows of cycle day CycleDay (MenuKind 1).
    bool LoadFromCycle(TfrmData& data, TMenuValueCache* cache = nullptr);
    // Replaces the items by the person's rows of MenuDate (MenuKind 2, or 0 for the special menu).
    bool LoadFromCalendar(TfrmData& data, TMenuValueCache* cache = nullptr);
    // Replaces the items by stored rows with the values of the cache (which must hold them, see
    // TMenuValueCache::Fetch); leaves the kind and date as they are.
    void LoadFromRows(const QList<TMenuRow>& rows, const TMenuValueCache& cache);
    // By meal type, then by name without regard to case.
    void SortItems();

    // Each writes in one transaction and leaves the stored rows as they were when it fails.
    // Replaces the person's rows of cycle day CycleDay with the items.
    [[nodiscard]] bool SaveAsCycleDay(TfrmData& data) const;
    // Replaces the person's rows of MenuDate (the special menu when 0) with the items; writes nothing when
    // the stored rows are no longer as `opened` read them (then it tells what became of them).
    [[nodiscard]] bool SaveCalendarDay(TfrmData& data, TRowSnapshot* opened = nullptr) const;
    // The stored rows the menu was loaded from, which saving it as the date's menu replaces: the person's
    // rows of MenuDate, and those of the cycle day for a menu from the cycle.
    TRowSnapshot StoredRows(TfrmData& data) const;
    // Moves the date's own menu into its cycle day: the person's calendar rows of MenuDate are removed
    // and the items become the cycle day's. Refused (false) for any other menu.
    [[nodiscard]] bool UpdateCycle(TfrmData& data) const;
    // Removes what the menu was loaded from: the person's special menu, cycle day or date's own menu, by
    // MenuKind (the special menu's rows alone whenever MenuDate is 0). Other persons' menus stay.
    [[nodiscard]] bool ClearMenu(TfrmData& data) const;

    // Empties the list and appends copies of the other list's items; date, kind, headings and person stay.
    void Assign(const TMealMenuList& other);
    // The first recipe (or product) item of the meal type whose name equals the text exactly.
    TMealMenu* FindRecipe(int mealType, const QString& name) const;
    TMealMenu* FindProduct(int mealType, const QString& name) const;
    // The first item other than `except` with the recipe or product of `item` (its kind and name) at the
    // meal of `item`.
    TMealMenu* FindOther(const TMealMenu& item, const TMealMenu* except) const;

    // The grid rows, selecting the row of the menu state's last item.
    void FillMenuGrid(TMenuGrid& grid) const;
    // The grid rows, selecting the (last) row of the item with this name and meal type.
    void FillMenuGrid(TMenuGrid& grid, const QString& selectName, int selectMealType) const;

    // Sums and values per 100 g of the day's food.
    void CalculateTotals();
    // Refills tblMenuReport with the items, in list order.
    [[nodiscard]] bool FillMenuReport(TfrmData& data) const;
    // Prepares the printed menu: the items in tblMenuReport and the heading row in tblMenuReportHeader
    // (with the heading texts made again for MenuDate). Call CalculateTotals and CalculateRatios first.
    [[nodiscard]] bool PrepareMenuReport(TfrmData& data);
    // The printed menu's heading: "Menu planned for <date>", "<date>, Day d, Week w" for a cycle day, or the
    // special menu's name.
    QString ReportHeading() const;

    int Count() const { return static_cast<int>(m_items.size()); }
    TMealMenu& At(int index) const { return *m_items.at(static_cast<size_t>(index)); }
    TMealMenu& Add(std::unique_ptr<TMealMenu> item);
    void Delete(int index);
    void Clear() { m_items.clear(); }

private:
    bool LoadFrom(TfrmData& data, TMenuSource source, int key, TMenuValueCache* cache);
    [[nodiscard]] bool SaveTo(TfrmData& data, TMenuSource source, int key,
                              TRowSnapshot* opened = nullptr) const;
    TMealMenu* Find(int itemType, int mealType, const QString& name) const;

    std::vector<std::unique_ptr<TMealMenu>> m_items;
};

// The menus that the calendar page and the menu item editor share.
struct TMenuState {
    std::unique_ptr<TMealMenuList> CurrentMenu; // the menu the calendar page shows
    std::unique_ptr<TMealMenuList> CopiedMenu;  // none until the first copy
    QString LastMenuItemName;                   // the item the menu grid selects after a refill
    int LastMenuItemMealType = 0;

    // Forgets every menu (when the data file they came from is closed).
    void Reset() { *this = TMenuState(); }
};

TMenuState& MenuState();
