/*
 * Carries product details and household measures in a binary block that follows the exchange
 * records. TExchangeBlockWriter gathers them from the records in their order, and
 * EncodeExchangeBlock and FrameExchangeBlock turn them into JSON inside a frame. On the way back
 * DecodeExchangeBlock checks the frame and reads the JSON, CheckBlockProducts adjusts the products
 * to the known nutrients, and AttachExchangeBlock copies everything onto the records, so it has to
 * come after the check. Items find their record by recipe name or cycle day and by place, which
 * writer and reader must count alike.
 */
#include "ExchangeBlock.h"

#include "TExchangeRecord.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "model/InputLimits.h"
#include "model/TMeasure.h"
#include "model/TProductMeasure.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiHash>
#include <QSet>
#include <QtEndian>

#include <cmath>

namespace {

// A block starts with these four bytes, by which DecodeExchangeBlock tells it from other data.
const QByteArray Magic = QByteArrayLiteral("CBMX");
constexpr quint16 BlockVersion = 1;
// Signature at 0, version at 4, length of the text at 6; the text itself starts at 10.
// DecodeExchangeBlock reads at these same offsets.
constexpr qsizetype FrameSize = 4 + 2 + 4;
// The length of a SHA-256 hash in bytes; it has to match what Checksum gives, as the end of the
// text is reckoned from it.
constexpr qsizetype ChecksumSize = 32;
// A value beyond this is no amount of anything per 100 g (it would not fit the program's amounts either).
constexpr double MaxBlockNumber = 1e9;
// The most a place or a cycle day can be.
constexpr int MaxBlockPosition = 1000000;
// How far an item's grams may be from its quantity's by rounding.
constexpr qint64 GramsRounding = Currency::Scale / 100;

QByteArray Checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Parts that are empty get no key, and TProductReader takes a missing key as nothing given, so
// they come back empty. Only the name is written in any case.
QJsonObject ProductObject(const QString& name, const TExchangeProductExtras& extras) {
    QJsonObject object{{QStringLiteral("name"), name}};
    if (!extras.Nutrients.isEmpty()) {
        QJsonObject nutrients;
        for (auto value = extras.Nutrients.cbegin(); value != extras.Nutrients.cend(); ++value) {
            // The amount goes out as a plain JSON number, and TProductReader::Amount turns it back
            // into a Currency.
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

// Both kinds of item share these keys except one: an ingredient belongs to a recipe by its name, a
// menu item to a cycle day. TProductReader::ReadItem expects the same keys, so the two change
// together.
QJsonArray ItemArray(const QList<TBlockItemMeasure>& items, bool ingredients) {
    QJsonArray array;
    for (const TBlockItemMeasure& item : items) {
        QJsonObject object{{QStringLiteral("position"), item.Position},
                           {QStringLiteral("product"), item.Product},
                           {QStringLiteral("measure"), item.Household.Name},
                           {QStringLiteral("quantity"), item.Household.Qty.ToDouble()}};
        if (ingredients) {
            object.insert(QStringLiteral("recipe"), item.Recipe);
        } else {
            object.insert(QStringLiteral("day"), item.Day);
        }
        array.append(object);
    }
    return array;
}

// ---- Reading ----

// Reads the parts of one product (or of one of its measures); false with the reason.
class TProductReader {
public:
    TProductReader(const QJsonObject& object, QString* reason) : m_object(object), m_reason(reason) {}

    // The name is read first because the messages about nutrients and measures contain it. The
    // chain ends at the first part that fails, which leaves that part's reason.
    bool Read(QString* name, TExchangeProductExtras* extras) {
        return Text(QStringLiteral("name"), MaxBlockDescriptionLength, name, true) &&
               Nutrients(*name, extras) && Measures(*name, extras) &&
               Text(QStringLiteral("description"), MaxBlockDescriptionLength, &extras->Description) &&
               Text(QStringLiteral("source"), MaxBlockSourceLength, &extras->Source) &&
               Text(QStringLiteral("sourceId"), MaxBlockSourceLength, &extras->SourceId);
    }

    // An ingredient (of its recipe) or a menu item (of its day).
    bool ReadItem(bool ingredient, TBlockItemMeasure* item) {
        const QString what =
            Caption("An ingredient or menu item of the block", "Składnik lub pozycja menu bloku");
        // A day may be 0, but a position starts at 1, as TExchangeBlockWriter counts it.
        // AttachExchangeBlock relies on that when it takes 1 off for an index.
        return (ingredient ? Text(QStringLiteral("recipe"), MaxBlockDescriptionLength, &item->Recipe, true)
                           : Whole(QStringLiteral("day"), 0, &item->Day)) &&
               Whole(QStringLiteral("position"), 1, &item->Position) &&
               Text(QStringLiteral("product"), MaxBlockDescriptionLength, &item->Product, true) &&
               Text(QStringLiteral("measure"), MaxBlockSourceLength, &item->Household.Name, true) &&
               Amount(m_object.value(QStringLiteral("quantity")), what, &item->Household.Qty, true);
    }

private:
    // A text of at most `maxLength` characters; one `needed` is there and not blank.
    bool Text(const QString& key, int maxLength, QString* text, bool needed = false) {
        const QJsonValue value = m_object.value(key);
        // A missing optional key leaves `text` untouched. A key that holds null is not missing and
        // fails below as a wrong type.
        if (value.isUndefined() && !needed) {
            return true;
        }
        // Trimming serves only the test for a blank text; the value is kept with its spaces.
        if (!value.isString() || (needed && value.toString().trimmed().isEmpty())) {
            return Fail(m_reason, Caption("“%1” is not a text", "„%1” nie jest tekstem").arg(key));
        }
        *text = value.toString();
        // QString counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two.
        if (text->size() > maxLength) {
            return Fail(m_reason, Caption("“%1” is longer than %2 characters", "„%1” ma więcej niż %2 znaków")
                                      .arg(key)
                                      .arg(maxLength));
        }
        return true;
    }

    // A whole number from `least` up to MaxBlockPosition.
    bool Whole(const QString& key, int least, int* number) {
        const double value = m_object.value(key).toDouble(-1);
        // Equality with its floor tells a whole number: 3.0 passes, 3.5 does not. The bounds are
        // tested before the cast, since casting a double that does not fit an int is undefined.
        if (!m_object.value(key).isDouble() || value != std::floor(value) || value < least ||
            value > MaxBlockPosition) {
            return Fail(m_reason, Caption("“%1” is not a whole number from %2 up", "„%1” nie jest liczbą "
                                                                                   "całkowitą od %2 w górę")
                                      .arg(key)
                                      .arg(least));
        }
        *number = static_cast<int>(value);
        return true;
    }

    // A number from 0 up (above 0 when `positive`), kept to four decimals.
    bool Amount(const QJsonValue& value, const QString& what, Currency* amount, bool positive = false) {
        const double number = value.toDouble(-1);
        // A positive amount must reach the smallest unit a Currency holds, or it could be stored
        // as 0: with four decimals 0.00005 comes to 0.5 units and fails, while 0.0002 comes to 2
        // and passes. The upper bound keeps huge numbers away from FromValue.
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
            // Codes are compared trimmed and in capitals, so "fibtg" and "FIBTG" in one product
            // count as the same code given twice. Whether a code is known is left to
            // CheckBlockProducts.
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
            // Stored under the tidied code, while the message above shows it as the block writes
            // it.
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
        // Amount gets this text for its messages because it sees just a value, not the key or
        // product the value belongs to.
        const QString what = Caption("A measure of “%1”", "Miara produktu „%1”").arg(name);
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isObject()) {
                return Fail(m_reason, Caption("a measure of “%1” is not an object",
                                              "miara produktu „%1” nie jest obiektem")
                                          .arg(name));
            }
            const QJsonObject object = item.toObject();
            // A measure has a "name" of its own, so Text needs a reader on the measure's object.
            // Both readers write to the same reason.
            TProductReader measureReader(object, m_reason);
            TExchangeMeasure measure;
            // Amount is handed the value itself and does not look into m_object, so the product's
            // own reader can check the numbers of the measure.
            if (!measureReader.Text(QStringLiteral("name"), MaxBlockSourceLength, &measure.Name, true) ||
                !Amount(object.value(QStringLiteral("amount")), what, &measure.Amount, true) ||
                !Amount(object.value(QStringLiteral("grams")), what, &measure.Grams, true)) {
                return false;
            }
            extras->Measures.append(measure);
        }
        return true;
    }

    // A reference, so the object has to outlive the reader; callers keep it in a local variable
    // for that.
    const QJsonObject& m_object;
    QString* m_reason;
};

// Reads the ingredients or menu items of the block, when it has them; false with the reason.
bool ReadItems(const QJsonObject& document, bool ingredients, QList<TBlockItemMeasure>* items,
               QString* reason) {
    const QJsonValue value =
        document.value(ingredients ? QStringLiteral("ingredients") : QStringLiteral("menuItems"));
    // EncodeExchangeBlock leaves an empty list out, so a missing one is no error.
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isArray()) {
        return Fail(reason, Caption("its ingredients or menu items are not a list",
                                    "jego składniki lub pozycje menu nie są listą"));
    }
    // The places seen so far, as recipe name or day with the position. Two entries for one place
    // could ask for different measures, and the later would silently win.
    QSet<std::pair<QString, int>> places;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isObject()) {
            return Fail(reason, Caption("an ingredient or menu item of the block is not an object",
                                        "składnik lub pozycja menu bloku nie jest obiektem"));
        }
        const QJsonObject object = entry.toObject();
        TBlockItemMeasure item;
        // The reader is a temporary that lives until the end of this expression, while `object`
        // lives through the turn of the loop.
        if (!TProductReader(object, reason).ReadItem(ingredients, &item)) {
            return false;
        }
        const std::pair<QString, int> place{ingredients ? item.Recipe : QString::number(item.Day),
                                            item.Position};
        if (places.contains(place)) {
            return Fail(reason, Caption("the block gives item %2 of “%1” twice",
                                        "blok podaje pozycję %2 „%1” dwa razy")
                                    .arg(place.first)
                                    .arg(item.Position));
        }
        places.insert(place);
        items->append(item);
    }
    return true;
}

