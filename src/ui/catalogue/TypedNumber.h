#pragma once

#include "base/Currency.h"

#include <QString>

// A number typed into a cell or a plain edit, in the user's way ("1,5" in Polish) or with a point; false
// when the text is no number.
[[nodiscard]] bool ReadTypedNumber(const QString& text, Currency* value);
