#pragma once

#include <QString>

class TfrmData;

// Tells the user that a change was refused, with the reason: the one given, or else the words of `data` (the
// data module that ran the write) for the statement that failed. Returns `ok`, so that a caller goes on only
// after a write that succeeded:
//     if (!Reported(m_data, DeleteProduct(m_data, seq))) return;
bool Reported(const TfrmData& data, bool ok, const QString& reason = QString());
// The same for a read: tells the user that stored data could not be read, with the reason given or else the
// database's words.
bool ReportedRead(const TfrmData& data, bool ok, const QString& reason = QString());
