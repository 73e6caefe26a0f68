/*
 * Runs the window that adds an item to a menu or changes one, with one page for recipes and one
 * for products. The controls pass each choice, measure and quantity to m_edit, which keeps a
 * working copy; ShowItem puts that copy back into the controls and ShowValues shows its figures.
 * EditMenuItem is the way in: it calls Prepare before the window opens, because saving and
 * reloading need the rows and the item recorded there.
 */
#include "uMenuItem.h"

#include "TMenuItemFigures.h"
#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/MealTypes.h"
#include "controls/PxComboBox.h"
#include "controls/PxNumEdit.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TItemChooser.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/uDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Meal types run from 1 to 6 and positions in the meal box from 0 to 5, so conversions add or
// subtract one.
constexpr int MealTypeCount = 6;

// Shows a value in a numeric edit, even when the edit holds it already but shows something typed since.
void ShowNumber(TPxNumEdit* edit, long double value) {
    edit->SetAsFloat(value);
    edit->setText(FormatNumEditValue(value, edit->hasFocus() ? edit->EditFormat() : edit->DisplayFormat()));
}

// A quantity as the edit shows it, to four decimals.
Currency QuantityOf(const TPxNumEdit* edit) {
    return Currency::FromValue(edit->AsFloat());
}

} // namespace

// Members are initialised in the order of their declaration, so m_data has to be declared before
// m_edit, which is built from it.
TfrmMenuItem::TfrmMenuItem(TfrmData& data, TMealMenuList& menu, QWidget* parent)
    : TEditorDialog(parent), m_data(data), m_menu(menu), m_edit(m_data, menu) {
    BuildControls();
    IgnoreForChanges({m_recipes, m_products});
    SetCaptions();
    m_showing = true;
    ShowPage(MenuItemProductPage);
    nteMeasures->setCurrentIndex(MeasureWeight - 1);
    ntePortionWeights->setCurrentIndex(1);
    TComboBoxTarget measures;
    MeasureList().FillComboBox(measures);
    FillBoxQuietly(cboMeasure, measures.Items);
    QStringList mealTypes;
    for (int mealType = 1; mealType <= MealTypeCount; ++mealType) {
        mealTypes << MealTypeText(mealType);
    }
    FillBoxQuietly(cboMealType, mealTypes);
    m_showing = false;
}

// A null item starts a new one in the given meal. The stored rows are taken before any editing, as
// the state at opening that SaveClicked hands on.
void TfrmMenuItem::Prepare(int mealType, TMealMenu* item) {
    m_opened = m_menu.StoredRows(m_data);
    m_opened.Take();
    m_openedItem.Clear();
    m_openedItem.MealType = mealType;
    if (item != nullptr) {
        // The opened item is kept by its contents, because ReloadMenu has to find it again by
        // kind, meal and name once the menu has been loaded anew.
        m_openedItem.Assign(*item);
    }
    m_products->Reset();
    m_recipes->Reset();
    if (item != nullptr) {
        m_edit.Start(item->MealType, item);
        ShowItem();
        return;
    }
    m_showing = true;
    // A meal type out of range is moved to the nearest one: 0 selects position 0 and 9 selects
    // position 5. Start below therefore takes the box's meal type, 1 or 6 here, and not the
    // argument.
    cboMealType->setCurrentIndex(std::clamp(mealType, 1, MealTypeCount) - 1);
    m_showing = false;
    m_edit.Start(ChosenMealType(), nullptr);
}

// With nothing selected the index is -1 and the result 0, which is no meal type.
int TfrmMenuItem::ChosenMealType() const {
    return cboMealType->currentIndex() + 1;
}

void TfrmMenuItem::ShowPage(int tag) {
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag - 1);
}

int TfrmMenuItem::CurrentPage() const {
    return ntePages->currentIndex() + 1;
}

// Choosing the open page again does nothing, so the kind is not set anew. Painting is held back
// during the switch so that the band and the page change together.
void TfrmMenuItem::SelectPage(int tag) {
    if ((tag != MenuItemRecipePage && tag != MenuItemProductPage) || tag == CurrentPage()) {
        return;
    }
    setUpdatesEnabled(false);
    ShowPage(tag);
    setUpdatesEnabled(true);
    // The choice made on the other page is dropped.
    (tag == MenuItemRecipePage ? m_products : m_recipes)->DropChoice();
    m_edit.SetKind(tag);
}

void TfrmMenuItem::MealTypeChosen() {
    m_edit.SetMealType(ChosenMealType());
    // An item being changed moves to the new meal. A new one is looked up again under the new meal type.
    if (m_edit.Changing()) {
        return;
    }
    const int kind = m_edit.Copy().ItemType;
    TItemChooser* chooser = kind == ItemKindRecipe    ? m_recipes
                            : kind == ItemKindProduct ? m_products
                                                      : nullptr;
    if (chooser != nullptr && chooser->HasChoice()) {
        Locate(kind, chooser->ChosenName());
    }
}

