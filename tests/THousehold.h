#pragma once

#include "TestSupport.h"
#include "model/TMealMenu.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A recipe row with its values per 100 g; what is not given is stored as the column's default.
struct TRecipeRow {
    QString Name{};
    int People = 0;
    int CookedWeight = 0;
    double Kcal = 0;
    double Protein = 0;
    double Fat = 0;
    double Carbo = 0;
    int Group = 0;
    QString Instructions{}; // none: no instructions
};

// An ingredient row: a quantity of a product in a measure, with the values the recipe's calculation stores
// (none given: not yet calculated).
struct TIngredientRow {
    int Recipe = 0;
    int Product = 0;
    int Measure = 0;
    double Qty = 0;
    double Weight = 0;
    double Kcal = 0;
    double Protein = 0;
    double Fat = 0;
    double Carbo = 0;
    int Language = 0; // the text of the quantity's word
};

// A person row with the daily targets in grams; what is not given is stored as the column's default.
struct TPersonRow {
    QString Name{};
    int People = 0; // 1: included in the shopping list
    double Age = 0;
    int ProteinMin = 0;
    int ProteinMax = 0;
    int FatMin = 0;
    int FatMax = 0;
    int CarbMin = 0;
    int CarbMax = 0;
    int EnergyKcal = 0;
};

// A menu item row of a person: a day of the menu cycle, or a date (day number) of the calendar.
struct TMenuItemRow {
    int Person = 0;
    int Day = 0;
    int Type = 0; // the item kind
    int Seq = 0;  // the key of the recipe or product
    int MealType = 0;
    double Qty = 0;
    int ServeOrGrams = 0;
    int Measure = 0;
    int Language = 0; // the text of the quantity's word
};

// The cooking instructions of the breakfast family's pancakes: formatted, with Polish letters, over 255
// bytes.
QString PancakeInstructions();

// Keys of the breakfast family (THousehold::AddBreakfastFamily).
struct TBreakfastFamily {
    int Dairy = 0; // product tables
    int Grains = 0;
    int Breakfast = 0; // recipe group
    int Milk = 0;      // millilitres, in Dairy
    int Flour = 0;     // grams, in Grains
    int Egg = 0;       // pieces of 60 g, in Dairy
    int Salmon = 0;    // "Łosoś", in the product table "Ryby"
    int Pancakes = 0;  // milk, flour and eggs, in that order
    int Omelette = 0;  // two eggs
    int Anna = 0;      // persons
    int Bob = 0;
};

// Keys of the shopping family (THousehold::AddShoppingFamily).
struct TShoppingFamily {
    int Dairy = 0; // product tables
    int Bakery = 0;
    int Breakfast = 0; // recipe group
    int Flour = 0;     // grams, in Bakery
    int Eggs = 0;      // pieces of 60 g, in Dairy
    int Pancakes = 0;  // 200 g of flour and 2 eggs
    int Ann = 0;       // persons
    int Bob = 0;
};

// Keys of the lunch family (THousehold::AddLunchFamily).
struct TLunchFamily {
    int Ann = 0; // persons
    int Bob = 0;
    int Soup = 0;  // 4 portions, 800 g cooked; 50 kcal, 2.5 g protein, 1 g fat, 7.5 g carbohydrate per 100 g
    int Bread = 0; // 250 kcal, 8 g protein, 2 g fat, 50 g carbohydrate per 100 g, in grams
    int Apple = 0; // 52 kcal, 0.3 g protein, 0.2 g fat, 14 g carbohydrate per 100 g, in pieces of 150 g
};

// Keys of the sugar eater (THousehold::AddSugarEater).
struct TSugarEater {
    int Ann = 0;
    int Sugar = 0; // 400 kcal and 100 g of carbohydrate per 100 g, in grams
};

// A household's data file for a test: an open copy of the template, without the sample catalogue, to which
// the test adds its product tables, recipe groups, products, recipes, persons and menu items. The lists the
// windows read (product tables, recipe groups, persons) are loaded again as their rows are added, and are
// emptied when the household goes.
class THousehold : public TTestDatabase {
public:
    explicit THousehold(const QString& name = QStringLiteral("test.dat"));
    ~THousehold();

    // Each adds its rows in the order given and returns their keys.
    QList<int> AddProductTables(const QStringList& names);
    QList<int> AddGroups(const QStringList& names);
    int AddRecipe(const TRecipeRow& recipe);
    void AddIngredient(const TIngredientRow& ingredient);
    int AddPerson(const TPersonRow& person);
    void AddCycleItem(const TMenuItemRow& item);
    void AddCalendarItem(const TMenuItemRow& item);
    // An item of the calendar (the day is a day number) or of the menu cycle.
    void AddMenuItem(TMenuSource source, const TMenuItemRow& item);
    // The item on each day of the cycle from 1 to `days` (the item's own day is not used).
    void AddEveryCycleDay(TMenuItemRow item, int days = 7);

    // The named households, each made by one call in an empty household.
    // The breakfast family: the product tables Dairy, Grains and Ryby, the recipe group Breakfast; milk,
    // flour, eggs and salmon; pancakes and an omelette with their ingredients and stored values; Anna, whose
    // cycle day 1 holds two portions of pancakes at breakfast and 200 ml of milk at supper and day 2 an
    // omelette at breakfast, and Bob without a cycle.
    TBreakfastFamily AddBreakfastFamily();
    // The shopping family: Ann (on the shopping list) eats 150 g of flour and 2 eggs on every day of the
    // 7-day cycle; Bob (not on it) has 100 g of flour for lunch as his own menu on `bobsDay`. Pancakes are
    // 200 g of flour and 2 eggs in 3 portions, 300 g cooked, stored without values.
    TShoppingFamily AddShoppingFamily(const QDate& bobsDay);
    // The lunch family: Ann and Bob, without menus; a soup without ingredients, bread and apples.
    TLunchFamily AddLunchFamily();
    // The soup kitchen: the recipe groups Soups, Stews and Salads and the product tables Bakery and Fruit;
    // soup and goulash in Salads and stock in Soups (the first two groups in name order), bread in Bakery and
    // apples in Fruit. The keys of the recipes and products by name.
    QHash<QString, int> AddSoupKitchen();
    // The sugar eater: Ann, on the shopping list when `included`, eats 10 g of sugar (of the product table
    // `table`, 0 for none) at breakfast on every day of the 7-day cycle.
    TSugarEater AddSugarEater(bool included = true, int table = 0);
};
