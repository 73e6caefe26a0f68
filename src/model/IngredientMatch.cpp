/*
 * Matches the free text of a food to a product by comparing reduced word keys. Product names and
 * foods go through the same steps (Words, then Key), so a change to either step shifts both sides
 * alike. Load has to fill the matcher first: it computes each product's keys once, and Match then
 * tries a remembered alias before it scores the products. RememberAlias writes only to the data
 * file, so a loaded matcher learns of a new alias at its next Load.
 */
#include "IngredientMatch.h"

#include "NameKey.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/TStoredQuery.h"
#include "data/dmData.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Words that join or frame a food's words and say nothing of it.
const QSet<QString>& JoiningWords() {
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const QString& word :
             QStringLiteral("of and or the a an to for with z ze i lub do na w we oraz bez")
                 .split(QLatin1Char(' '))) {
            all.insert(word);
        }
        return all;
    }();
    return words;
}

// Words that say how a food is cut, prepared or sized: they count little toward a match.
const QSet<QString>& DescribingWords() {
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const QString& word :
             QStringLiteral(
                 "large small medium big fresh freshly chopped finely diced minced sliced grated shredded "
                 "cold "
                 "warm hot room temperature softened melted packed raw organic extra virgin low sodium plain "
                 "purpose all good quality thinly roughly peeled cooked duży duże dużych mały małe średni "
                 "średnie "
                 "świeży świeże świeżych świeżo drobno posiekany posiekane posiekanego mielony mielonego "
                 "mielona "
                 "pokrojony pokrojone gęstej gęsta startego starty roztopionego miękkiego gruntowych")
                 .split(QLatin1Char(' '))) {
            all.insert(word);
        }
        return all;
    }();
    return words;
}

// The length limits spare short words: "berries" gives "berry", but "pies" is too short for the
// first rule and only loses its "s". A double "s" is no plural, so "glass" stays.
QString Singular(const QString& word) {
    if (word.size() > 4 && word.endsWith(QLatin1String("ies"))) {
        return word.chopped(3) + QLatin1Char('y');
    }
    if (word.size() > 4 && (word.endsWith(QLatin1String("oes")) || word.endsWith(QLatin1String("ches")) ||
                            word.endsWith(QLatin1String("shes")) || word.endsWith(QLatin1String("xes")) ||
                            word.endsWith(QLatin1String("sses")))) {
        return word.chopped(2);
    }
    if (word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))) {
        return word.chopped(1);
    }
    return word;
}

// Takes off the first ending in the list that leaves at least three letters, and only that one.
// Longer endings therefore have to stand before their own tails, such as "ami" before "i".
QString WithoutPolishEnding(const QString& word) {
    static const char* const endings[] = {"owie", "ami", "ach", "ego", "ych", "ich", "ymi", "ów", "ow", "om",
                                          "ej",   "ym",  "a",   "e",   "i",   "o",   "u",   "y",  "ę",  "ą"};
    for (const char* ending : endings) {
        const QString end = QString::fromUtf8(ending);
        if (word.endsWith(end) && word.size() - end.size() >= 3) {
            return word.chopped(end.size());
        }
    }
    return word;
}

// Keeps the first three letters whatever they are and drops later vowels, so that a vowel that
// comes and goes between forms does not matter: "ogorek" and the stem "ogork" both give "ogork".
QString Skeleton(const QString& stem) {
    static const QString vowels = QStringLiteral("aeiouyąę");
    QString key = stem.left(3);
    for (qsizetype i = 3; i < stem.size(); ++i) {
        if (!vowels.contains(stem.at(i))) {
            key += stem.at(i);
        }
    }
    return key;
}

// A word loses either an English plural or a Polish ending, never both. The forms still meet:
// "tomatoes" becomes "tomato" and then "tomt", while "tomato" loses its "o" as an ending and gives
// "tomt" too.
QString Key(const QString& word) {
    const QString singular = Singular(word);
    return Skeleton(singular != word ? singular : WithoutPolishEnding(word));
}

