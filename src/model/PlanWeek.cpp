/*
 * Builds a week's summary from a proposed plan, mixing figures of planned dishes with totals of
 * menus that people keep. ReadKeptTotals must have filled the plan's totals before PlanWeek is
 * called, because PlanWeek looks them up by person for each day that has figures. Both kinds of
 * day are then checked against the targets in the same way.
 */
#include "PlanWeek.h"

#include "MenuPlanner.h"
#include "TMealMenu.h"
#include "base/LanguageTexts.h"

bool ReadKeptTotals(TfrmData& data, const TPlanRequest& request, TPlan* plan, QString* error) {
    plan->KeptTotals.clear();
    // One cache and one menu object serve all the loads, for every person and day.
    TMenuValueCache cache;
    TMealMenuList menu;
    for (qsizetype p = 0; p < request.Persons.size(); ++p) {
        QHash<int, TDayTotals> totals;
        menu.Person.Seq = request.Persons.at(p).Seq;
        for (const int d : plan->KeptDays.at(p)) {
            const QDate date = request.First.addDays(d);
            if (!menu.LoadMenu(data, DayNumber(date), &cache)) {
                *error = Caption("The menus of those dates cannot be read from the data file.",
                                 "Nie można odczytać menu tych dat z pliku danych.");
                return false;
            }
            menu.CalculateTotals();
            // The checks stay empty here; PlanWeek works them out for kept and planned days alike.
            totals.insert(d, {date,
                              menu.TotalKcal,
                              static_cast<double>(menu.TotalProtein.Value()),
                              static_cast<double>(menu.TotalFat.Value()),
                              static_cast<double>(menu.TotalCarbo.Value()),
                              {}});
        }
        // Appended even when the person keeps no day, so that positions in KeptTotals match those
        // of the persons.
        plan->KeptTotals.append(totals);
    }
    return true;
}

bool PlanDayHasFigures(const TPlanRequest& request, const TPlan& plan, int person, int day) {
    // The size is tested first, so this may be asked before the kept totals have been read.
    const bool kept = plan.KeptTotals.size() > person && plan.KeptTotals.at(person).contains(day);
    // A kept day counts even where planning stopped earlier: with 5 of 7 days planned, day 6 has
    // figures if its menu was kept.
    return day < request.Days && (kept || day < plan.DaysPlanned);
}

TWeekSummary PlanWeek(const TPlanRequest& request, const TPlan& plan, int person, int firstDay) {
    TWeekSummary week;
    // Takes the given day as it is, whatever its weekday.
    week.Monday = request.First.addDays(firstDay);
    week.Targets = request.Persons.at(person).Targets;
    for (int d = firstDay; d < firstDay + 7; ++d) {
        TDayTotals day;
        day.Date = request.First.addDays(d);
        // A day without figures is still appended, with its date alone, so the week has seven
        // entries.
        if (PlanDayHasFigures(request, plan, person, d)) {
            if (plan.KeptTotals.at(person).contains(d)) {
                day = plan.KeptTotals.at(person).value(d);
            } else {
                day.Kcal = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Energy));
                day.Protein = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Protein));
                day.Fat = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Fat));
                day.Carbo = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Carbo));
            }
            day.Checks = CheckDay(day.Kcal, day.Protein, day.Fat, day.Carbo, week.Targets);
        }
        week.Days.append(day);
    }
    return week;
}
