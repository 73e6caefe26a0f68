#pragma once

#include <gumbo.h>

#include <QByteArray>
#include <QString>

// A parsed HTML document (gumbo), freed with it. Gumbo reads any bytes as HTML and never fails on broken
// markup; it wants UTF-8, so other bytes are read as Latin-1 first.
class TGumboDocument {
public:
    explicit TGumboDocument(const QByteArray& html);
    ~TGumboDocument();
    TGumboDocument(const TGumboDocument&) = delete;
    TGumboDocument& operator=(const TGumboDocument&) = delete;

    const GumboNode* Root() const { return m_output == nullptr ? nullptr : m_output->root; }

private:
    QByteArray m_utf8;
    GumboOutput* m_output = nullptr;
};

// An attribute of an element; empty when it has none.
QString Attribute(const GumboNode* node, const char* name);
// The text of a node and everything under it, scripts and styles left out: a line break where the page
// starts a block or breaks a line, other white space as it stands.
QString NodeText(const GumboNode* node);
// The children of an element or of the document; none for other nodes.
const GumboVector* Children(const GumboNode* node);
// The text of a script element as it stands in the page.
QByteArray ScriptText(const GumboNode* node);
// Whether the element holds nothing but one bold or strong element, as the heading of a group of list
// items does ("<li><strong>For the sauce</strong></li>").
bool IsBoldOnly(const GumboNode* node);
