/*
 * Works out what a person's menu holds of each nutrient, for a day or a period, and sets it
 * against the person's targets. A day's menu is loaded, its items get values per 100 g that are
 * scaled to their grams, and the items are then summed; a period does this day by day through one
 * shared cache and averages over the days that have a menu. Unknown values travel along as lacking
 * grams and item names, so a sum with gaps shows as a lower bound. NutrientLines finally joins
 * totals, definitions and targets into the lines to show.
 */
#include "MenuNutrients.h"

#include "NormNutrients.h"
#include "TMealMenu.h"
#include "TProductNutrients.h"
#include "TRecipe.h"
#include "TargetCheck.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "data/dmData.h"

#include <QHash>

#include <algorithm>

namespace {

// The grams of `grams` that a share of a recipe's weight stands for; at least one where the share is
// anything, so that a small unknown part still marks the amount as a lower bound.
qint64 ShareOfGrams(qint64 grams, qint64 part, qint64 whole) {
    // Also keeps a zero whole out of the division below.
    if (grams <= 0 || part <= 0 || whole <= 0) {
        return 0;
    }
    // An item of 200 g from a recipe with 30 of 400 g unknown gives 15. An item of 10 g with 1 of
    // 400 g unknown gives 0.025, which rounds to 0 and is raised to 1. The cast comes before the
    // product, so the multiplication is not done in integers.
    const qint64 share = RoundHalfEven(static_cast<long double>(grams) * part / whole);
    return std::clamp<qint64>(share, 1, grams);
}

// What a period's reads share: the menus' values, each recipe's sums and each product's nutrients, read
// once.
struct TReadCache {
    TMenuValueCache Menu;
    QHash<int, QList<TNutrientTotal>> RecipeSums;
    QHash<int, TNutrientValues> Products;
};

bool ReadRecipeSums(TfrmData& data, const TNutrientDefinitions& definitions, int recipeSeq, TReadCache* cache,
                    QList<TNutrientTotal>* sums, QString* error) {
    // A known recipe skips both the load and the summing. The key is the recipe alone, so one
    // cache must be used with one set of definitions.
    const auto known = cache->RecipeSums.constFind(recipeSeq);
    if (known != cache->RecipeSums.cend()) {
        *sums = *known;
        return true;
    }
    TRecipe recipe;
    QList<TNutrientIngredient> ingredients;
    // The order matters: the ingredients are read from the loaded recipe, and a failed load skips
    // them.
    if (!recipe.Load(data, recipeSeq) || !ReadNutrientIngredients(data, recipe, &ingredients)) {
        return Fail(error, Caption("The recipe's nutrients could not be read: %1",
                                   "Nie można odczytać składników odżywczych przepisu: %1")
                               .arg(data.LastError()));
    }
    *sums = SumNutrients(ingredients, definitions, recipe.CookedWeight, recipe.People);
    // Stored after both reads have succeeded, so a failed recipe leaves no entry that a later
    // lookup would take for an empty result.
    cache->RecipeSums.insert(recipeSeq, *sums);
    return true;
}

bool ReadProductValues(TfrmData& data, int productSeq, TReadCache* cache, TNutrientValues* values,
                       QString* error) {
    // A product without any nutrient values is found here too, since the test is for the key and
    // not for a filled map.
    const auto known = cache->Products.constFind(productSeq);
    if (known != cache->Products.cend()) {
        *values = *known;
        return true;
    }
    TProductNutrients product;
    if (!product.Load(data, productSeq)) {
        return Fail(error, Caption("The product's nutrients could not be read: %1",
                                   "Nie można odczytać składników odżywczych produktu: %1")
                               .arg(data.LastError()));
    }
    cache->Products.insert(productSeq, product.Values);
    *values = product.Values;
    return true;
}

bool ReadItem(TfrmData& data, const TNutrientDefinitions& definitions, const TMealMenu& menuItem,
              TReadCache* cache, TMenuNutrientItem* item, QString* error) {
    // Whatever is not a recipe is handled as a product.
    const bool recipe = menuItem.ItemType == ItemKindRecipe;
    item->ItemType = menuItem.ItemType;
    item->ItemSeq = recipe ? menuItem.RecipeSeq : menuItem.ProductSeq;
    item->Name = menuItem.Name;
    item->MealType = menuItem.MealType;
    item->Grams = menuItem.Weight;
    item->Main = menuItem;
    QList<TNutrientTotal> sums;
    // With key 0 nothing is read: Per100g and the sums stay empty, and the item still goes into
    // the day's list.
    if (item->ItemSeq > 0) {
        if (recipe) {
            if (!ReadRecipeSums(data, definitions, item->ItemSeq, cache, &sums, error)) {
                return false;
            }
            // Just the figure per 100 g is copied here. What the recipe lacks stays in the sums,
            // which go on to SetItemAmounts below.
            for (const TNutrientTotal& sum : std::as_const(sums)) {
                item->Per100g.insert(sum.NutrientSeq, sum.Per100g);
            }
        } else if (!ReadProductValues(data, item->ItemSeq, cache, &item->Per100g, error)) {
            return false;
        }
    }
    // For a product the sums are empty, so its nutrients are either fully known or fully lacking.
    SetItemAmounts(item, definitions, sums);
    return true;
}

bool ReadDay(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq, const QDate& date,
             TReadCache* cache, TDayNutrients* day, QString* error) {
    *day = TDayNutrients();
    day->Date = date;
    TMealMenuList menu;
    menu.Person.Seq = personSeq;
    if (!menu.LoadMenu(data, DayNumber(date), &cache->Menu)) {
        return Fail(error,
                    Caption("The menu of %1 could not be read: %2", "Nie można odczytać jadłospisu na %1: %2")
                        .arg(date.toString(Qt::ISODate), data.LastError()));
    }
    day->MenuKind = menu.MenuKind;
    for (int i = 0; i < menu.Count(); ++i) {
        TMenuNutrientItem item;
        // One unreadable item fails the whole day, as a total without it would look complete. The
        // items appended before it stay in the day, but its totals are not summed.
        if (!ReadItem(data, definitions, menu.At(i), cache, &item, error)) {
            return false;
        }
        day->Items.append(item);
    }
    SumDay(day, definitions);
    return true;
}

// A nutrient's line of energy or a main nutrient.
TNutrientLine MainLine(const QString& code, Currency value, const QList<TNutrientTarget>& targets) {
    // NutrientSeq 0 and the main group come from the defaults of TNutrientLine.
    TNutrientLine line;
    line.Code = code;
    line.Name = TargetNutrientName(code);
    line.Unit = code == EnergyCode ? QStringLiteral("kcal") : QStringLiteral("g");
    line.Decimals = code == EnergyCode ? 0 : 1;
    line.Measured = true;
    line.Value = value;
    // False for atLeast: the main figures are treated as complete, so their percentages are exact.
    line.Comparison = CompareWithTargets(code, line.Unit, value.ToDouble(), false, targets);
    return line;
}

} // namespace

