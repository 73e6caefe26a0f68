/*
 * Loads recipes with their ingredients, works out weights and nutrients, checks limits, scales a
 * recipe to a new quantity of one ingredient and saves the result. Ingredients are read with the
 * current values of their products, and SetValues calculates each one's weight and nutrients at
 * once. CalculateTotals adds these up, so it must run after a change of ingredients, cooked weight
 * or portions and before the figures are stored. Save replaces all ingredient rows of a recipe in
 * a transaction. RecalculateRecipes runs these steps for every recipe of a changed product and
 * writes just the affected row where it can.
 */
#include "TRecipe.h"

#include "PictureFile.h"
#include "base/Currency.h"
#include "base/DisplayRules.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/NameOrder.h"
#include "base/Progress.h"
#include "base/QuantityWords.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/CurrencyField.h"
#include "data/TChangeNotifier.h"
#include "data/TRunResult.h"
#include "data/TStoredQuery.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

// ---- TRecipeProduct ----

void TRecipeProduct::SetValues(int productSeq, const QString& name, Currency specificGravity,
                               Currency carboPer100g, Currency fatPer100g, Currency proteinPer100g,
                               double kcalPer100g, int eachGrams, int languageSeq, Currency qty,
                               int measureSeq) {
    SetValues(productSeq, name, specificGravity, carboPer100g, fatPer100g, proteinPer100g, kcalPer100g,
              eachGrams, languageSeq, qty, MeasureList().FindBySeq(measureSeq));
}

// Calculate comes last because it works from the fields set here. The weight is no parameter, as
// it follows from quantity and measure.
void TRecipeProduct::SetValues(int productSeq, const QString& name, Currency specificGravity,
                               Currency carboPer100g, Currency fatPer100g, Currency proteinPer100g,
                               double kcalPer100g, int eachGrams, int languageSeq, Currency qty,
                               const TMeasure* measure) {
    ProductSeq = productSeq;
    Name = name;
    SpecificGravity = specificGravity;
    CarboPer100g = carboPer100g;
    FatPer100g = fatPer100g;
    ProteinPer100g = proteinPer100g;
    KcalPer100g = kcalPer100g;
    EachGrams = eachGrams;
    LanguageSeq = languageSeq;
    Qty = qty;
    Measure.Assign(measure);
    Calculate();
}

// Goes through SetValues, so weight and nutrients are calculated anew and not copied. When the
// measure gives no weight, this object keeps its own earlier weight and not that of `other`.
void TRecipeProduct::Assign(const TRecipeProduct& other) {
    SetValues(other.ProductSeq, other.Name, other.SpecificGravity, other.CarboPer100g, other.FatPer100g,
              other.ProteinPer100g, other.KcalPer100g, other.EachGrams, other.LanguageSeq, other.Qty,
              &other.Measure);
}

// A ProductSeq of 0 means that no product is held. The fields not named here keep their values
// until the next SetValues.
void TRecipeProduct::Clear() {
    ProductSeq = 0;
    Name.clear();
    Qty = Currency();
    EachGrams = 0;
    Measure.Clear();
    Kcal = Protein = Fat = Carbo = Currency();
}

void TRecipeProduct::Calculate() {
    if (const std::optional<qint64> weight = Measure.WeightOf(Qty, EachGrams, SpecificGravity)) {
        Weight = static_cast<int>(*weight);
    } // an empty measure keeps the weight
    // Assigns only the base part of the object, the nutrient amounts, and leaves the other fields
    // of the ingredient alone.
    TNutrientAmount::operator=(AmountIn(Weight));
}

// Needed after Qty is changed by calculation, as in AdjustRecipe, because the text is picked by
// the quantity. It does not touch the weight.
void TRecipeProduct::UpdateQuantityText() {
    LanguageSeq = QuantityTextNumber(ItemKindProduct, Measure.Seq, 0, Qty);
}

// Three forms are possible: a household measure gives number and stored name, such as "2 cup,
// chopped"; a measure that takes no quantity gives its text alone; any other gives number and
// text. LanguageSeq plays no part in the first.
QString TRecipeProduct::QuantityText() const {
    if (Measure.IsHousehold()) {
        return FormatFigure(Qty.Value(), TFigure::Quantity) + QLatin1Char(' ') + Measure.Name;
    }
    if (!TakesQuantity(Measure)) {
        return LanguageText(LanguageSeq);
    }
    return FormatFigure(Qty.Value(), TFigure::Quantity) + QLatin1Char(' ') + LanguageText(LanguageSeq);
}

bool TRecipeProduct::CheckQuantity(QString* error) const {
    // The leading :: is needed, since the member of the same name would hide the free function.
    return ::CheckQuantity(Qty, Measure, EachGrams, SpecificGravity, 137, error);
}

