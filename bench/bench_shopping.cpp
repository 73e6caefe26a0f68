// A year's shopping list for a household: 6 persons on a 28-day cycle with their own menus on a third of
// the days, from a catalogue of ten thousand products and thousands of recipes. Prints the time of one list
// and its ratio to a plain pass over the menu and ingredient rows that the list reads.

#include "BenchSupport.h"
#include "app/uGlobal.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TShoppingList.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Weeks = 52;

std::unique_ptr<THouseholdFile> Household;
std::unique_ptr<TfrmData> Data;

// The list starts on a Monday half a year ago: half of it in the past, half in the future.
int StartDay() {
    const QDate today = QDate::currentDate();
    return DayNumber(today.addDays(-(today.dayOfWeek() - 1) - 26 * 7));
}

TShoppingRequest YearRequest() {
    TShoppingRequest request;
    request.Count = Weeks;
    request.DaysOrWeeks = ShoppingWeeks;
    request.StartDate = DateOfDayNumber(StartDay());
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
    const QVariantMap period = {{QStringLiteral(":first"), StartDay()},
                                {QStringLiteral(":last"), StartDay() + Weeks * 7 - 1}};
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
            QSqlQuery query(Data->Database());
            const QVariantMap params = sql.contains(QStringLiteral(":first")) ? period : QVariantMap();
            if (!Data->OpenQuery(query, sql, params)) {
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Global().LanguageNumber = 1;
    Household = std::make_unique<THouseholdFile>();
    if (!Household->IsValid()) {
        std::fprintf(stderr, "Cannot generate the household file: %s\n", qPrintable(Household->Error()));
        return 1;
    }
    Data = std::make_unique<TfrmData>();
    OpenOrExit(*Data, Household->Path());
    if (!MeasureList().LoadFromDatabase() || !Persons().LoadFromDatabase()) {
        std::fprintf(stderr, "Cannot read the household file\n");
        return 1;
    }
    TRatioReporter reporter({{"52-week shopping list for 6 persons", "PrepareYearList/iterations:3",
                              "PlainSqlPass/iterations:10"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    Persons().Clear();
    MeasureList().Clear();
    Data.reset();
    Household.reset();
    return 0;
}
