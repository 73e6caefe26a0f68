/*
 * Adds the nutrient tables of the recipe, menu and week reports to the data their templates print.
 * AddReportNutrients loads the nutrient definitions once and passes them to the function for the
 * report, which reads the amounts, describes the columns to show and stores the results under
 * fixed names. MainNutrients, NutrientNotes and AllNutrients are set for all three; the week adds
 * its days, their average and figures for each row.
 */
#include "ReportNutrientData.h"

#include "ReportDefinitions.h"
#include "ReportNutrients.h"
#include "ReportSubject.h"
#include "TReportData.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "data/TDataSet.h"
#include "data/dmData.h"
#include "model/MenuNutrients.h"
#include "model/TMealMenu.h"
#include "model/TRecipe.h"

#include <vector>

namespace mustache = kainjow::mustache;

namespace {

// The days of a week plan.
constexpr int WeekDays = 7;

QString UnreadText(const QString& reason) {
    return Caption("The nutrients of the report cannot be read: %1",
                   "Nie można odczytać składników odżywczych wydruku: %1")
        .arg(reason);
}

// AllNutrients is set even when the full table is not wanted: a false value makes the template
// skip the section.
void AddAll(const TReportNutrients& nutrients, bool allNutrients, const QList<TNutrientColumn>& columns,
            int parts, TReportData& printed) {
    printed.AddValue(QStringLiteral("AllNutrients"),
                     allNutrients ? nutrients.All(columns, parts) : mustache::data(false));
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
    // Both columns point to the same list, and the member pointer picks the figure to take from
    // each total. `totals` therefore has to outlive the columns and must not be changed while they
    // are in use.
    const QList<TNutrientColumn> columns = {{"Per100g", &totals, &TNutrientTotal::Per100g},
                                            {"PerPortion", &totals, &TNutrientTotal::PerPortion}};
    const TReportNutrients nutrients(definitions);
    const int parts = static_cast<int>(ingredients.size());
    printed.AddValue(QStringLiteral("MainNutrients"), nutrients.Main(columns));
    printed.AddValue(QStringLiteral("NutrientNotes"),
                     nutrients.Notes(totals, parts, TNutrientParts::Ingredients));
    AddAll(nutrients, allNutrients, columns, parts, printed);
    return true;
}

bool AddMenuNutrients(TfrmData& data, const TNutrientDefinitions& definitions, const TDataSet& rows,
                      bool allNutrients, TReportData& printed, QString* error) {
    TDayNutrients day;
    // Person and day come from the first row and not from the subject. Row 0 is there because
    // AddReportNutrients returns early for a report without rows.
    if (!ReadDayNutrients(
            data, definitions, rows.Value(0, QStringLiteral("MenuReportHeader_Person_Seq")).toInt(),
            DateOfDayNumber(rows.Value(0, QStringLiteral("MenuReportHeader_Menu_Date")).toInt()), &day,
            error)) {
        return false;
    }
    // Worked on as a copy, so the day keeps its totals as read while the amount per 100 g is set
    // here from the weight of the whole day.
    QList<TNutrientTotal> totals = day.Totals;
    for (TNutrientTotal& total : totals) {
        total.Per100g = Per100gOf(total.Total, day.Grams);
    }
    const QList<TNutrientColumn> columns = {{"Total", &totals, &TNutrientTotal::Total},
                                            {"Per100g", &totals, &TNutrientTotal::Per100g}};
    const TReportNutrients nutrients(definitions);
    const int parts = static_cast<int>(day.Items.size());
    printed.AddValue(QStringLiteral("MainNutrients"), nutrients.Main(columns));
    printed.AddValue(QStringLiteral("NutrientNotes"), nutrients.Notes(totals, parts, TNutrientParts::Items));
    AddAll(nutrients, allNutrients, columns, parts, printed);
    return true;
}

// A day's (or the average day's) energy and main nutrients as the week plan prints them.
void SetMainFigures(mustache::data& figures, const TNutrientAmount& main) {
    const auto text = [](long double value, TFigure figure) {
        return FormatFigure(value, figure).toStdString();
    };
    figures.set("Kcal", text(KcalToDisplay(main.Kcal.Value()), TFigure::Energy));
    figures.set("Protein", text(main.Protein.Value(), TFigure::Nutrient));
    figures.set("Fat", text(main.Fat.Value(), TFigure::Nutrient));
    figures.set("Carbo", text(main.Carbo.Value(), TFigure::Nutrient));
}

bool AddWeekNutrients(TfrmData& data, const TNutrientDefinitions& definitions, const TDataSet& rows,
                      bool allNutrients, TReportData& printed, QString* error) {
    TPeriodNutrients week;
    // The seven days are counted from the day of the first row, so the rows have to be in day
    // order, Monday first. Otherwise the figures would belong to other dates than the printed
    // plan.
    if (!ReadPeriodNutrients(data, definitions,
                             rows.Value(0, QStringLiteral("WeekReport_Person_Seq")).toInt(),
                             DateOfDayNumber(rows.Value(0, QStringLiteral("WeekReport_Day_Number")).toInt()),
                             WeekDays, &week, error)) {
        return false;
    }
    const TReportNutrients nutrients(definitions);
    QList<TNutrientColumn> columns;
    mustache::data days(mustache::data::type::list);
    std::vector<mustache::data> dayNutrients;
    int parts = 0;
    for (int i = 0; i < week.Days.size(); ++i) {
        const TDayNutrients& day = week.Days.at(i);
        // Columns are named Day1 to Day7, while WeekReport_Day counts from 0. Each column points
        // into `week`, which must stay unchanged until the last table is built.
        const TNutrientColumn column{"Day" + std::to_string(i + 1), &day.Totals, &TNutrientTotal::Total};
        columns.append(column);
        // The same figures again under the column name "Total", so each day can be printed with
        // one name whatever its position. They are kept for the day's rows as well.
        dayNutrients.push_back(nutrients.Main({{"Total", &day.Totals, &TNutrientTotal::Total}}));
        mustache::data shown;
        // The non-breaking space keeps the short weekday and the day number together on one line.
        shown.set("Date", LanguageLocale()
                              .toString(day.Date, QStringLiteral("ddd d"))
                              .replace(QLatin1Char(' '), QChar::Nbsp)
                              .toStdString());
        shown.set("Nutrients", dayNutrients.back());
        shown.set("HasMenu", mustache::data(day.HasMenu()));
        SetMainFigures(shown, day.Main);
        days.push_back(shown);
        // Only days with a menu count: 5 items, a day without a menu and 4 items give 9 parts for
        // the notes.
        parts += day.HasMenu() ? static_cast<int>(day.Items.size()) : 0;
    }
    // Appended after the loop so that it follows the seven days; the average's own table takes it
    // with columns.last().
    columns.append({"Average", &week.Average, &TNutrientTotal::Total});
    mustache::data average;
    average.set("MenuDays", std::to_string(week.MenuDays));
    average.set("Nutrients", nutrients.Main({columns.last()}));
    SetMainFigures(average, week.MainAverage);
    printed.AddValue(QStringLiteral("WeekDays"), days);
    printed.AddValue(QStringLiteral("WeekAverage"), average);
    // No columns are passed here, as the figures are given by the days and the average.
    printed.AddValue(QStringLiteral("MainNutrients"), nutrients.Main({}));
    printed.AddValue(QStringLiteral("NutrientNotes"),
                     nutrients.Notes(week.Average, parts, TNutrientParts::Items));
    AddAll(nutrients, allNutrients, columns, -1, printed);
    // Each day's rows carry the day's figures, for its totals.
    printed.SetRowValues([dayNutrients](const TDataSet& dataSet, int row, mustache::data& fields) {
        const int day = dataSet.Value(row, QStringLiteral("WeekReport_Day")).toInt();
        // The stored day, 0 to 6, is the index into the list. A value outside it gives false, so
        // the template skips the section instead of the program reading past the end.
        fields.set("DayNutrients", day >= 0 && day < static_cast<int>(dayNutrients.size())
                                       ? dayNutrients.at(static_cast<size_t>(day))
                                       : mustache::data(false));
    });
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
    // The reason is collected separately so that it can be placed in the translated message.
    if (!definitions.Load(data, &failure)) {
        return Fail(error, UnreadText(failure));
    }
    // The recipe is found through the subject, the menu and the week through their rows. A report
    // without a case here succeeds with nothing added. The choice goes by number and not by the
    // definition's Nutrients flag, so a new report with nutrients needs both.
    switch (definition.Number) {
    case ReportRecipe:
        return AddRecipeNutrients(data, definitions, subject.RecipeSeq, allNutrients, printed, error);
    case ReportMenu:
        return AddMenuNutrients(data, definitions, rows, allNutrients, printed, error);
    case ReportWeek:
        return AddWeekNutrients(data, definitions, rows, allNutrients, printed, error);
    default:
        return true;
    }
}