// The ingredient is cleared first, so that when the name is not found or cannot be read, no
// product is left in it.
bool TRecipeProduct::LoadProduct(TfrmData& data, const QString& productName) {
    Clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT Seq, Product_Name, Product_Specific_Gravity, Product_Carbo_Per100g, "
                           "Product_Fat_Per100g, Product_Protein_Per100g, Product_Kcal_Per100g, "
                           "Product_Each_Grams, Product_Measure_Seq FROM tblProduct "
                           "WHERE Product_Name = :name"),
            {{QStringLiteral(":name"), productName}}) ||
        !query.next()) {
        return false;
    }
    const int measureSeq = query.value(8).toInt();
    // A product is taken up with a quantity of one in its own measure, and the text is chosen for
    // that quantity too.
    const Currency one = Currency::FromWhole(1);
    SetValues(query.value(0).toInt(), query.value(1).toString(), CurrencyField(query.value(2)),
              CurrencyField(query.value(3)), CurrencyField(query.value(4)), CurrencyField(query.value(5)),
              query.value(6).toDouble(), query.value(7).toInt(),
              QuantityTextNumber(ItemKindProduct, measureSeq, 0, one), one, measureSeq);
    return true;
}

// ---- TRecipeProductList ----

namespace {

// The ingredients of the recipes that `recipes` picks ("= :recipe", "IN (1, 2)") with the current values of
// their products, each recipe's in stored order and, when `byName`, in the order of their product names
// first; the recipe's key is the last column. A row in a household measure of its product reads in it; one
// whose household measure is gone reads in the grams it stores besides. Rows whose product or measure no
// longer exists are left out.
QString IngredientsStatement(const QString& recipes, bool byName) {
    // Both measure joins are LEFT joins because a row may have lost either measure; the WHERE
    // clause asks for at least one. The household measure must also belong to the row's product,
    // or it counts as gone. The language number is filled in first and replaces both places of %1,
    // then the condition and the sort order take %2 and %3.
    return QStringLiteral(
               "SELECT rp.RecipeProduct_Product_Seq, p.Product_Name, p.Product_Specific_Gravity, "
               "p.Product_Carbo_Per100g, p.Product_Fat_Per100g, p.Product_Protein_Per100g, "
               "p.Product_Kcal_Per100g, p.Product_Each_Grams, rp.RecipeProduct_Language_Seq, "
               "rp.RecipeProduct_Qty, m.Seq, m.Measure_Name_%1, m.Measure_Hint_%1, m.Measure_Type, "
               "m.Measure_Units, pm.Seq, pm.ProductMeasure_Name, pm.ProductMeasure_Amount, "
               "pm.ProductMeasure_Grams, rp.RecipeProduct_ProductMeasure_Qty, rp.RecipeProduct_Recipe_Seq "
               "FROM ((tblRecipeProduct rp INNER JOIN tblProduct p ON rp.RecipeProduct_Product_Seq = p.Seq) "
               "LEFT JOIN tblMeasure m ON rp.RecipeProduct_Measure_Seq = m.Seq) "
               "LEFT JOIN tblProductMeasure pm ON pm.Seq = rp.RecipeProduct_ProductMeasure_Seq "
               "AND pm.ProductMeasure_Product_Seq = rp.RecipeProduct_Product_Seq "
               "WHERE rp.RecipeProduct_Recipe_Seq %2 AND (m.Seq IS NOT NULL OR pm.Seq IS NOT NULL) "
               "ORDER BY rp.RecipeProduct_Recipe_Seq, %3rp.rowid")
        .arg(Global().LanguageNumber)
        .arg(recipes, byName ? QStringLiteral("p.Product_Name COLLATE NAMEORDER, ") : QString());
}
// Counted from 0 in the SELECT list above. IngredientOfRow reads columns 0 to 19 by number as
// well, so a column added in the middle shifts them all.
constexpr int IngredientRecipeColumn = 20;

std::unique_ptr<TRecipeProduct> IngredientOfRow(const QSqlQuery& query) {
    // A household measure that was found goes before the ordinary one, even though the row has
    // both.
    const bool household = !query.value(15).isNull();
    TMeasure measure;
    if (household) {
        measure = TMeasure::Household(query.value(15).toInt(), query.value(16).toString(),
                                      CurrencyField(query.value(17)), CurrencyField(query.value(18)));
    } else {
        // Units, type and hint are taken from columns 14, 13 and 12, against the order of the
        // SELECT list.
        measure.SetValues(query.value(10).toInt(), query.value(11).toString(), query.value(14).toInt(),
                          query.value(13).toInt(), query.value(12).toString());
    }
    auto ingredient = std::make_unique<TRecipeProduct>();
    // The quantity must come from the column that fits the measure: 2 cups of 160 g are stored as
    // 2 in column 19 and 320 g in column 9, and reading column 9 here would make them 320 cups.
    ingredient->SetValues(query.value(0).toInt(), query.value(1).toString(), CurrencyField(query.value(2)),
                          CurrencyField(query.value(3)), CurrencyField(query.value(4)),
                          CurrencyField(query.value(5)), query.value(6).toDouble(), query.value(7).toInt(),
                          query.value(8).toInt(), CurrencyField(query.value(household ? 19 : 9)), &measure);
    return ingredient;
}

// The columns of a recipe's own row, as SetRecipeOfRow reads them from the given column on.
const QString RecipeRowColumns =
    QStringLiteral("Recipe_Group_Seq, Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                   "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_Cooking_Instructions, Recipe_People, "
                   "Recipe_Cooked_Weight, Recipe_Graphic_Ext");

// `from` is the number of columns before RecipeRowColumns: 0 when they are read alone, 1 when the
// key is selected first. SetValues takes the values nearly in reverse, so the column numbers run
// from high to low.
void SetRecipeOfRow(TRecipe& recipe, int seq, const QSqlQuery& query, int from) {
    const auto value = [&query, from](int column) { return query.value(from + column); };
    recipe.SetValues(seq, value(0).toInt(), value(9).toString(), value(8).toInt(), value(7).toInt(),
                     value(6).toString(), CurrencyField(value(5)), CurrencyField(value(4)),
                     CurrencyField(value(3)), value(2).toDouble(), value(1).toString());
    // The stream gets the same text, because Save stores it in place of Instructions when
    // RtfInstructions is set.
    recipe.InstructionsStream = recipe.Instructions.toUtf8();
}

} // namespace