// Gives an amount of a record in grams the household measure of the block's item; false with the reason when
// the two do not agree.
bool GiveHousehold(const TBlockItemMeasure& item, const TExchangeProduct& product, int measureSeq,
                   Currency grams, TExchangeHousehold* household, QString* reason) {
    // An empty recipe name marks a menu item, because ReadItem refuses an ingredient without one.
    const QString place =
        item.Recipe.isEmpty()
            ? Caption("item %1 of cycle day %2", "pozycja %1 dnia cyklu %2").arg(item.Position).arg(item.Day)
            : Caption("ingredient %1 of “%2”", "składnik %1 przepisu „%2”")
                  .arg(item.Position)
                  .arg(item.Recipe);
    // The place alone is not enough: if the records were reordered, the measure would land on
    // another product.
    if (product.Name != item.Product) {
        return Fail(reason, Caption("%1 is “%2” in the records, not “%3”", "%1 to w rekordach „%2”, nie „%3”")
                                .arg(place, product.Name, item.Product));
    }
    // Looks in the extras of the record's product, which AttachProducts has filled in from the
    // block by then.
    const TExchangeMeasure* measure = product.Extras.FindMeasure(item.Household.Name);
    if (measure == nullptr) {
        return Fail(reason, Caption("%1 is in the measure “%2”, which “%3” does not have in the block",
                                    "%1 jest w mierze „%2”, której „%3” nie ma w bloku")
                                .arg(place, item.Household.Name, product.Name));
    }
    // The grams that the household quantity stands for: with a measure of 1 cup at 240 g, a
    // quantity of 0.5 should come to 120 g.
    const Currency expected =
        TMeasure::Household(0, measure->Name, measure->Amount, measure->Grams).GramsOf(item.Household.Qty);
    // The record has to be in grams, since the comparison is of grams. It is done on raw whole
    // numbers, and GramsRounding allows 0.01 g: beside 120 g a record of 120.01 g passes and one
    // of 120.02 g does not.
    if (measureSeq != MeasureGrams || std::abs(grams.Raw() - expected.Raw()) > GramsRounding) {
        return Fail(reason,
                    Caption("%1 is %2 g in the block, but its record does not give it in grams or "
                            "gives %3",
                            "%1 ma w bloku %2 g, a jego rekord nie podaje go w gramach albo podaje %3")
                        .arg(place, QString::number(expected.ToDouble()), QString::number(grams.ToDouble())));
    }
    *household = {measure->Name, item.Household.Qty};
    return true;
}

