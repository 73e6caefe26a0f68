/*
 * Turns a filled HTML template into an ordered list of blocks, each holding either a text document
 * or a table. A small tokenizer walks the markup. The head is read first, because its style sheets
 * must be loaded before any table resolves a style. One tokenizer then runs over the body and is
 * shared with the table reader, which consumes a whole table and leaves the position just after
 * it. Text between tables and headings is cut out by position and handed to QTextDocument as HTML,
 * while tables become rows, cells and styled runs.
 */
#include "ReportSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <utility>

namespace {

// Style sheets beside the template are small; anything larger is not one.
constexpr qint64 MaxStyleSheetSize = 1024 * 1024;

// A tag of the markup, or the text between two tags.
struct TToken {
    // False for a text token, which uses Text, Begin and End only; a tag uses Name, Closing and
    // Attributes instead.
    bool IsTag = false;
    bool Closing = false;
    QString Name; // lower case
    QHash<QString, QString> Attributes;
    QString Text; // of a text token, entities not yet decoded
    // Begin and End are offsets into the whole markup, End being one past the last character, so a
    // caller can cut the stretch between two tokens out of the source unchanged.
    qsizetype Begin = 0;
    qsizetype End = 0;
};

// Decodes in a single pass, so decoded text is not decoded again: "&amp;lt;" gives "&lt;", not
// "<". An entity that is unknown or malformed stays in the text as written.
QString DecodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) {
        return text;
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xA0))},
    };
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a "&" looks for a closing ";". The limit of 10 still admits the longest code point,
        // "&#x10FFFF;", whose ";" is 9 places after the "&", and keeps a lone "&" from pairing
        // with a distant semicolon.
        const qsizetype end = text.at(i) == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (end > i && end - i <= 10) {
            const QString name = text.mid(i + 1, end - i - 1);
            bool ok = false;
            uint code = 0;
            if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X"))) {
                code = name.mid(2).toUInt(&ok, 16);
            } else if (name.startsWith(QLatin1Char('#'))) {
                code = name.mid(1).toUInt(&ok, 10);
            }
            // Zero and values above the last Unicode code point are refused. For "&#x41;" the name
            // is "#x41", the code is 0x41 and "A" is added. A code above 0xFFFF becomes a
            // surrogate pair, which is why fromUcs4 is used rather than a QChar.
            if (ok && code > 0 && code <= 0x10FFFF) {
                decoded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                // Moves to the ";", and the loop's own increment then steps past it.
                i = end;
                continue;
            }
            if (const auto found = named.constFind(name); found != named.cend()) {
                decoded += *found;
                i = end;
                continue;
            }
        }
        decoded += text.at(i);
    }
    return decoded;
}

// Reads the markup token by token: tags with their attributes, comments skipped, text as it stands.
class TTokenizer {
public:
    // Keeps a reference to the markup, not a copy, so the string must outlive the tokenizer.
    // Reading may start in the middle, as it does for the body.
    TTokenizer(const QString& html, qsizetype from) : m_html(html), m_at(from) {}

    // Where the next token starts.
    qsizetype Position() const { return m_at; }

    // Returns false only at the end of the markup. Each pass moves the position forward, so broken
    // markup cannot stall the loop.
    bool Next(TToken& token) {
        while (m_at < m_html.size()) {
            if (m_html.at(m_at) != QLatin1Char('<')) {
                return ReadText(token);
            }
            // Tested before ReadTag, which accepts "!" in a name and would take a comment for a
            // tag. A comment that is never closed swallows the rest of the markup.
            if (m_html.mid(m_at, 4) == QLatin1String("<!--")) {
                const qsizetype end = m_html.indexOf(QLatin1String("-->"), m_at + 4);
                m_at = end < 0 ? m_html.size() : end + 3;
                continue;
            }
            // ReadTag leaves the position alone when it fails. In "a < b" the "<" therefore
            // becomes a text token of its own, followed by another for " b".
            if (ReadTag(token)) {
                return true;
            }
            // A "<" that starts no tag is text.
            token = TToken();
            token.Begin = m_at;
            token.Text = QStringLiteral("<");
            token.End = ++m_at;
            return true;
        }
        return false;
    }

private:
    // Called only when the current character is not "<", so the token has at least one character.
    // Without a later "<" it runs to the end of the markup.
    bool ReadText(TToken& token) {
        token = TToken();
        token.Begin = m_at;
        qsizetype end = m_html.indexOf(QLatin1Char('<'), m_at);
        if (end < 0) {
            end = m_html.size();
        }
        token.Text = m_html.mid(m_at, end - m_at);
        token.End = m_at = end;
        return true;
    }