void SetItemAmounts(TMenuNutrientItem* item, const TNutrientDefinitions& definitions,
                    const QList<TNutrientTotal>& recipeSums) {
    // Both maps are rebuilt from nothing, so the function can be called again after the item's
    // grams or values change.
    item->Amounts.clear();
    item->LackingGrams.clear();
    for (auto value = item->Per100g.cbegin(); value != item->Per100g.cend(); ++value) {
        item->Amounts.insert(value.key(), AmountInGrams(value.value(), item->Grams));
    }
    if (item->Grams <= 0) {
        return; // what weighs nothing adds nothing, measured or not
    }
    for (const TNutrientDefinition& nutrient : definitions.Items()) {
        // Not measured at all: an item of 150 g lacks the nutrient for all its 150 g.
        if (!item->Per100g.contains(nutrient.Seq)) {
            item->LackingGrams.insert(nutrient.Seq, item->Grams);
            continue;
        }
        for (const TNutrientTotal& sum : recipeSums) {
            // The nutrient has a value, but the recipe's sum leaves ingredients out. With 50 of
            // 600 g unknown in the recipe, 300 g of it count as 25 g lacking, while the item keeps
            // its amount.
            if (sum.NutrientSeq == nutrient.Seq && sum.IsLowerBound()) {
                item->LackingGrams.insert(nutrient.Seq,
                                          ShareOfGrams(item->Grams, sum.LackingGrams, sum.WeighedGrams));
            }
        }
    }
}

