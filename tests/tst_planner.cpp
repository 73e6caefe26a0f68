// The menu planner: every plan is checked here by reading the stored catalogue again, without the solver.

#include "THousehold.h"
#include "TestSupport.h"
#include "base/ItemKinds.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/dmData.h"
#include "model/MenuPlanner.h"
#include "model/PlanItems.h"
#include "model/PlanStore.h"
#include "model/PlanText.h"
#include "model/TAppContext.h"
#include "model/TMealMenu.h"

#include <QHashSeed>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The groups and product tables of the template, by their names there.
enum TemplateGroup { Breakfasts = 1, Soups, MainCourses, Salads, Desserts };
enum TemplateTable {
    Bakery = 1,
    Cereals,
    Dairy,
    Drinks,
    Fats,
    Fish,
    Fruit,
    Meat,
    Poultry,
    Pulses,
    Spices,
    Sweets,
    Vegetables,
    Pastries,
    Ingredients
};

// Whether a product of that table may come at a meal of that type: never what is cooked with, cakes and
// pastries at breakfast or the afternoon snack only.
bool ServedAt(int table, int mealType) {
    return table != Ingredients && (table != Pastries || mealType == 1 || mealType == 4);
}

// A person of a case: daily energy and the three ranges of grams.
struct TTargetsRow {
    const char* Name;
    int Energy;
    int ProteinMin, ProteinMax, FatMin, FatMax, CarbMin, CarbMax;
};
const TTargetsRow Child{"Ola", 1600, 30, 50, 45, 65, 200, 260};
const TTargetsRow Teenager{"Kuba", 2600, 60, 100, 70, 100, 330, 420};
const TTargetsRow Mother{"Anna", 2000, 50, 90, 55, 80, 230, 300};
const TTargetsRow Father{"Piotr", 2500, 70, 110, 70, 95, 300, 370};

