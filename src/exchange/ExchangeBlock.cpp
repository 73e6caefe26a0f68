#include "ExchangeBlock.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "model/InputLimits.h"
#include "model/TProductMeasure.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <cmath>

namespace {

const QByteArray Magic = QByteArrayLiteral("CBMX");
constexpr quint16 BlockVersion = 1;
constexpr qsizetype FrameSize = 4 + 2 + 4;
constexpr qsizetype ChecksumSize = 32;
// A value beyond this is no amount of anything per 100 g (it would not fit the program's amounts either).
constexpr double MaxBlockNumber = 1e9;

QByteArray Checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QJsonObject ProductObject(const QString& name, const TExchangeProductExtras& extras) {
    QJsonObject object{{QStringLiteral("name"), name}};
    if (!extras.Nutrients.isEmpty()) {
        QJsonObject nutrients;
        for (auto value = extras.Nutrients.cbegin(); value != extras.Nutrients.cend(); ++value) {
            nutrients.insert(value.key(), value->ToDouble());
        }
        object.insert(QStringLiteral("nutrients"), nutrients);
    }
    if (!extras.Measures.isEmpty()) {
        QJsonArray measures;
        for (const TExchangeMeasure& measure : extras.Measures) {
            measures.append(QJsonObject{{QStringLiteral("name"), measure.Name},
                                        {QStringLiteral("amount"), measure.Amount.ToDouble()},
                                        {QStringLiteral("grams"), measure.Grams.ToDouble()}});
        }
        object.insert(QStringLiteral("measures"), measures);
    }
    const auto text = [&object](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            object.insert(QLatin1String(key), value);
        }
    };
    text("description", extras.Description);
    text("source", extras.Source);
    text("sourceId", extras.SourceId);
    return object;
}

// ---- Reading ----

// Reads the parts of one product (or of one of its measures); false with the reason.
class TProductReader {
public:
    TProductReader(const QJsonObject& object, QString* reason) : m_object(object), m_reason(reason) {}

    bool Read(QString* name, TExchangeProductExtras* extras) {
        return Text(QStringLiteral("name"), MaxBlockDescriptionLength, name, true) &&
               Nutrients(*name, extras) && Measures(*name, extras) &&
               Text(QStringLiteral("description"), MaxBlockDescriptionLength, &extras->Description) &&
               Text(QStringLiteral("source"), MaxBlockSourceLength, &extras->Source) &&
               Text(QStringLiteral("sourceId"), MaxBlockSourceLength, &extras->SourceId);
    }

private:
    // A text of at most `maxLength` characters; one `needed` is there and not blank.
    bool Text(const QString& key, int maxLength, QString* text, bool needed = false) {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() && !needed) {
            return true;
        }
        if (!value.isString() || (needed && value.toString().trimmed().isEmpty())) {
            return Fail(m_reason, Caption("“%1” is not a text", "„%1” nie jest tekstem").arg(key));
        }
        *text = value.toString();
        if (text->size() > maxLength) {
            return Fail(m_reason, Caption("“%1” is longer than %2 characters", "„%1” ma więcej niż %2 znaków")
                                      .arg(key)
                                      .arg(maxLength));
        }
        return true;
    }

    // A number from 0 up (above 0 when `positive`), kept to four decimals.
    bool Amount(const QJsonValue& value, const QString& what, Currency* amount, bool positive = false) {
        const double number = value.toDouble(-1);
        if (!value.isDouble() || !std::isfinite(number) || number < 0 || number > MaxBlockNumber ||
            (positive && number * Currency::Scale < 1)) {
            return Fail(m_reason,
                        (positive ? Caption("%1 is not a number above 0", "%1 nie jest liczbą większą od 0")
                                  : Caption("%1 is not a number from 0 up", "%1 nie jest liczbą od 0 w górę"))
                            .arg(what));
        }
        *amount = Currency::FromValue(number);
        return true;
    }

    bool Nutrients(const QString& name, TExchangeProductExtras* extras) {
        const QJsonValue value = m_object.value(QStringLiteral("nutrients"));
        if (value.isUndefined()) {
            return true;
        }
        if (!value.isObject()) {
            return Fail(m_reason, Caption("the nutrients of “%1” are not a list of codes and values",
                                          "składniki odżywcze produktu „%1” nie są listą kodów i wartości")
                                      .arg(name));
        }
        const QJsonObject nutrients = value.toObject();
        for (auto nutrient = nutrients.constBegin(); nutrient != nutrients.constEnd(); ++nutrient) {
            const QString code = nutrient.key().trimmed().toUpper();
            if (code.isEmpty() || extras->Nutrients.contains(code)) {
                return Fail(m_reason, Caption("“%1” names a nutrient without a code, or one twice",
                                              "„%1” podaje składnik bez kodu albo jeden dwa razy")
                                          .arg(name));
            }
            Currency amount;
            if (!Amount(nutrient.value(),
                        Caption("The nutrient “%1” of “%2”", "Składnik „%1” produktu „%2”")
                            .arg(nutrient.key(), name),
                        &amount)) {
                return false;
            }
            extras->Nutrients.insert(code, amount);
        }
        return true;
    }

    bool Measures(const QString& name, TExchangeProductExtras* extras) {
        const QJsonValue value = m_object.value(QStringLiteral("measures"));
        if (value.isUndefined()) {
            return true;
        }
        if (!value.isArray()) {
            return Fail(
                m_reason,
                Caption("the measures of “%1” are not a list", "miary produktu „%1” nie są listą").arg(name));
        }
        const QString what = Caption("A measure of “%1”", "Miara produktu „%1”").arg(name);
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isObject()) {
                return Fail(m_reason, Caption("a measure of “%1” is not an object",
                                              "miara produktu „%1” nie jest obiektem")
                                          .arg(name));
            }
            const QJsonObject object = item.toObject();
            TProductReader measureReader(object, m_reason);
            TExchangeMeasure measure;
            if (!measureReader.Text(QStringLiteral("name"), MaxBlockSourceLength, &measure.Name, true) ||
                !Amount(object.value(QStringLiteral("amount")), what, &measure.Amount, true) ||
                !Amount(object.value(QStringLiteral("grams")), what, &measure.Grams, true)) {
                return false;
            }
            extras->Measures.append(measure);
        }
        return true;
    }

    const QJsonObject& m_object;
    QString* m_reason;
};

} // namespace

