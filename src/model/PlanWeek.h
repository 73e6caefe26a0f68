#pragma once

#include "WeekSummary.h"

struct TPlan;
struct TPlanRequest;

// Seven days of a proposal for one person as the week view shows a week: from the plan's day `firstDay`, each
// day's totals of the planned dishes against the person's targets. A day the plan does not cover, or one
// that keeps the person's own menu, has no figures.
TWeekSummary PlanWeek(const TPlanRequest& request, const TPlan& plan, int person, int firstDay);
