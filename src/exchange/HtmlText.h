#pragma once

#include <QString>

// Text of markup as a reader sees it: tags dropped, character references decoded, every run of white space
// one blank, no blanks at the ends, and at most `maxLength` characters.
QString HtmlToPlainText(const QString& html, int maxLength);
// White space made single blanks and trimmed; control characters dropped; at most `maxLength` characters.
QString TidyText(const QString& text, int maxLength);
// An ingredient line tidied as a reader expects it: no blank before a comma, a note put in parentheses
// twice ("((65 g))") in them once, and no footnote mark standing apart at its end ("pretzels *").
QString TidyIngredient(const QString& line);
