/*
 * Turns the raw bytes of a food table into text and numbers, and makes the names of its foods
 * short enough for a column and distinct from each other. DetectCodePage picks a code page that
 * DecodeFoodText can take, and ParseFoodNumber reads one field of the decoded text.
 * MakeFoodNamesFit works on the whole list at once, because only then does it show which shortened
 * names meet.
 */
#include "FoodTable.h"

#include "NameKey.h"
#include "base/CodePage.h"

#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

QString DecodeFoodText(QByteArrayView bytes, int codePage) {
    switch (codePage) {
    case FoodTableUtf8: {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes = bytes.sliced(3);
        }
        return QString::fromUtf8(bytes);
    }
    case 1250:
        return DecodeWindows1250(bytes);
    default: {
        // Each byte gives exactly one QChar here, so the text gets its full size at once and the
        // loop fills every place.
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (const char byte : bytes) {
            *out++ = DecodeCodePageByte(codePage, static_cast<unsigned char>(byte));
        }
        return text;
    }
    }
}

int DetectCodePage(QByteArrayView bytes, int fallback) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return decoder.hasError() ? fallback : FoodTableUtf8;
}

bool ParseFoodNumber(QStringView text, long double* value) {
    QString digits;
    digits.reserve(text.size());
    int separators = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            continue;
        }
        // "1 234,5" becomes 1234.5, while "1.234,5" has two separators and is refused.
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            ++separators;
            digits += QLatin1Char('.');
        } else {
            digits += c;
        }
    }
    if (digits.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(digits, &ok);
    if (!ok || separators > 1 || !std::isfinite(number)) {
        return false;
    }
    *value = number;
    return true;
}

QString ShortenFoodName(const QString& name, int limit) {
    if (name.size() <= limit) {
        return name;
    }
    const QString ellipsis = QStringLiteral("…");
    // With a limit of 10, "Milk, whole fat" is first cut to "Milk, who"; the next letter shows a
    // split word, so the cut goes back to "Milk," and ends as "Milk…".
    const qsizetype room = limit - ellipsis.size();
    QString cut = name.left(room);
    // A word cut in two goes whole.
    const QChar next = name.at(room);
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    if (!next.isSpace() && next != QLatin1Char(',') && blank > 0) {
        cut.truncate(blank);
    }
    while (!cut.isEmpty() && (cut.back().isSpace() || QStringLiteral(",;-").contains(cut.back()))) {
        cut.chop(1);
    }
    return cut + ellipsis;
}

void MakeFoodNamesFit(QList<TFoodRecord>& foods, int limit) {
    QList<QString> full;
    full.reserve(foods.size());
    QHash<QString, int> uses;
    for (TFoodRecord& food : foods) {
        full.append(food.Name.trimmed());
        food.Name = ShortenFoodName(full.back(), limit);
        ++uses[NameKey(food.Name)];
    }
    // Every food of a clashing group gets a suffix, the first one too. The full name is shortened
    // again, since " (123)" takes 6 characters of the limit.
    for (qsizetype i = 0; i < foods.size(); ++i) {
        TFoodRecord& food = foods[i];
        if (uses.value(NameKey(food.Name)) < 2) {
            continue;
        }
        const QString key = food.SourceId.isEmpty() ? QString::number(i + 1) : food.SourceId;
        const QString suffix = QStringLiteral(" (%1)").arg(key);
        food.Name = ShortenFoodName(full.at(i), limit - static_cast<int>(suffix.size())) + suffix;
    }
}
