#pragma once

#include <QString>

class QFont;
class QTextDocument;

// Rich text kept as RTF: the subset a recipe's instructions use (font name, size, colour, bold, italic,
// underline, paragraph alignment, tabs, line breaks and paragraphs).

// Whether stored text is RTF: it starts with "{\rtf". Anything else is plain text.
bool IsRtf(const QString& text);

// The document as RTF 1 with a font table and a colour table. Non-ASCII characters are written as \uN
// escapes with a "?" for readers that do not know them; every paragraph ends with \par.
QString DocumentToRtf(const QTextDocument& document);

// Replaces the content of the document by the stored text: RTF as written by this program or by common
// word processors (unknown control words are ignored and unknown destinations skipped), or plain text when
// the text is not RTF. Malformed RTF gives whatever text could be read; the reader never fails.
void RtfToDocument(const QString& rtf, QTextDocument& document);

// The size of a font in points, rounded to half points as RTF keeps it; a font sized in pixels counts
// 96 pixels to the inch.
double FontPointSize(const QFont& font);
