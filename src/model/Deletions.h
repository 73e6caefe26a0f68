#pragma once

#include <QList>
#include <QString>

class TfrmData;

// Deleting catalogue rows and persons together with the rows that depend on them, each in one transaction.

// Recipes that use a product.
int CountRecipesUsing(TfrmData& data, int productSeq);
// Takes the product out of every recipe (recalculated without it), every menu and cycle day, then deletes it.
[[nodiscard]] bool DeleteProduct(TfrmData& data, int productSeq);
// Deletes the recipe and its ingredient rows; menu items that name it stay.
[[nodiscard]] bool DeleteRecipe(TfrmData& data, int recipeSeq);
// Deletes the person with every menu of the person: dated, special and cycle.
[[nodiscard]] bool DeletePerson(TfrmData& data, int personSeq);

// The menu days of one person that hold an item: day numbers of dated menus (0 is the special menu) and
// days of the person's cycle, each in order.
struct TMenuUse {
    QString Person;
    QList<int> Dates;
    QList<int> CycleDays;
};
// Every person's menu days that hold the item (ItemKindProduct or ItemKindRecipe), by person name.
[[nodiscard]] bool ReadMenuUses(TfrmData& data, int itemKind, int seq, QList<TMenuUse>* uses, QString* error);
// The uses one person a line, "Anna: 04.01.2027, 05.01.2027, the special menu, cycle day 3", at most
// MaxNamedMenuDays days a person and the count of the rest.
constexpr int MaxNamedMenuDays = 6;
QString MenuUsesText(const QList<TMenuUse>& uses);
