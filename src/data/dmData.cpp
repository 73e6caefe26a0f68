/*
 * Opens a household from an SQLite file or a PostgreSQL server and runs the program's SQL on that
 * one connection. Opening closes what was open, connects, checks the contents, notes what forbids
 * writing, completes the schema, then loads texts, settings and shared lists. Statements go
 * through a store of queries keyed by their text, and failures leave their words in m_lastError.
 * Transactions nest by a depth count, with change notices held until the outermost one ends. For a
 * file, writes are surrounded by checks that its path still names the file that was opened, and
 * the refusal texts also drive a write guard on the connection.
 */
#include "dmData.h"

#include "DataFault.h"
#include "DataFileCheck.h"
#include "LoadLanguage.h"
#include "NameCollation.h"
#include "SchemaAdditions.h"
#include "ServerAddress.h"
#include "TChangeNotifier.h"
#include "TDataEngine.h"
#include "TDataSet.h"
#include "TRunResult.h"
#include "TServerEngine.h"
#include "TSharedLists.h"
#include "TStoredQuery.h"
#include "TTransaction.h"
#include "TUndoJournal.h"
#include "UpgradeDatabase.h"
#include "base/DialogHooks.h"
#include "base/Failure.h"
#include "base/LanguageChoice.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "base/Rounding.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

TfrmData* frmData = nullptr;

namespace {

// Asks whether to try a change once more that another program holds up; true for Retry.
bool AskToRetryChange() {
    // An answer other than Retry counts as giving up, so the caller's loop ends.
    return ShowMessageDialog(FaultWords(TDataFault::InUse), mtWarning, mbRetry | mbCancel,
                             Global().LanguageNumber, 1) == mrRetry;
}

QString NoFileOpen() {
    return Caption("No data file is open.", "Żaden plik danych nie jest otwarty.");
}

// How often a long transaction checks that its file is still in place.
constexpr int PlaceCheckMs = 100;

} // namespace

// The connection name contains the object's address, so two data modules alive at once have
// separate Qt connections. The lists and the journal receive this object while it is still being
// built, before any file is open.
TfrmData::TfrmData(QObject* parent)
    : QObject(parent), m_connectionName(QStringLiteral("cibarium-%1").arg(reinterpret_cast<quintptr>(this))),
      m_changes(std::make_unique<TChangeNotifier>()), m_lists(std::make_unique<TSharedLists>(*this)),
      m_journal(std::make_unique<TUndoJournal>(*this)) {}

// Closing here, while the lists, journal and notifier still exist, matters because CloseDatabase
// uses all three.
TfrmData::~TfrmData() {
    CloseDatabase();
}

// Leaves *reason untouched on success, and drops the other overload's word on whether the file was
// in use.
bool TfrmData::OpenFile(const QString& path, QString* reason, bool readOnly) {
    TFileRefusal refusal;
    if (!OpenFile(path, &refusal, readOnly)) {
        *reason = refusal.Reason;
        return false;
    }
    return true;
}

// The former file is closed before the new one is tried, so a refused path leaves no file open.
// The global name changes only after the connection has been accepted.
bool TfrmData::OpenFile(const QString& path, TFileRefusal* refusal, bool readOnly) {
    CloseDatabase();
    if (!Connect(path, refusal, readOnly)) {
        return false;
    }
    Global().DatabaseName = path;
    PrepareOpenFile();
    return true;
}