// A copy of the template as it ships, sample catalogue included, open in its own context.
class TTemplateHousehold {
public:
    TTemplateHousehold() {
        Global().LanguageNumber = 1;
        if (!OpenDataFile(m_context.Data(), m_folder.CopyTemplateWithSamples(QStringLiteral("full.dat")))) {
            qFatal("Cannot open the template");
        }
        if (!m_context.Measures().LoadFromDatabase(m_context.Data())) {
            qFatal("Cannot read the measures of the template");
        }
    }
    TfrmData& Data() { return m_context.Data(); }
    TPlanPerson AddPerson(const TTargetsRow& row) {
        if (!Data().RunSQL(
                QStringLiteral("INSERT INTO tblPerson (Person_Name, Person_Protein_Min, Person_Protein_Max, "
                               "Person_Fat_Min, Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, "
                               "Person_Energy_Target) VALUES (:n, %1, %2, %3, %4, %5, %6, %7)")
                    .arg(row.ProteinMin)
                    .arg(row.ProteinMax)
                    .arg(row.FatMin)
                    .arg(row.FatMax)
                    .arg(row.CarbMin)
                    .arg(row.CarbMax)
                    .arg(row.Energy),
                {{QStringLiteral(":n"), QString::fromUtf8(row.Name)}})) {
            qFatal("Cannot add a person");
        }
        TPlanPerson person;
        QString error;
        if (!ReadPlanPerson(Data(), QString::fromUtf8(row.Name), &person, &error)) {
            qFatal("%s", qPrintable(error));
        }
        return person;
    }
    int ProductSeq(const QString& name) {
        QSqlQuery query(Data().Database());
        query.prepare(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = :n"));
        query.bindValue(QStringLiteral(":n"), name);
        return query.exec() && query.next() ? query.value(0).toInt() : 0;
    }

private:
    TTestFolder m_folder;
    TAppContext m_context;
};

// The dish of an entry as the catalogue holds it now: its figures for the quantity, where it comes from, and
// whether the quantity is a sensible one for its measure.
struct TStoredDish {
    double Figures[4] = {};
    int Source = 0; // the recipe's group or the product's table
    double Grams = 0;
    bool SensibleQuantity = false;
    bool ServedAsDish =
        true; // not a product measured in spoons (added to a dish) or kilograms (bought whole)
};

TStoredDish ReadDish(TfrmData& data, const TPlanEntry& entry) {
    TStoredDish dish;
    QSqlQuery query(data.Database());
    const double qty = entry.Qty().ToDouble();
    if (entry.Item.Key.ItemType == ItemKindRecipe) {
        query.prepare(
            QStringLiteral("SELECT Recipe_Kcal_Per100g, Recipe_Protein_Per100g, Recipe_Fat_Per100g, "
                           "Recipe_Carbo_Per100g, Recipe_Group_Seq, Recipe_Cooked_Weight * 1.0 / "
                           "Recipe_People FROM tblRecipe WHERE Seq = :s"));
    } else {
        query.prepare(
            QStringLiteral("SELECT p.Product_Kcal_Per100g, p.Product_Protein_Per100g, p.Product_Fat_Per100g, "
                           "p.Product_Carbo_Per100g, p.Product_Table_Seq, CASE m.Measure_Type WHEN 1 THEN "
                           "p.Product_Each_Grams "
                           "WHEN 3 THEN m.Measure_Units * p.Product_Specific_Gravity ELSE m.Measure_Units "
                           "END, m.Measure_Units, "
                           "m.Measure_Type FROM tblProduct p JOIN tblMeasure m ON m.Seq = "
                           "p.Product_Measure_Seq WHERE p.Seq = :s"));
    }
    query.bindValue(QStringLiteral(":s"), entry.Item.Key.Seq);
    if (!query.exec() || !query.next()) {
        qFatal("Cannot read a planned dish");
    }
    // The menu weighs each item in whole grams.
    const double grams = double(RoundHalfEven(static_cast<long double>(qty) * query.value(5).toDouble()));
    dish.Grams = grams;
    for (int f = 0; f < 4; ++f) {
        dish.Figures[f] = query.value(f).toDouble() * grams / 100;
    }
    dish.Source = query.value(4).toInt();
    if (entry.Item.Key.ItemType == ItemKindRecipe) {
        dish.SensibleQuantity = qty >= 0.5 && qty <= 2;
    } else {
        // Pieces one to four; a kilogram measure 30 to 300 g; cups half to two; spoons one to four; grams 30
        // to 300; millilitres 100 to 300.
        const int units = query.value(6).toInt();
        dish.ServedAsDish = query.value(7).toInt() == 1 || units < 5 || (units >= 100 && units < 1000);
        const double measured = query.value(7).toInt() == 1 ? qty : qty * units;
        dish.SensibleQuantity = query.value(7).toInt() == 1   ? measured >= 1 && measured <= 4
                                : units >= 1000               ? measured >= 30 && measured <= 300
                                : units >= 100                ? qty >= 0.5 && qty <= 2
                                : units >= 5                  ? qty >= 1 && qty <= 4
                                : query.value(7).toInt() == 3 ? measured >= 100 && measured <= 300
                                                              : measured >= 30 && measured <= 300;
    }
    return dish;
}

// Checks every rule of the request on the plan, day by day and person by person; returns the day totals.
void CheckPlan(TfrmData& data, const TPlanRequest& request, const TPlan& plan) {
    QVERIFY(plan.Outcome != TPlanOutcome::NoPlan);
    QVERIFY2(plan.Shortfalls.isEmpty(), qPrintable(ShortfallText(request, plan.Shortfalls.value(0))));
    const int persons = int(request.Persons.size());
    for (int p = 0; p < persons; ++p) {
        const TPlanPerson& person = request.Persons.at(p);
        QHash<TPlanItemKey, int> uses;
        QHash<std::pair<int, int>, QSet<TPlanItemKey>> served; // (day, meal) -> dishes
        for (int d = 0; d < request.Days; ++d) {
            double totals[4] = {};
            for (const TPlanEntry& entry : plan.Entries) {
                if (entry.Person != p || entry.Day != d) {
                    continue;
                }
                const TPlanMeal& meal = request.Meals.at(entry.Meal);
                const TStoredDish dish = ReadDish(data, entry);
                for (int f = 0; f < 4; ++f) {
                    totals[f] += dish.Figures[f];
                }
                QVERIFY(entry.Item.Key.ItemType == ItemKindRecipe ? meal.RecipeGroups.contains(dish.Source)
                                                                  : meal.ProductTables.contains(dish.Source));
                QVERIFY2(dish.SensibleQuantity, qPrintable(entry.Item.Name));
                QVERIFY2(dish.ServedAsDish, qPrintable(entry.Item.Name));
                if (entry.Item.Key.ItemType == ItemKindProduct) {
                    QVERIFY2(ServedAt(dish.Source, meal.MealType), qPrintable(entry.Item.Name));
                    QVERIFY2(dish.Grams <= MostGramsOfAProduct, qPrintable(entry.Item.Name));
                }
                // A product as a dish gives at most the meal's most (give or take the rounding to whole
                // grams), unless its least quantity gives more.
                QVERIFY2(entry.Item.Key.ItemType == ItemKindRecipe || meal.MostProductKcal == 0 ||
                             dish.Figures[0] <= meal.MostProductKcal + 5 ||
                             entry.Steps == entry.Item.MinSteps,
                         qPrintable(entry.Item.Name));
                QVERIFY2(!person.Excluded.contains(entry.Item.Key), qPrintable(entry.Item.Name));
                ++uses[entry.Item.Key];
                served[{d, entry.Meal}].insert(entry.Item.Key);
            }
            const TDailyTargets& t = person.Targets;
            const QString day = QStringLiteral("%1, day %2").arg(person.Name).arg(d);
            QVERIFY2(std::abs(totals[0] - t.EnergyKcal) <= t.EnergyKcal * request.EnergyShare + 1e-6,
                     qPrintable(day + QStringLiteral(" energy %1").arg(totals[0])));
            QVERIFY2(totals[1] >= t.ProteinMin - 1e-6 && totals[1] <= t.ProteinMax + 1e-6, qPrintable(day));
            QVERIFY2(totals[2] >= t.FatMin - 1e-6 && totals[2] <= t.FatMax + 1e-6, qPrintable(day));
            QVERIFY2(totals[3] >= t.CarbMin - 1e-6 && totals[3] <= t.CarbMax + 1e-6, qPrintable(day));
            for (int m = 0; m < int(request.Meals.size()); ++m) {
                QCOMPARE(served.value({d, m}).size(), request.Meals.at(m).Dishes);
            }
            // Never the same dish at the same meal on two days running, whichever of its dishes.
            if (d > 0) {
                for (int m = 0; m < int(request.Meals.size()); ++m) {
                    for (int before = 0; before < int(request.Meals.size()); ++before) {
                        if (request.Meals.at(m).MealType == request.Meals.at(before).MealType) {
                            QVERIFY2(!served.value({d, m}).intersects(served.value({d - 1, before})),
                                     qPrintable(day));
                        }
                    }
                }
            }
        }
        for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
            QVERIFY(it.value() <= request.MaxRepeats);
        }
        // A preferred dish comes as often as the person may have it.
        for (const TPlanItemKey& preferred : person.Preferred) {
            QVERIFY2(uses.value(preferred) == request.MaxRepeats,
                     qPrintable(QStringLiteral("%1 has a preferred dish %2 times")
                                    .arg(person.Name)
                                    .arg(uses.value(preferred))));
        }
    }
    // A shared meal: the same dishes for everyone.
    for (int m = 0; m < int(request.Meals.size()); ++m) {
        if (!request.Meals.at(m).Shared) {
            continue;
        }
        for (int d = 0; d < request.Days; ++d) {
            QMap<int, QSet<int>> dishes; // person -> keys of products and recipes
            for (const TPlanEntry& entry : plan.Entries) {
                if (entry.Meal == m && entry.Day == d) {
                    dishes[entry.Person].insert(entry.Item.Key.ItemType * 1000000 + entry.Item.Key.Seq);
                }
            }
            QCOMPARE(dishes.size(), persons);
            for (const QSet<int>& set : dishes) {
                QCOMPARE(set, dishes.first());
            }
        }
    }
}

