#pragma once

#include <QSet>
#include <QString>

class TfrmData;
struct TPlan;
struct TPlanRequest;

// Stores a plan as the planned dates' own menus.

// The day numbers from first to last on which the person has a menu of its own. False with a message when
// they could not be read.
[[nodiscard]] bool ReadOwnMenuDays(TfrmData& data, int personSeq, int firstDay, int lastDay, QSet<int>* days,
                                   QString* error);

// How many planned dates, counted per person, already have a menu of their own that accepting the plan
// replaces. False with a message when they could not be read.
[[nodiscard]] bool CountReplacedMenus(TfrmData& data, const TPlanRequest& request, const TPlan& plan,
                                      int* count, QString* error);

// Gives every planned date of every person the plan's dishes as its own menu, replacing what it had; the days
// the plan kept stay as they are. One transaction: on failure (false with the reason) nothing has changed.
[[nodiscard]] bool AcceptPlan(TfrmData& data, const TPlanRequest& request, const TPlan& plan, QString* error);
