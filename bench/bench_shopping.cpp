// A year's shopping list for a household: 6 persons on a 28-day cycle with their own menus on a third of
// the days, from a catalogue of thousands of products and hundreds of recipes. Prints the time of one list
// and its ratio to a plain pass over the menu and ingredient rows that the list reads.

#include "TestSupport.h"
#include "app/uGlobal.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/TShoppingList.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int ProductCount = 5000;
constexpr int RecipeCount = 400;
constexpr int IngredientsPerRecipe = 8;
constexpr int PersonCount = 6;
constexpr int CycleDays = 28;
constexpr int ItemsPerDay = 10;
constexpr int Weeks = 52;
constexpr int Start = 45000; // a Monday in 2023

std::unique_ptr<TTestDatabase> Household;

bool Exec(QSqlQuery& query) {
    if (!query.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// Measures of a product: grams, millilitres or pieces, and what a menu or a recipe gives it in.
int ProductMeasure(int product) {
    static constexpr int measures[] = {5, 5, 8, 1, 7, 2};
    return measures[product % 6];
}

bool Generate(TfrmData& data) {
    QSqlDatabase db = data.Database();
    std::mt19937 random(20240101);
    const auto pick = [&random](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count)) + 1;
    };
    if (!db.transaction()) {
        return false;
    }
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Kcal_Per100g, Product_Measure_Seq, "
                       "Product_Each_Grams, Product_Specific_Gravity, Product_Table_Seq) "
                       "VALUES (:name, 100, :measure, 50, 1, :table)"));
    for (int p = 1; p <= ProductCount; ++p) {
        query.bindValue(QStringLiteral(":name"), QStringLiteral("Product %1").arg(p));
        query.bindValue(QStringLiteral(":measure"), ProductMeasure(p));
        query.bindValue(QStringLiteral(":table"), p % 20 + 1);
        if (!Exec(query)) {
            return false;
        }
    }
    query.prepare(QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight) "
                                 "VALUES (:name, :people, :cooked)"));
    for (int r = 1; r <= RecipeCount; ++r) {
        query.bindValue(QStringLiteral(":name"), QStringLiteral("Recipe %1").arg(r));
        query.bindValue(QStringLiteral(":people"), pick(6));
        query.bindValue(QStringLiteral(":cooked"), 200 * pick(8));
        if (!Exec(query)) {
            return false;
        }
    }
    query.prepare(
        QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                       "RecipeProduct_Measure_Seq, RecipeProduct_Qty) VALUES (:r, :p, :m, :q)"));
    for (int r = 1; r <= RecipeCount; ++r) {
        for (int i = 0; i < IngredientsPerRecipe; ++i) {
            const int product = pick(ProductCount);
            query.bindValue(QStringLiteral(":r"), r);
            query.bindValue(QStringLiteral(":p"), product);
            query.bindValue(QStringLiteral(":m"), ProductMeasure(product));
            query.bindValue(QStringLiteral(":q"), pick(300) / 4.0);
            if (!Exec(query)) {
                return false;
            }
        }
    }
    query.prepare(QStringLiteral("INSERT INTO tblPerson (Person_Name, Person_People) VALUES (:name, 1)"));
    for (int person = 1; person <= PersonCount; ++person) {
        query.bindValue(QStringLiteral(":name"), QStringLiteral("Person %1").arg(person));
        if (!Exec(query)) {
            return false;
        }
    }
    // One menu item: a recipe in portions or grams, or a product in its measure.
    const auto item = [&](QSqlQuery& insert, int person, int key, int meal) {
        const bool recipe = pick(3) == 1;
        const int seq = recipe ? pick(RecipeCount) : pick(ProductCount);
        const int serve = recipe ? pick(2) : 0;
        insert.bindValue(QStringLiteral(":person"), person);
        insert.bindValue(QStringLiteral(":key"), key);
        insert.bindValue(QStringLiteral(":type"), recipe ? ItemKindRecipe : ItemKindProduct);
        insert.bindValue(QStringLiteral(":seq"), seq);
        insert.bindValue(QStringLiteral(":meal"), meal);
        insert.bindValue(QStringLiteral(":qty"),
                         recipe ? (serve == RecipeInPortions ? pick(3) : 50.0 * pick(6)) : pick(20) * 0.5);
        insert.bindValue(QStringLiteral(":serve"), serve);
        insert.bindValue(QStringLiteral(":measure"), recipe ? 0 : ProductMeasure(seq));
        return Exec(insert);
    };
    QSqlQuery cycle(db);
    cycle.prepare(
        QStringLiteral("INSERT INTO tblDayCycle VALUES (:person, :key, :type, :seq, :meal, :qty, :serve, "
                       ":measure, 0)"));
    QSqlQuery calendar(db);
    calendar.prepare(
        QStringLiteral("INSERT INTO tblCalendar VALUES (:person, :key, :type, :seq, :meal, :qty, "
                       ":serve, :measure, 0)"));
    for (int person = 1; person <= PersonCount; ++person) {
        for (int day = 1; day <= CycleDays; ++day) {
            for (int i = 0; i < ItemsPerDay; ++i) {
                if (!item(cycle, person, day, i % 6 + 1)) {
                    return false;
                }
            }
        }
        for (int day = Start; day < Start + 365; ++day) {
            if ((day + person) % 3 != 0) {
                continue;
            }
            for (int i = 0; i < ItemsPerDay; ++i) {
                if (!item(calendar, person, day, i % 6 + 1)) {
                    return false;
                }
            }
        }
    }
    return db.commit();
}

