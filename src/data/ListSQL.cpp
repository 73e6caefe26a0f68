#include "ListSQL.h"

QString ProductListSQL(const QString& filter, const QString& order) {
    // Pictures stay out of the lists: they are read only for the one product or recipe that shows one.
    return QStringLiteral(
               "SELECT tblProduct.Seq, Product_Table_Seq, Product_Name, Product_Kcal_Per100g, "
               "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, Product_Measure_Seq, "
               "Product_Each_Grams, Product_Graphic_Ext, Product_Specific_Gravity, "
               "tblMeasure.Measure_Name_1, "
               "tblMeasure.Measure_Name_2, tblMeasure.Measure_Type, tblMeasure.Measure_Units "
               "FROM tblProduct INNER JOIN tblMeasure ON tblProduct.Product_Measure_Seq = tblMeasure.Seq %1 "
               "%2")
        .arg(filter, order);
}

QString RecipeListSQL(const QString& filter, const QString& order) {
    return QStringLiteral(
               "SELECT Seq, Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, Recipe_Fat_Per100g, "
               "Recipe_Carbo_Per100g, Recipe_Cooking_Instructions, Recipe_Group_Seq, Recipe_People, "
               "Recipe_Cooked_Weight, Recipe_Graphic_Ext FROM tblRecipe %1 %2")
        .arg(filter, order);
}
