#include "THousehold.h"

#include "data/dmData.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"

THousehold::THousehold(const QString& name) : TTestDatabase(name) {}

THousehold::~THousehold() {
    Persons().Clear();
    GroupList().Clear();
    ProductTableList().Clear();
}

QList<int> THousehold::AddProductTables(const QStringList& names) {
    QList<int> keys;
    for (const QString& name : names) {
        keys << Insert(QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (:name)"),
                       {{QStringLiteral(":name"), name}});
    }
    if (!ProductTableList().LoadFromDatabase(Data())) {
        qFatal("Cannot load the product tables");
    }
    return keys;
}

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

QVariantMap MenuValues(const TMenuItemRow& item) {
    return {{QStringLiteral(":person"), item.Person},      {QStringLiteral(":day"), item.Day},
            {QStringLiteral(":type"), item.Type},          {QStringLiteral(":seq"), item.Seq},
            {QStringLiteral(":meal"), item.MealType},      {QStringLiteral(":qty"), item.Qty},
            {QStringLiteral(":serve"), item.ServeOrGrams}, {QStringLiteral(":measure"), item.Measure},
            {QStringLiteral(":word"), item.Language}};
}

} // namespace

void THousehold::AddCycleItem(const TMenuItemRow& item) {
    Insert(QStringLiteral("INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, "
                          "DayCycle_MealType, DayCycle_Qty, DayCycle_ServeOrGrams, DayCycle_Measure_Seq, "
                          "DayCycle_Language_Seq) VALUES (:person, :day, :type, :seq, :meal, :qty, :serve, "
                          ":measure, :word)"),
           MenuValues(item));
}

void THousehold::AddCalendarItem(const TMenuItemRow& item) {
    Insert(QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
                          "Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams, Calendar_Measure_Seq, "
                          "Calendar_Language_Seq) VALUES (:person, :day, :type, :seq, :meal, :qty, :serve, "
                          ":measure, :word)"),
           MenuValues(item));
}

void THousehold::AddMenuItem(TMenuSource source, const TMenuItemRow& item) {
    if (source == TMenuSource::Calendar) {
        AddCalendarItem(item);
    } else {
        AddCycleItem(item);
    }
}
