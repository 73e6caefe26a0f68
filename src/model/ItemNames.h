#pragma once

#include <QString>
#include <QStringList>

class TfrmData;

// The names of the recipes (item type 2) of a group, or of the products (3) of a product table, in name
// order; every recipe's or product's name when no group or table has the filter's name (an empty filter).
// With `descriptions`, the full description of each (empty for none; recipes have none) goes there, in the
// order of the names. False when they could not be read.
[[nodiscard]] bool ReadItemNames(TfrmData& data, int itemType, const QString& filter, QStringList& names,
                                 QStringList* descriptions = nullptr);
