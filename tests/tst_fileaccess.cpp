// What the program accepts as an input file and when two paths are one file.

#include "TestSupport.h"
#include "base/FileAccess.h"
#include "model/TAppContext.h"

#include <QFile>
#include <QTest>

#include <cerrno>

// Exercises the file helpers on real files in a temporary folder: reading under a size limit,
// recognising one file behind several paths, and wording system errors. Each test makes its own
// folder, so they can run in any order.
class TestFileAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputFiles_data();
    void inputFiles();
    void readsOnlyUpToTheLimit();
    void sameFile();
    void failureWords();

private:
    TAppContext m_context;
};

// The kind is either a keyword, for which the test prepares a path, or the path itself, as with
// /dev/zero, which goes to the reader unchanged.
void TestFileAccess::inputFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("words");
    QTest::newRow("a small file") << "file" << true << "";
    QTest::newRow("a folder") << "folder" << false << "is not a file";
    QTest::newRow("a device") << "/dev/zero" << false << "is not a file";
    QTest::newRow("missing") << "missing" << false << "does not exist";
    QTest::newRow("empty name") << "" << false << "No file was named";
    QTest::newRow("over the limit") << "large" << false << "too large";
}

void TestFileAccess::inputFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QFETCH(QString, words);
    TTestFolder folder;
    QString path = kind;
    if (kind == QLatin1String("file")) {
        path = folder.WriteFile(QStringLiteral("small.csv"), "name\nMilk\n");
    } else if (kind == QLatin1String("large")) {
        // 2000 bytes are twice the limit of 1000 that the reader is given below.
        path = folder.WriteFile(QStringLiteral("large.csv"), QByteArray(2000, 'x'));
    } else if (kind == QLatin1String("folder")) {
        path = folder.Path();
    } else if (kind == QLatin1String("missing")) {
        path = folder.FilePath(QStringLiteral("none.csv"));
    }
    QString error;
    QByteArray bytes;
    QCOMPARE(ReadInputFile(path, 1000, &bytes, &error), accepted);
    // Only a part of the message is compared, so its wording may change around these words.
    QVERIFY2(error.contains(words), qPrintable(error));
    if (accepted) {
        QCOMPARE(bytes, QByteArray("name\nMilk\n"));
    } else {
        // A refused file must leave nothing in the buffer, not even the bytes up to the limit.
        QVERIFY(bytes.isEmpty());
    }
}

// The limit is inclusive: a file of exactly 1000 bytes passes a limit of 1000 and arrives whole.
void TestFileAccess::readsOnlyUpToTheLimit() {
    TTestFolder folder;
    const QString path = folder.WriteFile(QStringLiteral("exact.csv"), QByteArray(1000, 'x'));
    QString error;
    QByteArray bytes;
    QVERIFY2(ReadInputFile(path, 1000, &bytes, &error), qPrintable(error));
    QCOMPARE(bytes.size(), 1000);
}

void TestFileAccess::sameFile() {
    TTestFolder folder;
    const QString data = folder.WriteFile(QStringLiteral("self.dat"), "x");
    const QString other = folder.WriteFile(QStringLiteral("other.dat"), "x");
    const QString link = folder.FilePath(QStringLiteral("link.dat"));
    QVERIFY(QFile::link(data, link));
    QVERIFY(IsSameFile(data, data));
    // A link and its target count as one file, and so does a path that takes a detour through
    // "/./". Comparing the path texts would miss both.
    QVERIFY(IsSameFile(link, data));
    QVERIFY(IsSameFile(folder.Path() + QStringLiteral("/./self.dat"), data));
    // Both files hold the same single byte, so equal contents do not make two paths one file.
    QVERIFY(!IsSameFile(other, data));
    // A path where no file exists yet is not the same as an existing one.
    QVERIFY(!IsSameFile(folder.FilePath(QStringLiteral("new.dat")), data));
    QVERIFY(!IsSameFile(QString(), data));
}

void TestFileAccess::failureWords() {
    QCOMPARE(SystemFailureWords(0), QString());
    QCOMPARE(SystemFailureWords(ENOSPC), QStringLiteral("the disk is full"));
    QCOMPARE(SystemFailureWords(EROFS), QStringLiteral("the disk is read-only"));
    // This error has no fixed wording here; the test asks only that some words are given for it.
    QVERIFY(!SystemFailureWords(EXDEV).isEmpty());
}

// Nothing here shows a window, so the main function without a GUI is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
