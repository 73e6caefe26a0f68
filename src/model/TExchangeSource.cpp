/*
 * Turns rows of the data file into exchange records for an export. SelectRecipes may narrow the
 * recipes first; Start then counts the records and opens m_list, and each call of Next moves that
 * list one row on and fills one record. While m_list keeps its place, the item of a cycle row and
 * the ingredients of a recipe are looked up through statements of their own. Products end in
 * ReadProductRow, whichever way they are reached; it adds their extras and remembers them by
 * product key until the next Start.
 */
#include "TExchangeSource.h"

#include "ProductExtras.h"
#include "base/Currency.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/TDataEngine.h"
#include "data/dmData.h"

#include <QSqlError>

namespace {

// A product record's columns, read by ReadProductColumns from its first column on.
const QString ProductColumns = QStringLiteral(
    "p.Product_Name, t.ProductTable_Name, p.Product_Kcal_Per100g, p.Product_Protein_Per100g, "
    "p.Product_Fat_Per100g, p.Product_Carbo_Per100g, p.Product_Measure_Seq, p.Product_Each_Grams, "
    "p.Product_Specific_Gravity, p.Seq");
// Must equal the number of columns in ProductColumns: the ingredient statement appends its own
// columns after them, so ReadRecipe starts reading those at index 10.
constexpr int ProductColumnCount = 10;
const QString ProductTable = QStringLiteral(" LEFT JOIN tblProductTable t ON p.Product_Table_Seq = t.Seq");

// Put together at program start in the order of definition, so ProductColumns and ProductTable
// have to stand above the statements that use them. The key in the sort order keeps products of
// one name in a fixed sequence.
const QString AllProducts = QStringLiteral("SELECT ") + ProductColumns +
                            QStringLiteral(" FROM tblProduct p") + ProductTable +
                            QStringLiteral(" ORDER BY p.Product_Name, p.Seq");
const QString OneProduct = QStringLiteral("SELECT ") + ProductColumns + QStringLiteral(" FROM tblProduct p") +
                           ProductTable + QStringLiteral(" WHERE p.Seq = ?");
// The ingredients of a recipe in the order they were stored, each with its product's record.
const QString Ingredients =
    QStringLiteral("SELECT ") + ProductColumns +
    QStringLiteral(", rp.RecipeProduct_Measure_Seq, rp.RecipeProduct_Qty, rp.RecipeProduct_Weight, "
                   "rp.RecipeProduct_KCal, rp.RecipeProduct_Protein, rp.RecipeProduct_Fat, "
                   "rp.RecipeProduct_Carbo, rp.RecipeProduct_Language_Seq, pm.ProductMeasure_Name, "
                   "rp.RecipeProduct_ProductMeasure_Qty FROM tblRecipeProduct rp "
                   "INNER JOIN tblProduct p ON rp.RecipeProduct_Product_Seq = p.Seq") +
    ProductTable +
    QStringLiteral(" LEFT JOIN tblProductMeasure pm ON pm.Seq = rp.RecipeProduct_ProductMeasure_Seq AND "
                   "pm.ProductMeasure_Product_Seq = rp.RecipeProduct_Product_Seq"
                   " WHERE rp.RecipeProduct_Recipe_Seq = ? ORDER BY rp.rowid");

// A recipe record's columns after its key.
const QString RecipeSelect = QStringLiteral(
    "SELECT r.Seq, r.Recipe_Name, g.Group_Name, r.Recipe_Kcal_Per100g, r.Recipe_Protein_Per100g, "
    "r.Recipe_Fat_Per100g, r.Recipe_Carbo_Per100g, r.Recipe_Cooking_Instructions, r.Recipe_People, "
    "r.Recipe_Cooked_Weight FROM tblRecipe r LEFT JOIN tblGroup g ON r.Recipe_Group_Seq = g.Seq");
// The recipes of an export: every one, or those of the name and/or group given by the values bound.
const QString RecipeOrder = QStringLiteral(" ORDER BY r.Recipe_Name, r.Seq");
const QString RecipeNamed = QStringLiteral("r.Recipe_Name = ?");
// A recipe without a group has a null here after the left join and so never matches a group that
// was asked for.
const QString RecipeOfGroup = QStringLiteral("g.Group_Name = ?");
const QString OneRecipe = RecipeSelect + QStringLiteral(" WHERE r.Seq = ?");

// The rows of a person's cycle whose recipe or product is still there.
const QString DayCycleRows =
    QStringLiteral(" WHERE d.Person_Seq = ? AND ("
                   "(d.DayCycle_Type = 2 AND d.DayCycle_Seq IN (SELECT Seq FROM tblRecipe)) OR "
                   "(d.DayCycle_Type = 3 AND d.DayCycle_Seq IN (SELECT Seq FROM tblProduct)))");
// A household measure is joined only for product rows (type 3) and only when it belongs to that
// product; without the type test a recipe whose key equals a product's key could pick up that
// product's measure. Its name and quantity are columns 8 and 9.
const QString DayCycle =
    QStringLiteral(
        "SELECT d.DayCycle_No, d.DayCycle_Type, d.DayCycle_Seq, d.DayCycle_MealType, d.DayCycle_Qty, "
        "d.DayCycle_ServeOrGrams, d.DayCycle_Measure_Seq, d.DayCycle_Language_Seq, pm.ProductMeasure_Name, "
        "d.DayCycle_ProductMeasure_Qty FROM tblDayCycle d LEFT JOIN tblProductMeasure pm ON "
        "pm.Seq = d.DayCycle_ProductMeasure_Seq AND d.DayCycle_Type = 3 AND "
        "pm.ProductMeasure_Product_Seq = d.DayCycle_Seq") +
    DayCycleRows + QStringLiteral(" ORDER BY d.DayCycle_No, d.rowid");

// The household measure of an amount, from the measure's name and the quantity in it (none for grams).
TExchangeHousehold HouseholdOf(const QSqlQuery& query, int first) {
    // The name is null when the left join found no measure; the quantity beside it is then
    // ignored.
    if (query.value(first).isNull()) {
        return {};
    }
    return {query.value(first).toString(), CurrencyField(query.value(first + 1))};
}

// The key goes out through seq instead of into the product, because it is needed only to look up
// the extras. The offsets follow the order of ProductColumns and have to change with it.
TExchangeProduct ReadProductColumns(const QSqlQuery& query, int first, int* seq) {
    TExchangeProduct product;
    *seq = query.value(first + 9).toInt();
    product.Name = query.value(first).toString();
    product.TableName = query.value(first + 1).toString();
    product.KcalPer100g = query.value(first + 2).toDouble();
    product.ProteinPer100g = CurrencyField(query.value(first + 3));
    product.FatPer100g = CurrencyField(query.value(first + 4));
    product.CarboPer100g = CurrencyField(query.value(first + 5));
    product.MeasureSeq = query.value(first + 6).toInt();
    product.EachGrams = query.value(first + 7).toInt();
    product.SpecificGravity = CurrencyField(query.value(first + 8));
    return product;
}

} // namespace

