#pragma once

#include <QString>

class TDataSet;
class TReportData;
class TfrmData;
struct TReportDefinition;
struct TReportSubject;

// Adds the nutrients of what a report prints to its data (see TReportNutrients for the figures):
// - the recipe: "MainNutrients" with "Per100g" and "PerPortion", and "NutrientNotes" on its ingredients;
// - with every nutrient asked for, "AllNutrients" with the same figures and "Lacking"; otherwise it is false.
// False, with a message for the user, when the nutrients cannot be read.
[[nodiscard]] bool AddReportNutrients(TfrmData& data, const TReportDefinition& definition,
                                      const TReportSubject& subject, const TDataSet& rows, bool allNutrients,
                                      TReportData& printed, QString* error);
