#include "PlanItems.h"

#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "data/dmData.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The most energy one product served as a dish of a household's meal gives, in kcal: no plate of 300 g of
// crackers.
constexpr double MostKcalOfAProduct = 500;

// A group or a table by its name in the template, in English and in Polish.
struct TSourceName {
    const char* English;
    const char* Polish;
};
constexpr TSourceName Breakfasts{"Breakfasts", "Śniadania"};
constexpr TSourceName Soups{"Soups", "Zupy"};
constexpr TSourceName MainCourses{"Main courses", "Dania główne"};
constexpr TSourceName Salads{"Salads", "Sałatki"};
constexpr TSourceName Desserts{"Desserts and baking", "Desery i wypieki"};
constexpr TSourceName DrinkRecipes{"Drinks", "Napoje"};
constexpr TSourceName Bakery{"Bakery products", "Pieczywo i wypieki"};
constexpr TSourceName Pastries{"Cakes and pastries", "Ciasta i słodkie wypieki"};
constexpr TSourceName Ingredients{"Cooking ingredients", "Składniki do gotowania"};
constexpr TSourceName Dairy{"Dairy and eggs", "Nabiał i jaja"};
constexpr TSourceName Drinks{"Drinks", "Napoje"};
constexpr TSourceName Fats{"Fats and oils", "Tłuszcze i oleje"};
constexpr TSourceName Fruit{"Fruit", "Owoce"};
constexpr TSourceName Spices{"Spices and sauces", "Przyprawy i sosy"};

bool Named(const TPlanSource& source, const QList<TSourceName>& names) {
    return std::any_of(names.cbegin(), names.cend(), [&source](const TSourceName& name) {
        return source.Name.compare(QString::fromUtf8(name.English), Qt::CaseInsensitive) == 0 ||
               source.Name.compare(QString::fromUtf8(name.Polish), Qt::CaseInsensitive) == 0;
    });
}

// The product tables whose products come only at some meals, whatever the meal draws from: what is cooked
// with (egg whites, cream, flour, yeast, stock, fresh herbs) is never served on its own, and cakes and
// pastries come at breakfast or the afternoon snack.
struct TTableMeals {
    TSourceName Table;
    QList<int> MealTypes;
};
const QList<TTableMeals> TablesAtSomeMeals{{Ingredients, {}}, {Pastries, {1, 4}}};

bool ServedAt(const TPlanSource& table, int mealType) {
    return std::all_of(TablesAtSomeMeals.cbegin(), TablesAtSomeMeals.cend(), [&](const TTableMeals& rule) {
        return !Named(table, {rule.Table}) || rule.MealTypes.contains(mealType);
    });
}

QString KeyList(const QList<int>& keys) {
    QStringList texts;
    for (const int key : keys) {
        texts.append(QString::number(key));
    }
    return texts.join(QLatin1Char(','));
}

bool ReadFailed(QString* error) {
    *error = Caption("The dishes to plan from cannot be read from the data file.",
                     "Nie można odczytać z pliku danych potraw do planowania.");
    return false;
}

std::array<double, PlanFigureCount> Figures(const QSqlQuery& query, int first) {
    return {query.value(first).toDouble(), query.value(first + 1).toDouble(),
            query.value(first + 2).toDouble(), query.value(first + 3).toDouble()};
}

bool ReadRecipes(TfrmData& data, const QList<int>& groups, QList<TPlanItem>* items, QString* error) {
    if (groups.isEmpty()) {
        return true;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query, QStringLiteral("SELECT Seq, Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                                  "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_People, "
                                  "Recipe_Cooked_Weight FROM tblRecipe WHERE Recipe_Group_Seq IN (%1) "
                                  "AND Recipe_People > 0 AND Recipe_Cooked_Weight > 0 ORDER BY Seq")
                       .arg(KeyList(groups)))) {
        return ReadFailed(error);
    }
    while (query.next()) {
        TPlanItem item;
        item.Key = {ItemKindRecipe, query.value(0).toInt()};
        item.Name = query.value(1).toString();
        item.Per100g = Figures(query, 2);
        item.ServeOrGrams = RecipeInPortions;
        // A quarter of a portion at a time, from half a portion to two.
        item.Step = Currency::FromRaw(Currency::Scale / 4);
        item.StepGrams = query.value(7).toDouble() / query.value(6).toDouble() / 4;
        item.MinSteps = 2;
        item.MaxSteps = 8;
        items->append(item);
    }
    return true;
}