const TNutrientTotal* TDayNutrients::Find(int nutrientSeq) const {
    for (const TNutrientTotal& total : Totals) {
        if (total.NutrientSeq == nutrientSeq) {
            return &total;
        }
    }
    return nullptr;
}

QList<TNutrientTotal> SumMenuNutrients(const QList<TMenuNutrientItem>& items,
                                       const TNutrientDefinitions& definitions) {
    // Every item's weight counts, whether or not it has the nutrient, so that lacking grams can be
    // read as a share of the whole.
    qint64 weighed = 0;
    for (const TMenuNutrientItem& item : items) {
        weighed += item.Grams;
    }
    QList<TNutrientTotal> totals;
    for (const TNutrientDefinition& nutrient : definitions.Items()) {
        TNutrientTotal total;
        total.NutrientSeq = nutrient.Seq;
        total.WeighedGrams = weighed;
        // Tells a measured amount of 0 apart from no value at all, which a Total of 0 could not.
        bool measured = false;
        for (const TMenuNutrientItem& item : items) {
            const auto amount = item.Amounts.constFind(nutrient.Seq);
            if (amount != item.Amounts.cend()) {
                total.Total += *amount;
                measured = true;
            }
            // Asked apart from the amount above, because a recipe with a partly known nutrient
            // adds both an amount and lacking grams.
            if (item.IsLacking(nutrient.Seq)) {
                total.LackingGrams += item.LackingGrams.value(nutrient.Seq);
                // Names are listed once but grams add up: two items of 100 g with the same name
                // give one name and 200 g.
                if (!total.Lacking.contains(item.Name)) {
                    total.Lacking.append(item.Name);
                }
            }
        }
        // Without a value in any item the nutrient is dropped along with its lacking names;
        // NutrientLines then shows it as not measured.
        if (measured) {
            totals.append(total);
        }
    }
    return totals;
}

void SumDay(TDayNutrients* day, const TNutrientDefinitions& definitions) {
    // Reset first, so that summing a day again does not add to its old figures.
    day->Grams = 0;
    day->Main = TNutrientAmount();
    for (const TMenuNutrientItem& item : std::as_const(day->Items)) {
        day->Grams += item.Grams;
        day->Main += item.Main;
    }
    day->Totals = SumMenuNutrients(day->Items, definitions);
}

bool ReadDayNutrients(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                      const QDate& date, TDayNutrients* day, QString* error) {
    // Even within one day the cache saves reads, when a dish appears at more than one meal.
    TReadCache cache;
    return ReadDay(data, definitions, personSeq, date, &cache, day, error);
}

const TNutrientTotal* TPeriodNutrients::FindAverage(int nutrientSeq) const {
    for (const TNutrientTotal& total : Average) {
        if (total.NutrientSeq == nutrientSeq) {
            return &total;
        }
    }
    return nullptr;
}

void AveragePeriod(TPeriodNutrients* period, const TNutrientDefinitions& definitions) {
    // The items of the counted days are pooled and summed as if they were one day. That way an
    // item that lacks a value on several days is still named once.
    QList<TMenuNutrientItem> items;
    TNutrientAmount main;
    period->MenuDays = 0;
    for (const TDayNutrients& day : std::as_const(period->Days)) {
        if (day.HasMenu()) {
            ++period->MenuDays;
            items += day.Items;
            main += day.Main;
        }
    }
    period->Average = SumMenuNutrients(items, definitions);
    period->MainAverage = TNutrientAmount();
    // Guards the divisions below; with no items pooled, Average is already empty.
    if (period->MenuDays == 0) {
        return;
    }
    const qint64 days = period->MenuDays;
    // The undivided sums are divided once, so rounding happens once per figure: 6100 kcal over 3
    // days gives 2033.3333.
    period->MainAverage = {main.Kcal.MulDiv(1, days), main.Protein.MulDiv(1, days), main.Fat.MulDiv(1, days),
                           main.Carbo.MulDiv(1, days)};
    for (TNutrientTotal& average : period->Average) {
        // Divided by all menu days, also those on which no item had the nutrient: 30 mg eaten on
        // one of 3 days is 10 mg per day. The lacking and weighed grams stay undivided, which
        // leaves their ratio unchanged.
        average.Total = average.Total.MulDiv(1, days);
    }
}

