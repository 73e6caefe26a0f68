// The day's totals of a menu and the printed menu (declared in TMealMenu.h).

#include "TMealMenu.h"

#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/ItemKinds.h"
#include "base/Rounding.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

// Uses the stored Weight, so the item must have been calculated for its present quantity. A recipe
// in grams gets no suffix, because its quantity already is its weight; two portions of 200 g each
// get " (400 g)".
QString TMealMenu::ReportQuantityText() const {
    QString text = QuantityText();
    if ((ItemType == ItemKindRecipe && ServeOrGrams == RecipeInPortions) || Measure.IsHousehold()) {
        text += QStringLiteral(" (%1 g)").arg(Weight);
    }
    return text;
}

// Adds up what each item already holds and calculates no item itself. An empty list gives zero
// totals.
void TMealMenuList::CalculateTotals() {
    TotalWeight = 0;
    TNutrientAmount total;
    for (const auto& item : m_items) {
        TotalWeight += item->Weight;
        total += *item;
    }
    TotalKcal = total.Kcal.ToDouble();
    TotalProtein = total.Protein;
    TotalFat = total.Fat;
    TotalCarbo = total.Carbo;
    // The values per 100 g come from the sums, so a heavy item counts for more than a light one:
    // 600 kcal in 300 g of food gives 200 kcal per 100 g.
    SetPer100g(total, TotalWeight);
}

// PrepareMenuReport calls this with its own transaction already open, so the one here is then an
// inner one.
bool TMealMenuList::FillMenuReport(TfrmData& data) const {
    TTransaction transaction(data);
    // Emptying the table first keeps the rows of an earlier print out; a menu without items leaves
    // it empty and still succeeds.
    if (!transaction.IsActive() || !data.RunSQL(QStringLiteral("DELETE FROM tblMenuReport"))) {
        return false;
    }
    // No position is written with a row, so the list order shows only in the order of insertion.
    for (const auto& item : m_items) {
        if (!data.RunSQL(QStringLiteral("INSERT INTO tblMenuReport (MenuReport_Meal_Type, MenuReport_Name, "
                                        "MenuReport_HowMuch) VALUES (:meal, :name, :howMuch)"),
                         {{QStringLiteral(":meal"), item->MealType},
                          {QStringLiteral(":name"), item->Name},
                          {QStringLiteral(":howMuch"), item->ReportQuantityText()}})) {
            return false;
        }
    }
    return transaction.Commit();
}

// Depends on the texts that SetDate makes and on MenuKind to choose among them.
QString TMealMenuList::ReportHeading() const {
    // A cycle day shown for a date names that date before its place in the cycle.
    if (MenuKind == MenuKindCycle && !DateText.isEmpty()) {
        return DateText + QStringLiteral(", ") + DayText;
    }
    // DayText serves the special menu, and also a cycle day that has no date text.
    return MenuKind == MenuKindCalendar ? DateHeading : DayText;
}

bool TMealMenuList::PrepareMenuReport(TfrmData& data) {
    // The heading texts are made again for the date; the kind stays what the menu was loaded from.
    const int kind = MenuKind;
    SetDate(MenuDate);
    // Must be back in place before ReportHeading runs below, since that picks the heading by kind.
    // The renewed texts stay in the list even when the writing fails.
    MenuKind = kind;

    // Whole numbers are rounded as the display format rounds them.
    const auto whole = [](long double value) { return RoundHalfEven(value); };
    TTransaction transaction(data);
    // The chain stops at the first step that fails, so Commit is reached only when both items and
    // heading were written. Energy is converted to the display unit before rounding, so that only
    // the final figure is rounded; 82.5 g of protein is written as 82.
    return transaction.IsActive() && FillMenuReport(data) &&
           data.RunSQL(QStringLiteral("DELETE FROM tblMenuReportHeader")) &&
           data.RunSQL(
               QStringLiteral(
                   "INSERT INTO tblMenuReportHeader (MenuReportHeader_Link, MenuReportHeader_Cycle, "
                   "MenuReportHeader_Total_Kcal, MenuReportHeader_Total_Protein, MenuReportHeader_Total_Fat, "
                   "MenuReportHeader_Total_Carbo, MenuReportHeader_Kcal_Per100g, "
                   "MenuReportHeader_Protein_Per100g, MenuReportHeader_Fat_Per100g, "
                   "MenuReportHeader_Carbo_Per100g, MenuReportHeader_Protein_Ratio, "
                   "MenuReportHeader_Fat_Ratio, MenuReportHeader_Carbo_Ratio, MenuReportHeader_Person_Seq, "
                   "MenuReportHeader_Menu_Date) VALUES (0, :cycle, :kcal, :protein, :fat, :carbo, :kcal100, "
                   ":protein100, :fat100, :carbo100, :proteinRatio, :fatRatio, :carboRatio, :person, :date)"),
               {{QStringLiteral(":cycle"), ReportHeading()},
                {QStringLiteral(":kcal"), whole(KcalToDisplay(TotalKcal))},
                {QStringLiteral(":protein"), whole(TotalProtein.Value())},
                {QStringLiteral(":fat"), whole(TotalFat.Value())},
                {QStringLiteral(":carbo"), whole(TotalCarbo.Value())},
                {QStringLiteral(":kcal100"), whole(KcalToDisplay(KcalPer100g))},
                {QStringLiteral(":protein100"), whole(ProteinPer100g.Value())},
                {QStringLiteral(":fat100"), whole(FatPer100g.Value())},
                {QStringLiteral(":carbo100"), whole(CarboPer100g.Value())},
                {QStringLiteral(":proteinRatio"), ProteinRatio}, // two decimals already
                {QStringLiteral(":fatRatio"), FatRatio},
                {QStringLiteral(":carboRatio"), CarboRatio},
                {QStringLiteral(":person"), Person.Seq},
                {QStringLiteral(":date"), MenuDate}}) &&
           transaction.Commit();
}
