#pragma once

#include <QList>

#include <optional>
#include <utility>

// What a report prints of: the recipe report the recipe of its key; the product and recipe lists the rows of
// their keys in the order their page shows them, or every row in name order when no keys are given.
struct TReportSubject {
    // A recipe's key (0 for the reports that print no one recipe) stands for the subject it names.
    TReportSubject(int recipeSeq = 0) : RecipeSeq(recipeSeq) {}
    explicit TReportSubject(QList<int> listKeys) : ListKeys(std::move(listKeys)) {}

    int RecipeSeq = 0;
    std::optional<QList<int>> ListKeys;
};