TExchangeSource::TExchangeSource(TfrmData& data)
    : m_data(data), m_list(data.Database()), m_product(data.Database()), m_recipe(data.Database()),
      m_ingredients(data.Database()) {
    // Qt wants the forward-only mode set before a statement is prepared or run, so it is done
    // here, ahead of the first Run.
    for (QSqlQuery* query : {&m_list, &m_product, &m_recipe, &m_ingredients}) {
        query->setForwardOnly(data.Engine().ReadsRowByRow());
    }
}

namespace {

// The data file could not be read, for the reason given.
bool CannotRead(const QString& reason, QString* error) {
    return Fail(error, Caption("The data file cannot be read (%1). Nothing has been exported.",
                               "Nie można odczytać pliku danych (%1). Niczego nie wyeksportowano.")
                           .arg(reason));
}

} // namespace

// Binds the values by position, so they must come in the order of the question marks in sql. A
// query object that already holds this text skips the preparing, which pays off for the product,
// recipe and ingredient look-ups repeated for many records.
bool TExchangeSource::Run(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error) {
    // Each statement is prepared once and run again with new values.
    if (query.lastQuery() != sql && !query.prepare(sql)) {
        return CannotRead(query.lastError().text(), error);
    }
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        return CannotRead(query.lastError().text(), error);
    }
    return true;
}

