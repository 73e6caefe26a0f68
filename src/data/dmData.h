#pragma once

#include "FileIdentity.h"
#include "TBusyWait.h"
#include "TTransaction.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <unordered_map>

class TChangeNotifier;
class TDataEngine;
class TDataSet;
class TSharedLists;
class TStoredQuery;
class TUndoJournal;
struct TFileRefusal;
struct TRunResult;
struct TServerAddress;

// The data module: the one connection to the open data file, the routines through which the program runs
// its SQL, its transactions, and the settings of the file (tblSystem). It holds the change notifier and the
// shared lists (TSharedLists.h); which file to open is found by DataFileFinder.h.
class TfrmData : public QObject {
    Q_OBJECT
public:
    explicit TfrmData(QObject* parent = nullptr);
    ~TfrmData() override;

    // Opens the file at the path without asking anything and without remembering it (tools, benchmarks);
    // read-only, it is never written, and a write to it fails.
    bool OpenFile(const QString& path, QString* reason, bool readOnly = false);
    // The same, telling whether another program holds the file (trying again may then succeed).
    bool OpenFile(const QString& path, TFileRefusal* refusal, bool readOnly = false);
    // Connects to a household on a PostgreSQL server, as OpenFile opens a file (writable: a command that
    // only reads takes scratch copies of the tables it prepares its result in).
    bool OpenServer(const TServerAddress& address, QString* reason);
    // Closes the connection (if any).
    void CloseDatabase();
    bool IsConnected() const;
    QSqlDatabase Database() const;
    // The engine of the open household (that of a data file while none is open).
    const TDataEngine& Engine() const;

    // First column of the first row as a whole number (halves to even), 0 when there is no row or value.
    // `ok` (when given) tells whether the statement ran.
    qint64 GetSQLValue(const QString& sql, const QVariantMap& params = {}, bool* ok = nullptr);
    // Runs a statement with named parameters (":name"). A failure is not reported; the result says it.
    bool RunSQL(const QString& sql, const QVariantMap& params = {}, TRunResult* result = nullptr);
    // Why the last statement or transaction failed, in the user's words with what to do (kept until the
    // next failure), for the message that tells the user why a change was refused. The database's own
    // words go to the log.
    QString LastError() const { return m_lastError; }
    // Why nothing in the open file may be changed: a file of a newer data version, triggers or views that
    // another program put in it, or a file moved or replaced while it was changed. Empty when it may be.
    QString WriteRefusal() const;
    // Whether another program committed changes to the file since it was last asked; if so the notifier
    // tells that everything may have changed, so that every list and page shows the file as it is now.
    void CheckOutsideChanges();
    // Drops the triggers and views that are not the program's own, in a transaction of their own, and then
    // allows writes again (unless another reason refuses them); `dropped` names what went.
    [[nodiscard]] bool DropForeignSchema(QStringList* dropped, QString* error);
    // Runs a reading statement through the prepared statement kept for its text.
    TStoredQuery ReadStored(const QString& sql, const QVariantMap& params = {});
    // Prepares and runs a query (forward only) with named parameters; false when it failed.
    bool OpenQuery(QSqlQuery& query, const QString& sql, const QVariantMap& params = {});

    // Reads tblSystem into the program-wide settings (energy unit, menu cycle).
    bool ReadSystem();
    // Data version of the open file (tblSystem.System_Data).
    int DataVersion();
    // Writes one column of the tblSystem row.
    [[nodiscard]] bool WriteSystemValue(const QString& column, const QVariant& value);

    // Reopens a dataset and returns to the row with the same Seq (the first row when it is gone).
    void RefreshDataSet(TDataSet& dataSet);

    // What the writes changed; the shared lists reopen themselves on it.
    TChangeNotifier& Changes() const { return *m_changes; }

    // The lists that pages, boxes and reports share.
    TSharedLists& Lists() const { return *m_lists; }

    // The user's last commands on the open file, to undo and redo.
    TUndoJournal& Journal() const { return *m_journal; }

    // Used by TTransaction.
    bool BeginTransaction(TTransactionKind kind = TTransactionKind::Write);
    bool EndTransaction(bool commit);

private:
    // Connects to the file when it passes the checks of a data file; else says why not.
    bool Connect(const QString& path, TFileRefusal* refusal, bool readOnly = false);
    // Checks the contents of the household just connected, completes its schema and notes what refuses
    // writes; closes the connection and says why when it cannot be used.
    bool AcceptConnected(TFileRefusal* refusal);
    // On a server: makes the connection order names by the program's language.
    void FollowNameOrder();
    // Loads the texts and settings of the file just connected and opens the shared lists.
    void PrepareOpenFile();
    // Notes why writes are refused (a newer data version, foreign triggers or views) and tells the
    // connection to refuse them.
    bool ReadWriteRefusals(TFileRefusal* refusal);
    void ApplyWriteRefusal();
    // A commit went to the file as it was opened, which the path no longer names: no more writes.
    void NoteCommittedElsewhere();
    // Adds what of the program's schema the file lacks, or refuses the file with the reason.
    bool CompleteSchema(TFileRefusal* refusal);
    // Whether the path of the open file still names the file that was opened.
    bool FileInPlace() const;
    // Runs BEGIN, COMMIT and the like; false with the reason kept.
    bool RunControl(const QString& sql);
    void RollBack();
    // Keeps the user's words for a failed statement and logs the database's.
    void NoteFailure(const QString& sql, const QSqlError& error);
    QString FailureWords(const QSqlError& error) const;

    // A statement prepared once and run again with other values (preparing is a large part of the cost of a
    // short statement).
    struct TStatement {
        QSqlQuery Query;
        bool Prepared = false;
    };
    // Runs a statement through the prepared query kept for its text; false when it failed, with the query
    // holding the error.
    bool Execute(const QString& sql, const QVariantMap& params, QSqlQuery*& query);

    QString m_connectionName;
    QString m_householdSchema; // on a server: the schema that holds the household
    int m_orderLanguage = 0;   // on a server: the language whose name order the connection has
    std::unique_ptr<TChangeNotifier> m_changes;
    std::unique_ptr<TSharedLists> m_lists; // follow the notifier: made after it
    std::unique_ptr<TUndoJournal> m_journal;
    std::unordered_map<QString, TStatement> m_statements; // of the open file, by text
    QString m_lastError;
    TFileIdentity m_identity;     // of the open file, taken when it was opened
    QElapsedTimer m_placeChecked; // since the open file's place was last checked within a transaction
    TBusyWait m_busyWait;
    qint64 m_outsideVersion = -1; // the file's change counter when last asked; -1 before the first time
    QString m_newerRefusal;
    QString m_foreignRefusal;
    QString m_movedRefusal;
    int m_transactionDepth = 0;
    bool m_readingOnly = false; // the open transaction only reads
    bool m_transactionFailed = false;
};

// The data module of the current application context (null while there is none).
extern TfrmData* frmData;
