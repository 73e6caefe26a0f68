/*
 * Chooses the query of a report by its number, adds the calculated fields and display decimals its
 * template needs, and opens it. The Select functions supply the query, and the SetUp functions
 * register a function that fills extra fields row by row. Both have to be done before the data set
 * is opened. All reports go through the one data set this object owns, which is also what the
 * caller gets back.
 */
#include "ReportDataSets.h"

#include "ReportDefinitions.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "data/CalculatedFields.h"
#include "data/dmData.h"
#include "model/ReportRows.h"
#include "model/TPerson.h"

namespace {

QStringList Fields(std::initializer_list<const char*> names) {
    QStringList fields;
    for (const char* name : names) {
        fields << QLatin1String(name);
    }
    return fields;
}

// The two fields added here are worked out after CalculateRecipeFields, which fills the shared
// recipe fields. For a recipe without ingredients the row still prints, but both stay unset.
void SetUpRecipe(TDataSet& dataSet) {
    dataSet.SetCalculatedFields(
        RecipeCalculatedFields + Fields({"RecipeProduct_HowMuch", "RecipeProduct_CJ"}), [](TDataSetRow& row) {
            CalculateRecipeFields(row);
            if (row.Value(QStringLiteral("RecipeProduct_Product_Seq")).isNull()) {
                return; // a recipe without ingredients
            }
            // A quantity in a household measure of the product is printed in it ("2 medium").
            const QVariant household = row.Value(QStringLiteral("ProductMeasure_Name"));
            // Quantity and unit hang on the same test, whether the measure has a name, and have to
            // change together. Without a household measure, a RecipeProduct_Qty of 150 whose
            // language text is "g" prints as "150 g".
            const long double qty =
                row.Value(household.isNull() ? QStringLiteral("RecipeProduct_Qty")
                                             : QStringLiteral("RecipeProduct_ProductMeasure_Qty"))
                    .toDouble();
            const QString unit =
                household.isNull()
                    ? LanguageText(row.Value(QStringLiteral("RecipeProduct_Language_Seq")).toInt())
                    : household.toString();
            row.SetValue(QStringLiteral("RecipeProduct_HowMuch"),
                         FormatFigure(qty, TFigure::Quantity) + QLatin1Char(' ') + unit);
            // RecipeProduct_KCal stays in kcal; this field holds the same energy in the unit
            // shown.
            row.SetValue(QStringLiteral("RecipeProduct_CJ"),
                         static_cast<double>(
                             KcalToDisplay(row.Value(QStringLiteral("RecipeProduct_KCal")).toDouble())));
        });
    // Each group of fields takes the decimals of its kind of figure from the display rules, so a
    // printed figure is rounded by the same rules that FormatFigure is given a kind for.
    dataSet.SetDisplayDecimals(
        Fields({"KCal_PerServe", "CJ_Per100g", "CJ_PerServe", "Recipe_Kcal_Per100g", "RecipeProduct_CJ"}),
        DisplayDecimals(TFigure::Energy));
    dataSet.SetDisplayDecimals(Fields({"RecipeProduct_Weight"}), DisplayDecimals(TFigure::Weight));
    dataSet.SetDisplayDecimals(Fields({"Recipe_Protein_Per100g", "Recipe_Fat_Per100g", "Recipe_Carbo_Per100g",
                                       "RecipeProduct_Protein", "RecipeProduct_Fat", "RecipeProduct_Carbo",
                                       "Protein_PerServe", "Fat_PerServe", "Carbo_PerServe"}),
                               DisplayDecimals(TFigure::Nutrient));
    dataSet.SetDisplayDecimals(Fields({"Protein_Ratio", "Fat_Ratio", "Carbo_Ratio"}),
                               DisplayDecimals(TFigure::Proportion));
}

// The unit and the energy target do not change from item to item, but are set on each row because
// the template gets its values from the rows.
void SetUpMenu(TDataSet& dataSet) {
    dataSet.SetCalculatedFields(Fields({"CalOrJul", "MealType_Name", "Energy"}), [](TDataSetRow& row) {
        row.SetValue(QStringLiteral("CalOrJul"), EnergyUnitText());
        row.SetValue(QStringLiteral("Energy"),
                     EnergyTargetText(row.Value(QStringLiteral("Person_Energy_Target"))));
        row.SetValue(QStringLiteral("MealType_Name"),
                     MealTypeText(row.Value(QStringLiteral("MenuReport_Meal_Type")).toInt()));
    });
    dataSet.SetDisplayDecimals(Fields({"MenuReportHeader_Protein_Ratio", "MenuReportHeader_Fat_Ratio",
                                       "MenuReportHeader_Carbo_Ratio"}),
                               DisplayDecimals(TFigure::Proportion));
}

void SetUpShopping(TDataSet& dataSet) {
    dataSet.SetCalculatedFields(ShoppingCalculatedFields, CalculateShoppingFields);
}

// The words of a person's coded choices: the language text of the first entry plus the code less one.
struct TCodeText {
    const char* Field;
    int FirstText;
    // The valid codes run from 1 to this count.
    int Count;
};
// A gender code of 2 gives text 308 + 2 - 1 = 309. The five ranges, 308-309, 316-318, 320-322,
// 324-327 and 329-334, do not overlap; a larger count has to be matched by consecutive language
// texts.
constexpr TCodeText CodeTexts[] = {
    {"DieticianReport_Gender", 308, 2}, {"DieticianReport_Dieting", 316, 3},
    {"DieticianReport_Body", 320, 3},   {"DieticianReport_Activity", 324, 4},
    {"DieticianReport_Work", 329, 6},
};

void SetUpDietician(TDataSet& dataSet) {
    QStringList fields = DieticianReportCalculatedFields;
    // Each "_Text" field that the function below sets is first declared here, under a name built
    // the same way. A new entry in CodeTexts is therefore picked up in both places.
    for (const TCodeText& code : CodeTexts) {
        fields << QLatin1String(code.Field) + QStringLiteral("_Text");
    }
    const QString variant = QStringLiteral("DieticianReport_Optimal");
    fields << variant + QStringLiteral("_Text");
    // `variant` is captured by value because the function is used when the rows are read, after
    // SetUpDietician has returned. CodeTexts lives as long as the program and needs no capture.
    dataSet.SetCalculatedFields(fields, [variant](TDataSetRow& row) {
        CalculateDieticianReportFields(row);
        // The diet variant goes through its own lookup instead of CodeTexts; a result of 0 or less
        // leaves the text empty.
        const int variantText = DietVariantText(row.Value(variant).toInt());
        row.SetValue(variant + QStringLiteral("_Text"),
                     variantText > 0 ? LanguageTextPlain(variantText) : QString());
        for (const TCodeText& code : CodeTexts) {
            // A null field reads as 0, which is below the first code, so a choice that was not
            // made prints as an empty text, as does a code above the count.
            const int value = row.Value(QLatin1String(code.Field)).toInt();
            row.SetValue(QLatin1String(code.Field) + QStringLiteral("_Text"),
                         value >= 1 && value <= code.Count ? LanguageTextPlain(code.FirstText + value - 1)
                                                           : QString());
        }
    });
    dataSet.SetDisplayDecimals(Fields({"DieticianReport_Age", "DieticianReport_Height",
                                       "DieticianReport_Weight", "DieticianReport_Weight_Error"}),
                               DisplayDecimals(TFigure::Body));
    dataSet.SetDisplayDecimals(Fields({"DieticianReport_Recommended_Weight"}),
                               DisplayDecimals(TFigure::RecommendedWeight));
    dataSet.SetDisplayDecimals(Fields({"DieticianReport_BMI"}), DisplayDecimals(TFigure::BodyMassIndex));
}

// The energy needs no conversion here: PrepareWeekReport has already stored WeekReport_Kcal in the
// unit shown, and converting it again would print a wrong figure. Only its decimals are set.
void SetUpWeek(TDataSet& dataSet) {
    dataSet.SetCalculatedFields(PersonCalculatedFields + Fields({"CalOrJul"}), [](TDataSetRow& row) {
        CalculatePersonFields(row);
        row.SetValue(QStringLiteral("CalOrJul"), EnergyUnitText());
    });
    dataSet.SetDisplayDecimals(Fields({"WeekReport_Kcal"}), DisplayDecimals(TFigure::Energy));
    dataSet.SetDisplayDecimals(Fields({"WeekReport_Protein", "WeekReport_Fat", "WeekReport_Carbo"}),
                               DisplayDecimals(TFigure::Nutrient));
}

} // namespace

