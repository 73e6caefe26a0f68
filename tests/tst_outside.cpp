// The main window and files from outside: the command line, files dropped on the window, the list of the
// data files opened last; and the window's size, place and page from one run to the next.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "base/TRecentFiles.h"
#include "data/DataFileFinder.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeRecord.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uImport.h"
#include "ui/main/StartOptions.h"
#include "ui/main/uMain.h"
#include "ui/main/uMainWindowState.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>

namespace {

// Reads the window's open list and not the table, so rows changed by direct SQL show here only
// after the list is refreshed.
QStringList ProductNames(TfrmData& data) {
    return Names(data.Lists().qryProduct, QStringLiteral("Product_Name"));
}

// The files that the File menu lists as opened last, in the menu's order (an entry whose caption is not its
// number and path shows as its caption).
QStringList ListedFiles(const QWidget* window) {
    QStringList files;
    for (int n = 1; n <= TRecentFiles::MaxFiles; ++n) {
        const auto* action = Find<QAction>(window, qPrintable(QStringLiteral("RecentFile%1").arg(n)));
        // Entries not in use are hidden, so a short history gives a short list.
        if (!action->isVisible()) {
            continue;
        }
        const QString file = action->data().toString();
        // The caption must be the number as its access key, then the path with the platform's
        // separators, such as "&1 " and the path.
        const bool captioned =
            action->text() == QStringLiteral("&%1 %2").arg(n).arg(QDir::toNativeSeparators(file));
        files << (captioned ? file : action->text());
    }
    return files;
}

} // namespace

