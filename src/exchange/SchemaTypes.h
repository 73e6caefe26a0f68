#pragma once

#include <QString>

// Whether a schema.org type names a Recipe: "Recipe", "schema:Recipe" or "https://schema.org/Recipe".
bool IsRecipeType(const QString& type);
