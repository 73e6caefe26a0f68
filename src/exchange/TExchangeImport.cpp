/*
 * Imports an exchange file in one transaction. Run clears the previous result and calls Read,
 * which opens the file, reads all records and the block after them into memory, and only then
 * checks and stores them one by one and recalculates recipes. Every failure returns before the
 * commit succeeds. After it, Read sets the kind and counts, reloads the shared lists if they
 * changed and notes the changes for the rest of the program. DoneMessage builds its text from what
 * Read left in the members.
 */
#include "TExchangeImport.h"

#include "ExchangeBlock.h"
#include "TExchangeRecord.h"
#include "TFileHandler.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/TProductTable.h"

#include <QDir>

namespace {

// What to do about a file that cannot be imported as it is.
QString AskForTheFileAgain() {
    return Caption("Export it again, or ask whoever sent it for a new copy.",
                   "Wyeksportuj go ponownie albo poproś nadawcę o nową kopię.");
}

// A file that cannot be read to its end as records: where it goes wrong.
QString Damaged(const QString& fileName, const QString& where) {
    return LanguageText(398).arg(QDir::toNativeSeparators(fileName), where) + QLatin1Char(' ') +
           AskForTheFileAgain();
}

QString DamagedStart(const QString& fileName, const TFileHandler& file) {
    return Damaged(fileName, Caption("%1 before the first record, at offset %2",
                                     "%1 przed pierwszym rekordem, w miejscu %2")
                                 .arg(InputErrorText())
                                 .arg(file.FailedAt()));
}

// The offset is where reading failed or, for a record that was read but does not belong in this
// kind of file, where that record starts.
QString DamagedRecord(const QString& fileName, int record, int count, qint64 offset) {
    return Damaged(fileName,
                   Caption("%1 in record %2 of %3, at offset %4", "%1 w rekordzie %2 z %3, w miejscu %4")
                       .arg(InputErrorText())
                       .arg(record)
                       .arg(count)
                       .arg(offset));
}

// A file whose bytes after its records are not a sound block.
QString DamagedBlock(const QString& fileName, const QString& reason, qint64 offset) {
    return Damaged(fileName, Caption("%1 in the block after the records: %2, at offset %3",
                                     "%1 w bloku po rekordach: %2, w miejscu %3")
                                 .arg(InputErrorText(), reason)
                                 .arg(offset));
}

// Reads the block after the records, when there is one, and gives the records what it carries for them.
// False with the reason when the block is damaged, refused by the rules of the data file, or contradicts the
// records.
bool ReadBlock(TFileHandler& file, const TNutrientDefinitions& nutrients, QList<TExchangeRecord>& records,
               QStringList* unknownCodes, QString* reason) {
    if (file.BytesLeft() == 0) {
        return true; // a file without one
    }
    TExchangeBlock block;
    // The order matters: the products are checked before they are attached, so the records receive
    // them only after the check has passed. The first step that fails supplies the reason.
    return DecodeExchangeBlock(file.ReadRest(), &block, reason) &&
           CheckBlockProducts(nutrients, &block.Products, unknownCodes, reason) &&
           AttachExchangeBlock(block, records, reason);
}

// A record that the editors' rules refuse.
QString NotValid(const QString& fileName, int record, const QString& name, const QString& reason) {
    return LanguageText(428).arg(QDir::toNativeSeparators(fileName), QString::number(record), name, reason) +
           QLatin1Char(' ') +
           Caption("Correct it where the file came from and export it again.",
                   "Popraw go tam, skąd pochodzi plik, i wyeksportuj ponownie.");
}

// States that nothing has been imported, so use it only for failures up to and including the
// commit.
QString Refused(const QString& reason) {
    return Caption("The imported data could not be stored (%1). Nothing has been imported.",
                   "Nie można zapisać importowanych danych (%1). Niczego nie zaimportowano.")
        .arg(reason);
}

// Why the data file refused the import, as the data module tells it.
QString DataFileReason(const TfrmData& data) {
    // General words stand in for an empty LastError, so the brackets in the message are not left
    // blank.
    return data.LastError().isEmpty()
               ? Caption("the data file cannot be changed", "nie można zmienić pliku danych")
               : data.LastError();
}

// Opens the file and reads its start; false with the message for the user.
bool OpenExchangeFile(TFileHandler& file, const QString& fileName, int* kind, int* count, QString* error) {
    if (!file.Open(fileName, TFileHandler::fmRead)) {
        return Fail(error, file.ErrorString() + QLatin1Char(' ') +
                               Caption("Nothing has been imported; choose an exchange file (.cbm) that can "
                                       "be read.",
                                       "Niczego nie zaimportowano; wybierz plik wymiany (.cbm), który można "
                                       "odczytać."));
    }
    // Without a default, a compiler that checks enum switches can point out a new result. Damaged
    // leaves the switch for the message below it.
    switch (ReadExchangeStart(file, kind, count)) {
    case TExchangeStart::Ok:
        return true;
    case TExchangeStart::InvalidFormat:
        return Fail(error, InvalidFileFormatText());
    case TExchangeStart::Damaged:
        break;
    }
    return Fail(error, DamagedStart(fileName, file));
}

bool StoreRecord(TExchangeStore& store, const TExchangeRecord& record) {
    // Receives the key of the stored product or recipe, which is not needed here.
    int seq = 0;
    if (const auto* product = std::get_if<TExchangeProduct>(&record)) {
        return store.StoreProduct(*product, true, &seq);
    }
    if (const auto* recipe = std::get_if<TExchangeRecipe>(&record)) {
        return store.StoreRecipe(*recipe, true, &seq);
    }
    // std::get throws for another type, so a new kind of record needs its own branch above.
    return store.StoreDayCycleRow(std::get<TExchangeDayCycleRow>(record));
}

} // namespace

