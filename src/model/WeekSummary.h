#pragma once

#include "TargetCheck.h"

#include <QDate>
#include <QList>

// A week at a glance: the totals of each of its seven days, for one person or the whole household, against
// the daily targets.

struct TDayTotals {
    QDate Date;
    double Kcal = 0;
    double Protein = 0; // grams
    double Fat = 0;
    double Carbo = 0;
    TDayChecks Checks;
};

struct TWeekSummary {
    QDate Monday;
    TDailyTargets Targets;  // the sum of the persons' targets
    QList<TDayTotals> Days; // Monday to Sunday
};

// The week (Monday to Sunday) that holds `date`, for the persons given (each day's menu as the calendar
// shows it: its own, or its cycle day's). False when a menu or a person's targets could not be read; the
// summary then holds the seven days without figures.
[[nodiscard]] bool SummarizeWeek(TfrmData& data, const QDate& date, const QList<int>& personSeqs,
                                 TWeekSummary* summary);
