#pragma once

#include "model/TMeasureChoices.h"
#include "model/TRecipe.h"

#include "ui/common/TEditorDialog.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class TfrmData;
class TItemChooser;
class TPxFlatButton;
class TPxNumEdit;
class TfrmData;

// Results of the ingredient editor beyond OK and Cancel.
constexpr int IngredientAdjust = 3;

// The ingredient editor: a product (narrowed to a product table if wished), a measure and a quantity. It
// changes a copy; the recipe's list changes only after Save or Adjust.
class TfrmRecipeProduct : public TEditorDialog {
    Q_OBJECT
public:
    TfrmRecipeProduct(TfrmData& data, TRecipe& recipe, QWidget* parent = nullptr);

    // Opens an ingredient of the recipe for change, or none to add one.
    void Prepare(TRecipeProduct* ingredient);
    const TRecipeProduct& EditCopy() const { return m_copy; }
    // Puts the result into the recipe: true when its ingredients changed.
    bool Apply(int result);

private:
    void BuildControls();
    void SetCaptions();
    void ProductsFiltered();
    void ProductLocate(const QString& name);
    void MeasureChanged();
    void ShowIngredient();
    // Shows a quantity, or none in a measure that takes none (the box then takes no typing).
    void ShowQuantity(Currency qty);
    // The quantity the box holds; one amount in a measure that takes none.
    Currency TypedQuantity() const;
    bool ValidateIngredient();
    void CloseWith(int result);

    TfrmData& m_data;
    TRecipe& m_recipe;
    TRecipeProduct m_copy;
    TMeasureChoices m_choices; // the measures the chosen product can be given in
    int m_openedWeight = 0;    // the weight of the ingredient opened for change
    bool m_adjustable = false; // opened for change: the recipe can be scaled by it
    bool m_filling = false;

    QLabel* lblTitle;
    QLabel* lblHint;
    TItemChooser* m_products;
    QComboBox* cboMeasure;
    QLabel* lblProductMeasure;
    QStackedWidget* nteMeasures;
    QLabel* lblEachWight;
    QLabel* lblGrams_Each;
    QLabel* lblGrams;
    TPxNumEdit* txtRecipeProduct_Qty;
    QLabel* lblHowMuchInRecipe;
    TPxFlatButton* cmdAdjustRecipe;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Adds an ingredient to the recipe (none given) or changes one; true when the ingredients changed.
bool EditIngredient(TRecipe& recipe, TRecipeProduct* ingredient);
