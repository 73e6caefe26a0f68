#pragma once

#include "WeekSummary.h"

#include <QString>

class TfrmData;
struct TPlan;
struct TPlanRequest;

// Reads the totals of the menus the plan's kept days have of their own. False with a message when a menu
// could not be read.
[[nodiscard]] bool ReadKeptTotals(TfrmData& data, const TPlanRequest& request, TPlan* plan, QString* error);

// Whether a day of the plan has figures for the person: it is planned, or it keeps the person's own menu.
bool PlanDayHasFigures(const TPlanRequest& request, const TPlan& plan, int person, int day);

// Seven days of a proposal for one person as the week view shows a week: from the plan's day `firstDay`, each
// day's totals of the planned dishes, or of the person's own menu on a day that keeps it, against the
// person's targets. A day the plan does not cover has no figures.
TWeekSummary PlanWeek(const TPlanRequest& request, const TPlan& plan, int person, int firstDay);