int DetectFileKind(const QString& fileName, QString* error) {
    TFileHandler file;
    int kind = 0;
    int count = 0;
    // Reads only the start of the file, so a kind other than 0 does not promise that the records
    // are sound.
    return OpenExchangeFile(file, fileName, &kind, &count, error) ? kind : 0;
}

bool TExchangeImport::Run(const QString& fileName, const TImportOptions& options, QString* error) {
    m_fileName = fileName;
    // Read sets the kind and the counts only after the commit, so after a failed run they stay as
    // cleared here.
    m_kind = 0;
    m_result = {};
    m_unknownCodes.clear();
    // Held in a local because the same reason goes both to the log and to the caller.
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
    // Asked before the transaction begins, so a missing choice of person touches no data.
    if (kind == ExchangeMenuCycle && options.PersonSeq <= 0) {
        return Fail(error, Caption("The file holds a menu cycle; choose the person whose cycle it replaces.",
                                   "Plik zawiera cykl menu; wybierz osobę, której cykl zastąpi."));
    }
    // Opened before the store is prepared and the nutrients are loaded, so what they read and what
    // is written later belong to one transaction.
    TTransaction transaction(m_data);
    if (!transaction.IsActive()) {
        return Fail(error, Refused(DataFileReason(m_data)));
    }
    TExchangeStore store(m_data, options);
    TNutrientDefinitions nutrients;
    QString reason;
    if (!store.Prepare() || !nutrients.Load(m_data, &reason)) {
        // When Prepare fails, the nutrients are not loaded and reason is empty, so the store's own
        // error is used.
        return Fail(error, Refused(reason.isEmpty() ? store.Error() : reason));
    }
    // Every record is read, and the block after them, before any is stored.
    QList<TExchangeRecord> records;
    // The count comes from the file and nothing is reserved for it: the list grows record by
    // record, and reading stops at the first one that fails.
    for (int done = 1; done <= count; ++done) {
        // Menu-cycle rows need the person that only a menu-cycle file is imported for.
        const qint64 start = file.Position();
        // Added first and then filled in place. The reference is good only until the next
        // emplace_back, so it must not be kept beyond this pass.
        TExchangeRecord& record = records.emplace_back();
        if (!ReadRecord(file, record)) {
            return Fail(error, DamagedRecord(fileName, done, count, file.FailedAt()));
        }
        if (std::holds_alternative<TExchangeDayCycleRow>(record) && kind != ExchangeMenuCycle) {
            // The record itself was read without error, so its start is reported rather than a
            // failed offset.
            return Fail(error, DamagedRecord(fileName, done, count, start));
        }
    }
    // Noted before the block is read, because reading moves the position and the message should
    // point to the start of the block.
    const qint64 blockAt = file.Position();
    if (!ReadBlock(file, nutrients, records, &m_unknownCodes, &reason)) {
        return Fail(error, DamagedBlock(fileName, reason, blockAt));
    }
    // Checking and storing alternate, so when record 3 is refused, records 1 and 2 have already
    // been written; leaving without a commit is what keeps them out. `done` counts from 1 for the
    // messages, hence the index done - 1.
    for (int done = 1; done <= count; ++done) {
        TExchangeRecord& record = records[done - 1];
        QString name;
        QString reason;
        // Runs after ReadBlock, so the rules see each record complete with what the block added.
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
    // Waits until all records are stored, so the recipes are worked out from the file's products
    // in their final state, and still within the transaction.
    if (!store.RecalculateRecipes(m_progress)) {
        return Fail(error, Refused(store.Error()));
    }
    if (!transaction.Commit()) {
        return Fail(error, Refused(DataFileReason(m_data)));
    }
    m_kind = kind;
    m_result = store.Result();
    // With no rows the store was never called and the person's cycle stayed untouched, so it is
    // counted as one left as it was.
    if (kind == ExchangeMenuCycle && count == 0) {
        m_result.Cycles.Kept = 1;
    }
    TChangeNotifier& changes = m_data.Changes();
    // Reloaded only after the commit, so the shared lists never show rows that could still be
    // undone, and before the notices, so that whoever reacts to them finds the new entries.
    if (store.ListsChanged()) {
        ProductTableList().LoadFromDatabase(m_data);
        GroupList().LoadFromDatabase(m_data);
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

// Meant for use after a successful Run. Counts of 0 are shown too.
QString TExchangeImport::DoneMessage() const {
    // Fills %1, %2 and %3 with added, updated and kept, so both languages must use the numbers in
    // that sense. The leading space separates the sentence from the one before.
    const auto line = [](const char* english, const char* polish, const TImportCount& count) {
        return QLatin1Char(' ') +
               Caption(english, polish).arg(count.Added).arg(count.Updated).arg(count.Kept);
    };
    QString message = Caption("The file “%1” has been imported.", "Zaimportowano plik „%1”.")
                          .arg(QDir::toNativeSeparators(m_fileName));
    if (m_kind == ExchangeMenuCycle) {
        message +=
            line("Menu cycles added: %1, replaced: %2, left as they were: %3.",
                 "Cykle menu dodane: %1, zastąpione: %2, pozostawione bez zmian: %3.", m_result.Cycles);
    }
    // A product file gets the products sentence alone, a recipe file adds recipes, and a menu
    // cycle shows all three, since its rows bring recipes and products along.
    if (m_kind != ExchangeProducts) {
        message +=
            line("Recipes added: %1, updated: %2, left as they were: %3.",
                 "Przepisy dodane: %1, zaktualizowane: %2, pozostawione bez zmian: %3.", m_result.Recipes);
    }
    message +=
        line("Products added: %1, updated: %2, left as they were: %3.",
             "Produkty dodane: %1, zaktualizowane: %2, pozostawione bez zmian: %3.", m_result.Products);
    // Unknown nutrients do not stop the import, so this is where the user learns which codes were
    // dropped.
    if (!m_unknownCodes.isEmpty()) {
        message +=
            QLatin1Char(' ') +
            Caption("The file gives nutrients that this data file does not define; they were left out: "
                    "%1.",
                    "Plik podaje składniki odżywcze, których ten plik danych nie definiuje; pominięto je: "
                    "%1.")
                .arg(m_unknownCodes.join(QLatin1String(", ")));
    }
    return message;
}