// On a failed read the list is empty but already carries the new recipe's key, so saving it then
// would delete that recipe's ingredient rows.
bool TRecipeProductList::LoadFromDatabase(TfrmData& data, int recipeSeq) {
    RecipeSeq = recipeSeq;
    m_items.clear();
    const TStoredQuery query = data.ReadStored(IngredientsStatement(QStringLiteral("= :recipe"), true),
                                               {{QStringLiteral(":recipe"), recipeSeq}});
    if (!query.IsOpen()) {
        return false;
    }
    while (query->next()) {
        m_items.push_back(IngredientOfRow(*query.operator->()));
    }
    return true;
}

namespace {

// The values of an ingredient's row as a save stores them.
QVariantMap IngredientRowValues(int recipeSeq, const TRecipeProduct& ingredient) {
    // One quantity fills two pairs of columns: the measure with its quantity, in grams for a
    // household measure, and the household measure with its count. Weight and nutrients are stored
    // as last calculated, so a changed Qty needs Calculate first.
    const TStoredQuantity stored = StoreQuantity(ingredient.Measure, ingredient.Qty, ingredient.LanguageSeq);
    return {{QStringLiteral(":recipe"), recipeSeq},
            {QStringLiteral(":product"), ingredient.ProductSeq},
            {QStringLiteral(":measure"), stored.MeasureSeq},
            {QStringLiteral(":qty"), stored.Qty.ToDouble()},
            {QStringLiteral(":weight"), ingredient.Weight},
            {QStringLiteral(":kcal"), ingredient.Kcal.ToDouble()},
            {QStringLiteral(":protein"), ingredient.Protein.ToDouble()},
            {QStringLiteral(":fat"), ingredient.Fat.ToDouble()},
            {QStringLiteral(":carbo"), ingredient.Carbo.ToDouble()},
            {QStringLiteral(":language"), stored.LanguageSeq},
            {QStringLiteral(":household"), stored.HouseholdSeq},
            {QStringLiteral(":householdQty"), stored.HouseholdQty.ToDouble()}};
}

} // namespace