    // Reads the tag at the current "<", or returns false without moving when no name follows. "!"
    // counts as part of a name so that a doctype is consumed as a tag and does not show up as
    // text.
    bool ReadTag(TToken& token) {
        qsizetype at = m_at + 1;
        const bool closing = at < m_html.size() && m_html.at(at) == QLatin1Char('/');
        if (closing) {
            ++at;
        }
        const qsizetype nameStart = at;
        while (at < m_html.size() &&
               (m_html.at(at).isLetterOrNumber() || m_html.at(at) == QLatin1Char('!'))) {
            ++at;
        }
        if (at == nameStart) {
            return false;
        }
        token = TToken();
        token.IsTag = true;
        token.Closing = closing;
        token.Begin = m_at;
        token.Name = m_html.mid(nameStart, at - nameStart).toLower();
        while (at < m_html.size() && m_html.at(at) != QLatin1Char('>')) {
            // The slash is skipped like a space, so "<br/>" reads the same as "<br>".
            if (m_html.at(at).isSpace() || m_html.at(at) == QLatin1Char('/')) {
                ++at;
                continue;
            }
            const qsizetype attributeStart = at;
            while (at < m_html.size() && !m_html.at(at).isSpace() && m_html.at(at) != QLatin1Char('=') &&
                   m_html.at(at) != QLatin1Char('>')) {
                ++at;
            }
            // Attribute names are lowered, so lookups elsewhere must use lower case. When an
            // attribute is repeated, the last value replaces the earlier ones.
            const QString attribute = m_html.mid(attributeStart, at - attributeStart).toLower();
            QString value;
            if (at < m_html.size() && m_html.at(at) == QLatin1Char('=')) {
                ++at;
                if (at < m_html.size() &&
                    (m_html.at(at) == QLatin1Char('"') || m_html.at(at) == QLatin1Char('\''))) {
                    const QChar quote = m_html.at(at);
                    // A quoted value may contain ">" or spaces. Without its closing quote the
                    // value takes the rest of the markup, and `at` ends one past the size.
                    const qsizetype end = m_html.indexOf(quote, at + 1);
                    const qsizetype stop = end < 0 ? m_html.size() : end;
                    value = m_html.mid(at + 1, stop - at - 1);
                    at = stop + 1;
                } else {
                    const qsizetype valueStart = at;
                    while (at < m_html.size() && !m_html.at(at).isSpace() &&
                           m_html.at(at) != QLatin1Char('>')) {
                        ++at;
                    }
                    value = m_html.mid(valueStart, at - valueStart);
                }
            }
            token.Attributes.insert(attribute, DecodeEntities(value));
        }
        // Steps over the ">" and caps the result, because an unfinished tag or quote can leave
        // `at` at or beyond the end.
        token.End = m_at = std::min(at + 1, m_html.size());
        return true;
    }

    const QString& m_html;
    qsizetype m_at;
};

// Percent and Pixels read the same width attribute and at most one of them is non-zero: "50%"
// gives 50 and 0, "120" gives 0 and 120. A missing or unreadable width gives 0 in both, meaning
// not set.
qreal Percent(const QString& width) {
    return width.trimmed().endsWith(QLatin1Char('%')) ? width.trimmed().chopped(1).toDouble() : 0;
}

qreal Pixels(const QString& width) {
    return width.trimmed().endsWith(QLatin1Char('%')) ? 0 : width.trimmed().toDouble();
}

