// The open data file and other programs: a file moved or replaced while it is changed, a second writer, a
// read behind another program's long change, and changes that another program committed.

#include "TestSupport.h"
#include "base/Progress.h"
#include "base/TPresetAnswers.h"
#include "base/UserSettings.h"
#include "data/DataFault.h"
#include "data/TBusyWait.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <thread>

namespace {

const QString AddGroup = QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Soups')");
const QString CountGroups = QStringLiteral("SELECT COUNT(*) FROM tblGroup");

// Another program on the same file, in a thread of its own: it takes a lock with `begin`, says so, and
// lets go (commits) once `release` is given or the time is up.
class TOtherProgram {
public:
    TOtherProgram(const QString& path, const QString& begin) {
        m_thread = std::thread([this, path, begin] { Run(path, begin); });
        m_locked.acquire();
    }
    ~TOtherProgram() {
        m_release.release();
        m_thread.join();
    }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    QSemaphore& Release() { return m_release; }
    bool Committed() const { return m_committed; }

private:
    void Run(const QString& path, const QString& begin) {
        const QString connection = QStringLiteral("other-program");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
            QSqlQuery query(db);
            const bool locked = db.open() && query.exec(begin) && query.exec(AddGroup);
            m_locked.release();
            m_release.tryAcquire(1, 20000);
            m_committed = locked && query.exec(QStringLiteral("COMMIT"));
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    std::thread m_thread;
    QSemaphore m_locked;
    QSemaphore m_release;
    std::atomic<bool> m_committed = false;
};

// Records the titles of the progress windows started while it lives; each start gives `started` once.
class TProgressTitles {
public:
    explicit TProgressTitles(QSemaphore* started) {
        m_previous = SetProgressFactory([this, started](const QString& title, int) {
            m_titles.append(title);
            started->release();
            return std::make_unique<TQuietProgress>();
        });
    }
    ~TProgressTitles() { SetProgressFactory(m_previous); }
    TProgressTitles(const TProgressTitles&) = delete;
    TProgressTitles& operator=(const TProgressTitles&) = delete;

    const QStringList& Titles() const { return m_titles; }

private:
    class TQuietProgress : public TProgress {
    public:
        void SetStepCount(int) override {}
        void StepProgress() override {}
    };

    TProgressFactory m_previous;
    QStringList m_titles;
};

// The recipe groups of a file that is not open.
int GroupsIn(const QString& path) {
    const QString connection = QStringLiteral("groups-in");
    int groups = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(CountGroups) && query.next()) {
            groups = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return groups;
}

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> m_db;

