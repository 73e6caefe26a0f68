/*
 * Works out which foods and recipes gave a nutrient over a period, and how the person's average
 * stands against the target. SourcesOf adds up the period's items without reading the data file.
 * ReadShortfall and ReadLargestShortfall both go through ReadPeriodLines, which reads the targets
 * and the menus and compares them; the latter only picks a nutrient, whose key can then be given
 * to ReadShortfall. The remaining functions turn the results into display text.
 */
#include "NutrientSources.h"

#include "FamilyWeek.h"
#include "PersonTargets.h"
#include "TargetTexts.h"
#include "base/Failure.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/NameOrder.h"

#include <QHash>
#include <QPair>

#include <algorithm>

TNutrientSources SourcesOf(const TPeriodNutrients& period, int nutrientSeq) {
    TNutrientSources sources;
    sources.NutrientSeq = nutrientSeq;
    sources.MenuDays = period.MenuDays;
    // Maps an item's type and key to its position in Items. Positions stay right while the list
    // grows, whereas pointers into it could not be kept; the sort at the end makes them stale, so
    // the index must not be used after it.
    QHash<QPair<int, int>, qsizetype> index;
    for (const TDayNutrients& day : period.Days) {
        for (const TMenuNutrientItem& item : day.Items) {
            const QPair<int, int> key(item.ItemType, item.ItemSeq);
            auto at = index.constFind(key);
            if (at == index.cend()) {
                at = index.insert(key, sources.Items.size());
                TNutrientSource source;
                source.ItemType = item.ItemType;
                source.ItemSeq = item.ItemSeq;
                source.Name = item.Name;
                sources.Items.append(source);
            }
            TNutrientSource& source = sources.Items[*at];
            // Grams without a value for this nutrient; a nutrient missing from the map gives 0.
            // These grams still count in Grams and WeighedGrams, so the amounts are lower bounds
            // wherever some are lacking.
            const qint64 lacking = item.LackingGrams.value(nutrientSeq);
            source.Grams += item.Grams;
            source.Amount += item.Amounts.value(nutrientSeq);
            source.LackingGrams += lacking;
            source.Lacking = source.LackingGrams > 0;
            sources.Total += item.Amounts.value(nutrientSeq);
            sources.LackingGrams += lacking;
            sources.WeighedGrams += item.Grams;
        }
    }
    // Shares need the finished total, hence a second pass. A source of 30 in a total of 120 gets
    // 0.25; with a total of zero the share is 0 rather than a division by zero.
    for (TNutrientSource& source : sources.Items) {
        source.Share = sources.Total.IsZero() ? 0 : source.Amount.ToDouble() / sources.Total.ToDouble();
    }
    const TNameOrder names;
    std::stable_sort(sources.Items.begin(), sources.Items.end(),
                     [&names](const TNutrientSource& a, const TNutrientSource& b) {
                         if (a.Amount != b.Amount) {
                             return a.Amount > b.Amount;
                         }
                         return names(a.Name, b.Name);
                     });
    return sources;
}

namespace {

// The person's lines of a period against the targets of the person's age on its first day.
bool ReadPeriodLines(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                     const QDate& first, int days, TPeriodNutrients* period, QList<TNutrientLine>* lines,
                     QString* error) {
    QList<TNutrientTarget> targets;
    // The targets are read first, and a failure there skips the menus. The lines are only written
    // once both reads have succeeded.
    if (!ReadPersonTargets(data, personSeq, first, &targets, error) ||
        !ReadPeriodNutrients(data, definitions, personSeq, first, days, period, error)) {
        return false;
    }
    *lines = NutrientLines(definitions, period->MainAverage, period->Average, targets);
    return true;
}

} // namespace

bool ReadShortfall(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq, int nutrientSeq,
                   const QDate& first, int days, int richest, TShortfall* shortfall, QString* error) {
    *shortfall = {};
    if (definitions.FindBySeq(nutrientSeq) == nullptr) {
        return Fail(error, Caption("That nutrient is not defined in the data file.",
                                   "Tego składnika nie ma w pliku danych."));
    }
    TPeriodNutrients period;
    QList<TNutrientLine> lines;
    if (!ReadPeriodLines(data, definitions, personSeq, first, days, &period, &lines, error) ||
        !ReadRichestFoods(data, nutrientSeq, richest, &shortfall->Richest, error)) {
        return false;
    }
    // When no line carries this key, Average keeps its defaults.
    for (const TNutrientLine& line : lines) {
        if (line.NutrientSeq == nutrientSeq) {
            shortfall->Average = line;
        }
    }
    shortfall->Sources = SourcesOf(period, nutrientSeq);
    return true;
}

