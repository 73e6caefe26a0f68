#pragma once

#include "TExchangeProgress.h"
#include "model/TExchangeStore.h"

#include <QString>
#include <QStringList>

class TfrmData;

// The kind of an exchange file: 1 products, 2 recipes, 3 a menu cycle; 0 when the file cannot be read (the
// message says why: missing, not a file, too large, no permission...) or is not an exchange file ("Invalid
// file format").
int DetectFileKind(const QString& fileName, QString* error);

// Reads an exchange file into the data file. The whole import is one transaction: a damaged or incomplete
// file (the message names the record and the offset where it goes wrong; bytes after the last record must be
// a sound block of extras, ExchangeBlock.h, else they are damage too), or a statement the data file refuses,
// changes nothing at all. After an import that added a product table or a recipe group, the program's lists
// of them are read again.
class TExchangeImport {
public:
    explicit TExchangeImport(TfrmData& data) : m_data(data) {}

    void SetProgress(TExchangeProgress progress) { m_progress = std::move(progress); }
    // False with a message for the user when nothing was imported.
    [[nodiscard]] bool Run(const QString& fileName, const TImportOptions& options, QString* error);
    // After a run that succeeded: what it added, updated and left as it was.
    const TImportResult& Result() const { return m_result; }
    // After a run that succeeded: the codes of the nutrients the file gave that the data file does not define
    // (left out).
    const QStringList& UnknownNutrients() const { return m_unknownCodes; }
    // After a run that succeeded: the message for the user naming the file and those counts, for the kinds
    // that the file's kind brings.
    [[nodiscard]] QString DoneMessage() const;

private:
    bool Read(const QString& fileName, const TImportOptions& options, QString* error);

    TfrmData& m_data;
    TExchangeProgress m_progress;
    QString m_fileName;
    int m_kind = 0;
    TImportResult m_result;
    QStringList m_unknownCodes;
};
