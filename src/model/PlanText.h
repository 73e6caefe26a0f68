#pragma once

#include <QStringList>

struct TPlan;
struct TPlanEntry;
struct TPlanRequest;

// A plan as lines of text, as the tool prints it and the planner window shows it: each date, each person's
// dishes (meal: name, quantity) and the day's figures, then every day outside a limit and every limit that
// cannot be kept, marked "!".
QStringList PlanLines(const TPlanRequest& request, const TPlan& plan);
// The unit word of a dish's quantity: "portions", "pieces".
QString QuantityWord(const TPlanEntry& entry);
