// Finding and opening the data file, the SQL routines, transactions, datasets and the storage rules of the
// template.

#include "LogCapture.h"
#include "TestSupport.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/DataFileFinder.h"
#include "data/TDataSet.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// Tests match this with endsWith, because the message puts the reason for the failure in front of
// the question.
const QString LocateQuestion = QStringLiteral("Cannot open data file. Do you want to locate it yourself?");

// A file of the database engine that is not a data file of the program.
QString ForeignDatabase(const TTestFolder& folder, const QString& name, const QString& statement) {
    const QString path = folder.FilePath(name);
    {
        // The inner block ends the life of the connection object and the query before
        // removeDatabase runs. Qt warns that a connection is still in use when one of its handles
        // outlives that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        // Ends the whole run rather than returning an error: without this file the calling case
        // would test nothing.
        if (!db.open() || !QSqlQuery(db).exec(statement)) {
            qFatal("cannot make %s", qPrintable(path));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    return path;
}

} // namespace

// The context lives as long as the test object, while the folder is made anew for each case. The
// cases build their own TfrmData on a file in that folder and answer the questions of the opening
// code beforehand with TPresetAnswers, whose records of messages and file requests they then
// check.
class TestDatabase : public QObject {
    Q_OBJECT

    // The program state, data module and lists of the run.
    TAppContext m_context;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so fixed names
    // such as "t.dat" or "sql.dat" cannot meet a file left by an earlier case.
    void init() { m_folder = std::make_unique<TTestFolder>(); }
    // Runs even after a failed check, which only returns from the test function. The data modules
    // are locals of the case, so they are gone before the folder is dropped. Clearing the program
    // folder undoes the setting made in firstStartWithoutTemplateAsks, which would otherwise hide
    // the template from later cases.
    void cleanup() {
        m_folder.reset();
        Paths::SetProgramFolder(QString());
    }

    // A stored path that works wins over the search of the Database folder. The second file,
    // other.dat, is there as bait: were the folder searched first, DatabaseName would hold its
    // path.
    void opensTheStoredPath() {
        const QString stored = m_folder->CopyTemplate(QStringLiteral("stored.dat"));
        QFile::copy(stored, QDir(m_folder->DatabaseFolder()).filePath(QStringLiteral("other.dat")));
        TPresetAnswers answers;
        TfrmData data;
        QVERIFY(OpenDataFile(data, stored));
        QVERIFY(data.IsConnected());
        QCOMPARE(Global().DatabaseName, stored);
        QCOMPARE(StoredDatabaseName(), stored);
        QVERIFY(answers.Messages().isEmpty());
        QCOMPARE(LanguageText(57), QStringLiteral("Cibarium")); // texts loaded with the file
    }

    // OpenDatabase takes no path, so it has to find the file itself. The copy t.dat lies outside
    // the Database folder and must not be picked; the path found is also stored for the next
    // start.
    void opensTheFolderFileWhenNoPathIsStored() {
        const QString inFolder = QDir(m_folder->DatabaseFolder()).filePath(QStringLiteral("family.dat"));
        QVERIFY(QFile::copy(m_folder->CopyTemplate(QStringLiteral("t.dat")), inFolder));
        TPresetAnswers answers;
        TfrmData data;
        QVERIFY(OpenDatabase(data));
        QCOMPARE(Global().DatabaseName, inFolder);
        QCOMPARE(StoredDatabaseName(), inFolder);
        QVERIFY(answers.Messages().isEmpty());
    }

    // With neither a stored path nor a file in the Database folder, a start makes Cibarium.dat
    // there without asking anything.
    void firstStartCreatesAFileFromTheTemplate() {
        TPresetAnswers answers;
        TfrmData data;
        QVERIFY(OpenDatabase(data));
        const QString created = QDir(m_folder->DatabaseFolder()).filePath(QStringLiteral("Cibarium.dat"));
        QCOMPARE(Global().DatabaseName, created);
        QCOMPARE(StoredDatabaseName(), created);
        // The template must still be there afterwards: it is copied, not moved.
        QVERIFY(QFile::exists(Paths::TemplateFile()));
        QVERIFY(answers.Messages().isEmpty());
        // The count is taken first and compared as a difference, so the check holds whether or not
        // the new file comes with groups. The insert shows that the file can be written to as well
        // as read.
        const qint64 groups = data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup"));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Soups')")));
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), groups + 1);
    }

    void firstStartWithoutTemplateAsks() {
        // No template can be found under this folder, so the silent way of the previous case is
        // closed and the user has to be asked. The preset No then ends the search.
        Paths::SetProgramFolder(m_folder->FilePath(QStringLiteral("empty-program-folder")));
        TPresetAnswers answers;
        answers.AddAnswer(mrNo);
        TfrmData data;
        QVERIFY(!OpenDatabase(data));
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("template")));
        QVERIFY(answers.Messages().first().Text.endsWith(LocateQuestion));
    }

    // A stored path that leads nowhere is no reason to ask as long as the Database folder holds a
    // usable file. The path of that file then replaces the stale one, so the next start goes
    // straight to it.
    void missingStoredPathFallsBackToTheFolder() {
        const QString inFolder = QDir(m_folder->DatabaseFolder()).filePath(QStringLiteral("a.dat"));
        QVERIFY(QFile::copy(m_folder->CopyTemplate(QStringLiteral("t.dat")), inFolder));
        TPresetAnswers answers;
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->FilePath(QStringLiteral("gone.dat"))));
        QCOMPARE(Global().DatabaseName, inFolder);
        QCOMPARE(StoredDatabaseName(), inFolder);
        QVERIFY(answers.Messages().isEmpty());
    }

    // The Database folder is empty here and located.dat lies outside it, so the silent fallback
    // finds nothing. The answers are used in the order of the dialogs: Yes to the question, then
    // the file name for the file dialog.
    void missingFileLocatedByTheUser() {
        const QString located = m_folder->CopyTemplate(QStringLiteral("located.dat"));
        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        answers.AddFileName(located);
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->FilePath(QStringLiteral("gone.dat"))));
        QCOMPARE(Global().DatabaseName, located);
        QCOMPARE(StoredDatabaseName(), located);
        QCOMPARE(answers.Messages().size(), 1);
        const TMessageRequest& question = answers.Messages().first();
        QVERIFY(question.Text.endsWith(LocateQuestion));
        QCOMPARE(question.Icon, mtError);
        QCOMPARE(question.Buttons, mbYes | mbNo);
        QCOMPARE(answers.FileRequests().size(), 1);
        // The file dialog starts in the Database folder, not in the folder of the path that
        // failed.
        QCOMPARE(answers.FileRequests().first().Folder, m_folder->DatabaseFolder());
        QVERIFY(answers.FileRequests().first().Filter.contains(QStringLiteral("*.dat")));
    }

    void missingFileDeclined() {
        TPresetAnswers answers;
        answers.AddAnswer(mrNo);
        TfrmData data;
        QVERIFY(!OpenDataFile(data, m_folder->FilePath(QStringLiteral("gone.dat"))));
        QVERIFY(!data.IsConnected());
        QCOMPARE(answers.Messages().size(), 1);
        // SQLite by default creates a file that does not exist when it is opened, so a careless
        // attempt would leave an empty gone.dat behind.
        QVERIFY(!QFile::exists(m_folder->FilePath(QStringLiteral("gone.dat"))));
    }

    // Cancelling the file dialog does not end the search but brings the question back. Yes, a
    // cancelled dialog and then Cancel therefore make two messages.
    void cancelledFileDialogAsksAgain() {
        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        answers.AddFileName(QString()); // cancelled
        answers.AddAnswer(mrCancel);    // Escape counts as No
        TfrmData data;
        QVERIFY(!OpenDataFile(data, m_folder->FilePath(QStringLiteral("gone.dat"))));
        QCOMPARE(answers.Messages().size(), 2);
    }

    // The kind picks the branch of the test function that makes the file; a kind that no branch
    // names makes a folder.
    void foreignFilesAreRefusedUntouched_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("database without our tables") << "foreign";
        QTest::newRow("database header, garbage after") << "truncated";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a damaged table") << "damaged";
        QTest::newRow("a table without one of its columns") << "column";
    }
    void foreignFilesAreRefusedUntouched() {
        QFETCH(QString, kind);
        QString path;
        if (kind == QLatin1String("random")) {
            QByteArray bytes;
            for (int i = 0; i < 4096; ++i) {
                // A fixed pattern with values from 0 to 250, the same in each run, so a failure
                // can be repeated. It starts with 13 and 151 (7932 % 251), which is not how an
                // SQLite file begins.
                bytes.append(static_cast<char>((i * 7919 + 13) % 251));
            }
            path = m_folder->WriteFile(QStringLiteral("random.dat"), bytes);
        } else if (kind == QLatin1String("text")) {
            path = m_folder->WriteFile(QStringLiteral("notes.dat"), "Shopping: milk, bread, eggs\n");
        } else if (kind == QLatin1String("empty")) {
            // SQLite takes a file of zero length for a new, empty database, so opening it succeeds
            // and only a look at its contents can tell that it is no data file.
            path = m_folder->WriteFile(QStringLiteral("empty.dat"), QByteArray());
        } else if (kind == QLatin1String("foreign")) {
            // This is a sound database, and a table name alone must not be enough to accept it:
            // its tblSystem has the single column x.
            path = ForeignDatabase(*m_folder, QStringLiteral("foreign.dat"),
                                   QStringLiteral("CREATE TABLE tblSystem (x INTEGER)"));
        } else if (kind == QLatin1String("truncated")) {
            QFile file(m_folder->CopyTemplate(QStringLiteral("whole.dat")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The first 100 bytes are the header of an SQLite file. With them intact and 3000
            // letters behind them, a check of the header alone would let the file pass.
            QByteArray bytes = file.read(100);
            bytes.append(QByteArray(3000, 'x'));
            path = m_folder->WriteFile(QStringLiteral("truncated.dat"), bytes);
        } else if (kind == QLatin1String("damaged")) {
            path = m_folder->CopyTemplateWithSamples(QStringLiteral("damaged.dat"));
            DamageTable(path, QStringLiteral("tblProduct"));
        } else if (kind == QLatin1String("column")) {
            path = m_folder->CopyTemplateWithSamples(QStringLiteral("column.dat"));
            // The table is still there and readable, so this row needs a check that goes down to
            // single columns.
            RunOnFile(path, QStringLiteral("ALTER TABLE tblProduct DROP COLUMN Product_Each_Grams"));
        } else {
            path = m_folder->FilePath(QStringLiteral("folder.dat"));
            QVERIFY(QDir().mkpath(path));
        }
        // Taken before the attempt to open, so that the comparison at the end shows a refused file
        // keeps its contents byte for byte.
        const QByteArray before = FileHash(path);

        TPresetAnswers answers;
        answers.AddAnswer(mrNo);
        TfrmData data;
        QVERIFY(!OpenDataFile(data, path));
        QVERIFY(!data.IsConnected());
        QCOMPARE(answers.Messages().size(), 1);
        const QString message = answers.Messages().first().Text;
        QVERIFY2(message.endsWith(LocateQuestion), qPrintable(message));
        QVERIFY2(message.length() > LocateQuestion.length() + 10, qPrintable(message)); // says why
        QCOMPARE(FileHash(path), before);
    }

    // Another program holds the file locked: the user is told that it is in use and may try again; it is
    // neither called damaged nor passed over for another file of the Database folder.
    void aFileInUseIsOfferedARetry_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry once the other program let go") << true;
        QTest::newRow("cancel") << false;
    }
    void aFileInUseIsOfferedARetry() {
        QFETCH(bool, retry);
        UseShortBusyTimeout();
        const QString path = m_folder->CopyTemplate(QStringLiteral("shared.dat"));
        // Bait for the fallback of missingStoredPathFallsBackToTheFolder: a locked file must not
        // be treated like one that is gone, or this copy would be opened without a word.
        QVERIFY(QFile::copy(path, QDir(m_folder->DatabaseFolder()).filePath(QStringLiteral("other.dat"))));
        const QByteArray before = FileHash(path);
        const QString connection = QStringLiteral("other-program");
        {
            // The block ends the life of this connection before removeDatabase is called for it
            // further down.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            other.setDatabaseName(path);
            QVERIFY(other.open());
            // EXCLUSIVE takes the lock at once instead of waiting for the first write. A second
            // connection meets it even within the same process, so no real second program is
            // needed.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));

            QList<TMessageRequest> asked;
            // Preset answers would not do here, because the lock has to be let go while the
            // question is open. The handler uses locals of this case by reference, so the previous
            // one is put back right after the attempt, before a failed check can leave the
            // function.
            const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
                asked.append(request);
                if (asked.size() > 1) {
                    return int(mrNo); // do not locate another file
                }
                if (retry) {
                    // The lock goes before the answer is returned, so the repeated attempt finds
                    // the file free.
                    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
                    return int(mrRetry);
                }
                return int(mrCancel);
            });
            TfrmData data;
            const bool opened = OpenDataFile(data, path);
            SetMessageHandler(previous);

            // Retry leads to an open file and Cancel to a refusal, so the result equals the data
            // column.
            QCOMPARE(opened, retry);
            QVERIFY(!asked.isEmpty());
            const TMessageRequest& question = asked.first();
            QVERIFY2(question.Text.contains(QStringLiteral("in use")), qPrintable(question.Text));
            QVERIFY(question.Text.contains(path));
            QVERIFY(!question.Text.contains(QStringLiteral("damaged")));
            QCOMPARE(question.Buttons, mbRetry | mbCancel);
            QCOMPARE(question.DefaultButton, 1);
            if (retry) {
                QCOMPARE(asked.size(), 1);
                QCOMPARE(Global().DatabaseName, path);
                // Reads from the file to show that it is usable after the retry and not merely
                // reported as open. The template holds ten measures.
                QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
            } else {
                // Cancel leads to the usual question, and no other file is opened in its place.
                QCOMPARE(asked.size(), 2);
                QVERIFY(asked.at(1).Text.endsWith(LocateQuestion));
                QVERIFY(asked.at(1).Text.contains(QStringLiteral("in use")));
                QVERIFY(!data.IsConnected());
                // On this branch the handler never released the lock, so it is done here before
                // the connection is closed and the file is hashed.
                QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            }
            data.CloseDatabase();
            other.close();
        }
        QSqlDatabase::removeDatabase(connection);
        QCOMPARE(FileHash(path), before);
    }

    // After a refusal the search goes on with the file the user picks, and the refused one leaves
    // nothing behind that hinders the opening of the second.
    void refusedFileThenAGoodOne() {
        const QString bad = m_folder->WriteFile(QStringLiteral("bad.dat"), "not a database");
        const QString good = m_folder->CopyTemplate(QStringLiteral("good.dat"));
        TPresetAnswers answers;
        answers.AddAnswer(mrYes);
        answers.AddFileName(good);
        TfrmData data;
        QVERIFY(OpenDataFile(data, bad));
        QCOMPARE(Global().DatabaseName, good);
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
    }

    void reopeningClosesThePreviousFile() {
        TPresetAnswers answers;
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("one.dat"))));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Only in one')")));
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("two.dat"))));
        // The second file is a fresh copy without groups. A query that still reached the first
        // file would count 1.
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 0);
        QCOMPARE(Global().DatabaseName, m_folder->FilePath(QStringLiteral("two.dat")));
    }

    void getSQLValue() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("sql.dat"))));
        // Starts as false, so the check below shows that a successful call sets it.
        bool ok = false;
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct"), {}, &ok), 0);
        QVERIFY(ok);
        // MAX over an empty table gives one row holding NULL, which comes back as 0.
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT MAX(Seq) FROM tblProduct")), 0);
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT Seq FROM tblProduct")), 0); // no row
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
        // give 3 for the first, cutting off would give 3 for the second.
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT 2.5")), 2);
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT 3.5")), 4);
        QCOMPARE(
            data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure WHERE Measure_Name_1 = :name"),
                             {{QStringLiteral(":name"), QStringLiteral("Cups")}}),
            1);
        // A failed statement returns 0 as well, so only the flag tells it from a true zero.
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT nonsense FROM nowhere"), {}, &ok), 0);
        QVERIFY(!ok);
    }

    void runSQL() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("sql.dat"))));
        QVERIFY(!data.RunSQL(QStringLiteral("DELETE FROM tblNothing")));
        // Pasted into the statement, this text would end the value and delete the measures. Bound
        // to :name it stays plain data: the ten measures remain, and the group is found again
        // under exactly this name.
        const QString hostile = QStringLiteral("O'Brien's soup'); DELETE FROM tblMeasure; --");
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES (:name)"),
                            {{QStringLiteral(":name"), hostile}}));
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup WHERE Group_Name = :name"),
                                  {{QStringLiteral(":name"), hostile}}),
                 1);
        // A module that never opened a file reports failure instead of running the statement.
        TfrmData closed;
        QVERIFY(!closed.RunSQL(QStringLiteral("SELECT 1")));
    }

    void failuresAreLoggedAsDataWarnings() {
        TfrmData data;
        const QString good = m_folder->CopyTemplate(QStringLiteral("logged.dat"));
        const QString bad =
            m_folder->WriteFile(QStringLiteral("foreign.dat"), "Shopping: milk, bread, eggs\n");
        // Stands for private text typed by a user, which may be stored in the data file but must
        // not reach the log.
        const QString secret = QStringLiteral("Aunt Mary's diabetes diet");
        // Capturing starts after the files are made, so the counts below cover only what the data
        // module logs from here on.
        TLogCapture log;
        QString refusal;
        QVERIFY(!data.OpenFile(bad, &refusal));
        QString unused;
        QVERIFY(data.OpenFile(good, &unused));
        // The refused file gives one warning and the successful opening adds none.
        QCOMPARE(log.Warnings(QStringLiteral("cibarium.data")).size(), 1);
        // The table has no such column, so this fails with the private text as a bound value. The
        // same value is then stored successfully, which must add no third warning.
        QVERIFY(!data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Nickname) VALUES (:name)"),
                             {{QStringLiteral(":name"), secret}}));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES (:name)"),
                            {{QStringLiteral(":name"), secret}}));

        const QStringList warnings = log.Warnings(QStringLiteral("cibarium.data"));
        QCOMPARE(warnings.size(), 2);
        QVERIFY(!refusal.isEmpty());
        QVERIFY(warnings.at(0).contains(refusal));
        QVERIFY(warnings.at(1).contains(data.LastError()));
        // The log names the statement, so a failure can be traced, but leaves out the values bound
        // to it.
        QVERIFY(warnings.at(1).contains(QStringLiteral("Group_Nickname")));
        QVERIFY(!warnings.join(QString()).contains(secret));
    }

    // A deleted key must not come back, or rows elsewhere that still hold it would point to a new,
    // unrelated record. In an empty table the two inserts get 1 and 2; after 2 is deleted the next
    // row must get 3, where a plain SQLite rowid would give 2 again.
    void keysAreNeverReused() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("keys.dat"))));
        for (const QString& table :
             {QStringLiteral("tblProduct"), QStringLiteral("tblRecipe"), QStringLiteral("tblPerson"),
              QStringLiteral("tblGroup"), QStringLiteral("tblProductTable")}) {
            // Table names cannot be bound as values, so they are put into the text; they come from
            // the fixed list above.
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
            const qint64 last = data.GetSQLValue(QStringLiteral("SELECT MAX(Seq) FROM %1").arg(table));
            QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM %1 WHERE Seq = %2").arg(table).arg(last)));
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)));
            QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT MAX(Seq) FROM %1").arg(table)), last + 1);
        }
    }

    // The inserts leave the link columns out. In SQL a comparison with NULL is never true, so the
    // count of 1 proves that a real 0 was stored.
    void linkColumnsDefaultToZero() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("links.dat"))));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq) VALUES (1)")));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblMenuReport (MenuReport_Name) VALUES ('Soup')")));
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblShopping WHERE Shopping_Link = 0")),
                 1);
        QCOMPARE(
            data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMenuReport WHERE MenuReport_Link = 0")),
            1);
    }

    void namesCompareWithoutCase() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("names.dat"))));
        QVERIFY(data.RunSQL(
            QStringLiteral("INSERT INTO tblProduct (Product_Name) VALUES ('Apple'), ('banana')")));
        // The query asks for no special comparison, so the match of APPLE with Apple comes from
        // the definition of the column in the template.
        QCOMPARE(
            data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Name = 'APPLE'")),
            1);
        QSqlQuery query(data.Database());
        QVERIFY(query.exec(QStringLiteral("SELECT Product_Name FROM tblProduct ORDER BY Product_Name DESC")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("banana"));
    }

    void transactionCommitsAsAWhole() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("tx.dat"))));
        {
            TTransaction transaction(data);
            QVERIFY(transaction.IsActive());
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('A')")));
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('B')")));
            QVERIFY(transaction.Commit());
        }
        // Counted after the block, when the transaction object is gone: its end must not undo what
        // Commit has made lasting.
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 2);
    }

    // Leaving the block without Commit is what rolls back. The first insert succeeded, so a count
    // of 0 can only come from the rollback, and the failed statement in between must not disturb
    // it.
    void transactionRollsBackWithoutCommit() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("tx.dat"))));
        {
            TTransaction transaction(data);
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('A')")));
            QVERIFY(!data.RunSQL(QStringLiteral("INSERT INTO tblNothing VALUES (1)"))); // a failed step
        }
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 0);
        // The connection works normally afterwards.
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('C')")));
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 1);
    }

    // An inner transaction that ends without Commit spoils the whole: the outer Commit returns
    // false and both A and B are gone. The second half shows the good order, inner Commit before
    // outer, and that the earlier failure does not carry over to a new pair.
    void failedInnerTransactionRollsBackTheOuter() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("tx.dat"))));
        {
            TTransaction outer(data);
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('A')")));
            {
                TTransaction inner(data);
                QVERIFY(inner.IsActive());
                QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('B')")));
            }
            QVERIFY(!outer.Commit());
        }
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 0);
        {
            TTransaction outer(data);
            {
                TTransaction inner(data);
                QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('B')")));
                QVERIFY(inner.Commit());
            }
            QVERIFY(outer.Commit());
        }
        QCOMPARE(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblGroup")), 1);
    }

    void dataSetFieldsAndCalculatedFields() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("ds.dat"))));
        TDataSet dataSet(
            QStringLiteral("SELECT Seq, Measure_Name_1, Measure_Units FROM tblMeasure ORDER BY Seq"));
        // Set before Open. The function gets a row, reads the fields the query delivered and adds
        // its own value under the declared name.
        dataSet.SetCalculatedFields({QStringLiteral("Doubled")}, [](TDataSetRow& row) {
            row.SetValue(QStringLiteral("Doubled"), row.Value(QStringLiteral("Measure_Units")).toInt() * 2);
        });
        QVERIFY(dataSet.Open(data.Database()));
        QCOMPARE(dataSet.RecordCount(), 10);
        // Record numbers count from 0, and an opened dataset stands on its first row.
        QCOMPARE(dataSet.RecNo(), 0);
        // Field names are matched without regard to case.
        QCOMPARE(dataSet.FieldByName(QStringLiteral("measure_name_1")).toString(), QStringLiteral("Pieces"));
        QVERIFY(dataSet.Locate(QStringLiteral("Seq"), 2));
        // The row with Seq 2 has 250 units, which the calculated field doubles to 500.
        QCOMPARE(dataSet.FieldByName(QStringLiteral("Doubled")).toInt(), 500);
        // A search without a hit returns false and leaves the dataset on the row it was on, here
        // the second, number 1.
        QVERIFY(!dataSet.Locate(QStringLiteral("Seq"), 99));
        QCOMPARE(dataSet.RecNo(), 1);
        QVERIFY(!dataSet.FieldByName(QStringLiteral("NoSuchField")).isValid());

        // A failed Open leaves an inactive dataset with no rows and an error text, so it can still
        // be asked for its count.
        TDataSet broken(QStringLiteral("SELECT * FROM tblNothing"));
        QVERIFY(!broken.Open(data.Database()));
        QVERIFY(!broken.IsActive());
        QCOMPARE(broken.RecordCount(), 0);
        QVERIFY(!broken.LastError().isEmpty());
    }

    void refreshReturnsToTheSameRow() {
        TfrmData data;
        QVERIFY(OpenDataFile(data, m_folder->CopyTemplate(QStringLiteral("ds.dat"))));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Cakes'), ('Soups')")));
        TDataSet groups(QStringLiteral("SELECT Seq, Group_Name AS Name FROM tblGroup ORDER BY Group_Name"));
        QVERIFY(groups.Open(data.Database()));
        QVERIFY(groups.Locate(QStringLiteral("Name"), QStringLiteral("Soups")));
        const QVariant soups = groups.FieldByName(QStringLiteral("Seq"));
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Bread'), ('Pies')")));
        // By name the rows were Cakes, Soups and are now Bread, Cakes, Pies, Soups. Soups moves
        // from number 1 to 3 and has to stay current: the dataset follows the record, not the
        // position.
        data.RefreshDataSet(groups);
        QCOMPARE(groups.RecordCount(), 4);
        QCOMPARE(groups.FieldByName(QStringLiteral("Seq")), soups);
        QCOMPARE(groups.RecNo(), 3);

        QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblGroup WHERE Seq = :seq"),
                            {{QStringLiteral(":seq"), soups}}));
        // The current record no longer exists, so the refresh falls back to the first of the three
        // rows left.
        data.RefreshDataSet(groups);
        QCOMPARE(groups.RecordCount(), 3);
        QCOMPARE(groups.RecNo(), 0);
    }

private:
    std::unique_ptr<TTestFolder> m_folder;
};

// Makes an application object without a GUI, so nothing in these cases may open a real window; the
// questions go to preset answers or to a handler.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
