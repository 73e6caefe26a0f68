#pragma once

#include "ExchangedItems.h"
#include "TNutrientDefinitions.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

class TfrmData;

// Reads the records of an export from the data file, one at a time in the order of the file: all products
// or all recipes by name, or the rows of a person's menu cycle by cycle day. Ingredients and menu-cycle rows
// whose product or recipe no longer exists are left out (they would arrive as nameless records). Each product
// comes with its extras (ProductExtras.h).
class TExchangeSource {
public:
    explicit TExchangeSource(TfrmData& data);

    // Narrows an export of recipes to the recipe of a name and/or the recipes of a group (names as the
    // data file compares them); empty texts select every recipe.
    void SelectRecipes(const QString& recipeName, const QString& groupName);

    // Counts the records of an export kind and starts reading them; false with a message when the data file
    // cannot be read.
    bool Start(int kind, int personSeq, QString* error);
    int Count() const { return m_count; }
    // The next record; false with a message when it cannot be read.
    bool Next(TExchangeRecord& record, QString* error);

private:
    bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error);
    bool ReadProduct(int seq, TExchangeProduct& product, QString* error);
    bool ReadRecipe(QSqlQuery& query, TExchangeRecipe& recipe, QString* error);
    // A product's record from its columns from `first` on, with what it carries beyond them.
    bool ReadProductRow(const QSqlQuery& query, int first, TExchangeProduct& product, QString* error);

    TfrmData& m_data;
    QString m_recipeName;
    QString m_groupName;
    int m_kind = 0;
    int m_count = 0;
    QSqlQuery m_list;
    QSqlQuery m_product;
    QSqlQuery m_recipe;
    QSqlQuery m_ingredients;
    TNutrientDefinitions m_nutrients;
    QHash<int, TExchangeProductExtras> m_extras; // by the product's key, for the run
};
