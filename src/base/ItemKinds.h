#pragma once

// Item kinds of menu items and the portions-or-grams code of recipe items.
constexpr int ItemKindRecipe = 2;
constexpr int ItemKindProduct = 3;
constexpr int RecipeInPortions = 1;
constexpr int RecipeInGrams = 2;