// Reduces a tag to what style rules can match: its name, its classes and its align attribute.
// Other align values, such as "justify", set no hint, so the alignment comes from the parent or
// the style sheet.
TStyleElement Element(const TToken& tag) {
    TStyleElement element;
    element.Name = tag.Name;
    element.Classes = tag.Attributes.value(QStringLiteral("class"))
                          .simplified()
                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString align = tag.Attributes.value(QStringLiteral("align")).toLower();
    if (align == QLatin1String("right")) {
        element.AlignHint = Qt::AlignRight;
    } else if (align == QLatin1String("center") || align == QLatin1String("middle")) {
        element.AlignHint = Qt::AlignHCenter;
    } else if (align == QLatin1String("left")) {
        element.AlignHint = Qt::AlignLeft;
    }
    return element;
}

// These elements have no closing tag. Putting one on the style path would leave it open until its
// cell ends.
bool IsVoid(const QString& name) {
    static const QStringList names = {QStringLiteral("br"),   QStringLiteral("img"),  QStringLiteral("hr"),
                                      QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("input"),
                                      QStringLiteral("col"),  QStringLiteral("wbr")};
    return names.contains(name);
}

// Matches h1 to h6. The range test on the second character keeps "hr" out.
bool IsHeading(const QString& name) {
    return name.size() == 2 && name.at(0) == QLatin1Char('h') && name.at(1) >= QLatin1Char('1') &&
           name.at(1) <= QLatin1Char('6');
}

// Reads one table of the body, from its <table> tag to the matching </table>.
class TTableReader {
public:
    // Both arguments are held by reference and must outlive the reader. The sheet must be complete
    // before Read is called, since resolved styles are cached.
    TTableReader(const TReportStyleSheet& sheet, const QList<QPair<QString, QString>>& plainTexts)
        : m_sheet(sheet), m_plainTexts(plainTexts) {}

    // Reads the tokens after the table's opening tag; stops after its closing tag or at the end.
    std::unique_ptr<TReportTable> Read(const TToken& tableTag, TTokenizer& tokens) {
        m_table = std::make_unique<TReportTable>();
        // Both caches hold indices into the Styles of the current table, so entries left from the
        // previous table would point at the wrong styles.
        m_cellStyles.clear(); // the styles of each table are its own
        m_runStyles.clear();
        m_path = {TStyleElement{QStringLiteral("body"), {}, {}}, Element(tableTag)};
        m_table->Style = m_sheet.Resolve(m_path);
        m_table->WidthPercent = Percent(tableTag.Attributes.value(QStringLiteral("width")));
        m_table->WidthPixels = Pixels(tableTag.Attributes.value(QStringLiteral("width")));
        m_table->Border = tableTag.Attributes.value(QStringLiteral("border")).toDouble();
        if (tableTag.Attributes.contains(QStringLiteral("cellpadding"))) {
            m_table->CellPadding = tableTag.Attributes.value(QStringLiteral("cellpadding")).toDouble();
        }
        bool inHead = false;
        // The caller has already consumed the opening tag, so the count starts at 0. A nested
        // table raises it to 1 and back to 0, and the matching </table> takes it to -1, which ends
        // the loop.
        int nested = 0;
        TToken token;
        while (tokens.Next(token)) {
            if (!token.IsTag) {
                // Text outside a cell, such as the line breaks between rows, is dropped.
                if (m_cell != nullptr) {
                    AddText(DecodeEntities(token.Text));
                }
                continue;
            }
            if (token.Name == QLatin1String("table")) {
                // A table in a cell shows as its text, a line to each of its rows.
                nested += token.Closing ? -1 : 1;
                if (nested < 0) {
                    break;
                }
                EndLine();
                continue;
            }
            // Inside a nested table only its text and row ends count. Its other tags are skipped
            // so that its cells and rows do not end those of the outer table.
            if (nested > 0) {
                if (token.Name == QLatin1String("tr") && token.Closing) {
                    EndLine();
                }
                continue;
            }
            if (token.Name == QLatin1String("thead")) {
                // Header rows must be the first rows of the table, as HeaderRows is only a count.
                // A <thead> that comes after a body row is therefore read as ordinary rows.
                inHead = !token.Closing && m_table->Rows.size() == m_table->HeaderRows;
            } else if (token.Name == QLatin1String("tbody") || token.Name == QLatin1String("tfoot")) {
                inHead = false;
            } else if (token.Name == QLatin1String("tr")) {
                // Both an opening and a closing tag end the current row, so a missing </tr> does
                // no harm. Cells work the same way below.
                EndRow();
                if (!token.Closing) {
                    StartRow(token, inHead);
                }
            } else if (token.Name == QLatin1String("td") || token.Name == QLatin1String("th")) {
                EndCell();
                if (!token.Closing) {
                    // A cell outside any row gets one. The empty token is not a tag, which makes
                    // StartRow use a plain "tr" element.
                    if (m_row == nullptr) {
                        StartRow(TToken(), inHead);
                    }
                    StartCell(token);
                }
            } else if (m_cell != nullptr) {
                Inline(token);
            }
        }
        // Ends a row left open by missing tags and clears the row and cell pointers, which would
        // otherwise still point into the table being handed to the caller.
        EndRow();
        return std::move(m_table);
    }

private:
    // Needs the previous row ended first: appending may move the rows in memory, which would leave
    // an old m_row or m_cell dangling.
    void StartRow(const TToken& tag, bool inHead) {
        m_table->Rows.append(TReportRow());
        m_row = &m_table->Rows.last();
        if (inHead) {
            m_table->HeaderRows = int(m_table->Rows.size());
        }
        TStyleElement row = tag.IsTag ? Element(tag) : TStyleElement{QStringLiteral("tr"), {}, {}};
        // Cuts the path back to body and table before adding this row.
        m_path.resize(2);
        m_path.append(row);
        m_rowKey = Key(row);
    }

