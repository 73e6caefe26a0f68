#pragma once

#include "HouseholdPlace.h"

class TfrmData;
// Copies the household open in `from`, every table of the program's schema row by row with its keys, to the
// place: a new data file, or an empty database on a server (its schema made from the program's schema).
// A place that holds a household already is refused unless `overwrite`. All or nothing: the target is
// written in one transaction (a file is made under another name and takes the target's name when it is
// complete), so a failure leaves it as it was. False with the reason.
[[nodiscard]] bool CopyHousehold(TfrmData& from, const THouseholdPlace& to, bool overwrite, QString* error);
