#include "TExchangeExport.h"

#include "ExchangeBlock.h"
#include "TExchangeRecord.h"
#include "TFileHandler.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/TExchangeSource.h"

#include <QDir>

#include <algorithm>

namespace {

// The message after an export of each kind (products, recipes, a menu cycle).
constexpr int DoneTexts[] = {538, 539, 540};

// The file could not be written, for the reason in the user's words ("the disk is full"); what is left is
// the file of that name as it was.
QString CannotWrite(const QString& fileName, const QString& reason) {
    return LanguageText(397).arg(QDir::toNativeSeparators(fileName), reason) + QLatin1Char(' ') +
           Caption("Nothing has been exported. Make room on the disk or choose another folder, then export "
                   "again.",
                   "Niczego nie wyeksportowano. Zwolnij miejsce na dysku albo wybierz inny folder i "
                   "wyeksportuj ponownie.");
}

// Why a selection of recipes exports nothing.
QString NoRecipeSelected(const QString& recipeName, const QString& groupName) {
    // Write asks for this text only when a name or a group was chosen, so both being empty needs
    // no case.
    if (groupName.isEmpty()) {
        return Caption("There is no recipe named \"%1\".", "Nie ma przepisu o nazwie „%1”.").arg(recipeName);
    }
    if (recipeName.isEmpty()) {
        return Caption("There is no recipe in the group \"%1\".", "W grupie „%1” nie ma przepisu.")
            .arg(groupName);
    }
    return Caption("There is no recipe named \"%1\" in the group \"%2\".",
                   "W grupie „%2” nie ma przepisu o nazwie „%1”.")
        .arg(recipeName, groupName);
}

} // namespace

bool TExchangeExport::Run(const QString& fileName, int kind, int personSeq, QString* error) {
    m_fileName = fileName;
    m_kind = kind;
    m_written = 0;
    QString reason;
    if (Write(fileName, kind, personSeq, &reason)) {
        return true;
    }
    qCWarning(lcExchange).noquote() << "Export to" << QDir::toNativeSeparators(fileName)
                                    << "failed:" << reason;
    return Fail(error, reason);
}

bool TExchangeExport::Write(const QString& fileName, int kind, int personSeq, QString* error) {
    // One consistent state of the data file for the whole file.
    TTransaction reading(m_data, TTransactionKind::Read);
    TExchangeSource source(m_data);
    source.SelectRecipes(m_recipeName, m_groupName);
    if (!source.Start(kind, personSeq, error)) {
        return false;
    }
    if (kind == ExchangeRecipes && source.Count() == 0 &&
        !(m_recipeName.isEmpty() && m_groupName.isEmpty())) {
        return Fail(error, NoRecipeSelected(m_recipeName, m_groupName));
    }
    TFileHandler file;
    if (!file.Open(fileName, TFileHandler::fmCreate)) {
        return Fail(error, CannotWrite(fileName, file.ErrorString()));
    }
    file.WriteString(ExchangeHeader());
    file.WriteInteger(kind);
    file.WriteInteger(source.Count());
    TExchangeRecord record;
    // What the records cannot carry follows them in a block of its own.
    TExchangeBlockWriter block;
    for (int done = 1; done <= source.Count(); ++done) {
        if (!source.Next(record, error)) {
            return false;
        }
        WriteRecord(file, record);
        block.Add(record);
        m_written = done;
        if (m_progress) {
            m_progress(done, source.Count());
        }
    }
    file.WriteBytes(block.Bytes());
    if (!file.Close()) {
        return Fail(error, CannotWrite(fileName, file.ErrorString()));
    }
    if (!reading.Commit()) {
        return Fail(error, m_data.LastError());
    }
    return true;
}

QString TExchangeExport::DoneMessage() const {
    // The clamp keeps the index within the table: kind 3 takes entry 2, and kind 0, before a run,
    // takes entry 0.
    return LanguageText(DoneTexts[std::clamp(m_kind, 1, 3) - 1])
        .arg(QDir::toNativeSeparators(m_fileName), QString::number(m_written));
}
