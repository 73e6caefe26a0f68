#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The style sheet of a report, read for the tables the report paints itself. It understands the rules a
// report template uses: selectors of element names and classes ("td", "td.num", ".odd", "tr.odd td",
// "table.grid th", lists of them separated by commas) and the properties below. Anything else is skipped.
// A heading or a table of the body starts a new page where its rule says "page-break-before: always".

// One element of the path from the table down to a piece of text: its name and classes.
struct TStyleElement {
    QString Name; // lower case
    QStringList Classes;
    Qt::Alignment AlignHint = {}; // the element's align attribute, which the rules override
};

// What the rules say about an element, with inherited values taken from its parent.
struct TElementStyle {
    // Inherited
    QString FontFamily;
    qreal FontPointSize = 0; // 0: not set
    int FontWeight = QFont::Normal;
    bool Italic = false;
    QColor Color;
    Qt::Alignment Alignment = Qt::AlignLeft;
    // Not inherited
    QColor Background; // invalid: none
    QColor BorderColor;
    bool NoBorder = false;
    qreal Padding[4] = {-1, -1, -1, -1}; // top, right, bottom, left in CSS pixels; -1: not set
    qreal MarginTop = -1;
    qreal MarginBottom = -1;
    bool PageBreakBefore = false; // the element starts a new page

    // The font at the given size in points (the base size where the rules set none).
    QFont Font() const;
};

class TReportStyleSheet {
public:
    // Adds the rules of a style sheet's text; later rules win over earlier ones of the same weight.
    void Add(const QString& css);

    // The style of the last element of the path; each element inherits from the one before it. The path's
    // first element is usually "body".
    TElementStyle Resolve(const QList<TStyleElement>& path) const;

private:
    struct TSelector {
        QList<TStyleElement> Parts; // descendants, the last one the element itself
        int Specificity = 0;
    };
    struct TRule {
        TSelector Selector;
        QList<QPair<QString, QString>> Declarations;
        int Order = 0;
    };

    static bool Matches(const TSelector& selector, const QList<TStyleElement>& path);
    void Apply(const QList<TStyleElement>& path, TElementStyle& style) const;

    QList<TRule> m_rules;
};