// Copies the extras onto each product that has a name in the block, however many records hold it,
// and then refuses the block if one of its names was not met. By then the records have been
// changed, so after false they are not as they were.
bool AttachProducts(const TBlockProducts& products, QList<TExchangeRecord>& records, QString* reason) {
    QSet<QString> named;
    for (TExchangeRecord& record : records) {
        ForEachProduct(record, [&](TExchangeProduct& product) {
            if (const auto found = products.constFind(product.Name); found != products.cend()) {
                product.HasExtras = true;
                product.Extras = *found;
                // A set, because the same product can turn up in several records.
                named.insert(product.Name);
            }
        });
    }
    for (auto product = products.cbegin(); product != products.cend(); ++product) {
        if (!named.contains(product.key())) {
            return Fail(reason, Caption("it names the product “%1”, which no record holds",
                                        "podaje produkt „%1”, którego nie ma w żadnym rekordzie")
                                    .arg(product.key()));
        }
    }
    return true;
}

} // namespace

// The first product of a name that has extras decides; a later one of that name is passed over.
// One without extras is not noted, so it does not block a later one that has them.
void TExchangeBlockWriter::AddProduct(const TExchangeProduct& product) {
    if (!product.Extras.IsEmpty() && !m_block.Products.contains(product.Name)) {
        m_block.Products.insert(product.Name, product.Extras);
    }
}

