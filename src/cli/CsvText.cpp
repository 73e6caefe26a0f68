/*
 * Turns fields and amounts into text for CSV output, independent of the locale.
 */
#include "CsvText.h"

#include "CliRun.h"

QString CsvRow(const QStringList& fields) {
    QStringList quoted;
    for (const QString& text : fields) {
        const QString field = PrintableText(text);
        // Line breaks need no test here: PrintableText has already written them as \xHH.
        const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'));
        quoted.append(quote ? QLatin1Char('"') +
                                  QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                  QLatin1Char('"')
                            : field);
    }
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QString DecimalText(Currency amount) {
    const qint64 raw = amount.Raw();
    // The sign is set apart because the whole part can lose it: -0.25 has the whole part 0. The
    // decimals are padded to four digits and then lose their trailing zeros, so 1.0005 keeps
    // "0005" and 12 ends with no point.
    const qint64 magnitude = raw < 0 ? -raw : raw;
    QString text = QString::number(magnitude / Currency::Scale);
    QString decimals = QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) {
        decimals.chop(1);
    }
    if (!decimals.isEmpty()) {
        text += QLatin1Char('.') + decimals;
    }
    return raw < 0 ? QLatin1Char('-') + text : text;
}
