/*
 * Finds a recipe marked up with microdata in a parsed Gumbo tree and turns it into a TWebRecipe.
 * FindMicrodataRecipe walks the tree to the first recipe item; RecipeOf then gathers that item's
 * properties once with Properties and reads the fields from the resulting map. Nested items, such
 * as steps or nutrition, keep their properties to themselves and are read by a further call of
 * Properties on their own element. The walks use explicit stacks, so deeply nested markup does not
 * deepen the call stack.
 */
#include "MicrodataRecipe.h"

#include "GumboDocument.h"
#include "HtmlText.h"
#include "SchemaTypes.h"

#include <QMultiMap>

#include <algorithm>
#include <vector>

namespace {

bool IsItem(const GumboNode* node) {
    // The type is checked first because `v` is a union, whose element part is valid only for
    // elements. "itemscope" counts by being present, whatever its value.
    return node->type == GUMBO_NODE_ELEMENT && gumbo_get_attribute(&node->v.element.attributes, "itemscope");
}

bool IsRecipeItem(const GumboNode* node) {
    if (!IsItem(node)) {
        return false;
    }
    // An itemtype may name several types, separated by blanks; one recipe type among them is
    // enough.
    const QStringList types = Attribute(node, "itemtype").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(types.begin(), types.end(), IsRecipeType);
}

// The elements of an item's properties, by property name, in document order: those under the item that
// no nested item owns.
QMultiMap<QString, const GumboNode*> Properties(const GumboNode* item) {
    QMultiMap<QString, const GumboNode*> properties;
    std::vector<const GumboNode*> pending;
    const auto pushChildren = [&pending](const GumboNode* node) {
        const GumboVector* children = Children(node);
        // Pushed last to first, so that the stack hands out the first child first and the walk
        // follows the document. Counting down to 1 and using i - 1 keeps the unsigned index from
        // wrapping, and a node without a child list starts at 0.
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
        }
    };
    // Starts at the children: the item's own itemprop belongs to the item around it, and its
    // itemscope would stop the walk at once.
    pushChildren(item);
    std::vector<const GumboNode*> ordered;
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        if (!Attribute(node, "itemprop").isEmpty()) {
            ordered.push_back(node);
        }
        // A nested item is itself recorded as a property, but its contents are not entered;
        // otherwise the name of a nested author would pass for the name of the recipe.
        if (!IsItem(node)) {
            pushChildren(node);
        }
    }
    // QMultiMap keeps the values of a key newest first; insert backwards to read them in document order.
    for (auto node = ordered.rbegin(); node != ordered.rend(); ++node) {
        // One element may carry several names: itemprop="name headline" files it under both.
        for (const QString& name : Attribute(*node, "itemprop").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            properties.insert(name, *node);
        }
    }
    return properties;
}

// A property's value as microdata defines it for the element's kind, its line breaks kept.
QString RawValue(const GumboNode* node) {
    const GumboTag tag = node->v.element.tag;
    const char* attribute = nullptr;
    switch (tag) {
    case GUMBO_TAG_META:
        attribute = "content";
        break;
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IFRAME:
        attribute = "src";
        break;
    case GUMBO_TAG_A:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_AREA:
        attribute = "href";
        break;
    case GUMBO_TAG_TIME:
        attribute = "datetime";
        break;
    default:
        break;
    }
    QString value = attribute == nullptr ? QString() : Attribute(node, attribute);
    if (value.isEmpty()) {
        value = Attribute(node, "content");
    }
    return value.isEmpty() ? NodeText(node) : value;
}

QString Value(const GumboNode* node) {
    return TidyText(RawValue(node), MaxRecipeTextLength);
}

QString First(const QMultiMap<QString, const GumboNode*>& properties, const char* name) {
    // Entries with the same key lie next to each other in the map, so the loop stops at the first
    // other key. An empty value is passed over, so a second image can stand in for one without an
    // address.
    for (auto found = properties.constFind(QLatin1String(name));
         found != properties.cend() && found.key() == QLatin1String(name); ++found) {
        const QString value = Value(found.value());
        if (!value.isEmpty()) {
            return value;
        }
    }
    return {};
}

QList<const GumboNode*> All(const QMultiMap<QString, const GumboNode*>& properties, const char* name) {
    // Comes in document order only because Properties inserts backwards.
    return properties.values(QLatin1String(name));
}

