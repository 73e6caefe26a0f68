#pragma once

#include "model/FoodRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Short names of the foods of a table that tell them apart and keep what state a food is in.

// The words of a description that tell a food's state ("raw", "cooked", "with skin", ...), in the order of
// the program's list of them, each once: whole words, in any letter case.
QStringList FoodStateWords(const QString& description);

// Whether a description names a food that needs no buying: tap water ("Beverages, water, tap, drinking",
// not "Peas, canned, rinsed in tap water").
bool NeedsNoBuying(const QString& description);

// A name within `limit` for a description of parts separated by commas ("Chicken, broilers or fryers,
// breast, meat and skin, cooked, fried, batter"): the description itself when it fits, else its first part
// (the food) with every part that tells the food's state, and as many of the other parts as fit, first those
// of `preferred` (indexes of parts) and then in their order; a part that tells the state and does not fit
// gives way to its state words.
QString ShortFoodName(const QString& description, int limit, const QList<int>& preferred = {});

// Makes the names of a table's foods fit the name columns and differ from each other as the data file
// compares names: a name that is too long becomes a short name (ShortFoodName) and keeps its full text as
// the food's description; foods whose short names meet take in the parts by which they differ, and names
// that still meet, or met already, get the food's key in parentheses after them (a key that would take more
// than half the room gives way to the food's place in the table). The same table always gives the same
// names, none longer than `limit`.
void MakeFoodNamesFit(QList<TFoodRecord>& foods, int limit);