    // Does nothing harmful when no row is open, so callers need not check.
    void EndRow() {
        EndCell();
        m_row = nullptr;
        m_path.resize(std::min<qsizetype>(m_path.size(), 3));
    }

    // Needs an open row. The cell's style is looked up by the row's and the cell's keys together,
    // so a table of thousands of like rows resolves each combination only once.
    void StartCell(const TToken& tag) {
        m_row->Cells.append(TReportCell());
        m_cell = &m_row->Cells.last();
        // Spans within the limits a web page keeps to.
        m_cell->ColumnSpan =
            std::clamp(tag.Attributes.value(QStringLiteral("colspan"), QStringLiteral("1")).toInt(), 1, 1000);
        m_cell->RowSpan = std::clamp(
            tag.Attributes.value(QStringLiteral("rowspan"), QStringLiteral("1")).toInt(), 1, 65534);
        m_cell->WidthPercent = Percent(tag.Attributes.value(QStringLiteral("width")));
        m_cell->WidthPixels = Pixels(tag.Attributes.value(QStringLiteral("width")));
        m_path.resize(3);
        m_path.append(Element(tag));
        // Elements from this index on are inline elements inside the cell. Closing tags may remove
        // those, but not the cell itself or its ancestors.
        m_cellDepth = m_path.size();
        const QString key = m_rowKey + Key(m_path.last());
        auto found = m_cellStyles.constFind(key);
        if (found == m_cellStyles.cend()) {
            // A row's background shows through its cells that have none.
            TElementStyle style = m_sheet.Resolve(m_path);
            if (!style.Background.isValid()) {
                // Backgrounds are not inherited by Resolve, so the row's is fetched here from the
                // path's first three elements: body, table and row.
                style.Background = m_sheet.Resolve(m_path.first(3)).Background;
            }
            m_table->Styles.append(style);
            found = m_cellStyles.insert(key, int(m_table->Styles.size() - 1));
        }
        m_cell->Style = *found;
        // Forgets the run style and the pending space of the previous cell, so neither carries
        // over into this one.
        m_runStyle = -1;
        m_pendingSpace = false;
    }

