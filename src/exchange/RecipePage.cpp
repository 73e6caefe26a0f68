/*
 * Turns a web page, a saved file or pasted text into a TWebRecipe. ReadRecipePage tries the
 * JSON-LD scripts in page order, then microdata, and swaps in the ingredients shown on the page
 * when the data gives no amounts. ReadRecipeFile and ReadRecipeText both go through it, and text
 * without recipe data is then read as plain lines. Finish runs last on each successful path,
 * cutting long lists and deriving Portions from Yield.
 */
#include "RecipePage.h"

#include "GumboDocument.h"
#include "HtmlText.h"
#include "JsonLdRecipe.h"
#include "MicrodataRecipe.h"
#include "VisibleIngredients.h"
#include "base/Failure.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <vector>

namespace {

// The JSON-LD scripts of the page and its own address (canonical link or og:url).
struct TPageParts {
    std::vector<QByteArray> Scripts;
    QString Address;
};

TPageParts PartsOf(const GumboNode* root) {
    TPageParts parts;
    QString ogUrl;
    // The walk keeps its own stack instead of calling itself, so a very deeply nested page cannot
    // use up the call stack.
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboTag tag = node->v.element.tag;
            if (tag == GUMBO_TAG_SCRIPT &&
                Attribute(node, "type")
                        .trimmed()
                        .compare(QLatin1String("application/ld+json"), Qt::CaseInsensitive) == 0) {
                parts.Scripts.push_back(ScriptText(node));
            } else if (tag == GUMBO_TAG_LINK && parts.Address.isEmpty() &&
                       Attribute(node, "rel").compare(QLatin1String("canonical"), Qt::CaseInsensitive) == 0) {
                parts.Address = Attribute(node, "href").trimmed();
            } else if (tag == GUMBO_TAG_META && ogUrl.isEmpty() &&
                       Attribute(node, "property") == QLatin1String("og:url")) {
                ogUrl = Attribute(node, "content").trimmed();
            }
        }
        const GumboVector* children = Children(node);
        // Children go on the stack last first, so they come off in document order. The "first
        // script" and "first link" rules depend on this.
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
        }
    }
    // og:url is only the second choice, wherever it stands in the page.
    if (parts.Address.isEmpty()) {
        parts.Address = ogUrl;
    }
    return parts;
}

// Cuts what is over the limits, with a warning, and reads the portions from the yield.
void Finish(TWebRecipe* recipe) {
    if (recipe->Ingredients.size() > MaxRecipeLines) {
        recipe->Ingredients = recipe->Ingredients.mid(0, MaxRecipeLines);
        recipe->Warnings << Caption(
                                "The page lists more ingredients than a recipe can hold: only the first %1 "
                                "were read.",
                                "Strona podaje więcej składników, niż może mieć przepis: wczytano tylko "
                                "pierwsze %1.")
                                .arg(MaxRecipeLines);
    }
    if (static_cast<int>(recipe->Steps.size()) > MaxRecipeLines) {
        recipe->Steps.resize(MaxRecipeLines);
        recipe->Warnings << Caption("The instructions were cut after %1 steps.",
                                    "Sposób przygotowania obcięto po %1 krokach.")
                                .arg(MaxRecipeLines);
    }
    // Takes the first number: "4-6 servings" gives 4, and a yield without digits gives 0. Four
    // digits at most keep toInt within range.
    static const QRegularExpression number(QStringLiteral("\\d{1,4}"));
    const QRegularExpressionMatch match = number.match(recipe->Yield);
    recipe->Portions = match.hasMatch() ? match.captured().toInt() : 0;
}

QString NoRecipeText() {
    return Caption("The page holds no recipe data (schema.org Recipe).",
                   "Strona nie zawiera danych przepisu (schema.org Recipe).");
}

} // namespace

