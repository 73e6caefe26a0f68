#pragma once

#include "TExchangeProgress.h"

#include <QString>

class TfrmData;

// Writes an exchange file: all products, all recipes with their ingredients, or one person's menu cycle with
// the recipes and products it names. The file is written under a temporary name and takes its own name only
// when complete, so a failed export leaves no half file (and an older file of that name as it was).
class TExchangeExport {
public:
    explicit TExchangeExport(TfrmData& data) : m_data(data) {}

    void SetProgress(TExchangeProgress progress) { m_progress = std::move(progress); }
    // Exports, of the recipes, only the recipe of this name and/or the recipes of this group (empty texts:
    // every recipe). A selection that finds no recipe is refused and writes no file.
    void SelectRecipes(const QString& recipeName, const QString& groupName) {
        m_recipeName = recipeName;
        m_groupName = groupName;
    }
    // Kind: 1 products, 2 recipes, 3 the menu cycle of the person. False with a message for the user when
    // the file cannot be written or the data file cannot be read.
    [[nodiscard]] bool Run(const QString& fileName, int kind, int personSeq, QString* error);
    // After a run: the message for the user naming the file and the number of records written.
    [[nodiscard]] QString DoneMessage() const;

private:
    bool Write(const QString& fileName, int kind, int personSeq, QString* error);

    TfrmData& m_data;
    TExchangeProgress m_progress;
    QString m_recipeName;
    QString m_groupName;
    QString m_fileName;
    int m_kind = 0;
    int m_written = 0;
};
