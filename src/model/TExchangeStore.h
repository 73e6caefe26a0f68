#pragma once

#include "ExchangedItems.h"
#include "TImportStatements.h"
#include "TNutrientDefinitions.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>

#include <functional>

class TfrmData;

// What an import does with what it reads.
struct TImportOptions {
    bool UpdateExisting = false; // records whose name is in the data file already: rewritten, or left alone
    int PersonSeq = 0;           // whose menu cycle a menu-cycle file replaces
};

// How many things of a kind an import added, rewrote with other values, or left as they were (in the data
// file already and not to be rewritten, or rewritten with the values they had).
struct TImportCount {
    int Added = 0;
    int Updated = 0;
    int Kept = 0;

    bool operator==(const TImportCount&) const = default;
};

// What an import did, by kind; each product, recipe or menu cycle is counted once however often the file
// names it. A product of a recipe left alone is not counted: it is neither stored nor looked at.
struct TImportResult {
    TImportCount Products;
    TImportCount Recipes;
    TImportCount Cycles; // a cycle replaced is updated; one of no rows leaves the person's cycle as it was
};

// Stores imported records (checked by CheckRecord) in the data file, inside the caller's transaction.
// Products, recipes, product tables and recipe groups are matched by name as the data file compares names
// (letter case aside); a missing product table or recipe group is added, a blank name stands for none. Every
// statement is prepared once per run and names are looked up in maps read once per run. Each operation
// returns false when the data file refused a statement (Error() says why); the caller then rolls back.
class TExchangeStore : public TImportStatements {
public:
    TExchangeStore(TfrmData& data, const TImportOptions& options);

    // Reads the names and prepares the statements.
    bool Prepare();
    // Adds a product of a new name or, when asked to, rewrites the one of that name (its name and picture
    // stay), with its extras when the product carries them (ProductExtras.h); `store` off only looks the name
    // up. `seq` is the product's key, 0 for an unknown name not stored.
    [[nodiscard]] bool StoreProduct(const TExchangeProduct& product, bool store, int* seq);
    // The same for a recipe; a recipe written gets exactly the file's ingredient rows, a recipe left alone
    // stores none of its ingredients' products either.
    [[nodiscard]] bool StoreRecipe(const TExchangeRecipe& recipe, bool store, int* seq);
    // Adds a row to the person's menu cycle; the first row empties the cycle first.
    [[nodiscard]] bool StoreDayCycleRow(const TExchangeDayCycleRow& row);
    // Recalculates, once each, the recipes that use a product whose values the import changed, but not the
    // recipes it wrote itself (they keep the file's values); `progress` is told after each recipe.
    [[nodiscard]] bool RecalculateRecipes(const std::function<void(int done, int total)>& progress);

    // Whether a product table or a recipe group was added.
    bool ListsChanged() const { return m_listsChanged; }
    // What the records stored so far did.
    const TImportResult& Result() const { return m_result; }

private:
    using TImportStatements::Prepare;
    bool LoadNames(const QString& sql, QHash<QString, int>& names);
    // The key of a product table or recipe group of that name; a new name is added, a blank one is none (0).
    bool NamedSeq(QHash<QString, int>& names, QSqlQuery& insert, const QString& name, int* seq);
    // Counts what was done with the product or recipe of that name, the first time the run meets it.
    // Stores the extras of a product written, when it carries them; `changed` tells whether they differ.
    bool StoreExtras(const TExchangeProduct& product, int seq, bool* changed);
    // The key of the product's household measure of an amount (0 for one in grams): the one of its name, or
    // the product's measure of that name in the file, added.
    bool HouseholdSeq(const TExchangeProduct& product, int productSeq, const TExchangeHousehold& household,
                      int* seq);
    static void Count(QSet<QString>& counted, const QString& key, int TImportCount::*what,
                      TImportCount& count);

    TImportOptions m_options;
    TNutrientDefinitions m_nutrients;
    bool m_listsChanged = false;
    bool m_cycleCleared = false;

    QHash<QString, int> m_products; // by name as the data file compares it
    QHash<QString, int> m_recipes;
    QHash<QString, int> m_tables;
    QHash<QString, int> m_groups;
    QSet<int> m_changedProducts;
    QSet<int> m_writtenRecipes;
    QSet<QString> m_countedProducts; // by name as the data file compares it
    QSet<QString> m_countedRecipes;
    QHash<std::pair<int, QString>, int> m_households; // by product key and folded measure name
    TImportResult m_result;

    QSqlQuery m_insertProduct;
    QSqlQuery m_updateProduct;
    QSqlQuery m_insertRecipe;
    QSqlQuery m_updateRecipe;
    QSqlQuery m_deleteIngredients;
    QSqlQuery m_insertIngredient;
    QSqlQuery m_insertTable;
    QSqlQuery m_insertGroup;
    QSqlQuery m_deleteCycle;
    QSqlQuery m_insertDayCycle;
};
