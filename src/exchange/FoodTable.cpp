/*
 * Turns the raw bytes of a food table into text and its fields into checked values. DetectCodePage
 * names the code page that DecodeFoodText then takes; numbers go through ParseFoodNumber, which
 * settles how they are written, and ReadFoodNumber, which adds the range. CheckFoodSum and
 * ShortenFoodName work on values already read. The functions share no state and report bad input
 * through their results.
 */
#include "FoodTable.h"

#include "base/CodePage.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

bool DecodeFoodText(QByteArrayView bytes, int codePage, QString* text) {
    switch (codePage) {
    case FoodTableUtf8: {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes = bytes.sliced(3);
        }
        *text = QString::fromUtf8(bytes);
        // Broken UTF-8 does not fail here: fromUtf8 puts replacement characters in its place.
        return true;
    }
    case FoodTableUtf16LE:
    case FoodTableUtf16BE: {
        QStringDecoder decoder(codePage == FoodTableUtf16LE ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        *text = decoder(bytes);
        // An odd number of bytes leaves half a UTF-16 unit at the end. The text has been set by
        // then even when the result is false.
        return bytes.size() % 2 == 0 && !decoder.hasError();
    }
    case 1250:
        *text = DecodeWindows1250(bytes);
        return true;
    default: {
        // Here one byte is one character, so the text gets its full size at once and is filled in
        // place.
        text->resize(bytes.size());
        QChar* out = text->data();
        for (const char byte : bytes) {
            *out++ = DecodeCodePageByte(codePage, static_cast<unsigned char>(byte));
        }
        return true;
    }
    }
}

int DetectCodePage(QByteArrayView bytes, int fallback) {
    if (bytes.startsWith("\xFF\xFE")) {
        return FoodTableUtf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return FoodTableUtf16BE;
    }
    // Without a byte order mark: the zero bytes of Latin letters in UTF-16, in every other place.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 1000) / 2;
    qsizetype zerosFirst = 0;
    qsizetype zerosSecond = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        zerosFirst += bytes.at(2 * i) == 0 ? 1 : 0;
        zerosSecond += bytes.at(2 * i + 1) == 0 ? 1 : 0;
    }
    // Little-endian "A" is 41 00, so its zero comes second. Of 500 pairs more than 250 must have a
    // zero there and fewer than 250 in the first place, which keeps long runs of zeros from
    // passing as UTF-16. Empty input has no pairs and ends up as UTF-8.
    if (zerosSecond * 2 > pairs && zerosFirst * 2 < pairs) {
        return FoodTableUtf16LE;
    }
    if (zerosFirst * 2 > pairs && zerosSecond * 2 < pairs) {
        return FoodTableUtf16BE;
    }
    // All the bytes are tried, not just the first 1000. Plain ASCII is valid UTF-8 too, so the
    // fallback is left for bytes that break its rules.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return decoder.hasError() ? fallback : FoodTableUtf8;
}

bool IsUtf16(int codePage) {
    return codePage == FoodTableUtf16LE || codePage == FoodTableUtf16BE;
}

bool ParseFoodNumber(QStringView text, long double* value) {
    // The number is rebuilt without its blanks and with a point: "1 234,5" becomes "1234.5".
    const QStringView trimmed = text.trimmed();
    QString digits;
    digits.reserve(trimmed.size());
    int separators = 0;
    qsizetype group = -1; // the digits after a blank inside the number; -1 after none
    for (const QChar c : trimmed) {
        if (c.isSpace()) {
            // Only a group of thousands follows a blank, and only before the decimals.
            if (separators > 0 || digits.isEmpty() || !digits.back().isDigit() ||
                (group >= 0 && group != 3)) {
                return false;
            }
            // A second blank right after this one finds a group of 0 digits and fails.
            group = 0;
            continue;
        }
        if (group >= 0) {
            if (c.isDigit()) {
                ++group;
            } else if (group != 3) {
                return false;
            } else {
                group = -1;
            }
        }
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            ++separators;
            digits += QLatin1Char('.');
        } else {
            digits += c;
        }
    }
    // The loop checks a group only when something follows it, so the last one is checked here: "1
    // 2" ends with a group of 1.
    if (group >= 0 && group != 3) {
        return false;
    }
    if (digits.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's settings are. It also
    // reads "inf" and "nan", which the test for a finite number turns away.
    const double number = QLocale::c().toDouble(digits, &ok);
    if (!ok || separators > 1 || !std::isfinite(number)) {
        return false;
    }
    *value = number;
    return true;
}

TFoodNumber ReadFoodNumber(QStringView text, long double max, long double* value) {
    // The caller's value is written only when the result is Ok.
    long double number = 0;
    if (!ParseFoodNumber(text, &number)) {
        return TFoodNumber::NotANumber;
    }
    // Written so that a value that is not a number fails too.
    if (!(number >= 0 && number <= max)) {
        return TFoodNumber::OutOfRange;
    }
    *value = number;
    return TFoodNumber::Ok;
}

bool CheckFoodSum(Currency protein, Currency fat, Currency carbo, QString* reason) {
    // A sum of exactly MaxFoodNutrientSum still passes.
    const Currency sum = protein + fat + carbo;
    if (sum <= Currency::FromWhole(MaxFoodNutrientSum)) {
        return true;
    }
    return Fail(reason,
                Caption("Protein, fat and carbohydrate add up to %1 g in 100 g of the food, more than "
                        "100 g can hold.",
                        "Białko, tłuszcz i węglowodany dają razem %1 g na 100 g produktu, więcej niż "
                        "mieści 100 g.")
                    .arg(QLocale().toString(sum.ToDouble())));
}

QString ShortenFoodName(const QString& name, int limit) {
    if (name.size() <= limit) {
        return name;
    }
    if (limit < 1) {
        return {};
    }
    const QString ellipsis = QStringLiteral("…");
    const qsizetype room = limit - ellipsis.size();
    QString cut = name.left(room);
    // A word cut in two goes whole.
    const QChar next = name.at(room);
    // "Chicken breast, raw" with a limit of 12 is first cut to "Chicken bre" and then back to
    // "Chicken…". With a limit of 15 the cut falls just before the comma, so "Chicken breast…"
    // keeps its whole word.
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    if (!next.isSpace() && next != QLatin1Char(',') && blank > 0) {
        cut.truncate(blank);
    }
    while (!cut.isEmpty() && (cut.back().isSpace() || QStringLiteral(",;-").contains(cut.back()))) {
        cut.chop(1);
    }
    return cut + ellipsis;
}