    TfrmData& Data() { return m_db->Data(); }

private Q_SLOTS:
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The path comes to name another file, or none, while a change is being made: the change is rolled
    // back, the user is told so, and no further change is written.
    void aMovedFileKeepsNothingOfTheChange_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("replaced by another file") << QStringLiteral("replaced");
        QTest::newRow("moved away") << QStringLiteral("moved");
        QTest::newRow("deleted") << QStringLiteral("deleted");
    }
    void aMovedFileKeepsNothingOfTheChange() {
        QFETCH(QString, what);
        const QString path = m_db->Path();
        const QString other = m_db->Folder().CopyTemplate(QStringLiteral("other.dat"));
        const QString away = m_db->Folder().FilePath(QStringLiteral("away.dat"));
        const QByteArray otherBefore = FileHash(other);
        {
            TTransaction transaction(Data());
            QVERIFY(transaction.IsActive());
            QVERIFY(Data().RunSQL(AddGroup));
            if (what == QLatin1String("replaced")) {
                QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) ==
                        0);
            } else if (what == QLatin1String("moved")) {
                QVERIFY(QFile::rename(path, away));
            } else {
                QVERIFY(QFile::remove(path));
            }
            QVERIFY(!transaction.Commit());
        }
        const QString moved = FaultWords(TDataFault::Moved);
        QCOMPARE(Data().LastError(), moved);
        QCOMPARE(Data().GetSQLValue(CountGroups), 0); // rolled back in the file that was open
        // Later changes are refused with the same words, with or without a transaction.
        QVERIFY(!Data().RunSQL(AddGroup));
        QCOMPARE(Data().LastError(), moved);
        QVERIFY(!TTransaction(Data()).IsActive());
        QCOMPARE(Data().LastError(), moved);
        Data().CloseDatabase();
        if (what == QLatin1String("replaced")) {
            QCOMPARE(FileHash(path), otherBefore);
        }
        if (what == QLatin1String("moved")) {
            QCOMPARE(GroupsIn(away), 0);
        }
    }

    // A second writer waits for the first one to finish instead of failing at once, although it reads
    // before it writes.
    void aSecondWriterWaitsForTheFirst() {
        TOtherProgram other(m_db->Path(), QStringLiteral("BEGIN IMMEDIATE"));
        std::thread letGo([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Release().release();
        });
        bool ok = false;
        {
            TTransaction transaction(Data());
            const qint64 groups = Data().GetSQLValue(CountGroups);
            ok = transaction.IsActive() && Data().RunSQL(AddGroup) &&
                 Data().GetSQLValue(CountGroups) == groups + 1 && transaction.Commit();
        }
        letGo.join();
        QVERIFY2(ok, qPrintable(Data().LastError()));
        QVERIFY(other.Committed());
        QCOMPARE(Data().GetSQLValue(CountGroups), 2);
    }

    // Another program holds the file beyond the waiting time: the user is told in plain words and may try
    // again; Cancel leaves the change undone.
    void aWriterHeldUpIsOfferedARetry_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry once the other program let go") << true;
        QTest::newRow("cancel") << false;
    }
    void aWriterHeldUpIsOfferedARetry() {
        QFETCH(bool, retry);
        UseShortBusyTimeout();
        TOtherProgram other(m_db->Path(), QStringLiteral("BEGIN IMMEDIATE"));
        QList<TMessageRequest> asked;
        const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& request) {
            asked.append(request);
            if (!retry) {
                return int(mrCancel);
            }
            other.Release().release();
            while (!other.Committed()) {
                std::this_thread::yield();
            }
            return int(mrRetry);
        });
        bool active = false;
        {
            TTransaction transaction(Data());
            active = transaction.IsActive() && Data().RunSQL(AddGroup) && transaction.Commit();
        }
        SetMessageHandler(previous);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().Text, FaultWords(TDataFault::InUse));
        QCOMPARE(asked.first().Buttons, mbRetry | mbCancel);
        QCOMPARE(active, retry);
        if (!retry) {
            QCOMPARE(Data().LastError(), FaultWords(TDataFault::InUse));
        }
    }

    // The waiting time for another program's lock is the user's setting, within bounds; without a usable
    // setting it is five seconds.
    void theWaitingTimeIsASetting_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("timeout");
        QTest::newRow("not set") << QVariant() << 5000;
        QTest::newRow("set") << QVariant(300) << 300;
        QTest::newRow("too short") << QVariant(0) << 100;
        QTest::newRow("negative") << QVariant(-5) << 100;
        QTest::newRow("too long") << QVariant(86400000) << 120000;
        QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << 5000;
    }
    void theWaitingTimeIsASetting() {
        QFETCH(QVariant, setting);
        if (setting.isValid()) {
            UserSettings().setValue(QLatin1String(TBusyWait::TimeoutSetting), setting);
        }
        QTEST(TBusyWait::TimeoutMs(), "timeout");
    }

    // A read held up by another program's change says what it waits for, and reads once it may.
    void aHeldUpReadSaysWhatItWaitsFor() {
        QSemaphore started;
        TProgressTitles progress(&started);
        TOtherProgram other(m_db->Path(), QStringLiteral("BEGIN EXCLUSIVE"));
        // The other program lets go once the wait is shown.
        std::thread letGo([&] {
            started.tryAcquire(1, 10000);
            other.Release().release();
        });
        bool ok = false;
        const qint64 groups = Data().GetSQLValue(CountGroups, {}, &ok);
        letGo.join();
        QVERIFY2(ok, qPrintable(Data().LastError()));
        QCOMPARE(groups, 1);
        QCOMPARE(progress.Titles().size(), 1);
        QVERIFY2(progress.Titles().first().contains(QStringLiteral("another program")),
                 qPrintable(progress.Titles().first()));
    }

    // Products that another program added reach the shared product list when the file is asked.
    void outsideChangesRefreshTheLists() {
        QVERIFY(Data().Lists().qryProduct.IsActive());
        const int before = Data().Lists().qryProduct.RecordCount();
        QSignalSpy products(&Data().Changes(), &TChangeNotifier::ProductsChanged);
        QSignalSpy menus(&Data().Changes(), &TChangeNotifier::MenusChanged);
        Data().CheckOutsideChanges();
        QCOMPARE(products.size(), 0); // nothing changed yet
        AddProductToFile(m_db->Path(), QStringLiteral("Apple"));
        AddProductToFile(m_db->Path(), QStringLiteral("Pear"));
        Data().CheckOutsideChanges();
        QCOMPARE(products.size(), 1);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(Data().Lists().qryProduct.RecordCount(), before + 2);
        // The program's own changes are not another program's.
        QVERIFY(Data().RunSQL(AddGroup));
        Data().CheckOutsideChanges();
        QCOMPARE(products.size(), 1);
    }

    void anEmptyFileNameNamesNoFile() {
        QString reason;
        QVERIFY(!Data().OpenFile(QString(), &reason));
        QCOMPARE(reason, QStringLiteral("No file was named."));
    }
};

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
