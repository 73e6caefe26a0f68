#include "ReportNutrientData.h"

#include "ReportDefinitions.h"
#include "ReportNutrients.h"
#include "ReportSubject.h"
#include "TReportData.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/TDataSet.h"
#include "data/dmData.h"
#include "model/TRecipe.h"

namespace {

QString UnreadText(const QString& reason) {
    return Caption("The nutrients of the report cannot be read: %1",
                   "Nie można odczytać składników odżywczych wydruku: %1")
        .arg(reason);
}

bool AddRecipeNutrients(TfrmData& data, const TNutrientDefinitions& definitions, int recipeSeq,
                        bool allNutrients, TReportData& printed, QString* error) {
    TRecipe recipe;
    QList<TNutrientIngredient> ingredients;
    if (!recipe.Load(data, recipeSeq) || !ReadNutrientIngredients(data, recipe, &ingredients)) {
        return Fail(error, UnreadText(data.LastError()));
    }
    const QList<TNutrientTotal> totals =
        SumNutrients(ingredients, definitions, recipe.CookedWeight, recipe.People);
    const QList<TNutrientColumn> columns = {{"Per100g", &totals, &TNutrientTotal::Per100g},
                                            {"PerPortion", &totals, &TNutrientTotal::PerPortion}};
    const TReportNutrients nutrients(definitions);
    const int parts = static_cast<int>(ingredients.size());
    printed.AddValue(QStringLiteral("MainNutrients"), nutrients.Main(columns));
    printed.AddValue(QStringLiteral("NutrientNotes"),
                     nutrients.Notes(totals, parts, TNutrientParts::Ingredients));
    printed.AddValue(QStringLiteral("AllNutrients"),
                     allNutrients ? nutrients.All(columns, parts) : kainjow::mustache::data(false));
    return true;
}

} // namespace

bool AddReportNutrients(TfrmData& data, const TReportDefinition& definition, const TReportSubject& subject,
                        const TDataSet& rows, bool allNutrients, TReportData& printed, QString* error) {
    if (rows.RecordCount() == 0) {
        return true; // nothing to print of
    }
    TNutrientDefinitions definitions;
    QString failure;
    if (!definitions.Load(data, &failure)) {
        return Fail(error, UnreadText(failure));
    }
    switch (definition.Number) {
    case ReportRecipe:
        return AddRecipeNutrients(data, definitions, subject.RecipeSeq, allNutrients, printed, error);
    default:
        return true;
    }
}
