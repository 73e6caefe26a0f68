// A data file on a network filesystem: which filesystem a path lies on (from the mount table), and the
// warning before such a file is opened, in the program (a question) and in the command-line tool (a line on
// standard error).

#include "TestSupport.h"
#include "base/FileSystemKind.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "cli/CliMain.h"
#include "data/DataFileFinder.h"
#include "data/NetworkFileWarning.h"
#include "data/dmData.h"
#include "model/TAppContext.h"

#include <QDir>
#include <QTest>
#include <QTextStream>

namespace {

// A mount table of a machine with a share mounted over NFS, a folder of it bound elsewhere, a local disk
// mounted inside the share, a Samba share with a space in its name and an sshfs mount.
const QString MountInfo = QStringLiteral(
    "22 1 253:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "25 22 0:21 / /tmp rw,nosuid,nodev shared:5 - tmpfs tmpfs rw\n"
    "30 22 0:40 / /mnt/share rw,relatime shared:9 - nfs4 server:/export rw,vers=4.2\n"
    "31 30 253:2 / /mnt/share/scratch rw,relatime shared:10 - xfs /dev/vdb1 rw\n"
    "32 22 0:40 /households /home/ann/households rw,relatime shared:9 - nfs4 server:/export rw\n"
    "33 22 0:41 / /media/Family\\040Files rw,relatime - cifs //nas/family rw\n"
    "34 22 0:42 / /home/ann/remote rw,nosuid,nodev - fuse.sshfs ann@host:/home/ann rw\n"
    "35 22 253:1 /home/ann/local /home/ann/remote/local rw,relatime - ext4 /dev/vda1 rw\n"
    "36 22 0:43 / /srv/data rw - overlay overlay rw\n"
    "37 36 0:44 / /srv/data rw - 9p host0 rw,trans=virtio\n"
    "a line the kernel never writes\n");

} // namespace