    // Also drops inline elements that were never closed, so an unclosed <b> does not make the next
    // cell bold.
    void EndCell() {
        m_cell = nullptr;
        if (m_path.size() > 3) {
            m_path.resize(3);
        }
    }

    // Handles a tag inside a cell: it breaks the line, is ignored, or changes the path and with it
    // the style of the text that follows.
    void Inline(const TToken& tag) {
        if (tag.Name == QLatin1String("br")) {
            AddBreak();
            return;
        }
        if (tag.Name == QLatin1String("p") || tag.Name == QLatin1String("div") ||
            tag.Name == QLatin1String("li")) {
            // These elements only break lines and do not join the path. The test keeps a cell that
            // opens with <p> from starting with an empty line.
            if (!m_cell->Text.isEmpty()) {
                AddBreak();
            }
            return;
        }
        if (IsVoid(tag.Name)) {
            return;
        }
        if (!tag.Closing) {
            m_path.append(Element(tag));
            m_runStyle = -1;
            return;
        }
        // Closes the innermost open element of that name within the cell.
        for (qsizetype i = m_path.size() - 1; i >= m_cellDepth; --i) {
            if (m_path.at(i).Name == tag.Name) {
                // Removes the matched element and everything opened inside it, so "<b><i>x</b>"
                // ends both. A closing tag with no match in the cell changes nothing.
                m_path.resize(i);
                m_runStyle = -1;
                break;
            }
        }
    }

    // Index in the table's styles for text at the current path. m_runStyle keeps it until the path
    // changes, so each change of the path must reset it to -1.
    int RunStyle() {
        if (m_runStyle >= 0) {
            return m_runStyle;
        }
        QString key;
        // Starts at the row, because body and table are the same for every run in this table.
        for (qsizetype i = 2; i < m_path.size(); ++i) {
            key += Key(m_path.at(i));
        }
        auto found = m_runStyles.constFind(key);
        if (found == m_runStyles.cend()) {
            m_table->Styles.append(m_sheet.Resolve(m_path));
            found = m_runStyles.insert(key, int(m_table->Styles.size() - 1));
        }
        m_runStyle = *found;
        return m_runStyle;
    }

    // Runs cover the cell's text without gaps or overlap, and neighbouring pieces of one style
    // share a run. "Total <b>5</b>" gives the text "Total 5" with runs at 0, length 5, and at 5,
    // length 2; the space goes with the bold text.
    void Append(const QString& text) {
        const int style = RunStyle();
        if (m_cell->Runs.isEmpty() || m_cell->Runs.last().Style != style) {
            m_cell->Runs.append(TTextRun{int(m_cell->Text.size()), 0, style});
        }
        m_cell->Text += text;
        m_cell->Runs.last().Length += int(text.size());
    }

    // Placeholders are replaced before whitespace is collapsed, so line breaks in a plain text
    // also become single spaces. A placeholder is found only when it lies whole within one text
    // token.
    void AddText(QString text) {
        for (const auto& [placeholder, plain] : m_plainTexts) {
            text.replace(placeholder, plain);
        }
        QString collapsed;
        for (const QChar c : text) {
            // No-break spaces are kept as characters. Other whitespace is only remembered, and is
            // written when a visible character follows, possibly in a later token.
            if (c.isSpace() && c != QChar(0xA0)) {
                m_pendingSpace = true;
                continue;
            }
            // The last text written so far, whether from this token or an earlier one. With
            // nothing before it, or a line break, the pending space is dropped, so lines never
            // start with one.
            const QString& before = collapsed.isEmpty() ? m_cell->Text : collapsed;
            if (m_pendingSpace && !before.isEmpty() && !before.endsWith(QChar::LineSeparator)) {
                collapsed += QLatin1Char(' ');
            }
            m_pendingSpace = false;
            collapsed += c;
        }
        // A token of whitespace alone adds no run but leaves the space pending for the next token.
        if (!collapsed.isEmpty()) {
            Append(collapsed);
        }
    }