bool ReadProducts(TfrmData& data, const TPlanMeal& meal, QList<TPlanItem>* items, QString* error) {
    const QList<int>& tables = meal.ProductTables;
    if (tables.isEmpty()) {
        return true;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT p.Seq, p.Product_Name, p.Product_Kcal_Per100g, "
                                       "p.Product_Protein_Per100g, p.Product_Fat_Per100g, "
                                       "p.Product_Carbo_Per100g, p.Product_Measure_Seq, m.Measure_Type, "
                                       "m.Measure_Units, p.Product_Each_Grams, p.Product_Specific_Gravity, "
                                       "p.Product_Table_Seq, t.ProductTable_Name FROM tblProduct p "
                                       "JOIN tblMeasure m ON m.Seq = p.Product_Measure_Seq "
                                       "JOIN tblProductTable t ON t.Seq = p.Product_Table_Seq "
                                       "WHERE p.Product_Table_Seq IN (%1) ORDER BY p.Seq")
                            .arg(KeyList(tables)))) {
        return ReadFailed(error);
    }
    while (query.next()) {
        TPlanItem item;
        const int type = query.value(7).toInt();
        const int units = query.value(8).toInt();
        if (!ProductSteps(type, units, &item.Step, &item.MinSteps, &item.MaxSteps)) {
            continue;
        }
        const double unitGrams = type == 1   ? query.value(9).toDouble()
                                 : type == 3 ? units * query.value(10).toDouble()
                                             : units;
        if (unitGrams <= 0 ||
            !ServedAt({query.value(11).toInt(), query.value(12).toString()}, meal.MealType)) {
            continue;
        }
        item.Key = {ItemKindProduct, query.value(0).toInt()};
        item.Name = query.value(1).toString();
        item.Per100g = Figures(query, 2);
        item.MeasureSeq = query.value(6).toInt();
        item.StepGrams = unitGrams * item.Step.ToDouble();
        const double stepKcal = item.FigurePerStep(0);
        if (meal.MostProductKcal > 0 && stepKcal > 0) {
            item.MaxSteps = std::clamp(int(meal.MostProductKcal / stepKcal), item.MinSteps, item.MaxSteps);
        }
        item.MaxSteps = std::min(item.MaxSteps, int(MostGramsOfAProduct / item.StepGrams));
        if (item.MaxSteps < item.MinSteps) {
            continue; // a whole cauliflower or a lettuce is no one's portion
        }
        items->append(item);
    }
    return true;
}

// The shares of an item's energy that protein and fat give, from their grams (4 and 9 kcal a gram).
std::pair<double, double> Shares(double protein, double fat, double carbo) {
    const double kcal = 4 * protein + 9 * fat + 4 * carbo;
    return kcal > 0 ? std::pair{4 * protein / kcal, 9 * fat / kcal} : std::pair{0.0, 0.0};
}

// Keeps `size` of the items: for each person at least `least` items whose make-up (the shares of energy
// from protein and fat) lies nearest to the middle of that person's ranges, so that a day of them keeps the
// person's limits whatever the portions; the rest spread evenly over the share of energy that protein gives
// (so that a meal can still be made richer or poorer in protein); and every item a person prefers.
void Thin(const TPlanRequest& request, int size, int least, QList<TPlanItem>* items) {
    if (items->size() <= size) {
        return;
    }
    const auto share = [](const TPlanItem& item) {
        return Shares(item.Per100g[1], item.Per100g[2], item.Per100g[3]);
    };
    QSet<TPlanItemKey> kept;
    const int nearest = std::max(size / 4 / int(std::max<qsizetype>(1, request.Persons.size())), least);
    for (const TPlanPerson& person : request.Persons) {
        const TDailyTargets& t = person.Targets;
        if (t.ProteinMax <= 0 || t.FatMax <= 0 || t.CarbMax <= 0) {
            continue;
        }
        const std::pair<double, double> target = Shares(
            (t.ProteinMin + t.ProteinMax) / 2.0, (t.FatMin + t.FatMax) / 2.0, (t.CarbMin + t.CarbMax) / 2.0);
        const double protein = target.first;
        const double fat = target.second;
        const auto distance = [&, protein, fat](const TPlanItem& item) {
            const auto [p, f] = share(item);
            return (p - protein) * (p - protein) + (f - fat) * (f - fat);
        };
        QList<TPlanItem> byDistance = *items;
        std::stable_sort(
            byDistance.begin(), byDistance.end(),
            [&distance](const TPlanItem& a, const TPlanItem& b) { return distance(a) < distance(b); });
        for (qsizetype i = 0; i < std::min<qsizetype>(nearest, byDistance.size()); ++i) {
            kept.insert(byDistance.at(i).Key);
        }
    }
    for (const TPlanPerson& person : request.Persons) {
        kept.unite(person.Preferred);
    }
    QList<TPlanItem> rest;
    for (const TPlanItem& item : *items) {
        if (!kept.contains(item.Key)) {
            rest.append(item);
        }
    }
    std::stable_sort(rest.begin(), rest.end(), [&share](const TPlanItem& a, const TPlanItem& b) {
        return share(a).first < share(b).first;
    });
    const qsizetype spread = std::max<qsizetype>(0, size - kept.size());
    const qsizetype count = rest.size();
    for (qsizetype i = 0; i < count; ++i) {
        if ((i * spread) / count != ((i + 1) * spread) / count) {
            kept.insert(rest.at(i).Key);
        }
    }
    items->erase(std::remove_if(items->begin(), items->end(),
                                [&kept](const TPlanItem& item) { return !kept.contains(item.Key); }),
                 items->end());
}