// Deleting and inserting anew spares any matching of old and new rows, and the inserts follow the
// order of the list. It needs RecipeSeq set and a transaction around it, or a failure between the
// statements would leave the recipe with fewer ingredients.
bool TRecipeProductList::SaveToDatabase(TfrmData& data) const {
    if (!data.RunSQL(QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :recipe"),
                     {{QStringLiteral(":recipe"), RecipeSeq}})) {
        return false;
    }
    for (const auto& ingredient : m_items) {
        const bool ok = data.RunSQL(
            QStringLiteral(
                "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, RecipeProduct_KCal, "
                "RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, RecipeProduct_Language_Seq, "
                "RecipeProduct_ProductMeasure_Seq, RecipeProduct_ProductMeasure_Qty) "
                "VALUES (:recipe, :product, :measure, :qty, :weight, :kcal, :protein, :fat, :carbo, "
                ":language, :household, :householdQty)"),
            IngredientRowValues(RecipeSeq, *ingredient));
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool TRecipeProductList::SaveRowOf(TfrmData& data, int productSeq) const {
    // Takes the first ingredient with the product, while the UPDATE below would reach every row of
    // it in the recipe. The method therefore suits only recipes that name the product once; with
    // two rows it would count 2 affected and return false.
    const auto found = std::find_if(m_items.begin(), m_items.end(), [productSeq](const auto& ingredient) {
        return ingredient->ProductSeq == productSeq;
    });
    if (found == m_items.end()) {
        return false;
    }
    // A recipe has a few rows, a product may have hundreds: the row is found by the recipe's key (the
    // product's is compared, not looked up, or each of a product's recipes would go through all its rows).
    TRunResult result;
    // Adding 0 turns the product column into an expression, which an index on that column cannot
    // serve, so the search goes by the recipe.
    return data.RunSQL(
               QStringLiteral(
                   "UPDATE tblRecipeProduct SET RecipeProduct_Measure_Seq = :measure, "
                   "RecipeProduct_Qty = :qty, RecipeProduct_Weight = :weight, RecipeProduct_KCal = "
                   ":kcal, RecipeProduct_Protein = :protein, RecipeProduct_Fat = :fat, "
                   "RecipeProduct_Carbo = :carbo, RecipeProduct_Language_Seq = :language, "
                   "RecipeProduct_ProductMeasure_Seq = :household, RecipeProduct_ProductMeasure_Qty = "
                   ":householdQty WHERE RecipeProduct_Recipe_Seq = :recipe AND "
                   "RecipeProduct_Product_Seq + 0 = :product"),
               IngredientRowValues(RecipeSeq, **found), &result) &&
           result.RowsAffected == 1;
}

void TRecipeProductList::FillGrid(QStandardItemModel& grid) const {
    // Removing the rows, rather than clearing the model, keeps its column headers.
    grid.removeRows(0, grid.rowCount());
    grid.setColumnCount(2);
    for (int index = 0; index < Count(); ++index) {
        const TRecipeProduct& ingredient = At(index);
        QList<QStandardItem*> cells = {new QStandardItem(ingredient.Name),
                                       new QStandardItem(ingredient.QuantityText())};
        for (QStandardItem* cell : cells) {
            // Both cells carry the position in the list, so either leads back to its ingredient
            // even if the grid is sorted. After a change of the list the positions are out of date
            // until the grid is filled again.
            cell->setData(index, IngredientIndexRole);
        }
        // The model takes ownership of the items.
        grid.appendRow(cells);
    }
}

// The name must match exactly, letter case included, and the first match wins. The pointer belongs
// to the list and lasts until that ingredient is deleted; adding and sorting move only the owning
// pointers.
TRecipeProduct* TRecipeProductList::FindByName(const QString& name) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&name](const auto& ingredient) { return ingredient->Name == name; });
    return found == m_items.end() ? nullptr : found->get();
}

// The ingredient must not be null, as it is dereferenced at once. The reference stays good while
// the list grows, since the object itself does not move.
TRecipeProduct& TRecipeProductList::Add(std::unique_ptr<TRecipeProduct> ingredient) {
    m_items.push_back(std::move(ingredient));
    return *m_items.back();
}

void TRecipeProductList::SortByName() {
    const TNameOrder order;
    // Stable, so that ingredients of equal name stay in their stored order, as the statement of
    // LoadFromDatabase would give them.
    std::stable_sort(m_items.begin(), m_items.end(), [&order](const auto& left, const auto& right) {
        return order(left->Name, right->Name);
    });
}

// An index outside the list, such as -1 for no selection, is ignored.
void TRecipeProductList::Delete(int index) {
    if (index >= 0 && index < Count()) {
        m_items.erase(m_items.begin() + index);
    }
}

// ---- TRecipe ----

bool TRecipe::Load(TfrmData& data, int seq) {
    // Ingredients that could not be read must not be saved back as none.
    const bool ingredientsRead = Ingredients.LoadFromDatabase(data, seq);
    // The fields are reset whether or not the ingredients were read, so a failed load does not
    // leave the previous recipe's values under the new key.
    SetValues(seq, 0, QString(), 0, 0, QString(), Currency(), Currency(), Currency(), 0, QString());
    InstructionsStream.clear();
    if (!ingredientsRead) {
        return false;
    }
    const TStoredQuery query =
        data.ReadStored(QStringLiteral("SELECT %1 FROM tblRecipe WHERE Seq = :seq").arg(RecipeRowColumns),
                        {{QStringLiteral(":seq"), seq}});
    if (!query.IsOpen() || !query->next()) {
        return false;
    }
    SetRecipeOfRow(*this, seq, *query.operator->(), 0);
    return true;
}

