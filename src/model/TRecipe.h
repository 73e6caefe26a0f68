#pragma once

#include "FillTargets.h"
#include "InputLimits.h"
#include "TMeasure.h"
#include "TNutrients.h"
#include "TRowSnapshot.h"
#include "base/Currency.h"

#include <QByteArray>
#include <QStandardItemModel>
#include <QString>

#include <memory>
#include <vector>

// One ingredient of a recipe: a product with a quantity in some measure, and what that quantity weighs
// and holds.
class TRecipeProduct : public TNutrients, public TNutrientAmount {
public:
    int ProductSeq = 0;
    QString Name;
    int EachGrams = 0;
    TMeasure Measure;
    Currency Qty;
    int LanguageSeq = 0;      // language text of the unit word that agrees with the quantity
    Currency SpecificGravity; // the product's grams per millilitre
    int Weight = 0;           // grams of the quantity (computed, as are the energy and nutrients it holds)
    bool Editing = false;

    // Sets the fields, takes the measure from the measure list and calculates.
    void SetValues(int productSeq, const QString& name, Currency specificGravity, Currency carboPer100g,
                   Currency fatPer100g, Currency proteinPer100g, double kcalPer100g, int eachGrams,
                   int languageSeq, Currency qty, int measureSeq);
    // The same with the measure given.
    void SetValues(int productSeq, const QString& name, Currency specificGravity, Currency carboPer100g,
                   Currency fatPer100g, Currency proteinPer100g, double kcalPer100g, int eachGrams,
                   int languageSeq, Currency qty, const TMeasure* measure);
    void Assign(const TRecipeProduct& other);
    void Clear();
    // Weight, energy and nutrients of the quantity.
    void Calculate();
    // Takes the unit word that agrees with the quantity.
    void UpdateQuantityText();
    // The quantity and its unit word.
    QString QuantityText() const;
    // The quantity within its limits (InputLimits.h); false with a message.
    [[nodiscard]] bool CheckQuantity(QString* error) const;
    // Becomes one unit of the product with that name in the product's own measure; false (and cleared)
    // when no product has the name.
    bool LoadProduct(TfrmData& data, const QString& productName);
};

// The role of a grid cell that holds the position of its ingredient.
constexpr int IngredientIndexRole = Qt::UserRole;

// The ingredients of one recipe, in the order of their product names.
class TRecipeProductList {
public:
    int RecipeSeq = 0;

    // Reads the ingredients with the current values of their products; rows whose product or measure no
    // longer exists are left out.
    bool LoadFromDatabase(TfrmData& data, int recipeSeq);
    // Replaces the stored ingredient rows of RecipeSeq (run inside the caller's transaction).
    [[nodiscard]] bool SaveToDatabase(TfrmData& data) const;
    // Stores again the one row of RecipeSeq that names the product, as SaveToDatabase would (inside the
    // caller's transaction); false when the list or the stored rows have no such row.
    [[nodiscard]] bool SaveRowOf(TfrmData& data, int productSeq) const;
    // One row per ingredient, product name and quantity text, each cell holding the ingredient's position
    // in the list in IngredientIndexRole. A list without ingredients has no rows.
    void FillGrid(QStandardItemModel& grid) const;
    TRecipeProduct* FindByName(const QString& name) const;

    int Count() const { return static_cast<int>(m_items.size()); }
    TRecipeProduct& At(int index) const { return *m_items.at(static_cast<size_t>(index)); }
    TRecipeProduct& Add(std::unique_ptr<TRecipeProduct> ingredient);
    // Puts the ingredients in the order of their product names (equal names keep their order).
    void SortByName();
    void Delete(int index);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TRecipeProduct>> m_items;
};

// What a recipe save does with the stored picture.
enum class TImageSave {
    FromImageFile, // store the ImageFile's bytes, or no picture when ImageFile is empty
    KeepStored,    // leave the stored picture as it is
};

// The amount of a recipe that a check refused.
enum class TRecipeField { None, People, CookedWeight, Ingredients };

// A dish made of products, with its values per 100 g of the cooked dish and per portion.
class TRecipe : public TNutrients {
public:
    int Seq = 0; // 0 for a recipe not yet saved
    int GroupSeq = 0;
    QString Name;
    double KcalPerServe = 0;
    Currency ProteinPerServe;
    Currency FatPerServe;
    Currency CarboPerServe;
    QString Instructions;          // cooking instructions as plain text
    QByteArray InstructionsStream; // cooking instructions as stored (rich text)
    bool RtfInstructions = true;   // true: the stream is saved; false: the plain text is
    int People = 0;                // portions
    int CookedWeight = 0;          // grams
    QString ImageFile;
    QString GraphicExt;
    TRecipeProductList Ingredients;
    int TotalWeight = 0; // sum of the ingredients' weights (computed)

    // Reads the recipe and its ingredients; computes nothing.
    bool Load(TfrmData& data, int seq);
    void SetValues(int seq, int groupSeq, const QString& graphicExt, int cookedWeight, int people,
                   const QString& instructions, Currency carboPer100g, Currency fatPer100g,
                   Currency proteinPer100g, double kcalPer100g, const QString& name);
    // Totals of the ingredients, values per 100 g of the cooked dish and per portion.
    void CalculateTotals();
    // Portions from 1, the cooked weight, every ingredient's quantity and the weight of all ingredients
    // within their limits; false with the amount at fault and a message.
    [[nodiscard]] bool CheckAmounts(TRecipeField* field, QString* error) const;
    [[nodiscard]] bool ExtractImage(TfrmData& data);
    // Stores the recipe and its ingredient rows in one transaction; false with a message when nothing was
    // stored, also when the stored rows are no longer as `opened` read them (then it tells what became of
    // them).
    [[nodiscard]] bool Save(TfrmData& data, QString* error = nullptr,
                            TImageSave image = TImageSave::FromImageFile, TRowSnapshot* opened = nullptr);
    // Stores the energy and nutrients per 100 g alone, of a recipe already stored (inside the caller's
    // transaction); false when it is not.
    [[nodiscard]] bool SaveValues(TfrmData& data) const;

private:
    // The energy and nutrients per 100 g as a save stores them.
    QVariantMap StoredValues() const;
};

// Reads the recipes with those keys and their ingredients as TRecipe::Load does, in the order of the keys,
// with two statements for all of them; false when one cannot be read or is gone.
[[nodiscard]] bool LoadRecipes(TfrmData& data, const QList<int>& seqs, std::vector<TRecipe>* recipes);

// The stored rows of a recipe that its editor changes: the recipe's own and its ingredients'.
TRowSnapshot RecipeRows(TfrmData& data, int seq);

// Scales the whole recipe to the new quantity of one of its ingredients: every other quantity (except those
// "to taste", measure 9), the portions and the cooked weight by the same factor, the new weight of the
// ingredient over its weight when it was opened; that ingredient then takes the edited values.
// False, and the recipe unchanged, when the ingredient weighed nothing or is not in the recipe, or when a
// scaled amount would leave its limits (then with a message).
[[nodiscard]] bool AdjustRecipe(TRecipe& recipe, int openedWeight, const TRecipeProduct& edited,
                                QString* error = nullptr);
// False with a message when AdjustRecipe would scale an amount of the recipe beyond its limits.
[[nodiscard]] bool CheckAdjustRecipe(const TRecipe& recipe, int openedWeight, const TRecipeProduct& edited,
                                     QString* error);

// Recalculates and stores again every recipe that uses the product, in one transaction, with the
// progress window when asked.
[[nodiscard]] bool RecalculateRecipes(TfrmData& data, int productSeq, bool showProgress);