struct TMealSources {
    int MealType;
    bool Shared;
    QList<TSourceName> Groups;
    QList<TSourceName> Tables;
};
// Every meal type in its order, a meal of two dishes as two courses of a dish each (the main dish and what
// goes with it). The main dishes are the household's recipes, so that a lunch is a cooked meal rather than
// raw meat and dry pasta; products come beside them, where they are eaten as they are bought (bread, dairy,
// fruit) — a catalogue without such recipes or tables draws from everything (HouseholdMeals).
const QList<TMealSources> DefaultMeals{
    {1, false, {Breakfasts}, {}},           {1, false, {}, {Bakery, Pastries, Dairy, Fruit}},
    {2, false, {}, {Bakery, Dairy, Fruit}}, {3, false, {MainCourses}, {}},
    {3, false, {Soups, Salads}, {}},        {4, false, {Desserts}, {Fruit, Dairy, Pastries}},
    {5, true, {MainCourses, Salads}, {}},   {5, true, {Soups}, {Bakery, Dairy, Fruit}},
    {6, false, {}, {Fruit, Dairy}},
};
const QList<TSourceName> NoDishGroups{DrinkRecipes};
const QList<TSourceName> NoDishTables{Fats, Spices, Drinks, Ingredients};

QList<int> Matching(const QList<TPlanSource>& sources, const QList<TSourceName>& names) {
    QList<int> keys;
    for (const TPlanSource& source : sources) {
        if (Named(source, names)) {
            keys.append(source.Seq);
        }
    }
    return keys;
}

QList<int> NotMatching(const QList<TPlanSource>& sources, const QList<TSourceName>& names) {
    QList<int> keys;
    for (const TPlanSource& source : sources) {
        if (!Named(source, names)) {
            keys.append(source.Seq);
        }
    }
    return keys;
}

} // namespace

qint64 TPlanItem::GramsOf(int steps) const {
    return RoundHalfEven(static_cast<long double>(StepGrams) * steps);
}

bool ProductSteps(int measureType, int units, Currency* step, int* minSteps, int* maxSteps) {
    const auto set = [&](qint64 stepRaw, int low, int high) {
        *step = Currency::FromRaw(stepRaw);
        *minSteps = low;
        *maxSteps = high;
        return true;
    };
    if (units <= 0) {
        return false;
    }
    if (measureType == 1) {
        return set(Currency::Scale / 2, 2, 8); // one to four pieces, by halves
    }
    if (units >= 1000 || (units >= 5 && units < 100)) {
        return false; // kilograms, spoons
    }
    if (units >= 100) {
        return set(Currency::Scale / 4, 2, 8); // half a cup to two cups, by quarters
    }
    if (measureType == 3) {
        return set(Currency::Scale * 10, 10, 30); // a glass: 100 to 300 millilitres, by tens
    }
    return set(Currency::Scale * 10, 3, 30); // 30 to 300 grams, by tens
}