void TfrmMenuItem::RecipesFiltered() {
    lblOneServeGrams->setText(QStringLiteral("0"));
    ShowNumber(txtPortionsInMeal, 0);
    // The recipe box names none now.
    m_edit.Drop(ItemKindRecipe);
    ShowValues();
}

void TfrmMenuItem::ProductsFiltered() {
    m_showing = true;
    ShowProductQuantity(0);
    m_choices.Clear();
    FillBoxQuietly(cboMeasure, {});
    lblGrams_Each->setText(QStringLiteral("0"));
    m_showing = false;
    // The product box names none now, and no quantity is given.
    m_edit.Drop(ItemKindProduct);
    m_edit.SetQuantity(ItemKindProduct, Currency());
    // The figures come last, after the copy has lost its product and quantity, or they would still
    // show the old ones.
    ShowValues();
}

// The meal type goes in before the lookup. Only a taken choice refills the controls; after a
// missing or unreadable one the typed text stays and just the figures are refreshed.
void TfrmMenuItem::Locate(int itemKind, const QString& name) {
    m_edit.SetMealType(ChosenMealType());
    switch (m_edit.Choose(itemKind, name)) {
    case TItemChoice::Taken:
        ShowItem();
        return;
    case TItemChoice::Unreadable:
        ReportedRead(m_data, false);
        break;
    case TItemChoice::Missing:
        break;
    }
    ShowValues();
}

void TfrmMenuItem::ChoiceLost(int itemKind) {
    // A box whose text names no entry has no recipe or product chosen.
    m_edit.Drop(itemKind);
    ShowValues();
}

void TfrmMenuItem::ServesOrGramsChanged() {
    // Position 0 is portions and 1 is grams, stored as 1 and 2. Choosing grams thus stores 2 with
    // the quantity from txtRecipeGrams; a box with no selection counts as portions.
    const int position = std::max(cboServesOrGrams->currentIndex(), 0);
    nteServesOrGrams->setCurrentIndex(position);
    ntePortionWeights->setCurrentIndex(position);
    m_edit.SetServeOrGrams(position + 1, QuantityOf(position == 0 ? txtPortionsInMeal : txtRecipeGrams));
    ShowItem();
}

void TfrmMenuItem::QuantityTyped(int itemKind, const TPxNumEdit* edit) {
    m_edit.SetQuantity(itemKind, QuantityOf(edit));
    ShowValues();
}

void TfrmMenuItem::MeasureChanged() {
    m_edit.SetMeasure(m_choices.Chosen(cboMeasure->currentIndex()));
    // Measure types 1 to 3 map to pages 0 to 2; a type of 0 falls back to page 0.
    nteMeasures->setCurrentIndex(std::clamp(m_edit.Copy().Measure.MeasureType, 1, 3) - 1);
    m_showing = true;
    // The quantity is shown again because the new measure decides whether the edit is enabled at
    // all.
    ShowProductQuantity(m_edit.Copy().Qty.Value());
    m_showing = false;
    ShowValues();
}

void TfrmMenuItem::ShowProductQuantity(long double quantity) {
    const bool takes = TakesQuantity(m_edit.Copy().Measure);
    txtMealProduct_Qty->setEnabled(takes);
    if (takes) {
        ShowNumber(txtMealProduct_Qty, quantity);
    } else {
        // A measure that takes no quantity leaves the edit empty, so no number suggests that it
        // counts.
        txtMealProduct_Qty->clear();
    }
}

// Puts the edit copy into the controls of its page and shows that page.
void TfrmMenuItem::ShowItem() {
    const TMealMenu& copy = m_edit.Copy();
    m_showing = true;
    // A new item starts from one portion, gram or unit.
    const long double quantity = copy.Editing ? copy.Qty.Value() : 1;
    if (copy.ItemType == ItemKindRecipe) {
        m_recipes->ShowChoice(copy.RecipeSeq != 0 ? copy.Name : QString());
        const int position = std::clamp(copy.ServeOrGrams, 1, 2) - 1;
        cboServesOrGrams->setCurrentIndex(position);
        nteServesOrGrams->setCurrentIndex(position);
        ntePortionWeights->setCurrentIndex(position);
        lblOneServeGrams->setText(QString::number(copy.GramsPerServe));
        ShowNumber(txtPortionsInMeal, quantity);
        ShowNumber(txtRecipeGrams, quantity);
        ShowPage(MenuItemRecipePage);
    } else if (copy.ItemType == ItemKindProduct) {
        m_products->ShowChoice(copy.ProductSeq != 0 ? copy.Name : QString());
        nteMeasures->setCurrentIndex(std::clamp(copy.Measure.MeasureType, 1, 3) - 1);
        // A failed read is reported and leaves the measure box empty. The position is looked up
        // only after the box is filled, since it refers to the list just loaded.
        if (!ReportedRead(m_data, m_choices.Load(m_data, MeasureList(), copy.ProductSeq, copy.Measure))) {
            m_choices.Clear();
        }
        FillBoxQuietly(cboMeasure, m_choices.Texts());
        cboMeasure->setCurrentIndex(m_choices.IndexOf(copy.Measure));
        lblGrams_Each->setText(QString::number(copy.EachGrams));
        ShowProductQuantity(quantity);
        ShowPage(MenuItemProductPage);
    }
    // Unlike Prepare, this does not clamp: a meal type of 0 or 7 leaves the box without a
    // selection.
    cboMealType->setCurrentIndex(copy.MealType >= 1 && copy.MealType <= MealTypeCount ? copy.MealType - 1
                                                                                      : -1);
    m_showing = false;
    ShowValues();
}