// Connects, prepares the session and then follows the same acceptance as a file. A failure at any
// step leaves nothing open and puts the cause in *reason.
bool TfrmData::OpenServer(const TServerAddress& address, QString* reason) {
    CloseDatabase();
    const QString shown = address.Shown();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(TServerEngine().Driver(), m_connectionName);
        address.Apply(db);
        if (!db.open()) {
            // libpq's words name the server and the user, never the password.
            qCWarning(lcData).noquote() << "Connecting to" << shown << "failed:" << db.lastError().text();
            *reason = Caption("The household server \"%1\" cannot be reached: %2",
                              "Nie można połączyć się z serwerem gospodarstwa „%1”: %2")
                          .arg(shown, db.lastError().databaseText().trimmed());
            CloseDatabase();
            return false;
        }
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT current_schema()")) || !query.next()) {
            *reason = Caption("The household server \"%1\" cannot be read: %2",
                              "Nie można odczytać serwera gospodarstwa „%1”: %2")
                          .arg(shown, query.lastError().text());
            CloseDatabase();
            return false;
        }
        // Kept for the whole connection, because FollowNameOrder builds its path from this schema
        // whenever the language changes.
        m_householdSchema = query.value(0).toString();
        query.finish();
        for (const QString& statement : TServerEngine::SessionStatements()) {
            if (!query.exec(statement)) {
                *reason = Caption("The household server \"%1\" cannot be used: %2",
                                  "Nie można korzystać z serwera gospodarstwa „%1”: %2")
                              .arg(shown, query.lastError().text());
                CloseDatabase();
                return false;
            }
        }
    }
    // CloseDatabase has set m_orderLanguage to 0, so the new connection does not inherit the
    // belief that its order is already set.
    FollowNameOrder();
    TFileRefusal refusal;
    if (!AcceptConnected(&refusal)) {
        *reason = refusal.Reason;
        // AcceptConnected has already closed the connection here, so only the reason remains to be
        // passed on.
        return false;
    }
    Global().DatabaseName = shown;
    PrepareOpenFile();
    return true;
}

// Execute calls this before its statements, so a change of language takes effect at the next one.
// It waits while a transaction is open: a failed statement there would make PostgreSQL refuse the
// rest of that transaction.
void TfrmData::FollowNameOrder() {
    if (!Engine().IsServer() || m_orderLanguage == Global().LanguageNumber || m_transactionDepth > 0) {
        return;
    }
    QSqlQuery query(Database());
    query.prepare(TServerEngine::NameOrderStatement());
    query.bindValue(QStringLiteral(":path"),
                    TServerEngine::NameOrderPath(m_householdSchema, Global().LanguageNumber));
    if (query.exec()) {
        // Noted only on success, so after a failure the next call tries again.
        m_orderLanguage = Global().LanguageNumber;
    } else {
        qCWarning(lcData).noquote() << "The order of names could not be set:" << query.lastError().text();
    }
}

const TDataEngine& TfrmData::Engine() const {
    return TDataEngine::Of(Database());
}

// Runs once the connection is accepted. The language is settled first, because the texts are
// loaded by its number; the notifier hears of the new file last, when settings and lists already
// belong to it.
void TfrmData::PrepareOpenFile() {
    THourglass hourglass;
    // A language the file has no texts in (a third language chosen with another file) gives way to the
    // language of the user's locale.
    if (!HasLanguageTexts(this, Global().LanguageNumber)) {
        Global().LanguageNumber = LocaleLanguage(QLocale());
    }
    LoadLanguage(this, Global().LanguageNumber);
    ReadSystem();
    m_lists->OpenFirst(Database());
    m_changes->NoteFileOpened();
}

