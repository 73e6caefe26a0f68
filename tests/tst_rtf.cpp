// Reading and writing cooking instructions as RTF.

#include "base/CodePage.h"
#include "base/Rtf.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The format of the character at a position of the document.
QTextCharFormat FormatAt(const QTextDocument& document, int position) {
    // QTextCursor takes a non-const document, hence the cast. The cursor is used just to select
    // and read, so the document stays unchanged.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position);
    // A cursor reports the format of the character before it. Stepping one character on therefore
    // makes charFormat() answer for the character at the position asked, not for the one to its
    // left: for position 7 the cursor ends at 8 and reads character 7.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// Gives the first family of the format's list, or an empty string when the format names no family,
// so a missing font shows up as a failed comparison rather than an access to an empty list.
QString FamilyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// The new document belongs to the parent. The tests pass themselves, so callers never delete the
// result and it lives as long as the test object.
QTextDocument* Read(const QString& rtf, QObject* parent) {
    auto* document = new QTextDocument(parent);
    RtfToDocument(rtf, *document);
    return document;
}

} // namespace

// Qt Test calls a slot's _data function first and then the slot once for each row, where QFETCH
// picks the values by column name. The round trip tests build a document, write it with
// DocumentToRtf and read it back; the reading tests start from RTF given as text. All of them
// judge the result through the document's text, blocks and character formats.
class TestRtf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsFormatting_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("alignment");
        QTest::newRow("bold red, centred")
            << "Arial" << 14.0 << QColor(255, 0, 0) << true << false << false << int(Qt::AlignHCenter);
        // An invalid colour stands for text without a colour of its own. RTF counts font sizes in
        // half points, so 10.5 is written as 21 and is the finest step that can survive the trip.
        QTest::newRow("italic half points, right")
            << "Times New Roman" << 10.5 << QColor() << false << true << false << int(Qt::AlignRight);
        QTest::newRow("underlined blue, left")
            << "Courier New" << 8.0 << QColor(0, 0, 255) << false << false << true << int(Qt::AlignLeft);
        QTest::newRow("every style, justified") << "Liberation Serif" << 72.0 << QColor(12, 34, 56) << true
                                                << true << true << int(Qt::AlignJustify);
        // Braces open and close groups in RTF, so in a font name they have to be escaped, and the
        // Polish letters need escapes beyond ASCII. The name must still come back whole from the
        // font table.
        QTest::newRow("font name beyond ASCII") << "Czcionka {Łódź}" << 12.0 << QColor(0, 128, 0) << false
                                                << false << false << int(Qt::AlignLeft);
    }
    // Builds one paragraph of three runs, "Before ", "Sample" and " after", with the row's format
    // on the middle run alone, then a second paragraph with default formats. The checks after
    // reading use fixed positions in this text, so a change of the words moves them.
    void roundTripKeepsFormatting() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(int, alignment);

        QTextDocument source;
        QTextCursor cursor(&source);
        QTextBlockFormat paragraph;
        paragraph.setAlignment(Qt::Alignment(alignment));
        cursor.setBlockFormat(paragraph);
        cursor.insertText(QStringLiteral("Before "), QTextCharFormat());
        QTextCharFormat format;
        format.setFontFamilies(QStringList{family});
        format.setFontPointSize(points);
        // Setting an invalid colour would still give the format a foreground brush. Leaving the
        // property out is what makes the later check for Qt::NoBrush meaningful.
        if (color.isValid()) {
            format.setForeground(color);
        }
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(italic);
        format.setFontUnderline(underline);
        cursor.insertText(QStringLiteral("Sample"), format);
        cursor.insertText(QStringLiteral(" after"), QTextCharFormat());
        // Explicit default formats are passed because insertBlock() without arguments would carry
        // the first paragraph's alignment into the second.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("Second"));

        const QString rtf = DocumentToRtf(source);
        // RtfToDocument treats text without the RTF header as plain text, so the header is checked
        // before the reading is judged.
        QVERIFY(IsRtf(rtf));
        const QTextDocument* read = Read(rtf, this);
        QCOMPARE(read->toPlainText(), source.toPlainText());

        // "Before " takes positions 0 to 6, so 7 is the "S" of "Sample".
        const QTextCharFormat sample = FormatAt(*read, 7);
        QCOMPARE(FamilyOf(sample), family);
        QCOMPARE(sample.fontPointSize(), points);
        // A format without a foreground returns a brush of style NoBrush, so this compares whether
        // a colour is present at all. Its value is compared afterwards, when there is one.
        QCOMPARE(sample.foreground().style() != Qt::NoBrush, color.isValid());
        if (color.isValid()) {
            QCOMPARE(sample.foreground().color(), color);
        }
        QCOMPARE(sample.font().bold(), bold);
        QCOMPARE(sample.fontItalic(), italic);
        QCOMPARE(sample.fontUnderline(), underline);
        // The mask drops the vertical flags, which may share the value with the horizontal
        // alignment.
        QCOMPARE(read->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(alignment));

        // The neighbours keep the plain format, the next paragraph its own alignment.
        for (const int position : {0, 13}) {
            // Position 0 is the "B" of "Before" and 13 is the space that opens " after": 7
            // characters before the sample plus its 6. Formatting that leaks over either edge of
            // the sample's run is caught here.
            const QTextCharFormat plain = FormatAt(*read, position);
            // The neighbours were inserted without a font, yet they come back with the family of
            // the source's default font, because the writer states that font in the RTF.
            QCOMPARE(FamilyOf(plain), source.defaultFont().family());
            QVERIFY(!plain.font().bold());
            QVERIFY(!plain.fontItalic());
            QVERIFY(!plain.fontUnderline());
            QCOMPARE(plain.foreground().style(), Qt::NoBrush);
        }
        // The second paragraph was given no alignment, which Qt reports as left. In the centred,
        // right and justified rows this shows that the first paragraph's setting has ended.
        QCOMPARE(read->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    void roundTripKeepsText_data() {
        QTest::addColumn<QString>("text");
        // The words after the backslashes look like a path and a control word. Unless the writer
        // escapes them, "\par" would come back as a paragraph break and the braces would vanish.
        QTest::newRow("characters RTF escapes") << "C:\\dir {braces} \\par not a word";
        // A line separator breaks the line inside a paragraph, so this text must stay one block.
        QTest::newRow("tabs and a line break")
            << QStringLiteral("Flour\t200 g") + QChar(QChar::LineSeparator) + "Salt";
        QTest::newRow("Polish") << "Zażółć gęślą jaźń";
        // This character takes two UTF-16 units, and an RTF Unicode escape holds 16 bits, so it
        // has to be written as two escapes and joined again.
        QTest::newRow("beyond 16 bits") << "Serve \U0001F600 hot";
        // Five newlines make six blocks, four of them empty. The empty ones at the start and the
        // end are the easiest to lose.
        QTest::newRow("empty paragraphs") << "\nfirst\n\n\nlast\n";
        QTest::newRow("empty document") << "";
        // A tab written as a control word must be closed off before the digits, or "1" and "-2"
        // would be read as the number belonging to that word.
        QTest::newRow("digits after a control word") << "\t1\t-2";
    }
    void roundTripKeepsText() {
        QFETCH(QString, text);
        QTextDocument source;
        // insertText() starts a new block at each newline, so the rows with newlines give several
        // paragraphs.
        QTextCursor(&source).insertText(text);
        const QTextDocument* read = Read(DocumentToRtf(source), this);
        // Raw text is compared because toPlainText() turns line separators and paragraph ends
        // alike into newlines, and a line break read back as a paragraph would go unnoticed.
        QCOMPARE(read->toRawText(), source.toRawText());
        QCOMPARE(read->blockCount(), source.blockCount());
    }

    void documentDefaultFontIsWritten() {
        // Text without a font of its own is written in the document's font; pixels count 96 to the inch.
        QTextDocument source;
        // 13 pixels at 96 to the inch are 13 * 72 / 96 = 9.75 points, or 19.5 half points, which
        // round up to 20. That is why 10.0 is expected at the end.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(13);
        source.setDefaultFont(font);
        source.setPlainText(QStringLiteral("x"));
        QTextDocument read;
        // The reading document gets another family and size, so a result of Arial at 10 points can
        // come from nowhere but the RTF.
        read.setDefaultFont(QFont(QStringLiteral("Courier New"), 20));
        RtfToDocument(DocumentToRtf(source), read);
        QCOMPARE(FamilyOf(FormatAt(read, 0)), QStringLiteral("Arial"));
        QCOMPARE(FormatAt(read, 0).fontPointSize(), 10.0);
    }

    // The samples follow the habits of several word processors, and most are used in two or more
    // rows that probe different characters of the same text.
    void readsWordProcessorText_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QString>("probe");  // the character whose format is checked: the first of this text
        QTest::addColumn<QString>("family"); // empty: not checked
        QTest::addColumn<double>("points");  // 0: not checked
        QTest::addColumn<QString>("color");  // empty: not checked; "auto": no colour of its own
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("alignment");

        // The colour table opens with an empty entry, so number 0 is the automatic colour and \cf1
        // is red. \fs22 means 11 points and \'e9 is é in code page 1252. The line ends between the
        // pieces are real CR LF pairs, which RTF does not count as text.
        const QString wordPad = QString::fromUtf8(
            R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fswiss\fcharset0 Arial;}})"
            "\r\n"
            R"({\colortbl ;\red255\green0\blue0;})"
            "\r\n"
            R"({\*\generator Riched20 10.0.19041}\viewkind4\uc1 )"
            "\r\n"
            R"(\pard\sa200\sl276\slmult1\f0\fs22\lang9 Caf\'e9 \cf1\b hot\cf0\b0\par)"
            "\r\n"
            R"(\pard\sa200\sl276\slmult1\qc\f1\i centred\i0\par)"
            "\r\n}\r\n");
        // Two blocks are expected although \par stands twice: the last one ends the second
        // paragraph and must not leave an empty third.
        QTest::newRow("WordPad: colour and bold")
            << wordPad << "Café hot\ncentred" << 2 << "hot"
            << "Calibri" << 11.0 << "#ff0000" << true << false << false << int(Qt::AlignLeft);
        // \pard resets paragraph settings and not the font size, so the 11 points set in the first
        // paragraph still hold here, while \cf0 and \b0 have ended the colour and the bold.
        QTest::newRow("WordPad: centred italic")
            << wordPad << "Café hot\ncentred" << 2 << "centred"
            << "Arial" << 11.0 << "auto" << false << true << false << int(Qt::AlignHCenter);

        const QString word = QString::fromUtf8(
            R"({\rtf1\adeflang1025\ansi\ansicpg1250\uc1\adeff0\deff0{\fonttbl{\f0\froman\fcharset238\fprq2{\*\panose 02020603050405020304}Times New Roman;})"
            R"({\f1\fswiss\fcharset238\fprq2{\*\panose 020b0604020202020204}Arial;}})"
            "\r\n"
            R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;})"
            R"({\stylesheet{\ql \li0\ri0\widctlpar\f0\fs24\lang1045 \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;}})"
            R"({\info{\title Przepis}{\author Kucharz}{\creatim\yr2009\mo3\dy2}})"
            "\r\n"
            R"(\paperw11906\paperh16838\margl1417\margr1417 \pard\plain \ql \widctlpar\f1\fs20\lang1045 Ugotowa\u263\'e6 )"
            R"({\b\i\cf2 w\u261\'b9sko}{\ul  i} podawa\'e6\par})");
        QTest::newRow("Word: Unicode and code page 1250")
            << word << "Ugotować wąsko i podawać" << 1 << "wąsko"
            << "Arial" << 10.0 << "#0000ff" << true << true << false << int(Qt::AlignLeft);
        // The probe starts at the space after "i", the first character past the underlined group.
        // The closing brace must bring back the state from before the group.
        QTest::newRow("Word: group ends the underline")
            << word << "Ugotować wąsko i podawać" << 1 << " podawać"
            << "Arial" << 10.0 << "auto" << false << false << false << int(Qt::AlignLeft);

        // \deff3 makes font number 3 the default, not the first in the table. Its entry holds a
        // nested group with an alternative name, which must not become part of "Liberation Sans".
        const QString libreOffice = QString::fromUtf8(
            R"({\rtf1\ansi\deff3\adeflang1025)"
            "\n"
            R"({\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f3\fswiss\fprq2\fcharset0 Liberation Sans{\*\falt Arial};}})"
            "\n"
            R"({\colortbl;\red0\green0\blue0;\red128\green0\blue128;})"
            R"({\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2})"
            R"({\info{\creatim\yr2024\mo1\dy5\hr10\min0}{\doccomm}}\deftab709)"
            "\n"
            R"(\pard\plain \s0\qr\widctlpar{\cf2\fs28 Right {\b na\'efve}}\par)"
            "\n"
            R"(\pard\plain \s0\qj Justified\par})");
        // The bold group lies inside the one that sets colour and size, so "naïve" takes \cf2, the
        // purple entry, and \fs28, 14 points, from the group around it.
        QTest::newRow("LibreOffice: default font, right")
            << libreOffice << "Right naïve\nJustified" << 2 << "naïve"
            << "Liberation Sans" << 14.0 << "#800080" << true << false << false << int(Qt::AlignRight);
        // No size is given after \plain, so RTF's default of 24 half points applies, which is 12
        // points.
        QTest::newRow("LibreOffice: plain, justified")
            << libreOffice << "Right naïve\nJustified" << 2 << "Justified"
            << "Liberation Sans" << 12.0 << "auto" << false << false << false << int(Qt::AlignJustify);

        // Without \deff the expected default is font 0. The space after \tab ends the control word
        // and is not part of the text.
        const QString nested =
            QString::fromUtf8(R"({\rtf1{\fonttbl{\f0 Arial;}}a{\b b{\i c{\ul d}e}f}g \\ \{x\}\tab y})");
        QTest::newRow("nested: innermost")
            << nested << "abcdefg \\ {x}\ty" << 1 << "d"
            << "Arial" << 12.0 << "auto" << true << true << true << int(Qt::AlignLeft);
        // An empty family, size 0 and an empty colour switch those checks off. What counts here is
        // that closing the underlined group leaves bold and italic on.
        QTest::newRow("nested: after a group")
            << nested << "abcdefg \\ {x}\ty" << 1 << "e"
            << "" << 0.0 << "" << true << true << false << int(Qt::AlignLeft);
        QTest::newRow("nested: all closed")
            << nested << "abcdefg \\ {x}\ty" << 1 << "g"
            << "" << 0.0 << "" << false << false << false << int(Qt::AlignLeft);

        QTest::newRow("skip counts and surrogates")
            << QString::fromUtf8(
                   R"({\rtf1 price \u8364?5 {\uc0\u8364}6 {\uc2\u8364\'80\'80}7 \u-10179?\u-8704?})")
            << "price €5 €6 €7 \U0001F600" << 1 << "€7"
            << "" << 0.0 << "" << false << false << false << int(Qt::AlignLeft);
        // The three characters after "\bin3 " are data, although they are two braces and a
        // backslash. The next brace closes the picture, and "x" is text again. \line breaks the
        // line without a new block, hence three lines in two blocks.
        QTest::newRow("line break, binary data")
            << QString::fromUtf8(R"({\rtf1 one\line two{\pict\bin3 }{\}x\par three\par})")
            << "one\ntwox\nthree" << 2 << "x"
            << "" << 0.0 << "" << false << false << false << int(Qt::AlignLeft);
        // \plain ends bold, italic, underline and the 20 points of \fs40; \pard ends the centring.
        // Both are needed for the second paragraph to be plain.
        QTest::newRow("plain and pard reset")
            << QString::fromUtf8(
                   R"({\rtf1{\fonttbl{\f0 Arial;}}\qc\b\i\ul\fs40 bold\par\plain\pard plain\par})")
            << "bold\nplain" << 2 << "plain"
            << "Arial" << 12.0 << "auto" << false << false << false << int(Qt::AlignLeft);
        QTest::newRow("underline kinds")
            << QString::fromUtf8(R"({\rtf1\uldb a\ulnone b\ulw c\ul0 d\i e\i0 f\b g\b0 h})") << "abcdefgh"
            << 1 << "c"
            << "" << 0.0 << "" << false << false << true << int(Qt::AlignLeft);
        // No \ansicpg is given, so 0x80 and 0x9c must be read as € and œ of code page 1252 and not
        // as control characters.
        QTest::newRow("code page 1252 by default")
            << QString::fromUtf8(R"({\rtf1 na\'efve \'80 \'9c})") << "naïve € œ" << 1 << "n"
            << "" << 0.0 << "" << false << false << false << int(Qt::AlignLeft);
    }
    void readsWordProcessorText() {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QFETCH(int, blocks);
        QFETCH(QString, probe);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, color);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(int, alignment);

        const QTextDocument* read = Read(rtf, this);
        QCOMPARE(read->toPlainText(), text);
        QCOMPARE(read->blockCount(), blocks);
        // A paragraph end and a line break take one character both in the plain text and in the
        // document, so an index in the text serves as a document position. The first match counts,
        // so a probe must not occur earlier in the text.
        const int position = text.indexOf(probe);
        QVERIFY(position >= 0);
        const QTextCharFormat format = FormatAt(*read, position);
        if (!family.isEmpty()) {
            QCOMPARE(FamilyOf(format), family);
        }
        if (points > 0) {
            QCOMPARE(format.fontPointSize(), points);
        }
        if (color == QLatin1String("auto")) {
            QCOMPARE(format.foreground().style(), Qt::NoBrush);
        } else if (!color.isEmpty()) {
            // name() gives "#rrggbb" in lower case, so the rows must spell their colours that way.
            QCOMPARE(format.foreground().color().name(), color);
        }
        QCOMPARE(format.font().bold(), bold);
        QCOMPARE(format.fontItalic(), italic);
        QCOMPARE(format.fontUnderline(), underline);
        QCOMPARE(read->findBlock(position).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(alignment));
    }

    // Each row pairs damaged or extreme RTF with the text that can still be recovered; nothing may
    // be invented and the reader must come to an end.
    void brokenInputGivesTheReadableText_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("groups never closed") << R"({\rtf1 abc{\b def)"
                                             << "abcdef";
        // The first closing brace ends the document, so neither the second one nor the words after
        // it count.
        QTest::newRow("text after the last brace") << R"({\rtf1 abc}} def)"
                                                   << "abc";
        QTest::newRow("document closed at once") << R"({\rtf1 }abc)"
                                                 << "";
        QTest::newRow("only the header") << R"({\rtf)"
                                         << "";
        QTest::newRow("backslash at the end") << R"({\rtf1 abc\)"
                                              << "abc";
        QTest::newRow("hex escape cut short") << R"({\rtf1 abc\')"
                                              << "abc";
        QTest::newRow("one hex digit") << R"({\rtf1 a\'4)"
                                       << "a";
        // An escape without hex digits is dropped, but the characters after it stay as text.
        QTest::newRow("not hex") << R"({\rtf1 a\'zzb})"
                                 << "azzb";
        // The number does not fit into 64 bits. The size that results is held to the range checked
        // at the end of the test.
        QTest::newRow("absurd size") << R"({\rtf1\fs99999999999999999999 big})"
                                     << "big";
        // Colour parts above 255 or below 0, and font and colour numbers outside their tables,
        // must leave the text alone.
        QTest::newRow("absurd font and colour numbers")
            << R"({\rtf1{\colortbl;\red999\green-5\blue3;}\f99999999999\cf99999999999 a\cf1 b\cf-3 c})"
            << "abc";
        // Values outside 16 bits become the replacement character. "x" and "y" are missing because
        // each is the one-character fallback of the escape before it.
        QTest::newRow("absurd characters") << R"({\rtf1 \u99999999999 x\u-99999999 y})"
                                           << "\uFFFD\uFFFD";
        QTest::newRow("absurd skip count") << R"({\rtf1\uc99999999\u65 abcdef}gh)"
                                           << "A";
        // The stated length runs past the end of the input, so everything left counts as data.
        QTest::newRow("absurd binary length") << R"({\rtf1 a\bin99999999999 bc})"
                                              << "a";
        // The "x" lies too deep to be read, yet the braces must still be counted, because "b"
        // after the closing ones belongs to the outer group again. Nesting of this depth would
        // also exhaust the stack of a reader that called itself for each group.
        QTest::newRow("deep nesting") << QStringLiteral("{\\rtf1 a") + QString(100000, QLatin1Char('{')) +
                                             "x" + QString(100000, QLatin1Char('}')) + "b}"
                                      << "ab";
        QTest::newRow("deep nesting never closed")
            << QStringLiteral("{\\rtf1 a") + QStringLiteral("{\\b ").repeated(100000) << "a";
        // An unknown control word is ignored whatever its length, and the space that ends it goes
        // with it.
        QTest::newRow("endless control word")
            << QStringLiteral("{\\rtf1 a\\") + QString(100000, QLatin1Char('q')) + " b}"
            << "ab";
        QTest::newRow("star without a word") << R"({\rtf1 a\*b})"
                                             << "ab";
        QTest::newRow("font table never closed") << R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times)"
                                                 << "";
        // The zero character is added as a QChar because it would end a literal. "c}" stands apart
        // from "\x1f" because a hex escape takes all the hex digits that follow, and "c" is one.
        QTest::newRow("control characters") << QStringLiteral("{\\rtf1 a") + QChar(0) + "b\x01\x1f" + "c}"
                                            << "abc";
    }
    void brokenInputGivesTheReadableText() {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        const QTextDocument* read = Read(rtf, this);
        QCOMPARE(read->toPlainText(), text);
        for (QTextBlock block = read->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // A fragment without a size reports 0, so this also demands that the reader gives
                // all text an explicit size.
                const double points = it.fragment().charFormat().fontPointSize();
                QVERIFY2(points > 0 && points <= 1638, qPrintable(QString::number(points)));
            }
        }
    }

    void damagedDocumentsAreReadSafely() {
        // Random damage to a real document: the reader ends, and never makes more text than it was given.
        QTextDocument source;
        QTextCursor cursor(&source);
        QTextCharFormat format;
        format.setFontFamilies(QStringList{QStringLiteral("Arial")});
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(200, 10, 10));
        cursor.insertText(QStringLiteral("Gotować 10 minut\tna wolnym ogniu € {1}\\"), format);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Podawać \U0001F600 na zimno"));
        // The added groups and escapes follow the document's last brace, so they are read once
        // damage removes that brace or copies them further in.
        const QString rtf =
            DocumentToRtf(source) +
            QStringLiteral(R"({\*\generator x}{\stylesheet{\s1 Normal;}}\'e9\uc2\u261\'b9\'b9)");
        // Mostly characters that mean something in RTF: braces, escapes, digits and letters of
        // control words, so that a single insertion often changes the structure.
        const QString alphabet = QStringLiteral("{}\\'*;-0123456789abcfinpqrstu ");
        // The fixed seed gives the same 500 damaged documents in each run, so a failure can be
        // repeated.
        QRandomGenerator random(20240605);
        for (int round = 0; round < 500; ++round) {
            QString damaged = rtf;
            const int changes = random.bounded(1, 10);
            for (int change = 0; change < changes; ++change) {
                // The upper bound is exclusive, so the position may also be the very end. The
                // added 1 keeps the bound above zero even if the removals have emptied the text.
                const int at = random.bounded(damaged.size() + 1);
                switch (random.bounded(3)) {
                case 0:
                    damaged.remove(at, random.bounded(1, 20));
                    break;
                case 1:
                    damaged.insert(at, alphabet.at(random.bounded(alphabet.size())));
                    break;
                default:
                    // Copies a piece of up to 39 characters from anywhere in the text to another
                    // place. mid() makes its own string, so the insertion does not disturb it.
                    damaged.insert(at,
                                   damaged.mid(random.bounded(damaged.size() + 1), random.bounded(1, 40)));
                    break;
                }
            }
            QTextDocument read;
            RtfToDocument(damaged, read);
            // characterCount() includes the final paragraph end, which even an empty document has;
            // hence the 1 added to the input's length.
            QVERIFY2(read.characterCount() <= damaged.size() + 1, qPrintable(damaged));
        }
    }

    // The escapes of older documents name their code page: every byte of it reads as the system's decoder
    // reads it, and a byte the code page leaves undefined stands for the control character of its number.
    void codePageBytesReadAsTheSystemReadsThem_data() {
        QTest::addColumn<int>("codePage");
        QTest::newRow("Central European") << 1250;
        QTest::newRow("Cyrillic") << 1251;
        QTest::newRow("Western") << 1252;
    }
    void codePageBytesReadAsTheSystemReadsThem() {
        QFETCH(int, codePage);
        QStringDecoder system(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
        if (!system.isValid()) {
            QSKIP("This Qt has no decoder of the code page to compare with");
        }
        // The counter is an int because an unsigned char could not pass 0xFF and the loop would
        // not end.
        for (int byte = 0x00; byte <= 0xFF; ++byte) {
            const QString expected = system.decode(QByteArray(1, static_cast<char>(byte)));
            const QChar read = DecodeCodePageByte(codePage, static_cast<unsigned char>(byte));
            // Where the decoder answers U+FFFD for a byte such as 0x98, the character U+0098 is
            // expected; otherwise the decoder's own character is.
            QVERIFY2(read == (expected == QStringLiteral("\uFFFD") ? QChar(byte) : expected.front()),
                     qPrintable(QString::number(byte, 16)));
        }
    }

    // The lower half of Windows-1250, in the texts of exchange files, is ASCII.
    void windows1250TextsKeepAscii() {
        // The bytes start with zero, so a decoder that took it for the end of the text would
        // return too little.
        QByteArray ascii;
        for (int byte = 0x00; byte < 0x80; ++byte) {
            ascii.append(static_cast<char>(byte));
        }
        QCOMPARE(DecodeWindows1250(ascii), QString::fromLatin1(ascii));
    }

    void plainTextStaysPlain_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("instructions") << "Boil the eggs {10 min}.\n\tServe \\cold\\.";
        // The header counts only at the very start and in lower case. This row and the next differ
        // from real RTF in just one of these points.
        QTest::newRow("header after a space") << R"( {\rtf1 x})";
        QTest::newRow("header in capitals") << R"({\RTF1 x})";
        QTest::newRow("empty") << "";
    }
    // Text that is not RTF must pass through RtfToDocument as it is, with its braces, backslashes,
    // tab and newline.
    void plainTextStaysPlain() {
        QFETCH(QString, text);
        QVERIFY(!IsRtf(text));
        QTextDocument document;
        RtfToDocument(text, document);
        QCOMPARE(document.toPlainText(), text);
    }
};

// Fonts and text documents need the GUI application object, which this macro creates before it
// runs the tests.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
