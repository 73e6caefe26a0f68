/*
 * Parses the trimmed text by the user's locale, then by the C locale; failure leaves *value
 * untouched.
 */
#include "TypedNumber.h"

#include <QLocale>

bool ReadTypedNumber(const QString& text, Currency* value) {
    bool ok = false;
    double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        number = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    if (ok) {
        *value = Currency::FromValue(number);
    }
    return ok;
}
