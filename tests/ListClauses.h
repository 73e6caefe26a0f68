#pragma once

#include "model/ListOrder.h"

#include <QString>

// The SQL of the main window's list orders and filters, to compare the lists arranged in memory with what the
// database returns.

// "ORDER BY ..." of the product list: the sorting column, ties by name.
QString ProductOrderClause(const TSortCaptions& captions);
// "ORDER BY ..." of the recipe list, per portion or per 100 g.
QString RecipeOrderClause(const TSortCaptions& captions, bool perServe);
// The filters: empty (everything) or the condition on a product table or recipe group key.
QString ProductFilter(int productTableSeq);
QString RecipeFilter(int groupSeq);
