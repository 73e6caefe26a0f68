#pragma once

#include "base/Currency.h"

#include <QString>

class TfrmData;

// ---- What the household already has: entered beside a row of the stored list, subtracted from it ----

// Stores how much of a row's need (in base units of its measure type: pieces, grams or millilitres) is at
// home, and what remains to buy in the row's buying units ("enough at home" when nothing does). The entry
// stays with the list until another list is prepared. False with the reason when it could not be stored;
// the row is then as it was.
[[nodiscard]] bool SetAtHome(TfrmData& data, int productSeq, int measureType, Currency atHome,
                             QString* error);
