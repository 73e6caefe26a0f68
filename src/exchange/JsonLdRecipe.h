#pragma once

#include "WebRecipe.h"

#include <QByteArray>
#include <QJsonObject>

// The first schema.org Recipe of a JSON-LD script: the script itself, an element of its list, a node of its
// "@graph" or an object nested in any of them. False when there is none; `invalid` tells whether the script
// was not JSON at all.
bool FindJsonLdRecipe(const QByteArray& script, QJsonObject* recipe, bool* invalid);
// The recipe that a JSON-LD Recipe object describes.
TWebRecipe RecipeFromJsonLd(const QJsonObject& object);
