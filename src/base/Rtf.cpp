/*
 * Converts a QTextDocument to RTF and back. The writer walks the document twice: the first pass
 * gathers fonts and colours, because the tables stand before the text and runs refer to them by
 * position, and the second writes the paragraphs. The reader goes through the characters once with
 * a stack of group states: braces push and pop, control words change the top state or fill a
 * table, and characters go where the state's destination sends them. Text of one format gathers in
 * a run that is put into the document when the format changes or the paragraph ends.
 */
#include "Rtf.h"

#include "CodePage.h"
#include "Rounding.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The code page of a font's character set; 0 when the font takes the document's code page.
int CodePageOfCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 204:
        return 1251;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

// Half points of a font; fonts sized in pixels count 96 pixels to the inch.
int HalfPointsOf(const QFont& font) {
    // A size of 10.25 points gives 20.5, which goes to the even 20. The lower bound of 1 keeps a
    // tiny font from being written as \fs0, which the reader takes as 24.
    if (font.pointSizeF() > 0) {
        return static_cast<int>(std::max<qint64>(1, RoundHalfEven(font.pointSizeF() * 2)));
    }
    // 144 half points make an inch, so 16 pixels give 24 half points and 15 pixels give 22.5,
    // rounded to 22.
    if (font.pixelSize() > 0) {
        return static_cast<int>(std::max<qint64>(1, RoundHalfEven(font.pixelSize() * 144.0L / 96)));
    }
    return 24;
}

// ---------------------------------------------------------------------------------------------------------
// Writer

// What the writer keeps of a run's character format.
struct TRunFormat {
    QString Family;
    int HalfPoints = 24;
    QColor Color; // invalid: the automatic colour
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// Whatever the run's format leaves unset comes from the base font, so a run without any font of
// its own still gets a family and a size.
TRunFormat RunFormatOf(const QTextCharFormat& format, const QFont& base) {
    const QFont font = format.font().resolve(base);
    TRunFormat run;
    run.Family = font.family();
    run.HalfPoints = HalfPointsOf(font);
    // Without a brush the colour stays invalid and the run is written with \cf0.
    if (format.foreground().style() != Qt::NoBrush) {
        run.Color = format.foreground().color();
    }
    run.Bold = font.bold();
    run.Italic = font.italic();
    // An underline style set on the format wins over the font, so a run can switch off the
    // underline of an underlined default font.
    run.Underline = format.hasProperty(QTextFormat::TextUnderlineStyle)
                        ? format.underlineStyle() != QTextCharFormat::NoUnderline
                        : font.underline();
    return run;
}

// Serves for a single Write(): the output, the tables and the current format pile up in the
// members and are not reset. The document is held by reference and must outlive the writer.
class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document) : m_document(document) {}

    QString Write() {
        // Has to come first: Format() looks up fonts and colours by position, and an entry that
        // was not collected would give the index -1.
        CollectTables();
        m_out += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            m_out += QStringLiteral("{\\f%1\\fnil ").arg(i);
            // The literal above already ends with the delimiting space; a second one would become
            // part of the font name.
            m_pendingSpace = false;
            QString name = m_fonts.at(i);
            // A semicolon ends an entry of the font table, so one inside the name would cut it
            // short.
            name.remove(QLatin1Char(';'));
            Text(name);
            m_out += QStringLiteral(";}");
        }
        // The lone ";" is entry 0, the automatic colour. The first colour in m_colors is therefore
        // \cf1.
        m_out += QStringLiteral("}\r\n{\\colortbl ;");
        for (const QRgb color : std::as_const(m_colors)) {
            m_out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                         .arg(qRed(color))
                         .arg(qGreen(color))
                         .arg(qBlue(color));
        }
        m_out += QStringLiteral("}\r\n");
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            Paragraph(block);
        }
        m_out += QLatin1Char('}');
        return m_out;
    }

