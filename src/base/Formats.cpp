/*
 * Turns numbers into display text in a fixed order: round, trim, then put in the user's separator.
 */
#include "Formats.h"

#include "Rounding.h"
#include "TGlobalState.h"

QString FormatDecimals(long double x, int decimals) {
    const long double rounded = RoundToDecimals(x, decimals);
    QString text = QString::number(static_cast<double>(rounded), 'f', decimals);
    // Without this test a whole number would lose its own zeros, and 100 would become 1.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    // Comes last because the trimming above looks for a point.
    text.replace(QLatin1Char('.'), Global().DecimalSeparator);
    return text;
}

QString FormatInteger(long double x) {
    return FormatDecimals(x, 0);
}

QString FormatOneDecimal(long double x) {
    return FormatDecimals(x, 1);
}

QString FormatTwoDecimals(long double x) {
    return FormatDecimals(x, 2);
}
