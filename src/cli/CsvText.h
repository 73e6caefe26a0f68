#pragma once

#include "base/Currency.h"

#include <QString>
#include <QStringList>

// Texts for machines: the same in every locale.

// A line of a CSV file (RFC 4180): the fields separated by commas, a field that holds a comma or a quote in
// quotes with its quotes doubled, ended by CR LF. The control characters of a field, line breaks among them,
// are written as PrintableText writes them (\xHH), so that no field can drive a terminal that shows it.
QString CsvRow(const QStringList& fields);
// An amount with a point before its decimals and no more decimals than it has ("12", "0.25", "1.0005").
QString DecimalText(Currency amount);
