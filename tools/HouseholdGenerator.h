#pragma once

#include <QDate>
#include <QString>

class TfrmData;

// The size of a generated household file.
struct THouseholdSize {
    int Products = 10000;   // the template's sample products count towards the total
    int ProductTables = 20; // the template's tables count towards the total
    int Recipes = 3000;     // the template's sample recipes count towards the total
    int MinIngredients = 5; // per generated recipe
    int MaxIngredients = 15;
    int Persons = 6;
    int CycleDays = 28;    // every person's menu cycle
    int ItemsPerDay = 9;   // menu items of a day of the cycle or of an own menu
    int CalendarYears = 2; // own menus on every third day of this many years around Today
    QDate Today = QDate::currentDate();
    unsigned Seed = 20261215; // the same seed gives the same file
};

// Fills an open data file (a copy of the shipped template) with the catalogue, recipes, persons and menus of
// a family that has used the program for years. Recipe and person values are computed by the program's own
// calculations, so the file holds what the program would have stored. False with the reason on a failure,
// and nothing is stored then.
bool GenerateHousehold(TfrmData& data, const THouseholdSize& size, QString* error);
