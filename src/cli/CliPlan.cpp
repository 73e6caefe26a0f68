#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "model/MenuPlanner.h"
#include "model/PlanStore.h"
#include "model/PlanText.h"
#include "model/TPerson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void WriteText(TCliRun& run, const TPlanRequest& request, const TPlan& plan) {
    for (const QString& line : PlanLines(request, plan)) {
        run.Out << PrintableText(line) << '\n';
    }
}

void WriteJson(TCliRun& run, const TPlanRequest& request, const TPlan& plan) {
    QJsonArray persons;
    for (int p = 0; p < int(request.Persons.size()); ++p) {
        QJsonArray days;
        for (int d = 0; d < plan.DaysPlanned; ++d) {
            QJsonArray dishes;
            for (const TPlanEntry& entry : plan.Entries) {
                if (entry.Person == p && entry.Day == d) {
                    dishes.append(
                        QJsonObject{{QStringLiteral("meal"), request.Meals.at(entry.Meal).MealType},
                                    {QStringLiteral("name"), entry.Item.Name},
                                    {QStringLiteral("recipe"), entry.Item.Key.ItemType == 2},
                                    {QStringLiteral("quantity"), entry.Qty().ToDouble()},
                                    {QStringLiteral("unit"), QuantityWord(entry)},
                                    {QStringLiteral("grams"), double(entry.Item.GramsOf(entry.Steps))}});
                }
            }
            days.append(QJsonObject{{QStringLiteral("date"), request.First.addDays(d).toString(Qt::ISODate)},
                                    {QStringLiteral("kept"), plan.KeptDays.at(p).contains(d)},
                                    {QStringLiteral("dishes"), dishes},
                                    {QStringLiteral("kcal"), plan.Figure(p, d, 0)},
                                    {QStringLiteral("protein"), plan.Figure(p, d, 1)},
                                    {QStringLiteral("fat"), plan.Figure(p, d, 2)},
                                    {QStringLiteral("carbohydrate"), plan.Figure(p, d, 3)}});
        }
        persons.append(QJsonObject{{QStringLiteral("name"), request.Persons.at(p).Name},
                                   {QStringLiteral("days"), days}});
    }
    QJsonArray shortfalls;
    for (const TPlanShortfall& shortfall : plan.Shortfalls) {
        shortfalls.append(ShortfallText(request, shortfall));
    }
    const QJsonObject out{{QStringLiteral("from"), request.First.toString(Qt::ISODate)},
                          {QStringLiteral("days"), plan.DaysPlanned},
                          {QStringLiteral("optimal"), plan.Outcome == TPlanOutcome::Optimal},
                          {QStringLiteral("nodes"), plan.Nodes},
                          {QStringLiteral("gap"), plan.Gap},
                          {QStringLiteral("persons"), persons},
                          {QStringLiteral("shortfalls"), shortfalls},
                          {QStringLiteral("explanation"), QJsonArray::fromStringList(plan.Explanation)}};
    run.Out << QJsonDocument(out).toJson(QJsonDocument::Indented);
}

int Plan(TCliRun& run) {
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("json")}, QStringLiteral("text"));
    if (!format) {
        return ExitUsage;
    }
    if (!run.Arguments.Has("persons") || !run.Arguments.Has("from")) {
        return run.Misuse(Caption("Give the persons with --persons and the first day with --from.",
                                  "Podaj osoby opcją --persons i pierwszy dzień opcją --from."));
    }
    const std::optional<QDate> from = run.DateOption("from");
    const std::optional<int> days =
        run.Arguments.Has("days") ? run.CountOption("days", 1, MaxPlanDays) : std::optional<int>(7);
    const std::optional<int> seconds =
        run.Arguments.Has("time") ? run.CountOption("time", 1, 600) : std::optional<int>(10);
    if (!from || !days || !seconds) {
        return ExitUsage;
    }
    TPlanRequest request;
    request.First = *from;
    request.Days = *days;
    request.TimeLimitSeconds = *seconds;
    request.KeepMenus = !run.Arguments.Has("replace");
    QString error;
    for (const QString& name : run.Arguments.Value("persons").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const TPerson* stored = run.Person(name);
        if (stored == nullptr) {
            return ExitRefused;
        }
        TPlanPerson person;
        if (!ReadPlanPerson(run.Data, stored->Person_Name, &person, &error)) {
            return run.Refuse(error);
        }
        request.Persons.append(person);
    }
    QList<TPlanSource> groups;
    QList<TPlanSource> tables;
    if (!ReadPlanSources(run.Data, &groups, &tables, &error)) {
        return run.Refuse(error);
    }
    request.Meals = HouseholdMeals(groups, tables);
    TPlan plan;
    if (!MakePlan(run.Data, request, &plan, &error)) {
        return run.Refuse(error);
    }
    if (plan.Outcome == TPlanOutcome::NoPlan) {
        return run.Refuse(plan.Explanation.join(QLatin1Char(' ')));
    }
    if (*format == QLatin1String("json")) {
        WriteJson(run, request, plan);
    } else {
        WriteText(run, request, plan);
    }
    if (run.Arguments.Has("apply")) {
        if (!AcceptPlan(run.Data, request, plan, &error)) {
            return run.Refuse(error);
        }
        run.Tell(
            Caption("The plan is stored as the menus of its dates.", "Plan zapisano jako menu jego dat."));
    }
    return ExitSuccess;
}

} // namespace

