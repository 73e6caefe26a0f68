/*
 * Reads an exchange file and stores its records in a single transaction. Each record is read,
 * checked and stored before the next one is read, and a failure at any step returns before the
 * commit. The recipes are recalculated after the last record, and the rest of the program hears of
 * the changes only once they are committed. Run wraps this to log the reason of a failure.
 */
#include "TExchangeImport.h"

#include "TExchangeRecord.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "uFileHandler.h"

#include <QDir>

namespace {

QString Damaged(const QString& fileName) {
    return LanguageText(398).arg(QDir::toNativeSeparators(fileName), InputErrorText());
}

// A record that the editors' rules refuse.
QString NotValid(const QString& fileName, int record, const QString& name, const QString& reason) {
    return LanguageText(428).arg(QDir::toNativeSeparators(fileName), QString::number(record), name, reason);
}

QString Refused(const QString& reason) {
    return QStringLiteral("The imported data could not be stored (%1). Nothing has been imported.")
        .arg(reason);
}

// Opens the file and reads its start; false with the message for the user.
bool OpenExchangeFile(TFileHandler& file, const QString& fileName, int* kind, int* count, QString* error) {
    if (!file.Open(fileName, TFileHandler::fmRead)) {
        return Fail(error, InvalidFileFormatText());
    }
    // The start is read here for both DetectFileKind and the import, so both refuse the same files
    // with the same messages.
    switch (ReadExchangeStart(file, kind, count)) {
    case TExchangeStart::Ok:
        return true;
    case TExchangeStart::InvalidFormat:
        return Fail(error, InvalidFileFormatText());
    case TExchangeStart::Damaged:
        break;
    }
    return Fail(error, Damaged(fileName));
}

// The keys that the store hands back in `seq` are not needed at this level. The last line takes
// whatever is neither product nor recipe for a menu-cycle row; a further record type would make
// std::get throw.
bool StoreRecord(TExchangeStore& store, const TExchangeRecord& record) {
    int seq = 0;
    if (const auto* product = std::get_if<TExchangeProduct>(&record)) {
        return store.StoreProduct(*product, true, &seq);
    }
    if (const auto* recipe = std::get_if<TExchangeRecipe>(&record)) {
        return store.StoreRecipe(*recipe, true, &seq);
    }
    return store.StoreDayCycleRow(std::get<TExchangeDayCycleRow>(record));
}

} // namespace

int DetectFileKind(const QString& fileName, QString* error) {
    TFileHandler file;
    int kind = 0;
    int count = 0;
    return OpenExchangeFile(file, fileName, &kind, &count, error) ? kind : 0;
}

bool TExchangeImport::Run(const QString& fileName, const TImportOptions& options, QString* error) {
    QString reason;
    if (Read(fileName, options, &reason)) {
        return true;
    }
    qCWarning(lcExchange).noquote() << "Import from" << QDir::toNativeSeparators(fileName)
                                    << "failed:" << reason;
    return Fail(error, reason);
}

bool TExchangeImport::Read(const QString& fileName, const TImportOptions& options, QString* error) {
    TFileHandler file;
    int kind = 0;
    int count = 0;
    if (!OpenExchangeFile(file, fileName, &kind, &count, error)) {
        return false;
    }
    // Checked once the kind is known but before the transaction, so nothing has to be undone.
    if (kind == ExchangeMenuCycle && options.PersonSeq <= 0) {
        return Fail(error, QStringLiteral("No person was chosen for the menu cycle."));
    }
    TTransaction transaction(m_data);
    if (!transaction.IsActive()) {
        return Fail(error, Refused(QStringLiteral("the data file cannot be changed")));
    }
    TExchangeStore store(m_data, options);
    if (!store.Prepare()) {
        return Fail(error, Refused(store.Error()));
    }
    TExchangeRecord record;
    for (int done = 1; done <= count; ++done) {
        // Menu-cycle rows need the person that only a menu-cycle file is imported for.
        if (!ReadRecord(file, record) ||
            (std::holds_alternative<TExchangeDayCycleRow>(record) && kind != ExchangeMenuCycle)) {
            return Fail(error, Damaged(fileName));
        }
        QString name;
        QString reason;
        // The check must come before storing, because it also trims names inside the record.
        // `done` counts from 1, so the message gives the record's place in the file.
        if (!CheckRecord(record, &name, &reason)) {
            return Fail(error, NotValid(fileName, done, name, reason));
        }
        if (!StoreRecord(store, record)) {
            return Fail(error, Refused(store.Error()));
        }
        if (m_progress) {
            m_progress(done, count);
        }
    }
    // Runs after the last record, when all the products of the file are stored, and still inside
    // the transaction, so a failure here takes back the whole import.
    if (!store.RecalculateRecipes(m_progress)) {
        return Fail(error, Refused(store.Error()));
    }
    if (!transaction.Commit()) {
        return Fail(error, Refused(QStringLiteral("the changes could not be committed")));
    }
    // Notices go out only after the commit, so nobody is told of data that was then rolled back.
    TChangeNotifier& changes = m_data.Changes();
    // The lists are reloaded before their notices, so that whoever reacts finds the new tables and
    // groups in them.
    if (store.ListsChanged()) {
        ProductTableList().LoadFromDatabase();
        GroupList().LoadFromDatabase();
        changes.NoteProductTables();
        changes.NoteRecipeGroups();
    }
    // Every file kind may bring products and recipes (a menu cycle brings those of its rows).
    changes.NoteProducts();
    changes.NoteRecipes();
    if (kind == ExchangeMenuCycle) {
        changes.NoteMenus();
    }
    return true;
}