private:
    void CollectTables() {
        const QFont base = m_document.defaultFont();
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // The length counts the paragraph separator, so 1 means no text. Such a block has no
            // fragments and only its own character format names a font. Paragraph() uses the same
            // test and needs that font in the table.
            if (block.length() <= 1) {
                Collect(RunFormatOf(block.charFormat(), base));
            }
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().isValid()) {
                    Collect(RunFormatOf(it.fragment().charFormat(), base));
                }
            }
        }
        if (m_fonts.isEmpty()) {
            m_fonts.append(base.family());
        }
    }

    // Entries keep the order in which they are first seen, and that position becomes their number.
    // rgb() ignores transparency, so colours that differ only in alpha share an entry.
    void Collect(const TRunFormat& run) {
        if (!m_fonts.contains(run.Family)) {
            m_fonts.append(run.Family);
        }
        if (run.Color.isValid() && !m_colors.contains(run.Color.rgb())) {
            m_colors.append(run.Color.rgb());
        }
    }

    void Paragraph(const QTextBlock& block) {
        // \pard resets the paragraph format but not the character format. That is why the
        // alignment is written for each paragraph while Format() can go on comparing with the last
        // run of the paragraph before.
        Word(QStringLiteral("pard"));
        const Qt::Alignment alignment = block.blockFormat().alignment();
        if (alignment & Qt::AlignHCenter) {
            Word(QStringLiteral("qc"));
        } else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
            Word(QStringLiteral("qr"));
        } else if (alignment & Qt::AlignJustify) {
            Word(QStringLiteral("qj"));
        } else {
            Word(QStringLiteral("ql"));
        }
        const QFont base = m_document.defaultFont();
        if (block.length() <= 1) {
            // An empty paragraph keeps its font, so that its line keeps its height.
            Format(RunFormatOf(block.charFormat(), base));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid()) {
                Format(RunFormatOf(fragment.charFormat(), base));
                Text(fragment.text());
            }
        }
        Word(QStringLiteral("par"));
        m_out += QStringLiteral("\r\n");
        // The line break already ends \par, and readers ignore it. A space written after it would
        // show up as text.
        m_pendingSpace = false;
    }

    // The control words that change the current format into the run's.
    void Format(const TRunFormat& run) {
        // The first run writes every property, since no earlier state can be relied on. Later runs
        // write only the differences: going from plain to bold in the same font gives just \b.
        const bool first = !m_hasCurrent;
        if (first || run.Family != m_current.Family) {
            Word(QStringLiteral("f%1").arg(m_fonts.indexOf(run.Family)));
        }
        if (first || run.HalfPoints != m_current.HalfPoints) {
            Word(QStringLiteral("fs%1").arg(run.HalfPoints));
        }
        if (first || run.Color != m_current.Color) {
            Word(QStringLiteral("cf%1").arg(run.Color.isValid() ? m_colors.indexOf(run.Color.rgb()) + 1 : 0));
        }
        if (first || run.Bold != m_current.Bold) {
            Word(run.Bold ? QStringLiteral("b") : QStringLiteral("b0"));
        }
        if (first || run.Italic != m_current.Italic) {
            Word(run.Italic ? QStringLiteral("i") : QStringLiteral("i0"));
        }
        if (first || run.Underline != m_current.Underline) {
            Word(run.Underline ? QStringLiteral("ul") : QStringLiteral("ulnone"));
        }
        m_current = run;
        m_hasCurrent = true;
    }

    // Leaves the delimiter open, because only the next output decides whether one is needed: a
    // following backslash ends the word by itself, a letter or digit does not.
    void Word(const QString& word) {
        m_out += QLatin1Char('\\');
        m_out += word;
        m_pendingSpace = true;
    }

    void Text(const QString& text) {
        for (const QChar ch : text) {
            const char16_t code = ch.unicode();
            if (code == u'\t') {
                Word(QStringLiteral("tab"));
            } else if (code == QChar::LineSeparator) {
                Word(QStringLiteral("line"));
            } else if (code == QChar::Nbsp) {
                m_out += QStringLiteral("\\~");
                m_pendingSpace = false;
            } else if (code < 0x20 || code == QChar::ObjectReplacementCharacter ||
                       code == QChar::ParagraphSeparator) {
                // Control characters and embedded objects have no place in the text.
            } else if (code == u'\\' || code == u'{' || code == u'}') {
                m_out += QLatin1Char('\\');
                m_out += ch;
                m_pendingSpace = false;
            } else if (code < 0x80) {
                // Without the space, \b followed by "old" would be read as the word \bold, and
                // \fs24 followed by "5" as size 245. Readers swallow this one space.
                if (m_pendingSpace) {
                    m_out += QLatin1Char(' ');
                    m_pendingSpace = false;
                }
                m_out += ch;
            } else {
                // RTF numbers are signed 16-bit values; the "?" is what readers without Unicode show.
                m_out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<qint16>(code)));
                m_pendingSpace = false;
            }
        }
    }

    const QTextDocument& m_document;
    // The position in the list is the font's \f number.
    QStringList m_fonts;
    QList<QRgb> m_colors;
    QString m_out;
    // The format in effect at the end of m_out; it has a meaning only once m_hasCurrent is set.
    TRunFormat m_current;
    bool m_hasCurrent = false;
    bool m_pendingSpace = false; // a control word was written last and needs its delimiter before text
};