bool ReadLargestShortfall(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                          const QDate& first, int days, int* nutrientSeq, QString* error) {
    *nutrientSeq = 0;
    TPeriodNutrients period;
    QList<TNutrientLine> lines;
    if (!ReadPeriodLines(data, definitions, personSeq, first, days, &period, &lines, error)) {
        return false;
    }
    double lowest = 0;
    for (const TNutrientLine& line : lines) {
        // A percentage of a ceiling is left out because it measures how much of a limit is used
        // up, not how far a target is missed. A key of 0 or below is passed over too, as 0 in the
        // result means that nothing falls short.
        const bool falls = line.NutrientSeq > 0 && line.Measured &&
                           line.Comparison.State == TNutrientState::Short &&
                           !line.Comparison.PercentOfCeiling;
        // The result still being 0 marks the first find, so the starting value of lowest is never
        // compared. With 62, 48 and 48 percent the first 48 wins, as an equal one does not replace
        // it.
        if (falls && (*nutrientSeq == 0 || line.Comparison.Percent < lowest)) {
            *nutrientSeq = line.NutrientSeq;
            lowest = line.Comparison.Percent;
        }
    }
    return true;
}

QStringList SourceCells(const TNutrientSource& source, const TNutrientDefinition& nutrient) {
    // With 150 g eaten and 150 g lacking nothing is known, so the cells say so and show a dash
    // instead of a share, since 0% would claim the food gave none. With 50 g lacking the known
    // part is shown, marked as incomplete.
    const bool unknown = source.Lacking && source.LackingGrams >= source.Grams;
    return {source.Name, FormatInteger(source.Grams) + QStringLiteral(" g"),
            unknown ? Caption("not measured", "nie zmierzono")
                    : NutrientValueText(nutrient, source.Amount, source.Lacking),
            unknown ? QStringLiteral("\u2013")
                    : FormatInteger(static_cast<long double>(source.Share) * 100) + QLatin1Char('%')};
}

// A food without energy gets a dash, as it has no amount per 100 kcal.
QStringList RichFoodCells(const TRichFood& food, const TNutrientDefinition& nutrient) {
    return {food.Name, NutrientValueText(nutrient, food.Per100g, false),
            food.KcalPer100g > 0 ? NutrientValueText(nutrient, Currency::FromValue(food.Per100kcal()), false)
                                 : QStringLiteral("\u2013")};
}

// The cases go from the least known to the most: no menu, no measured value, no target, and then
// the full comparison. Each earlier return spares the later text from showing figures that mean
// nothing.
QString ShortfallSummary(const TShortfall& shortfall) {
    const TNutrientLine& line = shortfall.Average;
    if (shortfall.Sources.MenuDays == 0) {
        return Caption("No day of the period has a menu.", "Żaden dzień okresu nie ma menu.");
    }
    if (!line.Measured) {
        return Caption("No food of the period's menus has a value of it.",
                       "Żaden produkt z menu tego okresu nie ma jego wartości.");
    }
    const QString average =
        Caption("On average %1 a day over %2 days with a menu", "Średnio %1 dziennie z %2 dni z menu")
            .arg(line.ValueText())
            .arg(shortfall.Sources.MenuDays);
    const TNutrientComparison& comparison = line.Comparison;
    const QString percent = NutrientPercentText(comparison);
    if (percent.isEmpty()) {
        return average + Caption(": there is no target of it.", ": nie ma dla niego celu.");
    }
    // The row named must be the one the percentage was taken of, the ceiling or the target.
    const TTargetText target =
        TargetText(comparison.PercentOfCeiling ? comparison.CeilingRow : comparison.TargetRow);
    return average + QStringLiteral(": ") + NutrientStateMark(comparison.State) + QLatin1Char(' ') + percent +
           QStringLiteral(" \u00b7 ") + target.Kind + QLatin1Char(' ') + target.Amount;
}
