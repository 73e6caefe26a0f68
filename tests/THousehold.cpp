/*
 * Fills a test's database with rows, one insert per row, and hands back the keys that later rows
 * refer to. The adders of single rows are the building blocks of the named households, which
 * insert product tables, groups and products before the recipes, ingredients and menu items that
 * hold their keys. Product tables, recipe groups and persons are also held in lists in memory that
 * outlive the household, so adding such rows loads the list again and the destructor empties all
 * three.
 */
#include "THousehold.h"

#include "base/ItemKinds.h"
#include "data/dmData.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"

THousehold::THousehold(const QString& name) : TTestDatabase(name) {}

// Runs before the base class is destroyed, so the lists are emptied first. Without this the next
// test would start with the tables, groups and persons of this one.
THousehold::~THousehold() {
    Persons().Clear();
    GroupList().Clear();
    ProductTableList().Clear();
}

// The keys follow the order of `names`, whatever order the loaded list has: callers may pair
// `at(0)` with the first name.
QList<int> THousehold::AddProductTables(const QStringList& names) {
    QList<int> keys;
    for (const QString& name : names) {
        keys << Insert(QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (:name)"),
                       {{QStringLiteral(":name"), name}});
    }
    // Loaded once, after the last insert, so that the list holds all the new rows. A failed load
    // stops the program, as the tests would go on with a stale list.
    if (!ProductTableList().LoadFromDatabase(Data())) {
        qFatal("Cannot load the product tables");
    }
    return keys;
}

// Works as AddProductTables does. AddSoupKitchen reads the list straight after this call and so
// depends on the loading at its end.
QList<int> THousehold::AddGroups(const QStringList& names) {
    QList<int> keys;
    for (const QString& name : names) {
        keys << Insert(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES (:name)"),
                       {{QStringLiteral(":name"), name}});
    }
    if (!GroupList().LoadFromDatabase(Data())) {
        qFatal("Cannot load the recipe groups");
    }
    return keys;
}

// The values per 100 g are stored as given; nothing here works them out from the ingredients. A
// test that needs both to agree has to supply matching numbers. The group's row has to exist
// first, as its key goes into the recipe.
int THousehold::AddRecipe(const TRecipeRow& recipe) {
    return Insert(
        QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight, "
                       "Recipe_Kcal_Per100g, Recipe_Protein_Per100g, Recipe_Fat_Per100g, "
                       "Recipe_Carbo_Per100g, Recipe_Group_Seq, Recipe_Cooking_Instructions) "
                       "VALUES (:name, :people, :cooked, :kcal, :protein, :fat, :carbo, :group, :text)"),
        {{QStringLiteral(":name"), recipe.Name},
         {QStringLiteral(":people"), recipe.People},
         {QStringLiteral(":cooked"), recipe.CookedWeight},
         {QStringLiteral(":kcal"), recipe.Kcal},
         {QStringLiteral(":protein"), recipe.Protein},
         {QStringLiteral(":fat"), recipe.Fat},
         {QStringLiteral(":carbo"), recipe.Carbo},
         {QStringLiteral(":group"), recipe.Group},
         {QStringLiteral(":text"), recipe.Instructions}});
}

// The recipe and the product have to be inserted first, as their keys are stored here. Weight and
// nutrients are not derived from the quantity: 2 pieces of 60 g need a weight of 120 from the
// caller. No key is returned.
void THousehold::AddIngredient(const TIngredientRow& ingredient) {
    Insert(QStringLiteral(
               "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
               "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, RecipeProduct_KCal, "
               "RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, "
               "RecipeProduct_Language_Seq) VALUES (:recipe, :product, :measure, :qty, :weight, :kcal, "
               ":protein, :fat, :carbo, :word)"),
           {{QStringLiteral(":recipe"), ingredient.Recipe},
            {QStringLiteral(":product"), ingredient.Product},
            {QStringLiteral(":measure"), ingredient.Measure},
            {QStringLiteral(":qty"), ingredient.Qty},
            {QStringLiteral(":weight"), ingredient.Weight},
            {QStringLiteral(":kcal"), ingredient.Kcal},
            {QStringLiteral(":protein"), ingredient.Protein},
            {QStringLiteral(":fat"), ingredient.Fat},
            {QStringLiteral(":carbo"), ingredient.Carbo},
            {QStringLiteral(":word"), ingredient.Language}});
}