bool ReadPeriodNutrients(TfrmData& data, const TNutrientDefinitions& definitions, int personSeq,
                         const QDate& first, int days, TPeriodNutrients* period, QString* error) {
    *period = TPeriodNutrients();
    period->First = first;
    // On a refusal the period keeps its first date but has no days.
    if (!first.isValid() || days < 1 || days > MaxNutrientPeriodDays) {
        return Fail(error, Caption("A period runs from 1 to %1 days from a valid date.",
                                   "Okres obejmuje od 1 do %1 dni od poprawnej daty.")
                               .arg(MaxNutrientPeriodDays));
    }
    // Shared by all the days, so a dish that comes back during the period is read from the
    // database once.
    TReadCache cache;
    for (int i = 0; i < days; ++i) {
        TDayNutrients day;
        if (!ReadDay(data, definitions, personSeq, first.addDays(i), &cache, &day, error)) {
            // Drops the days read so far, so a failed call does not leave a shorter period that
            // looks whole. The averages are still at their defaults here.
            period->Days.clear();
            return false;
        }
        period->Days.append(day);
    }
    AveragePeriod(period, definitions);
    return true;
}

TNutrientComparison CompareWithTargets(const QString& code, const QString& unit, double value, bool atLeast,
                                       const QList<TNutrientTarget>& targets) {
    TNutrientComparison comparison;
    comparison.Value = value;
    comparison.AtLeast = atLeast;
    for (const TNutrientTarget& target : targets) {
        // Used as it stands when the units agree; otherwise the conversion writes it. A target
        // whose unit cannot be converted is skipped.
        long double amount = target.Amount;
        if (target.Code != code ||
            (target.Unit != unit && !ConvertNutrientUnit(target.Amount, target.Unit, unit, &amount))) {
            continue;
        }
        // If several targets of the same bound match, the last in the list replaces the earlier
        // ones.
        if (target.Bound == TTargetBound::Target) {
            comparison.HasTarget = true;
            comparison.Target = static_cast<double>(amount);
            comparison.TargetRow = target;
        } else {
            comparison.HasCeiling = true;
            comparison.Ceiling = static_cast<double>(amount);
            comparison.CeilingRow = target;
        }
    }
    // The target comes first as the base of the percentage. With just a ceiling of 2000, a value
    // of 500 gives 25 and PercentOfCeiling is set.
    const double reference = comparison.HasTarget ? comparison.Target : comparison.Ceiling;
    comparison.PercentOfCeiling = !comparison.HasTarget && comparison.HasCeiling;
    // A reference of 0 leaves the percentage at 0, though the state below is still decided.
    if (reference > 0) {
        comparison.Percent = value / reference * 100;
    }
    if (!comparison.HasTarget && !comparison.HasCeiling) {
        return comparison;
    }
    // Energy with a target is judged by its tolerance to either side, and a ceiling plays no part
    // in its state. A check result other than Under or Over counts as within.
    if (code == EnergyCode && comparison.HasTarget) {
        const TTargetCheck check = CheckAgainstEnergy(value, comparison.Target);
        comparison.State = check.State == TTargetState::Under  ? TNutrientState::Short
                           : check.State == TTargetState::Over ? TNutrientState::Over
                                                               : TNutrientState::Within;
    } else if (comparison.HasCeiling && value > comparison.Ceiling) {
        comparison.State = TNutrientState::Over;
    } else if (comparison.HasTarget && value < comparison.Target) {
        comparison.State = TNutrientState::Short;
    } else {
        // The limits themselves belong here, as both tests above are strict. With a target of 25
        // and a ceiling of 50, both 25 and 50 are within, 24.9 is short and 50.1 is over.
        comparison.State = TNutrientState::Within;
    }
    return comparison;
}