// The catalogue a case draws from: a few tables, nearly all of them, or the meals a household plan fills
// unless told otherwise.
enum class TCatalogue { Small, Full, Household };

QList<TPlanMeal> TemplateMeals(TfrmData& data, TCatalogue catalogue, bool sharedDinner) {
    if (catalogue == TCatalogue::Household) {
        QList<TPlanSource> groups;
        QList<TPlanSource> tables;
        QString error;
        if (!ReadPlanSources(data, &groups, &tables, &error)) {
            qFatal("%s", qPrintable(error));
        }
        QList<TPlanMeal> meals = HouseholdMeals(groups, tables);
        for (TPlanMeal& meal : meals) {
            meal.Shared = meal.Shared && sharedDinner;
        }
        return meals;
    }
    if (catalogue == TCatalogue::Full) {
        const QList<int> groups{Breakfasts, Soups, MainCourses, Salads, Desserts};
        // Also the tables whose products come only at some meals: the planner keeps them to those.
        const QList<int> tables{Bakery,  Cereals, Dairy,  Fish,       Fruit,    Meat,
                                Poultry, Pulses,  Sweets, Vegetables, Pastries, Ingredients};
        return {{1, groups, tables, false, 2},
                {3, groups, tables, false, 2},
                {4, groups, tables, false, 1},
                {5, groups, tables, sharedDinner, 2}};
    }
    return {{1, {Breakfasts}, {Bakery, Dairy}, false, 2},
            {3, {MainCourses}, {Meat, Cereals}, false, 2},
            {4, {}, {Fruit}, false, 1},
            {5, {Soups}, {Poultry, Vegetables}, sharedDinner, 2}};
}

} // namespace

