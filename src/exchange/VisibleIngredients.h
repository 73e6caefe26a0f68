#pragma once

#include <gumbo.h>

#include <QStringList>

// The ingredient lines a page shows, for pages whose recipe data names the foods without their amounts:
// the list items (or table rows) of the first element whose class or id speaks of ingredients
// ("ingredient", Polish "skladnik") and whose lines give amounts. Empty when the page has no such list.
QStringList VisibleIngredients(const GumboNode* root);
// Whether any of the lines gives an amount (a digit or a fraction sign).
bool AnyAmount(const QStringList& lines);