// The key is kept aside while the list of persons is loaded again, which happens for each person
// added.
int THousehold::AddPerson(const TPersonRow& person) {
    const int seq =
        Insert(QStringLiteral(
                   "INSERT INTO tblPerson (Person_Name, Person_People, Person_Age, Person_Protein_Min, "
                   "Person_Protein_Max, Person_Fat_Min, Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, "
                   "Person_Energy_Target) VALUES (:name, :people, :age, :proteinMin, :proteinMax, :fatMin, "
                   ":fatMax, :carbMin, :carbMax, :energy)"),
               {{QStringLiteral(":name"), person.Name},
                {QStringLiteral(":people"), person.People},
                {QStringLiteral(":age"), person.Age},
                {QStringLiteral(":proteinMin"), person.ProteinMin},
                {QStringLiteral(":proteinMax"), person.ProteinMax},
                {QStringLiteral(":fatMin"), person.FatMin},
                {QStringLiteral(":fatMax"), person.FatMax},
                {QStringLiteral(":carbMin"), person.CarbMin},
                {QStringLiteral(":carbMax"), person.CarbMax},
                {QStringLiteral(":energy"), person.EnergyKcal}});
    if (!Persons().LoadFromDatabase(Data())) {
        qFatal("Cannot load the persons");
    }
    return seq;
}

namespace {

// The cycle and the calendar name their columns differently but share these placeholders. A
// placeholder renamed here has to be renamed in both INSERT statements as well.
QVariantMap MenuValues(const TMenuItemRow& item) {
    return {{QStringLiteral(":person"), item.Person},      {QStringLiteral(":day"), item.Day},
            {QStringLiteral(":type"), item.Type},          {QStringLiteral(":seq"), item.Seq},
            {QStringLiteral(":meal"), item.MealType},      {QStringLiteral(":qty"), item.Qty},
            {QStringLiteral(":serve"), item.ServeOrGrams}, {QStringLiteral(":measure"), item.Measure},
            {QStringLiteral(":word"), item.Language}};
}

} // namespace

// The day is a position in the cycle, counted from 1. It is stored unchecked, so a day beyond the
// cycle's length is not refused here.
void THousehold::AddCycleItem(const TMenuItemRow& item) {
    Insert(QStringLiteral("INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, "
                          "DayCycle_MealType, DayCycle_Qty, DayCycle_ServeOrGrams, DayCycle_Measure_Seq, "
                          "DayCycle_Language_Seq) VALUES (:person, :day, :type, :seq, :meal, :qty, :serve, "
                          ":measure, :word)"),
           MenuValues(item));
}

// The same row as for the cycle, except that the day is a date's day number, as DayNumber gives
// it.
void THousehold::AddCalendarItem(const TMenuItemRow& item) {
    Insert(QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
                          "Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams, Calendar_Measure_Seq, "
                          "Calendar_Language_Seq) VALUES (:person, :day, :type, :seq, :meal, :qty, :serve, "
                          ":measure, :word)"),
           MenuValues(item));
}

// Every source other than Calendar is written to the cycle.
void THousehold::AddMenuItem(TMenuSource source, const TMenuItemRow& item) {
    if (source == TMenuSource::Calendar) {
        AddCalendarItem(item);
    } else {
        AddCycleItem(item);
    }
}

// The item is taken by value, so setting its day leaves the caller's row untouched. With 7 days it
// inserts seven rows that differ only in the day, 1 to 7; with 0 or fewer it inserts none.
void THousehold::AddEveryCycleDay(TMenuItemRow item, int days) {
    for (int day = 1; day <= days; ++day) {
        item.Day = day;
        AddCycleItem(item);
    }
}

// The text is RTF with three paragraphs, each closed by \par. The Polish letters stand in it as
// they are, not as RTF escapes, so they test the storing of letters beyond ASCII. A test can
// compare what it reads back with this same function.
QString PancakeInstructions() {
    return QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Wymieszaj mąkę z mlekiem i jajkami, "
        "odstaw ciasto na pół godziny.\\par Smaż cienkie placki na rozgrzanej patelni, "
        "po minucie z każdej strony.\\par Podawaj z dżemem, twarożkiem albo owocami; "
        "gotowe placki można przełożyć papierem i zamrozić.\\par}");
}