// Can be called with nothing open. The order matters: lists, journal and stored queries let go of
// the connection first, since Qt requires that no query is still using a connection when it is
// removed.
void TfrmData::CloseDatabase() {
    m_lists->CloseAll();
    m_journal->Clear();
    m_statements.clear();
    if (!QSqlDatabase::contains(m_connectionName)) {
        return;
    }
    {
        // The inner block destroys this handle before removeDatabase, which must not run while a
        // handle to the connection is alive.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    // Closing in the middle of a transaction discards the held change notices, as its changes are
    // not committed.
    if (m_transactionDepth > 0) {
        m_changes->Drop();
    }
    m_transactionDepth = 0;
    m_transactionFailed = false;
    m_identity = {};
    m_householdSchema.clear();
    m_orderLanguage = 0;
    // At -1 the first counter read from the next file is stored without being taken for a change
    // by another program.
    m_outsideVersion = -1;
    m_newerRefusal.clear();
    m_foreignRefusal.clear();
    m_movedRefusal.clear();
}

bool TfrmData::IsConnected() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

// The false argument keeps Qt from opening a closed connection merely because someone asks for the
// handle.
QSqlDatabase TfrmData::Database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

// A result of 0 can mean a stored 0, a null, no row or a failure; `ok` separates only the failure
// from the rest.
qint64 TfrmData::GetSQLValue(const QString& sql, const QVariantMap& params, bool* ok) {
    QSqlQuery* query = nullptr;
    const bool ran = Execute(sql, params, query);
    if (ok != nullptr) {
        *ok = ran;
    }
    if (!ran || !query->next()) {
        return 0;
    }
    // The value is copied out before finish(), which gives up the row.
    const QVariant value = query->value(0);
    query->finish();
    if (value.isNull()) {
        return 0;
    }
    if (value.typeId() == QMetaType::Double) {
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return RoundHalfEven(static_cast<long double>(value.toDouble()));
    }
    return value.toLongLong();
}

bool TfrmData::RunSQL(const QString& sql, const QVariantMap& params, TRunResult* result) {
    // Resets the whole result, so that a caller does not read row counts or keys next to an error,
    // even when the refusal comes after the statement ran.
    const auto refuse = [&](const QString& words) {
        m_lastError = words;
        qCWarning(lcData).noquote() << "Statement refused:" << words << "|" << sql.simplified();
        if (result != nullptr) {
            *result = TRunResult{};
            result->Error = words;
        }
        return false;
    };
    if (!IsConnected()) {
        return refuse(NoFileOpen());
    }
    // A statement outside a transaction commits by itself: the file must be in place before and after.
    const bool commits = m_transactionDepth == 0;
    // Inside a transaction this check is left out, because BeginTransaction, Execute and
    // EndTransaction look at the file's place themselves.
    if (commits && !FileInPlace()) {
        return refuse(FaultWords(TDataFault::Moved));
    }
    QSqlQuery* query = nullptr;
    // WriteRefusal is not asked here. On a file that refuses writes the connection's guard makes
    // the statement fail, and FailureWords then supplies the refusal as the reason.
    const bool ok = Execute(sql, params, query);
    if (result != nullptr) {
        result->RowsAffected = ok ? query->numRowsAffected() : 0;
        // Only an insert gives a key (and asking a server costs a statement).
        static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        // The pattern looks at the start of the text: "  insert into" matches, while an UPDATE, or
        // an INSERT that follows a WITH clause, gives 0.
        result->LastInsertId = ok && insert.match(sql).hasMatch() ? query->lastInsertId().toLongLong() : 0;
        result->Error = ok ? QString() : m_lastError;
    }
    // The query stays in the store, so it is reset here; an unfinished statement could keep its
    // lock on the file.
    query->finish();
    // The statement has already committed at this point. False does not mean that nothing was
    // written: the message says where the change went, and later writes are refused.
    if (ok && commits && !FileInPlace()) {
        NoteCommittedElsewhere();
        return refuse(m_movedRefusal);
    }
    return ok;
}

// The query handed back stays owned by the store, and the next run of the same text uses it again.
// Callers read what they need and then finish it.
bool TfrmData::Execute(const QString& sql, const QVariantMap& params, QSqlQuery*& query) {
    // Statements with numbers pasted in come in many texts: keep the store small.
    constexpr size_t MaxStatements = 200;
    // With 200 texts stored, a new one empties the whole store before it is added, while a text
    // already present is run without clearing anything.
    if (m_statements.size() >= MaxStatements && !m_statements.contains(sql)) {
        m_statements.clear();
    }
    FollowNameOrder();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.emplace(sql, TStatement{QSqlQuery(Database()), false}).first;
        // Set before the first run, because Qt expects the forward-only mode to be chosen before a
        // query is prepared or executed.
        it->second.Query.setForwardOnly(Engine().ReadsRowByRow());
    }
    TStatement& statement = it->second;
    query = &statement.Query;
    // A text the engine does not prepare can run directly only when it has no values to bind; with
    // values it takes the prepared path below.
    if (params.isEmpty() && !Engine().Prepares(sql)) {
        const bool ran = query->exec(sql);
        m_busyWait.End();
        if (!ran) {
            NoteFailure(sql, query->lastError());
        }
        return ran;
    }
    // A statement given fewer values than it has placeholders must not keep the values of its last run:
    // preparing it again clears them.
    if (!statement.Prepared || query->boundValues().size() != params.size()) {
        // If the last run bound two values and this one brings one, the sizes 2 and 1 differ and
        // the text is prepared again. A failed preparation leaves the flag false, so the next run
        // starts with another attempt.
        statement.Prepared = query->prepare(sql);
        if (!statement.Prepared) {
            NoteFailure(sql, query->lastError());
            return false;
        }
    }
    // A file moved or replaced in the middle of a long transaction ends it soon: its journal must not be
    // left beside another file.
    if (m_transactionDepth > 0 && m_placeChecked.hasExpired(PlaceCheckMs)) {
        // Restarted before the check, so many short statements share one look at the file about
        // every 100 ms instead of paying for one each.
        m_placeChecked.start();
        if (!FileInPlace()) {
            m_lastError = FaultWords(TDataFault::Moved);
            qCWarning(lcData).noquote() << "Statement refused: the data file was moved |" << sql.simplified();
            // The statement has not run, but the transaction is still open: its owner has to end
            // it, and EndTransaction checks the place again before committing.
            return false;
        }
    }
    for (auto param = params.cbegin(); param != params.cend(); ++param) {
        query->bindValue(param.key(), param.value());
    }
    const bool ran = query->exec();
    m_busyWait.End();
    if (!ran) {
        NoteFailure(sql, query->lastError());
    }
    return ran;
}

