#pragma once

#include "MenuNutrients.h"
#include "RichestFoods.h"
#include "base/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Where a nutrient of a period's menus comes from: the foods and recipes that gave most of it.

// One recipe or product of the period's menus and what it gave of the nutrient over the period.
struct TNutrientSource {
    int ItemType = 0; // ItemKindRecipe or ItemKindProduct
    int ItemSeq = 0;
    QString Name;
    qint64 Grams = 0;     // what was eaten of it over the period
    Currency Amount;      // what those grams held, in the nutrient's unit (at least this where Lacking)
    double Share = 0;     // of the period's total, from 0 to 1
    bool Lacking = false; // some of its grams have no value of the nutrient
    qint64 LackingGrams = 0;
};

struct TNutrientSources {
    int NutrientSeq = 0;
    Currency Total; // the sum over the period's items (at least this when any item lacks a value)
    int MenuDays = 0;
    qint64 LackingGrams = 0; // the grams of the period's items whose value is unknown
    qint64 WeighedGrams = 0; // what every item of the period weighs
    // Every recipe and product eaten in the period, once each: most of the nutrient first, equal amounts
    // by name; those that gave nothing known come last.
    QList<TNutrientSource> Items;
};

// The sources of a nutrient in a period already read.
TNutrientSources SourcesOf(const TPeriodNutrients& period, int nutrientSeq);

// A nutrient of a person's period: its average per day against the person's targets, where it came from,
// and the catalogue's foods richest in it.
struct TShortfall {
    TNutrientLine Average; // Measured false when no item of the period has a value of it
    TNutrientSources Sources;
    TRichestFoods Richest;
};

// The shortfall of the nutrient of that key for a person's `days` days from `first`, against the targets of
// the person's age on the first day, with the `richest` foods richest in it. False with the reason when the
// person, a menu, a value or the catalogue could not be read, or the nutrient is not defined.
[[nodiscard]] bool ReadShortfall(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                                 int nutrientSeq, const QDate& first, int days, int richest,
                                 TShortfall* shortfall, QString* error);

// The nutrient of a person's period that falls furthest short of its target: of the nutrients beside energy
// and the main three that are measured and below their target, the one of the lowest percentage; 0 when
// none is. False with the reason when the person, a menu or a value could not be read.
[[nodiscard]] bool ReadLargestShortfall(TfrmData& data, const TNutrientDefinitions& definitions,
                                        int personSeq, const QDate& first, int days, int* nutrientSeq,
                                        QString* error);

// A source as its list shows it: the name, the grams eaten, the amount ("≥ 12.3 mg" where part is unknown,
// "not measured" where all is) and the share of the period's total ("35%").
QStringList SourceCells(const TNutrientSource& source, const TNutrientDefinition& nutrient);
// A rich food as its lists show it: the name, the amount per 100 g and per 100 kcal.
QStringList RichFoodCells(const TRichFood& food, const TNutrientDefinition& nutrient);
// What the period's average is against the person's target, in a line: "On average at least 620 mg a day
// over 5 days with a menu: ▼ at least 62% · Target (RDA) 1,000 mg".
QString ShortfallSummary(const TShortfall& shortfall);
