#pragma once

#include "Currency.h"

// Number of the language text that names the unit of a quantity in the grammatical form that agrees
// with it; 0 when no rule applies.
int QuantityTextNumber(int itemKind, int measureSeq, int portionsOrGrams, Currency quantity);