// Takes a recipe once by name, since a menu cycle can hold it on many rows. Positions count the
// ingredients with and without a household measure: if only the third has one, its position is 3.
void TExchangeBlockWriter::AddRecipe(const TExchangeRecipe& recipe) {
    if (m_recipes.contains(recipe.Name)) {
        return;
    }
    m_recipes.insert(recipe.Name);
    for (qsizetype i = 0; i < recipe.Ingredients.size(); ++i) {
        const TExchangeIngredient& ingredient = recipe.Ingredients.at(i);
        AddProduct(ingredient.Product);
        if (!ingredient.Household.IsEmpty()) {
            // The 0 is the day, which has no meaning for an ingredient; ItemArray writes the
            // recipe instead.
            m_block.Ingredients.append(
                {recipe.Name, 0, static_cast<int>(i + 1), ingredient.Product.Name, ingredient.Household});
        }
    }
}

// Records have to be added in the order they are written, with the rows of a cycle day next to one
// another, because a menu item's place is counted here and not stored in the row.
void TExchangeBlockWriter::Add(const TExchangeRecord& record) {
    if (const auto* product = std::get_if<TExchangeProduct>(&record)) {
        AddProduct(*product);
        return;
    }
    if (const auto* recipe = std::get_if<TExchangeRecipe>(&record)) {
        AddRecipe(*recipe);
        return;
    }
    // What is left must be a menu row; std::get throws for anything else.
    const TExchangeDayCycleRow& row = std::get<TExchangeDayCycleRow>(record);
    // The count starts again with each new day: rows of days 1, 1, 2 get positions 1, 2, 1.
    // AttachExchangeBlock repeats this count, so a change here needs the same change there.
    m_position = row.DayNo == m_day && m_position > 0 ? m_position + 1 : 1;
    m_day = row.DayNo;
    // The row has been counted by now, so a recipe takes up a place in the day although it gives
    // no menu item.
    if (const auto* recipe = std::get_if<TExchangeRecipe>(&row.Item)) {
        AddRecipe(*recipe);
        return;
    }
    const TExchangeProduct& product = std::get<TExchangeProduct>(row.Item);
    AddProduct(product);
    if (!row.Household.IsEmpty()) {
        m_block.MenuItems.append({QString(), row.DayNo, m_position, product.Name, row.Household});
    }
}

// Encodes what has been added up to the call; the result is empty when no record had anything to
// carry.
QByteArray TExchangeBlockWriter::Bytes() const {
    return EncodeExchangeBlock(m_block);
}

