#pragma once

#include <QString>

// The statements of the product and recipe lists with a filter and an order (made by the program from keys
// and fixed column names only).
QString ProductListSQL(const QString& filter, const QString& order);
QString RecipeListSQL(const QString& filter, const QString& order);