Q_DECLARE_METATYPE(TCatalogue)

class TestPlanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void KeepsEveryRule_data();
    void KeepsEveryRule();
    void TheHouseholdMealsSuitEachMeal();
    void TheSamePlanWhateverTheHashSeed();
    void EveryDishIsOneAFamilyServes_data();
    void EveryDishIsOneAFamilyServes();
    void ARangeOfOneValueIsKept();
    void ARangeOfOneValueIsKeptInWholeGrams();
    void FindsTheKnownOptimum();
    void ExplainsWhatCannotBeMet();
    void ExplainsTargetsThatDisagree();
    void AcceptingWritesTheDatesInOneTransaction();
    void ARefusedWriteLeavesTheMenus();
};

void TestPlanner::KeepsEveryRule_data() {
    QTest::addColumn<QList<int>>("who"); // indexes into the persons below
    QTest::addColumn<TCatalogue>("catalogue");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("dislikes");
    QTest::addColumn<QStringList>("preferred"); // products everyone prefers
    QTest::newRow("child, small catalogue")
        << QList<int>{0} << TCatalogue::Small << false << false << QStringList();
    QTest::newRow("teenager, full catalogue")
        << QList<int>{1} << TCatalogue::Full << false << false << QStringList();
    QTest::newRow("two adults, shared dinners")
        << QList<int>{2, 3} << TCatalogue::Full << true << false << QStringList();
    QTest::newRow("two adults with dislikes")
        << QList<int>{2, 3} << TCatalogue::Full << false << true << QStringList();
    QTest::newRow("family, small catalogue, shared dinners")
        << QList<int>{0, 1, 2, 3} << TCatalogue::Small << true << true << QStringList();
    QTest::newRow("family, the household's meals")
        << QList<int>{0, 1, 2, 3} << TCatalogue::Household << true << false << QStringList();
    QTest::newRow("two adults, the household's meals, preferences")
        << QList<int>{2, 3} << TCatalogue::Household << true << true
        << QStringList{QStringLiteral("Greek yogurt"), QStringLiteral("Wholemeal bread")};
}

void TestPlanner::KeepsEveryRule() {
    QFETCH(QList<int>, who);
    QFETCH(TCatalogue, catalogue);
    QFETCH(bool, shared);
    QFETCH(bool, dislikes);
    QFETCH(QStringList, preferred);
    TTemplateHousehold household;
    const TTargetsRow rows[] = {Child, Teenager, Mother, Father};
    TPlanRequest request;
    for (const int index : who) {
        request.Persons.append(household.AddPerson(rows[index]));
    }
    for (TPlanPerson& person : request.Persons) {
        if (dislikes) {
            person.Excluded.insert({ItemKindProduct, household.ProductSeq(QStringLiteral("Egg"))});
            person.Excluded.insert({ItemKindProduct, household.ProductSeq(QStringLiteral("Bagel"))});
        }
        for (const QString& name : preferred) {
            person.Preferred.insert({ItemKindProduct, household.ProductSeq(name)});
        }
    }
    request.First = QDate(2027, 1, 4);
    request.Days = 7;
    request.Meals = TemplateMeals(household.Data(), catalogue, shared);
    // The search stops at a number of branches, never at a time, so that a busy machine plans the same.
    request.TimeLimitSeconds = 600;
    request.NodeLimitPerDay = 1500;
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QVERIFY2(plan.Explanation.isEmpty(), qPrintable(plan.Explanation.join(QLatin1Char('\n'))));
    CheckPlan(household.Data(), request, plan);
}

