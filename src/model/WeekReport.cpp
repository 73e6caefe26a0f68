/*
 * Fills tblWeekReport with one person's week, one row per menu item, the day's totals and checks
 * repeated on each row of that day. The targets are read first; then, inside one transaction, the
 * table is emptied, the seven days are loaded, totalled, checked and inserted, and the commit
 * comes last. A failure on the way returns false before the commit is reached.
 */
#include "WeekReport.h"

#include "MenuPlanning.h"
#include "TMealMenu.h"
#include "TargetCheck.h"
#include "base/EnergyUnits.h"
#include "base/LanguageLocale.h"
#include "base/MealTypes.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

bool PrepareWeekReport(TfrmData& data, int personSeq, const QDate& date) {
    TDailyTargets targets;
    // Read before the transaction starts, so a person whose targets cannot be read leaves the
    // stored plan as it was.
    if (!ReadDailyTargets(data, personSeq, &targets)) {
        return false;
    }
    const QDate monday = WeekStart(date);
    const QLocale locale = LanguageLocale();
    const QString week = locale.toString(monday, QLocale::LongFormat) + QStringLiteral(" \u2013 ") +
                         locale.toString(monday.addDays(6), QLocale::LongFormat);
    TTransaction transaction(data);
    // The DELETE has no condition: the table holds one plan at a time, and preparing a week for
    // one person replaces the rows of any other.
    if (!transaction.IsActive() || !data.RunSQL(QStringLiteral("DELETE FROM tblWeekReport"))) {
        return false;
    }
    const QString insert = QStringLiteral(
        "INSERT INTO tblWeekReport (WeekReport_Day, WeekReport_Date, WeekReport_Week, WeekReport_Meal_Type, "
        "WeekReport_Meal, WeekReport_Name, WeekReport_HowMuch, WeekReport_Kcal, WeekReport_Protein, "
        "WeekReport_Fat, WeekReport_Carbo, WeekReport_Kcal_Check, WeekReport_Protein_Check, "
        "WeekReport_Fat_Check, WeekReport_Carbo_Check, WeekReport_Person_Seq, WeekReport_Day_Number) VALUES "
        "(:day, :date, :week, :mealType, :meal, :name, :howMuch, :kcal, :protein, :fat, :carbo, :kcalCheck, "
        ":proteinCheck, :fatCheck, :carboCheck, :person, :dayNumber)");
    // One cache and one menu list serve all seven loads; the person is set once, as only the day
    // changes.
    TMenuValueCache cache;
    TMealMenuList menu;
    menu.Person.Seq = personSeq;
    for (int day = 0; day < 7; ++day) {
        const QDate shown = monday.addDays(day);
        if (!menu.LoadMenu(data, DayNumber(shown), &cache)) {
            return false;
        }
        menu.CalculateTotals();
        const double protein = static_cast<double>(menu.TotalProtein.Value());
        const double fat = static_cast<double>(menu.TotalFat.Value());
        const double carbo = static_cast<double>(menu.TotalCarbo.Value());
        // The check takes the energy total in kcal. Only the stored figure is converted to the
        // unit shown, so the check does not depend on the user's choice of unit.
        const TDayChecks checks = CheckDay(menu.TotalKcal, protein, fat, carbo, targets);
        // The values that all rows of the day share. The item loop adds its own four and
        // overwrites them on each pass, as inserting an existing key in a QVariantMap replaces its
        // value. The day is stored from 0 to 6, the index by which AddWeekNutrients later finds
        // the day's figures.
        QVariantMap values = {
            {QStringLiteral(":day"), day},
            {QStringLiteral(":date"), locale.toString(shown, QStringLiteral("dddd, d MMMM yyyy"))},
            {QStringLiteral(":week"), week},
            {QStringLiteral(":kcal"), static_cast<double>(KcalToDisplay(menu.TotalKcal))},
            {QStringLiteral(":protein"), protein},
            {QStringLiteral(":fat"), fat},
            {QStringLiteral(":carbo"), carbo},
            {QStringLiteral(":kcalCheck"), TargetCheckMark(checks.Energy, TTargetKind::Energy)},
            {QStringLiteral(":proteinCheck"), TargetCheckMark(checks.Protein, TTargetKind::Protein)},
            {QStringLiteral(":fatCheck"), TargetCheckMark(checks.Fat, TTargetKind::Fat)},
            {QStringLiteral(":carboCheck"), TargetCheckMark(checks.Carbo, TTargetKind::Carbo)},
            {QStringLiteral(":person"), personSeq},
            {QStringLiteral(":dayNumber"), DayNumber(shown)},
        };
        // A day without items still has its row, for its heading and totals.
        const int items = menu.Count();
        // With 3 items this runs three times. With none, max(0, 1) gives one pass in which `item`
        // is null, so the row gets meal type 0 and empty texts.
        for (int i = 0; i < std::max(items, 1); ++i) {
            const TMealMenu* item = i < items ? &menu.At(i) : nullptr;
            values.insert(QStringLiteral(":mealType"), item != nullptr ? item->MealType : 0);
            values.insert(QStringLiteral(":meal"),
                          item != nullptr ? MealTypeText(item->MealType) : QString());
            values.insert(QStringLiteral(":name"), item != nullptr ? item->Name : QString());
            values.insert(QStringLiteral(":howMuch"),
                          item != nullptr ? item->ReportQuantityText() : QString());
            if (!data.RunSQL(insert, values)) {
                return false;
            }
        }
    }
    return transaction.Commit();
}
