/*
 * Carries out the editing of one menu item on a private copy, so that the menu stays as it is
 * until Apply. Start fills the copy, Choose puts a recipe or product into it, and the setters
 * change its quantity or measure and recalculate. Validate should be asked before Apply or Save,
 * since neither of them checks the values. The pointer to the item in the menu decides whether
 * Apply overwrites an item or adds one.
 */
#include "TMenuItemEdit.h"

#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"

namespace {

// Without people there is no portion, and the test also keeps the division from a zero divisor.
// 1000 g for 4 people give 250.
int GramsPerPortion(int cookedWeight, int people) {
    return people > 0 ? static_cast<int>(RoundDivide(cookedWeight, people)) : 0;
}

} // namespace

void TMenuItemEdit::Start(int mealType, TMealMenu* item) {
    m_target = item;
    // This stays fixed for the whole edit, whereas m_target can still change in Choose while
    // adding.
    m_changing = item != nullptr;
    if (item != nullptr) {
        m_copy.Assign(*item);
        m_copy.Editing = true;
        return;
    }
    m_copy.Clear();
    m_copy.Editing = false;
    m_copy.MealType = mealType;
}

// Only the key of the other kind is cleared. The name and figures stay in the copy until something
// is chosen.
void TMenuItemEdit::SetKind(int itemKind) {
    m_copy.ItemType = itemKind;
    if (itemKind == ItemKindRecipe) {
        m_copy.ProductSeq = 0;
    } else {
        m_copy.RecipeSeq = 0;
    }
}

void TMenuItemEdit::SetMealType(int mealType) {
    m_copy.MealType = mealType;
}

TItemChoice TMenuItemEdit::Choose(int itemKind, const QString& name) {
    // Kept aside because both paths below overwrite the copy, its meal type included.
    const int mealType = m_copy.MealType;
    TMealMenu* present = nullptr;
    if (m_changing) {
        // While changing, m_target stays the item started on, even when another recipe or product
        // is chosen, so that Apply replaces that item.
        if (m_target->ItemType == itemKind && m_target->Name == name) {
            present = m_target;
        }
    } else {
        // The menu has this item at this meal already: that item is changed rather than a second added.
        present = itemKind == ItemKindRecipe ? m_menu.FindRecipe(mealType, name)
                                             : m_menu.FindProduct(mealType, name);
        // Set to null as well when the menu has no such item; otherwise Apply would overwrite the
        // item found by an earlier choice.
        m_target = present;
    }
    if (present != nullptr) {
        m_copy.Assign(*present);
        // The item in the menu may still be at its old meal, so the meal type picked in the editor
        // is put back over it.
        m_copy.MealType = mealType;
        m_copy.Editing = true;
        return TItemChoice::Taken;
    }
    // Cleared before the reading, so that a missing or unreadable name does not leave the values
    // of the previous choice in the copy.
    m_copy.Clear();
    m_copy.Editing = m_changing;
    m_copy.ItemType = itemKind;
    m_copy.MealType = mealType;
    TMenuItemValues values;
    if (!ReadItemValues(m_data, itemKind, name, values)) {
        return TItemChoice::Unreadable;
    }
    if (values.Seq == 0) {
        return TItemChoice::Missing;
    }
    const Currency one = Currency::FromWhole(1);
    if (itemKind == ItemKindRecipe) {
        // A recipe starts at a quantity of one, counted in portions, and has no measure. A product
        // passes no cooked weight or people, but its own measure and the weight of a piece.
        m_copy.SetValues(values.Name, mealType, GramsPerPortion(values.CookedWeight, values.People),
                         values.CookedWeight, values.People, Currency(), values.CarboPer100g,
                         values.FatPer100g, values.ProteinPer100g, values.KcalPer100g, 0, RecipeInPortions, 0,
                         one, nullptr, values.Seq, 0, ItemKindRecipe);
    } else {
        m_copy.SetValues(values.Name, mealType, 0, 0, 0, values.SpecificGravity, values.CarboPer100g,
                         values.FatPer100g, values.ProteinPer100g, values.KcalPer100g, 0, 0, values.EachGrams,
                         one, values.MeasureSeq, 0, values.Seq, ItemKindProduct);
    }
    return TItemChoice::Taken;
}

// Ignored for the other kind, so that emptying one name box cannot drop what was chosen in the
// other.
void TMenuItemEdit::Drop(int itemKind) {
    if (m_copy.ItemType != itemKind) {
        return;
    }
    (itemKind == ItemKindRecipe ? m_copy.RecipeSeq : m_copy.ProductSeq) = 0;
    m_copy.Calculate();
}

