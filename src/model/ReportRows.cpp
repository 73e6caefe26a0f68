#include "ReportRows.h"

#include "data/CalculatedFields.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"

#include <QStringList>

namespace {

// The recipe with its ingredients, one row per ingredient (one row without ingredient columns for a recipe
// without ingredients), each with the settings, the recipe, its group, the product, the unit word and the
// product's household measure the quantity is in (none for a general measure).
const QString RecipeSQL = QStringLiteral(
    "SELECT tblRecipe.Seq, tblSystem.*, tblRecipeProduct.*, tblRecipe.Recipe_Name, "
    "tblRecipe.Recipe_Kcal_Per100g, tblRecipe.Recipe_Protein_Per100g, tblRecipe.Recipe_Fat_Per100g, "
    "tblRecipe.Recipe_Carbo_Per100g, tblRecipe.Recipe_Cooking_Instructions, tblRecipe.Recipe_Group_Seq, "
    "tblRecipe.Recipe_People, tblRecipe.Recipe_Cooked_Weight, tblRecipe.Recipe_Graphic_Ext, "
    "tblGroup.Group_Name, "
    "tblProduct.Product_Table_Seq, tblProduct.Product_Name, tblProduct.Product_Kcal_Per100g, "
    "tblProduct.Product_Protein_Per100g, tblProduct.Product_Fat_Per100g, tblProduct.Product_Carbo_Per100g, "
    "tblProduct.Product_Measure_Seq, tblProduct.Product_Each_Grams, tblProduct.Product_Graphic_Ext, "
    "tblProduct.Product_Specific_Gravity, tblLanguage.*, tblProductMeasure.ProductMeasure_Name "
    "FROM tblSystem, tblRecipe "
    "LEFT JOIN (tblRecipeProduct INNER JOIN tblProduct "
    "ON tblRecipeProduct.RecipeProduct_Product_Seq = tblProduct.Seq) "
    "ON tblRecipeProduct.RecipeProduct_Recipe_Seq = tblRecipe.Seq "
    "LEFT JOIN tblProductMeasure ON tblProductMeasure.Seq = "
    "tblRecipeProduct.RecipeProduct_ProductMeasure_Seq "
    "AND tblProductMeasure.ProductMeasure_Product_Seq = tblRecipeProduct.RecipeProduct_Product_Seq "
    "LEFT JOIN tblLanguage ON tblRecipeProduct.RecipeProduct_Language_Seq = tblLanguage.Language_Seq "
    "LEFT JOIN tblGroup ON tblRecipe.Recipe_Group_Seq = tblGroup.Seq "
    "WHERE tblRecipe.Seq = :Recipe_Seq ORDER BY tblProduct.Product_Name COLLATE NAMEORDER");

const QString MenuSQL = QStringLiteral(
    "SELECT tblMenuReportHeader.*, tblMenuReport.*, tblPerson.Person_Name, tblPerson.Person_Protein_Min, "
    "tblPerson.Person_Protein_Max, tblPerson.Person_Fat_Min, tblPerson.Person_Fat_Max, "
    "tblPerson.Person_Carb_Min, tblPerson.Person_Carb_Max, tblPerson.Person_Energy_Target "
    "FROM (tblMenuReport INNER JOIN tblMenuReportHeader "
    "ON tblMenuReport.MenuReport_Link = tblMenuReportHeader.MenuReportHeader_Link) "
    "INNER JOIN tblPerson ON tblMenuReportHeader.MenuReportHeader_Person_Seq = tblPerson.Seq "
    "ORDER BY tblMenuReport.MenuReport_Meal_Type, tblMenuReport.MenuReport_Name COLLATE NAMEORDER");

// One row per target of the person (one row without targets when there are none).
const QString DieticianSQL = QStringLiteral(
    "SELECT * FROM tblDieticianReport LEFT JOIN tblPerson ON tblDieticianReport.Seq = tblPerson.Seq "
    "LEFT JOIN tblDieticianReportTarget ON 1 = 1 ORDER BY tblDieticianReportTarget.DieticianTarget_Order");

// The week plan's rows in day order, each with the person and the person's targets.
const QString WeekSQL =
    QStringLiteral("SELECT tblWeekReport.*, tblPerson.* FROM tblWeekReport "
                   "INNER JOIN tblPerson ON tblWeekReport.WeekReport_Person_Seq = tblPerson.Seq "
                   "ORDER BY tblWeekReport.WeekReport_Day, tblWeekReport.rowid");

// The rows of a list's index whose keys are given, in the order given (the keys are numbers the program
// holds).
QString ShownRowsSQL(const QString& indexSQL, const QList<int>& keys) {
    QStringList positions;
    for (qsizetype at = 0; at < keys.size(); ++at) {
        positions << QStringLiteral("(%1, %2)").arg(keys.at(at)).arg(at);
    }
    const QString shown = positions.isEmpty()
                              ? QStringLiteral("SELECT 0, 0 WHERE 0 = 1")
                              : QStringLiteral("VALUES ") + positions.join(QStringLiteral(", "));
    return QStringLiteral(
               "WITH Shown (Shown_Seq, Shown_Position) AS (%1) SELECT Listed.* FROM (%2) AS Listed "
               "INNER JOIN Shown ON Listed.Seq = Shown.Shown_Seq ORDER BY Shown.Shown_Position")
        .arg(shown, indexSQL);
}

void SelectListRows(TDataSet& rows, void (*setUp)(TDataSet&), const std::optional<QList<int>>& keys) {
    setUp(rows);
    if (keys) {
        rows.SetSQL(ShownRowsSQL(rows.SQL(), *keys));
    }
}

} // namespace

void SelectProductListRows(TDataSet& rows, const std::optional<QList<int>>& keys) {
    SelectListRows(rows, SetUpProductList, keys);
}

void SelectRecipeListRows(TDataSet& rows, const std::optional<QList<int>>& keys) {
    SelectListRows(rows, SetUpRecipeList, keys);
}

void SelectRecipeReportRows(TDataSet& rows, int recipeSeq) {
    rows.SetSQL(RecipeSQL, {{QStringLiteral(":Recipe_Seq"), recipeSeq}});
}

void SelectMenuReportRows(TDataSet& rows) {
    rows.SetSQL(MenuSQL);
}

void SelectShoppingReportRows(TDataSet& rows) {
    rows.SetSQL(ShoppingSQL);
}

void SelectDieticianReportRows(TDataSet& rows) {
    rows.SetSQL(DieticianSQL);
}

void SelectWeekReportRows(TDataSet& rows) {
    rows.SetSQL(WeekSQL);
}

void SelectFamilyReportRows(TDataSet& rows) {
    rows.SetSQL(QStringLiteral("SELECT * FROM tblFamilyReport ORDER BY FamilyReport_Nutrient_Order, "
                               "FamilyReport_Person_Order"));
}
