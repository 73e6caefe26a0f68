#pragma once

#include "MenuNutrients.h"
#include "TargetCheck.h"

#include <QDate>
#include <QList>
#include <QString>

class TfrmData;

// The household's week at a glance: for every person, each nutrient's average of the week (over the days
// that have a menu) against that person's targets and ceilings.

struct TFamilyMember {
    int PersonSeq = 0;
    QString Name;
    int MenuDays = 0; // of the seven, the days the average is over
    // Energy and the main nutrients first, then the nutrients defined: the same lines for every member,
    // those that someone has a target or ceiling of.
    QList<TNutrientLine> Lines;
};

struct TFamilyWeek {
    QDate Monday;
    QList<TFamilyMember> Members; // in name order
};

// The week (Monday to Sunday) that holds `date` for every person of the file, each against the targets of
// that person's age on the Monday. False with the reason when a person, a menu or a value could not be read.
[[nodiscard]] bool ReadFamilyWeek(TfrmData& data, const TNutrientDefinitions& definitions, const QDate& date,
                                  TFamilyWeek* week, QString* error);

// A nutrient's mark as the day's gauges write it without colour: "✓" within, "▼" short, "▲" over; empty
// for None.
QString NutrientStateMark(TNutrientState state);
// What a cell of the family table says without colour: the state's mark and the percentage ("▼ 62%",
// "✓ at least 104%", "▲ 131%"); "–" without a target or ceiling, when nothing of the nutrient was measured
// or when the member has no menu in the week.
QString FamilyCellText(const TFamilyMember& member, int line);
// The week's dates as a heading: "4 January 2027 – 10 January 2027" in the language of the program.
QString FamilyWeekHeading(const QDate& monday);

// Fills the table of the printed family week (one row per person and nutrient), the lines in the order
// given (indexes into the members' lines; empty: as the week holds them). False when the file refused a
// statement.
[[nodiscard]] bool PrepareFamilyReport(TfrmData& data, const TFamilyWeek& week, const QList<int>& order = {});