// The first tests feed mount table text and filesystem numbers to the parsers. For the later ones
// init installs a probe that calls one temporary folder NFS, so no real share is needed. DataFile
// puts a file inside or beside that folder, and TPresetAnswers plays the user and keeps the
// questions asked. Probe and move handler are set through free functions and would stay in force
// for the next test, so cleanup resets both.
class TestNetworkFile : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<TTestFolder> m_folder;
    TFileSystemProbe m_previousProbe;
    QString m_share; // a folder that the probe says lies on NFS

    // A data file of the test folder, on the share or beside it.
    QString DataFile(const QString& name, bool onShare) const {
        const QString path = m_folder->CopyTemplate(name);
        if (!onShare) {
            return path;
        }
        const QString shared = QDir(m_share).filePath(name);
        if (!QFile::rename(path, shared)) {
            // QVERIFY cannot be used here: it leaves by a plain return, and this function has to
            // return a path.
            qFatal("Cannot move %s", qPrintable(path));
        }
        return shared;
    }

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_share = m_folder->FilePath(QStringLiteral("share"));
        QVERIFY(QDir().mkpath(m_share));
        // Only after mkpath: canonicalFilePath is empty for a folder that does not exist, and the
        // prefix tested below would shrink to "/", which makes every existing file shared.
        const QString share = QFileInfo(m_share).canonicalFilePath();
        m_previousProbe = SetFileSystemProbe([share](const QString& path) {
            // The slash matters: shared.dat beside the folder also begins with the letters of
            // share. A file that does not exist has an empty canonical path and so counts as ext4.
            const bool shared = QFileInfo(path).canonicalFilePath().startsWith(share + QLatin1Char('/'));
            return shared ? TFileSystem{QStringLiteral("nfs4"), true}
                          : TFileSystem{QStringLiteral("ext4"), false};
        });
        SetMoveToServerHandler({});
    }
    void cleanup() {
        // A handler set by switchingToAFileOnTheShare refers to local variables of that test,
        // which are gone by now.
        SetMoveToServerHandler({});
        SetFileSystemProbe(std::move(m_previousProbe));
        m_folder.reset();
    }

    // Each row expects the type of the innermost mount that holds the path.
    // /mnt/share/scratch/x.dat, for example, lies under /, /mnt/share and /mnt/share/scratch, and
    // the longest of them gives xfs, which is local although nfs4 surrounds it.
    void mountOfAPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shared");
        QTest::newRow("local disk") << "/home/ann/Cibarium.dat"
                                    << "ext4" << false;
        QTest::newRow("tmpfs") << "/tmp/x.dat"
                               << "tmpfs" << false;
        QTest::newRow("nfs share") << "/mnt/share/family/Cibarium.dat"
                                   << "nfs4" << true;
        QTest::newRow("the mount point itself") << "/mnt/share"
                                                << "nfs4" << true;
        // Mount points match by whole folder names: /mnt/shared is not below /mnt/share, which
        // leaves the root and its ext4.
        QTest::newRow("a name that only begins like the share") << "/mnt/shared/x.dat"
                                                                << "ext4" << false;
        QTest::newRow("local disk mounted inside the share") << "/mnt/share/scratch/x.dat"
                                                             << "xfs" << false;
        QTest::newRow("share folder bound elsewhere") << "/home/ann/households/a.dat"
                                                      << "nfs4" << true;
        QTest::newRow("escaped space in the mount point") << "/media/Family Files/a.dat"
                                                          << "cifs" << true;
        // The table writes a space as \040, and only the table is decoded. This path really
        // contains a backslash, so it misses "Family Files" and falls to the root.
        QTest::newRow("escape not undone is another folder") << "/media/Family\\040Files/a.dat"
                                                             << "ext4" << false;
        QTest::newRow("sshfs") << "/home/ann/remote/a.dat"
                               << "fuse.sshfs" << true;
        QTest::newRow("local folder bound into sshfs") << "/home/ann/remote/local/a.dat"
                                                       << "ext4" << false;
        // Two lines name /srv/data. Their lengths tie, and the later one, 9p, hides the overlay
        // beneath it.
        QTest::newRow("later mount over the same point") << "/srv/data/a.dat"
                                                         << "9p" << true;
    }
    void mountOfAPath() {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(bool, shared);
        const QString found = MountTypeOfPath(ParseMountInfo(MountInfo), path);
        QCOMPARE(found, type);
        QCOMPARE(IsSharedFileSystemType(found), shared);
    }

    void malformedLinesArePassedOver() {
        // Ten of the eleven lines are mounts; the last has no separator and drops out without
        // spoiling the rest.
        QCOMPARE(ParseMountInfo(MountInfo).size(), 10);
        QVERIFY(ParseMountInfo(QStringLiteral("1 2 3 4\n- nfs x\n\n")).isEmpty());
        QVERIFY(MountTypeOfPath({}, QStringLiteral("/a")).isEmpty());
    }

    void typeOfStatfsNumber_data() {
        QTest::addColumn<quint64>("magic");
        QTest::addColumn<bool>("shared");
        // The casts are needed: a data cell must have exactly the type of its column, and a plain
        // literal such as 0x6969 is an int.
        QTest::newRow("nfs") << quint64(0x6969) << true;
        QTest::newRow("cifs") << quint64(0xFF534D42) << true;
        QTest::newRow("smb3") << quint64(0xFE534D42) << true;
        QTest::newRow("fuse") << quint64(0x65735546) << true;
        QTest::newRow("ext4") << quint64(0xEF53) << false;
        QTest::newRow("btrfs") << quint64(0x9123683E) << false;
        QTest::newRow("unknown") << quint64(0x1234) << false;
    }
    void typeOfStatfsNumber() {
        QFETCH(quint64, magic);
        QFETCH(bool, shared);
        QCOMPARE(IsSharedFileSystemType(FileSystemTypeOfMagic(magic)), shared);
    }

    void thisMachinesTestFolderIsKnown() {
        // Takes init's probe out, so that the real filesystem is looked up. The file does not
        // exist yet and must still get a type.
        SetFileSystemProbe({});
        QVERIFY(!FileSystemOfPath(m_folder->FilePath(QStringLiteral("not-yet.dat"))).Type.isEmpty());
    }

    void noFileNamedIsNoFileOnTheShare() {
        // Everything is on NFS here, so the empty result for an empty name can only come from the
        // missing name.
        SetFileSystemProbe([](const QString&) { return TFileSystem{QStringLiteral("nfs4"), true}; });
        QVERIFY(TakeNetworkFileWarning(QString()).isEmpty());
        QVERIFY(!TakeNetworkFileWarning(m_folder->FilePath(QStringLiteral("a.dat"))).isEmpty());
    }

    void switchingToAFileOnTheShare_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("moveOffered");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("moved");
        QTest::newRow("open anyway") << mrOpenAnyway << false << int(TSwitchResult::Switched) << false;
        QTest::newRow("cancel") << mrCancel << false << int(TSwitchResult::Declined) << false;
        // The same answer as the row above, but with a third button on offer, which must not turn
        // a cancel into a move.
        QTest::newRow("escape") << mrCancel << true << int(TSwitchResult::Declined) << false;
        QTest::newRow("move") << mrMoveToServer << true << int(TSwitchResult::Switched) << true;
    }
    void switchingToAFileOnTheShare() {
        QFETCH(int, answer);
        QFETCH(bool, moveOffered);
        QFETCH(int, result);
        QFETCH(bool, moved);
        TfrmData& data = m_context.Data();
        const QString local = DataFile(QStringLiteral("local.dat"), false);
        const QString shared = DataFile(QStringLiteral("shared.dat"), true);
        QStringList movedFiles;
        if (moveOffered) {
            SetMoveToServerHandler([&](const QString& path) {
                // The file is already open when the handler runs. A failed check returns from the
                // lambda alone, so the path is not appended and the comparison of movedFiles fails
                // as well.
                QVERIFY(data.IsConnected());
                movedFiles.append(path);
            });
        }
        TPresetAnswers answers;
        // A local file opens without a question. It also gives a declined switch something to fall
        // back on.
        QVERIFY(OpenDataFile(data, local));
        QVERIFY(answers.Messages().isEmpty());
        answers.AddAnswer(answer);
        QCOMPARE(int(SwitchDatabase(data, shared)), result);
        QCOMPARE(answers.Messages().size(), 1);
        const TMessageRequest& warning = answers.Messages().first();
        QVERIFY(warning.Text.contains(QDir::toNativeSeparators(QFileInfo(shared).canonicalFilePath())));
        QVERIFY(warning.Text.contains(QStringLiteral("nfs4")));
        QCOMPARE(warning.Icon, mtWarning);
        QCOMPARE(warning.Buttons, mbOpenAnyway | mbCancel | (moveOffered ? mbMoveToServer : 0));
        QVERIFY(!warning.CheckText.isEmpty());
        // After a refusal the current name and the stored name must both still be the local
        // file's; after a move they are the shared one's, as this handler only records the path.
        const QString open = result == int(TSwitchResult::Switched) ? shared : local;
        QVERIFY(data.IsConnected());
        QCOMPARE(Global().DatabaseName, open);
        QCOMPARE(StoredDatabaseName(), open);
        QCOMPARE(movedFiles, moved ? QStringList{shared} : QStringList{});

        // Once per file and run: opening it again asks no more.
        QCOMPARE(SwitchDatabase(data, shared), TSwitchResult::Switched);
        // Still one, even in the rows that declined: having asked is what counts, not the answer,
        // so the second switch opens the file straight away.
        QCOMPARE(answers.Messages().size(), 1);
    }

    void silencedForTheFileInLaterRuns_data() {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("box ticked") << true;
        QTest::newRow("box not ticked") << false;
    }
    void silencedForTheFileInLaterRuns() {
        QFETCH(bool, ticked);
        const QString shared = DataFile(QStringLiteral("shared.dat"), true);
        const QString other = DataFile(QStringLiteral("other.dat"), true);
        {
            TPresetAnswers answers;
            answers.AddAnswer(mrOpenAnyway | (ticked ? mrChecked : 0));
            QCOMPARE(AskAboutNetworkFile(shared), TNetworkFileChoice::Open);
            QCOMPARE(answers.Messages().size(), 1);
        }
        // A new context stands for a new run and forgets which files were asked about; only the
        // ticked box carries over.
        TAppContext laterRun;
        TPresetAnswers answers;
        if (!ticked) {
            answers.AddAnswer(mrOpenAnyway);
        }
        QCOMPARE(AskAboutNetworkFile(shared), TNetworkFileChoice::Open);
        QCOMPARE(answers.Messages().size(), ticked ? 0 : 1);
        // Another file on the share is still warned of.
        answers.AddAnswer(mrCancel | mrChecked);
        QCOMPARE(AskAboutNetworkFile(other), TNetworkFileChoice::Cancel);
        // With the box ticked the count goes from 0 to 1, without it from 1 to 2: the tick for the
        // first file covers that file alone.
        QCOMPARE(answers.Messages().size(), ticked ? 1 : 2);
    }

    void startUpDeclinedAsksForAnotherFile() {
        const QString shared = DataFile(QStringLiteral("shared.dat"), true);
        const QString located = DataFile(QStringLiteral("located.dat"), false);
        TPresetAnswers answers;
        // Used in this order: cancel the warning, say yes to looking for another file, then pick
        // located.dat. That file is local and brings no third message.
        answers.AddAnswer(mrCancel);
        answers.AddAnswer(mrYes);
        answers.AddFileName(located);
        TfrmData& data = m_context.Data();
        // True although the file asked for was refused, so the name of the open file has to be
        // read from Global().
        QVERIFY(OpenDataFile(data, shared));
        QCOMPARE(Global().DatabaseName, located);
        QCOMPARE(answers.Messages().size(), 2);
        QCOMPARE(answers.Messages().first().Buttons & mbOpenAnyway, mbOpenAnyway);
        QVERIFY(answers.Messages().at(1).Text.contains(QDir::toNativeSeparators(shared)));
        QCOMPARE(answers.Messages().at(1).Buttons, mbYes | mbNo);
    }

    void toolWarnsOnStandardErrorAndGoesOn_data() {
        QTest::addColumn<bool>("onShare");
        QTest::newRow("on the share") << true;
        QTest::newRow("local") << false;
    }
    void toolWarnsOnStandardErrorAndGoesOn() {
        QFETCH(bool, onShare);
        const QString path = DataFile(QStringLiteral("tool.dat"), onShare);
        const auto run = [&path](const char* command, QString* out, QString* err) {
            QTextStream outStream(out);
            QTextStream errStream(err);
            const int code = RunCli(
                {QLatin1String(command), QStringLiteral("--language=en"), QStringLiteral("--file"), path},
                outStream, errStream);
            outStream.flush();
            errStream.flush();
            return code;
        };
        for (const char* command : {"info", "check"}) {
            QString out;
            QString err;
            // The warning does not change the exit code, and since both commands run in one
            // process, each has to warn afresh.
            QCOMPARE(run(command, &out, &err), 0);
            QVERIFY(!out.isEmpty());
            const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Counts lines holding both type and path, so a warning printed twice or broken over
            // two lines fails the test.
            const auto warnings = std::count_if(lines.cbegin(), lines.cend(), [&](const QString& line) {
                return line.contains(QStringLiteral("nfs4")) &&
                       line.contains(QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath()));
            });
            QCOMPARE(warnings, onShare ? 1 : 0);
        }
    }
};

QTEST_MAIN(TestNetworkFile)
#include "tst_networkfile.moc"
