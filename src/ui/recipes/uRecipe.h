#pragma once

#include "model/TRecipe.h"

#include "ui/common/TEditorDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TIngredientGrid;
class TInstructionsEditor;
class TNavigationBand;
class TPxFlatButton;
class TPxNumEdit;
class TRecipeFigures;
class TfrmData;
class TRecipeNutrientsPage;

// The recipe editor: name and group, the cooking instructions, the ingredients with portions and cooked
// weight, the values per portion and per 100 g, and a picture. It changes its own recipe and writes only
// when Save or Save As passes the checks.
class TfrmRecipe : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmRecipe(QWidget* parent = nullptr);

    // Fills the window for a recipe (0 for a new one) with a recipe group proposed by its position in the
    // list of groups (-1 for none).
    // False, after telling the user, when the stored picture cannot be made ready to show (the window must
    // not open then: saving it would drop the picture).
    bool Prepare(int seq, int groupPosition);
    TRecipe& Recipe() { return m_recipe; }

    // Pages: 0 preparation, 1 ingredients, 2 dietary information, 3 picture, 4 other nutrients.
    void ShowPage(int tag);
    int CurrentPage() const;

    // The ingredient commands.
    void AddIngredient();
    void EditCurrentIngredient();
    void DeleteCurrentIngredient();

private:
    void BuildControls();
    QWidget* BuildPreparationPage();
    QWidget* BuildIngredientsPage();
    QWidget* BuildPicturePage();
    void SetCaptions();
    void Recompute();
    void ShowIngredients();
    bool ValidateRecipe();
    bool StoreRecipe();
    void SaveClicked();
    void SaveAsClicked();
    void FullPage();
    void GetPicture();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TfrmData& m_data; // the application context's, taken when the window is made
    TRecipe m_recipe;
    QString m_storedName;     // the name the recipe was opened with
    int m_groupPosition = -1; // the recipe group proposed when it was opened
    TRowSnapshot m_opened;    // its stored rows as they were when it was opened
    bool m_ingredientsChanged = false;
    bool m_cookedWeightTyped = false;

    TNavigationBand* m_band;
    QLabel* lblRecipeName;
    QLineEdit* txtRecipe_Name;
    QLabel* lblHintRecipe;
    QStackedWidget* ntePages;
    QLabel* lblGroupName;
    QComboBox* cboGroup;
    QLabel* lblPreparationInstructions;
    TPxFlatButton* cmdFullPage;
    TInstructionsEditor* panEditor;
    QLabel* lblRecipeMakes;
    TPxNumEdit* txtRecipe_People;
    QLabel* lblPortions;
    QLabel* lblWeightSum;
    QLabel* lblRecipeGrams;
    QLabel* lblSumGrams;
    QLabel* lblTotalCookedWeight;
    TPxNumEdit* txtRecipe_Cooked_Weight;
    QLabel* lblGrams;
    TPxFlatButton* cmdAddProduct;
    TPxFlatButton* cmdEditProduct;
    TPxFlatButton* cmdDeleteProduct;
    QLabel* lblProduct_Name;
    QLabel* lblHowMuch;
    TIngredientGrid* grdRecipeProducts;
    TRecipeFigures* panDietaryInformation;
    TRecipeNutrientsPage* m_nutrientsPage;
    QLabel* imgPicture;
    TPxFlatButton* cmdGetPicture;
    TPxFlatButton* cmdClear;
    TPxFlatButton* cmdPrint;
    TPxFlatButton* cmdSaveAsNewRecipe;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Opens the recipe editor modally; true when the recipe was saved (as itself or as a new recipe).
bool EditRecipe(int seq, int groupPosition);