void TestPlanner::TheSamePlanWhateverTheHashSeed() {
    // Hashes are ordered by a seed that changes from run to run; the programme must not follow it.
    TTemplateHousehold household;
    TPlanRequest request;
    for (const TTargetsRow& row : {Child, Teenager, Mother, Father}) {
        request.Persons.append(household.AddPerson(row));
    }
    request.First = QDate(2027, 1, 4);
    request.Days = 3;
    request.Meals = TemplateMeals(household.Data(), TCatalogue::Household, true);
    request.TimeLimitSeconds = 600;
    request.NodeLimitPerDay = 1500;
    QStringList plans;
    for (const bool deterministic : {true, false, false}) {
        if (deterministic) {
            QHashSeed::setDeterministicGlobalSeed();
        } else {
            QHashSeed::resetRandomGlobalSeed();
        }
        TPlan plan;
        QString error;
        QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
        plans << PlanLines(request, plan).join(QLatin1Char('\n'));
    }
    QHashSeed::resetRandomGlobalSeed();
    QCOMPARE(plans.at(1), plans.at(0));
    QCOMPARE(plans.at(2), plans.at(0));
}

void TestPlanner::TheHouseholdMealsSuitEachMeal() {
    TTemplateHousehold household;
    QMap<int, QSet<int>> groups; // meal type -> the groups and tables its dishes come from
    QMap<int, QSet<int>> tables;
    for (const TPlanMeal& meal : TemplateMeals(household.Data(), TCatalogue::Household, true)) {
        groups[meal.MealType].unite(QSet<int>(meal.RecipeGroups.cbegin(), meal.RecipeGroups.cend()));
        tables[meal.MealType].unite(QSet<int>(meal.ProductTables.cbegin(), meal.ProductTables.cend()));
        QVERIFY(!meal.RecipeGroups.isEmpty() || !meal.ProductTables.isEmpty());
        QCOMPARE(meal.Shared, meal.MealType == 5);
    }
    QCOMPARE(groups.keys(), (QList<int>{1, 3, 4, 5}));
    for (const QSet<int>& mealTables : tables) {
        // Nothing from the fats and oils, the spices and sauces or the drinks.
        QVERIFY(!mealTables.contains(Fats) && !mealTables.contains(Spices) && !mealTables.contains(Drinks) &&
                !mealTables.contains(Ingredients));
    }
    // Breakfast from the breakfast recipes and what a family eats at breakfast.
    QCOMPARE(groups.value(1), QSet<int>{Breakfasts});
    QCOMPARE(tables.value(1), (QSet<int>{Bakery, Pastries, Dairy, Fruit}));
    // Lunch and dinner have a cooked main dish: a main course, never raw meat, fish or dry pasta.
    for (const int mealType : {3, 5}) {
        QVERIFY(groups.value(mealType).contains(MainCourses));
        for (const int raw : {Meat, Poultry, Fish, Cereals}) {
            QVERIFY2(!tables.value(mealType).contains(raw), qPrintable(QString::number(mealType)));
        }
    }
}

void TestPlanner::EveryDishIsOneAFamilyServes_data() {
    QTest::addColumn<int>("mealType");
    for (int type = 1; type <= 6; ++type) {
        QTest::newRow(qPrintable(QStringLiteral("meal %1").arg(type))) << type;
    }
}