QByteArray EncodeExchangeBlock(const QList<TExchangeProduct>& products) {
    QJsonArray entries;
    QSet<QString> written;
    for (const TExchangeProduct& product : products) {
        if (product.Extras.IsEmpty() || written.contains(product.Name)) {
            continue;
        }
        written.insert(product.Name);
        entries.append(ProductObject(product.Name, product.Extras));
    }
    if (entries.isEmpty()) {
        return {};
    }
    return FrameExchangeBlock(
        QJsonDocument(QJsonObject{{QStringLiteral("products"), entries}}).toJson(QJsonDocument::Compact));
}

QByteArray FrameExchangeBlock(const QByteArray& text) {
    QByteArray block = Magic;
    char number[4];
    qToLittleEndian(BlockVersion, number);
    block.append(number, 2);
    qToLittleEndian(static_cast<quint32>(text.size()), number);
    block.append(number, 4);
    block.append(text);
    return block + Checksum(block);
}

bool DecodeExchangeBlock(const QByteArray& bytes, TBlockProducts* products, QString* reason) {
    products->clear();
    if (!bytes.startsWith(Magic)) {
        return Fail(reason, Caption("what follows the records is not a block of this program",
                                    "to, co następuje po rekordach, nie jest blokiem tego programu"));
    }
    if (bytes.size() < FrameSize + ChecksumSize) {
        return Fail(reason, Caption("the block is cut short", "blok jest ucięty"));
    }
    const auto version = qFromLittleEndian<quint16>(bytes.constData() + 4);
    const auto length = qFromLittleEndian<quint32>(bytes.constData() + 6);
    if (version != BlockVersion) {
        return Fail(reason, Caption("the block is of version %1, which this version of the program does not "
                                    "read; import the file with a newer one",
                                    "blok ma wersję %1, której ta wersja programu nie czyta; zaimportuj plik "
                                    "nowszą wersją")
                                .arg(version));
    }
    const qsizetype end = FrameSize + static_cast<qsizetype>(length);
    if (length > static_cast<quint64>(bytes.size()) || end + ChecksumSize > bytes.size()) {
        return Fail(reason, Caption("the block is cut short", "blok jest ucięty"));
    }
    if (end + ChecksumSize < bytes.size()) {
        return Fail(reason, Caption("%1 bytes more follow the block", "po bloku następuje %1 bajtów więcej")
                                .arg(bytes.size() - end - ChecksumSize));
    }
    if (Checksum(QByteArrayView(bytes).first(end)) != QByteArrayView(bytes).sliced(end)) {
        return Fail(reason, Caption("its checksum does not match", "jego suma kontrolna się nie zgadza"));
    }
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.sliced(FrameSize, length), &parsing);
    const QJsonValue list = document.object().value(QStringLiteral("products"));
    if (parsing.error != QJsonParseError::NoError || !list.isArray()) {
        return Fail(reason, Caption("its text is not the list of products it should be",
                                    "jego tekst nie jest listą produktów, jaką być powinien"));
    }
    for (const QJsonValue& item : list.toArray()) {
        if (!item.isObject()) {
            return Fail(reason, Caption("a product of the block is not an object",
                                        "produkt bloku nie jest obiektem"));
        }
        const QJsonObject object = item.toObject();
        QString name;
        TExchangeProductExtras extras;
        if (!TProductReader(object, reason).Read(&name, &extras)) {
            return false;
        }
        if (products->contains(name)) {
            return Fail(reason, Caption("the block names “%1” twice", "blok podaje „%1” dwa razy").arg(name));
        }
        products->insert(name, extras);
    }
    return true;
}

bool CheckBlockProducts(const TNutrientDefinitions& nutrients, TBlockProducts* products,
                        QStringList* unknownCodes, QString* reason) {
    for (auto product = products->begin(); product != products->end(); ++product) {
        QMap<QString, Currency>& values = product->Nutrients;
        for (auto value = values.begin(); value != values.end();) {
            const TNutrientDefinition* nutrient = nutrients.FindByCode(value.key());
            if (nutrient == nullptr) {
                if (!unknownCodes->contains(value.key())) {
                    unknownCodes->append(value.key());
                }
                value = values.erase(value);
                continue;
            }
            QString why;
            if (!TNutrientDefinitions::CheckValue(*nutrient, *value, &why)) {
                return Fail(reason, QStringLiteral("“%1”: %2").arg(product.key(), why));
            }
            ++value;
        }
        // A source is one line, as the food import keeps it.
        product->Source = TidyName(product->Source);
        product->SourceId = TidyName(product->SourceId);
        TProductMeasureList measures;
        for (const TExchangeMeasure& measure : std::as_const(product->Measures)) {
            measures.Items.append({0, measure.Name, measure.Amount, measure.Grams});
        }
        QString why;
        if (!measures.Check(&why)) {
            return Fail(reason, QStringLiteral("“%1”: %2").arg(product.key(), why));
        }
    }
    return true;
}
