#pragma once

#include "WebRecipe.h"

#include <gumbo.h>

// The first schema.org Recipe in microdata (itemscope, itemtype and itemprop attributes) under the node.
// False when there is none.
bool FindMicrodataRecipe(const GumboNode* root, TWebRecipe* recipe);
