// Feeds arbitrary bytes to the recipe page reader, as a page and as pasted text, and every ingredient line it
// finds to the line reader. Whatever the reader accepts must fit its limits: at most MaxRecipeLines lines of
// at most MaxRecipeTextLength characters, and quantities that are real amounts.

#include "base/TBaseServices.h"
#include "exchange/IngredientImport.h"
#include "exchange/RecipePage.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckRecipe(const TWebRecipe& recipe) {
    if (recipe.Ingredients.size() > MaxRecipeLines ||
        static_cast<int>(recipe.Steps.size()) > MaxRecipeLines || recipe.Name.size() > MaxRecipeTextLength ||
        recipe.Portions < 0) {
        std::abort();
    }
    for (const QString& line : recipe.Ingredients) {
        const TIngredientLine parsed = ParseIngredientLine(line);
        const TLineAmount amount = AmountOf(parsed);
        if (line.size() > MaxRecipeTextLength || !std::isfinite(parsed.Quantity) || parsed.Quantity < 0 ||
            !std::isfinite(amount.Value) || amount.Value < 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TBaseServices services;
    static const TBaseServices* const registered = (RegisterBaseServices(&services), &services);
    (void)registered;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TWebRecipe recipe;
    QString error;
    if (ReadRecipePage(bytes, QString(), &recipe, &error)) {
        CheckRecipe(recipe);
    }
    if (ReadRecipeText(QString::fromUtf8(bytes), &recipe, &error)) {
        CheckRecipe(recipe);
    }
    return 0;
}
