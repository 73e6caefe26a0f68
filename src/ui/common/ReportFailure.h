#pragma once

#include <QString>

// Tells the user that a change was refused, with the reason: the one given, or else the database's own words
// for the statement that failed. Returns `ok`, so that a caller goes on only after a write that succeeded:
//     if (!Reported(DeleteProduct(seq))) return;
bool Reported(bool ok, const QString& reason = QString());
// The same for a read: tells the user that stored data could not be read, with the reason given or else the
// database's words.
bool ReportedRead(bool ok, const QString& reason = QString());
