/*
 * Stores a food table in the data file in two steps. Run loads the nutrient definitions and lets
 * CheckFoodTable tidy, convert and check its own copy of the table; Store then writes that copy
 * within one transaction, recalculates the recipes of the changed products and commits. A failure
 * on the way returns early with a message and leaves the transaction uncommitted. The product
 * table list and the change notices wait for the commit, so the rest of the program does not hear
 * of rows that were not kept.
 */
#include "TFoodTableImport.h"

#include "FoodNames.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/InputLimits.h"
#include "model/RecipeRecalculation.h"
#include "model/TFoodTableStore.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductTable.h"

#include <QSet>

namespace {

// Puts a reason from the data file into the general refusal text; the messages about the table
// itself and about a cancel go out without it.
QString Refused(const QString& reason) {
    return LanguageText(572).arg(reason);
}

// Puts a food's nutrients in the units of their definitions; false with the reason when one is given in
// a unit that is not one of mass or holds more than its definition allows.
bool CheckFoodNutrients(const TNutrientDefinitions& definitions, TFoodRecord& food, QString* reason) {
    // The food is changed in place, one nutrient after another, so after a false return the
    // earlier ones are converted already and the table must not be used further.
    for (TFoodNutrient& nutrient : food.Nutrients) {
        const TNutrientDefinition* definition = definitions.FindByCode(nutrient.Code);
        long double amount = nutrient.Amount;
        if (definition == nullptr) {
            return Fail(reason, Caption("The nutrient \"%1\" is not one the data file defines.",
                                        "Składnik odżywczy „%1” nie jest zdefiniowany w pliku danych.")
                                    .arg(nutrient.Code));
        }
        // An empty unit skips the conversion: 0.5 without a unit becomes 0.5 of the definition's
        // unit, which is set below.
        if (!nutrient.Unit.isEmpty() &&
            !ConvertNutrientUnit(nutrient.Amount, nutrient.Unit, definition->Unit, &amount)) {
            return Fail(reason, Caption("%1 is given in \"%2\", which is not a unit of weight.",
                                        "%1 podano w „%2”, a to nie jest jednostka masy.")
                                    .arg(definition->Name(), nutrient.Unit));
        }
        // The check comes after the conversion because it weighs the amount against the
        // definition, whose unit may differ from the table's. It sees the amount as Currency,
        // while the unrounded one is kept.
        if (!TNutrientDefinitions::CheckValue(*definition, Currency::FromValue(amount), reason)) {
            return false;
        }
        nutrient.Code = definition->Code;
        nutrient.Amount = amount;
        nutrient.Unit = definition->Unit;
    }
    return true;
}

// Tidies the names of control characters, makes them fit and checks the values of every food before
// anything is stored: false with a message naming the first food that cannot be stored.
bool CheckFoodTable(const TNutrientDefinitions& definitions, TFoodTable& table, QString* error) {
    // Looked at apart from the foods, since the table can list a nutrient for which no food has a
    // value.
    for (const QString& code : std::as_const(table.NutrientCodes)) {
        if (definitions.FindByCode(code) == nullptr) {
            return Fail(error, Caption("The table gives the nutrient \"%1\", which the data file does not "
                                       "define. Name a nutrient by its code, such as FIBTG for fibre.",
                                       "Tabela podaje składnik odżywczy „%1”, którego plik danych nie "
                                       "definiuje. Podaj składnik jego kodem, na przykład FIBTG dla "
                                       "błonnika.")
                                   .arg(code));
        }
    }
    // The source is refused, not tidied as the names below are; only the message shows it tidied.
    if (HasControlCharacters(table.Source)) {
        return Fail(error, Caption("The source \"%1\" holds control characters (such as a line break); name "
                                   "the source without them.",
                                   "Źródło „%1” zawiera znaki sterujące (na przykład koniec wiersza); podaj "
                                   "źródło bez nich.")
                               .arg(TidyName(table.Source)));
    }
    for (qsizetype i = 0; i < table.Foods.size(); ++i) {
        TFoodRecord& food = table.Foods[i];
        food.Name = TidyName(food.Name);
        food.Group = TidyName(food.Group);
        food.SourceId = TidyName(food.SourceId);
        for (TProductMeasure& measure : food.Measures) {
            measure.Name = TidyName(measure.Name).left(MaxMeasureNameLength);
        }
        // Judged by the full name, before MakeFoodNamesFit may shorten it and drop the words that
        // tell.
        food.NotBought = NeedsNoBuying(food.Name);
        if (food.Name.isEmpty()) {
            return Fail(error,
                        Caption("Food %1 of the table (key \"%2\") has no name besides control "
                                "characters.",
                                "Produkt %1 tabeli (klucz „%2”) nie ma nazwy poza znakami sterującymi.")
                            .arg(i + 1)
                            .arg(food.SourceId));
        }
    }
    // This takes the whole list at once, so it has to wait until the loop above has tidied the
    // last name.
    MakeFoodNamesFit(table.Foods, MaxNameLength);
    for (TFoodRecord& food : table.Foods) {
        food.Group = ShortenFoodName(food.Group, MaxNameLength);
        QString reason;
        // The first check that fails ends the chain and leaves its text in the reason.
        if (!CheckProductValues(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, food.KcalPer100g,
                                food.EachGrams, food.SpecificGravity, nullptr, &reason) ||
            !CheckFoodSum(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, &reason) ||
            !TProductMeasureList{food.Measures}.Check(&reason) ||
            !CheckFoodNutrients(definitions, food, &reason)) {
            return Fail(error, LanguageText(570).arg(food.Name, reason));
        }
    }
    return true;
}

} // namespace

