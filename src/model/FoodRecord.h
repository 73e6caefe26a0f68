#pragma once

#include "TProductMeasure.h"
#include "base/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

// What 100 g of a food hold of a nutrient as a table gives it: the nutrient's code ("FIBTG"), the amount and
// its unit ("mg"; empty: the unit of the nutrient's definition).
struct TFoodNutrient {
    QString Code;
    long double Amount = 0;
    QString Unit;
};

// One food of a food composition table, as the catalogue will store it: energy in kilocalories and grams of
// protein, fat and carbohydrate per 100 g, the weight of a piece (0 when the table gives none) and the grams
// per millilitre (0 when the table gives no volume), the household measures and the other nutrients the
// table gives.
struct TFoodRecord {
    QString SourceId; // the table's own key of the food (may be empty)
    QString Name;
    QString Description; // the table's full text of a food whose name is shorter (empty: the name is all)
    QString Group;       // the product table the food goes into (empty: none)
    double KcalPer100g = 0;
    Currency ProteinPer100g;
    Currency FatPer100g;
    Currency CarboPer100g;
    int EachGrams = 0;
    Currency SpecificGravity;
    QList<TProductMeasure> Measures; // its household measures, in the table's order
    bool NotBought = false; // a food that needs no buying (tap water)
    QList<TFoodNutrient> Nutrients;  // the nutrients measured for it; one the table leaves blank is absent
};

// A food composition table read whole. `Source` is what each imported product remembers as its origin ("USDA
// SR28"); `Family` is the part a later release shares ("USDA SR"), so that a newer release finds the foods
// of an older one by their keys.
struct TFoodTable {
    QString Source;
    QString Family;
    QList<TFoodRecord> Foods;
    QStringList NutrientCodes = {}; // the nutrients the table has a column for: an update rewrites them
};
