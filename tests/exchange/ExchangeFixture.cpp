/*
 * Turns the contents of a data file into lists of text lines, so that tests can compare two files
 * or one file before and after a step. The views of products, recipes, ingredients and cycles join
 * in the names and leave out the keys, because the same catalogue gets other keys in another file.
 * The view of all tables keeps the keys and so compares only states of one file. All of them read
 * through one helper, which stops the test when a statement fails.
 */
#include "ExchangeFixture.h"

#include "model/TMeasure.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QStringList Rows(TfrmData& data, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(data.Database());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qFatal("Cannot prepare %s", qPrintable(sql));
    }
    for (int i = 0; i < values.size(); ++i) {
        // Values are bound by position, one for each question mark of the statement.
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        qFatal("Cannot read %s", qPrintable(sql));
    }
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant value = query.value(i);
            // Blobs are written as hex so that their bytes can be compared as text. A NULL becomes
            // an empty cell, just as an empty text does.
            cells << (value.typeId() == QMetaType::QByteArray
                          ? QString::fromLatin1(value.toByteArray().toHex())
                          : value.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

void OpenFreshFile(TTestDatabase& db, const QString& name) {
    if (!OpenDataFile(db.Data(), db.Folder().CopyTemplate(name))) {
        qFatal("Cannot open %s", qPrintable(name));
    }
    // The list still holds the measures of the file that was open before.
    MeasureList().LoadFromDatabase(db.Data());
}

QStringList ProductRows(TfrmData& data) {
    // The left join keeps products without a product table, with an empty cell in its place.
    return Rows(data,
                QStringLiteral("SELECT p.Product_Name, t.ProductTable_Name, p.Product_Kcal_Per100g, "
                               "p.Product_Protein_Per100g, p.Product_Fat_Per100g, p.Product_Carbo_Per100g, "
                               "p.Product_Measure_Seq, p.Product_Each_Grams, p.Product_Specific_Gravity "
                               "FROM tblProduct p LEFT JOIN tblProductTable t ON p.Product_Table_Seq = t.Seq "
                               "ORDER BY p.Product_Name"));
}

QStringList RecipeRows(TfrmData& data) {
    return Rows(
        data,
        QStringLiteral("SELECT r.Recipe_Name, g.Group_Name, r.Recipe_Kcal_Per100g, r.Recipe_Protein_Per100g, "
                       "r.Recipe_Fat_Per100g, r.Recipe_Carbo_Per100g, r.Recipe_Cooking_Instructions, "
                       "r.Recipe_People, r.Recipe_Cooked_Weight "
                       "FROM tblRecipe r LEFT JOIN tblGroup g ON r.Recipe_Group_Seq = g.Seq "
                       "ORDER BY r.Recipe_Name"));
}

QStringList IngredientRows(TfrmData& data) {
    // Inner joins drop ingredients whose recipe or product is gone; rowid keeps the stored order
    // within a recipe.
    return Rows(data,
                QStringLiteral("SELECT r.Recipe_Name, p.Product_Name, rp.RecipeProduct_Measure_Seq, "
                               "rp.RecipeProduct_Qty, rp.RecipeProduct_Weight, rp.RecipeProduct_KCal, "
                               "rp.RecipeProduct_Protein, rp.RecipeProduct_Fat, rp.RecipeProduct_Carbo, "
                               "rp.RecipeProduct_Language_Seq FROM tblRecipeProduct rp "
                               "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
                               "INNER JOIN tblProduct p ON p.Seq = rp.RecipeProduct_Product_Seq "
                               "ORDER BY r.Recipe_Name, rp.rowid"));
}

QStringList CycleRows(TfrmData& data, int person) {
    // DayCycle_Seq is a recipe key for type 2 and a product key otherwise, so both tables are
    // joined and the CASE picks the name. A deleted item leaves an empty name.
    return Rows(data,
                QStringLiteral("SELECT d.DayCycle_No, d.DayCycle_Type, "
                               "CASE d.DayCycle_Type WHEN 2 THEN r.Recipe_Name ELSE p.Product_Name END, "
                               "d.DayCycle_MealType, d.DayCycle_Qty, d.DayCycle_ServeOrGrams, "
                               "d.DayCycle_Measure_Seq, d.DayCycle_Language_Seq FROM tblDayCycle d "
                               "LEFT JOIN tblRecipe r ON r.Seq = d.DayCycle_Seq "
                               "LEFT JOIN tblProduct p ON p.Seq = d.DayCycle_Seq "
                               "WHERE d.Person_Seq = ? ORDER BY d.DayCycle_No, d.rowid"),
                {person});
}

QStringList AllRows(TfrmData& data) {
    QStringList rows;
    QStringList tables = data.Database().tables();
    // The order in which the driver lists the tables must not matter to a comparison.
    tables.sort();
    for (const QString& table : std::as_const(tables)) {
        // Rows in the order of their text: the keyed tables of a server have no row numbers.
        QStringList tableRows = Rows(data, QStringLiteral("SELECT * FROM %1").arg(table));
        tableRows.sort();
        for (const QString& row : std::as_const(tableRows)) {
            rows << table + QLatin1Char(':') + row;
        }
    }
    return rows;
}