// The key of the third product table, which holds the salmon, is not part of the returned family;
// a test has to look it up by name.
TBreakfastFamily THousehold::AddBreakfastFamily() {
    TBreakfastFamily family;
    const QList<int> tables = AddProductTables({"Dairy", "Grains", "Ryby"});
    family.Dairy = tables.at(0);
    family.Grains = tables.at(1);
    family.Breakfast = AddGroups({"Breakfast"}).at(0);
    family.Milk = AddProduct(QStringLiteral("Milk"), 64.5, 3.3, 3.6, 4.8, 8, 0, 1.03, family.Dairy);
    family.Flour =
        AddProduct(QStringLiteral("Flour"), 364.25, 10.3, 1.0, 76.3, MeasureGrams, 0, 1.0, family.Grains);
    family.Egg = AddProduct(QStringLiteral("Egg"), 155.0, 13.0, 11.0, 1.1, 1, 60, 1.0, family.Dairy);
    family.Salmon =
        AddProduct(QStringLiteral("Łosoś"), 208.125, 20.4, 13.4, 0.0, MeasureGrams, 0, 1.0, tables.at(2));
    // A portion is 600 / 4 = 150 g, which at 111.8238 kcal per 100 g makes about 167.7 kcal.
    family.Pancakes = AddRecipe({.Name = QStringLiteral("Pancakes"),
                                 .People = 4,
                                 .CookedWeight = 600,
                                 .Kcal = 111.8238,
                                 .Protein = 5.2713,
                                 .Fat = 3.4636,
                                 .Carbo = 14.0375,
                                 .Group = family.Breakfast,
                                 .Instructions = PancakeInstructions()});
    // The two eggs weigh 120 g and so does the cooked omelette, so its values per 100 g equal
    // those of the egg: 186 / 120 × 100 = 155 kcal. Change the egg and these have to follow.
    family.Omelette = AddRecipe({.Name = QStringLiteral("Omelette"),
                                 .People = 1,
                                 .CookedWeight = 120,
                                 .Kcal = 155.0,
                                 .Protein = 13.0,
                                 .Fat = 11.0,
                                 .Carbo = 1.1,
                                 .Group = family.Breakfast,
                                 .Instructions = QStringLiteral("Beat the eggs.")});
    // Weight and nutrients are worked out by hand from the products above: 250 ml × 1.03 = 257.5,
    // stored as 258 g, and 258 × 64.5 / 100 = 166.41 kcal. A change to a product's values has to
    // be carried over to these rows.
    AddIngredient({family.Pancakes, family.Milk, 8, 250.0, 258.0, 166.41, 8.514, 9.288, 12.384, 242});
    AddIngredient({family.Pancakes, family.Flour, MeasureGrams, 100.0, 100.0, 364.25, 10.3, 1.0, 76.3, 242});
    // Two pieces of 60 g weigh 120 g, and 120 × 155 / 100 = 186 kcal.
    AddIngredient({family.Pancakes, family.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    AddIngredient({family.Omelette, family.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    // Neither person sets People, which stays 0, so this family has nobody on the shopping list.
    family.Anna = AddPerson({.Name = QStringLiteral("Anna")});
    family.Bob = AddPerson({.Name = QStringLiteral("Bob")});
    // The fields go by position: person, day, kind, key, meal, quantity, portions or not, measure,
    // word. A recipe counted in portions has 1 and no measure, while the milk has 0 and its own
    // measure. Two portions of pancakes are 300 g, about 335.5 kcal.
    AddCycleItem({family.Anna, 1, ItemKindRecipe, family.Pancakes, 1, 2, 1, 0, 254});
    AddCycleItem({family.Anna, 1, ItemKindProduct, family.Milk, 6, 200, 0, 8, 242});
    AddCycleItem({family.Anna, 2, ItemKindRecipe, family.Omelette, 1, 1, 1, 0, 253});
    return family;
}

// Bob's date is left to the caller, so that a test can place it inside or outside the period it
// shops for.
TShoppingFamily THousehold::AddShoppingFamily(const QDate& bobsDay) {
    constexpr int pieces = 1;
    TShoppingFamily family;
    const QList<int> tables = AddProductTables({QStringLiteral("Dairy"), QStringLiteral("Bakery")});
    family.Dairy = tables.at(0);
    family.Bakery = tables.at(1);
    family.Flour = AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76, MeasureGrams, 0, 1, family.Bakery);
    family.Eggs = AddProduct(QStringLiteral("Eggs"), 143, 12.6, 9.5, 0.7, pieces, 60, 1, family.Dairy);
    family.Breakfast = AddGroups({QStringLiteral("Breakfast")}).at(0);
    family.Pancakes = AddRecipe({QStringLiteral("Pancakes"), 3, 300, 0, 0, 0, 0, family.Breakfast});
    // The fields after the quantity are left out, so weight and nutrients stay 0 although two eggs
    // would weigh 120 g. This suits tests that have the recipe calculated.
    AddIngredient({family.Pancakes, family.Flour, MeasureGrams, 200});
    AddIngredient({family.Pancakes, family.Eggs, pieces, 2});
    // The second field is People: 1 puts Ann on the shopping list, 0 keeps Bob off it.
    family.Ann = AddPerson({QStringLiteral("Ann"), 1});
    family.Bob = AddPerson({QStringLiteral("Bob"), 0});
    // Over the whole cycle Ann needs 7 × 150 = 1050 g of flour and 7 × 2 = 14 eggs, numbers a
    // shopping list can be checked against.
    for (int day = 1; day <= 7; ++day) {
        AddCycleItem({family.Ann, day, ItemKindProduct, family.Flour, 1, 150, 0, MeasureGrams});
        AddCycleItem({family.Ann, day, ItemKindProduct, family.Eggs, 1, 2, 0, pieces});
    }
    // Bob has no cycle rows, so this date is the only one with a menu for him.
    AddCalendarItem({family.Bob, DayNumber(bobsDay), ItemKindProduct, family.Flour, 3, 100, 0, MeasureGrams});
    return family;
}

// Ten grams a day give 40 kcal and 10 g of carbohydrate, and 70 g of sugar over the cycle. A
// `table` other than 0 has to be the key of a product table already added.
TSugarEater THousehold::AddSugarEater(bool included, int table) {
    TSugarEater eater;
    eater.Ann = AddPerson({.Name = QStringLiteral("Ann"), .People = included ? 1 : 0});
    eater.Sugar = AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100, MeasureGrams, 0, 1, table);
    // The day given as 0 does not reach the database: AddEveryCycleDay replaces it with 1 to 7.
    AddEveryCycleDay({eater.Ann, 0, ItemKindProduct, eater.Sugar, 1, 10, 0, MeasureGrams});
    return eater;
}

// Adds no product tables or recipe groups, and the soup's group stays 0. The round numbers make
// sums easy: a portion of soup is 800 / 4 = 200 g, so 100 kcal, 5 g of protein, 2 g of fat and 15
// g of carbohydrate.
TLunchFamily THousehold::AddLunchFamily() {
    TLunchFamily family;
    family.Ann = AddPerson({.Name = QStringLiteral("Ann")});
    family.Bob = AddPerson({.Name = QStringLiteral("Bob")});
    family.Soup = AddRecipe({.Name = QStringLiteral("Soup"),
                             .People = 4,
                             .CookedWeight = 800,
                             .Kcal = 50,
                             .Protein = 2.5,
                             .Fat = 1,
                             .Carbo = 7.5});
    family.Bread = AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50, MeasureGrams);
    // One apple of 150 g has 52 × 1.5 = 78 kcal and 21 g of carbohydrate.
    family.Apple = AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 14, 1, 150);
    return family;
}