TShoppingRequest YearRequest() {
    TShoppingRequest request;
    request.Count = Weeks;
    request.DaysOrWeeks = ShoppingWeeks;
    request.StartDate = DateOfDayNumber(Start);
    request.PeopleText = QStringLiteral("for selected people");
    return request;
}

void PrepareYearList(benchmark::State& state) {
    for (auto _ : state) {
        if (!PrepareShoppingList(YearRequest())) {
            state.SkipWithError("the list was not prepared");
            return;
        }
    }
}

// What the list reads at the least: the included persons' own menus of the period, their cycle days and the
// ingredients of the recipes those name, each row once.
void PlainSqlPass(benchmark::State& state) {
    const QVariantMap period = {{QStringLiteral(":first"), Start},
                                {QStringLiteral(":last"), Start + Weeks * 7 - 1}};
    const QString people = QStringLiteral("(SELECT Seq FROM tblPerson WHERE Person_People = 1)");
    const QStringList statements = {
        QStringLiteral("SELECT Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, Calendar_Qty, "
                       "Calendar_ServeOrGrams, Calendar_Measure_Seq FROM tblCalendar WHERE Person_Seq IN %1 "
                       "AND Calendar_Date BETWEEN :first AND :last")
            .arg(people),
        QStringLiteral("SELECT Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, DayCycle_Qty, "
                       "DayCycle_ServeOrGrams, DayCycle_Measure_Seq FROM tblDayCycle WHERE Person_Seq IN %1")
            .arg(people),
        QStringLiteral(
            "SELECT rp.RecipeProduct_Product_Seq, rp.RecipeProduct_Qty, m.Measure_Type, m.Measure_Units, "
            "r.Recipe_People, r.Recipe_Cooked_Weight FROM tblRecipeProduct rp "
            "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
            "INNER JOIN tblMeasure m ON m.Seq = rp.RecipeProduct_Measure_Seq "
            "WHERE rp.RecipeProduct_Recipe_Seq IN (SELECT Calendar_Seq FROM tblCalendar WHERE "
            "Calendar_Type = 2 AND Person_Seq IN %1 AND Calendar_Date BETWEEN :first AND :last "
            "UNION SELECT DayCycle_Seq FROM tblDayCycle WHERE DayCycle_Type = 2 AND Person_Seq IN %1)")
            .arg(people)};
    for (auto _ : state) {
        double sum = 0;
        for (const QString& sql : statements) {
            QSqlQuery query(Household->Data().Database());
            const QVariantMap params = sql.contains(QStringLiteral(":first")) ? period : QVariantMap();
            if (!Household->Data().OpenQuery(query, sql, params)) {
                state.SkipWithError("a plain query failed");
                return;
            }
            while (query.next()) {
                sum += query.value(1).toDouble() + query.value(3).toDouble();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(PrepareYearList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainSqlPass)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps each benchmark's mean time to print the ratio at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Household = std::make_unique<TTestDatabase>(QStringLiteral("household.dat"));
    Global().MenuCycle = 2;
    Global().MenuCycleStart = DateOfDayNumber(Start);
    if (!Generate(Household->Data()) || !Persons().LoadFromDatabase()) {
        std::fprintf(stderr, "Cannot generate the household file\n");
        return 1;
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto list = reporter.Times.find("PrepareYearList/iterations:3");
    const auto plain = reporter.Times.find("PlainSqlPass/iterations:10");
    if (list != reporter.Times.end() && plain != reporter.Times.end() && plain->second > 0) {
        std::printf("52-week list for %d persons: %.1f ms, %.1f times one plain SQL pass (%.1f ms)\n",
                    PersonCount, list->second, list->second / plain->second, plain->second);
    }
    benchmark::Shutdown();
    Persons().Clear();
    Household.reset();
    return 0;
}