void TestPlanner::EveryDishIsOneAFamilyServes() {
    QFETCH(int, mealType);
    TTemplateHousehold household;
    QSqlQuery query(household.Data().Database());
    // The template has products of both kinds, so that the rule has something to leave out.
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Table_Seq = %1")
                           .arg(Ingredients)) &&
            query.next() && query.value(0).toInt() > 0);
    QVERIFY(
        query.exec(
            QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Table_Seq = %1").arg(Pastries)) &&
        query.next() && query.value(0).toInt() > 0);
    // A meal that draws from every table, asked for all it may serve.
    TPlanRequest request;
    request.Persons.append(household.AddPerson(Mother));
    request.PoolSize = 100000;
    TPlanMeal meal{mealType, {}, {}, false, 1, 0};
    QVERIFY(query.exec(QStringLiteral("SELECT Seq FROM tblProductTable")));
    while (query.next()) {
        meal.ProductTables.append(query.value(0).toInt());
    }
    QList<TPlanItem> items;
    QString error;
    QVERIFY2(ReadPlanItems(household.Data(), request, meal, &items, &error), qPrintable(error));
    QVERIFY(!items.isEmpty());
    for (const TPlanItem& item : items) {
        QVERIFY(query.exec(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct WHERE Seq = %1")
                               .arg(item.Key.Seq)) &&
                query.next());
        QVERIFY2(ServedAt(query.value(0).toInt(), mealType), qPrintable(item.Name));
        QVERIFY2(item.GramsOf(item.MaxSteps) <= MostGramsOfAProduct, qPrintable(item.Name));
        // A drink by the millilitre comes as at least a small glass.
        QVERIFY(query.exec(QStringLiteral("SELECT m.Measure_Type, m.Measure_Units FROM tblProduct p JOIN "
                                          "tblMeasure m ON m.Seq = p.Product_Measure_Seq WHERE p.Seq = %1")
                               .arg(item.Key.Seq)) &&
                query.next());
        if (query.value(0).toInt() == 3 && query.value(1).toInt() == 1) {
            QVERIFY2(item.Step.ToDouble() * item.MinSteps >= 100, qPrintable(item.Name));
        }
    }
}

void TestPlanner::ARangeOfOneValueIsKept() {
    // Protein of 25 g exactly, as a person's ranges may say. 250 g of oats give the 1000 kcal asked and
    // 25.25 g of protein, which shows as 25 g: the day keeps the range.
    THousehold household;
    const int table = household.AddProductTables({QStringLiteral("Cereals")}).first();
    household.AddProduct(QStringLiteral("Oats"), 400, 10.1, 5, 70, MeasureGrams, 0, 1, table);
    TPlanPerson person;
    person.Seq = household.AddPerson({QStringLiteral("Ann")});
    person.Name = QStringLiteral("Ann");
    person.Targets.EnergyKcal = 1000;
    person.Targets.ProteinMin = 25;
    person.Targets.ProteinMax = 25;
    TPlanRequest request;
    request.Persons = {person};
    request.First = QDate(2027, 1, 4);
    request.Days = 1;
    request.Meals = {{1, {}, {table}, false, 1}};
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QVERIFY2(plan.Shortfalls.isEmpty(), qPrintable(ShortfallText(request, plan.Shortfalls.value(0))));
    QCOMPARE(RoundHalfEven(plan.Figure(0, 0, PlanFigureIndex(TTargetKind::Protein))), 25);
}

void TestPlanner::ARangeOfOneValueIsKeptInWholeGrams() {
    // Protein of 27 g exactly from two foods in pieces whose halves weigh 15.5 g and 16.5 g, each quantity
    // weighed in whole grams as the menu weighs it (2.5 pieces of the first, 77.5 g, as 78 g): 2.5 and 3.5
    // pieces give 27.1 g. Counting every half piece as 16 g, 1 and 4 pieces would seem to give 27.2 g, but
    // they give 27.95 g, which shows as 28 g.
    THousehold household;
    const QList<int> tables = household.AddProductTables({QStringLiteral("Fruit"), QStringLiteral("Fish")});
    household.AddProduct(QStringLiteral("Plum"), 100, 5, 0, 20, 1, 31, 1, tables.at(0));
    household.AddProduct(QStringLiteral("Sprat"), 100, 20, 5, 0, 1, 33, 1, tables.at(1));
    TPlanPerson person;
    person.Seq = household.AddPerson({QStringLiteral("Ann")});
    person.Name = QStringLiteral("Ann");
    person.Targets.ProteinMin = 27;
    person.Targets.ProteinMax = 27;
    TPlanRequest request;
    request.Persons = {person};
    request.First = QDate(2027, 1, 4);
    request.Days = 1;
    request.Meals = {{1, {}, {tables.at(0)}, false, 1}, {3, {}, {tables.at(1)}, false, 1}};
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QVERIFY2(plan.Shortfalls.isEmpty(), qPrintable(ShortfallText(request, plan.Shortfalls.value(0))));
    QCOMPARE(RoundHalfEven(plan.Figure(0, 0, PlanFigureIndex(TTargetKind::Protein))), 27);
}