// On failure the returned object wraps a null query and the reason is in m_lastError. No place
// check is made at depth 0, since this is meant for reading.
TStoredQuery TfrmData::ReadStored(const QString& sql, const QVariantMap& params) {
    QSqlQuery* query = nullptr;
    if (!Execute(sql, params, query)) {
        query->finish();
        return TStoredQuery(nullptr);
    }
    return TStoredQuery(query);
}

// Uses the caller's own query instead of the store, so its rows are not disturbed when the same
// text is run elsewhere. It is forward only where the engine reads row by row.
bool TfrmData::OpenQuery(QSqlQuery& query, const QString& sql, const QVariantMap& params) {
    query.setForwardOnly(Engine().ReadsRowByRow());
    bool ok = query.prepare(sql);
    if (ok) {
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            query.bindValue(it.key(), it.value());
        }
        ok = query.exec();
    }
    m_busyWait.End();
    if (!ok) {
        NoteFailure(sql, query.lastError());
    }
    return ok;
}

// The global settings are touched only after a row has been read; on failure they keep their
// former values. The cycle start is stored as ISO text, so "2024-03-01" becomes 1 March 2024, and
// text that is no date gives an invalid QDate.
bool TfrmData::ReadSystem() {
    QSqlQuery query(Database());
    if (!query.exec(
            QStringLiteral("SELECT System_UseCalories, System_Cycle, System_CycleStart FROM tblSystem")) ||
        !query.next()) {
        return false;
    }
    TGlobalState& global = Global();
    global.UseKcal = query.value(0).toInt() != 0;
    global.MenuCycle = query.value(1).toInt();
    global.MenuCycleStart = QDate::fromString(query.value(2).toString(), Qt::ISODate);
    return true;
}

// Gives 0 when the version cannot be read, which callers see as older than any current version.
int TfrmData::DataVersion() {
    return static_cast<int>(GetSQLValue(QStringLiteral("SELECT System_Data FROM tblSystem")));
}

// The column name is pasted into the statement, so it must be one of the program's own names; only
// the value is bound. There is no WHERE, as tblSystem is taken to hold a single row.
bool TfrmData::WriteSystemValue(const QString& column, const QVariant& value) {
    return RunSQL(QStringLiteral("UPDATE tblSystem SET %1 = :value").arg(column),
                  {{QStringLiteral(":value"), value}});
}

void TfrmData::RefreshDataSet(TDataSet& dataSet) {
    // Read before Open, which replaces the rows and with them the current position.
    const QVariant seq = dataSet.FieldByName(QStringLiteral("Seq"));
    dataSet.Open(Database());
    m_busyWait.End();
    if (seq.isNull() || !dataSet.Locate(QStringLiteral("Seq"), seq)) {
        dataSet.SetRecNo(0);
    }
}

