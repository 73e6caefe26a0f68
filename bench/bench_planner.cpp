// A week of menus for four persons from the benchmark household (3,000 recipes, 10,000 products): the time
// the planner takes, the solver's own figures, and the days on which a person's plan misses a limit (with
// the explanation of the limits that no plan can keep). Prints its goal met or missed and exits with 1 when
// missed.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/dmData.h"
#include "model/MenuPlanner.h"
#include "model/PlanItems.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"

#include <QCoreApplication>
#include <QSet>

#include <cstdio>

namespace {

// Times one MakePlan call and reports on its result. A generated household is opened in the
// context's data module, its first four persons and its food sources are turned into a request,
// and the resulting plan is printed as totals and then person by person. Shortfalls refer to
// persons by their position in the request, so the order in which persons are appended carries
// through to the output. Setup errors go to stderr and end the run with 1, the same code as a
// missed goal.
constexpr double GoalSeconds = 10;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    const std::unique_ptr<THouseholdFile> household = GenerateHouseholdOrExit();
    TfrmData& data = context.Data();
    OpenOrExit(data, household->Path());
    // The count is tested last, once the persons are loaded, because the loop below reads
    // positions 0 to 3 without a check of its own.
    if (!MeasureList().LoadFromDatabase(data) || !Persons().LoadFromDatabase(data) || Persons().Count() < 4) {
        std::fprintf(stderr, "Cannot read the household file\n");
        return 1;
    }
    TPlanRequest request;
    QString error;
    for (int i = 0; i < 4; ++i) {
        TPlanPerson person;
        if (!ReadPlanPerson(data, Persons().At(i).Person_Name, &person, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        request.Persons.append(person);
    }
    QList<TPlanSource> groups;
    QList<TPlanSource> tables;
    if (!ReadPlanSources(data, &groups, &tables, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    request.Meals = HouseholdMeals(groups, tables);
    request.First = QDate::currentDate();
    request.Days = 7;
    request.KeepMenus = false;
    // With a goal of 10 s the solver gets 9 s.
    request.TimeLimitSeconds = int(GoalSeconds) - 1; // the reading of the catalogue has the last second
    QElapsedTimer clock;
    // Started after the persons and sources are read, so only the work inside MakePlan counts
    // towards the goal.
    clock.start();
    TPlan plan;
    if (!MakePlan(data, request, &plan, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("A week for 4 persons, 4 meals a day, from %d recipe groups and %d product tables\n",
                int(groups.size()), int(tables.size()));
    std::printf("  time %.2f s (solver %.2f s), %d days planned, %s\n", seconds, plan.Seconds,
                plan.DaysPlanned,
                plan.Outcome == TPlanOutcome::Optimal     ? "every day within the solver's tolerance"
                : plan.Outcome == TPlanOutcome::TimeLimit ? "stopped by the time limit"
                                                          : "no plan");
    std::printf("  solver: %d branch-and-bound nodes, largest relative gap of a day %.4f\n", plan.Nodes,
                plan.Gap);
    // A set of (person, day) pairs, so several limits missed on one day count once: shortfalls (0,
    // 2), (0, 2) and (1, 2) give 2 person-days but 3 limits.
    QSet<std::pair<int, int>> outside;
    for (const TPlanShortfall& shortfall : plan.Shortfalls) {
        outside.insert({shortfall.Person, shortfall.Day});
    }
    std::printf("  person-days outside a limit: %d (limits missed: %d)\n", int(outside.size()),
                int(plan.Shortfalls.size()));
    for (int p = 0; p < int(request.Persons.size()); ++p) {
        QStringList missed;
        for (const TPlanShortfall& shortfall : plan.Shortfalls) {
            if (shortfall.Person == p) {
                missed.append(ShortfallText(request, shortfall));
            }
        }
        std::printf("    %s: %d limits missed%s%s\n", qPrintable(request.Persons.at(p).Name),
                    int(missed.size()), missed.isEmpty() ? "" : ": ",
                    qPrintable(missed.join(QStringLiteral("; "))));
    }
    for (const QString& line : plan.Explanation)
        std::printf("  %s\n", qPrintable(line));
    // The comparison is strict, so exactly 10 s misses. A plan stopped by the time limit still
    // meets the goal if the whole call stayed under it.
    const bool met = seconds < GoalSeconds && plan.Outcome != TPlanOutcome::NoPlan;
    std::printf("Goal: under %.0f s with a plan: %s\n", GoalSeconds, met ? "met" : "missed");
    return met ? 0 : 1;
}