void TestPlanner::FindsTheKnownOptimum() {
    // One meal on two days from three products, for energy alone. 250 g of the first and 200 g of the third
    // give 1000 kcal exactly; the second gives at most 800 kcal (four pieces of 80 g). Each product may come
    // once, so the best plan has the first and the third, one a day.
    THousehold household;
    const int table = household.AddProductTables({QStringLiteral("Cereals")}).first();
    const int oats = household.AddProduct(QStringLiteral("Oats"), 400, 10, 5, 70, MeasureGrams, 0, 1, table);
    household.AddProduct(QStringLiteral("Roll"), 250, 8, 2, 50, 1, 80, 1, table);
    const int nuts = household.AddProduct(QStringLiteral("Nuts"), 500, 20, 40, 10, MeasureGrams, 0, 1, table);
    TPlanRequest request;
    TPlanPerson person;
    person.Seq = household.AddPerson({QStringLiteral("Ann")});
    person.Name = QStringLiteral("Ann");
    person.Targets.EnergyKcal = 1000;
    request.Persons = {person};
    request.First = QDate(2027, 1, 4);
    request.Days = 2;
    request.MaxRepeats = 1;
    request.Meals = {{1, {}, {table}, false, 1}};
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QCOMPARE(plan.Outcome, TPlanOutcome::Optimal);
    QCOMPARE(plan.Entries.size(), 2);
    QMap<int, double> grams;
    for (const TPlanEntry& entry : plan.Entries) {
        grams.insert(entry.Item.Key.Seq, entry.Qty().ToDouble());
    }
    QCOMPARE(grams, (QMap<int, double>{{oats, 250}, {nuts, 200}}));
    QVERIFY(plan.Entries.at(0).Day != plan.Entries.at(1).Day);
}

void TestPlanner::ExplainsWhatCannotBeMet() {
    // Rice gives 5 g of protein in 100 g and at most 300 g a meal: 30 g in two meals, against 46 g.
    THousehold household;
    const int table = household.AddProductTables({QStringLiteral("Cereals")}).first();
    household.AddProduct(QStringLiteral("Rice"), 350, 5, 1, 78, MeasureGrams, 0, 1, table);
    household.AddProduct(QStringLiteral("Noodles"), 350, 5, 1, 78, MeasureGrams, 0, 1, table);
    TPlanPerson person;
    person.Seq = household.AddPerson({QStringLiteral("Ann")});
    person.Name = QStringLiteral("Ann");
    person.Targets.EnergyKcal = 2000;
    person.Targets.ProteinMin = 46;
    person.Targets.ProteinMax = 80;
    TPlanRequest request;
    request.Persons = {person};
    request.First = QDate(2027, 1, 4);
    request.Days = 2;
    request.Meals = {{1, {}, {table}, false, 1}, {5, {}, {table}, false, 1}};
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QCOMPARE(plan.Explanation,
             QStringList{QStringLiteral("Ann's protein cannot reach 46 g a day with the dishes chosen for "
                                        "Breakfast, Dinner: at most 30 g.")});
    // The closest plan is offered, each day's protein marked.
    QVERIFY(plan.Outcome != TPlanOutcome::NoPlan);
    QCOMPARE(plan.Shortfalls.size(), 2);
    for (const TPlanShortfall& shortfall : plan.Shortfalls) {
        QCOMPARE(shortfall.Kind, TTargetKind::Protein);
        QCOMPARE(shortfall.Bound, 46.0);
        QCOMPARE(shortfall.Value, 30.0);
    }
}

void TestPlanner::ExplainsTargetsThatDisagree() {
    // 30 to 40 g of protein, 40 to 50 g of fat and 80 to 100 g of carbohydrate give 800 to 4 * 40 + 9 * 50 +
    // 4 * 100 = 1010 kcal, and the energy target asks for at least 1900.
    THousehold household;
    const int table = household.AddProductTables({QStringLiteral("Cereals")}).first();
    household.AddProduct(QStringLiteral("Oats"), 400, 10, 5, 70, MeasureGrams, 0, 1, table);
    TPlanPerson person;
    person.Seq = household.AddPerson({QStringLiteral("Ann")});
    person.Name = QStringLiteral("Ann");
    person.Targets = {30, 40, 40, 50, 80, 100, 2000};
    TPlanRequest request;
    request.Persons = {person};
    request.First = QDate(2027, 1, 4);
    request.Days = 1;
    request.Meals = {{1, {}, {table}, false, 1}};
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    QVERIFY(plan.Explanation.contains(QStringLiteral(
        "Ann's targets disagree: protein, fat and carbohydrate within their ranges give 800 kcal to "
        "1010 kcal, and the energy target asks for 1900 kcal to 2100 kcal.")));
}

