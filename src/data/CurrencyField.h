#pragma once

#include "base/Currency.h"

#include <QVariant>

// A currency column read back as a four-decimal amount.
inline Currency CurrencyField(const QVariant& value) {
    return Currency::FromValue(value.toDouble());
}
