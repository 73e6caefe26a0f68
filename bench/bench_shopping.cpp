// A year's shopping list for a household: 6 persons on a 28-day cycle with their own menus on a third of
// the days, from a catalogue of ten thousand products and thousands of recipes. Prints the time of one list
// and its ratio to a plain pass over the menu and ingredient rows that the list reads.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/ShoppingList.h"
#include "model/TAppContext.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int Weeks = 52;

std::unique_ptr<THouseholdFile> Household;
TfrmData* Data = nullptr; // the data module of the run's context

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
        if (!PrepareShoppingList(*Data, YearRequest())) {
            state.SkipWithError("the list was not prepared");
            return;
        }
    }
}

// The rows the list reads at the least: the included persons' own menus of the period, their cycle days and
// the ingredients of the recipes those name, each row once. Column 0 is the product of a row (0 for a
// recipe item), column 1 its quantity.
QStringList PlainStatements() {
    const QString people = QStringLiteral("(SELECT Seq FROM tblPerson WHERE Person_People = 1)");
    return {QStringLiteral("SELECT CASE Calendar_Type WHEN 3 THEN Calendar_Seq ELSE 0 END, Calendar_Qty, "
                           "Calendar_Date, Calendar_Type, Calendar_Seq, Calendar_ServeOrGrams, "
                           "Calendar_Measure_Seq FROM tblCalendar WHERE Person_Seq IN %1 "
                           "AND Calendar_Date BETWEEN :first AND :last")
                .arg(people),
            QStringLiteral("SELECT CASE DayCycle_Type WHEN 3 THEN DayCycle_Seq ELSE 0 END, DayCycle_Qty, "
                           "DayCycle_No, DayCycle_Type, DayCycle_Seq, DayCycle_ServeOrGrams, "
                           "DayCycle_Measure_Seq FROM tblDayCycle WHERE Person_Seq IN %1")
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
}

// The least SQL work that gives the same list, in one transaction as the list: the rows above read once,
// and as many rows as the list has (one per product they name) written into tblShopping in place of the
// stored ones, by one prepared INSERT that binds the five values of a row by name.
void PlainSqlPass(benchmark::State& state) {
    const QVariantMap period = {{QStringLiteral(":first"), StartDay()},
                                {QStringLiteral(":last"), StartDay() + Weeks * 7 - 1}};
    const QStringList statements = PlainStatements();
    for (auto _ : state) {
        TTransaction transaction(*Data);
        QHash<int, double> units;
        for (const QString& sql : statements) {
            QSqlQuery query(Data->Database());
            const QVariantMap params = sql.contains(QStringLiteral(":first")) ? period : QVariantMap();
            if (!Data->OpenQuery(query, sql, params)) {
                state.SkipWithError("a plain query failed");
                return;
            }
            while (query.next()) {
                const int product = query.value(0).toInt();
                if (product != 0) {
                    units[product] += query.value(1).toDouble();
                }
            }
        }
        QSqlQuery insert(Data->Database());
        if (!Data->RunSQL(QStringLiteral("DELETE FROM tblShopping")) ||
            !insert.prepare(
                QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Units, "
                               "Shopping_Buy_Qty, Shopping_Measure_Type, Shopping_Measure_Text, "
                               "Shopping_Link) VALUES (:product, :units, :buy, :type, :text, 0)"))) {
            state.SkipWithError("the plain list could not be written");
            return;
        }
        for (auto it = units.cbegin(); it != units.cend(); ++it) {
            insert.bindValue(QStringLiteral(":product"), it.key());
            insert.bindValue(QStringLiteral(":units"), it.value());
            insert.bindValue(QStringLiteral(":buy"), it.value());
            insert.bindValue(QStringLiteral(":type"), 0);
            insert.bindValue(QStringLiteral(":text"), QString());
            if (!insert.exec()) {
                state.SkipWithError("a plain row could not be written");
                return;
            }
        }
        if (!transaction.Commit()) {
            state.SkipWithError("the plain pass could not be committed");
            return;
        }
        state.counters["rows"] = static_cast<double>(units.size());
    }
}

BENCHMARK(PrepareYearList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainSqlPass)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    Household = GenerateHouseholdOrExit();
    Data = &context.Data();
    OpenOrExit(*Data, Household->Path());
    if (!MeasureList().LoadFromDatabase(*Data) || !Persons().LoadFromDatabase(*Data)) {
        std::fprintf(stderr, "Cannot read the household file\n");
        return 1;
    }
    RunWithRatios({{"52-week shopping list for 6 persons", "PrepareYearList/iterations:3",
                    "PlainSqlPass/iterations:10"}});
    benchmark::Shutdown();
    Household.reset();
    return 0;
}