    // Ends the cell's line unless it is empty.
    void EndLine() {
        if (m_cell != nullptr && !m_cell->Text.isEmpty() && !m_cell->Text.endsWith(QChar::LineSeparator)) {
            AddBreak();
        }
    }

    void AddBreak() {
        if (m_cell != nullptr) {
            Append(QString(QChar::LineSeparator));
            m_pendingSpace = false;
        }
    }

    // Text form of what a style rule can depend on. A plain row gives "tr./0 " and a right-aligned
    // td of class num gives "td.num/2 ", 2 being the value of Qt::AlignRight.
    static QString Key(const TStyleElement& element) {
        return element.Name + QLatin1Char('.') + element.Classes.join(QLatin1Char('.')) + QLatin1Char('/') +
               QString::number(int(element.AlignHint)) + QLatin1Char(' ');
    }

    const TReportStyleSheet& m_sheet;
    const QList<QPair<QString, QString>>& m_plainTexts;
    std::unique_ptr<TReportTable> m_table;
    QList<TStyleElement> m_path; // body, table, row, cell, inline elements
    // Points into the table being built; null between rows, as m_cell is between cells.
    TReportRow* m_row = nullptr;
    TReportCell* m_cell = nullptr;
    qsizetype m_cellDepth = 0;
    QString m_rowKey;
    QHash<QString, int> m_cellStyles;
    QHash<QString, int> m_runStyles;
    int m_runStyle = -1;
    // Whitespace was read but not yet written.
    bool m_pendingSpace = false;
};

// The style sheets of the head: linked files in the template's folder and <style> elements.
void ReadStyleSheets(const QString& head, const QString& folder, TReportStyleSheet& sheet) {
    TTokenizer tokens(head, 0);
    TToken token;
    bool inStyle = false;
    // Sheets are added in the order they appear, which matters because of two equally specific
    // rules the later one wins.
    while (tokens.Next(token)) {
        if (token.IsTag && token.Name == QLatin1String("style")) {
            inStyle = !token.Closing;
        } else if (!token.IsTag && inStyle) {
            sheet.Add(token.Text);
        } else if (token.IsTag && token.Name == QLatin1String("link") &&
                   token.Attributes.value(QStringLiteral("rel")).toLower() == QLatin1String("stylesheet")) {
            // Only a file of the template's own folder.
            const QString name = QFileInfo(token.Attributes.value(QStringLiteral("href"))).fileName();
            QFile file(QDir(folder).filePath(name));
            // A sheet that is missing, too large or unreadable is skipped, and the report is then
            // laid out without its rules.
            if (!name.isEmpty() && file.size() <= MaxStyleSheetSize && file.open(QIODevice::ReadOnly)) {
                sheet.Add(QString::fromUtf8(file.readAll()));
            }
        }
    }
}

// A document for a stretch of the body, with the template's head so that its styles apply.
std::unique_ptr<QTextDocument> TextDocument(const QString& head, const QString& body, const QString& folder) {
    auto document = std::make_unique<QTextDocument>();
    // The trailing slash marks the folder as a directory, so relative names in the markup resolve
    // inside it and not beside it.
    document->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    // The two-argument form of arg() fills both places in one pass. Chained calls would also
    // replace a "%2" that happened to occur in the head.
    document->setHtml(QStringLiteral("<html>%1<body>%2</body></html>").arg(head, body));
    return document;
}

} // namespace