// Only the outermost call talks to the database; inner calls just raise the depth, and a Read
// inside a Write joins it. When this returns false the depth is unchanged, so there must be no
// matching EndTransaction.
bool TfrmData::BeginTransaction(TTransactionKind kind) {
    const auto refuse = [this](const QString& words) {
        m_lastError = words;
        qCWarning(lcData).noquote() << "A transaction could not begin:" << words;
        return false;
    };
    // A write cannot join a reading transaction, because EndTransaction rolls that one back and
    // the change would vanish while success was returned.
    if (m_transactionDepth > 0 && m_readingOnly && kind == TTransactionKind::Write) {
        return refuse(Caption("A change was asked for while the data file was only being read; nothing was "
                              "saved.",
                              "Zażądano zmiany podczas samego odczytu pliku danych; nic nie zapisano."));
    }
    if (m_transactionDepth == 0 && kind == TTransactionKind::Read) {
        if (!IsConnected()) {
            return refuse(NoFileOpen());
        }
        if (!RunControl(QStringLiteral("BEGIN"))) {
            return false;
        }
        m_readingOnly = true;
        m_transactionFailed = false;
        // From here the notifier holds back what it hears, until EndTransaction releases or drops
        // it.
        m_changes->Hold();
    } else if (m_transactionDepth == 0) {
        if (!IsConnected()) {
            return refuse(NoFileOpen());
        }
        if (const QString refusal = WriteRefusal(); !refusal.isEmpty()) {
            return refuse(refusal);
        }
        if (!FileInPlace()) {
            return refuse(FaultWords(TDataFault::Moved));
        }
        // Done before BEGIN, because it does nothing inside a transaction. Lists thus learn of
        // foreign changes before this write starts.
        CheckOutsideChanges();
        FollowNameOrder();
        while (!RunControl(Engine().BeginWriteStatement())) {
            // RunControl leaves only words behind, so a busy file is recognised by comparing them.
            // Other failures end the loop without asking the user.
            if (m_lastError != FaultWords(TDataFault::InUse) || !AskToRetryChange()) {
                return false;
            }
        }
        m_readingOnly = false;
        m_transactionFailed = false;
        // Starts the interval after which Execute looks at the file's place again.
        m_placeChecked.start();
        m_changes->Hold();
    }
    ++m_transactionDepth;
    return true;
}

// One failed level spoils the whole. If an inner level at depth 2 ends without commit, the flag is
// set and depth 1 remains; the outer call may ask for a commit, but it reaches 0, rolls back and
// returns false.
bool TfrmData::EndTransaction(bool commit) {
    if (m_transactionDepth == 0) {
        return false;
    }
    if (!commit) {
        m_transactionFailed = true;
    }
    if (--m_transactionDepth > 0) {
        return !m_transactionFailed;
    }
    if (m_transactionFailed || m_readingOnly) {
        // A reader's view ends as it began: nothing was written to keep.
        RollBack();
        m_changes->Drop();
        return !m_transactionFailed;
    }
    // The last moment at which a moved file can still be answered by a rollback, leaving nothing
    // half saved.
    if (!FileInPlace()) {
        m_lastError = FaultWords(TDataFault::Moved);
        qCWarning(lcData).noquote() << "A transaction was rolled back: the data file was moved or replaced";
        RollBack();
        m_changes->Drop();
        return false;
    }
    if (!RunControl(QStringLiteral("COMMIT"))) {
        qCWarning(lcData).noquote() << "A transaction could not be committed and was rolled back";
        // A failed COMMIT can leave the transaction open, for example when the file is busy, and
        // the next BEGIN would then fail. RollBack does not touch m_lastError, so the reason for
        // the failed commit survives.
        RollBack();
        m_changes->Drop();
        return false;
    }
    // Released before the second place check: the commit stands whatever that check finds, so
    // lists must hear of the changes.
    m_changes->Release();
    // The commit is done, but perhaps to a file that the path no longer names.
    if (!FileInPlace()) {
        NoteCommittedElsewhere();
        m_lastError = m_movedRefusal;
        qCWarning(lcData).noquote()
            << "A transaction was committed to a data file moved or replaced meanwhile";
        return false;
    }
    return true;
}

// When several reasons apply, the moved file is named first, since it calls for opening the file
// again before anything else.
QString TfrmData::WriteRefusal() const {
    for (const QString* refusal : {&m_movedRefusal, &m_newerRefusal, &m_foreignRefusal}) {
        if (!refusal->isEmpty()) {
            return *refusal;
        }
    }
    return {};
}

