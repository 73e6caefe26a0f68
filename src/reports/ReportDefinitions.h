#pragma once

#include <QString>
#include <QStringList>

// The printed reports: which template and data each report number uses.

// Report numbers.
constexpr int ReportProductList = 1;
constexpr int ReportRecipeList = 2;
constexpr int ReportRecipe = 4;
constexpr int ReportMenu = 5;
constexpr int ReportShopping = 6;
constexpr int ReportDietician = 7;
constexpr int ReportWeek = 8;
constexpr int ReportFamilyWeek = 9;

// The zoom a preview opens with.
enum class TReportZoom { WholePage, PageWidth, Actual };

struct TReportDefinition {
    int Number = 0;
    QString BaseName;    // of the template file, "repProductList"
    QString DataSetName; // the name under which the template finds the rows
    TReportZoom OpeningZoom = TReportZoom::Actual;
    QString GroupField;         // rows are also given in groups of equal values of this field (when set)
    QStringList RichTextFields; // fields that hold formatted text (RTF or plain text)
    bool Nutrients = false;     // prints nutrients beside energy, protein, fat and carbohydrate
};

// The definition of a report number; nullptr for a number without a report.
const TReportDefinition* FindReportDefinition(int number);

// The folder of the templates: "Reports" in the program's folder.
QString ReportsFolder();
// The template of a report in a language: the base name with "ENG" for language 1, "POL" for language 2
// and no suffix for any other language, ".html".
QString ReportTemplateFile(const TReportDefinition& definition, int language);

// What the user is told when a report has no template.
extern const QString MissingReportDefinitionText;
