#pragma once

#include "WebRecipe.h"

#include <QByteArray>
#include <QString>

// Reads the recipe of a web page: schema.org Recipe data in JSON-LD (also inside "@graph" and with lists
// of types) or in microdata. `address` is where the page came from (kept as the recipe's address; for a
// saved file the page's own address is used when it names one). False with a message when the page is
// larger than MaxRecipePageBytes or holds no recipe data; lists longer than MaxRecipeLines are cut with a
// warning.
[[nodiscard]] bool ReadRecipePage(const QByteArray& page, const QString& address, TWebRecipe* recipe,
                                  QString* error);

// Reads a recipe from pasted text: a page's source as ReadRecipePage does, or else plain lines: the first
// is the name, the ones up to the first empty line are ingredients and the rest are the instructions.
// False with a message when the text is empty or too long.
[[nodiscard]] bool ReadRecipeText(const QString& text, TWebRecipe* recipe, QString* error);

// Reads the recipe of a saved page file (at most MaxRecipePageBytes); false with a message.
[[nodiscard]] bool ReadRecipeFile(const QString& path, TWebRecipe* recipe, QString* error);
