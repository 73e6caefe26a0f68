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

    // The total a check of that kind measures: kcal or grams.
    double Of(TTargetKind kind) const;
};

struct TWeekSummary {
    QDate Monday;
    TDailyTargets Targets;     // the sum of the targets of the persons counted
    QList<int> WithoutTargets; // the persons left out because they have no targets while others have
    QList<TDayTotals> Days;    // Monday to Sunday
};

// The week (Monday to Sunday) that holds `date`, for the persons given (each day's menu as the calendar
// shows it: its own, or its cycle day's). Targets and intakes are added up over the same persons: those who
// have targets, or everyone when no one has. False when a menu or a person's targets could not be read; the
// summary then holds the seven days without figures.
[[nodiscard]] bool SummarizeWeek(TfrmData& data, const QDate& date, const QList<int>& personSeqs,
                                 TWeekSummary* summary);
