/*
 * Parses a small subset of CSS and works out the style of an element from its path of ancestors.
 * Adding a sheet splits it into rules and keeps all rules sorted from weakest to strongest.
 * Resolving walks the path from the outermost element inwards, passes the inherited properties
 * down, and applies the matching rules at each level, so a stronger rule simply overwrites a
 * weaker one. All sheets should be added before styles are resolved, since a result does not
 * change with later rules.
 */
#include "ReportStyleSheet.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// In points, used when no rule on the path has set a readable font size.
constexpr qreal DefaultPointSize = 10;

// Splits one part of a selector, such as "td.num.total", into the name "td" and the classes "num"
// and "total". An empty name, from "*" or ".num", matches any element.
TStyleElement ReadCompound(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('.'));
    TStyleElement element;
    element.Name = pieces.first().trimmed().toLower();
    if (element.Name == QLatin1String("*")) {
        element.Name.clear();
    }
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (!pieces.at(i).isEmpty()) {
            element.Classes << pieces.at(i).trimmed();
        }
    }
    return element;
}

// The element must have all the wanted classes but may have more. Class names are compared with
// their case, while element names were lowered beforehand.
bool ElementMatches(const TStyleElement& wanted, const TStyleElement& element) {
    if (!wanted.Name.isEmpty() && wanted.Name != element.Name) {
        return false;
    }
    return std::all_of(wanted.Classes.cbegin(), wanted.Classes.cend(),
                       [&](const QString& name) { return element.Classes.contains(name); });
}

// A length in CSS pixels ("4px", "4", "3pt"); -1 when it is not one.
qreal Pixels(const QString& value) {
    static const QRegularExpression length(QStringLiteral("^(-?[0-9.]+)\\s*(px|pt)?$"));
    const QRegularExpressionMatch match = length.match(value.trimmed().toLower());
    if (!match.hasMatch()) {
        return -1;
    }
    const qreal number = match.captured(1).toDouble();
    // CSS counts 96 pixels and 72 points to the inch, so "3pt" gives 4 pixels.
    return match.captured(2) == QLatin1String("pt") ? number * 96.0 / 72.0 : number;
}

// Sides are stored as top, right, bottom, left. With "4px 8px" the second row of the table
// applies: top and bottom take 4, right and left take 8. Sizes after the fourth are ignored.
void SetPadding(TElementStyle& style, const QString& value) {
    const QStringList parts = value.simplified().split(QLatin1Char(' '));
    QList<qreal> sizes;
    for (const QString& part : parts) {
        sizes << Pixels(part);
    }
    // CSS shorthand: one, two, three or four sizes.
    const int index[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    const auto count = std::min<qsizetype>(sizes.size(), 4);
    for (int side = 0; side < 4 && count > 0; ++side) {
        style.Padding[side] = sizes.at(index[count - 1][side]);
    }
}

// Sets the one field a declaration stands for; properties not listed here are ignored. The
// property name must already be in lower case, as Add leaves it.
void Declare(TElementStyle& style, const QString& property, const QString& value) {
    const QString lower = value.trimmed().toLower();
    if (property == QLatin1String("font-family")) {
        // Uses the unlowered value to keep the case of the name, and takes only the first family
        // of the list.
        style.FontFamily = value.split(QLatin1Char(',')).first().remove(QLatin1Char('"')).trimmed();
    } else if (property == QLatin1String("font-size")) {
        const qreal pixels = Pixels(lower);
        // Sizes in other units, such as "1.2em", read as -1 and leave the inherited size in place.
        // "16px" becomes 12 points.
        if (pixels > 0) {
            style.FontPointSize = pixels * 72.0 / 96.0;
        }
    } else if (property == QLatin1String("font-weight")) {
        // Numbers from 600 up count as bold and lower positive ones as normal. A word that is
        // neither converts to 0 and changes nothing.
        if (lower == QLatin1String("bold") || lower.toInt() >= 600) {
            style.FontWeight = QFont::Bold;
        } else if (lower == QLatin1String("normal") || lower.toInt() > 0) {
            style.FontWeight = QFont::Normal;
        }
    } else if (property == QLatin1String("font-style")) {
        // Any other value, such as "normal", switches an inherited italic off.
        style.Italic = lower == QLatin1String("italic") || lower == QLatin1String("oblique");
    } else if (property == QLatin1String("color")) {
        style.Color = QColor(lower);
    } else if (property == QLatin1String("background-color") || property == QLatin1String("background")) {
        // A value QColor cannot read leaves the background invalid, which table cells treat as
        // having none.
        style.Background = QColor(lower);
    } else if (property == QLatin1String("text-align")) {
        if (lower == QLatin1String("right")) {
            style.Alignment = Qt::AlignRight;
        } else if (lower == QLatin1String("center")) {
            style.Alignment = Qt::AlignHCenter;
        } else if (lower == QLatin1String("left")) {
            style.Alignment = Qt::AlignLeft;
        }
    } else if (property == QLatin1String("border-color")) {
        style.BorderColor = QColor(lower);
    } else if (property == QLatin1String("border-style")) {
        style.NoBorder = lower == QLatin1String("none");
    } else if (property == QLatin1String("padding")) {
        SetPadding(style, lower);
    } else if (property.startsWith(QLatin1String("padding-"))) {
        static const QStringList sides = {QStringLiteral("top"), QStringLiteral("right"),
                                          QStringLiteral("bottom"), QStringLiteral("left")};
        // Skips the 8 characters of "padding-". The order of the list must match the order of the
        // Padding array.
        const qsizetype side = sides.indexOf(property.mid(8));
        if (side >= 0) {
            style.Padding[side] = Pixels(lower);
        }
    } else if (property == QLatin1String("margin-top")) {
        style.MarginTop = Pixels(lower);
    } else if (property == QLatin1String("margin-bottom")) {
        style.MarginBottom = Pixels(lower);
    } else if (property == QLatin1String("page-break-before") || property == QLatin1String("break-before")) {
        // Other values reset the flag, so a stronger rule can undo the break of a weaker one.
        style.PageBreakBefore = lower == QLatin1String("always") || lower == QLatin1String("page");
    }
}

} // namespace