// Gives empty bytes instead of a block without content, so a file whose records say it all gets
// none.
QByteArray EncodeExchangeBlock(const TExchangeBlock& block) {
    QJsonArray entries;
    for (auto product = block.Products.cbegin(); product != block.Products.cend(); ++product) {
        if (!product->IsEmpty()) {
            entries.append(ProductObject(product.key(), *product));
        }
    }
    if (entries.isEmpty() && block.Ingredients.isEmpty() && block.MenuItems.isEmpty()) {
        return {};
    }
    // The product list is written even when empty, as with a block of menu items alone, because
    // DecodeExchangeBlock insists on this array and treats the other two as optional.
    QJsonObject document{{QStringLiteral("products"), entries}};
    if (!block.Ingredients.isEmpty()) {
        document.insert(QStringLiteral("ingredients"), ItemArray(block.Ingredients, true));
    }
    if (!block.MenuItems.isEmpty()) {
        document.insert(QStringLiteral("menuItems"), ItemArray(block.MenuItems, false));
    }
    return FrameExchangeBlock(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

// Puts the text between head and checksum: a text of 2 bytes gives 4 + 2 + 4 + 2 + 32 = 44 bytes.
// The numbers are little-endian on every machine, so blocks can move between platforms.
QByteArray FrameExchangeBlock(const QByteArray& text) {
    QByteArray block = Magic;
    char number[4];
    qToLittleEndian(BlockVersion, number);
    // Only the two bytes of the version are filled at this point; the buffer has room for the
    // length that follows.
    block.append(number, 2);
    // The cast sets the width: qToLittleEndian writes as many bytes as its type has, and a
    // qsizetype can be wider than this buffer and the field.
    qToLittleEndian(static_cast<quint32>(text.size()), number);
    block.append(number, 4);
    block.append(text);
    // The checksum covers everything before it, the signature, version and length included.
    return block + Checksum(block);
}

// Tests the signature, the least size, the version, the length and the checksum in that order and
// parses the text only then. `block` is emptied first and filled while reading, so after a failure
// it may hold a part of the content.
bool DecodeExchangeBlock(const QByteArray& bytes, TExchangeBlock* block, QString* reason) {
    *block = {};
    TBlockProducts* products = &block->Products;
    if (!bytes.startsWith(Magic)) {
        return Fail(reason, Caption("what follows the records is not a block of this program",
                                    "to, co następuje po rekordach, nie jest blokiem tego programu"));
    }
    // Has to come before the numbers are read, as they lie at fixed offsets that a shorter block
    // would not have.
    if (bytes.size() < FrameSize + ChecksumSize) {
        return Fail(reason, Caption("the block is cut short", "blok jest ucięty"));
    }
    const auto version = qFromLittleEndian<quint16>(bytes.constData() + 4);
    const auto length = qFromLittleEndian<quint32>(bytes.constData() + 6);
    // Tested before length and checksum, so a block of another version gets this message even if
    // the rest of it is laid out differently.
    if (version != BlockVersion) {
        return Fail(reason, Caption("the block is of version %1, which this version of the program does not "
                                    "read; import the file with a newer one",
                                    "blok ma wersję %1, której ta wersja programu nie czyta; zaimportuj plik "
                                    "nowszą wersją")
                                .arg(version));
    }
    // Where the text ends and the checksum begins.
    const qsizetype end = FrameSize + static_cast<qsizetype>(length);
    // The length comes from the file and can be anything up to 4 GB. It is compared with the size
    // first, as a value, because the cast for `end` could turn negative where qsizetype has 32
    // bits.
    if (length > static_cast<quint64>(bytes.size()) || end + ChecksumSize > bytes.size()) {
        return Fail(reason, Caption("the block is cut short", "blok jest ucięty"));
    }
    // Together with the test above, this leaves only blocks whose size matches their length
    // exactly.
    if (end + ChecksumSize < bytes.size()) {
        return Fail(reason, Caption("%1 bytes more follow the block", "po bloku następuje %1 bajtów więcej")
                                .arg(bytes.size() - end - ChecksumSize));
    }
    if (Checksum(QByteArrayView(bytes).first(end)) != QByteArrayView(bytes).sliced(end)) {
        return Fail(reason, Caption("its checksum does not match", "jego suma kontrolna się nie zgadza"));
    }
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.sliced(FrameSize, length), &parsing);
    // A text that is valid JSON but no object gives an empty object here, so its list is undefined
    // and fails the test below.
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
        // Inserting would replace the first entry without a word, so a second one of the same name
        // is refused.
        if (products->contains(name)) {
            return Fail(reason, Caption("the block names “%1” twice", "blok podaje „%1” dwa razy").arg(name));
        }
        products->insert(name, extras);
    }
    // Ingredients come first; when they fail, the menu items are not read and the reason stays
    // that of the ingredient.
    return ReadItems(document.object(), true, &block->Ingredients, reason) &&
           ReadItems(document.object(), false, &block->MenuItems, reason);
}

