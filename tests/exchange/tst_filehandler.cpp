// The tagged values of exchange files, byte for byte, and what the reader does with broken ones.

#include "base/CodePage.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "exchange/Extended80.h"
#include "exchange/TExchangeRecord.h"
#include "exchange/TFileHandler.h"
#include "model/TAppContext.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace {

// The bytes that writing does, through the given steps.
template <typename TWrite> QByteArray Written(TWrite write) {
    // The result is taken without a Close, so a value counts only if the handler has passed it on
    // to the buffer by the time the write call returns. Bytes held back until Close or destruction
    // would be missing here and the comparison would fail.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TFileHandler file;
    file.Open(&buffer);
    write(file);
    return bytes;
}

// A reader over the bytes, for one test.
class TReader {
public:
    // The reader keeps its own copy of the bytes, because tests pass temporaries such as Bytes({2,
    // 1}) and QBuffer only points at the array it is given. m_bytes has to stay declared before
    // m_buffer, since members are built in the order of declaration.
    explicit TReader(const QByteArray& bytes) : m_bytes(bytes), m_buffer(&m_bytes) {
        m_buffer.open(QIODevice::ReadOnly);
        File.Open(&m_buffer);
    }
    TFileHandler File;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values) {
        // The cast keeps the low eight bits, so 0xFF becomes the byte FF even where char is
        // signed. A value above 255 would lose its upper bits without notice.
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

QByteArray Extended(const TExtendedBytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

TExtendedBytes ExtendedOf(const QByteArray& bytes) {
    // The array starts as zeros and std::copy does not check its room, so callers must not pass
    // more bytes than the extended form has. The tests here give all ten.
    TExtendedBytes extended{};
    std::copy(bytes.begin(), bytes.end(), extended.begin());
    return extended;
}

// A device that takes so many bytes and then fails every write as a full disk does.
class TFullDisk : public QIODevice {
public:
    explicit TFullDisk(qint64 room) : m_room(room) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A write that does not fit is refused whole and leaves m_room as it was, so a smaller write
    // after it can still succeed. The device sets no error string; errno is where the reason can
    // be found.
    qint64 writeData(const char*, qint64 size) override {
        if (size > m_room) {
            errno = ENOSPC;
            return -1;
        }
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

bool IsFifo(const QString& path) {
    struct stat status {};
    // A path that stat cannot look up counts as no pipe. stat follows symbolic links, so a link to
    // a pipe would count as one.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table for the slot of the
// same name without the ending, which then runs once for each row. QFETCH finds a column by its
// name and type, so both must agree with addColumn. A new case usually needs just a new row.
class TestFileHandler : public QObject {
    Q_OBJECT

    // The program state that the messages of failed reads and writes are worded in.
    TAppContext m_context;

private Q_SLOTS:
    // Tags 2, 3 and 4 stand before signed integers of one, two and four bytes, lowest byte first.
    // The rows sit on both sides of each limit: 127 still fits one signed byte, while 128 needs
    // tag 3 and 80 00, because 80 alone would read as -128. Likewise -129 is FF7F in two bytes,
    // stored as 7F FF.
    void integersTakeTheSmallestTag_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("127") << 127 << Bytes({2, 0x7F});
        QTest::newRow("128") << 128 << Bytes({3, 0x80, 0x00});
        QTest::newRow("-128") << -128 << Bytes({2, 0x80});
        QTest::newRow("-129") << -129 << Bytes({3, 0x7F, 0xFF});
        QTest::newRow("32767") << 32767 << Bytes({3, 0xFF, 0x7F});
        QTest::newRow("32768") << 32768 << Bytes({4, 0x00, 0x80, 0x00, 0x00});
        QTest::newRow("-32769") << -32769 << Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF});
        QTest::newRow("0") << 0 << Bytes({2, 0});
        QTest::newRow("lowest") << std::numeric_limits<qint32>::min() << Bytes({4, 0, 0, 0, 0x80});
    }
    void integersTakeTheSmallestTag() {
        QFETCH(int, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Written([value](TFileHandler& file) { file.WriteInteger(value); }), bytes);
        // Reading starts from the expected bytes of the row and not from what was just written, so
        // writer and reader are each held to the format and cannot merely agree with each other.
        TReader reader(bytes);
        QCOMPARE(reader.File.ReadInteger(), value);
        QVERIFY(!reader.File.Failed());
    }

    // Tag 6 has a length of one byte, tag 12 a length of four bytes, lowest first. 255 is the last
    // length that tag 6 can hold; 256 is stored as 12, then 00 01 00 00. The length counts stored
    // bytes, not characters, so it is known only after the encoding has been chosen.
    void textsUpTo255BytesHaveAOneByteLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("empty") << QString() << Bytes({6, 0}) << QByteArray();
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('a')) << Bytes({6, 255})
                                   << QByteArray(255, 'a');
        QTest::newRow("256 bytes") << QString(256, QLatin1Char('a')) << Bytes({12, 0x00, 0x01, 0x00, 0x00})
                                   << QByteArray(256, 'a');
        // Polish letters take one byte each in Windows-1250.
        QTest::newRow("255 Polish letters")
            << QString(255, QChar(0x0142)) << Bytes({6, 255}) << QByteArray(255, '\xB3');
        // Counted in bytes of UTF-8: 128 Cyrillic letters of two bytes each.
        QTest::newRow("256 bytes of UTF-8") << QString(128, QChar(0x0416)) << Bytes({12, 0x00, 0x01, 0, 0})
                                            << QString(128, QChar(0x0416)).toUtf8();
    }
    void textsUpTo255BytesHaveAOneByteLength() {
        QFETCH(QString, text);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, stored);
        const QByteArray bytes = Written([&text](TFileHandler& file) { file.WriteString(text); });
        QCOMPARE(bytes, start + stored);
        TReader reader(bytes);
        // The null QString of the "empty" row equals any empty string in Qt, so this holds whether
        // the reader returns a null or an empty text.
        QCOMPARE(reader.File.ReadString(), text);
        QVERIFY(!reader.File.Failed());
    }

    // Other installations read texts as Windows-1250: a text is written so whenever it fits the code page,
    // and in UTF-8 only when it does not. Either way this reader gets the text back.
    void textsAreWrittenInWindows1250WhenTheyFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("ASCII") << QStringLiteral("Bread") << QByteArray("Bread");
        QTest::newRow("Polish") << QStringLiteral("Żółć gęślą jaźń")
                                << QByteArray("\xAF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
        // The literal of the stored bytes is split after \xB9 because a hexadecimal escape takes
        // every hexadecimal digit that follows, and the c of "czki" is one.
        QTest::newRow("quotes, dash and euro") << QStringLiteral("„Pączki” – 5 €")
                                               << QByteArray("\x84P\xB9"
                                                             "czki\x94 \x96 5 \x80");
        QTest::newRow("Czech and German")
            << QStringLiteral("Řízek, Käse") << QByteArray("\xD8\xEDzek, K\xE4se");
        QTest::newRow("Cyrillic") << QStringLiteral("Борщ") << QStringLiteral("Борщ").toUtf8();
        // The encoding is chosen for the text as a whole. One character without a place in the
        // code page turns the Polish letters before it into UTF-8 too, although they would fit by
        // themselves.
        QTest::newRow("one character outside the code page")
            << QStringLiteral("Łódź ☕") << QStringLiteral("Łódź ☕").toUtf8();
        // Windows-1250 bytes C3 84 would read back as UTF-8 "Ä".
        QTest::newRow("code page bytes that form UTF-8")
            << QStringLiteral("Ă„") << QStringLiteral("Ă„").toUtf8();
    }
    void textsAreWrittenInWindows1250WhenTheyFit() {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const QByteArray bytes = Written([&text](TFileHandler& file) { file.WriteString(text); });
        // The expected start is built with tag 6 and one length byte, so the stored form of a row
        // must stay below 256 bytes.
        QCOMPARE(bytes, Bytes({6, static_cast<int>(stored.size())}) + stored);
        TReader reader(bytes);
        QCOMPARE(reader.File.ReadString(), text);
        QVERIFY(!reader.File.Failed());
    }

    void energyIsExtendedAndAmountsAreTenThousandths() {
        // 250 is 1.953125 times 2^7. The exponent is stored with 16383 added, which gives 16390,
        // or 4006 in hexadecimal, written 06 40 at the end. The mantissa keeps its leading one, so
        // its top byte is FA, which is 250 itself.
        const QByteArray extended = Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xFA, 0x06, 0x40});
        QCOMPARE(Written([](TFileHandler& file) { file.WriteFloat(250); }), extended);
        // Tag 16 holds a signed 64-bit count of ten-thousandths, lowest byte first: 250 times
        // 10000 is 2500000, or 2625A0 in hexadecimal. In the same way, eight bytes of FF are -1,
        // that is -0.0001.
        const QByteArray fixed = Bytes({16, 0xA0, 0x25, 0x26, 0, 0, 0, 0, 0}); // 2500000
        QCOMPARE(Written([](TFileHandler& file) { file.WriteFixed(Currency::FromWhole(250)); }), fixed);
        // Three values stand one after another, so each read must also consume exactly its own
        // bytes: eleven for the float and nine for each amount, tags included. Otherwise the next
        // read would not find its tag.
        TReader reader(extended + fixed + Bytes({16, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(reader.File.ReadFloat(), 250.0);
        QCOMPARE(reader.File.ReadFixed(), Currency::FromWhole(250));
        QCOMPARE(reader.File.ReadFixed(), Currency::FromRaw(-1));
        QVERIFY(!reader.File.Failed());
    }

    void extendedNumbersAreExact_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1") << 1.0 << Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
        // -2.5 is -1.25 times 2^1. The exponent field is 16384, or 4000 in hexadecimal, and the
        // sign bit on top makes it C000. The mantissa byte A0 is 1.25 times 80 in hexadecimal.
        QTest::newRow("-2.5") << -2.5 << Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0});
        // The double nearest 0.1 keeps its 53 bits; the extended bits below them are zero.
        QTest::newRow("0.1") << 0.1 << Bytes({0, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F});
        QTest::newRow("0") << 0.0 << Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("-0") << -0.0 << Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80});
        // The smallest subnormal double is 2^-1074: normal in the extended form.
        QTest::newRow("2^-1074") << std::numeric_limits<double>::denorm_min()
                                 << Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B});
        QTest::newRow("largest double") << std::numeric_limits<double>::max()
                                        << Bytes({0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43});
    }
    void extendedNumbersAreExact() {
        QFETCH(double, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Extended(EncodeExtended(value)), bytes);
        const double decoded = DecodeExtended(ExtendedOf(bytes));
        QCOMPARE(decoded, value);
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own for the "-0" row.
        QCOMPARE(std::signbit(decoded), std::signbit(value));
    }

    void extendedValuesOutsideDoubleAreInfiniteOrZero() {
        // Largest finite extended value, 2^16383 times almost 2.
        QCOMPARE(
            DecodeExtended(ExtendedOf(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}))),
            std::numeric_limits<double>::infinity());
        // 2^-16382: far below the smallest double.
        QCOMPARE(DecodeExtended(ExtendedOf(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}))), -0.0);
        // NaN is unequal to everything, itself included, so isnan has to ask for it.
        QVERIFY(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<double>::quiet_NaN()))));
        QCOMPARE(DecodeExtended(EncodeExtended(-std::numeric_limits<double>::infinity())),
                 -std::numeric_limits<double>::infinity());
    }

    // Bytes that form valid UTF-8 are read as UTF-8, all others through the code page. A3 cannot
    // begin a character in UTF-8, so the first row falls to Windows-1250. The byte 81 in the last
    // row is neither valid UTF-8 on its own nor defined in the code page, and becomes U+FFFD.
    void windows1250TextIsReadWhenNotUtf8_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("Windows-1250") << QByteArray("\xA3\xF3"
                                                    "d\x9F \x8C\x9C")
                                      << QStringLiteral("Łódź Śś");
        QTest::newRow("UTF-8") << QByteArray("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA")
                               << QStringLiteral("Łódź");
        QTest::newRow("ASCII") << QByteArray("Bread") << QStringLiteral("Bread");
        QTest::newRow("undefined byte") << QByteArray("a\x81") << QStringLiteral("a\uFFFD");
    }
    void windows1250TextIsReadWhenNotUtf8() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        TReader reader(Bytes({6, static_cast<int>(stored.size())}) + stored);
        QCOMPARE(reader.File.ReadString(), text);
    }

    void windows1250TableAgreesWithIcu() {
        // The decoder is looked up by name because Qt has none of its own for this code page; it
        // comes from ICU when Qt was built with it. Without it the test is skipped, not failed.
        QStringDecoder icu("windows-1250");
        if (!icu.isValid()) {
            QSKIP("This Qt has no Windows-1250 decoder to compare with");
        }
        // Only the upper half is compared, since below 80 the code page is the same as ASCII.
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QByteArray one(1, static_cast<char>(byte));
            const QString expected = icu.decode(one);
            const QString ours = DecodeWindows1250(one);
            // Bytes the code page leaves out are U+FFFD here, whatever ICU makes of them.
            if (ours != QStringLiteral("\uFFFD")) {
                QVERIFY2(ours == expected, qPrintable(QString::number(byte, 16)));
            }
        }
    }

    void aReadThatMeetsTheWrongTagOrTheEndFails_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("read"); // 0 integer, 1 float, 2 fixed, 3 text
        QTest::newRow("text for integer") << Bytes({6, 0}) << 0;
        QTest::newRow("fixed for float") << Bytes({16, 0, 0, 0, 0, 0, 0, 0, 0}) << 1;
        QTest::newRow("integer for fixed") << Bytes({2, 1}) << 2;
        QTest::newRow("integer for text") << Bytes({2, 1}) << 3;
        QTest::newRow("unknown tag") << Bytes({7, 1}) << 0;
        QTest::newRow("end of file") << QByteArray() << 0;
        QTest::newRow("inside a 2-byte integer") << Bytes({3, 1}) << 0;
        QTest::newRow("inside a 4-byte integer") << Bytes({4, 1, 2, 3}) << 0;
        QTest::newRow("inside a float") << Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF}) << 1;
        QTest::newRow("inside a fixed") << Bytes({16, 1, 2, 3, 4, 5, 6, 7}) << 2;
        QTest::newRow("inside a text") << Bytes({6, 5, 'a', 'b'}) << 3;
        QTest::newRow("inside a length") << Bytes({12, 1, 0}) << 3;
        // The length claims 4294967295 bytes where a single one follows. Taken as a signed 32-bit
        // number it would be -1, so the reader must handle it as unsigned or refuse it before use.
        QTest::newRow("forged length") << Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}) << 3;
        // An exponent field of 7FFF marks infinity when the mantissa is 80 and zeros, and NaN when
        // it is C0 and zeros. DecodeExtended passes both on as they are, so it is ReadFloat that
        // has to refuse them.
        QTest::newRow("infinite float") << Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}) << 1;
        QTest::newRow("NaN") << Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}) << 1;
    }
    void aReadThatMeetsTheWrongTagOrTheEndFails() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, read);
        // A failed read returns zero or an empty text, which a good file may hold as well. The
        // value alone therefore tells nothing, and a caller has to ask Failed. A wrong tag, an
        // early end and a number that is not finite all give the same message.
        TReader reader(bytes);
        switch (read) {
        case 0:
            QCOMPARE(reader.File.ReadInteger(), 0);
            break;
        case 1:
            QCOMPARE(reader.File.ReadFloat(), 0.0);
            break;
        case 2:
            QCOMPARE(reader.File.ReadFixed(), Currency());
            break;
        default:
            QCOMPARE(reader.File.ReadString(), QString());
            break;
        }
        QVERIFY(reader.File.Failed());
        QCOMPARE(reader.File.Error(), QStringLiteral("Input Error"));
    }

    void aFailedReaderReadsNothingMore() {
        // The first read fails on the text's tag. The integer 5 behind the text is whole and
        // readable, yet the second read must return 0, because a failure lasts for all later
        // reads.
        TReader reader(Bytes({6, 0, 2, 5}));
        QCOMPARE(reader.File.ReadInteger(), 0);
        QCOMPARE(reader.File.ReadInteger(), 0);
        QVERIFY(reader.File.Failed());
    }

    void integersOfAnyWidthAreAccepted() {
        // 5 and -2 are stored wider than the writer would store them. The reader goes by the tag
        // it meets and does not insist on the smallest one, and it extends the sign: FE FF is -2.
        TReader reader(Bytes({4, 5, 0, 0, 0, 3, 0xFE, 0xFF, 2, 0xFF}));
        QCOMPARE(reader.File.ReadInteger(), 5);
        QCOMPARE(reader.File.ReadInteger(), -2);
        QCOMPARE(reader.File.ReadInteger(), -1);
        QVERIFY(!reader.File.Failed());
    }

    void checkHeaderWantsTheExactText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        // The header is spelled out here and not taken from ExchangeHeader, so a change of that
        // text, which would shut out existing files, shows up as a failed row.
        const QByteArray header = QByteArray("Cibarium Version 1.0");
        QTest::newRow("header") << Bytes({6, 20}) + header << true;
        QTest::newRow("header as long text") << Bytes({12, 20, 0, 0, 0}) + header << true;
        QTest::newRow("other case") << Bytes({6, 20}) + header.toLower() << false;
        QTest::newRow("longer") << Bytes({6, 21}) + header + "!" << false;
        QTest::newRow("integer") << Bytes({2, 1}) << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("cut short") << Bytes({6, 20}) + header.left(10) << false;
    }
    void checkHeaderWantsTheExactText() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        TReader reader(bytes);
        QCOMPARE(reader.File.CheckHeader(ExchangeHeader()), accepted);
    }

    void aFileThatCannotBeOpenedFailsTheHeader() {
        QTemporaryDir dir;
        TFileHandler file;
        // CheckHeader on a handler whose Open failed simply returns false, so a caller that checks
        // only the header still turns the file away.
        QVERIFY(!file.Open(dir.filePath(QStringLiteral("missing.cbm")), TFileHandler::fmRead));
        QVERIFY(!file.CheckHeader(ExchangeHeader()));
    }

    void aWrittenFileAppearsOnlyWhenClosed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.cbm"));
        {
            // This handler is destroyed at the end of the block without a Close, which gives the
            // file up. Only a successful Close puts the written bytes under the path.
            TFileHandler file;
            QVERIFY(file.Open(path, TFileHandler::fmCreate));
            file.WriteString(ExchangeHeader());
            QVERIFY(!QFile::exists(path));
        }
        QVERIFY2(!QFile::exists(path), "a file given up must not appear");
        TFileHandler file;
        QVERIFY(file.Open(path, TFileHandler::fmCreate));
        file.WriteInteger(1);
        QVERIFY(file.Close());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file holds the integer alone: the header written by the handler that was given up
        // has left no trace.
        QCOMPARE(written.readAll(), Bytes({2, 1}));
    }

    void aFailureTellsWhereItsValueBegan() {
        // The integers take bytes 0 to 1 and 2 to 4, so the text begins at 5. It promises five
        // bytes and has one, and the reader meets the end at 8. FailedAt still gives 5, the place
        // of the text's tag, and -1 means that nothing has failed yet.
        TReader reader(Bytes({2, 1, 3, 2, 0, 6, 5, 'a'}));
        QCOMPARE(reader.File.FailedAt(), qint64{-1});
        reader.File.ReadInteger();
        reader.File.ReadInteger();
        QCOMPARE(reader.File.Position(), qint64{5});
        QCOMPARE(reader.File.ReadString(), QString());
        QCOMPARE(reader.File.FailedAt(), qint64{5});
        reader.File.ReadInteger(); // a failed reader stays where it failed
        QCOMPARE(reader.File.FailedAt(), qint64{5});
    }

    void aWriteTheDiskRefusesFailsTheCloseWithItsReason() {
        TFullDisk disk(100);
        TFileHandler file;
        file.Open(&disk);
        file.WriteString(ExchangeHeader());
        file.WriteString(QString(200, QLatin1Char('a')));
        // The header takes 22 of the 100 bytes and the long text is refused, but these two bytes
        // would fit in the room left. Close must therefore remember the earlier failure and not go
        // by the last write.
        file.WriteInteger(1);
        QVERIFY(!file.Close());
        QCOMPARE(file.ErrorString(), SystemFailureWords(ENOSPC));
    }

    // Only a regular file of a sensible size is read, and none of the others is opened at all (a pipe
    // would wait for a writer, a device never ends).
    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing.cbm");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("pipe") << QStringLiteral("pipe.cbm");
        QTest::newRow("device") << QStringLiteral("/dev/zero");
        QTest::newRow("over the size read") << QStringLiteral("large.cbm");
    }
    void onlyARegularFileIsRead() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.cbm"))).constData(), 0600) == 0);
        QFile large(dir.filePath(QStringLiteral("large.cbm")));
        // One byte over the limit that is passed to CheckInputFile below.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(MaxInputFileBytes + 1)); // sparse
        large.close();
        // QDir::filePath returns an absolute name such as /dev/zero unchanged, whereas
        // QTemporaryDir::filePath accepts relative names only.
        const QString path = QDir(dir.path()).filePath(name);
        QString expected;
        // The expected words come from CheckInputFile itself, so the test requires Open to report
        // the same reason without fixing its wording.
        QVERIFY(!CheckInputFile(path, MaxInputFileBytes, &expected));
        TFileHandler file;
        QVERIFY(!file.Open(path, TFileHandler::fmRead));
        QCOMPARE(file.ErrorString(), expected);
        QVERIFY(!file.CheckHeader(ExchangeHeader()));
    }

    // A folder, a device or a pipe of the name is never replaced by the file written.
    void aFileIsNotWrittenOverAPipeOrAFolder_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("pipe") << false;
        QTest::newRow("folder") << true;
    }
    void aFileIsNotWrittenOverAPipeOrAFolder() {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.cbm"));
        QVERIFY(folder ? QDir(dir.path()).mkdir(QStringLiteral("out.cbm"))
                       : ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        TFileHandler file;
        QVERIFY(!file.Open(path, TFileHandler::fmCreate));
        QVERIFY(!file.ErrorString().isEmpty());
        if (folder) {
            QCOMPARE(file.ErrorString(), SystemFailureWords(EISDIR));
        }
        // Writing after a failed Open is allowed but has no effect, and Close reports the failure
        // again. A caller may thus write everything and look at the result of Close alone.
        file.WriteInteger(1);
        QVERIFY(!file.Close());
        // What stood at the path must still be there and be of the same kind, even after the
        // writes and the Close.
        QVERIFY(folder ? QFileInfo(path).isDir() : IsFifo(path));
    }

    void aFileInAMissingFolderCannotBeCreated() {
        QTemporaryDir dir;
        TFileHandler file;
        // The missing folder is reported by Open already, although the file itself would appear
        // only at Close.
        QVERIFY(!file.Open(dir.filePath(QStringLiteral("no/such/folder/out.cbm")), TFileHandler::fmCreate));
        QCOMPARE(file.ErrorString(), SystemFailureWords(ENOENT));
    }
};

// This main creates a QCoreApplication before the test object, so m_context is built with an
// application in place and no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileHandler)
#include "tst_filehandler.moc"
