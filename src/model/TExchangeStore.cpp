/*
 * Writes imported products, recipes and menu-cycle rows to the data file, matching them by name
 * with what is already there. Prepare must come first: it loads the name look-ups and prepares the
 * statements that the Store methods use. A cycle row stores its product or recipe before itself,
 * and a recipe stores its group and its ingredients' products, because each row needs the keys of
 * what it refers to. New keys go into the look-ups at once, so a name met again is found, not
 * inserted twice. The products changed and recipes written are collected for RecalculateRecipes,
 * which belongs after the storing.
 */
#include "TExchangeStore.h"

#include "NameKey.h"
#include "ProductExtras.h"
#include "RecipeRecalculation.h"
#include "base/Currency.h"
#include "data/dmData.h"

TExchangeStore::TExchangeStore(TfrmData& data, const TImportOptions& options)
    : TImportStatements(data), m_options(options) {}

bool TExchangeStore::LoadNames(const QString& sql, QHash<QString, int>& names) {
    // Read from the highest key down, so that the lowest key of a name is the one kept, as a look-up by name
    // in the data file finds it.
    return ReadAll(sql, [&names](const QSqlQuery& row) {
        // Inserting a name again replaces its key: with keys 9 and 4 for one name, 9 is read first
        // and then gives way to 4.
        names.insert(NameKey(row.value(1).toString()), row.value(0).toInt());
    });
}