// Changes the products in place: a nutrient code the program does not know is taken out and noted
// in `unknownCodes` without failing, while a known nutrient with an unacceptable value fails.
// Products handled before a failure stay changed.
bool CheckBlockProducts(const TNutrientDefinitions& nutrients, TBlockProducts* products,
                        QStringList* unknownCodes, QString* reason) {
    for (auto product = products->begin(); product != products->end(); ++product) {
        QMap<QString, Currency>& values = product->Nutrients;
        // The loop head has no step because erase already gives the next entry; stepping after it
        // as well would skip one.
        for (auto value = values.begin(); value != values.end();) {
            const TNutrientDefinition* nutrient = nutrients.FindByCode(value.key());
            if (nutrient == nullptr) {
                // The same unknown code can be in many products but is noted once.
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
        // Built just to run the list's own check on the measures of the block; it is dropped
        // afterwards and the product keeps its own.
        TProductMeasureList measures;
        // Without as_const the loop could detach the shared list and copy it for nothing.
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

bool AttachExchangeBlock(const TExchangeBlock& block, QList<TExchangeRecord>& records, QString* reason) {
    // Products go first, because GiveHousehold looks up an item's measure in the extras this puts
    // on them.
    if (!AttachProducts(block.Products, records, reason)) {
        return false;
    }
    // The recipes by their names (a menu cycle names one on many rows), the menu items by day and place.
    QMultiHash<QString, TExchangeRecipe*> recipes;
    // Both tables point into `records`, so nothing may be added to or taken from that list while
    // they are in use.
    QHash<std::pair<int, int>, TExchangeDayCycleRow*> rows;
    int day = 0;
    int position = 0;
    for (TExchangeRecord& record : records) {
        if (auto* recipe = std::get_if<TExchangeRecipe>(&record)) {
            recipes.insert(recipe->Name, recipe);
        } else if (auto* row = std::get_if<TExchangeDayCycleRow>(&record)) {
            // The same count as in TExchangeBlockWriter::Add, recipe rows included: rows of days
            // 1, 1, 2 are found under (1, 1), (1, 2) and (2, 1).
            position = row->DayNo == day && position > 0 ? position + 1 : 1;
            day = row->DayNo;
            rows.insert({day, position}, row);
            // A recipe inside a menu row joins those that are records of their own, so one name
            // can lead to several copies.
            if (auto* named = std::get_if<TExchangeRecipe>(&row->Item)) {
                recipes.insert(named->Name, named);
            }
        }
    }
    for (const TBlockItemMeasure& item : block.Ingredients) {
        const QList<TExchangeRecipe*> named = recipes.values(item.Recipe);
        if (named.isEmpty()) {
            return Fail(reason, Caption("it names the recipe “%1”, which no record holds",
                                        "podaje przepis „%1”, którego nie ma w żadnym rekordzie")
                                    .arg(item.Recipe));
        }
        // The writer takes the measures from the first copy of a recipe, and here each copy gets
        // them. A copy whose ingredient at that place is another product or another weight makes
        // the block fail.
        for (TExchangeRecipe* recipe : named) {
            // Only the upper end needs a test, since ReadItem lets no position below 1 through.
            if (item.Position > recipe->Ingredients.size()) {
                return Fail(reason, Caption("it names ingredient %1 of “%2”, which has %3",
                                            "podaje składnik %1 przepisu „%2”, który ma ich %3")
                                        .arg(item.Position)
                                        .arg(item.Recipe)
                                        .arg(recipe->Ingredients.size()));
            }
            TExchangeIngredient& ingredient = recipe->Ingredients[item.Position - 1];
            if (!GiveHousehold(item, ingredient.Product, ingredient.MeasureSeq, ingredient.Qty,
                               &ingredient.Household, reason)) {
                return false;
            }
        }
    }
    for (const TBlockItemMeasure& item : block.MenuItems) {
        // Gives a null pointer for a day and place that no row has.
        TExchangeDayCycleRow* row = rows.value({item.Day, item.Position});
        // The row's type and the item it holds both have to say product, or std::get below could
        // throw and a recipe's place could be taken for a product's.
        if (row == nullptr || row->Type != ItemKindProduct ||
            !std::holds_alternative<TExchangeProduct>(row->Item)) {
            return Fail(
                reason,
                Caption("it names item %1 of cycle day %2, which no record holds as a product",
                        "podaje pozycję %1 dnia cyklu %2, której żaden rekord nie podaje jako produktu")
                    .arg(item.Position)
                    .arg(item.Day));
        }
        // Passes the row's own measure and quantity for comparison; its household measure is set
        // only if they agree with the block.
        if (!GiveHousehold(item, std::get<TExchangeProduct>(row->Item), row->MeasureSeq, row->Qty,
                           &row->Household, reason)) {
            return false;
        }
    }
    return true;
}