bool ReadPlanItems(TfrmData& data, const TPlanRequest& request, const TPlanMeal& meal,
                   QList<TPlanItem>* items, QString* error) {
    items->clear();
    QList<TPlanItem> recipes;
    QList<TPlanItem> products;
    if (!ReadRecipes(data, meal.RecipeGroups, &recipes, error) ||
        !ReadProducts(data, meal, &products, error)) {
        return false;
    }
    // Recipes and products share the pool by their numbers.
    const qsizetype all = recipes.size() + products.size();
    if (all > request.PoolSize) {
        const int recipeShare =
            int(std::max<qsizetype>(recipes.isEmpty() ? 0 : 1, recipes.size() * request.PoolSize / all));
        // Enough dishes of each person's make-up for every day of the plan, however few times each may come.
        const int least =
            (meal.Dishes * request.Days + request.MaxRepeats - 1) / std::max(1, request.MaxRepeats) + 1;
        Thin(request, recipeShare, least * recipeShare / request.PoolSize, &recipes);
        Thin(request, request.PoolSize - recipeShare, least - least * recipeShare / request.PoolSize,
             &products);
    }
    *items = recipes + products;
    return true;
}

bool ReadPlanPerson(TfrmData& data, const QString& name, TPlanPerson* person, QString* error) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT Seq, Person_Name, Person_Protein_Min, Person_Protein_Max, "
                                       "Person_Fat_Min, Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, "
                                       "Person_Energy_Target FROM tblPerson WHERE Person_Name = :name"),
                        {{QStringLiteral(":name"), name}})) {
        *error = Caption("The persons cannot be read from the data file.",
                         "Nie można odczytać osób z pliku danych.");
        return false;
    }
    if (!query.next()) {
        *error = Caption("There is no person named \"%1\".", "Nie ma osoby o imieniu „%1”.").arg(name);
        return false;
    }
    person->Seq = query.value(0).toInt();
    person->Name = query.value(1).toString();
    TDailyTargets& t = person->Targets;
    t.ProteinMin = query.value(2).toInt();
    t.ProteinMax = query.value(3).toInt();
    t.FatMin = query.value(4).toInt();
    t.FatMax = query.value(5).toInt();
    t.CarbMin = query.value(6).toInt();
    t.CarbMax = query.value(7).toInt();
    t.EnergyKcal = int(RoundHalfEven(query.value(8).toDouble()));
    return true;
}

bool ReadPlanSources(TfrmData& data, QList<TPlanSource>* groups, QList<TPlanSource>* tables, QString* error) {
    groups->clear();
    tables->clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT 0, Seq, Group_Name FROM tblGroup UNION ALL SELECT 1, "
                                              "Seq, ProductTable_Name FROM tblProductTable ORDER BY 1, 2"))) {
        return ReadFailed(error);
    }
    while (query.next()) {
        (query.value(0).toInt() == 0 ? groups : tables)
            ->append({query.value(1).toInt(), query.value(2).toString()});
    }
    return true;
}

QList<TPlanMeal> HouseholdMeals(const QList<TPlanSource>& groups, const QList<TPlanSource>& tables,
                                const QList<int>& mealTypes) {
    QList<TPlanMeal> meals;
    for (const TMealSources& meal : DefaultMeals) {
        if (!mealTypes.contains(meal.MealType)) {
            continue;
        }
        QList<int> mealGroups = Matching(groups, meal.Groups);
        QList<int> mealTables = Matching(tables, meal.Tables);
        if (mealGroups.isEmpty() && mealTables.isEmpty()) {
            mealGroups = NotMatching(groups, NoDishGroups);
            mealTables = NotMatching(tables, NoDishTables);
        }
        meals.append({meal.MealType, mealGroups, mealTables, meal.Shared, 1, MostKcalOfAProduct});
    }
    return meals;
}

bool ReadPlanItemKey(TfrmData& data, const QString& name, TPlanItemKey* key, QString* error) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT %1, Seq FROM tblRecipe WHERE Recipe_Name = :name UNION ALL "
                           "SELECT %2, Seq FROM tblProduct WHERE Product_Name = :name ORDER BY 1, 2")
                .arg(ItemKindRecipe)
                .arg(ItemKindProduct),
            {{QStringLiteral(":name"), name}})) {
        return ReadFailed(error);
    }
    if (!query.next()) {
        *error = Caption("There is no recipe or product named \"%1\".",
                         "Nie ma przepisu ani produktu o nazwie „%1”.")
                     .arg(name);
        return false;
    }
    *key = {query.value(0).toInt(), query.value(1).toInt()};
    return true;
}

bool ReadPlanItemNames(TfrmData& data, QStringList* names, QString* error) {
    names->clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT 0, Recipe_Name FROM tblRecipe UNION ALL SELECT 1, "
                                              "Product_Name FROM tblProduct ORDER BY 1, 2"))) {
        return ReadFailed(error);
    }
    while (query.next()) {
        names->append(query.value(1).toString());
    }
    return true;
}