void TestPlanner::AcceptingWritesTheDatesInOneTransaction() {
    TTemplateHousehold household;
    TPlanRequest request;
    request.Persons = {household.AddPerson(Mother), household.AddPerson(Father)};
    request.First = QDate(2027, 1, 4);
    request.Days = 3;
    request.Meals = TemplateMeals(household.Data(), TCatalogue::Full, true);
    const int firstDay = DayNumber(request.First);
    // Anna has her own menu on the second day.
    QVERIFY(household.Data().RunSQL(
        QStringLiteral(
            "INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
            "Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams) VALUES (%1, %2, 2, 1, 1, 1, 1)")
            .arg(request.Persons.at(0).Seq)
            .arg(firstDay + 1)));
    const auto rowsOf = [&household](int person, int day) {
        QSqlQuery query(household.Data().Database());
        query.exec(
            QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Person_Seq = %1 AND Calendar_Date = %2")
                .arg(person)
                .arg(day));
        return query.next() ? query.value(0).toInt() : -1;
    };
    for (const bool keep : {true, false}) {
        request.KeepMenus = keep;
        TPlan plan;
        QString error;
        QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
        QCOMPARE(plan.KeptDays.at(0), keep ? QList<int>{1} : QList<int>{});
        int replaced = -1;
        QVERIFY(CountReplacedMenus(household.Data(), request, plan, &replaced, &error));
        QCOMPARE(replaced, keep ? 0 : 2 * request.Days); // the first round gave every date a menu
        QVERIFY2(AcceptPlan(household.Data(), request, plan, &error), qPrintable(error));
        for (int p = 0; p < 2; ++p) {
            for (int d = 0; d < request.Days; ++d) {
                int planned = 0;
                for (const TPlanEntry& entry : plan.Entries) {
                    planned += entry.Person == p && entry.Day == d ? 1 : 0;
                }
                const bool kept = p == 0 && d == 1 && keep;
                QCOMPARE(rowsOf(request.Persons.at(p).Seq, firstDay + d), kept ? 1 : planned);
            }
        }
        // What was stored is the plan: the menu of each date reads back with the plan's energy.
        TMealMenuList menu;
        menu.Person.Seq = request.Persons.at(1).Seq;
        QVERIFY(menu.LoadMenu(household.Data(), firstDay + 2));
        menu.CalculateTotals();
        QVERIFY(std::abs(menu.TotalKcal - plan.Figure(1, 2, 0)) < 2);
    }
}

void TestPlanner::ARefusedWriteLeavesTheMenus() {
    TTemplateHousehold household;
    TPlanRequest request;
    request.Persons = {household.AddPerson(Mother)};
    request.First = QDate(2027, 1, 4);
    request.Days = 2;
    request.KeepMenus = false;
    request.Meals = TemplateMeals(household.Data(), TCatalogue::Small, false);
    const int firstDay = DayNumber(request.First);
    QVERIFY(household.Data().RunSQL(
        QStringLiteral(
            "INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
            "Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams) VALUES (%1, %2, 2, 1, 1, 1, 1)")
            .arg(request.Persons.at(0).Seq)
            .arg(firstDay)));
    TPlan plan;
    QString error;
    QVERIFY2(MakePlan(household.Data(), request, &plan, &error), qPrintable(error));
    // The file takes the first rows of the plan and refuses a later one.
    QVERIFY(household.Data().RunSQL(QStringLiteral(
        "CREATE TRIGGER refuse AFTER INSERT ON tblCalendar WHEN (SELECT COUNT(*) FROM tblCalendar) > 3 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    QVERIFY(!AcceptPlan(household.Data(), request, plan, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The plan was not stored; the menus are as they were.")),
             qPrintable(error));
    QSqlQuery query(household.Data().Database());
    QVERIFY(query.exec(QStringLiteral("SELECT Calendar_Date, Calendar_Seq FROM tblCalendar")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), firstDay);
    QCOMPARE(query.value(1).toInt(), 1);
    QVERIFY(!query.next());
}

QTEST_GUILESS_MAIN(TestPlanner)
#include "tst_planner.moc"
