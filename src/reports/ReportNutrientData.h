#pragma once

#include <QString>

class TDataSet;
class TReportData;
class TfrmData;
struct TReportDefinition;
struct TReportSubject;

// Adds the nutrients of what a report prints to its data (see TReportNutrients for the figures):
// - the recipe: "MainNutrients" with "Per100g" and "PerPortion", and "NutrientNotes" on its ingredients;
// - the day menu: "MainNutrients" with the day's "Total" and "Per100g", and "NutrientNotes" on its items;
// - the week plan: on each row "DayNutrients", the main ones of its day with their "Total"; "WeekDays", a
//   list of each day's {Date, HasMenu, Kcal, Protein, Fat, Carbo, Nutrients}; "WeekAverage", the same of the
//   average day over the days with a menu, with "MenuDays"; "MainNutrients" by name; "NutrientNotes" on
//   the average;
// - with every nutrient asked for, "AllNutrients" with the same figures ("Day1" to "Day7" and "Average" for
//   the week) and for a recipe or a menu "Lacking"; otherwise it is false.
// False, with a message for the user, when the nutrients cannot be read.
[[nodiscard]] bool AddReportNutrients(TfrmData& data, const TReportDefinition& definition,
                                      const TReportSubject& subject, const TDataSet& rows, bool allNutrients,
                                      TReportData& printed, QString* error);
