#pragma once

#include "TExchangeProgress.h"
#include "TExchangeStore.h"

#include <QString>

class TfrmData;

// The kind of an exchange file: 1 products, 2 recipes, 3 a menu cycle; 0 when the file cannot be read or is
// not an exchange file ("Invalid file format").
int DetectFileKind(const QString& fileName, QString* error);

// Reads an exchange file into the data file. The whole import is one transaction: a damaged or incomplete
// file, or a statement the data file refuses, changes nothing at all. After an import that added a product
// table or a recipe group, the program's lists of them are read again.
class TExchangeImport {
public:
    explicit TExchangeImport(TfrmData& data) : m_data(data) {}

    void SetProgress(TExchangeProgress progress) { m_progress = std::move(progress); }
    // False with a message for the user when nothing was imported.
    [[nodiscard]] bool Run(const QString& fileName, const TImportOptions& options, QString* error);

private:
    bool Read(const QString& fileName, const TImportOptions& options, QString* error);

    TfrmData& m_data;
    TExchangeProgress m_progress;
};