// The energy and nutrients of the edit copy: per 100 g, per portion (recipes) and for the amount eaten.
void TfrmMenuItem::ShowValues() {
    const int kind = m_edit.Copy().ItemType;
    if (kind == ItemKindRecipe) {
        // Row numbers differ by kind: row 0 is one portion for a recipe but 100 g for a product,
        // and the amount eaten is row 2 or row 1.
        m_recipeFigures->Show(0, m_edit.PerPortion());
        m_recipeFigures->Show(1, m_edit.Per100g());
        m_recipeFigures->Show(2, m_edit.PerMenu());
    } else if (kind == ItemKindProduct) {
        m_productFigures->Show(0, m_edit.Per100g());
        m_productFigures->Show(1, m_edit.PerMenu());
    }
}

bool TfrmMenuItem::ValidateMenuItem() {
    // Zero means accepted. Any other number selects both the message and the control that gets the
    // focus.
    const int refusal = m_edit.Validate();
    if (refusal == 0) {
        return true;
    }
    Tell(m_edit.RefusalText(refusal));
    const bool recipe = m_edit.Copy().ItemType == ItemKindRecipe;
    QWidget* quantity = !recipe                                 ? txtMealProduct_Qty
                        : nteServesOrGrams->currentIndex() == 0 ? txtPortionsInMeal
                                                                : txtRecipeGrams;
    // Refusal 47 on the recipe page, for example, goes to the recipe name box, while a number not
    // listed here goes to the quantity edit in use.
    QWidget* focus = refusal == 46                    ? nullptr
                     : refusal == 55 || refusal == 47 ? (recipe ? m_recipes : m_products)->NameBox()
                     : refusal == 409                 ? cboMealType
                                                      : quantity;
    if (focus != nullptr) {
        focus->setFocus();
    }
    return false;
}

void TfrmMenuItem::SaveClicked() {
    if (!ValidateMenuItem()) {
        return;
    }
    // The window closes only after a successful save, so otherwise the entries stay open for
    // another try.
    const bool saved = SaveWatched({m_menu.Title,
                                    &m_opened,
                                    [this](QString*) { return m_edit.Save(&m_opened); },
                                    [this] { ReloadMenu(); },
                                    {},
                                    [this](const QString&) { Reported(m_data, false); }});
    if (saved) {
        accept();
    }
}

void TfrmMenuItem::ReloadMenu() {
    if (!ReportedRead(m_data, m_menu.LoadMenu(m_data, m_menu.MenuDate))) {
        return;
    }
    // Set only after a successful load. From then on even a cancelled window makes Apply return
    // true, so that the caller shows the reloaded menu.
    m_reloaded = true;
    const TMealMenu opened = m_openedItem;
    TMealMenu* stored = opened.ItemType == ItemKindRecipe ? m_menu.FindRecipe(opened.MealType, opened.Name)
                        : opened.ItemType == ItemKindProduct
                            ? m_menu.FindProduct(opened.MealType, opened.Name)
                            : nullptr;
    // When the lookup gives null, Prepare starts a new item in the same meal.
    Prepare(opened.MealType, stored);
    ShowsStoredAgain();
}

bool TfrmMenuItem::Apply(int result) {
    return result == QDialog::Accepted || m_reloaded;
}

bool EditMenuItem(int mealType, TMealMenu* item) {
    // The window keeps a reference to this menu, so CurrentMenu must not be replaced while the
    // window is open.
    TMealMenuList* menu = MenuState().CurrentMenu.get();
    if (menu == nullptr) {
        return false;
    }
    TfrmMenuItem window(TAppContext::Current().Data(), *menu, QApplication::activeWindow());
    window.Prepare(mealType, item);
    return window.Apply(window.exec());
}
