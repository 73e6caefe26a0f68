#include "PlanItems.h"

#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "data/dmData.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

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

bool ReadProducts(TfrmData& data, const QList<int>& tables, QList<TPlanItem>* items, QString* error) {
    if (tables.isEmpty()) {
        return true;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT p.Seq, p.Product_Name, p.Product_Kcal_Per100g, "
                                       "p.Product_Protein_Per100g, p.Product_Fat_Per100g, "
                                       "p.Product_Carbo_Per100g, p.Product_Measure_Seq, m.Measure_Type, "
                                       "m.Measure_Units, p.Product_Each_Grams, p.Product_Specific_Gravity "
                                       "FROM tblProduct p JOIN tblMeasure m ON m.Seq = p.Product_Measure_Seq "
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
        if (unitGrams <= 0) {
            continue;
        }
        item.Key = {ItemKindProduct, query.value(0).toInt()};
        item.Name = query.value(1).toString();
        item.Per100g = Figures(query, 2);
        item.MeasureSeq = query.value(6).toInt();
        item.StepGrams = unitGrams * item.Step.ToDouble();
        items->append(item);
    }
    return true;
}

// Keeps `size` of the items, spread evenly over the share of their energy that protein gives (so that the
// meal can still be made richer or poorer in protein), and every item a person prefers.
void Thin(const TPlanRequest& request, int size, QList<TPlanItem>* items) {
    if (items->size() <= size) {
        return;
    }
    const auto share = [](const TPlanItem& item) {
        return item.Per100g[0] > 0 ? item.Per100g[1] * 4 / item.Per100g[0] : 0.0;
    };
    std::stable_sort(items->begin(), items->end(),
                     [&share](const TPlanItem& a, const TPlanItem& b) { return share(a) < share(b); });
    QList<TPlanItem> kept;
    const qsizetype count = items->size();
    for (qsizetype i = 0; i < count; ++i) {
        const TPlanItem& item = items->at(i);
        const bool spread = (i * size) / count != ((i + 1) * size) / count;
        const bool preferred =
            std::any_of(request.Persons.cbegin(), request.Persons.cend(),
                        [&item](const TPlanPerson& p) { return p.Preferred.contains(item.Key); });
        if (spread || preferred) {
            kept.append(item);
        }
    }
    *items = kept;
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
    if (units >= 1000) {
        return set(Currency::Scale / 100, 3, 30); // 0.03 to 0.3 kg
    }
    if (units >= 100) {
        return set(Currency::Scale / 4, 2, 8); // half a cup to two cups, by quarters
    }
    if (units >= 5) {
        return set(Currency::Scale, 1, 4); // one to four spoons
    }
    return set(Currency::Scale * 10, 3, 30); // 30 to 300 grams or millilitres, by tens
}

bool ReadPlanItems(TfrmData& data, const TPlanRequest& request, const TPlanMeal& meal,
                   QList<TPlanItem>* items, QString* error) {
    items->clear();
    QList<TPlanItem> recipes;
    QList<TPlanItem> products;
    if (!ReadRecipes(data, meal.RecipeGroups, &recipes, error) ||
        !ReadProducts(data, meal.ProductTables, &products, error)) {
        return false;
    }
    // Recipes and products share the pool by their numbers.
    const qsizetype all = recipes.size() + products.size();
    if (all > request.PoolSize) {
        const int recipeShare =
            int(std::max<qsizetype>(recipes.isEmpty() ? 0 : 1, recipes.size() * request.PoolSize / all));
        Thin(request, recipeShare, &recipes);
        Thin(request, request.PoolSize - recipeShare, &products);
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

bool ReadPlanSources(TfrmData& data, QList<int>* groups, QList<int>* tables, QString* error) {
    groups->clear();
    tables->clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT 0, Seq FROM tblGroup UNION ALL SELECT 1, Seq FROM "
                                              "tblProductTable ORDER BY 1, 2"))) {
        return ReadFailed(error);
    }
    while (query.next()) {
        (query.value(0).toInt() == 0 ? groups : tables)->append(query.value(1).toInt());
    }
    return true;
}

QList<TPlanMeal> HouseholdMeals(const QList<int>& groups, const QList<int>& tables) {
    return {{1, groups, tables, false, 1},
            {3, groups, tables, false, 2},
            {4, groups, tables, false, 1},
            {5, groups, tables, true, 2}};
}
