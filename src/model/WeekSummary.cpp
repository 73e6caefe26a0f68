/*
 * Adds up the menus of several persons day by day and compares each day's sum with the sum of
 * their targets. The outcome is built in a local summary and handed over only when everything was
 * read; until then the caller holds the seven empty days.
 */
#include "WeekSummary.h"

#include "MenuPlanning.h"
#include "TMealMenu.h"

bool SummarizeWeek(TfrmData& data, const QDate& date, const QList<int>& personSeqs, TWeekSummary* summary) {
    TWeekSummary empty;
    empty.Monday = WeekStart(date);
    for (int day = 0; day < 7; ++day) {
        empty.Days.append({empty.Monday.addDays(day), 0, 0, 0, 0, {}});
    }
    *summary = empty;
    TWeekSummary read = empty;
    QList<int> counted;
    for (const int seq : personSeqs) {
        TDailyTargets targets;
        if (!ReadDailyTargets(data, seq, &targets)) {
            return false;
        }
        if (targets.IsSet()) {
            read.Targets += targets;
            counted << seq;
        } else {
            read.WithoutTargets << seq;
        }
    }
    // With persons 1, 2 and 3 and targets only for 2, `counted` is {2} and WithoutTargets {1, 3}.
    // With targets for none, the swap counts all three and leaves WithoutTargets empty.
    if (counted.isEmpty()) {
        counted.swap(read.WithoutTargets);
    }
    TMenuValueCache cache;
    TMealMenuList menu;
    for (const int seq : counted) {
        menu.Person.Seq = seq;
        for (TDayTotals& totals : read.Days) {
            if (!menu.LoadMenu(data, DayNumber(totals.Date), &cache)) {
                return false;
            }
            menu.CalculateTotals();
            totals.Kcal += menu.TotalKcal;
            totals.Protein += static_cast<double>(menu.TotalProtein.Value());
            totals.Fat += static_cast<double>(menu.TotalFat.Value());
            totals.Carbo += static_cast<double>(menu.TotalCarbo.Value());
        }
    }
    // Checked only after the last person is added, since the targets are household sums too.
    for (TDayTotals& totals : read.Days) {
        totals.Checks = CheckDay(totals.Kcal, totals.Protein, totals.Fat, totals.Carbo, read.Targets);
    }
    *summary = read;
    return true;
}

double TDayTotals::Of(TTargetKind kind) const {
    switch (kind) {
    case TTargetKind::Protein:
        return Protein;
    case TTargetKind::Fat:
        return Fat;
    case TTargetKind::Carbo:
        return Carbo;
    // Energy leaves the switch for the final return, which also covers a value outside the
    // enumeration.
    case TTargetKind::Energy:
        break;
    }
    return Kcal;
}
