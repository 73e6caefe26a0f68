#pragma once

#include "base/Currency.h"

#include <QList>
#include <QMap>
#include <QString>

class TfrmData;

// The groups the nutrients are shown in, as the data file numbers them.
enum class TNutrientGroup { Main = 0, ToLimit = 1, Vitamin = 2, Mineral = 3 };
constexpr int NutrientGroupCount = 4;

// One nutrient beside energy, protein, fat and carbohydrate, as the data file defines it: its code (the
// INFOODS tag name, "FIBTG"), the unit its values are in ("g", "mg" or "µg"), its names, the decimals it is
// shown with, its place in lists and its group, and the most 100 g of a food plausibly hold of it.
struct TNutrientDefinition {
    int Seq = 0;
    QString Code;
    QString Unit;
    QString NameEnglish;
    QString NamePolish;
    int Decimals = 1;
    int Order = 0;
    TNutrientGroup Group = TNutrientGroup::Main;
    Currency MaxPer100g;

    // The name in the language the program speaks.
    QString Name() const;
};

// What 100 g of a food hold of each nutrient that was measured, by the nutrient's key; a nutrient that is
// absent is not measured (a measured zero is present with 0).
using TNutrientValues = QMap<int, Currency>;

// The name of a group as lists and menus head it, in the language the program speaks.
QString NutrientGroupName(TNutrientGroup group);

// The code of sodium, which is also shown and entered as salt.
inline const QString SodiumCode = QStringLiteral("NA");
// Salt is shown in grams with this many decimals.
constexpr int SaltDecimals = 2;
// Grams of salt from milligrams of sodium (salt = sodium x 2.5), and back, to four decimals.
Currency SaltGramsOfSodium(Currency sodiumMilligrams);
Currency SodiumOfSaltGrams(Currency saltGrams);
// Salt as a nutrient of its own, for showing it beside sodium: code "SALT", grams, "Salt" / "Sól", in the
// group and place of sodium.
TNutrientDefinition SaltDefinition(const TNutrientDefinition& sodium);

// The micrograms one of a unit ("g", "mg", "µg", also "ug" and "mcg") stands for; 0 for any other text.
long double MicrogramsPerUnit(const QString& unit);
// An amount in one unit given in another; false when either is not a unit of mass.
[[nodiscard]] bool ConvertNutrientUnit(long double amount, const QString& from, const QString& to,
                                       long double* converted);

// The definitions of the data file, in their order.
class TNutrientDefinitions {
public:
    // False with the data file's message when they cannot be read.
    [[nodiscard]] bool Load(TfrmData& data, QString* error = nullptr);

    const QList<TNutrientDefinition>& Items() const { return m_items; }
    // The definition of a code (letter case aside) or key; nullptr for none.
    const TNutrientDefinition* FindByCode(const QString& code) const;
    const TNutrientDefinition* FindBySeq(int seq) const;

    // A value of a nutrient for 100 g: from 0 to the definition's maximum (100 for grams); false with a
    // message naming the nutrient and its limits.
    [[nodiscard]] static bool CheckValue(const TNutrientDefinition& nutrient, Currency per100g,
                                         QString* error);

private:
    QList<TNutrientDefinition> m_items;
};
