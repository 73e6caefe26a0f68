#include "PlanWeek.h"

#include "MenuPlanner.h"

TWeekSummary PlanWeek(const TPlanRequest& request, const TPlan& plan, int person, int firstDay) {
    TWeekSummary week;
    week.Monday = request.First.addDays(firstDay);
    week.Targets = request.Persons.at(person).Targets;
    for (int d = firstDay; d < firstDay + 7; ++d) {
        TDayTotals day;
        day.Date = request.First.addDays(d);
        if (d < plan.DaysPlanned && !plan.KeptDays.at(person).contains(d)) {
            day.Kcal = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Energy));
            day.Protein = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Protein));
            day.Fat = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Fat));
            day.Carbo = plan.Figure(person, d, PlanFigureIndex(TTargetKind::Carbo));
            day.Checks = CheckDay(day.Kcal, day.Protein, day.Fat, day.Carbo, week.Targets);
        }
        week.Days.append(day);
    }
    return week;
}