// Tables and groups are picked by their position in the loaded lists, not by the keys returned.
// The lists are in name order, so At(0) of the groups is Salads, though Soups was added first. A
// new name that sorts earlier would move the recipes to other groups.
QHash<QString, int> THousehold::AddSoupKitchen() {
    QHash<QString, int> keys;
    AddGroups({"Soups", "Stews", "Salads"});
    AddProductTables({"Bakery", "Fruit"});
    keys.insert(QStringLiteral("Soup"), AddRecipe({.Name = QStringLiteral("Soup"),
                                                   .People = 4,
                                                   .CookedWeight = 1000,
                                                   .Kcal = 120,
                                                   .Protein = 8,
                                                   .Fat = 5,
                                                   .Carbo = 10,
                                                   .Group = GroupList().At(0).Seq}));
    // People is left at 0, a recipe without portions. That makes the orders differ: per 100 g the
    // stock has 40 kcal, while per portion it counts as 0, against 300 for the soup and 450 for
    // the goulash.
    keys.insert(QStringLiteral("Stock"), AddRecipe({.Name = QStringLiteral("Stock"),
                                                    .CookedWeight = 500,
                                                    .Kcal = 40,
                                                    .Protein = 2,
                                                    .Fat = 1,
                                                    .Carbo = 3,
                                                    .Group = GroupList().At(1).Seq}));
    keys.insert(QStringLiteral("Goulash"), AddRecipe({.Name = QStringLiteral("Goulash"),
                                                      .People = 2,
                                                      .CookedWeight = 600,
                                                      .Kcal = 150,
                                                      .Protein = 10,
                                                      .Fat = 8,
                                                      .Carbo = 6,
                                                      .Group = GroupList().At(0).Seq}));
    keys.insert(QStringLiteral("Bread"),
                AddProduct(QStringLiteral("Bread"), 250, 8, 3, 48, 5, 0, 1, ProductTableList().At(0).Seq));
    keys.insert(QStringLiteral("Apple"), AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8, 1, 150, 1,
                                                    ProductTableList().At(1).Seq));
    return keys;
}
