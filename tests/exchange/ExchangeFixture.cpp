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
            cells << (value.typeId() == QMetaType::QByteArray
                          ? QString::fromLatin1(value.toByteArray().toHex())
                          : value.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

QString PancakeInstructions() {
    return QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Wymieszaj mąkę z mlekiem i jajkami, "
        "odstaw ciasto na pół godziny.\\par Smaż cienkie placki na rozgrzanej patelni, "
        "po minucie z każdej strony.\\par Podawaj z dżemem, twarożkiem albo owocami; "
        "gotowe placki można przełożyć papierem i zamrozić.\\par}");
}

TSample AddSample(THousehold& db) {
    TSample sample;
    const QList<int> tables = db.AddProductTables({"Dairy", "Grains", "Ryby"});
    sample.Dairy = tables.at(0);
    sample.Grains = tables.at(1);
    sample.Breakfast = db.AddGroups({"Breakfast"}).at(0);
    sample.Milk = db.AddProduct(QStringLiteral("Milk"), 64.5, 3.3, 3.6, 4.8, 8, 0, 1.03, sample.Dairy);
    sample.Flour = db.AddProduct(QStringLiteral("Flour"), 364.25, 10.3, 1.0, 76.3, 5, 0, 1.0, sample.Grains);
    sample.Egg = db.AddProduct(QStringLiteral("Egg"), 155.0, 13.0, 11.0, 1.1, 1, 60, 1.0, sample.Dairy);
    sample.Salmon = db.AddProduct(QStringLiteral("Łosoś"), 208.125, 20.4, 13.4, 0.0, 5, 0, 1.0, tables.at(2));
    sample.Pancakes = db.AddRecipe({.Name = QStringLiteral("Pancakes"),
                                    .People = 4,
                                    .CookedWeight = 600,
                                    .Kcal = 111.8238,
                                    .Protein = 5.2713,
                                    .Fat = 3.4636,
                                    .Carbo = 14.0375,
                                    .Group = sample.Breakfast,
                                    .Instructions = PancakeInstructions()});
    sample.Omelette = db.AddRecipe({.Name = QStringLiteral("Omelette"),
                                    .People = 1,
                                    .CookedWeight = 120,
                                    .Kcal = 155.0,
                                    .Protein = 13.0,
                                    .Fat = 11.0,
                                    .Carbo = 1.1,
                                    .Group = sample.Breakfast,
                                    .Instructions = QStringLiteral("Beat the eggs.")});
    db.AddIngredient({sample.Pancakes, sample.Milk, 8, 250.0, 258.0, 166.41, 8.514, 9.288, 12.384, 242});
    db.AddIngredient({sample.Pancakes, sample.Flour, 5, 100.0, 100.0, 364.25, 10.3, 1.0, 76.3, 242});
    db.AddIngredient({sample.Pancakes, sample.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    db.AddIngredient({sample.Omelette, sample.Egg, 1, 2.0, 120.0, 186.0, 15.6, 13.2, 1.32, 226});
    sample.Anna = db.AddPerson({.Name = QStringLiteral("Anna")});
    sample.Bob = db.AddPerson({.Name = QStringLiteral("Bob")});
    db.AddCycleItem({sample.Anna, 1, 2, sample.Pancakes, 1, 2, 1, 0, 254});
    db.AddCycleItem({sample.Anna, 1, 3, sample.Milk, 6, 200, 0, 8, 242});
    db.AddCycleItem({sample.Anna, 2, 2, sample.Omelette, 1, 1, 1, 0, 253});
    return sample;
}

void OpenFreshFile(TTestDatabase& db, const QString& name) {
    if (!OpenDataFile(db.Data(), db.Folder().CopyTemplate(name))) {
        qFatal("Cannot open %s", qPrintable(name));
    }
    MeasureList().LoadFromDatabase(db.Data());
}

QStringList ProductRows(TfrmData& data) {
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
    for (const QString& table :
         Rows(data, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        for (const QString& row : Rows(data, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            rows << table + QLatin1Char(':') + row;
        }
    }
    return rows;
}
