#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TfrmData;

// The health check of the open data file: what the database engine finds damaged, tables and columns of the
// program that it lacks, triggers and views that another program put in it, rows that point at rows that
// are gone, and names that no list can show. Opening the file has already refused one whose pages are
// damaged and added what the upgrade adds, so these findings come from changes made while it is open.
//
// Menu rows that point at a deleted recipe or product are not findings: menus keep their items' keys on
// purpose, as products and recipes keep the key of a deleted product table or recipe group (they then belong
// to none). Neither are the report and shopping tables, which are emptied and filled again before each use.

// One thing wrong with the open data file.
struct TFileFinding {
    QString Code;  // what kind of fault, stable for scripts (see FileHealth.cpp for the list)
    QString Table; // the table whose rows are concerned; empty for damage of the file itself
    QString Text;  // one line for the user, in the program's language, naming the table and how many rows
    int Count = 0; // rows concerned
    bool Repairable = false; // whether RepairFileHealth mends it without losing anything
};

// Reads the open file and lists what is wrong (never writes). While the database engine finds the file
// damaged, only that damage is listed: rows read from a damaged file prove nothing. False, with the
// reason, when the file cannot be read.
[[nodiscard]] bool CheckFileHealth(TfrmData& data, QList<TFileFinding>* findings, QString* error);

// Mends the repairable findings in one transaction (all or nothing) and says what it did, one line each;
// nothing to mend leaves the file untouched and `done` empty. Triggers and views of another program are
// dropped before, in a transaction of their own (they would run on the repair's writes); `done` says so
// also when the rest then fails. A damaged file is not touched (false).
[[nodiscard]] bool RepairFileHealth(TfrmData& data, QStringList* done, QString* error);