// ---------------------------------------------------------------------------------------------------------
// Reader

// Limits that keep malformed input from costing without bound.
constexpr int MaxGroupDepth = 200;  // deeper groups are skipped whole
constexpr int MaxHalfPoints = 3276; // 1638 points
constexpr int MaxSkipCount = 16;    // \ucN
constexpr int MaxFontNameLength = 256;
constexpr int MaxTableEntries = 4096; // fonts, colours
constexpr int MaxWordLength = 32;     // longer control words are read but never known

// Where the characters of a group go: into the document, nowhere, or into the table entry being
// read. Nested groups inherit it.
enum class TDestination { Text, Skip, FontTable, ColorTable };

// The character format as numbers into the tables. Its defaults are what \plain restores, and
// comparing two states decides where a run of text ends.
struct TCharState {
    int Font = -1; // number in the font table; -1 for the document's default font
    int HalfPoints = 24;
    int Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TCharState&) const = default;
};

// All that a closing brace undoes. An opening brace copies the top state, so changes made inside a
// group end with it.
struct TGroupState {
    TCharState Char;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int SkipCount = 1;
    TDestination Destination = TDestination::Text;
};

struct TFontEntry {
    QString Name;
    int CodePage = 0; // 0: the document's
};

// Restricted to ASCII on purpose: QChar::isLetter() would also accept "é", which has to end a
// control word.
bool IsLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexValue(QChar c) {
    if (IsDigit(c)) {
        return c.unicode() - u'0';
    }
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) {
        return c.unicode() - u'a' + 10;
    }
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Compares whole words and minds the case, so "ul" in a list does not match "ulnone".
template <std::size_t N> bool IsOneOf(QStringView word, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [word](const char* name) { return word == QLatin1String(name); });
}

// Groups whose text is not part of the document (besides every group marked with \*).
// clang-format off
const char* const SkippedDestinations[] = {
    "annotation", "atnauthor", "atndate", "atnid", "atnref", "atntime", "author", "background", "bkmkend",
    "bkmkstart", "buptim", "colorschememapping", "comment", "creatim", "datastore", "do", "doccomm",
    "docvar", "falt", "fldinst", "filetbl", "footer", "footerf", "footerl", "footerr", "footnote",
    "ftncn", "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info",
    "keywords", "latentstyles", "listoverridetable", "listtable", "mmathPr", "nonshppict", "objclass",
    "objdata", "object", "operator", "panose", "pict", "printim", "private", "revtbl", "revtim",
    "rsidtbl", "rxe", "shp", "sn", "sp", "stylesheet", "subject", "sv", "tc", "template", "themedata",
    "title", "txe", "userprops", "xe", "xmlnstbl",
};
// clang-format on

// Every kind of underline.
// clang-format off
const char* const UnderlineWords[] = {
    "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
    "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
};
// clang-format on

class TRtfReader {
public:
    // The text is kept by reference and must outlive the reader. The cursor starts at the
    // beginning of the document, so the caller empties it first.
    TRtfReader(const QString& rtf, QTextDocument& document) : m_text(rtf), m_cursor(&document) {}