// Only stores the texts; they take effect at the next Start of a recipe export and stay in force
// for later ones until changed.
void TExchangeSource::SelectRecipes(const QString& recipeName, const QString& groupName) {
    m_recipeName = recipeName;
    m_groupName = groupName;
}

// Running the list statement is the last step, so after true m_list stands before its first row
// and Next can be called Count() times. The extras of an earlier run are dropped first, as the
// products may have changed since.
bool TExchangeSource::Start(int kind, int personSeq, QString* error) {
    m_kind = kind;
    m_extras.clear();
    QString reason;
    if (!m_nutrients.Load(m_data, &reason)) {
        return CannotRead(reason, error);
    }
    QString count;
    QString list;
    QVariantList values;
    switch (kind) {
    case ExchangeProducts:
        count = QStringLiteral("SELECT COUNT(*) FROM tblProduct");
        list = AllProducts;
        break;
    case ExchangeRecipes: {
        // Conditions and values are appended in step, so each value meets its own question mark.
        // With both a name and a group the clause reads " WHERE r.Recipe_Name = ? AND g.Group_Name
        // = ?"; with neither it is empty and nothing is bound.
        QStringList conditions;
        if (!m_recipeName.isEmpty()) {
            conditions.append(RecipeNamed);
            values.append(m_recipeName);
        }
        if (!m_groupName.isEmpty()) {
            conditions.append(RecipeOfGroup);
            values.append(m_groupName);
        }
        const QString where = conditions.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        // The count needs the same join as the list because the condition may refer to
        // g.Group_Name.
        count =
            QStringLiteral("SELECT COUNT(*) FROM tblRecipe r LEFT JOIN tblGroup g ON r.Recipe_Group_Seq = "
                           "g.Seq") +
            where;
        list = RecipeSelect + where + RecipeOrder;
        break;
    }
    case ExchangeMenuCycle:
        count = QStringLiteral("SELECT COUNT(*) FROM tblDayCycle d") + DayCycleRows;
        list = DayCycle;
        values.append(personSeq);
        break;
    default:
        return Fail(error,
                    Caption("There is no export of kind %1.", "Nie ma eksportu rodzaju %1.").arg(kind));
    }
    // The count uses a query object of its own that ends with this call, which leaves m_list free
    // for the list. Both get the same conditions and values.
    QSqlQuery counting(m_data.Database());
    counting.setForwardOnly(m_data.Engine().ReadsRowByRow());
    if (!Run(counting, count, values, error)) {
        return false;
    }
    m_count = counting.next() ? counting.value(0).toInt() : 0;
    return Run(m_list, list, values, error);
}

bool TExchangeSource::Next(TExchangeRecord& record, QString* error) {
    // Running out of rows is an error here, not the normal end: the caller has to stop after
    // Count() records.
    if (!m_list.next()) {
        return CannotRead(Caption("%1 records were expected", "oczekiwano %1 rekordów").arg(m_count), error);
    }
    switch (m_kind) {
    case ExchangeProducts:
        return ReadProductRow(m_list, 0, record.emplace<TExchangeProduct>(), error);
    case ExchangeRecipes:
        return ReadRecipe(m_list, record.emplace<TExchangeRecipe>(), error);
    default:
        break;
    }
    // Start refuses unknown kinds, so what remains is a row of the menu cycle.
    TExchangeDayCycleRow& row = record.emplace<TExchangeDayCycleRow>();
    row.DayNo = m_list.value(0).toInt();
    row.Type = m_list.value(1).toInt();
    const int itemSeq = m_list.value(2).toInt();
    row.MealType = m_list.value(3).toInt();
    row.Qty = CurrencyField(m_list.value(4));
    row.ServeOrGrams = m_list.value(5).toInt();
    row.MeasureSeq = m_list.value(6).toInt();
    row.LanguageSeq = m_list.value(7).toInt();
    row.Household = HouseholdOf(m_list, 8);
    // DayCycleRows lets only types 2 and 3 through, so a row that is not a product holds a recipe,
    // which is read whole with its ingredients.
    if (row.Type == ItemKindProduct) {
        return ReadProduct(itemSeq, row.Item.emplace<TExchangeProduct>(), error);
    }
    if (!Run(m_recipe, OneRecipe, {itemSeq}, error)) {
        return false;
    }
    if (!m_recipe.next()) {
        return CannotRead(Caption("recipe %1 is missing", "brak przepisu %1").arg(itemSeq), error);
    }
    return ReadRecipe(m_recipe, row.Item.emplace<TExchangeRecipe>(), error);
}

