#pragma once

#include "THousehold.h"

#include <QDate>
#include <QString>

// A household prepared for printing: a small catalogue, a recipe with formatted instructions, a person with
// a calculated diet, that person's menu of one day in the menu report tables and a shopping list.
class TReportFixture {
public:
    TReportFixture();

    TTestDatabase& Database() { return m_db; }
    int RecipeSeq() const { return m_recipe; }
    int PersonSeq() const { return m_person; }

    static const QDate MenuDate;
    // Instructions of the recipe: "Boil" is bold.
    static const QString Instructions;

    // Adds a recipe row with its values per 100 g and returns its key.
    int AddRecipe(const QString& name, int people, int cookedWeight, double kcal, double protein, double fat,
                  double carbo, const QString& instructions = {});
    // Stores what 100 g of the product hold of the nutrient of the code.
    void SetNutrient(const QString& product, const QString& code, double per100g);
    // Refills the menu report tables from the person's menu of MenuDate.
    void PrepareMenu();
    // Loads the texts of a language and refreshes the lists, as the main window does.
    void SetLanguage(int language);

private:
    int Insert(const QString& sql, const QVariantMap& params = {});

    THousehold m_db;
    int m_recipe = 0;
    int m_person = 0;
};

// The text of a document with the cells of its tables one to a line, lines trimmed and no empty lines, so
// that a table row reads as its cells joined by "\n".
QString PlainLines(const QString& documentText);