// Each case starts with a main window open on main.dat, whose only product is Quince. Files reach
// the window through OpenFromOutside, a drop or the File menu, and the product names,
// Global().DatabaseName and the listed files then tell which data file is open. Modal windows are
// handled by callbacks that have to be set before the call that opens them.
class TestOutside : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("main.dat"));
        m_db->AddProduct(QStringLiteral("Quince"), 57, 0.4, 0.1, 15.3);
        m_person = m_db->AddPerson({.Name = "Ann"});
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        // Waits until the window is really on the screen, since the cases send it events and open
        // modal windows over it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() {
        // The window works on the database's data, so it has to go first.
        m_window.reset();
        m_db.reset();
    }

    void commandLineNamesAFileAndTheResourceCheck_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("checkResources");
        QTest::newRow("nothing") << QStringList{} << QString() << false;
        // The expected path has no "sub/.." left in it, so the name must be both made absolute and
        // cleaned.
        QTest::newRow("relative file") << QStringList{"sub/../menus.cbm"} << "menus.cbm" << false;
        QTest::newRow("check") << QStringList{"--check-resources"} << QString() << true;
        QTest::newRow("both") << QStringList{"--check-resources", "home.dat"} << "home.dat" << true;
    }
    void commandLineNamesAFileAndTheResourceCheck() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(bool, checkResources);
        // The first argument is the program's own name, as on a real command line, and must not be
        // taken for a file.
        const TStartOptions options = ReadStartOptions(QStringList{QStringLiteral("cibarium")} + arguments);
        // No file must stay an empty text; absoluteFilePath of an empty name would give the
        // current folder.
        QCOMPARE(options.File, file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file));
        QCOMPARE(options.CheckResources, checkResources);
    }

    // The exchange file named on the command line comes up in the import window, past its first page, and
    // the import reads that file.
    void exchangeFileOnTheCommandLineOpensTheImportWindow() {
        const QString file = m_db->Folder().FilePath(QStringLiteral("products.cbm"));
        QString error;
        QVERIFY2(TExchangeExport(m_db->Data()).Run(file, ExchangeProducts, 0, &error), qPrintable(error));
        // With the product gone from the table, only the import can bring Quince back. The SQL
        // goes past the open list, so the list is refreshed before it is checked.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProduct")));
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryProduct);
        QVERIFY(ProductNames(m_db->Data()).isEmpty());
        const QString current = QDir::currentPath();
        // The relative name has to be resolved against the folder current when the options are
        // read. The folder is set back at once, before a failing check could leave the case, and
        // the import below still finds the file because the path is absolute by then.
        QDir::setCurrent(m_db->Folder().Path());
        const TStartOptions options =
            ReadStartOptions({QStringLiteral("cibarium"), QStringLiteral("products.cbm")});
        QDir::setCurrent(current);

        TPresetAnswers answers;
        answers.AddAnswer(mrOk); // the counts of what was imported
        bool shown = false;
        // Set before OpenFromOutside, which returns only when the import window has closed. A
        // failed check in the callback leaves only the callback, so shown, set last, proves that
        // it ran to its end.
        WhenModal<TfrmImport>([&shown, file](TfrmImport* window) {
            QVERIFY(window != nullptr);
            QCOMPARE(Find<QLabel>(window, "panImportFile")->text(), QDir::toNativeSeparators(file));
            QVERIFY(Find<QWidget>(window, "pageDuplicates")->isVisible());
            Click(window, "cmdNext");
            Click(window, "cmdNext");
            shown = true;
        });
        m_window->OpenFromOutside(options.File);
        QVERIFY(shown);
        QCOMPARE(ProductNames(m_db->Data()), QStringList{QStringLiteral("Quince")});
    }

    void menuCycleFileAsksForThePerson() {
        const QString file = m_db->Folder().FilePath(QStringLiteral("cycle.cbm"));
        QString error;
        // The cycle belongs to a person, so the export is given the one made by init, and the
        // import has to ask whose it becomes.
        QVERIFY2(TExchangeExport(m_db->Data()).Run(file, ExchangeMenuCycle, m_person, &error),
                 qPrintable(error));
        bool asked = false;
        WhenModal<TfrmImport>([&asked](TfrmImport* window) {
            QVERIFY(window != nullptr);
            // Noted while the window is open and checked after the call, as the page is no longer
            // visible once the window has closed.
            asked = Find<QWidget>(window, "pagePerson")->isVisible();
            // Closing the window lets OpenFromOutside return; without it the case would hang.
            Click(window, "cmdCancel");
        });
        m_window->OpenFromOutside(file);
        QVERIFY(asked);
    }

    // A file that is not an exchange file is named as such, and the import window stays on its first page.
    void brokenExchangeFileStaysOnTheFirstPage() {
        const QString file = m_db->Folder().WriteFile(QStringLiteral("broken.cbm"), "a list of dishes");
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        bool onFirstPage = false;
        WhenModal<TfrmImport>([&onFirstPage](TfrmImport* window) {
            QVERIFY(window != nullptr);
            // The file is refused with a message, yet the import window still opens, so that
            // another file can be chosen in it.
            onFirstPage = Find<QWidget>(window, "pageFile")->isVisible();
            Click(window, "cmdCancel");
        });
        m_window->OpenFromOutside(file);
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("Invalid file format")));
        QVERIFY(onFirstPage);
    }

    void dataFileFromOutsideIsOpenedNamedAndListed() {
        const QString second = m_db->Folder().CopyTemplate(QStringLiteral("second.dat"));
        // Kale is only in the second file, so the product list shows which file the window really
        // reads.
        AddProductToFile(second, QStringLiteral("Kale"));
        m_window->OpenFromOutside(second);
        QCOMPARE(Global().DatabaseName, second);
        QCOMPARE(StoredDatabaseName(), second);
        QCOMPARE(ProductNames(m_db->Data()), QStringList{QStringLiteral("Kale")});
        // The title has the file's name without its folder, then the program's text number 57.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("second.dat – ") + LanguageText(57));
        // Newest first; the file opened by init is listed as well.
        QCOMPARE(ListedFiles(m_window.get()), (QStringList{second, m_db->Path()}));
    }

    // A file from another copy while an editor is open waits until the editor has closed.
    void aFileWaitsForTheModalWindow() {
        const QString second = m_db->Folder().CopyTemplate(QStringLiteral("second.dat"));
        QDialog editor(m_window.get());
        QString openWhileModal;
        // Runs inside editor.exec(). The name is noted after the request and before the editor
        // closes, so it shows whether the file was opened too early.
        WhenModal([this, second, &openWhileModal](QWidget* window) {
            QVERIFY(window != nullptr);
            m_window->OpenFromOutside(second);
            openWhileModal = Global().DatabaseName;
            window->close();
        });
        editor.exec();
        QCOMPARE(openWhileModal, m_db->Path());
        // The file is opened some time after exec has returned, from the event loop, so the name
        // is waited for and not compared at once.
        QTRY_COMPARE(Global().DatabaseName, second);
    }

    void fileThatCannotBeOpenedIsNamedAndTheOpenFileStays_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text") << "text";
        QTest::newRow("another database") << "database";
    }
    void fileThatCannotBeOpenedIsNamedAndTheOpenFileStays() {
        QFETCH(QString, kind);
        // For "missing" nothing is written at this path; the other kinds put a text or a database
        // without the program's tables there.
        QString path = m_db->Folder().FilePath(QStringLiteral("other.dat"));
        if (kind == QLatin1String("text")) {
            m_db->Folder().WriteFile(QStringLiteral("other.dat"), "shopping: bread, milk");
        } else if (kind == QLatin1String("database")) {
            RunOnFile(path, QStringLiteral("CREATE TABLE tblNotes (Note TEXT)"));
        }
        // Empty when there is no file. Compared again at the end, it shows that a failed opening
        // neither changes the file nor creates a missing one.
        const QByteArray before = QFile::exists(path) ? FileHash(path) : QByteArray();
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        m_window->OpenFromOutside(path);

        QCOMPARE(answers.Messages().size(), 1);
        const QString text = answers.Messages().first().Text;
        const QString message = LanguageText(470);
        // Only the part before the first placeholder can be compared as it stands, since the paths
        // are filled in after it.
        QVERIFY2(text.startsWith(message.left(message.indexOf(QStringLiteral("%1")))), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));
        // The message names the file that stays open as well as the one that failed.
        QVERIFY(text.contains(QDir::toNativeSeparators(m_db->Path())));
        QCOMPARE(Global().DatabaseName, m_db->Path());
        QCOMPARE(StoredDatabaseName(), m_db->Path());
        QCOMPARE(ProductNames(m_db->Data()), QStringList{QStringLiteral("Quince")});
        QVERIFY(!ListedFiles(m_window.get()).contains(path));
        QCOMPARE(QFile::exists(path) ? FileHash(path) : QByteArray(), before);
    }

    void dropsOfOneDataOrExchangeFileAreTaken_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("taken");
        QTest::newRow("data file") << QStringList{"second.dat"} << true;
        // The upper-case ending must be recognised like the lower-case one.
        QTest::newRow("exchange file") << QStringList{"products.CBM"} << true;
        QTest::newRow("other file") << QStringList{"notes.txt"} << false;
        // Each of the two would be taken alone; together they are refused, as only one file can be
        // opened.
        QTest::newRow("two files") << QStringList{"second.dat", "products.CBM"} << false;
    }
    void dropsOfOneDataOrExchangeFileAreTaken() {
        QFETCH(QStringList, files);
        QFETCH(bool, taken);
        const QString second = m_db->Folder().CopyTemplate(QStringLiteral("second.dat"));
        const QString exchange = m_db->Folder().FilePath(QStringLiteral("products.CBM"));
        QString error;
        QVERIFY2(TExchangeExport(m_db->Data()).Run(exchange, ExchangeProducts, 0, &error), qPrintable(error));
        QList<QUrl> urls;
        for (const QString& file : files) {
            urls << QUrl::fromLocalFile(m_db->Folder().FilePath(file));
        }
        QMimeData data;
        data.setUrls(urls);
        const QPoint centre = m_window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent hands the event straight to the window and returns when it has been handled,
        // so the answer can be read from the event itself.
        QApplication::sendEvent(m_window.get(), &enter);
        QCOMPARE(enter.isAccepted(), taken);
        // A refused drag gets no drop, so the case ends here.
        if (!taken) {
            return;
        }

        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &drop);
        QVERIFY(drop.isAccepted());
        if (files.first() == QLatin1String("second.dat")) {
            QTRY_COMPARE(Global().DatabaseName, second);
            return;
        }
        QString imported;
        // Set only after the drop, which works because the import window opens later, from the
        // event loop that QTRY_COMPARE runs. Were it opened while the drop is handled, sendEvent
        // would wait for a window that nothing closes.
        WhenModal<TfrmImport>([&imported](TfrmImport* window) {
            QVERIFY(window != nullptr);
            imported = Find<QLabel>(window, "panImportFile")->text();
            Click(window, "cmdCancel");
        });
        QTRY_COMPARE(imported, QDir::toNativeSeparators(exchange));
    }

    void fileMenuListsTheFiveDataFilesOpenedLast() {
        // Kept in the order the menu should have, newest first. After the loop it holds file6 to
        // file1 and then main.dat, seven in all, of which the menu shows file6 to file2.
        QStringList opened{m_db->Path()};
        for (int n = 1; n <= 6; ++n) {
            opened.prepend(m_db->Folder().CopyTemplate(QStringLiteral("file%1.dat").arg(n)));
            m_window->OpenFromOutside(opened.first());
        }
        QCOMPARE(ListedFiles(m_window.get()), opened.mid(0, 5));

        // Choosing one opens it and puts it first.
        Find<QAction>(m_window.get(), "RecentFile3")->trigger();
        // The third entry is file4. Moved to the front, it leaves file4, file6, file5, file3,
        // file2.
        QCOMPARE(Global().DatabaseName, opened[2]);
        opened.move(2, 0);
        QCOMPARE(ListedFiles(m_window.get()), opened.mid(0, 5));

        // One that is gone is named and taken off the list.
        QVERIFY(QFile::remove(opened[1]));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        // The second entry is now file6, just deleted. It is reported, and file4 stays open.
        Find<QAction>(m_window.get(), "RecentFile2")->trigger();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(Global().DatabaseName, opened[0]);
        opened.removeAt(1);
        // Four are left, file4, file5, file3 and file2: file1 fell off the list earlier and does
        // not come back to fill the gap.
        QCOMPARE(ListedFiles(m_window.get()), opened.mid(0, 4));
    }

    void firstSizeFitsTheScreen_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        // The size is 1100 x 720, but at most nine tenths of the room each way, rounded down. For
        // 1366 x 728 the height becomes 655 (from 655.2); for 1024 x 600 both shrink, to 921 x
        // 540.
        QTest::newRow("large screen") << QSize(1920, 1050) << QSize(1100, 720);
        QTest::newRow("wide, low screen") << QSize(1366, 728) << QSize(1100, 655);
        QTest::newRow("small screen") << QSize(1024, 600) << QSize(921, 540);
        // Nine tenths would be 720 x 513. An empty size says that the window does not fit, and the
        // first showing then maximises it.
        QTest::newRow("no room") << QSize(800, 570) << QSize();
    }
    void firstSizeFitsTheScreen() {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(FirstWindowSize(available, m_window->minimumSize()), size);
    }

    void firstShowingIsCentredOnTheScreen() {
        TfrmMain window(m_db->Data());
        window.ShowFirstTime();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const QSize size = FirstWindowSize(available.size(), window.minimumSize());
        if (size.isEmpty()) {
            QVERIFY(window.isMaximized());
        } else {
            QCOMPARE(window.size(), size);
            // Centres fall on whole pixels, so an odd difference in size may put them one pixel
            // apart.
            QVERIFY((window.geometry().center() - available.center()).manhattanLength() <= 1);
        }
        QCOMPARE(window.CurrentPage(), PageWelcome);
    }

    void windowComesBackAsItWasLeft_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("page");
        QTest::newRow("normal, recipes") << false << PageRecipes;
        QTest::newRow("maximised, calendar") << true << PageCalendar;
    }
    void windowComesBackAsItWasLeft() {
        QFETCH(bool, maximised);
        QFETCH(int, page);
        // The window of init goes first, so that the two windows below are the only ones, one
        // after the other.
        m_window.reset();
        const QRect placed(QPoint(30, 40), QSize(900, 600));
        // The rectangle has to fit wholly, or the window system could move or shrink it and the
        // comparison would say nothing about what was kept.
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(placed)) {
            QSKIP("The screen has no room to place the window (the test's run gives it a large one).");
        }
        QRect normal;
        {
            TfrmMain window(m_db->Data());
            window.ShowFirstTime();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // On a small screen the first showing may have maximised the window, and a place can
            // be given only to a normal one.
            window.showNormal();
            window.setGeometry(placed);
            if (maximised) {
                window.showMaximized();
            }
            window.cmdClick(page);
            // The window system may change the state with a delay, so it is waited for before the
            // geometry is read.
            QTRY_COMPARE(window.isMaximized(), maximised);
            normal = window.normalGeometry();
            QVERIFY(window.close());
        }
        TfrmMain window(m_db->Data());
        window.ShowFirstTime();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.CurrentPage(), page);
        QTRY_COMPARE(window.isMaximized(), maximised);
        // A maximised window's geometry is that of the filled screen, so the place is compared
        // only for a normal one.
        if (!maximised) {
            QCOMPARE(window.geometry(), normal);
        }
    }

private:
    // Declared before the window, so that the window is destroyed first even without cleanup.
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
    int m_person = 0;
};

// Makes the QApplication that windows, drops and modal loops need.
QTEST_MAIN(TestOutside)
#include "tst_outside.moc"
