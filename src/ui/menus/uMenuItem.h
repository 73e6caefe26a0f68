#pragma once

#include "base/ItemKinds.h"
#include "model/TMealMenu.h"

#include "ui/common/TEditorDialog.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TNavigationBand;
class TPxComboBox;
class TPxFlatButton;
class TPxNumEdit;

// Page selectors of the menu item editor (page index + 1, as the item kinds).
constexpr int MenuItemRecipePage = ItemKindRecipe;
constexpr int MenuItemProductPage = ItemKindProduct;

// The menu item editor: a recipe eaten in portions or grams, or a product eaten in some measure, for one
// of the six meals, with its energy and nutrients per 100 g, per portion and for the amount eaten. It
// changes a copy; the menu changes only after Save.
class TfrmMenuItem : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmMenuItem(TMealMenuList& menu, QWidget* parent = nullptr);

    // Opens an item of the menu for change, or none to add one under the meal type (1 to 6).
    void Prepare(int mealType, TMealMenu* item);
    const TMealMenu& EditCopy() const { return m_copy; }
    // Puts the result into the menu: true when the menu changed. A saved item also becomes the menu
    // state's last item, so that the calendar page selects its row.
    bool Apply(int result);

    // The page of a selector (recipe or product page); choosing the other page drops the choice made on
    // this one.
    void SelectPage(int tag);
    // The selector of the page shown.
    int CurrentPage() const;

private:
    void BuildControls();
    QWidget* BuildRecipePage();
    QWidget* BuildProductPage();
    void SetCaptions();
    bool AltKey(QChar letter);
    void ShowPage(int tag);
    void MealTypeChosen();
    void ApplyGroupFilter();
    void GroupLocate();
    // Edits the item the window stands for when the choice is its recipe or product (true), else starts a
    // new item of the kind. Adding, the item is the menu's of that name at the meal, if it has one; changing,
    // it is the item being changed, and another choice takes its place.
    bool TakeItem(int itemType, const QString& name, int mealType);
    void RecipeLocate();
    void ServesOrGramsChanged();
    void RecipeQuantityTyped(TPxNumEdit* edit);
    void ApplyProductFilter();
    void ProductTableLocate();
    void ProductLocate();
    void MeasureChanged();
    void ProductQuantityChanged();
    void ChoiceLost(int itemType);
    void ShowItem();
    void ShowValues();
    bool ValidateMenuItem();
    void SaveClicked();
    int ChosenMealType() const;

    TMealMenuList& m_menu;
    TMealMenu m_copy;
    // The item of the menu that Save changes: the one being changed, or (adding) the menu's item of the
    // recipe or product chosen at that meal; none for a new item.
    TMealMenu* m_target = nullptr;
    bool m_changing = false; // the window was opened on an item of the menu
    bool m_showing = false;  // the program is filling the controls: their change handlers stay quiet

    TNavigationBand* m_band;
    QLabel* lblHint;
    QComboBox* cboMealType;
    QLabel* lblMenuIsFor;
    QStackedWidget* ntePages;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;

    QRadioButton* optFilterAllGroups;
    QRadioButton* optFilterSelectGroup;
    TPxComboBox* cboGroup;
    TPxComboBox* cboRecipe;
    QLabel* lblRecipeName;
    QComboBox* cboServesOrGrams;
    QLabel* lblHowMeasured;
    QStackedWidget* ntePortionWeights;
    QLabel* lblOnePortion;
    QLabel* lblOneServeGrams;
    QLabel* lblPortionGrams;
    QStackedWidget* nteServesOrGrams;
    TPxNumEdit* txtPortionsInMeal;
    QLabel* lblMealPortions;
    TPxNumEdit* txtRecipeGrams;
    QLabel* lblRecipeGrams;
    QLabel* lblDietaryInformation2;
    QLabel* lblProtein2;
    QLabel* lblFat2;
    QLabel* lblCarbo2;
    QLabel* lblProduct_Kcal2;
    QLabel* panPerRecipe;
    QLabel* panPer100GramsR;
    QLabel* panPerMenu;
    QList<QLabel*> m_recipePerPortion; // protein, fat, carbohydrate, energy
    QList<QLabel*> m_recipePer100g;
    QList<QLabel*> m_recipePerMenu;

    QRadioButton* optFilterAllProductTable;
    QRadioButton* optFilterSelectProductTable;
    TPxComboBox* cboProductTable;
    TPxComboBox* cboProducts;
    QLabel* lblProductName;
    QComboBox* cboMeasure;
    QLabel* lblMeasure;
    QStackedWidget* nteMeasures;
    QLabel* lblEachWight;
    QLabel* lblGrams_Each;
    QLabel* lblGrams;
    TPxNumEdit* txtMealProduct_Qty;
    QLabel* lblHowMuch;
    QLabel* lblDietaryInformation;
    QLabel* lblProtein;
    QLabel* lblFat;
    QLabel* lblCarbo;
    QLabel* lblProduct_Kcal;
    QLabel* panPer100GramsP;
    QLabel* panPerMenu2;
    QList<QLabel*> m_productPer100g; // protein, fat, carbohydrate, energy
    QList<QLabel*> m_productPerMenu;
};

// Adds an item to the calendar page's menu (none given) under a meal type, or changes one of its items;
// true when the menu changed. The menu is not written.
bool EditMenuItem(int mealType, TMealMenu* item);