    void Read() {
        // Joins all insertions into one edit, which is a single undo step and spares the document
        // an update after each of them.
        m_cursor.beginEditBlock();
        while (m_pos < m_text.size() && !m_finished) {
            const QChar c = m_text.at(m_pos++);
            switch (c.unicode()) {
            case u'{':
                OpenGroup();
                break;
            case u'}':
                CloseGroup();
                break;
            case u'\\':
                ReadControl();
                break;
            // Raw line breaks only lay out the RTF source; paragraphs come from \par.
            case u'\r':
            case u'\n':
                break;
            default:
                m_starPending = false;
                if (!Skipping()) {
                    Append(c);
                }
                break;
            }
        }
        // Input that stops before its last closing brace still delivers the text gathered so far,
        // with the alignment of the innermost open group.
        if (!m_finished && !m_stack.empty()) {
            Finish(m_stack.back().Alignment);
        }
        m_cursor.endEditBlock();
    }

private:
    // Whether the token just read is consumed as the fallback of a \uN character (or lies in a group
    // too deep to read).
    bool Skipping() {
        if (m_overflow > 0 || m_stack.empty()) {
            return true;
        }
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return true;
        }
        return false;
    }

    void OpenGroup() {
        m_pendingSkip = 0;
        m_starPending = false;
        if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= MaxGroupDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_stack.empty() ? TGroupState{} : m_stack.back());
    }

    void CloseGroup() {
        m_pendingSkip = 0;
        m_starPending = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty()) {
            m_finished = true;
            return;
        }
        const TGroupState closing = m_stack.back();
        // True for the group of a single entry as well as for the table's own group. CommitFont()
        // drops an entry without number or name, so the extra call does no harm.
        if (closing.Destination == TDestination::FontTable) {
            CommitFont(); // an entry without its closing ";"
        }
        // The outermost group ends the document, and anything after it is ignored. Finish() may
        // still read the top state, so the pop has to come after it.
        if (m_stack.size() == 1) {
            Finish(closing.Alignment);
            m_finished = true;
        }
        m_stack.pop_back();
    }

    void ReadControl() {
        if (m_pos >= m_text.size()) {
            return; // a backslash at the very end
        }
        const QChar first = m_text.at(m_pos);
        if (!IsLetter(first)) {
            ++m_pos;
            ControlSymbol(first);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && IsLetter(m_text.at(m_pos))) {
            ++m_pos;
        }
        // Cut at 33 characters, which is longer than any listed name, so an overlong word matches
        // nothing while m_pos still moves past all its letters.
        const QStringView word =
            QStringView(m_text).mid(start, std::min<qsizetype>(m_pos - start, MaxWordLength + 1));
        bool negative = false;
        // A minus sign belongs to the word only when a digit follows; in "\b-x" it stays in the
        // text.
        if (m_pos + 1 < m_text.size() && m_text.at(m_pos) == QLatin1Char('-') &&
            IsDigit(m_text.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        bool hasParameter = false;
        qint64 parameter = 0;
        while (m_pos < m_text.size() && IsDigit(m_text.at(m_pos))) {
            hasParameter = true;
            // Growth stops once the value reaches 2^40, so the multiplication cannot overflow, yet
            // the remaining digits are still consumed. The clamp below then brings 99999999999
            // down to 2147483647.
            if (parameter < (qint64(1) << 40)) {
                parameter = parameter * 10 + (m_text.at(m_pos).unicode() - u'0');
            }
            ++m_pos;
        }
        // Exactly one space belongs to the control word; a second one is text.
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' ')) {
            ++m_pos;
        }
        parameter = std::clamp<qint64>(negative ? -parameter : parameter, INT_MIN, INT_MAX);
        ControlWord(word, hasParameter, static_cast<int>(parameter));
    }

    void ControlSymbol(QChar symbol) {
        m_starPending = false;
        if (symbol == QLatin1Char('\'')) {
            // -1 means that no hex digit was found, and then nothing is added. \'e9 gives 14 * 16
            // + 9 = 233, which is "é" in code page 1252 and "й" in 1251. The whole escape counts
            // as one fallback character.
            int byte = -1;
            for (int digits = 0; digits < 2 && m_pos < m_text.size(); ++digits) {
                const int value = HexValue(m_text.at(m_pos));
                if (value < 0) {
                    break;
                }
                byte = (byte < 0 ? 0 : byte * 16) + value;
                ++m_pos;
            }
            if (byte >= 0 && !Skipping()) {
                Append(DecodeCodePageByte(CodePage(), static_cast<unsigned char>(byte)));
            }
            return;
        }
        if (symbol == QLatin1Char('*')) {
            // Remembered until the next token; ControlWord() then skips the group whatever the
            // word is.
            m_starPending = true;
            return;
        }
        if (Skipping()) {
            return;
        }
        switch (symbol.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            Append(symbol);
            break;
        case u'~':
            Append(QChar(QChar::Nbsp));
            break;
        case u'_':
            // The non-breaking hyphen.
            Append(QChar(0x2011));
            break;
        case u'\r':
        case u'\n':
            EndParagraph();
            break;
        default:
            break; // \- optional hyphen, \: index entry, \| formula: nothing shown
        }
    }

    // The order of the tests matters: \bin first, because its data must be jumped over even in
    // skipped groups, then fallbacks, then skipped and newly opened destinations, then words
    // inside the tables, and only then characters and formatting of the text.
    void ControlWord(QStringView word, bool hasParameter, int parameter) {
        const bool starred = std::exchange(m_starPending, false);
        if (word == QLatin1String("bin")) {
            // Binary data of the given length follows; it may hold braces and backslashes.
            if (hasParameter && parameter > 0) {
                // Bounded by what is left, so \bin500 with 20 characters remaining moves to the
                // end and not past it.
                m_pos += std::min<qsizetype>(parameter, m_text.size() - m_pos);
            }
            return;
        }
        if (Skipping()) {
            return;
        }
        TGroupState& state = m_stack.back();
        if (state.Destination == TDestination::Skip) {
            return;
        }
        if (starred || IsOneOf(word, SkippedDestinations)) {
            // Changes only the current group, so the closing brace brings back the destination
            // around it.
            state.Destination = TDestination::Skip;
            return;
        }
        if (word == QLatin1String("fonttbl")) {
            state.Destination = TDestination::FontTable;
            ResetFontEntry();
            return;
        }
        if (word == QLatin1String("colortbl")) {
            state.Destination = TDestination::ColorTable;
            ResetColorEntry();
            return;
        }
        // In {\f0\fcharset204 Arial;} the \f sets the number, \fcharset the code page, the letters
        // the name, and the semicolon stores the entry. \f also stores an entry left open before
        // it. Without a number it sets -1, which CommitFont() refuses.
        if (state.Destination == TDestination::FontTable) {
            if (word == QLatin1String("f")) {
                CommitFont();
                m_entryNumber = hasParameter ? parameter : -1;
            } else if (word == QLatin1String("fcharset")) {
                m_entryCodePage = CodePageOfCharset(parameter);
            } else {
                TextWord(word, hasParameter, parameter);
            }
            return;
        }
        if (state.Destination == TDestination::ColorTable) {
            // The components only fill the entry being read; the semicolon handled in Append()
            // adds it to the table.
            const int component = std::clamp(parameter, 0, 255);
            if (word == QLatin1String("red")) {
                m_entryColor.setRed(component);
                m_entryHasColor = true;
            } else if (word == QLatin1String("green")) {
                m_entryColor.setGreen(component);
                m_entryHasColor = true;
            } else if (word == QLatin1String("blue")) {
                m_entryColor.setBlue(component);
                m_entryHasColor = true;
            }
            return;
        }
        if (TextWord(word, hasParameter, parameter)) {
            return;
        }
        TCharState& chars = state.Char;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        if (word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page") ||
            word == QLatin1String("row")) {
            EndParagraph();
        } else if (word == QLatin1String("pard")) {
            state.Alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("ql")) {
            state.Alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("qc")) {
            state.Alignment = Qt::AlignHCenter;
        } else if (word == QLatin1String("qr")) {
            state.Alignment = Qt::AlignRight;
        } else if (word == QLatin1String("qj")) {
            state.Alignment = Qt::AlignJustify;
        } else if (word == QLatin1String("plain")) {
            chars = TCharState{};
        } else if (word == QLatin1String("b")) {
            chars.Bold = on;
        } else if (word == QLatin1String("i")) {
            chars.Italic = on;
        } else if (IsOneOf(word, UnderlineWords)) {
            chars.Underline = on;
        } else if (word == QLatin1String("ulnone")) {
            chars.Underline = false;
        } else if (word == QLatin1String("fs")) {
            // A missing, zero or negative size gives 24 half points, which is 12 points.
            chars.HalfPoints = parameter > 0 ? std::min(parameter, MaxHalfPoints) : 24;
        } else if (word == QLatin1String("f")) {
            chars.Font = hasParameter ? parameter : -1;
        } else if (word == QLatin1String("cf")) {
            chars.Color = std::max(parameter, 0);
        } else if (word == QLatin1String("uc")) {
            state.SkipCount = hasParameter ? std::clamp(parameter, 0, MaxSkipCount) : 1;
        } else if (word == QLatin1String("ansicpg")) {
            m_codePage = parameter;
        } else if (word == QLatin1String("deff")) {
            m_defaultFont = parameter;
        }
        // Any other control word changes nothing that is kept.
    }

    // Control words that stand for characters (in the text and in font names); false for any other word.
    bool TextWord(QStringView word, bool hasParameter, int parameter) {
        if (word == QLatin1String("u")) {
            if (hasParameter) {
                // RTF writes units above 32767 as negative numbers: -3 becomes 65533, which is
                // U+FFFD. Values still outside 0 to 65535, such as 70000, become the replacement
                // character.
                const int code = parameter < 0 ? parameter + 65536 : parameter;
                Append(code >= 0 && code <= 0xFFFF ? QChar(code) : QChar(QChar::ReplacementCharacter));
                // Set after Append(), from the count in effect in this group; from here on
                // Skipping() uses it up.
                m_pendingSkip = m_stack.back().SkipCount;
            }
            return true;
        }
        // \cell gives a tab and \row ends the paragraph, so a table row becomes one line with tabs
        // between its cells.
        static const struct {
            const char* Word;
            char16_t Code;
        } characters[] = {{"tab", u'\t'},        {"cell", u'\t'},     {"line", QChar::LineSeparator},
                          {"emdash", 0x2014},    {"endash", 0x2013},  {"bullet", 0x2022},
                          {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
                          {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
                          {"qmspace", 0x2005}};
        for (const auto& character : characters) {
            if (word == QLatin1String(character.Word)) {
                Append(QChar(character.Code));
                return true;
            }
        }
        return false;
    }

    // The character set of the current font decides first, then the document's code page. A font
    // missing from the table or with an unlisted character set also leads to the document's.
    int CodePage() const {
        const TCharState& chars = m_stack.back().Char;
        const auto font = m_fonts.constFind(chars.Font >= 0 ? chars.Font : m_defaultFont);
        if (font != m_fonts.cend() && font->CodePage != 0) {
            return font->CodePage;
        }
        return m_codePage;
    }

    // A character of the current destination.
    void Append(QChar c) {
        switch (m_stack.back().Destination) {
        case TDestination::Text:
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::ObjectReplacementCharacter) {
                return; // control characters, and the place of an object that is not there
            }
            if (c == QChar::ParagraphSeparator) {
                EndParagraph();
                return;
            }
            // Compared only when a character arrives, so \b\b0 with nothing in between does not
            // split the run.
            if (m_stack.back().Char != m_runState) {
                Flush();
                m_runState = m_stack.back().Char;
            }
            m_run += c;
            break;
        case TDestination::FontTable:
            if (c == QLatin1Char(';')) {
                CommitFont();
            } else if (m_entryName.size() < MaxFontNameLength) {
                // Characters beyond the limit are dropped, and the entry stays open until its
                // semicolon.
                m_entryName += c;
            }
            break;
        case TDestination::ColorTable:
            if (c == QLatin1Char(';')) {
                if (m_colors.size() < MaxTableEntries) {
                    // An entry without components is stored as an invalid colour to hold its
                    // place: ";\red255\green0\blue0;" gives two entries, and \cf1 finds the red
                    // one.
                    m_colors.append(m_entryHasColor ? m_entryColor : QColor());
                }
                ResetColorEntry();
            }
            break;
        case TDestination::Skip:
            break;
        }
    }

    void ResetFontEntry() {
        m_entryNumber = -1;
        m_entryName.clear();
        m_entryCodePage = 0;
    }

    void CommitFont() {
        const QString name = m_entryName.trimmed();
        // Incomplete entries are dropped. A number that comes again replaces the earlier font. The
        // entry is reset in either case, so nothing leaks into the next one.
        if (m_entryNumber >= 0 && !name.isEmpty() && m_fonts.size() < MaxTableEntries) {
            m_fonts.insert(m_entryNumber, TFontEntry{name, m_entryCodePage});
        }
        ResetFontEntry();
    }

    void ResetColorEntry() {
        m_entryColor = QColor(0, 0, 0);
        m_entryHasColor = false;
    }

    // A font or colour number without a usable entry leaves that property unset, so the document's
    // defaults apply. Half points become points here: 21 gives 10.5.
    QTextCharFormat CharFormat(const TCharState& chars) const {
        QTextCharFormat format;
        const auto font = m_fonts.constFind(chars.Font >= 0 ? chars.Font : m_defaultFont);
        if (font != m_fonts.cend()) {
            format.setFontFamilies(QStringList{font->Name});
        }
        format.setFontPointSize(chars.HalfPoints / 2.0);
        if (chars.Color >= 0 && chars.Color < m_colors.size() && m_colors.at(chars.Color).isValid()) {
            format.setForeground(m_colors.at(chars.Color));
        }
        format.setFontWeight(chars.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.Italic);
        format.setFontUnderline(chars.Underline);
        return format;
    }

    // Opens the paragraph that the last \par announced, once something goes into it.
    void StartBlock() {
        if (m_needBlock) {
            // A fresh block format keeps the new paragraph from inheriting the alignment of the
            // one before; its own is set when it ends.
            m_cursor.insertBlock(QTextBlockFormat(), CharFormat(m_stack.back().Char));
            m_needBlock = false;
        }
    }

    void Flush() {
        if (m_run.isEmpty()) {
            return;
        }
        StartBlock();
        // Uses the state stored with the run, not the top of the stack, which may have changed
        // since the run's last character.
        m_cursor.insertText(m_run, CharFormat(m_runState));
        m_run.clear();
    }

    // Ends the current paragraph with the paragraph format in effect now.
    void EndParagraph() {
        // Flush() opens the block when there is text, and StartBlock() does so for an empty
        // paragraph; without it, two \par in a row would leave no empty line. The alignment comes
        // after both, so that it reaches the right block.
        Flush();
        StartBlock();
        CloseBlock(m_stack.back().Alignment);
        if (m_cursor.block().length() <= 1) {
            // With no text to carry the font, the block itself keeps it; the writer reads it back
            // from there.
            m_cursor.setBlockCharFormat(CharFormat(m_stack.back().Char));
        }
        m_needBlock = true;
    }

    void CloseBlock(Qt::Alignment alignment) {
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(alignment);
        m_cursor.setBlockFormat(format);
    }

    // The end of the document: a last paragraph without \par keeps its text; an empty one after the final
    // \par is no paragraph.
    void Finish(Qt::Alignment alignment) {
        Flush();
        // Flush() clears the flag when it inserts text, so a flag still set means that nothing
        // followed the last \par.
        if (!m_needBlock) {
            CloseBlock(alignment);
        }
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<TGroupState> m_stack;
    int m_overflow = 0;    // groups opened beyond the depth limit and not yet closed
    int m_pendingSkip = 0; // fallback characters of a \uN still to skip
    bool m_starPending = false;
    bool m_finished = false;
    bool m_needBlock = false;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    // Keyed by the number given in the file, since font numbers need not be consecutive.
    QHash<int, TFontEntry> m_fonts;
    QList<QColor> m_colors;
    // The font entry being read, up to its semicolon, the next \f or the end of the group.
    int m_entryNumber = -1;
    QString m_entryName;
    int m_entryCodePage = 0;
    QColor m_entryColor;
    bool m_entryHasColor = false;
    // Text gathered with the format m_runState and not yet in the document.
    QString m_run;
    TCharState m_runState;
};

} // namespace

bool IsRtf(const QString& text) {
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString DocumentToRtf(const QTextDocument& document) {
    return TRtfWriter(document).Write();
}

void RtfToDocument(const QString& rtf, QTextDocument& document) {
    if (!IsRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    document.clear();
    TRtfReader(rtf, document).Read();
}

// Shares the writer's rounding, so the result matches the size that is stored: 11.3 points give
// 22.6, then 23 half points, then 11.5.
double FontPointSize(const QFont& font) {
    return HalfPointsOf(font) / 2.0;
}