TCliCommand PlanCommand() {
    return {
        "plan",
        "--persons NAMES --from DATE [--days N] [--time SECONDS] [--replace] [--format text|json] [--apply]",
        "Proposes the persons' menus for some days: every day's energy within 5 % of each person's target, "
        "protein, fat and carbohydrate within their ranges, the dishes varied.",
        "Proponuje menu osób na kilka dni: energia każdego dnia w granicach 5 % celu każdej osoby, białko, "
        "tłuszcz i węglowodany w swoich zakresach, potrawy urozmaicone.",
        "The plan fills breakfast, lunch (two dishes), the afternoon snack and dinner (two dishes, the same "
        "for "
        "everyone) from every recipe group and product table; a dish comes at most twice per person and "
        "never "
        "on two days running at the same meal. Dates that have a menu of their own keep it unless --replace "
        "is "
        "given. A limit that no choice of dishes can keep is said, and the closest plan is shown with the "
        "days "
        "it misses marked \"!\".\n"
        "Output:\n"
        "  text  each date, each person's dishes (meal: name, quantity) and the day's figures.\n"
        "  json  an object: from, days, optimal, nodes, gap, persons (each with name and days: date, kept, "
        "dishes (meal, name, recipe, quantity, unit, grams), kcal, protein, fat, carbohydrate), shortfalls, "
        "explanation.\n"
        "The data file is left as it was unless --apply is given.",
        "Plan wypełnia śniadanie, obiad (dwie potrawy), podwieczorek i kolację (dwie potrawy, te same dla "
        "wszystkich) ze wszystkich grup przepisów i tabel produktów; potrawa pojawia się najwyżej dwa razy "
        "na "
        "osobę i nigdy dwa dni z rzędu w tym samym posiłku. Daty z własnym menu zachowują je, chyba że "
        "podano "
        "--replace. Cel, którego nie da się osiągnąć żadnym wyborem potraw, jest wskazany, a najbliższy plan "
        "jest pokazany z dniami oznaczonymi „!”.\n"
        "Wynik:\n"
        "  text  każda data, potrawy każdej osoby (posiłek: nazwa, ilość) i wartości dnia.\n"
        "  json  obiekt: from, days, optimal, nodes, gap, persons (każda z name i days: date, kept, dishes "
        "(meal, name, recipe, quantity, unit, grams), kcal, protein, fat, carbohydrate), shortfalls, "
        "explanation.\n"
        "Plik danych pozostaje bez zmian, chyba że podano --apply.",
        {{"persons", "NAMES", "the persons, by name, separated by commas",
          "osoby, po imieniu, rozdzielone przecinkami"},
         {"from", "DATE", "the first day: YYYY-MM-DD or today", "pierwszy dzień: RRRR-MM-DD albo today"},
         {"days", "N", "the number of days, 1 to 28 (7 unless given)",
          "liczba dni, od 1 do 28 (domyślnie 7)"},
         {"time", "SECONDS", "the longest the planning may take (10 unless given)",
          "najdłuższy czas planowania (domyślnie 10)"},
         {"replace", nullptr, "plans the dates that have a menu of their own too",
          "planuje także daty, które mają własne menu"},
         {"format", "text|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"},
         {"apply", nullptr, "stores the plan as the menus of its dates", "zapisuje plan jako menu jego dat"}},
        0,
        0,
        TFileUse::Upgrade,
        Plan,
        ""};
}
