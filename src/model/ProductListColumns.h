#pragma once

#include "TNutrientDefinitions.h"
#include "data/ListSQL.h"

#include <QList>
#include <QString>
#include <QStringList>

// A column that the product list shows when the user asks for it: the full description of a food or the
// value of a nutrient per 100 g.
struct TProductListColumn {
    QString Code;    // as remembered: DescriptionColumnCode, a nutrient's code or SaltColumnCode
    QString Field;   // the product list's field it shows
    QString Caption; // over the column and in the menu that chooses it (the nutrient with its unit)
    TNutrientGroup Group = TNutrientGroup::Main;
    bool Text = false;      // the description: sorts as names do
    TListNutrient Nutrient; // its key is 0 for the description
};

inline const QString DescriptionColumnCode = QStringLiteral("Description");
inline const QString SaltColumnCode = QStringLiteral("Salt");

// Every column the list can show with the data file's nutrients, in the order they stand in: the description,
// then the nutrients in their order, salt after sodium.
QList<TProductListColumn> ProductListColumnChoices(const TNutrientDefinitions& nutrients);
// The columns of the codes among the choices, in the choices' order; a code of no choice is left out.
QList<TProductListColumn> ChosenProductListColumns(const QList<TProductListColumn>& choices,
                                                   const QStringList& codes);
// The codes of the columns, in order.
QStringList ColumnCodes(const QList<TProductListColumn>& columns);
// The nutrients the columns show.
QList<TListNutrient> ListNutrients(const QList<TProductListColumn>& columns);

// The codes of the columns the user chose last, from the user's settings.
QStringList RememberedProductListColumns();
// Keeps the codes for the next start; false with a message when the settings could not be written.
[[nodiscard]] bool RememberProductListColumns(const QStringList& codes, QString* error);
