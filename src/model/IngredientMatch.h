#pragma once

#include "TMeasure.h"
#include "base/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TfrmData;

// A product of the catalogue as the import of ingredient lines needs it.
struct TMatchProduct {
    int Seq = 0;
    QString Name;
    int MeasureSeq = 0;
    int EachGrams = 0;
    Currency SpecificGravity;
    QStringList Keys;          // the words of its name, reduced as IngredientKeys reduces them
    QList<TMeasure> Household; // its own household measures, in their order
};

// What a food of an ingredient line was matched to; ProductSeq 0 when nothing fits.
struct TFoodMatch {
    int ProductSeq = 0;
    QString ProductName;
    double Confidence = 0;   // 0 to 1
    bool Remembered = false; // the household chose this product for the food before
};

// The least confidence at which a product counts as the food's match.
constexpr double MinMatchConfidence = 0.5;

// The words of a food or product name reduced so that the forms of one word meet: lower case, "ó" as "o",
// English plurals and Polish endings taken off, and the vowels after the third letter dropped, so that
// "jajka", "jajko" and "jajek" give the same key, and "ogórków" the same as "ogórek".
QStringList IngredientKeys(const QString& text);

// The text under which a food's chosen product is remembered: lower case, single blanks.
QString AliasText(const QString& food);

// Finds products of the catalogue for the foods of ingredient lines: a food the household matched before
// (an alias) is that product; otherwise the product whose name shares the most words with the food.
class TProductMatcher {
public:
    // Reads the products and the household's aliases of the open file; false with a message.
    [[nodiscard]] bool Load(TfrmData& data, QString* error);
    TFoodMatch Match(const QString& food) const;
    const TMatchProduct* Product(int seq) const;
    // The product of that name, as the data file compares names; nullptr for none.
    const TMatchProduct* ProductNamed(const QString& name) const;

private:
    std::vector<TMatchProduct> m_products;
    QHash<int, qsizetype> m_bySeq;
    QHash<QString, int> m_aliases;
};

// Remembers for the household that the food is the product, replacing what was remembered for it (inside
// the caller's transaction); false with a message.
[[nodiscard]] bool RememberAlias(TfrmData& data, const QString& food, int productSeq, QString* error);