TReportSource ReadReportSource(const QString& html, const QString& folder,
                               const QList<QPair<QString, QString>>& plainTexts) {
    TReportSource source;
    // The head: everything before the body's first tag.
    qsizetype bodyStart = 0;
    QString head;
    {
        TTokenizer tokens(html, 0);
        TToken token;
        // Without a <body> tag the head stays empty and bodyStart stays 0, so the whole text is
        // read as the body and no style sheet is loaded.
        while (tokens.Next(token)) {
            if (token.IsTag && token.Name == QLatin1String("body") && !token.Closing) {
                head = html.left(token.Begin);
                bodyStart = token.End;
                break;
            }
        }
    }
    // Only the <head> element itself is repeated in the documents of the body's stretches.
    const qsizetype headStart = head.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    const qsizetype headEnd = head.lastIndexOf(QLatin1String("</head>"), -1, Qt::CaseInsensitive);
    // The 7 is the length of "</head>", which the cut includes.
    head = headStart >= 0 && headEnd > headStart ? head.mid(headStart, headEnd + 7 - headStart) : QString();
    ReadStyleSheets(head, folder, source.StyleSheet);

    TTableReader tables(source.StyleSheet, plainTexts);
    TTokenizer tokens(html, bodyStart);
    TToken token;
    // Start of the text not yet put in a block. Blocks are cut from here up to the next table or
    // heading.
    qsizetype textStart = bodyStart;
    bool newPage = false; // the next piece starts a page
    const auto add = [&](TReportBlock block) {
        // The flag applies to one block only, so taking it also clears it.
        block.NewPage = std::exchange(newPage, false);
        source.Blocks.push_back(std::move(block));
    };
    // Ends the current stretch of text. A blank stretch makes no block and leaves newPage set for
    // the next piece, but textStart moves on all the same.
    const auto addText = [&](qsizetype end, bool heading) {
        const QString stretch = html.mid(textStart, end - textStart);
        if (!stretch.trimmed().isEmpty()) {
            TReportBlock block;
            block.Text = TextDocument(head, stretch, folder);
            block.Heading = heading;
            add(std::move(block));
        }
        textStart = end;
    };
    // Resolves the tag directly under body, so a rule such as "h2" or "body h2" can start a page
    // while one that names another ancestor cannot.
    const auto startsPage = [&](const TToken& tag) {
        return source.StyleSheet.Resolve({TStyleElement{QStringLiteral("body"), {}, {}}, Element(tag)})
            .PageBreakBefore;
    };
    qsizetype bodyEnd = html.size();
    // For "<p>a</p><h2>T</h2><p>b</p>" the opening h2 ends the first text, the closing one ends
    // "<h2>T</h2>" as a heading, and the rest becomes a third block after the loop.
    while (tokens.Next(token)) {
        if (token.IsTag && token.Closing &&
            (token.Name == QLatin1String("body") || token.Name == QLatin1String("html"))) {
            bodyEnd = token.Begin;
            break;
        }
        if (token.IsTag && !token.Closing && token.Name == QLatin1String("table")) {
            // The text before the table must be added before newPage is set, or that text would
            // take the page break instead of the table.
            addText(token.Begin, false);
            newPage = newPage || startsPage(token);
            TReportBlock block;
            block.Table = tables.Read(token, tokens);
            add(std::move(block));
            // Read has moved the shared tokenizer past </table>, so the next text starts there.
            textStart = tokens.Position();
        } else if (token.IsTag && IsHeading(token.Name)) {
            // A heading is a piece of its own, so that it can move to the page of what follows it.
            addText(token.Closing ? token.End : token.Begin, token.Closing);
            // Only the opening tag may ask for a new page; on the closing tag the break would fall
            // on whatever follows the heading.
            newPage = newPage || (!token.Closing && startsPage(token));
        }
    }
    addText(bodyEnd, false);
    return source;
}

QString ReportPlainText(const TReportSource& source) {
    QStringList pieces;
    for (const TReportBlock& block : source.Blocks) {
        if (block.Text) {
            pieces << block.Text->toPlainText();
            continue;
        }
        for (const TReportRow& row : block.Table->Rows) {
            for (const TReportCell& cell : row.Cells) {
                // Works on a copy, since replace() changes the string it is called on.
                pieces << QString(cell.Text)
                              .replace(QChar::LineSeparator, QLatin1Char('\n'))
                              .replace(QChar::Nbsp, QLatin1Char(' '));
            }
        }
    }
    return pieces.join(QLatin1Char('\n'));
}