// Compares the engine's counter with the last one seen. Starting from -1, a counter of 7 is just
// stored; 7 again does nothing; 9 sends the notice. An engine without such a counter gives an
// empty query and nothing is checked.
void TfrmData::CheckOutsideChanges() {
    const QString counter = IsConnected() ? Engine().OutsideChangesQuery() : QString();
    if (counter.isEmpty() || m_transactionDepth > 0) {
        return;
    }
    bool ok = false;
    const qint64 version = GetSQLValue(counter, {}, &ok);
    if (!ok) {
        return;
    }
    const bool changed = m_outsideVersion >= 0 && version != m_outsideVersion;
    // Stored before the notice goes out, so a listener that leads back here does not see the same
    // change twice.
    m_outsideVersion = version;
    if (changed) {
        qCInfo(lcData) << "Another program changed the data file";
        m_changes->NoteOutsideChanges();
    }
}

bool TfrmData::DropForeignSchema(QStringList* dropped, QString* error) {
    QList<TSchemaObject> foreign;
    if (!IsConnected() || !ForeignSchema(Database(), &foreign)) {
        return Fail(error, IsConnected() ? FaultWords(TDataFault::Damaged) : NoFileOpen());
    }
    // With nothing foreign found, `dropped` stays as it was and no transaction is opened.
    if (foreign.isEmpty()) {
        return true;
    }
    // The refusal has to be lifted first: BeginTransaction asks WriteRefusal, and the guard would
    // stop the DROP statements. A newer or moved file still refuses, because those reasons are
    // kept.
    const QString kept = std::exchange(m_foreignRefusal, QString());
    ApplyWriteRefusal();
    bool ok = false;
    {
        TTransaction transaction(*this);
        ok = transaction.IsActive();
        for (const TSchemaObject& object : std::as_const(foreign)) {
            // After the first failure the remaining objects are skipped, and the commit below is
            // not attempted.
            ok = ok && RunSQL(Engine().DropStatement(object.Type, object.Name, object.Table));
        }
        ok = ok && transaction.Commit();
    }
    if (!ok) {
        // The foreign objects are still there, so both the text and the connection's guard are put
        // back.
        m_foreignRefusal = kept;
        ApplyWriteRefusal();
        return Fail(error, m_lastError);
    }
    dropped->append(ForeignSchemaText(foreign));
    return true;
}

// False means that the file could not be read. A file that merely must not be changed returns true
// with its refusal noted, and so still opens for reading.
bool TfrmData::ReadWriteRefusals(TFileRefusal* refusal) {
    const QString path = Database().databaseName();
    QSqlQuery query(Database());
    QList<TSchemaObject> foreign;
    if (!query.exec(QStringLiteral("SELECT System_Data FROM tblSystem")) || !query.next() ||
        !ForeignSchema(Database(), &foreign)) {
        qCWarning(lcData).noquote() << "Reading the data file failed:" << query.lastError().text();
        refusal->Reason = FaultWords(query.lastError());
        refusal->InUse = FaultOf(query.lastError()) == TDataFault::InUse;
        return false;
    }
    const int version = query.value(0).toInt();
    // Ends the SELECT before the write guard is set on the same connection.
    query.finish();
    // With a current version of 6, a file of version 7 gets this refusal, while versions 6 and
    // below do not.
    if (version > CurrentDataVersion) {
        m_newerRefusal =
            Caption("The data file \"%1\" is of data version %2, and this program knows data versions up to "
                    "%3: it can be read, but nothing in it is changed. Use a newer version of the program "
                    "to change it.",
                    "Plik danych „%1” ma wersję danych %2, a ten program zna wersje danych do %3: można go "
                    "czytać, ale nic się w nim nie zmienia. Aby go zmienić, użyj nowszej wersji programu.")
                .arg(path)
                .arg(version)
                .arg(CurrentDataVersion);
    }
    if (!foreign.isEmpty()) {
        m_foreignRefusal =
            Caption("The data file \"%1\" holds what another program put in it (%2), which would run on this "
                    "program's changes. Nothing in it is changed until they are removed: "
                    "\"cibarium-cli check --repair\" removes them.",
                    "Plik danych „%1” zawiera elementy dodane przez inny program (%2), które działałyby "
                    "przy zmianach wprowadzanych przez ten program. Nic się w nim nie zmienia, dopóki nie "
                    "zostaną usunięte: usuwa je „cibarium-cli check --repair”.")
                .arg(path, ForeignSchemaText(foreign));
    }
    ApplyWriteRefusal();
    return true;
}