// The steps are chained with &&, so the first failure ends the preparing and gives false; no Store
// method may be used after that.
bool TExchangeStore::Prepare() {
    return m_nutrients.Load(m_data, &m_error) &&
           LoadNames(QStringLiteral("SELECT Seq, Product_Name FROM tblProduct ORDER BY Seq DESC"),
                     m_products) &&
           LoadNames(QStringLiteral("SELECT Seq, Recipe_Name FROM tblRecipe ORDER BY Seq DESC"), m_recipes) &&
           LoadNames(QStringLiteral("SELECT Seq, ProductTable_Name FROM tblProductTable ORDER BY Seq DESC"),
                     m_tables) &&
           LoadNames(QStringLiteral("SELECT Seq, Group_Name FROM tblGroup ORDER BY Seq DESC"), m_groups) &&
           Prepare(m_insertProduct,
                   QStringLiteral(
                       "INSERT INTO tblProduct (Product_Name, Product_Table_Seq, Product_Kcal_Per100g, "
                       "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                       "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           Prepare(
               m_updateProduct,
               // The row is written only when a value differs, which tells the products whose recipes
               // need recalculating.
               QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = ?, Product_Kcal_Per100g = ?, "
                              "Product_Protein_Per100g = ?, Product_Fat_Per100g = ?, "
                              "Product_Carbo_Per100g = ?, Product_Measure_Seq = ?, Product_Each_Grams = ?, "
                              "Product_Specific_Gravity = ? WHERE Seq = ? AND NOT ("
                              "Product_Table_Seq IS NOT DISTINCT FROM ? AND Product_Kcal_Per100g IS NOT "
                              "DISTINCT FROM ? AND "
                              "Product_Protein_Per100g IS NOT DISTINCT FROM ? AND Product_Fat_Per100g IS NOT "
                              "DISTINCT FROM ? AND "
                              "Product_Carbo_Per100g IS NOT DISTINCT FROM ? AND Product_Measure_Seq IS NOT "
                              "DISTINCT FROM ? AND "
                              "Product_Each_Grams IS NOT DISTINCT FROM ? AND Product_Specific_Gravity IS NOT "
                              "DISTINCT FROM ?)")) &&
           Prepare(
               m_insertRecipe,
               QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_Group_Seq, Recipe_Kcal_Per100g, "
                              "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g, "
                              "Recipe_Cooking_Instructions, Recipe_People, Recipe_Cooked_Weight) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           Prepare(
               m_updateRecipe,
               QStringLiteral("UPDATE tblRecipe SET Recipe_Group_Seq = ?, Recipe_Kcal_Per100g = ?, "
                              "Recipe_Protein_Per100g = ?, Recipe_Fat_Per100g = ?, Recipe_Carbo_Per100g = ?, "
                              "Recipe_Cooking_Instructions = ?, Recipe_People = ?, Recipe_Cooked_Weight = ? "
                              "WHERE Seq = ?")) &&
           Prepare(m_deleteIngredients,
                   QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = ?")) &&
           Prepare(m_insertIngredient,
                   QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, "
                                  "RecipeProduct_Product_Seq, RecipeProduct_Measure_Seq, RecipeProduct_Qty, "
                                  "RecipeProduct_Weight, RecipeProduct_KCal, RecipeProduct_Protein, "
                                  "RecipeProduct_Fat, RecipeProduct_Carbo, RecipeProduct_Language_Seq, "
                                  "RecipeProduct_ProductMeasure_Seq, RecipeProduct_ProductMeasure_Qty) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           Prepare(m_insertTable,
                   QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (?)")) &&
           Prepare(m_insertGroup, QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES (?)")) &&
           Prepare(m_deleteCycle, QStringLiteral("DELETE FROM tblDayCycle WHERE Person_Seq = ?")) &&
           Prepare(m_insertDayCycle,
                   QStringLiteral(
                       "INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, "
                       "DayCycle_MealType, DayCycle_Qty, DayCycle_ServeOrGrams, "
                       "DayCycle_Measure_Seq, DayCycle_Language_Seq, DayCycle_ProductMeasure_Seq, "
                       "DayCycle_ProductMeasure_Qty) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

// Finds the key of a product table or recipe group by name and inserts the name when it is
// unknown. An empty name gives key 0 and adds nothing.
bool TExchangeStore::NamedSeq(QHash<QString, int>& names, QSqlQuery& insert, const QString& name, int* seq) {
    *seq = 0;
    if (name.isEmpty()) {
        return true; // none
    }
    const QString key = NameKey(name);
    if (const auto found = names.constFind(key); found != names.cend()) {
        *seq = *found;
        return true;
    }
    if (!Exec(insert, {name})) {
        return false;
    }
    *seq = insert.lastInsertId().toInt();
    names.insert(key, *seq);
    // Set only when a table or group was really added, not when an existing one was found.
    m_listsChanged = true;
    return true;
}

// Counts each name once per import, under the outcome it had first. A product that is added with
// one recipe and met again in a second stays one Added and does not also become a Kept. The member
// pointer picks which counter of count goes up.
void TExchangeStore::Count(QSet<QString>& counted, const QString& key, int TImportCount::*what,
                           TImportCount& count) {
    if (!counted.contains(key)) {
        counted.insert(key);
        ++(count.*what);
    }
}

// Leaves the product's key in seq, or 0 when the name is unknown and store is false. With store
// false it is a mere look-up that neither writes nor counts.
bool TExchangeStore::StoreProduct(const TExchangeProduct& product, bool store, int* seq) {
    const QString key = NameKey(product.Name);
    *seq = m_products.value(key);
    if (!store) {
        return true;
    }
    // Without UpdateExisting the product in the data file stays as it is, its extras included.
    // Products added earlier in this import also take this way when they come again.
    if (*seq != 0 && !m_options.UpdateExisting) {
        Count(m_countedProducts, key, &TImportCount::Kept, m_result.Products);
        return true;
    }
    int tableSeq = 0;
    if (!NamedSeq(m_tables, m_insertTable, product.TableName, &tableSeq)) {
        return false;
    }
    // A gravity of zero is stored as 1, that is one gram per millilitre. Replacing it before the
    // values are listed also makes the update compare with 1, so a product already stored that way
    // does not look changed.
    const Currency gravity =
        product.SpecificGravity.IsZero() ? Currency::FromWhole(1) : product.SpecificGravity;
    // The order serves three places: the SET list, the comparison in the same update, and the
    // insert after the name. A new column has to go into all of them at the same position.
    const QVariantList values = {tableSeq,
                                 product.KcalPer100g,
                                 product.ProteinPer100g.ToDouble(),
                                 product.FatPer100g.ToDouble(),
                                 product.CarboPer100g.ToDouble(),
                                 product.MeasureSeq,
                                 product.EachGrams,
                                 gravity.ToDouble()};
    if (*seq != 0) {
        // The statement has 17 places: eight new values, the key, and the same eight values again
        // for the comparison.
        if (!Exec(m_updateProduct, values + QVariantList{*seq} + values)) {
            return false;
        }
        // The update touches no row when all eight values are equal, so the number of affected
        // rows tells whether something differed. A change in the extras alone counts the product
        // as Updated below but does not put it among the changed products.
        const bool changed = m_updateProduct.numRowsAffected() > 0;
        if (changed) {
            m_changedProducts.insert(*seq);
        }
        bool extrasChanged = false;
        if (!StoreExtras(product, *seq, &extrasChanged)) {
            return false;
        }
        Count(m_countedProducts, key, changed || extrasChanged ? &TImportCount::Updated : &TImportCount::Kept,
              m_result.Products);
        return true;
    }
    if (!Exec(m_insertProduct, QVariantList{product.Name} + values)) {
        return false;
    }
    *seq = m_insertProduct.lastInsertId().toInt();
    m_products.insert(key, *seq);
    Count(m_countedProducts, key, &TImportCount::Added, m_result.Products);
    // The answer is not used, as the product has already been counted as Added.
    bool changed = false;
    return StoreExtras(product, *seq, &changed);
}

// The flag is cleared first, so it is false when the product brings no extras.
bool TExchangeStore::StoreExtras(const TExchangeProduct& product, int seq, bool* changed) {
    *changed = false;
    if (!product.HasExtras) {
        return true; // the product keeps its own
    }
    if (!StoreProductExtras(m_data, m_nutrients, seq, product.Extras, changed)) {
        m_error = m_data.LastError();
        return false;
    }
    return true;
}

// Stores the recipe row first and then its ingredients, which need its key. The key in seq stays 0
// only when the name is unknown and nothing is stored.
bool TExchangeStore::StoreRecipe(const TExchangeRecipe& recipe, bool store, int* seq) {
    const QString key = NameKey(recipe.Name);
    *seq = m_recipes.value(key);
    // An existing recipe is written only with UpdateExisting; an unknown one is written whenever
    // storing is asked for.
    const bool write = store && (*seq == 0 || m_options.UpdateExisting);
    if (store) {
        // Has to happen before the insert below, which sets seq: from then on a new recipe would
        // look like an existing one and be counted as Updated.
        Count(m_countedRecipes, key,
              !write      ? &TImportCount::Kept
              : *seq != 0 ? &TImportCount::Updated
                          : &TImportCount::Added,
              m_result.Recipes);
    }
    if (write) {
        int groupSeq = 0;
        if (!NamedSeq(m_groups, m_insertGroup, recipe.GroupName, &groupSeq)) {
            return false;
        }
        const QVariantList values = {groupSeq,
                                     recipe.KcalPer100g.ToDouble(),
                                     recipe.ProteinPer100g.ToDouble(),
                                     recipe.FatPer100g.ToDouble(),
                                     recipe.CarboPer100g.ToDouble(),
                                     recipe.Instructions,
                                     recipe.People,
                                     recipe.CookedWeight};
        if (*seq != 0) {
            // The old ingredients are removed as a whole and the loop below inserts the imported
            // ones, so none of the former list survives next to the new one.
            if (!Exec(m_deleteIngredients, {*seq}) || !Exec(m_updateRecipe, values + QVariantList{*seq})) {
                return false;
            }
        } else {
            if (!Exec(m_insertRecipe, QVariantList{recipe.Name} + values)) {
                return false;
            }
            *seq = m_insertRecipe.lastInsertId().toInt();
            // A recipe that comes again, for instance on several days of a cycle, is then found by
            // its name.
            m_recipes.insert(key, *seq);
        }
        m_writtenRecipes.insert(*seq);
    }
    for (const TExchangeIngredient& ingredient : recipe.Ingredients) {
        int productSeq = 0;
        // Passing write, not store, keeps the products untouched when the recipe itself is kept,
        // so a skipped recipe does not add its ingredients' products to the file.
        if (!StoreProduct(ingredient.Product, write, &productSeq)) {
            return false;
        }
        int householdSeq = 0;
        if (write &&
            (!HouseholdSeq(ingredient.Product, productSeq, ingredient.Household, &householdSeq) ||
             !Exec(m_insertIngredient,
                   {*seq, productSeq, ingredient.MeasureSeq, ingredient.Qty.ToDouble(),
                    ingredient.Weight.ToDouble(), ingredient.Kcal.ToDouble(), ingredient.Protein.ToDouble(),
                    ingredient.Fat.ToDouble(), ingredient.Carbo.ToDouble(), ingredient.LanguageSeq,
                    householdSeq, ingredient.Household.Qty.ToDouble()}))) {
            return false;
        }
    }
    return true;
}

bool TExchangeStore::StoreDayCycleRow(const TExchangeDayCycleRow& row) {
    // The person's old cycle is deleted at the first row only; later rows add to the new one. An
    // import without any cycle row therefore leaves the old cycle in place.
    if (!m_cycleCleared) {
        if (!Exec(m_deleteCycle, {m_options.PersonSeq})) {
            return false;
        }
        m_cycleCleared = true;
        // Counts the cycle as a whole, not its rows: Updated when the delete removed something,
        // Added when the person had no rows before.
        ++(m_deleteCycle.numRowsAffected() > 0 ? m_result.Cycles.Updated : m_result.Cycles.Added);
    }
    int itemSeq = 0;
    const auto* product = std::get_if<TExchangeProduct>(&row.Item);
    const bool stored = product != nullptr ? StoreProduct(*product, true, &itemSeq)
                                           : StoreRecipe(std::get<TExchangeRecipe>(row.Item), true, &itemSeq);
    int householdSeq = 0;
    // The item must be stored first, as its key goes into the row and into the search for the
    // household measure. Recipes have no such measure, so their householdSeq stays 0.
    return stored && (product == nullptr || HouseholdSeq(*product, itemSeq, row.Household, &householdSeq)) &&
           Exec(m_insertDayCycle, {m_options.PersonSeq, row.DayNo, row.Type, itemSeq, row.MealType,
                                   row.Qty.ToDouble(), row.ServeOrGrams, row.MeasureSeq, row.LanguageSeq,
                                   householdSeq, row.Household.Qty.ToDouble()});
}

// Gives the key of the measure an amount was entered in, or 0 when the product's extras do not
// contain a measure of that name.
bool TExchangeStore::HouseholdSeq(const TExchangeProduct& product, int productSeq,
                                  const TExchangeHousehold& household, int* seq) {
    *seq = 0;
    const TExchangeMeasure* measure = product.Extras.FindMeasure(household.Name);
    if (measure == nullptr) {
        return true; // in grams
    }
    // The product's key is part of the look-up because two products can each have a measure of the
    // same name. Folding the case lets "Slice" and "slice" share one entry.
    const std::pair<int, QString> key{productSeq, household.Name.toCaseFolded()};
    if (const auto found = m_households.constFind(key); found != m_households.cend()) {
        *seq = *found;
        return true;
    }
    if (!ProductMeasureSeq(m_data, productSeq, *measure, seq)) {
        m_error = m_data.LastError();
        return false;
    }
    m_households.insert(key, *seq);
    return true;
}

// Works on the sets gathered while storing, so calling it earlier would miss later products and
// recipes. The progress function may be empty; the callback answers true either way.
bool TExchangeStore::RecalculateRecipes(const std::function<void(int done, int total)>& progress) {
    return RecalculateRecipesOf(
        m_data, m_changedProducts, m_writtenRecipes,
        [&progress](int done, int total) {
            if (progress) {
                progress(done, total);
            }
            return true;
        },
        &m_error);
}
