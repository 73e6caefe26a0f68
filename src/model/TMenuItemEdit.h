#pragma once

#include "TMealMenu.h"

// Energy and nutrients of some amount of food.
struct TNutrientFigures {
    Currency Protein;
    Currency Fat;
    Currency Carbo;
    long double Kcal = 0;
};

// How choosing a recipe or product by name went.
enum class TItemChoice {
    Taken,     // the edit stands for it now
    Missing,   // no recipe or product has that name: nothing is chosen
    Unreadable // its values could not be read: nothing is chosen
};

// The change of one menu item, as the menu item editor makes it: a copy of the item (or a new one) that
// takes a recipe or product by name and a quantity, its figures, the check before it is saved, and the
// saving into the menu. The menu changes only in Apply.
class TMenuItemEdit {
public:
    // Reads and stores through `data`.
    TMenuItemEdit(TfrmData& data, TMealMenuList& menu) : m_data(data), m_menu(menu) {}

    // Starts on an item of the menu (changing it), or on none (a new item under the meal type, 1 to 6).
    void Start(int mealType, TMealMenu* item);
    const TMealMenu& Copy() const { return m_copy; }
    // The edit was started on an item of the menu.
    bool Changing() const { return m_changing; }

    // Turns the edit to a kind of item (recipe or product): what was chosen of the other kind is dropped.
    void SetKind(int itemKind);
    // Moves the edit to a meal type. A new item should then be chosen again by its name, since the menu may
    // have it at that meal already.
    void SetMealType(int mealType);
    // Chooses a recipe or product by name at the edit's meal type. Adding, an item of that name that the
    // menu has at the meal is the one changed; changing, the item's own recipe or product chosen again keeps
    // its quantity, and another takes its place. A new choice starts at one portion or unit, in the
    // product's own measure.
    TItemChoice Choose(int itemKind, const QString& name);
    // The name box names nothing of this kind any more.
    void Drop(int itemKind);
    // A quantity typed for a kind (ignored while the edit is of the other kind).
    void SetQuantity(int itemKind, Currency qty);
    // Recipes: portions (1) or grams (2), with the quantity given in it.
    void SetServeOrGrams(int serveOrGrams, Currency qty);
    // Products: the measure of the quantity (one of its choices, TMeasureChoices).
    void SetMeasure(const TMeasure& measure);

    // Per portion (recipes; nothing for a recipe without portions), per 100 g, and for the amount eaten.
    TNutrientFigures PerPortion() const;
    TNutrientFigures Per100g() const;
    TNutrientFigures PerMenu() const;

    // The text number of the reason the edit cannot be saved; 0 when it can.
    int Validate() const;
    // The message of a reason Validate gave.
    QString RefusalText(int textNumber) const;
    // Puts the edit into the menu: the item it stands for takes its values, or a new item is added. The item
    // also becomes the menu state's last item, so that the calendar page selects its row.
    void Apply();
    // Applies the edit and stores the menu as its date's menu (see SaveCalendarDay), comparing with the
    // stored rows as `opened` read them. When the menu cannot be stored it stays as it was before: false.
    [[nodiscard]] bool Save(TRowSnapshot* opened);

private:
    TfrmData& m_data;
    TMealMenuList& m_menu;
    TMealMenu m_copy;
    // The item of the menu that Apply changes: the one being changed, or (adding) the menu's item of the
    // recipe or product chosen at that meal; none for a new item.
    TMealMenu* m_target = nullptr;
    bool m_changing = false;
};
