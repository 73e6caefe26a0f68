#pragma once

#include "base/Currency.h"

#include <QList>
#include <QMap>
#include <QString>

#include <variant>

// The products, recipes and menu-cycle rows that exchange files carry and the data file gives and takes.
// They carry names instead of keys for products, recipes, product tables and recipe groups; measures and
// language texts travel as their numbers.

// What an exchange carries: all products, all (or some) recipes, or a person's menu cycle.
constexpr int ExchangeProducts = 1;
constexpr int ExchangeRecipes = 2;
constexpr int ExchangeMenuCycle = 3;

// One of a product's own household measures: Amount of it weighs Grams.
struct TExchangeMeasure {
    QString Name;
    Currency Amount;
    Currency Grams;

    bool operator==(const TExchangeMeasure&) const = default;
};

// An amount given in one of its product's household measures ("2 medium"); no name for one in grams.
struct TExchangeHousehold {
    QString Name;
    Currency Qty;

    bool IsEmpty() const { return Name.isEmpty(); }
    bool operator==(const TExchangeHousehold&) const = default;
};

// What a product carries beyond its record: the other nutrients per 100 g by their codes ("FIBTG"), in the
// units of their definitions (a nutrient absent is not measured), its household measures in their order, its
// full description and where it comes from.
struct TExchangeProductExtras {
    QMap<QString, Currency> Nutrients;
    QList<TExchangeMeasure> Measures;
    QString Description;
    QString Source;
    QString SourceId;

    // The measure of that name (letter case aside), or none.
    const TExchangeMeasure* FindMeasure(const QString& name) const {
        for (const TExchangeMeasure& measure : Measures) {
            if (measure.Name.compare(name, Qt::CaseInsensitive) == 0) {
                return &measure;
            }
        }
        return nullptr;
    }
    bool IsEmpty() const {
        return Nutrients.isEmpty() && Measures.isEmpty() && Description.isEmpty() && Source.isEmpty() &&
               SourceId.isEmpty();
    }
    bool operator==(const TExchangeProductExtras&) const = default;
};

struct TExchangeProduct {
    QString Name;
    QString TableName;
    double KcalPer100g = 0;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    int MeasureSeq = 0;
    int EachGrams = 0;
    Currency SpecificGravity;
    // Known when the file carries them (the data file gives them always): a product whose extras are not
    // known keeps its own when it is rewritten.
    bool HasExtras = false;
    TExchangeProductExtras Extras;

    bool operator==(const TExchangeProduct&) const = default;
};

struct TExchangeIngredient {
    TExchangeProduct Product;
    int MeasureSeq = 0;
    Currency Qty;
    Currency Weight;
    Currency Kcal;
    Currency Protein;
    Currency Fat;
    Currency Carbo;
    int LanguageSeq = 0;
    // The record gives its amount in grams; the block after the records may give it in a household measure.
    TExchangeHousehold Household;

    bool operator==(const TExchangeIngredient&) const = default;
};

struct TExchangeRecipe {
    QString Name;
    QString GroupName;
    Currency KcalPer100g;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    QString Instructions; // as stored: plain text or RTF
    int People = 0;
    int CookedWeight = 0;
    QList<TExchangeIngredient> Ingredients;

    bool operator==(const TExchangeRecipe&) const = default;
};

// One row of a person's menu cycle, with the whole recipe or product it names.
struct TExchangeDayCycleRow {
    int DayNo = 0;
    std::variant<TExchangeProduct, TExchangeRecipe> Item;
    int Type = 0; // 2 recipe, 3 product: the kind of Item
    int MealType = 0;
    Currency Qty;
    int ServeOrGrams = 0;
    int MeasureSeq = 0;
    int LanguageSeq = 0;
    TExchangeHousehold Household; // as an ingredient's

    bool operator==(const TExchangeDayCycleRow&) const = default;
};

using TExchangeRecord = std::variant<TExchangeProduct, TExchangeRecipe, TExchangeDayCycleRow>;