// Unset fields fall back to a fixed family and the default size, so the font is usable even when
// no sheet was added.
QFont TElementStyle::Font() const {
    QFont font(FontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : FontFamily);
    font.setPointSizeF(FontPointSize > 0 ? FontPointSize : DefaultPointSize);
    font.setWeight(static_cast<QFont::Weight>(FontWeight));
    font.setItalic(Italic);
    return font;
}

// May be called once per sheet; the rules add up. Text that does not have the form of a rule is
// passed over without an error.
void TReportStyleSheet::Add(const QString& css) {
    QString text = css;
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.remove(comments);
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    for (auto match = rule.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QList<QPair<QString, QString>> declarations;
        for (const QString& declaration : found.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            // Splits at the first colon, so a value may contain more of them. A declaration
            // without a property name is dropped.
            if (colon > 0) {
                declarations.append(
                    {declaration.left(colon).trimmed().toLower(), declaration.mid(colon + 1).trimmed()});
            }
        }
        for (const QString& selectorText : found.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            TSelector selector;
            for (const QString& compound : selectorText.simplified().split(QLatin1Char(' '))) {
                const TStyleElement part = ReadCompound(compound);
                selector.Parts << part;
                // A class weighs 10, an element name 1 and "*" nothing, so "table.list td" has 11
                // + 1 = 12 and beats "table td" with 2.
                selector.Specificity += 10 * int(part.Classes.size()) + (part.Name.isEmpty() ? 0 : 1);
            }
            if (!selector.Parts.isEmpty()) {
                // Each selector of a comma list becomes a rule of its own with its own weight. The
                // number of rules so far serves as the order and keeps growing across sheets.
                m_rules.append({selector, declarations, int(m_rules.size())});
            }
        }
    }
    // Weakest first, and earlier before later at equal weight. Apply relies on this, as it lets
    // the last matching rule win.
    std::stable_sort(m_rules.begin(), m_rules.end(), [](const TRule& a, const TRule& b) {
        return a.Selector.Specificity != b.Selector.Specificity
                   ? a.Selector.Specificity < b.Selector.Specificity
                   : a.Order < b.Order;
    });
}

// The last part of the selector must match the element itself. Parts must not be empty, which Add
// ensures.
bool TReportStyleSheet::Matches(const TSelector& selector, const QList<TStyleElement>& path) {
    if (path.isEmpty() || !ElementMatches(selector.Parts.last(), path.last())) {
        return false;
    }
    // The other parts match ancestors, in order, each further up than the one after it.
    qsizetype ancestor = path.size() - 1;
    for (qsizetype part = selector.Parts.size() - 2; part >= 0; --part) {
        // Moves up before testing, so two parts never match the same ancestor. For "table b" and
        // the path body, table, tr, td, b, the search passes td and tr and stops at table.
        do {
            --ancestor;
        } while (ancestor >= 0 && !ElementMatches(selector.Parts.at(part), path.at(ancestor)));
        if (ancestor < 0) {
            return false;
        }
    }
    return true;
}

// Declarations are applied in their written order, so a property repeated within a rule takes its
// last value.
void TReportStyleSheet::Apply(const QList<TStyleElement>& path, TElementStyle& style) const {
    for (const TRule& rule : m_rules) {
        if (Matches(rule.Selector, path)) {
            for (const auto& [property, value] : rule.Declarations) {
                Declare(style, property, value);
            }
        }
    }
}

// Returns the style of the last element of the path; an empty path gives the default style in
// black.
TElementStyle TReportStyleSheet::Resolve(const QList<TStyleElement>& path) const {
    TElementStyle style;
    style.Color = QColor(Qt::black);
    for (qsizetype depth = 1; depth <= path.size(); ++depth) {
        const QList<TStyleElement> upTo = path.first(depth);
        // Starts afresh at each level and copies only what is inherited. Background, padding,
        // margins, border settings and page breaks stay with the element that set them.
        TElementStyle own;
        own.FontFamily = style.FontFamily;
        own.FontPointSize = style.FontPointSize;
        own.FontWeight = style.FontWeight;
        own.Italic = style.Italic;
        own.Color = style.Color;
        own.Alignment = style.Alignment;
        const QString& name = upTo.last().Name;
        // Built-in defaults come before the align attribute, and both come before the rules. A th
        // is thus centred unless its align attribute says otherwise, and a text-align rule
        // overrides either.
        if (name == QLatin1String("th") || name == QLatin1String("b") || name == QLatin1String("strong")) {
            own.FontWeight = QFont::Bold;
        }
        if (name == QLatin1String("th")) {
            own.Alignment = Qt::AlignHCenter;
        }
        if (name == QLatin1String("i") || name == QLatin1String("em")) {
            own.Italic = true;
        }
        if (upTo.last().AlignHint != Qt::Alignment()) {
            own.Alignment = upTo.last().AlignHint;
        }
        Apply(upTo, own);
        style = own;
    }
    return style;
}