// The returned pointer refers to the data set inside this object. It is valid only while the
// object lives, and another call to Open reuses the same data set for its rows.
const TDataSet* TReportDataSets::Open(TfrmData& data, const TReportDefinition& definition,
                                      const TReportSubject& subject, QString* error) {
    if (!data.IsConnected()) {
        Fail(error, QStringLiteral("No data file is open."));
        return nullptr;
    }
    // Only the two lists and the recipe take keys from the subject. The others select without one,
    // so the rows they print have to be in their tables beforehand; PrepareWeekReport does this
    // for the week plan.
    switch (definition.Number) {
    case ReportProductList:
        SelectProductListRows(m_own, subject.ListKeys);
        break;
    case ReportRecipeList:
        SelectRecipeListRows(m_own, subject.ListKeys);
        break;
    case ReportRecipe:
        SelectRecipeReportRows(m_own, subject.RecipeSeq);
        SetUpRecipe(m_own);
        break;
    case ReportMenu:
        SelectMenuReportRows(m_own);
        SetUpMenu(m_own);
        break;
    case ReportShopping:
        SelectShoppingReportRows(m_own);
        SetUpShopping(m_own);
        break;
    case ReportDietician:
        SelectDieticianReportRows(m_own);
        SetUpDietician(m_own);
        break;
    case ReportWeek:
        SelectWeekReportRows(m_own);
        SetUpWeek(m_own);
        break;
    case ReportFamilyWeek:
        SelectFamilyReportRows(m_own);
        break;
    // A number without a case gets the same message as a report without a template.
    default:
        Fail(error, MissingReportDefinitionText);
        return nullptr;
    }
    // The query runs here, so an error in it shows up now and not in the Select call above.
    if (!m_own.Open(data.Database())) {
        Fail(error, QStringLiteral("The data of the report cannot be read: %1").arg(m_own.LastError()));
        return nullptr;
    }
    return &m_own;
}