// Serves the cycle rows, which carry only the product's key; ingredients have the product's
// columns in their own row and go straight to ReadProductRow.
bool TExchangeSource::ReadProduct(int seq, TExchangeProduct& product, QString* error) {
    if (!Run(m_product, OneProduct, {seq}, error)) {
        return false;
    }
    if (!m_product.next()) {
        return CannotRead(Caption("product %1 is missing", "brak produktu %1").arg(seq), error);
    }
    return ReadProductRow(m_product, 0, product, error);
}

bool TExchangeSource::ReadProductRow(const QSqlQuery& query, int first, TExchangeProduct& product,
                                     QString* error) {
    int seq = 0;
    product = ReadProductColumns(query, first, &seq);
    // Tells the import that the extras come from the export, even when they are empty; without the
    // mark StoreExtras leaves the product's own untouched.
    product.HasExtras = true;
    // A product of many recipes is read once.
    if (const auto known = m_extras.constFind(seq); known != m_extras.cend()) {
        product.Extras = *known;
        return true;
    }
    if (!LoadProductExtras(m_data, m_nutrients, seq, &product.Extras)) {
        return CannotRead(m_data.LastError(), error);
    }
    // Remembered only after a successful load, so a failure is never taken for a product without
    // extras.
    m_extras.insert(seq, product.Extras);
    return true;
}

// The query must stand on a row with the columns of RecipeSelect; it is m_list in a recipe export
// and m_recipe for a cycle row. The ingredients run through m_ingredients, so the caller's row
// stays current meanwhile.
bool TExchangeSource::ReadRecipe(QSqlQuery& query, TExchangeRecipe& recipe, QString* error) {
    const int seq = query.value(0).toInt();
    recipe.Name = query.value(1).toString();
    recipe.GroupName = query.value(2).toString();
    recipe.KcalPer100g = CurrencyField(query.value(3));
    recipe.ProteinPer100g = CurrencyField(query.value(4));
    recipe.FatPer100g = CurrencyField(query.value(5));
    recipe.CarboPer100g = CurrencyField(query.value(6));
    recipe.Instructions = query.value(7).toString();
    recipe.People = query.value(8).toInt();
    recipe.CookedWeight = query.value(9).toInt();
    recipe.Ingredients.clear();
    if (!Run(m_ingredients, Ingredients, {seq}, error)) {
        return false;
    }
    while (m_ingredients.next()) {
        TExchangeIngredient ingredient;
        if (!ReadProductRow(m_ingredients, 0, ingredient.Product, error)) {
            return false;
        }
        int column = ProductColumnCount;
        ingredient.MeasureSeq = m_ingredients.value(column++).toInt();
        // The order of this list must match the columns from RecipeProduct_Qty to
        // RecipeProduct_Carbo, indexes 11 to 16. The language is then read from 17 and the
        // household measure from 18 and 19.
        for (Currency* amount : {&ingredient.Qty, &ingredient.Weight, &ingredient.Kcal, &ingredient.Protein,
                                 &ingredient.Fat, &ingredient.Carbo}) {
            *amount = CurrencyField(m_ingredients.value(column++));
        }
        ingredient.LanguageSeq = m_ingredients.value(column++).toInt();
        ingredient.Household = HouseholdOf(m_ingredients, column);
        recipe.Ingredients.append(ingredient);
    }
    return true;
}
