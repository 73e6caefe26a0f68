#pragma once

#include "base/ItemKinds.h"
#include "model/TMealMenu.h"
#include "model/TMeasureChoices.h"
#include "model/TMenuItemEdit.h"

#include "ui/common/TEditorDialog.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class TfrmData;
class TItemChooser;
class TMenuItemFigures;
class TNavigationBand;
class TPxFlatButton;
class TPxNumEdit;
class TfrmData;

// Page selectors of the menu item editor (page index + 1, as the item kinds).
constexpr int MenuItemRecipePage = ItemKindRecipe;
constexpr int MenuItemProductPage = ItemKindProduct;

// The menu item editor: a recipe eaten in portions or grams, or a product eaten in some measure, for one
// of the six meals, with its energy and nutrients per 100 g, per portion and for the amount eaten. It
// changes a copy; the menu changes only after Save.
class TfrmMenuItem : public TEditorDialog {
    Q_OBJECT
public:
    TfrmMenuItem(TfrmData& data, TMealMenuList& menu, QWidget* parent = nullptr);

    // Opens an item of the menu for change, or none to add one under the meal type (1 to 6).
    void Prepare(int mealType, TMealMenu* item);
    const TMealMenu& EditCopy() const { return m_edit.Copy(); }
    // Whether the menu changed: Save put the item into it and stored it as its date's menu (the item also
    // became the menu state's last item, so that the calendar page selects its row), or the menu was loaded
    // again from the file.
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
    void ShowPage(int tag);
    void MealTypeChosen();
    void RecipesFiltered();
    void ProductsFiltered();
    // A recipe or product chosen by name.
    void Locate(int itemKind, const QString& name);
    void ChoiceLost(int itemKind);
    void ServesOrGramsChanged();
    void QuantityTyped(int itemKind, const TPxNumEdit* edit);
    void MeasureChanged();
    void ShowItem();
    // Shows the product's quantity, or none in a measure that takes none (the box then takes no typing).
    void ShowProductQuantity(long double quantity);
    void ShowValues();
    bool ValidateMenuItem();
    void SaveClicked();
    int ChosenMealType() const;

    // Loads the menu again from the file and shows the stored item that the window was opened on.
    void ReloadMenu();

    TfrmData& m_data;
    TMealMenuList& m_menu;
    TMenuItemEdit m_edit;
    TMeasureChoices m_choices; // the measures the chosen product can be given in
    TRowSnapshot m_opened;     // the menu's stored rows as they were when the window was opened
    TMealMenu m_openedItem;    // what the window was opened on (no kind for a new item)
    bool m_reloaded = false;
    bool m_showing = false; // the program is filling the controls: their change handlers stay quiet

    TNavigationBand* m_band;
    QLabel* lblHint;
    QComboBox* cboMealType;
    QLabel* lblMenuIsFor;
    QStackedWidget* ntePages;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;

    TItemChooser* m_recipes;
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
    TMenuItemFigures* m_recipeFigures; // per portion, per 100 g, for the amount eaten

    TItemChooser* m_products;
    QComboBox* cboMeasure;
    QLabel* lblMeasure;
    QStackedWidget* nteMeasures;
    QLabel* lblEachWight;
    QLabel* lblGrams_Each;
    QLabel* lblGrams;
    TPxNumEdit* txtMealProduct_Qty;
    QLabel* lblHowMuch;
    TMenuItemFigures* m_productFigures; // per 100 g, for the amount eaten
};

// Adds an item to the calendar page's menu (none given) under a meal type, or changes one of its items;
// true when the menu changed. The editor stores the menu as its date's menu.
bool EditMenuItem(int mealType, TMealMenu* item);