// The list items under an element, or none.
std::vector<const GumboNode*> ListItems(const GumboNode* node) {
    std::vector<const GumboNode*> items;
    std::vector<const GumboNode*> pending{node};
    while (!pending.empty()) {
        const GumboNode* current = pending.back();
        pending.pop_back();
        const GumboVector* children = Children(current);
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            const auto* child = static_cast<const GumboNode*>(children->data[i - 1]);
            // A list item is taken whole and not searched further, so a list nested in it adds no
            // items of its own.
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_LI) {
                items.push_back(child);
            } else {
                pending.push_back(child);
            }
        }
    }
    std::reverse(items.begin(), items.end());
    return items;
}

// Steps read from microdata are never marked as headings, unlike the sections that AddSteps reads
// from JSON-LD.
void AddStep(const QString& text, TWebRecipe* recipe) {
    const QString tidy = TidyText(text, MaxRecipeTextLength);
    if (!tidy.isEmpty()) {
        recipe->Steps.push_back({false, tidy});
    }
}

TWebRecipe RecipeOf(const GumboNode* item) {
    const QMultiMap<QString, const GumboNode*> properties = Properties(item);
    TWebRecipe recipe;
    recipe.Name = First(properties, "name");
    recipe.Yield = First(properties, "recipeYield");
    QList<const GumboNode*> ingredients = All(properties, "recipeIngredient");
    // The older property name is used only when no element carries the newer one.
    if (ingredients.isEmpty()) {
        ingredients = All(properties, "ingredients");
    }
    // An element may hold all the lines, a list item or a block each; the headings of groups of items
    // are no ingredients.
    for (const GumboNode* node : ingredients) {
        QStringList lines;
        // This `item` is a list element and hides the parameter of the same name until the loop
        // ends.
        for (const GumboNode* item : ListItems(node)) {
            if (!IsBoldOnly(item)) {
                lines << NodeText(item);
            }
        }
        // RawValue and not Value, so that the split sees the line breaks before TidyText handles
        // the text.
        for (const QString& line : lines.isEmpty() ? RawValue(node).split(QLatin1Char('\n')) : lines) {
            const QString tidy = TidyIngredient(TidyText(line, MaxRecipeTextLength));
            if (!tidy.isEmpty() && recipe.Ingredients.size() <= MaxRecipeLines) {
                recipe.Ingredients << tidy;
            }
        }
    }
    for (const GumboNode* node : All(properties, "recipeInstructions")) {
        // Items are dealt with before the search for list items, so a step that contains a list
        // stays one step.
        if (IsItem(node)) {
            // A HowToStep: its text, or all it shows.
            const QString text = First(Properties(node), "text");
            AddStep(text.isEmpty() ? Value(node) : text, &recipe);
            continue;
        }
        const std::vector<const GumboNode*> items = ListItems(node);
        // With no list items the whole element is a single step, and the loop below has nothing to
        // do.
        if (items.empty()) {
            AddStep(Value(node), &recipe);
        }
        for (const GumboNode* step : items) {
            AddStep(NodeText(step), &recipe);
        }
    }
    recipe.PrepTime = First(properties, "prepTime");
    recipe.CookTime = First(properties, "cookTime");
    recipe.TotalTime = First(properties, "totalTime");
    recipe.ImageAddress = First(properties, "image");
    const QList<const GumboNode*> nutrition = All(properties, "nutrition");
    // Only the first nutrition element is read; without one, Nutrition keeps its default value.
    if (!nutrition.isEmpty()) {
        const QMultiMap<QString, const GumboNode*> figures = Properties(nutrition.first());
        // The order must match the one in RecipeFromJsonLd, as the fields are filled by position.
        recipe.Nutrition = {First(figures, "calories"), First(figures, "proteinContent"),
                            First(figures, "fatContent"), First(figures, "carbohydrateContent")};
    }
    recipe.Address = First(properties, "url");
    return recipe;
}

} // namespace

// Goes depth first, so the recipe that starts earliest in the document wins, and an outer one
// comes before any nested in it. `recipe` is left alone when the result is false.
bool FindMicrodataRecipe(const GumboNode* root, TWebRecipe* recipe) {
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        // Lets a null root through as a tree without a recipe.
        if (node == nullptr) {
            continue;
        }
        if (IsRecipeItem(node)) {
            *recipe = RecipeOf(node);
            return true;
        }
        const GumboVector* children = Children(node);
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
        }
    }
    return false;
}