// Reads all the recipes with two statements instead of two for each, and returns them in the order
// of `seqs`, so a caller can pair both by position. The keys must not repeat: the hash keeps one
// position for a key, and the other would stay an empty recipe. After false the vector may be
// partly filled.
bool LoadRecipes(TfrmData& data, const QList<int>& seqs, std::vector<TRecipe>* recipes) {
    recipes->clear();
    if (seqs.isEmpty()) {
        return true;
    }
    QStringList keys;
    keys.reserve(seqs.size());
    for (const int seq : seqs) {
        keys.append(QString::number(seq));
    }
    // The keys are integers and go into the text as they are: 3 and 7 give "3,7", used as IN
    // (3,7). An empty list has returned before, as there is nothing to read for it.
    const QString list = keys.join(QLatin1Char(','));
    QSqlQuery rows(data.Database());
    if (!data.OpenQuery(
            rows,
            QStringLiteral("SELECT Seq, %1 FROM tblRecipe WHERE Seq IN (%2)").arg(RecipeRowColumns, list))) {
        return false;
    }
    // The statements return their rows in an order of their own; this leads from a key to its
    // place in the result.
    QHash<int, size_t> at;
    recipes->resize(static_cast<size_t>(seqs.size()));
    for (qsizetype i = 0; i < seqs.size(); ++i) {
        at.insert(seqs.at(i), static_cast<size_t>(i));
    }
    QSet<int> found;
    while (rows.next()) {
        const int seq = rows.value(0).toInt();
        TRecipe& recipe = recipes->at(at.value(seq));
        SetRecipeOfRow(recipe, seq, rows, 1);
        // LoadFromDatabase would set this, but here the ingredients are added one by one;
        // SaveRowOf and SaveToDatabase find the rows by it.
        recipe.Ingredients.RecipeSeq = seq;
        found.insert(seq);
    }
    if (found.size() != at.size()) {
        return false; // a recipe is gone
    }
    QSqlQuery ingredients(data.Database());
    // Sorted by name here: the data file's collation converts both names of every comparison.
    if (!data.OpenQuery(ingredients, IngredientsStatement(QStringLiteral("IN (%1)").arg(list), false))) {
        return false;
    }
    // The rows of all recipes come in one result, and the last column tells which recipe each
    // belongs to.
    while (ingredients.next()) {
        recipes->at(at.value(ingredients.value(IngredientRecipeColumn).toInt()))
            .Ingredients.Add(IngredientOfRow(ingredients));
    }
    for (TRecipe& recipe : *recipes) {
        recipe.Ingredients.SortByName();
    }
    return true;
}

// Only stores what it is given: TotalWeight and the figures per serving stay as they were until
// CalculateTotals. Carbohydrate, fat and protein share one type, so the compiler would not notice
// two of them exchanged.
void TRecipe::SetValues(int seq, int groupSeq, const QString& graphicExt, int cookedWeight, int people,
                        const QString& instructions, Currency carboPer100g, Currency fatPer100g,
                        Currency proteinPer100g, double kcalPer100g, const QString& name) {
    Seq = seq;
    GroupSeq = groupSeq;
    GraphicExt = graphicExt;
    CookedWeight = cookedWeight;
    People = people;
    Instructions = instructions;
    CarboPer100g = carboPer100g;
    FatPer100g = fatPer100g;
    ProteinPer100g = proteinPer100g;
    KcalPer100g = kcalPer100g;
    Name = name;
}

// Adds up the weights and nutrients the ingredients already hold, without calculating them again.
// The nutrients are those of the ingredients as they went in, but are related to the cooked
// weight, which may differ from TotalWeight.
void TRecipe::CalculateTotals() {
    TotalWeight = 0;
    TNutrientAmount total;
    for (int i = 0; i < Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = Ingredients.At(i);
        TotalWeight += ingredient.Weight;
        total += ingredient;
    }
    SetPer100g(total, CookedWeight);
    // A total of 800 kcal for 4 portions gives 200 per serving. Without a portion count the
    // figures are set to 0, which also avoids a division by zero.
    if (People > 0) {
        KcalPerServe = static_cast<double>(total.Kcal.Value() / People);
        ProteinPerServe = PerPortionOf(total.Protein, People);
        FatPerServe = PerPortionOf(total.Fat, People);
        CarboPerServe = PerPortionOf(total.Carbo, People);
    } else {
        KcalPerServe = 0;
        ProteinPerServe = FatPerServe = CarboPerServe = Currency();
    }
}

namespace {

// An ingredient's quantity, the message naming the ingredient.
bool CheckIngredient(const TRecipeProduct& ingredient, QString* error) {
    QString reason;
    if (ingredient.CheckQuantity(&reason)) {
        return true;
    }
    return Fail(error, ingredient.Name + QStringLiteral(": ") + reason);
}

} // namespace

// The checks run in a fixed order and stop at the first failure, so `field` names that one alone.
// The weights are taken as last calculated.
bool TRecipe::CheckAmounts(TRecipeField* field, QString* error) const {
    const auto refuse = [field](TRecipeField at) {
        if (field != nullptr) {
            *field = at;
        }
        return false;
    };
    if (!CheckPortions(People, error)) {
        return refuse(TRecipeField::People);
    }
    if (!CheckCookedWeight(CookedWeight, error)) {
        return refuse(TRecipeField::CookedWeight);
    }
    // Summed in 64 bits, so that many heavy ingredients exceed the limit checked below instead of
    // overflowing an int.
    qint64 total = 0;
    for (int i = 0; i < Ingredients.Count(); ++i) {
        if (!CheckIngredient(Ingredients.At(i), error)) {
            return refuse(TRecipeField::Ingredients);
        }
        total += Ingredients.At(i).Weight;
    }
    if (!CheckRecipeWeight(total, error)) {
        return refuse(TRecipeField::Ingredients);
    }
    // The helper returns false, which is turned round here: this is the success path, and it sets
    // the field to None.
    return !refuse(TRecipeField::None);
}

