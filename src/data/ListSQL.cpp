/*
 * Builds the SQL texts of the product and recipe lists, in two steps for each. An index statement
 * reads a few fields of every row in key order, and the row details then carry a second statement
 * that fetches a fuller set of fields for chosen keys. Nothing is run here: the functions only
 * return text.
 */
#include "ListSQL.h"

#include <QStringList>

namespace {

// Seq carries its table's name because ProductListSQL joins tblMeasure, which has a Seq too.
const QString ProductFields = QStringLiteral(
    "tblProduct.Seq, Product_Table_Seq, Product_Name, Product_Kcal_Per100g, Product_Protein_Per100g, "
    "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Description");

const QString RecipeFields = QStringLiteral("Seq, Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                                            "Recipe_Fat_Per100g, Recipe_Carbo_Per100g");

const QStringList RecipeValues = {
    QStringLiteral("Recipe_Kcal_Per100g"), QStringLiteral("Recipe_Protein_Per100g"),
    QStringLiteral("Recipe_Fat_Per100g"), QStringLiteral("Recipe_Carbo_Per100g")};

} // namespace

QString ProductListSQL(const QString& filter, const QString& order) {
    // Pictures stay out of the lists: they are read only for the one product or recipe that shows one.
    return QStringLiteral(
               "SELECT %1, Product_Measure_Seq, Product_Each_Grams, Product_Graphic_Ext, "
               "Product_Specific_Gravity, tblMeasure.Measure_Name_1, tblMeasure.Measure_Name_2, "
               "tblMeasure.Measure_Type, tblMeasure.Measure_Units "
               "FROM tblProduct INNER JOIN tblMeasure ON tblProduct.Product_Measure_Seq = tblMeasure.Seq %2 "
               "%3")
        .arg(ProductFields, filter, order);
}

QString RecipeListSQL(const QString& filter, const QString& order) {
    return QStringLiteral("SELECT %1, Recipe_Cooking_Instructions, Recipe_Group_Seq, Recipe_People, "
                          "Recipe_Cooked_Weight, Recipe_Graphic_Ext FROM tblRecipe %2 %3")
        .arg(RecipeFields, filter, order);
}

// Key 5 gives Nutrient_5, or Salt_5 as salt, so one nutrient can be listed both ways without a
// clash of names.
QString ProductNutrientField(const TListNutrient& nutrient) {
    return QStringLiteral("%1_%2")
        .arg(nutrient.AsSalt ? QStringLiteral("Salt") : QStringLiteral("Nutrient"))
        .arg(nutrient.Seq);
}

QString ProductIndexSQL(const QList<TListNutrient>& nutrients) {
    QString values;
    QString joins;
    for (int i = 0; i < nutrients.size(); ++i) {
        const TListNutrient& nutrient = nutrients.at(i);
        const QString alias = QStringLiteral("n%1").arg(i);
        // Grams of salt from milligrams of sodium: 2.5 / 1000.
        const QString value = nutrient.AsSalt
                                  ? QStringLiteral("%1.ProductNutrient_Per100g * 0.0025").arg(alias)
                                  : QStringLiteral("%1.ProductNutrient_Per100g").arg(alias);
        values += QStringLiteral(", %1 AS %2").arg(value, ProductNutrientField(nutrient));
        // The LEFT JOIN keeps a product without a row for this nutrient and gives it NULL; an
        // inner join would drop it from the list. The same table is joined once per nutrient, so
        // each join needs its own alias (n0, n1).
        joins += QStringLiteral(" LEFT JOIN tblProductNutrient %1 ON %1.ProductNutrient_Product_Seq = "
                                "tblProduct.Seq AND %1.ProductNutrient_Nutrient_Seq = %2")
                     .arg(alias)
                     .arg(nutrient.Seq);
    }
    return QStringLiteral("SELECT %1%2 FROM tblProduct%3 ORDER BY tblProduct.Seq")
        .arg(ProductFields, values, joins);
}

// The %1 in the filter has to survive for the keys: ProductListSQL fills its markers in a single
// arg call, which does not search inserted text again. Chained arg calls would overwrite it.
TRowDetails ProductRowDetails() {
    return {QStringLiteral("Seq"), QStringLiteral("Product_Name"),
            ProductListSQL(QStringLiteral("WHERE tblProduct.Seq IN (%1)"), QString()),
            QStringLiteral("Product_Description")};
}

QString RecipeIndexSQL() {
    QString perServe;
    for (const QString& column : RecipeValues) {
        perServe += QStringLiteral(", %1 AS %2").arg(PerServeExpression(column), PerServeField(column));
    }
    return QStringLiteral("SELECT %1, Recipe_Group_Seq%2 FROM tblRecipe ORDER BY Seq")
        .arg(RecipeFields, perServe);
}

TRowDetails RecipeRowDetails() {
    return {QStringLiteral("Seq"), QStringLiteral("Recipe_Name"),
            RecipeListSQL(QStringLiteral("WHERE Seq IN (%1)"), QString())};
}

// The factor 1.0 forces a real division when the columns hold integers: value 5, weight 3 and 2
// people give 7.5, not 7. A NULL in Recipe_People passes the zero test and makes the result NULL.
QString PerServeExpression(const QString& per100gColumn) {
    return QStringLiteral("(CASE WHEN Recipe_People = 0 THEN 0 ELSE %1 * Recipe_Cooked_Weight * 1.0 / "
                          "Recipe_People END)")
        .arg(per100gColumn);
}

QString PerServeField(const QString& per100gColumn) {
    return per100gColumn + QStringLiteral("_PerServe");
}
