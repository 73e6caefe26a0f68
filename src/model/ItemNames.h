#pragma once

#include <QString>
#include <QStringList>

class TfrmData;

// The names of the recipes (item type 2) of a group, or of the products (3) of a product table, in name
// order; every recipe's or product's name when no group or table has the filter's name (an empty filter).
// False when they could not be read.
[[nodiscard]] bool ReadItemNames(TfrmData& data, int itemType, const QString& filter, QStringList& names);