bool TRecipe::ExtractImage(TfrmData& data) {
    return ExtractPicture(data, QStringLiteral("tblRecipe"), QStringLiteral("Recipe_Image"), Seq, GraphicExt,
                          &ImageFile);
}

// Everything that can be prepared is done before the transaction opens: reading the picture,
// filling in the cooked weight and gathering the values. The recipe's row and its ingredients are
// then written together. `opened` matters only for a recipe already stored.
bool TRecipe::Save(TfrmData& data, QString* error, TImageSave image, TRowSnapshot* opened) {
    if (!data.IsConnected()) {
        return Fail(error, QStringLiteral("No data file is open."));
    }
    QString imageColumn;
    QVariantMap values;
    if (image == TImageSave::FromImageFile) {
        // Starts as a null value of the byte array type, so that an empty ImageFile removes the
        // stored picture.
        QVariant bytes(QMetaType::fromType<QByteArray>());
        if (!ImageFile.isEmpty()) {
            QByteArray fileBytes;
            if (!ReadPictureFile(ImageFile, &fileBytes, error)) {
                return false;
            }
            bytes = fileBytes;
        }
        // The column is named in the statement only in this case; otherwise the UPDATE does not
        // mention the picture and it stays as stored.
        imageColumn = QStringLiteral(", Recipe_Image = :image");
        values.insert(QStringLiteral(":image"), bytes);
    }
    // A recipe without a cooked weight takes the sum of its ingredients: 300 g and 200 g give 500
    // g. The values per 100 g depend on it and are worked out again before they are gathered
    // below. TotalWeight has to be current by then, and the change stays in the object even if the
    // save fails.
    if (CookedWeight == 0) {
        CookedWeight = TotalWeight;
        CalculateTotals();
        CalculateRatios();
    }
    values.insert(QStringLiteral(":groupSeq"), GroupSeq);
    values.insert(QStringLiteral(":name"), Name);
    values.insert(StoredValues());
    values.insert(QStringLiteral(":people"), People);
    values.insert(QStringLiteral(":cooked"), CookedWeight);
    values.insert(QStringLiteral(":ext"), GraphicExt);
    values.insert(QStringLiteral(":instructions"),
                  RtfInstructions ? QString::fromUtf8(InstructionsStream) : Instructions);

    TTransaction transaction(data);
    const bool isNew = Seq == 0;
    if (!isNew && opened != nullptr && !opened->StillAsRead(error)) {
        return false;
    }
    // The new key is kept aside until the commit succeeds. After a failure Seq is still 0, and the
    // next attempt inserts the recipe again.
    int seq = Seq;
    if (isNew) {
        TRunResult inserted;
        // A new recipe first gets an empty row for the sake of its key; the UPDATE below then
        // fills it just as it fills an existing one.
        if (!data.RunSQL(QStringLiteral("INSERT INTO tblRecipe DEFAULT VALUES"), {}, &inserted)) {
            return Fail(error, QStringLiteral("The recipe could not be saved: %1").arg(inserted.Error));
        }
        seq = static_cast<int>(inserted.LastInsertId);
    }
    values.insert(QStringLiteral(":seq"), seq);
    TRunResult result;
    data.RunSQL(
        QStringLiteral("UPDATE tblRecipe SET Recipe_Group_Seq = :groupSeq, Recipe_Name = :name, "
                       "Recipe_Kcal_Per100g = :kcal, Recipe_Protein_Per100g = :protein, "
                       "Recipe_Fat_Per100g = :fat, Recipe_Carbo_Per100g = :carbo, Recipe_People = :people, "
                       "Recipe_Cooked_Weight = :cooked, Recipe_Graphic_Ext = :ext, "
                       "Recipe_Cooking_Instructions = :instructions%1 WHERE Seq = :seq")
            .arg(imageColumn),
        values, &result);
    if (!result.Error.isEmpty()) {
        return Fail(error, QStringLiteral("The recipe could not be saved: %1").arg(result.Error));
    }
    // Updating a row that was deleted meanwhile raises no error but affects no row, so the count
    // has to be checked as well.
    if (result.RowsAffected != 1) {
        return Fail(error, QStringLiteral("The recipe no longer exists in the data file."));
    }
    // The ingredient rows are deleted and inserted under this key, which for a new recipe is known
    // only now.
    Ingredients.RecipeSeq = seq;
    if (!Ingredients.SaveToDatabase(data)) {
        return Fail(error, QStringLiteral("The ingredients of the recipe could not be saved."));
    }
    if (!transaction.Commit()) {
        return Fail(error, QStringLiteral("The recipe could not be saved."));
    }
    // The notice follows the commit, so whoever reads the recipe on it finds the stored state.
    data.Changes().NoteRecipeRows({seq});
    Seq = seq;
    Global().LastSavedSeq = Seq;
    return true;
}