// Gives 1 for equal keys, 0.8 for a near-complete beginning and 0 otherwise, in whichever order
// the keys are passed. Under three letters only equality counts.
double Likeness(const QString& left, const QString& right) {
    if (left == right) {
        return 1;
    }
    const QString& shorter = left.size() < right.size() ? left : right;
    const QString& longer = left.size() < right.size() ? right : left;
    // A key that begins another and makes most of it: "jaj" of "jajk", not "czarn" of "czarnsz".
    return shorter.size() >= 3 && 4 * shorter.size() >= 3 * longer.size() && longer.startsWith(shorter) ? 0.8
                                                                                                        : 0;
}

// Splits at everything that is not a letter, so numbers and signs vanish: "2% milk" leaves "milk".
// Repeated words stay and count each time. Because "ó" is replaced before the word lists are
// consulted, an entry in those lists must be spelled with "o" to be found.
QStringList Words(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString lower = text.toLower();
    lower.replace(QChar(0x00F3), QLatin1Char('o')); // ó alternates with o: sól, soli
    QStringList words = lower.split(separators, Qt::SkipEmptyParts);
    words.removeIf([](const QString& word) { return word.size() < 2 || JoiningWords().contains(word); });
    return words;
}

} // namespace

QStringList IngredientKeys(const QString& text) {
    QStringList keys;
    for (const QString& word : Words(text)) {
        keys << Key(word);
    }
    return keys;
}

// Loading, looking up and storing an alias all use this form; if one of them differed, remembered
// foods would no longer be found.
QString AliasText(const QString& food) {
    return food.simplified().toLower();
}

bool TProductMatcher::Load(TfrmData& data, QString* error) {
    // Emptied before anything is read, so a failed load leaves a matcher without products rather
    // than the previous file's.
    m_products.clear();
    m_bySeq.clear();
    m_aliases.clear();
    const TStoredQuery products =
        data.ReadStored(QStringLiteral("SELECT Seq, Product_Name, Product_Measure_Seq, Product_Each_Grams, "
                                       "Product_Specific_Gravity FROM tblProduct"));
    const TStoredQuery aliases =
        data.ReadStored(QStringLiteral("SELECT Alias_Text, Alias_Product_Seq FROM tblIngredientAlias"));
    const TStoredQuery household = data.ReadStored(
        QStringLiteral("SELECT ProductMeasure_Product_Seq, Seq, ProductMeasure_Name, ProductMeasure_Amount, "
                       "ProductMeasure_Grams FROM tblProductMeasure "
                       "ORDER BY ProductMeasure_Product_Seq, ProductMeasure_Order, Seq"));
    if (!products.IsOpen() || !aliases.IsOpen() || !household.IsOpen()) {
        return Fail(error, Caption("The products of the data file could not be read.",
                                   "Nie udało się odczytać produktów z pliku danych."));
    }
    while (products->next()) {
        TMatchProduct product{products->value(0).toInt(),
                              products->value(1).toString(),
                              products->value(2).toInt(),
                              products->value(3).toInt(),
                              CurrencyField(products->value(4)),
                              {},
                              {}};
        product.Keys = IngredientKeys(product.Name);
        // The size before the push is the index the product is about to get. Indexes are kept
        // instead of pointers because the vector may move its elements as it grows.
        m_bySeq.insert(product.Seq, static_cast<qsizetype>(m_products.size()));
        m_products.push_back(std::move(product));
    }
    while (aliases->next()) {
        m_aliases.insert(AliasText(aliases->value(0).toString()), aliases->value(1).toInt());
    }
    // The statement's order carries over to each product's list, as the measures are appended as
    // they come. A measure whose product was not loaded is skipped.
    while (household->next()) {
        if (const auto found = m_bySeq.constFind(household->value(0).toInt()); found != m_bySeq.cend()) {
            m_products.at(static_cast<size_t>(*found))
                .Household.push_back(TMeasure::Household(
                    household->value(1).toInt(), household->value(2).toString(),
                    CurrencyField(household->value(3)), CurrencyField(household->value(4))));
        }
    }
    return true;
}

// The pointer leads into the matcher's own list and is good only until the next Load.
const TMatchProduct* TProductMatcher::Product(int seq) const {
    const auto found = m_bySeq.constFind(seq);
    return found == m_bySeq.cend() ? nullptr : &m_products.at(static_cast<size_t>(*found));
}

