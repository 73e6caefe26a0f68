#pragma once

#include <QDate>
#include <QString>

class TfrmData;

// What an open data file holds, counted.
struct TFileSummary {
    int DataVersion = 0;
    int Products = 0;
    int ProductTables = 0;
    int Recipes = 0;
    int RecipeGroups = 0;
    int Persons = 0;
    int DateMenus = 0;    // dates that have a menu of their own, over all persons
    int CycleDays = 0;    // cycle days that have a menu, over all persons
    int SpecialMenus = 0; // persons with a special menu
    int CycleLength = 7;  // days of the menu cycle
    QDate CycleStart;     // a date on which day 1 of the cycle falls (invalid when not set)
};

// Counts what the open file holds. False, with the database's words, when it cannot be read.
[[nodiscard]] bool ReadFileSummary(TfrmData& data, TFileSummary* summary, QString* error);
