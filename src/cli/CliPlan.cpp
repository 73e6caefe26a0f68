/*
 * Implements the command that proposes menus for several persons and days and, on request, stores
 * them. Plan turns the options into a TPlanRequest, lets MakePlan fill a TPlan from it, writes the
 * plan as text or JSON, and calls AcceptPlan only when --apply is given. The helpers before it
 * parse pairs and meal numbers and then adjust the request: ChooseSources replaces what a meal
 * draws from, ChooseItems adds to a person's excluded or preferred items. They need the persons
 * and meals already in the request, so the order of the steps in Plan matters. The plan refers to
 * persons, meals and days by their index in the request, so both must be kept together until the
 * output is written.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "model/MenuPlanner.h"
#include "model/PlanItems.h"
#include "model/PlanStore.h"
#include "model/PlanText.h"
#include "model/TPerson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The lines come ready from PlanLines; each is passed through PrintableText, since it can hold
// names taken from the data.
void WriteText(TCliRun& run, const TPlanRequest& request, const TPlan& plan) {
    for (const QString& line : PlanLines(request, plan)) {
        run.Out << PrintableText(line) << '\n';
    }
}

// Turns the flat list of entries into persons, their days and the dishes of each day. It goes over
// the days the plan covers, not the days asked for, and a day without dishes still appears with an
// empty list.
void WriteJson(TCliRun& run, const TPlanRequest& request, const TPlan& plan) {
    QJsonArray persons;
    for (int p = 0; p < int(request.Persons.size()); ++p) {
        QJsonArray days;
        for (int d = 0; d < plan.DaysPlanned; ++d) {
            QJsonArray dishes;
            for (const TPlanEntry& entry : plan.Entries) {
                // Person and Day are indexes, so for each person and day the whole list is
                // searched. The dishes keep the order they have in the plan.
                if (entry.Person == p && entry.Day == d) {
                    // The entry's meal is an index into the request's meals, not a meal number:
                    // where those are of types 1, 3, 4 and 5, index 1 is written as meal 3. Item
                    // type 2 marks a recipe.
                    dishes.append(
                        QJsonObject{{QStringLiteral("meal"), request.Meals.at(entry.Meal).MealType},
                                    {QStringLiteral("name"), entry.Item.Name},
                                    {QStringLiteral("recipe"), entry.Item.Key.ItemType == 2},
                                    {QStringLiteral("quantity"), entry.Qty().ToDouble()},
                                    {QStringLiteral("unit"), QuantityWord(entry)},
                                    {QStringLiteral("grams"), double(entry.Item.GramsOf(entry.Steps))}});
                }
            }
            // Day d is counted from the first date, so day 0 is that date itself. The last
            // argument of Figure picks the value: 0 energy, 1 protein, 2 fat, 3 carbohydrate.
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
    // "optimal" is false for any other outcome; a run without a plan does not get this far, since
    // Plan refuses it first.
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

// The pairs of an option given as "KEY=VALUE;KEY=VALUE" (each split at its first "="); none, told as a
// misuse, for a pair without a key or a value.
std::optional<QList<std::pair<QString, QString>>> PairsOption(TCliRun& run, const char* option) {
    QList<std::pair<QString, QString>> pairs;
    // Empty parts are skipped, so a trailing or doubled semicolon does no harm: "1=A;;2=B;" gives
    // two pairs. An empty value gives an empty list, which is not an error.
    for (const QString& pair : run.Arguments.Value(option).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" splits, so "Anna=Egg=raw" gives the key "Anna" and the value
        // "Egg=raw".
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(equals).trimmed();
        const QString value = pair.mid(equals + 1).trimmed();
        // The missing "=" has to be tested by itself: with equals at -1, left and mid both return
        // the whole text, so key and value would look filled.
        if (equals < 0 || key.isEmpty() || value.isEmpty()) {
            run.Misuse(Caption("--%1 takes pairs NAME=VALUE separated by semicolons, not \"%2\".",
                               "--%1 przyjmuje pary NAZWA=WARTOŚĆ rozdzielone średnikami, a nie „%2”.")
                           .arg(QLatin1String(option), pair));
            return std::nullopt;
        }
        pairs.append({key, value});
    }
    return pairs;
}

// The meal types of an option given as numbers 1 to 6 separated by commas, or "none"; `fallback` when it is
// not given. None, told as a misuse, for another word or a meal outside `allowed`.
std::optional<QList<int>> MealsOption(TCliRun& run, const char* option, const QList<int>& fallback,
                                      const QList<int>& allowed) {
    // The fallback is returned as it is, without being checked against the allowed meals; Plan
    // relies on this for its default of shared meals.
    if (!run.Arguments.Has(option)) {
        return fallback;
    }
    QList<int> meals;
    const QString value = run.Arguments.Value(option);
    // "none" gives an empty list, which the caller must tell apart from the empty optional that
    // means an error.
    if (value == QLatin1String("none")) {
        return meals;
    }
    // Empty words are not skipped here, so "1,,3" and an empty value fail the number test and are
    // told as a misuse.
    for (const QString& word : value.split(QLatin1Char(','))) {
        bool ok = false;
        const int meal = word.trimmed().toInt(&ok);
        if (!ok || !allowed.contains(meal)) {
            run.Misuse(Caption("--%1 takes the planned meals' numbers (1 breakfast to 6 supper), not \"%2\".",
                               "--%1 przyjmuje numery planowanych posiłków (od 1 śniadanie do 6 przekąska "
                               "wieczorna), a nie „%2”.")
                           .arg(QLatin1String(option), word));
            return std::nullopt;
        }
        // A meal named twice is kept once, at its first place: "3,1,3" gives 3, 1.
        if (!meals.contains(meal)) {
            meals.append(meal);
        }
    }
    return meals;
}

// Gives the meals named in --groups (each dish of a meal) the groups and tables of those names in place of
// their own.
int ChooseSources(TCliRun& run, const QList<std::pair<QString, QString>>& pairs,
                  const QList<TPlanSource>& groups, const QList<TPlanSource>& tables, TPlanRequest* request) {
    // Remembers the meals whose own sources were already replaced. With "1=Breakfasts;1=Fruit" the
    // first pair clears meal 1 and adds its source; the second finds the meal here and only adds.
    QSet<QString> chosen;
    for (const auto& [mealWord, name] : pairs) {
        bool planned = false;
        bool found = false;
        for (TPlanMeal& meal : request->Meals) {
            // The number is compared as text, so "01" matches no meal and ends in the misuse
            // below. The loop does not stop at a match, because a meal can stand in the list
            // several times, once for each dish.
            if (QString::number(meal.MealType) != mealWord) {
                continue;
            }
            planned = true;
            if (!chosen.contains(mealWord)) {
                meal.RecipeGroups.clear();
                meal.ProductTables.clear();
            }
            // Adds each source whose name matches, letter case aside, and notes the success in
            // found. It is called for groups and for tables, so a name that exists in both adds
            // both.
            const auto add = [&name, &found](const QList<TPlanSource>& sources, QList<int>* keys) {
                for (const TPlanSource& source : sources) {
                    if (source.Name.compare(name, Qt::CaseInsensitive) == 0) {
                        keys->append(source.Seq);
                        found = true;
                    }
                }
            };
            add(groups, &meal.RecipeGroups);
            add(tables, &meal.ProductTables);
        }
        // Marked only after the loop over the meals. Done inside it, the first dish of the meal
        // would be cleared and the next would keep its old sources beside the new ones.
        chosen.insert(mealWord);
        // Tested before found, because a meal that is not planned leaves found false too and would
        // be reported as an unknown group or table.
        if (!planned) {
            return run.Misuse(Caption("--groups names a meal that is not planned: \"%1\".",
                                      "--groups wskazuje posiłek, który nie jest planowany: „%1”.")
                                  .arg(mealWord));
        }
        if (!found) {
            return run.Refuse(Caption("There is no recipe group or product table named \"%1\".",
                                      "Nie ma grupy przepisów ani tabeli produktów o nazwie „%1”.")
                                  .arg(name));
        }
    }
    return ExitSuccess;
}

// Gives the persons named in --exclude or --prefer the recipes and products of those names.
int ChooseItems(TCliRun& run, const QList<std::pair<QString, QString>>& pairs, TPlanRequest* request,
                QSet<TPlanItemKey> TPlanPerson::*items) {
    // The member pointer says which set of the person is filled, so that one function serves both
    // --exclude and --prefer. The sets hold keys, so naming the same item twice changes nothing.
    for (const auto& [personName, itemName] : pairs) {
        // The search goes over the persons of the request and not over the stored ones: a person
        // who exists but is not planned for is a misuse. Letter case does not count, and the first
        // match is taken.
        const auto person =
            std::find_if(request->Persons.begin(), request->Persons.end(), [&](const TPlanPerson& p) {
                return p.Name.compare(personName, Qt::CaseInsensitive) == 0;
            });
        if (person == request->Persons.end()) {
            return run.Misuse(Caption("\"%1\" is not one of the persons planned for.",
                                      "„%1” nie jest żadną z osób, dla których się planuje.")
                                  .arg(personName));
        }
        TPlanItemKey key;
        QString error;
        // The name is turned into the item's key here, so an unknown item stops the command before
        // any planning starts.
        if (!ReadPlanItemKey(run.Data, itemName, &key, &error)) {
            return run.Refuse(error);
        }
        ((*person).*items).insert(key);
    }
    return ExitSuccess;
}

// Reads and checks the options first, then takes persons, groups and tables from the data, and
// then plans, writes and perhaps stores. A wrong option thus ends the run before the longer work
// begins. The meals must be known before --shared is read, and the persons and meals must be in
// the request before the pairs are applied to it.
int Plan(TCliRun& run) {
    // Both choices are read before either is tested, so that mistakes in both can be told in one
    // run; the same is done with the date and the two counts below.
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("json")}, QStringLiteral("text"));
    const std::optional<QString> keep =
        run.ChoiceOption("keep", {QStringLiteral("yes"), QStringLiteral("no")}, QStringLiteral("yes"));
    if (!format || !keep) {
        return ExitUsage;
    }
    if (!run.Arguments.Has("persons") || !run.Arguments.Has("from")) {
        return run.Misuse(Caption("Give the persons with --persons and the first day with --from.",
                                  "Podaj osoby opcją --persons i pierwszy dzień opcją --from."));
    }
    const std::optional<QDate> from = run.DateOption("from");
    // A default is wrapped in an optional like a value that was read, so an empty one can only
    // mean a bad value: 7 days here, and 10 seconds out of 1 to 600 for the time.
    const std::optional<int> days =
        run.Arguments.Has("days") ? run.CountOption("days", 1, MaxPlanDays) : std::optional<int>(7);
    const std::optional<int> seconds =
        run.Arguments.Has("time") ? run.CountOption("time", 1, 600) : std::optional<int>(10);
    if (!from || !days || !seconds) {
        return ExitUsage;
    }
    // Without --meals the household's usual meal types are planned; with it, any of the six can be
    // named.
    const std::optional<QList<int>> meals = MealsOption(run, "meals", HouseholdMealTypes, {1, 2, 3, 4, 5, 6});
    if (!meals) {
        return ExitUsage;
    }
    // The shared meals must be among the planned ones if they are given: --meals 1,3 with --shared
    // 5 is a misuse. With --meals 1,3 alone the default 5 stays unchecked, matches no planned
    // meal, and nothing is shared.
    const std::optional<QList<int>> shared = MealsOption(run, "shared", {5}, *meals);
    const auto sources = PairsOption(run, "groups");
    const auto excluded = PairsOption(run, "exclude");
    const auto preferred = PairsOption(run, "prefer");
    if (!shared || !sources || !excluded || !preferred) {
        return ExitUsage;
    }
    TPlanRequest request;
    request.First = *from;
    request.Days = *days;
    request.TimeLimitSeconds = *seconds;
    request.KeepMenus = *keep == QLatin1String("yes");
    QString error;
    // Each name is looked up among the stored persons, and the planning data is then read under
    // the stored spelling. The order of the names is the order of the persons in the plan and in
    // both outputs.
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
    // The meals start with their usual sources, chosen from all groups and tables; those named in
    // --groups replace them afterwards, so this has to come before ChooseSources.
    request.Meals = HouseholdMeals(groups, tables, *meals);
    for (TPlanMeal& meal : request.Meals) {
        meal.Shared = shared->contains(meal.MealType);
    }
    // Each step runs only if the ones before it succeeded, so just the first problem is told and
    // its code is returned. A request changed halfway is not used, since the function returns
    // below.
    int code = ChooseSources(run, *sources, groups, tables, &request);
    code = code != ExitSuccess ? code : ChooseItems(run, *excluded, &request, &TPlanPerson::Excluded);
    code = code != ExitSuccess ? code : ChooseItems(run, *preferred, &request, &TPlanPerson::Preferred);
    if (code != ExitSuccess) {
        return code;
    }
    TPlan plan;
    // There are two kinds of failure: false means that the planning itself failed and error says
    // why, while the outcome NoPlan means that it ran but found nothing to propose, and the plan's
    // explanation gives the reason.
    if (!MakePlan(run.Data, request, &plan, &error)) {
        return run.Refuse(error);
    }
    if (plan.Outcome == TPlanOutcome::NoPlan) {
        return run.Refuse(plan.Explanation.join(QLatin1Char(' ')));
    }
    // The plan is written before it is stored, so the proposal is on the output even when storing
    // it is refused.
    if (*format == QLatin1String("json")) {
        WriteJson(run, request, plan);
    } else {
        WriteText(run, request, plan);
    }
    // Without --apply the plan is only shown. AcceptPlan gets the request as well, since the plan
    // alone holds indexes and not persons or dates.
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

// The defaults named in the texts are set in Plan (7 days, 10 seconds, meal 5 shared), so a change
// there must be repeated here in both languages. "apply" has no value name because it is a plain
// switch, asked for only with Has. The use Upgrade makes OpenFile bring an older file to the
// current data version before the planning starts.
TCliCommand PlanCommand() {
    return {
        "plan",
        "--persons NAMES --from DATE [--days N] [--meals MEALS] [--groups PAIRS] [--shared MEALS] "
        "[--exclude PAIRS] [--prefer PAIRS] [--keep yes|no] [--time SECONDS] [--format text|json] [--apply]",
        "Proposes the persons' menus for some days: every day's energy within 5 % of each person's target, "
        "protein, fat and carbohydrate within their ranges, the dishes varied.",
        "Proponuje menu osób na kilka dni: energia każdego dnia w granicach 5 % celu każdej osoby, białko, "
        "tłuszcz i węglowodany w swoich zakresach, potrawy urozmaicone.",
        "Meals are numbered 1 breakfast, 2 second breakfast, 3 lunch, 4 afternoon snack, 5 dinner, 6 supper. "
        "Unless told otherwise the plan fills breakfast with a breakfast recipe or bread and with "
        "dairy or fruit; lunch with a main course, meat, poultry or fish and with a soup, a salad, "
        "vegetables "
        "or cereals; the afternoon snack with a dessert, fruit or dairy; dinner, the same for everyone, with "
        "a "
        "main course, a salad or bread and with a soup, dairy, meat, fish or vegetables; never with fats, "
        "oils, spices or drinks, nor with a product measured in spoons or kilograms. A dish comes at most "
        "twice per person and never on two days running at the same meal. Dates that have a menu of their "
        "own keep it unless --keep no is given. A limit that no choice of dishes can keep is said, and the "
        "closest plan is shown with the days it misses marked \"!\".\n"
        "PAIRS are NAME=VALUE pairs separated by semicolons: --groups \"1=Breakfasts;1=Fruit\" draws "
        "breakfast "
        "from those groups and tables only, --exclude \"Anna=Egg;Piotr=Cola\" leaves a recipe or product out "
        "of a person's plan.\n"
        "Output:\n"
        "  text  each date, each person's dishes (meal: name, quantity) and the day's figures.\n"
        "  json  an object: from, days, optimal, nodes, gap, persons (each with name and days: date, kept, "
        "dishes (meal, name, recipe, quantity, unit, grams), kcal, protein, fat, carbohydrate), shortfalls, "
        "explanation.\n"
        "The data file is left as it was unless --apply is given.",
        "Posiłki mają numery 1 śniadanie, 2 drugie śniadanie, 3 obiad, 4 podwieczorek, 5 kolacja, 6 "
        "przekąska "
        "wieczorna. Jeśli nie podano inaczej, plan wypełnia śniadanie przepisem śniadaniowym lub pieczywem "
        "oraz nabiałem lub owocami; obiad daniem głównym, mięsem, drobiem lub rybą oraz zupą, "
        "sałatką, "
        "warzywami lub zbożami; podwieczorek deserem, owocami lub nabiałem; kolację, tę samą dla wszystkich, "
        "daniem głównym, sałatką lub pieczywem oraz zupą, nabiałem, mięsem, rybą lub warzywami; nigdy "
        "tłuszczami, olejami, przyprawami ani napojami, ani produktem mierzonym łyżkami lub kilogramami. "
        "Potrawa pojawia się "
        "najwyżej dwa razy na osobę i nigdy dwa dni z rzędu w tym samym posiłku. Daty z własnym menu "
        "zachowują je, chyba że podano --keep no. Cel, którego nie da się osiągnąć żadnym wyborem potraw, "
        "jest "
        "wskazany, a najbliższy plan jest pokazany z dniami oznaczonymi „!”.\n"
        "PARY to pary NAZWA=WARTOŚĆ rozdzielone średnikami: --groups \"1=Śniadania;1=Owoce\" bierze "
        "śniadanie "
        "tylko z tych grup i tabel, --exclude \"Anna=Jajko;Piotr=Cola\" pomija przepis lub produkt w planie "
        "osoby.\n"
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
         {"meals", "MEALS", "the meals to fill, by number, separated by commas (1,3,4,5 unless given)",
          "posiłki do wypełnienia, numerami rozdzielonymi przecinkami (domyślnie 1,3,4,5)"},
         {"groups", "PAIRS", "MEAL=NAME: the recipe groups and product tables a meal draws from",
          "POSIŁEK=NAZWA: grupy przepisów i tabele produktów, z których bierze posiłek"},
         {"shared", "MEALS", "the meals everyone eats together, or none (5 unless given)",
          "posiłki jedzone wspólnie albo none (domyślnie 5)"},
         {"exclude", "PAIRS", "PERSON=ITEM: a recipe or product the person does not eat",
          "OSOBA=POZYCJA: przepis lub produkt, którego osoba nie je"},
         {"prefer", "PAIRS", "PERSON=ITEM: a recipe or product planned for the person when the targets allow",
          "OSOBA=POZYCJA: przepis lub produkt planowany dla osoby, gdy cele na to pozwalają"},
         {"keep", "yes|no", "whether dates that have a menu of their own keep it (yes unless given)",
          "czy daty z własnym menu je zachowują (domyślnie yes)"},
         {"time", "SECONDS", "the longest the planning may take (10 unless given)",
          "najdłuższy czas planowania (domyślnie 10)"},
         {"format", "text|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"},
         {"apply", nullptr, "stores the plan as the menus of its dates", "zapisuje plan jako menu jego dat"}},
        0,
        0,
        TFileUse::Upgrade,
        Plan,
        ""};
}
