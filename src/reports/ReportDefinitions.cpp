/*
 * Keeps the fixed table of printed reports, finds an entry by its report number and builds the
 * path of its template for a language. Callers get pointers into the table, which stay valid until
 * the program ends.
 */
#include "ReportDefinitions.h"

#include "base/Paths.h"

#include <QDir>

#include <array>

// A const at namespace scope would be private to this file; the extern declaration in the header,
// included above, lets others link to it.
const QString MissingReportDefinitionText = QStringLiteral("Cannot find report definition file");

namespace {

const std::array<TReportDefinition, 8>& Definitions() {
    // Built on the first call. The values follow the field order of TReportDefinition, and an
    // entry that stops before the last one keeps Nutrients false. The array size has to grow with
    // a new entry: too small does not compile, too large leaves an entry with number 0.
    static const std::array<TReportDefinition, 8> definitions = {{
        {ReportProductList,
         QStringLiteral("repProductList"),
         QStringLiteral("ProductList"),
         TReportZoom::PageWidth,
         QString(),
         {}},
        {ReportRecipeList,
         QStringLiteral("repRecipeList"),
         QStringLiteral("RecipeList"),
         TReportZoom::PageWidth,
         QString(),
         {}},
        {ReportRecipe,
         QStringLiteral("repRecipe"),
         QStringLiteral("Recipe"),
         TReportZoom::Actual,
         QString(),
         {QStringLiteral("Recipe_Cooking_Instructions")},
         true},
        {ReportMenu,
         QStringLiteral("repMenu"),
         QStringLiteral("Menu"),
         TReportZoom::Actual,
         QStringLiteral("MenuReport_Meal_Type"),
         {},
         true},
        {ReportShopping,
         QStringLiteral("repShopping"),
         QStringLiteral("Shopping"),
         TReportZoom::Actual,
         QStringLiteral("Product_Table_Seq"),
         {}},
        {ReportDietician,
         QStringLiteral("repDietician"),
         QStringLiteral("DieticianReport"),
         TReportZoom::Actual,
         QString(),
         {}},
        {ReportWeek,
         QStringLiteral("repWeek"),
         QStringLiteral("Week"),
         TReportZoom::Actual,
         QStringLiteral("WeekReport_Day"),
         {},
         true},
        {ReportFamilyWeek,
         QStringLiteral("repFamilyWeek"),
         QStringLiteral("Family"),
         TReportZoom::PageWidth,
         QStringLiteral("FamilyReport_Nutrient_Order"),
         {},
         false},
    }};
    return definitions;
}

} // namespace

const TReportDefinition* FindReportDefinition(int number) {
    // Searched by number because number and position differ: there is no report 3, so the recipe,
    // number 4, is the third entry.
    for (const TReportDefinition& definition : Definitions()) {
        if (definition.Number == number) {
            return &definition;
        }
    }
    return nullptr;
}

QString ReportsFolder() {
    return Paths::ResourcePath(QStringLiteral("Reports"));
}

QString ReportTemplateFile(const TReportDefinition& definition, int language) {
    // For "repMenu", language 2 gives "repMenuPOL.html" and language 3 "repMenu.html".
    QString suffix;
    if (language == 1) {
        suffix = QStringLiteral("ENG");
    } else if (language == 2) {
        suffix = QStringLiteral("POL");
    }
    return QDir(ReportsFolder()).filePath(definition.BaseName + suffix + QStringLiteral(".html"));
}