// Shared by Save and SaveValues, so both store the same figures. The energy is a double, unlike
// the other three, and passes through Currency to be stored with the same precision.
QVariantMap TRecipe::StoredValues() const {
    return {{QStringLiteral(":kcal"), Currency::FromValue(KcalPer100g).ToDouble()},
            {QStringLiteral(":protein"), ProteinPer100g.ToDouble()},
            {QStringLiteral(":fat"), FatPer100g.ToDouble()},
            {QStringLiteral(":carbo"), CarboPer100g.ToDouble()}};
}

// Writes the four values per 100 g and nothing else, so they must have been calculated before. A
// recipe whose row is gone gives false, as no row is affected.
bool TRecipe::SaveValues(TfrmData& data) const {
    QVariantMap values = StoredValues();
    values.insert(QStringLiteral(":seq"), Seq);
    TRunResult result;
    return data.RunSQL(
               QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = :kcal, Recipe_Protein_Per100g = "
                              ":protein, Recipe_Fat_Per100g = :fat, Recipe_Carbo_Per100g = :carbo WHERE "
                              "Seq = :seq"),
               values, &result) &&
           result.RowsAffected == 1;
}

// The ingredient rows belong to the snapshot, so a change of an ingredient counts as a change of
// the recipe even when its own row is the same.
TRowSnapshot RecipeRows(TfrmData& data, int seq) {
    return TRowSnapshot::OfRow(
        data, QStringLiteral("tblRecipe"), seq,
        {{QStringLiteral(
              "SELECT * FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :recipe ORDER BY rowid"),
          {{QStringLiteral(":recipe"), seq}}}});
}

namespace {

// A recipe scaled to the new quantity of one of its ingredients, before it is applied.
struct TAdjustment {
    std::vector<TRecipeProduct> Ingredients; // in the recipe's order, the edited one with its new values
    int Target = -1;                         // the position of the edited one
    // This and People are 64 bits wide, as scaling may carry them beyond an int before CheckPlan
    // has looked at them.
    qint64 CookedWeight = 0;
    qint64 People = 0;
};

// Works out the scaled recipe in `plan` and leaves the recipe itself alone. False means there is
// nothing to scale by: the opened weight is 0, which would be a division by zero, or no ingredient
// has the edited name.
bool PlanAdjustment(const TRecipe& recipe, int openedWeight, const TRecipeProduct& edited,
                    TAdjustment* plan) {
    const TRecipeProduct* target = recipe.Ingredients.FindByName(edited.Name);
    if (openedWeight == 0 || target == nullptr) {
        return false;
    }
    // An ingredient opened at 200 g and edited to 300 g gives 1.5: a cooked weight of 500 g
    // becomes 750 and 4 portions become 6, while 3 portions give 4.5 and round to the even 4.
    // Without the cast the integer division would give 1.
    const long double factor = static_cast<long double>(edited.Weight) / openedWeight;
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = recipe.Ingredients.At(i);
        TRecipeProduct scaled = ingredient;
        // Compared by address, so a second ingredient of the same name is scaled like the others
        // and not overwritten with the edited values.
        if (&ingredient == target) {
            scaled.Assign(edited);
            plan->Target = i;
        } else if (ingredient.Measure.Seq != MeasureToTaste) {
            // Rounded as for display, so that the quantity kept is the one shown. An ingredient to
            // taste has no quantity to scale and skips this step. The weight is still that of the
            // old quantity here.
            scaled.Qty = Currency::FromValue(RoundForDisplay(ingredient.Qty.Value() * factor));
        }
        plan->Ingredients.push_back(scaled);
    }
    plan->CookedWeight = RoundHalfEven(recipe.CookedWeight * factor);
    plan->People = RoundHalfEven(recipe.People * factor);
    return true;
}

bool CheckPlan(const TAdjustment& plan, QString* error) {
    qint64 total = 0;
    for (const TRecipeProduct& ingredient : plan.Ingredients) {
        if (!CheckIngredient(ingredient, error)) {
            return false;
        }
        // Within its limit the quantity's weight fits.
        TRecipeProduct weighed = ingredient;
        // The planned ingredients still have their weights from before the scaling, so the new one
        // is calculated, in a copy because the plan is const.
        weighed.Calculate();
        total += weighed.Weight;
    }
    // Scaling down may leave no whole portion: saving asks for one then.
    return CheckRecipeWeight(total, error) && CheckCookedWeight(plan.CookedWeight, error) &&
           CheckRange(static_cast<long double>(plan.People), 0, MaxPortions, FieldName(118), error);
}

} // namespace

// A change that scales nothing is accepted here, whereas AdjustRecipe returns false for it and
// leaves `error` unset.
bool CheckAdjustRecipe(const TRecipe& recipe, int openedWeight, const TRecipeProduct& edited,
                       QString* error) {
    TAdjustment plan;
    return !PlanAdjustment(recipe, openedWeight, edited, &plan) || CheckPlan(plan, error);
}