// The table comes by value because the check rewrites it; the caller's own stays as it was read.
// The result is cleared at the start and again when storing fails, since Store counts while it
// goes and would otherwise report foods that were not kept.
bool TFoodTableImport::Run(TFoodTable table, bool updateExisting, TFoodImportResult* result, QString* error) {
    *result = {};
    TNutrientDefinitions definitions;
    QString reason;
    if (!definitions.Load(m_data, &reason)) {
        return Fail(error, Refused(reason));
    }
    if (!CheckFoodTable(definitions, table, error)) {
        return false;
    }
    if (Store(table, updateExisting, result, &reason)) {
        return true;
    }
    *result = {};
    // A cancel comes this way too, as Store reports it by the same false.
    qCWarning(lcExchange).noquote() << "Food table import failed:" << reason;
    return Fail(error, reason);
}

bool TFoodTableImport::Store(const TFoodTable& table, bool updateExisting, TFoodImportResult* result,
                             QString* error) {
    // Opened before the store prepares, so that what the store writes from then on belongs to the
    // one transaction.
    TTransaction transaction(m_data);
    if (!transaction.IsActive()) {
        return Fail(error, Refused(m_data.LastError()));
    }
    TFoodTableStore store(m_data, table);
    if (!store.Prepare()) {
        return Fail(error, Refused(store.Error()));
    }
    const int total = static_cast<int>(table.Foods.size());
    // Products whose values really changed. A set, so a product met twice in the table is handed
    // on once.
    QSet<int> changed;
    for (int i = 0; i < total; ++i) {
        const TFoodRecord& food = table.Foods.at(i);
        // Zero means the catalogue has no such product. With one new food and two known ones, and
        // no updating asked, the result is Added 1 and Kept 2.
        const int seq = store.Existing(food);
        if (seq == 0) {
            if (!store.Insert(food)) {
                return Fail(error, Refused(store.Error()));
            }
            ++result->Added;
        } else if (updateExisting) {
            bool differs = false;
            if (!store.Update(seq, food, &differs)) {
                return Fail(error, Refused(store.Error()));
            }
            if (differs) {
                changed.insert(seq);
            }
            // Counts the products written again, also those whose values did not differ, so it can
            // be larger than the set of changed ones.
            ++result->Updated;
        } else {
            ++result->Kept;
        }
        // Told after the food is done, so the first call says 1 and the last says the total.
        if (m_progress && !m_progress(i + 1, total)) {
            return Fail(error, LanguageText(571));
        }
    }
    bool stopped = false;
    QString reason;
    // Runs before the commit so that products and the recipes built on them are kept or dropped
    // together. Both a cancel and an error give false here; only the flag tells which message
    // fits.
    if (!RecalculateRecipesOf(m_data, changed, {}, m_progress, &reason, &stopped)) {
        return Fail(error, stopped ? LanguageText(571) : Refused(reason));
    }
    if (!transaction.Commit()) {
        return Fail(error, Refused(m_data.LastError()));
    }
    result->TablesAdded = store.TablesAdded();
    TChangeNotifier& changes = m_data.Changes();
    // The list is loaded again before the notice goes out, so whoever answers the notice finds the
    // new tables in it.
    if (result->TablesAdded > 0) {
        ProductTableList().LoadFromDatabase(m_data);
        changes.NoteProductTables();
    }
    changes.NoteProducts();
    if (!changed.isEmpty()) {
        changes.NoteRecipes();
    }
    return true;
}