QString TNutrientLine::ValueText() const {
    if (!Measured) {
        return Caption("not measured", "nie zmierzono");
    }
    const QString text = AmountText(Value.Value());
    return LowerBound ? QStringLiteral("≥ ") + text : text;
}

QString TNutrientLine::AmountText(long double amount) const {
    // Energy is held in kcal and converted just for display, as a whole number; other nutrients
    // keep their own unit and decimals.
    return Code == EnergyCode ? FormatInteger(KcalToDisplay(amount)) + QLatin1Char(' ') + EnergyUnitText()
                              : FormatDecimals(amount, Decimals) + QLatin1Char(' ') + Unit;
}

QList<TNutrientLine> NutrientLines(const TNutrientDefinitions& definitions, const TNutrientAmount& main,
                                   const QList<TNutrientTotal>& totals,
                                   const QList<TNutrientTarget>& targets) {
    // Fixed order, ahead of the defined nutrients.
    QList<TNutrientLine> lines = {
        MainLine(EnergyCode, main.Kcal, targets), MainLine(ProteinCode, main.Protein, targets),
        MainLine(FatCode, main.Fat, targets), MainLine(CarbCode, main.Carbo, targets)};
    for (const TNutrientDefinition& nutrient : definitions.Items()) {
        TNutrientLine line;
        line.Code = nutrient.Code;
        line.Name = nutrient.Name();
        line.Unit = nutrient.Unit;
        line.Decimals = nutrient.Decimals;
        line.Group = nutrient.Group;
        line.NutrientSeq = nutrient.Seq;
        const auto total = std::find_if(totals.cbegin(), totals.cend(), [&](const TNutrientTotal& t) {
            return t.NutrientSeq == nutrient.Seq;
        });
        // SumMenuNutrients leaves unmeasured nutrients out, so a missing total means not measured
        // and the line's value stays 0.
        line.Measured = total != totals.cend();
        if (line.Measured) {
            line.Value = total->Total;
            line.LowerBound = total->IsLowerBound();
            line.Lacking = total->Lacking;
            line.LackingGrams = total->LackingGrams;
            line.WeighedGrams = total->WeighedGrams;
        }
        // Compared even when not measured, so that the line still carries its target and ceiling.
        // The 0 compared then would read as short of a target, which is why the state and
        // percentage are cleared afterwards.
        line.Comparison =
            CompareWithTargets(nutrient.Code, nutrient.Unit, line.Value.ToDouble(), line.LowerBound, targets);
        if (!line.Measured) {
            // Its targets stand, but nothing known stands against them.
            line.Comparison.State = TNutrientState::None;
            line.Comparison.Percent = 0;
        }
        lines.append(line);
    }
    return lines;
}

TTargetState GaugeStateOf(TNutrientState state) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a state is added.
    switch (state) {
    case TNutrientState::Short:
        return TTargetState::Under;
    case TNutrientState::Within:
        return TTargetState::Within;
    case TNutrientState::Over:
        return TTargetState::Over;
    case TNutrientState::None:
        break;
    }
    return TTargetState::None;
}

QString NutrientStateText(TNutrientState state) {
    switch (state) {
    case TNutrientState::Short:
        return Caption("short", "za mało");
    case TNutrientState::Within:
        return Caption("within", "w normie");
    case TNutrientState::Over:
        return Caption("over", "za dużo");
    case TNutrientState::None:
        break;
    }
    return {};
}

QString NutrientPercentText(const TNutrientComparison& comparison) {
    // Without this, a nutrient with no target would show as 0%.
    if (!comparison.HasTarget && !comparison.HasCeiling) {
        return {};
    }
    const QString percent = FormatInteger(comparison.Percent) + QLatin1Char('%');
    // A lower bound makes the percentage one too, whether it is of a target or of a ceiling.
    return comparison.AtLeast ? Caption("at least %1", "co najmniej %1").arg(percent) : percent;
}