// The plan is made and checked in full before the first ingredient changes, so after false the
// recipe is as it was.
bool AdjustRecipe(TRecipe& recipe, int openedWeight, const TRecipeProduct& edited, QString* error) {
    TAdjustment plan;
    if (!PlanAdjustment(recipe, openedWeight, edited, &plan) || !CheckPlan(plan, error)) {
        return false;
    }
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        TRecipeProduct& ingredient = recipe.Ingredients.At(i);
        // The edited ingredient keeps the text it was given, and one to taste has an unchanged
        // quantity; only the others need a text for their new quantity.
        const bool scaled = i != plan.Target && ingredient.Measure.Seq != MeasureToTaste;
        // The plan has the recipe's ingredients in the same order. Assign calculates the weight
        // and nutrients for the scaled quantity.
        ingredient.Assign(plan.Ingredients.at(static_cast<size_t>(i)));
        if (scaled) {
            ingredient.UpdateQuantityText();
        }
    }
    // CheckPlan has kept both within their limits before the conversion to int. The totals are
    // still the old ones at this point and need CalculateTotals.
    recipe.CookedWeight = static_cast<int>(plan.CookedWeight);
    recipe.People = static_cast<int>(plan.People);
    return true;
}

// Brings the stored figures of every recipe with the product up to date, all of them or none. A
// product that no recipe uses gives true without a write.
bool RecalculateRecipes(TfrmData& data, int productSeq, bool showProgress) {
    if (!data.IsConnected()) {
        return false;
    }
    std::unique_ptr<TProgress> progress;
    if (showProgress) {
        progress = StartProgress(LanguageText(216), 3);
    }
    // Each recipe with how many of its rows name the product and how many rows it has.
    struct TUse {
        int Seq = 0;
        int ProductRows = 0;
        int Rows = 0;
    };
    QList<TUse> recipes;
    {
        // The join with tblRecipe leaves out ingredient rows whose recipe is gone; such a key
        // would make LoadRecipes fail for all the others. The inner SELECT counts every row of the
        // recipe, not just those of the product.
        QSqlQuery query(data.Database());
        if (!data.OpenQuery(
                query,
                QStringLiteral("SELECT rp.RecipeProduct_Recipe_Seq, COUNT(*), (SELECT COUNT(*) FROM "
                               "tblRecipeProduct a WHERE a.RecipeProduct_Recipe_Seq = "
                               "rp.RecipeProduct_Recipe_Seq) FROM tblRecipeProduct rp "
                               "INNER JOIN tblRecipe r ON r.Seq = rp.RecipeProduct_Recipe_Seq "
                               "WHERE rp.RecipeProduct_Product_Seq = :product "
                               "GROUP BY rp.RecipeProduct_Recipe_Seq"),
                {{QStringLiteral(":product"), productSeq}})) {
            return false;
        }
        while (query.next()) {
            recipes.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
        }
    }
    if (progress) {
        progress->SetStepCount(static_cast<int>(recipes.size()));
        progress->StepProgress();
    }
    // One transaction spans the reading and all the recipes; Save opens its own within it for each
    // recipe stored whole.
    TTransaction transaction(data);
    QList<int> seqs;
    for (const TUse& use : recipes) {
        seqs.append(use.Seq);
    }
    std::vector<TRecipe> loaded;
    bool ok = transaction.IsActive() && LoadRecipes(data, seqs, &loaded);
    // `loaded` is used only while `ok` holds, since after a failed load it may be empty or
    // incomplete; the loop also ends at the first recipe that fails.
    for (qsizetype i = 0; i < recipes.size() && ok; ++i) {
        const TUse& use = recipes.at(i);
        TRecipe& recipe = loaded.at(static_cast<size_t>(i));
        // The ingredients were read with the product's current values and calculated on the way
        // in, so adding them up again is enough.
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        // Of a recipe that names the product once and whose every row was read, only the values and the
        // product's row change; any other is stored whole.
        const bool onlyTheProduct =
            use.ProductRows == 1 && recipe.Ingredients.Count() == use.Rows && recipe.CookedWeight != 0;
        // A recipe with 5 rows of which 4 could be read is stored whole, because the counts
        // differ. So is one with a cooked weight of 0, as Save is what fills that in. The stored
        // picture is left alone either way.
        ok = ok && (onlyTheProduct ? recipe.SaveValues(data) && recipe.Ingredients.SaveRowOf(data, productSeq)
                                   : recipe.Save(data, nullptr, TImageSave::KeepStored));
        if (progress) {
            progress->StepProgress();
        }
    }
    ok = ok && transaction.Commit();
    progress.reset();
    if (ok) {
        // Sent once for all the recipes, and only after the commit, when the new figures can be
        // read.
        data.Changes().NoteRecipeRows(seqs);
    }
    return ok;
}