void TMenuItemEdit::SetQuantity(int itemKind, Currency qty) {
    // A product's quantity counts until a recipe is chosen; a recipe's only for a recipe.
    const bool recipe = m_copy.ItemType == ItemKindRecipe;
    if (recipe != (itemKind == ItemKindRecipe)) {
        return;
    }
    // The measure matters only for products. One that takes no quantity gets NoQuantity whatever
    // was typed.
    m_copy.Qty = recipe || TakesQuantity(m_copy.Measure) ? qty : NoQuantity;
    m_copy.Calculate();
}

void TMenuItemEdit::SetServeOrGrams(int serveOrGrams, Currency qty) {
    m_copy.ServeOrGrams = serveOrGrams;
    m_copy.Qty = qty;
    m_copy.Calculate();
}

void TMenuItemEdit::SetMeasure(const TMeasure& measure) {
    m_copy.Measure = measure;
    // The typed quantity is given up here, and going back to a measure that takes one does not
    // restore it.
    if (!TakesQuantity(m_copy.Measure)) {
        m_copy.Qty = NoQuantity;
    }
    m_copy.Calculate();
}

TNutrientFigures TMenuItemEdit::PerPortion() const {
    // Figures are based on the portion rounded to whole grams: 1000 g for 3 people count as 333 g,
    // so 10 g of protein per 100 g become 33.3 g.
    const int grams = GramsPerPortion(m_copy.CookedWeight, m_copy.People);
    return {m_copy.ProteinPer100g.MulDiv(grams, 100), m_copy.FatPer100g.MulDiv(grams, 100),
            m_copy.CarboPer100g.MulDiv(grams, 100),
            Currency::FromValue(static_cast<long double>(m_copy.KcalPer100g) / 100 * grams).Value()};
}

TNutrientFigures TMenuItemEdit::Per100g() const {
    return {m_copy.ProteinPer100g, m_copy.FatPer100g, m_copy.CarboPer100g, m_copy.KcalPer100g};
}

TNutrientFigures TMenuItemEdit::PerMenu() const {
    return {m_copy.Protein, m_copy.Fat, m_copy.Carbo, m_copy.Kcal.Value()};
}

// The first reason found wins. The kind and the key are tested first, because the later checks
// make sense only for a chosen item.
int TMenuItemEdit::Validate() const {
    const bool recipe = m_copy.ItemType == ItemKindRecipe;
    if (!recipe && m_copy.ItemType != ItemKindProduct) {
        return 46;
    }
    if ((recipe ? m_copy.RecipeSeq : m_copy.ProductSeq) == 0) {
        return recipe ? 55 : 47;
    }
    if (m_copy.Qty.IsZero()) {
        return recipe ? 52 : 45;
    }
    if (m_copy.Qty < Currency()) {
        return 407;
    }
    if (!m_copy.WithinLimits()) {
        return 408;
    }
    // A second line of the same recipe or product at one meal would count it twice.
    if (m_menu.FindOther(m_copy, m_target) != nullptr) {
        return 409;
    }
    return 0;
}

QString TMenuItemEdit::RefusalText(int textNumber) const {
    switch (textNumber) {
    case 408:
        // The limits are filled into the message, with the energy converted to the unit the user
        // sees.
        return LanguageText(408).arg(FormatInteger(MaxMenuItemKilograms),
                                     FormatInteger(KcalToDisplay(MaxMenuItemKcal)), EnergyUnitText());
    case 409:
        return LanguageText(409).arg(m_copy.Name);
    default:
        return LanguageText(textNumber);
    }
}

void TMenuItemEdit::Apply() {
    // The derived figures and the quantity's text are brought up to date before the copying, since
    // the menu takes them over as they stand.
    m_copy.Calculate();
    m_copy.CalculateRatios();
    m_copy.UpdateQuantityText();
    TMealMenu* target = m_target != nullptr ? m_target : &m_menu.Add(std::make_unique<TMealMenu>());
    target->Assign(m_copy);
    // The copy may carry the editing mark, which must not stay on the item in the menu.
    target->Editing = false;
    TMenuState& state = MenuState();
    state.LastMenuItemName = m_copy.Name;
    state.LastMenuItemMealType = m_copy.MealType;
}

bool TMenuItemEdit::Save(TRowSnapshot* opened) {
    TMealMenuList before;
    before.Assign(m_menu);
    // The position is remembered instead of the pointer, because restoring the menu may replace
    // its items and leave the old pointer dangling. It stays -1 for a new item.
    int target = -1;
    for (int index = 0; index < m_menu.Count(); ++index) {
        if (&m_menu.At(index) == m_target) {
            target = index;
        }
    }
    Apply();
    if (m_menu.SaveCalendarDay(m_data, opened)) {
        return true;
    }
    // Takes back what Apply did, and then points m_target at the restored item so that the edit
    // can go on.
    m_menu.Assign(before);
    m_target = target >= 0 ? &m_menu.At(target) : nullptr;
    return false;
}
