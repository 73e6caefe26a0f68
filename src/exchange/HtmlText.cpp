/*
 * Cleans text from web pages for display. HtmlToPlainText parses markup and hands its text to
 * TidyText, which settles blanks and length; TidyIngredient works on a single line and leaves its
 * length alone.
 */
#include "HtmlText.h"

#include "GumboDocument.h"

#include <QRegularExpression>

#include <algorithm>

QString TidyText(const QString& text, int maxLength) {
    QString tidy;
    tidy.reserve(std::min<qsizetype>(text.size(), maxLength));
    // A blank still owed: it is written only before the next visible character, so blanks that end
    // the text are not added.
    bool blank = false;
    for (const QChar c : text) {
        if (tidy.size() >= maxLength) {
            break;
        }
        if (c.isSpace()) {
            blank = !tidy.isEmpty();
            continue;
        }
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            continue;
        }
        if (blank) {
            tidy += QLatin1Char(' ');
            blank = false;
        }
        tidy += c;
    }
    // A blank and a character go in together, so 4 characters can become 6 with a limit of 5.
    return tidy.left(maxLength);
}

QString HtmlToPlainText(const QString& html, int maxLength) {
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&'))) {
        return TidyText(html, maxLength);
    }
    const TGumboDocument document(html.toUtf8());
    return TidyText(NodeText(document.Root()), maxLength);
}

QString TidyIngredient(const QString& line) {
    static const QRegularExpression blankBefore(QStringLiteral("\\s+,"));
    static const QRegularExpression doubled(QStringLiteral("\\(\\(([^()]*)\\)\\)"));
    QString tidy = line;
    // Step by step, "flour , ((65 g)) *" becomes "flour, ((65 g)) *", "flour, (65 g) *" and
    // "flour, (65 g)".
    tidy.replace(blankBefore, QStringLiteral(","));
    tidy.replace(doubled, QStringLiteral("(\\1)"));
    // A footnote mark standing apart at the end points to a note elsewhere on the page.
    while (tidy.endsWith(QLatin1String(" *"))) {
        tidy.chop(2);
    }
    return tidy;
}
