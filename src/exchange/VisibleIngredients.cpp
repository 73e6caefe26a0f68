/*
 * Finds the ingredient list in a parsed page by walking its Gumbo tree. VisibleIngredients visits
 * the nodes in page order and hands each element whose class or id mentions ingredients to
 * ItemLines, which collects the tidied texts of the lines below it. The first such list in which
 * AnyAmount finds a number is the answer. Both walks keep their own stack instead of recursing, so
 * their depth doesn't grow the call stack.
 */
#include "VisibleIngredients.h"

#include "GumboDocument.h"
#include "HtmlText.h"
#include "WebRecipe.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool SpeaksOfIngredients(const GumboNode* node) {
    const QString names = Attribute(node, "class") + QLatin1Char(' ') + Attribute(node, "id");
    return names.contains(QLatin1String("ingredient"), Qt::CaseInsensitive) ||
           names.contains(QLatin1String("skladnik"), Qt::CaseInsensitive);
}

// Whether a table row holds data cells, not only headings.
bool HasDataCells(const GumboNode* row) {
    const GumboVector* cells = Children(row);
    for (unsigned i = 0; cells != nullptr && i < cells->length; ++i) {
        const auto* cell = static_cast<const GumboNode*>(cells->data[i]);
        if (cell->type == GUMBO_NODE_ELEMENT && cell->v.element.tag == GUMBO_TAG_TD) {
            return true;
        }
    }
    return false;
}

// Whether the element is one line of the list: a list item, a table row with data, or one of several
// elements side by side whose class speaks of ingredients.
bool IsLine(const GumboNode* node, const QStringList& repeatedClasses) {
    if (node->type != GUMBO_NODE_ELEMENT) {
        return false;
    }
    const GumboTag tag = node->v.element.tag;
    // A lone element such as a wrapper of class "ingredients" isn't a line: it is opened and its
    // children are looked at instead.
    return tag == GUMBO_TAG_LI || tag == GUMBO_TAG_TR ||
           (SpeaksOfIngredients(node) && repeatedClasses.contains(Attribute(node, "class")));
}

// The classes that speak of ingredients and that more than one child element of the node has.
QStringList RepeatedClasses(const GumboNode* node) {
    QStringList seen;
    QStringList repeated;
    const GumboVector* children = Children(node);
    for (unsigned i = 0; children != nullptr && i < children->length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children->data[i]);
        if (child->type != GUMBO_NODE_ELEMENT || !SpeaksOfIngredients(child)) {
            continue;
        }
        // The whole attribute is compared, so "ingredient" and "ingredient last" count as two
        // different classes.
        const QString name = Attribute(child, "class");
        (seen.contains(name) ? repeated : seen) << name;
    }
    return repeated;
}

// The texts of the lines under the node, in page order (headings of groups left out).
QStringList ItemLines(const GumboNode* container) {
    QStringList lines;
    // The flag tells whether the node is a line. It is settled when the parent is opened, because
    // it depends on the siblings. The container starts as false so that it is opened even when it
    // is a list item itself.
    std::vector<std::pair<const GumboNode*, bool>> pending{{container, false}};
    // Stops only after one line more than the limit, 501 for 500, so a list that is too long
    // differs from one that just fits.
    while (!pending.empty() && lines.size() <= MaxRecipeLines) {
        const auto [node, isLine] = pending.back();
        pending.pop_back();
        if (isLine) {
            const QString line = TidyIngredient(TidyText(NodeText(node), MaxRecipeTextLength));
            if (!line.isEmpty() && !IsBoldOnly(node) &&
                (node->v.element.tag != GUMBO_TAG_TR || HasDataCells(node))) {
                lines << line;
            }
            // A line isn't opened further, so the items of a list nested in it aren't given a
            // second time.
            continue;
        }
        const QStringList repeated = RepeatedClasses(node);
        const GumboVector* children = Children(node);
        // Pushed from last to first, so that the first child is popped first and page order is
        // kept.
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            const auto* child = static_cast<const GumboNode*>(children->data[i - 1]);
            pending.emplace_back(child, IsLine(child, repeated));
        }
    }
    return lines;
}

} // namespace

bool AnyAmount(const QStringList& lines) {
    static const QRegularExpression digit(QStringLiteral("\\d|[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]"));
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) { return line.contains(digit); });
}

QStringList VisibleIngredients(const GumboNode* root) {
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        // A list without amounts doesn't end the search: its own children and the rest of the page
        // are still tried.
        if (node->type == GUMBO_NODE_ELEMENT && SpeaksOfIngredients(node)) {
            const QStringList lines = ItemLines(node);
            if (AnyAmount(lines)) {
                return lines;
            }
        }
        const GumboVector* children = Children(node);
        for (unsigned i = children == nullptr ? 0 : children->length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
        }
    }
    return {};
}