bool ReadRecipePage(const QByteArray& page, const QString& address, TWebRecipe* recipe, QString* error) {
    // Checked before parsing, so an oversized page is never built into a tree.
    if (page.size() > MaxRecipePageBytes) {
        return Fail(error, Caption("The page is larger than %1 MB; it was not read.",
                                   "Strona jest większa niż %1 MB; nie została wczytana.")
                               .arg(MaxRecipePageBytes / (1024 * 1024)));
    }
    const TGumboDocument document(page);
    const TPageParts parts = PartsOf(document.Root());
    bool anyInvalid = false;
    bool found = false;
    // The first script that holds a recipe wins. A script with broken JSON does not end the
    // search; it only changes the message if nothing is found in the end.
    for (const QByteArray& script : parts.Scripts) {
        QJsonObject object;
        bool invalid = false;
        if (FindJsonLdRecipe(script, &object, &invalid)) {
            *recipe = RecipeFromJsonLd(object);
            found = true;
            break;
        }
        anyInvalid = anyInvalid || invalid;
    }
    if (!found && !FindMicrodataRecipe(document.Root(), recipe)) {
        return Fail(error, anyInvalid ? Caption("The recipe data of the page is not valid JSON.",
                                                "Dane przepisu na stronie nie są poprawnym JSON-em.")
                                      : NoRecipeText());
    }
    // The data may list bare names while the page shows amounts. The shown list replaces the
    // data's only when it is not empty, so ingredients already read are not lost.
    if (!AnyAmount(recipe->Ingredients)) {
        const QStringList shown = VisibleIngredients(document.Root());
        if (!shown.isEmpty()) {
            recipe->Ingredients = shown;
        }
    }
    // Data with a name or with ingredients is enough; with neither it is told as no recipe. By now
    // *recipe has been written, so a caller must not rely on it after false.
    if (recipe->Name.isEmpty() && recipe->Ingredients.isEmpty()) {
        return Fail(error, NoRecipeText());
    }
    // The address the page was fetched from wins, then the one in the recipe data, then the page's
    // own link.
    if (!address.isEmpty()) {
        recipe->Address = address;
    } else if (recipe->Address.isEmpty()) {
        recipe->Address = parts.Address;
    }
    Finish(recipe);
    return true;
}

bool ReadRecipeText(const QString& text, TWebRecipe* recipe, QString* error) {
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters. ReadRecipePage refuses the oversized text by
    // the same limit and supplies the message.
    if (bytes.size() > MaxRecipePageBytes) {
        return ReadRecipePage(bytes, QString(), recipe, error);
    }
    // A "<" may also stand in plain text, so a failed try drops its message and the lines are read
    // instead. The try may have filled part of the recipe, which is why it is emptied next.
    if (text.contains(QLatin1Char('<')) && ReadRecipePage(bytes, QString(), recipe, nullptr)) {
        return true;
    }
    *recipe = TWebRecipe();
    const QStringList lines = text.split(QLatin1Char('\n'));
    int part = 0; // 0 the name, 1 the ingredients, 2 the instructions
    for (const QString& line : lines) {
        const QString tidy = TidyText(line, MaxRecipeTextLength);
        if (tidy.isEmpty()) {
            // An empty line starts the instructions only once there is an ingredient. "Soup", "",
            // "2 eggs", "", "Boil" gives the name, one ingredient and one step; the first gap is
            // skipped.
            part = part == 1 && !recipe->Ingredients.isEmpty() ? 2 : part;
            continue;
        }
        if (part == 0) {
            recipe->Name = tidy;
            part = 1;
        } else if (part == 1) {
            recipe->Ingredients << tidy;
        } else {
            recipe->Steps.push_back({false, tidy});
        }
    }
    // Also catches empty text and a lone name, since steps cannot begin before an ingredient.
    if (recipe->Ingredients.isEmpty()) {
        return Fail(error, Caption("The text names no ingredients: give the name on the first line and one "
                                   "ingredient a line after it.",
                                   "Tekst nie podaje składników: w pierwszym wierszu podaj nazwę, a pod nią "
                                   "po jednym składniku w wierszu."));
    }
    Finish(recipe);
    return true;
}

bool ReadRecipeFile(const QString& path, TWebRecipe* recipe, QString* error) {
    QByteArray bytes;
    // No address is passed, so the recipe gets the one named in its data or in the page.
    return ReadInputFile(path, MaxRecipePageBytes, &bytes, error) &&
           ReadRecipePage(bytes, QString(), recipe, error);
}
