#pragma once

#include "base/Currency.h"

#include <QString>
#include <QStringList>

// Texts for machines: the same in every locale.

// A line of a CSV file (RFC 4180): the fields separated by commas, a field that holds a comma, a quote or a
// line break in quotes with its quotes doubled, ended by CR LF.
QString CsvRow(const QStringList& fields);
// An amount with a point before its decimals and no more decimals than it has ("12", "0.25", "1.0005").
QString DecimalText(Currency amount);