// Goes through the products in turn and reduces every name again on each call, so it costs more
// than a look-up by number. The first product with an equal key is returned.
const TMatchProduct* TProductMatcher::ProductNamed(const QString& name) const {
    const QString key = NameKey(name);
    const auto found =
        std::find_if(m_products.cbegin(), m_products.cend(),
                     [&key](const TMatchProduct& product) { return NameKey(product.Name) == key; });
    return found == m_products.cend() ? nullptr : &*found;
}

TFoodMatch TProductMatcher::Match(const QString& food) const {
    // An alias whose product is no longer in the catalogue does not count, and the food is matched
    // by its words instead.
    if (const auto alias = m_aliases.constFind(AliasText(food)); alias != m_aliases.cend()) {
        if (const TMatchProduct* product = Product(*alias)) {
            return {product->Seq, product->Name, 1, true};
        }
    }
    const QStringList words = Words(food);
    QStringList keys;
    std::vector<double> weights;
    double totalWeight = 0;
    for (const QString& word : words) {
        keys << Key(word);
        // Looked up by the whole word, not its key, since the list holds full forms. Weights and
        // keys share their indexes.
        weights.push_back(DescribingWords().contains(word) ? 0.3 : 1);
        totalWeight += weights.back();
    }
    TFoodMatch best;
    // Without words the total weight is 0 and the division below would have no meaning.
    if (keys.isEmpty()) {
        return best;
    }
    for (const TMatchProduct& product : m_products) {
        if (product.Keys.isEmpty()) {
            continue;
        }
        // How much of the product's name the food covers: each product key adds its best likeness
        // to a food key.
        double productShare = 0;
        for (const QString& productKey : product.Keys) {
            double bestLikeness = 0;
            for (const QString& key : keys) {
                bestLikeness = std::max(bestLikeness, Likeness(productKey, key));
            }
            productShare += bestLikeness;
        }
        // The reverse view, how much of the food the product covers, with describing words
        // weighing less.
        double foodShare = 0;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            double bestLikeness = 0;
            for (const QString& productKey : product.Keys) {
                bestLikeness = std::max(bestLikeness, Likeness(productKey, keys.at(i)));
            }
            foodShare += weights.at(static_cast<size_t>(i)) * bestLikeness;
        }
        // "chopped onion" against "Onion": the product is fully covered, giving 0.6, and the food
        // to 1 / 1.3, giving about 0.31, together 0.91. "Onion soup" is only half covered and
        // reaches 0.3 + 0.31 = 0.61.
        const double confidence =
            0.6 * productShare / static_cast<double>(product.Keys.size()) + 0.4 * foodShare / totalWeight;
        // Of equal matches the shorter name, the more general product, wins.
        if (confidence > best.Confidence + 1e-9 ||
            (confidence > best.Confidence - 1e-9 && best.ProductSeq != 0 &&
             product.Name.size() < best.ProductName.size())) {
            best = {product.Seq, product.Name, confidence, false};
        }
    }
    // A food that falls short gets product 0 and no name, but keeps the best confidence reached.
    return best.Confidence >= MinMatchConfidence ? best : TFoodMatch{0, {}, best.Confidence, false};
}

// The old row goes before the new one is inserted. If the insert fails, the old choice is already
// deleted, and only a rollback by the caller brings it back.
bool RememberAlias(TfrmData& data, const QString& food, int productSeq, QString* error) {
    const QString text = AliasText(food);
    const QVariantMap values{{QStringLiteral(":text"), text}, {QStringLiteral(":product"), productSeq}};
    if (!data.RunSQL(QStringLiteral("DELETE FROM tblIngredientAlias WHERE Alias_Text = :text"), values) ||
        !data.RunSQL(QStringLiteral("INSERT INTO tblIngredientAlias (Alias_Text, Alias_Product_Seq) "
                                    "VALUES (:text, :product)"),
                     values)) {
        return Fail(error, Caption("The product chosen for \"%1\" could not be remembered.",
                                   "Nie udało się zapamiętać produktu wybranego dla „%1”.")
                               .arg(food));
    }
    return true;
}