// Nothing but CloseDatabase clears this text, so opening the file again is the way back to
// writing.
void TfrmData::NoteCommittedElsewhere() {
    m_movedRefusal =
        Caption(
            "The change was saved, but to the data file as it was opened: that file was moved or replaced "
            "meanwhile, and \"%1\" now names another file or none. Open the data file again before "
            "changing anything.",
            "Zmianę zapisano, ale w pliku danych otwartym wcześniej: w międzyczasie ten plik przeniesiono "
            "lub zastąpiono i „%1” wskazuje teraz inny plik albo żaden. Przed dalszymi zmianami otwórz "
            "plik danych ponownie.")
            .arg(Database().databaseName());
    ApplyWriteRefusal();
}

// One guard stands for three reasons, so this must be called after any of the texts changes. A
// failure to set it is only logged; BeginTransaction still asks WriteRefusal.
void TfrmData::ApplyWriteRefusal() {
    // A write that slips past the checks of the program is refused by the connection itself.
    const bool refused =
        !m_movedRefusal.isEmpty() || !m_newerRefusal.isEmpty() || !m_foreignRefusal.isEmpty();
    QSqlQuery query(Database());
    if (!query.exec(Engine().WriteGuardStatement(refused))) {
        qCWarning(lcData).noquote() << "The connection's write guard could not be set:"
                                    << query.lastError().text();
    }
}

// Returns true for a file that is complete, was completed here, or is older than the current
// version. A current file with gaps that cannot be filled is refused altogether, even for reading.
bool TfrmData::CompleteSchema(TFileRefusal* refusal) {
    const QString path = Database().databaseName();
    QList<TSchemaPart> missing;
    if (!MissingSchema(Database(), &missing)) {
        refusal->Reason = FaultWords(TDataFault::Damaged);
        return false;
    }
    // An older file lacks what later versions added until the upgrade adds it (a file is read as it is).
    if (missing.isEmpty() || DataVersion() < CurrentDataVersion) {
        return true;
    }
    QStringList parts;
    for (const TSchemaPart& part : std::as_const(missing)) {
        parts << SchemaPartText(part);
    }
    // What the upgrade adds is added at once, so that no statement of the program meets a missing column.
    bool added = false;
    // A file that refuses writes skips the attempt, and its refusal becomes the reason given. This
    // relies on ReadWriteRefusals having run before.
    QString why = WriteRefusal();
    if (why.isEmpty()) {
        TTransaction transaction(*this);
        if (transaction.IsActive() && AddMissingSchema(*this, &added) && transaction.Commit()) {
            qCInfo(lcData).noquote() << "Added to the data file:" << parts.join(QStringLiteral(", "));
            return true;
        }
        // Holds the words of whichever step failed: the beginning, an addition or the commit.
        why = m_lastError;
    }
    refusal->Reason = Caption("The data file \"%1\" lacks parts of this program's data files (%2), and they "
                              "could not be added: %3",
                              "W pliku danych „%1” brakuje części plików danych tego programu (%2), a nie "
                              "udało się ich dodać: %3")
                          .arg(path, parts.join(QStringLiteral(", ")), why);
    return false;
}

// A server has no path that could come to name something else. For a file, an identity that is not
// known counts as out of place, so writing stops when in doubt.
bool TfrmData::FileInPlace() const {
    if (IsConnected() && Engine().IsServer()) {
        return true;
    }
    return m_identity.Known && IdentityOf(Database().databaseName()) == m_identity;
}

// Uses a query of its own, so transaction commands neither fill the statement store nor pass
// through Execute's place check.
bool TfrmData::RunControl(const QString& sql) {
    QSqlQuery query(Database());
    const bool ran = query.exec(sql);
    m_busyWait.End();
    if (!ran) {
        NoteFailure(sql, query.lastError());
    }
    return ran;
}

