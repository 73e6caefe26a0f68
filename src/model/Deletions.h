#pragma once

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
