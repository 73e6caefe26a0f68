/*
 * Parses HTML with gumbo and reads text and attributes out of the tree. TGumboDocument owns both
 * the bytes and the tree, so every node got from Root() or Children() is valid only while the
 * document lives. The free functions change nothing and accept a null node, so the result of a
 * failed lookup can be passed straight on.
 */
#include "GumboDocument.h"

#include <QStringDecoder>

#include <vector>

namespace {

QByteArray AsUtf8(const QByteArray& bytes) {
    // Bytes that are valid UTF-8 pass unchanged. A single bad sequence makes the whole text count
    // as Latin-1, where every byte is a character: a lone E9 becomes C3 A9.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes).toUtf8() : bytes;
}

bool IsBlock(GumboTag tag) {
    // Table cells are not listed, so the cells of a row stay on one line; NodeText puts a blank
    // before each instead.
    switch (tag) {
    case GUMBO_TAG_BR:
    case GUMBO_TAG_P:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
        return true;
    default:
        return false;
    }
}

} // namespace

// The bytes are kept as a member because gumbo's nodes hold pointers into the text they were
// parsed from.
TGumboDocument::TGumboDocument(const QByteArray& html) : m_utf8(AsUtf8(html)) {
    m_output = gumbo_parse_with_options(&kGumboDefaultOptions, m_utf8.constData(),
                                        static_cast<size_t>(m_utf8.size()));
}

TGumboDocument::~TGumboDocument() {
    if (m_output != nullptr) {
        // The options must be the ones used for parsing, as they carry the functions that free the
        // memory.
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
    }
}

QString Attribute(const GumboNode* node, const char* name) {
    if (node == nullptr || node->type != GUMBO_NODE_ELEMENT) {
        return {};
    }
    const GumboAttribute* attribute = gumbo_get_attribute(&node->v.element.attributes, name);
    return attribute == nullptr ? QString() : QString::fromUtf8(attribute->value);
}

const GumboVector* Children(const GumboNode* node) {
    if (node == nullptr) {
        return nullptr;
    }
    // The node's data is a union, so its type decides which member may be read; templates use the
    // element's. Text and comments have no children and give null.
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
        return &node->v.element.children;
    }
    return node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children : nullptr;
}

QString NodeText(const GumboNode* node) {
    // Without recursion: pages nest deeply.
    QString text;
    std::vector<const GumboNode*> pending{node};
    while (!pending.empty()) {
        const GumboNode* current = pending.back();
        pending.pop_back();
        if (current == nullptr) {
            continue;
        }
        switch (current->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            // Line breaks of the page's source are blanks; only the page's blocks break lines.
            text += QString::fromUtf8(current->v.text.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboTag tag = current->v.element.tag;
            if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE) {
                // Leaves before the children are queued, so nothing under a script or style gets
                // into the text.
                break;
            }
            // The break goes before the block's own text: a row with the cells "Flour" and "200 g"
            // gives a line break, then " Flour 200 g".
            if (IsBlock(tag)) {
                text += QLatin1Char('\n');
            } else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
                text += QLatin1Char(' ');
            }
            const GumboVector* children = Children(current);
            // Pushed from last to first, because the stack hands back the latest first and the
            // text must come in page order.
            for (unsigned i = children->length; i > 0; --i) {
                pending.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
            }
            break;
        }
        default:
            break;
        }
    }
    return text;
}

QByteArray ScriptText(const GumboNode* node) {
    // Only direct children are read, and line breaks stay as they are, unlike in NodeText.
    QByteArray text;
    const GumboVector* children = Children(node);
    for (unsigned i = 0; children != nullptr && i < children->length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children->data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_CDATA ||
            child->type == GUMBO_NODE_WHITESPACE) {
            text += child->v.text.text;
        }
    }
    return text;
}

bool IsBoldOnly(const GumboNode* node) {
    const GumboVector* children = Children(node);
    const GumboNode* bold = nullptr;
    for (unsigned i = 0; children != nullptr && i < children->length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children->data[i]);
        if (child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_COMMENT) {
            continue;
        }
        const bool isBold = child->type == GUMBO_NODE_ELEMENT &&
                            (child->v.element.tag == GUMBO_TAG_STRONG || child->v.element.tag == GUMBO_TAG_B);
        // Any other text or element, or a second bold one, settles it. An element with no children
        // is not a heading either, since no bold one is found.
        if (!isBold || bold != nullptr) {
            return false;
        }
        bold = child;
    }
    return bold != nullptr;
}