// A failure is logged without going through NoteFailure, so that m_lastError keeps the cause that
// led to the rollback.
void TfrmData::RollBack() {
    QSqlQuery query(Database());
    if (!query.exec(QStringLiteral("ROLLBACK"))) {
        // The engine may have rolled back by itself (a full disk): nothing is left to undo.
        qCWarning(lcData).noquote() << "Rolling back:" << query.lastError().text();
    }
}

void TfrmData::NoteFailure(const QString& sql, const QSqlError& error) {
    m_lastError = FailureWords(error);
    // The statement is the program's own text: values from the user or a file are bound, never part of
    // it, so none of them reaches the log.
    qCWarning(lcData).noquote() << "Statement failed:" << error.text() << "|" << sql.simplified()
                                << "| told:" << m_lastError;
}

QString TfrmData::FailureWords(const QSqlError& error) const {
    const TDataFault fault = FaultOf(error);
    // A moved file can bring errors that look like damage, so its place is checked before the
    // engine's words are used. A busy file and a full disk explain themselves and skip the check.
    if (fault != TDataFault::InUse && fault != TDataFault::DiskFull && !FileInPlace()) {
        return FaultWords(TDataFault::Moved);
    }
    // When a refusal is noted, a read-only error is put down to the guard, and the user gets the
    // actual reason. Without one, as in a file opened read-only, the general words for the fault
    // are used.
    if (fault == TDataFault::ReadOnly && !WriteRefusal().isEmpty()) {
        return WriteRefusal();
    }
    return FaultWords(error);
}

// The header is checked before a connection is made, so a file refused there leaves nothing to
// close. The later steps form a chain in which the first failure fills the reason and skips the
// rest.
bool TfrmData::Connect(const QString& path, TFileRefusal* refusal, bool readOnly) {
    *refusal = TFileRefusal{CheckDataFileHeader(path)};
    if (refusal->Refused()) {
        qCWarning(lcData).noquote() << "Data file refused:" << refusal->Reason;
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        if (readOnly) {
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        if (!db.open()) {
            qCWarning(lcData).noquote() << "Opening failed:" << db.lastError().text();
            refusal->Reason =
                Caption("The file \"%1\" cannot be opened: %2", "Nie można otworzyć pliku „%1”: %2")
                    .arg(path, FaultWords(db.lastError()));
        } else if (QString error; !AddNameCollation(db, &error)) {
            refusal->Reason =
                Caption("The file \"%1\" cannot be opened: %2", "Nie można otworzyć pliku „%1”: %2")
                    .arg(path, error);
        } else if (!m_busyWait.Install(db)) {
            refusal->Reason =
                Caption("The file \"%1\" cannot be opened: it is not a file of the database engine.",
                        "Nie można otworzyć pliku „%1”: nie jest to plik silnika bazy danych.")
                    .arg(path);
        } else {
            // Taken once the connection works; FileInPlace compares the path with this for as long
            // as the file is open.
            m_identity = IdentityOf(path);
        }
    }
    // Tested outside the block, so that the local handle is gone before CloseDatabase removes the
    // connection.
    if (refusal->Refused()) {
        qCWarning(lcData).noquote() << "Data file refused:" << refusal->Reason;
        CloseDatabase();
        return false;
    }
    return AcceptConnected(refusal);
}

// The shared last step for files and servers. The outcome is read from the refusal and not from
// the steps' results, so a step that returns false must also have filled in its reason.
bool TfrmData::AcceptConnected(TFileRefusal* refusal) {
    *refusal = CheckDataFileContents(Database());
    m_busyWait.End();
    // The order is needed: CompleteSchema asks WriteRefusal, which is empty until
    // ReadWriteRefusals has noted what forbids writing.
    if (!refusal->Refused() && ReadWriteRefusals(refusal) && CompleteSchema(refusal)) {
        // Sets the starting counter, against which later calls recognise changes by other
        // programs.
        CheckOutsideChanges();
    }
    if (refusal->Refused()) {
        qCWarning(lcData).noquote() << "Data file refused:" << refusal->Reason;
        CloseDatabase();
        return false;
    }
    return true;
}
