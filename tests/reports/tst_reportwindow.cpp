// The report preview: opening zoom, zoom buttons, page turning, one preview at a time, refusals, saving as
// PDF, and the print commands of the windows that open it.

#include "GuiTestSupport.h"
#include "ReportFixture.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TPresetAnswers.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"
#include "model/TMealMenu.h"
#include "model/WeekReport.h"
#include "ui/common/TCataloguePage.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/uRecipe.h"
#include "ui/reports/TReportProgressDialog.h"
#include "ui/reports/uReportBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// What a preview showed.
struct TShown {
    // Stays false, with both texts empty, when no preview was read, so a test can tell a refused
    // report from one that opened with little in it.
    bool Opened = false;
    QString Title;
    // The text after PlainLines, so a check may span lines, as "Diet advice\nAdam" does.
    QString Text;
};

// Runs the action and reads and closes the preview that it opens.
TShown PreviewOf(const std::function<void()>& action) {
    TShown shown;
    // The reader is set up before the action runs, because the action comes back only after the
    // preview has been closed, and it is the reader that closes it.
    WhenModal<TfrmReportBuilder>([&shown](TfrmReportBuilder* preview) {
        if (preview != nullptr) {
            // Title and text are copied out before the preview is rejected; the tests work on
            // these copies when the window is gone.
            shown = {true, preview->Report().Title, PlainLines(preview->Report().PlainText())};
            preview->reject();
        }
    });
    action();
    // The reader writes into a local of this function, so a reader still waiting has to get its
    // turn before the function returns.
    QCoreApplication::processEvents(); // no preview: the reader finds none
    return shown;
}

// The lines of the text that are names of the list, in their order.
QStringList NamesIn(const QString& text, const QStringList& names) {
    // A line counts only when it equals a name as a whole: "Carrot juice" is not taken for
    // "Carrot". A name printed twice is found twice, so a comparison with the page's rows also
    // notices repeated rows.
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (names.contains(line)) {
            found << line;
        }
    }
    return found;
}

} // namespace

// The test framework calls init and cleanup around each data row, not just around each method, so
// rows of one table do not see each other's fixture. A failed QVERIFY or QCOMPARE returns from the
// test method at once; whatever has to be put back regardless belongs in cleanup.
class TestReportWindow : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private:
    // Made anew in init and destroyed in cleanup. It owns the database whose folder the tests
    // write their files into.
    std::unique_ptr<TReportFixture> m_fixture;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_fixture = std::make_unique<TReportFixture>(); }
    void cleanup() {
        // The program folder is a setting of the whole process. It is reset here as well as in the
        // test that changes it, because a failed check there leaves the method early, and it is
        // reset before the fixture whose folder it may point to is destroyed.
        Paths::SetProgramFolder(QString());
        m_fixture.reset();
    }

    // The reports that print nutrients offer every nutrient: the preview shows them on a page of its own as
    // soon as it is asked, and the next preview remembers the choice.
    void allNutrientsIsAnOptionOfTheReportsWithNutrients_data() {
        // Caption and heading are filled only for the reports that offer the option; the test
        // returns before it reads them for the others.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        // The caption holds the ampersand that marks the shortcut letter on the check box; the
        // heading is the same wording as it is printed, without it.
        QTest::newRow("recipe, English") << ReportRecipe << 1 << true << "&All nutrients"
                                         << "All nutrients";
        QTest::newRow("recipe, Polish") << ReportRecipe << 2 << true << "&Wszystkie składniki odżywcze"
                                        << "Wszystkie składniki odżywcze";
        QTest::newRow("menu") << ReportMenu << 1 << true << "&All nutrients"
                              << "All nutrients";
        QTest::newRow("week") << ReportWeek << 1 << true << "&All nutrients"
                              << "All nutrients";
        // These two rows check the opposite: the box exists in the window but is hidden.
        QTest::newRow("product list") << ReportProductList << 1 << false << QString() << QString();
        QTest::newRow("shopping") << ReportShopping << 1 << false << QString() << QString();
    }
    // Three windows are prepared in turn: the first switches the option on, the second finds it on
    // and switches it off, the third finds it off. So both directions are shown to be remembered,
    // and the option ends switched off.
    void allNutrientsIsAnOptionOfTheReportsWithNutrients() {
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(bool, offered);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        m_fixture->SetLanguage(language);
        // Done for each row, whatever its report, with the fixture's person and the date of its
        // menu; the week row renders from it.
        QVERIFY(PrepareWeekReport(m_fixture->Database().Data(), m_fixture->PersonSeq(),
                                  TReportFixture::MenuDate));
        QString error;
        TfrmReportBuilder window;
        QVERIFY2(window.Prepare(number, m_fixture->RecipeSeq(), &error), qPrintable(error));
        auto* box = Find<QCheckBox>(&window, "chkAllNutrients");
        // The window is not shown in this test, so isVisible would be false for any of its
        // children. isHidden is true only for a box that was itself hidden, which is what is asked
        // here.
        QCOMPARE(!box->isHidden(), offered);
        if (!offered) {
            return;
        }
        QCOMPARE(box->text(), caption);
        auto* viewer = Find<QPrintPreviewWidget>(&window, "ppViewer");
        // Counted while the option is still off, as the base for the comparison after the click: 2
        // pages before must become 3.
        const int pages = viewer->pageCount();
        QVERIFY(!box->isChecked());
        QVERIFY(!window.Report().PlainText().contains(heading));
        // The click alone has to renew the report and the viewer's pages; Prepare is not called
        // again before the two checks.
        box->click();
        QVERIFY(window.Report().PlainText().contains(heading));
        QCOMPARE(viewer->pageCount(), pages + 1);

        // The first window still exists here, so the choice has to be stored when the box is
        // clicked and not when the window closes.
        TfrmReportBuilder next;
        QVERIFY2(next.Prepare(number, m_fixture->RecipeSeq(), &error), qPrintable(error));
        QVERIFY(Find<QCheckBox>(&next, "chkAllNutrients")->isChecked());
        QVERIFY(next.Report().PlainText().contains(heading));
        // Switching off is checked in the same way: first in this preview, then in a further one.
        Find<QCheckBox>(&next, "chkAllNutrients")->click();
        QVERIFY(!next.Report().PlainText().contains(heading));
        TfrmReportBuilder last;
        QVERIFY2(last.Prepare(number, m_fixture->RecipeSeq(), &error), qPrintable(error));
        QVERIFY(!Find<QCheckBox>(&last, "chkAllNutrients")->isChecked());
    }

    void thePreviewOpensAtTheZoomOfItsReport_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("button");
        // The viewer's mode goes through the table as an int, so the enumeration need not be known
        // to the test data's type system; the test compares it as an int too.
        QTest::addColumn<int>("zoomMode");
        // The product and recipe lists open at page width, the other reports of this table at
        // actual size.
        QTest::newRow("product list")
            << ReportProductList << QStringLiteral("cmdPageWidth") << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("recipe list") << ReportRecipeList << QStringLiteral("cmdPageWidth")
                                     << int(QPrintPreviewWidget::FitToWidth);
        QTest::newRow("recipe") << ReportRecipe << QStringLiteral("cmd100Percent")
                                << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("menu") << ReportMenu << QStringLiteral("cmd100Percent")
                              << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("shopping") << ReportShopping << QStringLiteral("cmd100Percent")
                                  << int(QPrintPreviewWidget::CustomZoom);
        QTest::newRow("dietician") << ReportDietician << QStringLiteral("cmd100Percent")
                                   << int(QPrintPreviewWidget::CustomZoom);
    }

    // Button, mode and page label are compared before the window is shown, so Prepare alone must
    // have set them. Where the first page stands can be measured only afterwards, when the view
    // has its real size.
    void thePreviewOpensAtTheZoomOfItsReport() {
        QFETCH(int, number);
        QFETCH(QString, button);
        QFETCH(int, zoomMode);
        TfrmReportBuilder window;
        QString error;
        QVERIFY2(window.Prepare(number, m_fixture->RecipeSeq(), &error), qPrintable(error));
        auto* viewer = Find<QPrintPreviewWidget>(&window, "ppViewer");
        QCOMPARE(int(viewer->zoomMode()), zoomMode);
        // CustomZoom only says that a factor is in force, not which one, so actual size needs the
        // factor as well. For page width the factor follows from the window's size and is not
        // compared.
        if (zoomMode == QPrintPreviewWidget::CustomZoom) {
            QCOMPARE(viewer->zoomFactor(), 1.0);
        }
        // Compares each of the three buttons with the expected name, so exactly one may be
        // checked.
        for (const char* zoom : {"cmdFullPage", "cmdPageWidth", "cmd100Percent"}) {
            QCOMPARE(Find<QToolButton>(&window, zoom)->isChecked(), QLatin1String(zoom) == button);
        }
        QVERIFY(viewer->pageCount() >= 1);
        QCOMPARE(Find<QLabel>(&window, "panPage")->text(), QStringLiteral("1 / %1").arg(viewer->pageCount()));
        QCOMPARE(window.windowTitle(), LanguageTextPlain(346));
        // Shown, it starts at the top of the first page.
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets the event loop run a little longer, so that scrolling queued by the showing is done
        // before the position is measured.
        QTest::qWait(20);
        // The preview widget offers no access to the graphics view it draws its pages in, so the
        // view is looked up by its type.
        auto* view = viewer->findChild<QGraphicsView*>();
        // Starts far below any page, so the first top-level item replaces it. The scene does not
        // list its items by page, hence the search for the smallest top.
        qreal firstTop = 1e9;
        for (const QGraphicsItem* item : view->scene()->items()) {
            // Items with a parent are parts of another item; the pages are looked for among those
            // without one.
            if (item->parentItem() == nullptr) {
                firstTop = std::min(firstTop, item->sceneBoundingRect().top());
            }
        }
        // Converted from the scene to the viewport's pixels, where 0 is the upper edge. With a
        // viewport 500 high, 0 to 49 passes; a negative value means the page's top is scrolled out
        // of sight.
        const int top = view->mapFromScene(QPointF(0, firstTop)).y();
        QVERIFY2(top >= 0 && top < view->viewport()->height() / 10, qPrintable(QString::number(top)));
        QCOMPARE(Find<QAbstractButton>(&window, "cmdPrintRecipeList")->text(), LanguageText(8));
        QCOMPARE(Find<QAbstractButton>(&window, "cmdCancel")->text(), LanguageText(193));
    }

    // The shopping list opens at actual size, so the order full page, page width, actual size
    // makes each click a real change, and the last one has to bring back the factor 1.0 instead of
    // merely keeping it.
    void theZoomButtonsAreOneGroup() {
        TfrmReportBuilder window;
        QString error;
        QVERIFY(window.Prepare(ReportShopping, 0, &error));
        auto* viewer = Find<QPrintPreviewWidget>(&window, "ppViewer");
        auto* fullPage = Find<QToolButton>(&window, "cmdFullPage");
        auto* pageWidth = Find<QToolButton>(&window, "cmdPageWidth");
        auto* actual = Find<QToolButton>(&window, "cmd100Percent");
        fullPage->click();
        QCOMPARE(viewer->zoomMode(), QPrintPreviewWidget::FitInView);
        // All three states are compared after each click: a button that stayed down beside the new
        // one would fail here.
        QVERIFY(fullPage->isChecked() && !pageWidth->isChecked() && !actual->isChecked());
        pageWidth->click();
        QCOMPARE(viewer->zoomMode(), QPrintPreviewWidget::FitToWidth);
        QVERIFY(!fullPage->isChecked() && pageWidth->isChecked() && !actual->isChecked());
        actual->click();
        QCOMPARE(viewer->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(viewer->zoomFactor(), 1.0);
        QVERIFY(!fullPage->isChecked() && !pageWidth->isChecked() && actual->isChecked());
    }

    void pagesTurnOneAtATime() {
        // Enough rows for at least three pages. With fewer, the page after the first would already
        // be the last, and cmdNext and cmdLast could not be told apart.
        for (int i = 0; i < 120; ++i) {
            m_fixture->Database().AddProduct(QStringLiteral("Product %1").arg(i), 100, 1, 1, 1);
        }
        m_fixture->SetLanguage(1);
        TfrmReportBuilder window;
        QString error;
        QVERIFY(window.Prepare(ReportProductList, 0, &error));
        auto* viewer = Find<QPrintPreviewWidget>(&window, "ppViewer");
        auto* position = Find<QLabel>(&window, "panPage");
        const int pages = viewer->pageCount();
        QVERIFY(pages >= 3);
        // Clicks a button and tells whether the viewer now shows the given page, counted from 1.
        // With three pages the calls below go 1, 2, 3, 3, 2, 1.
        const auto click = [&window](const char* name, int page) {
            Find<QToolButton>(&window, name)->click();
            return Find<QPrintPreviewWidget>(&window, "ppViewer")->currentPage() == page;
        };
        QVERIFY(click("cmdPrevious", 1)); // nothing before the first page
        QVERIFY(click("cmdNext", 2));
        // The label is compared after a step and again after the return to the first page, so it
        // must follow the viewer and not just be set at the opening.
        QCOMPARE(position->text(), QStringLiteral("2 / %1").arg(pages));
        QVERIFY(click("cmdLast", pages));
        QVERIFY(click("cmdNext", pages)); // nothing after the last page
        QVERIFY(click("cmdPrevious", pages - 1));
        QVERIFY(click("cmdFirst", 1));
        QCOMPARE(position->text(), QStringLiteral("1 / %1").arg(pages));
    }

    void onlyOnePreviewIsOpenAtATime() {
        TPresetAnswers answers; // no question may be asked
        QString firstText;
        // Starts as true, so the test fails if the reader below does not run and the second call
        // is not made.
        bool second = true;
        // Runs while ShowReport(ReportMenu, 0) further down is still waiting for its preview,
        // which is the only moment at which a second request meets an open one.
        WhenModal<TfrmReportBuilder>([&firstText, &second](TfrmReportBuilder* first) {
            if (first == nullptr) {
                return;
            }
            firstText = PlainLines(first->Report().PlainText());
            // Should a second preview open all the same, it is closed so that the test goes on.
            WhenModal<TfrmReportBuilder>([first](TfrmReportBuilder* other) {
                // When no second preview opens, this reader may be handed the first one or none;
                // both are left alone, as the first is closed by the outer reader.
                if (other != nullptr && other != first) {
                    other->reject();
                }
            });
            // Has to return false without waiting. Only then does the outer reader go on and close
            // the first preview.
            second = ShowReport(ReportShopping, 0);
            first->reject();
        });
        // True although the preview is closed by reject: the result says that the report was
        // shown, not how its window was left.
        QVERIFY(ShowReport(ReportMenu, 0));
        // Gives the inner reader its turn if it is still waiting, before the checks go on.
        QCoreApplication::processEvents();
        QVERIFY(firstText.contains(QStringLiteral("Day menu")));
        QVERIFY(!second);
        // Once it is closed, the next one opens.
        QVERIFY(PreviewOf([] { ShowReport(ReportShopping, 0); }).Text.contains(QStringLiteral("Porridge")));
    }

    void aReportThatCannotBeShownIsToldToTheUser_data() {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QString>("message");
        // An empty definition means that no file is written at all.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Cannot find report definition file");
        // The section is opened and not closed, so the template cannot be read to its end. The
        // message must name the file, so that the user knows which one is meant.
        QTest::newRow("broken") << QByteArray("<html>{{#Shopping}}</html>")
                                << QStringLiteral("repShoppingENG.html");
    }

    void aReportThatCannotBeShownIsToldToTheUser() {
        QFETCH(QByteArray, definition);
        QFETCH(QString, message);
        const TTestFolder& folder = m_fixture->Database().Folder();
        // Made for both rows, so in the missing case the folder is there and only the template is
        // absent.
        QDir(folder.Path()).mkdir(QStringLiteral("Reports"));
        if (!definition.isEmpty()) {
            folder.WriteFile(QStringLiteral("Reports/repShoppingENG.html"), definition);
        }
        // From here on the templates are looked for in the test's own folder instead of the usual
        // place.
        Paths::SetProgramFolder(folder.Path());
        TPresetAnswers answers;
        // One answer for the one message that is expected; the count is compared below.
        answers.AddAnswer(mrOk);
        // Starts as true, so the false that is checked can come only from ShowReport.
        bool shown = true;
        QVERIFY(!PreviewOf([&shown] { shown = ShowReport(ReportShopping, 0); }).Opened);
        QVERIFY(!shown);
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY2(answers.Messages().first().Text.contains(message),
                 qPrintable(answers.Messages().first().Text));
        QCOMPARE(answers.Messages().first().Icon, mtError);
        // The program goes on: with the templates back the report opens.
        Paths::SetProgramFolder(QString());
        QVERIFY(PreviewOf([] { ShowReport(ReportShopping, 0); }).Opened);
    }

    // Cancelled while its pages are prepared, the preview does not open and nothing is told to the user.
    void aCancelledPreviewDoesNotOpen() {
        {
            // Puts the 400 rows into one commit. The block ends the transaction before the report
            // reads the products.
            TTransaction transaction(m_fixture->Database().Data());
            for (int i = 0; i < 400; ++i) {
                m_fixture->Database().AddProduct(QStringLiteral("Product %1").arg(i), 100, 1, 1, 1);
            }
            QVERIFY(transaction.Commit());
        }
        m_fixture->SetLanguage(1);
        TPresetAnswers answers;
        // The progress shows at once and is cancelled when it is there.
        const int showAfter = std::exchange(TReportProgressDialog::ShowAfter(), 0);
        bool cancelled = false;
        QTimer watch;
        // A timer with interval 0 fires whenever the event loop is otherwise idle, so it also runs
        // while ShowReport is busy with its dialog. The dialog is made inside that call, and the
        // test can reach it only as the active modal widget.
        QObject::connect(&watch, &QTimer::timeout, [&cancelled] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // The flag keeps it to one cancel and later proves that the progress really appeared.
            if (progress != nullptr && !cancelled) {
                progress->cancel();
                cancelled = true;
            }
        });
        watch.start(0);
        // A preview that opened anyway is closed, and the check below fails.
        QTimer closer;
        // Without this a preview that opened would wait for a user, and the test would hang
        // instead of failing.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* preview = qobject_cast<TfrmReportBuilder*>(QApplication::activeModalWidget())) {
                preview->reject();
            }
        });
        closer.start(0);
        const bool shown = ShowReport(ReportProductList, 0);
        // Both timers must stop before the last preview of this test: the closer would reject that
        // one too, possibly before its text is read.
        watch.stop();
        closer.stop();
        // Put back before the first check, because a failed check leaves the method and the later
        // tests would keep the delay of 0.
        TReportProgressDialog::ShowAfter() = showAfter;
        // Comes first: without a cancelled progress, a preview that did not open would prove
        // nothing about cancelling.
        QVERIFY(cancelled);
        QVERIFY(!shown);
        QCOMPARE(answers.Messages().size(), 0);
        // Not cancelled, it opens.
        QVERIFY(PreviewOf([] { ShowReport(ReportProductList, 0); }).Opened);
    }

    void savingAsPdf_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("written");
        // The number of messages is used twice: as many answers are queued, and as many messages
        // must have been shown.
        QTest::addColumn<int>("messages");
        QTest::newRow("chosen") << QStringLiteral("list.pdf") << true << 0;
        // An empty name stands for a file dialog that the user cancelled: nothing is written and
        // nothing is told.
        QTest::newRow("cancelled") << QString() << false << 0;
        // The folders in this path do not exist, so the file cannot be created and the user gets
        // one message.
        QTest::newRow("cannot be written") << QStringLiteral("no/such/folder/list.pdf") << false << 1;
    }

    void savingAsPdf() {
        QFETCH(QString, fileName);
        QFETCH(bool, written);
        QFETCH(int, messages);
        TfrmReportBuilder window;
        QString error;
        QVERIFY(window.Prepare(ReportShopping, 0, &error));
        // An empty name stays empty; joined to the folder it would become a path and no longer
        // mean cancelled.
        const QString path =
            fileName.isEmpty() ? QString() : m_fixture->Database().Folder().FilePath(fileName);
        TPresetAnswers answers;
        // The file name is queued before the click, as the click asks for it at once.
        answers.AddFileName(path);
        for (int i = 0; i < messages; ++i) {
            answers.AddAnswer(mrOk);
        }
        Find<QAbstractButton>(&window, "cmdSavePdf")->click();
        QCOMPARE(answers.FileRequests().size(), 1);
        const TOpenFileRequest& request = answers.FileRequests().first();
        // Tells a request to save from one to open a file, as both kinds use the same request
        // type.
        QVERIFY(request.Save);
        QCOMPARE(request.FileName, QStringLiteral("Shopping list.pdf"));
        QCOMPARE(request.DefaultSuffix, QStringLiteral("pdf"));
        QCOMPARE(answers.Messages().size(), messages);
        // For the cancelled row the path is empty, and such a file does not exist, which agrees
        // with the expected false.
        QFile file(path);
        QCOMPARE(file.exists(), written);
        if (written) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A PDF begins with these five bytes, so an empty file or one of another kind is not
            // accepted.
            QCOMPARE(file.read(5), QByteArray("%PDF-"));
        }
    }

    void theListAndPagePrintCommandsOpenTheirReports_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        // The expected texts run over line ends, so neighbouring values must appear together and
        // in this order. One without a line end at its close, such as the recipe's, also fits a
        // longer last line.
        QTest::newRow("products") << QStringLiteral("cmdPrintProductList")
                                  << QStringLiteral("Product list\n");
        QTest::newRow("recipes") << QStringLiteral("cmdPrintRecipeList")
                                 << QStringLiteral("Carrot soup\n4\n5");
        QTest::newRow("calendar") << QStringLiteral("cmdPrintCalendarList")
                                  << QStringLiteral("Daily totals\n400\n30\n15\n55");
        QTest::newRow("shopping") << QStringLiteral("cmdPrintShoppingList")
                                  << QStringLiteral("300 g\nPorridge");
    }

    void theListAndPagePrintCommandsOpenTheirReports() {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        TfrmMain window(m_fixture->Database().Data());
        // The date is chosen in the calendar and the menu of that day is loaded, so that the
        // calendar's and the shopping list's commands have rows to print.
        Find<QCalendarWidget>(window.CalendarPage(), "Calendar")->setSelectedDate(TReportFixture::MenuDate);
        window.CalendarPage()->ShowMenu(TReportFixture::MenuDate);
        // Searched in the whole window, because the four buttons belong to different pages. The
        // window is not shown, hence isHidden and not isVisible in the next check.
        auto* print = window.findChild<QAbstractButton*>(button);
        QVERIFY(!print->isHidden()); // offered: the list has rows
        // The menu tables are filled again by the command: empty them first.
        QVERIFY(m_fixture->Database().Data().RunSQL(QStringLiteral("DELETE FROM tblMenuReport")));
        const TShown shown = PreviewOf([print] { print->click(); });
        QVERIFY(shown.Opened);
        QVERIFY2(shown.Text.contains(expected), qPrintable(shown.Text));
    }

    void theListReportsPrintTheRowsTheirPageShows_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("energy");
        QTest::addColumn<QString>("print");
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("text");
        // Includes names that the search leaves out. NamesIn needs them all, or a row that was
        // printed without being on the page would go unnoticed.
        QTest::addColumn<QStringList>("names"); // every name of the list
        // The letter c occurs in "Apple juice", "Carrot" and "Carrot juice" but not in "Milk" or
        // "Porridge", so the search drops some rows and keeps several. In the recipes' row "soup"
        // fits two of three names.
        QTest::newRow("products") << PageProducts << "page_Products"
                                  << "txtSearchProduct"
                                  << "lblProduct_Kcal"
                                  << "cmdPrintProductList" << ReportProductList << "Product_Name"
                                  << "c"
                                  << QStringList{"Apple juice", "Carrot", "Carrot juice", "Milk", "Porridge"};
        QTest::newRow("recipes") << PageRecipes << "page_Recipes"
                                 << "txtSearchRecipe"
                                 << "lblRecipe_Kcal"
                                 << "cmdPrintRecipeList" << ReportRecipeList << "Recipe_Name"
                                 << "soup" << QStringList{"Apple pie", "Beetroot soup", "Carrot soup"};
    }

    // The order of rows is taken from the page itself and not written down in the table. The
    // printed names must equal it twice: in the preview that the page's button opens, and in a
    // report rendered from the handed keys after the shared list has changed.
    void theListReportsPrintTheRowsTheirPageShows() {
        QFETCH(int, tag);
        QFETCH(QString, page);
        QFETCH(QString, search);
        QFETCH(QString, energy);
        QFETCH(QString, print);
        QFETCH(int, report);
        QFETCH(QString, nameField);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // The additional rows make sure that the search leaves at least two, since the order of a
        // single row says nothing.
        m_fixture->AddRecipe(QStringLiteral("Beetroot soup"), 2, 400, 50, 1, 1, 10);
        m_fixture->AddRecipe(QStringLiteral("Apple pie"), 8, 800, 250, 3, 12, 30);
        m_fixture->Database().AddProduct(QStringLiteral("Carrot juice"), 60, 1, 0.1, 14);
        TfrmData& data = m_fixture->Database().Data();
        // The new rows went straight into the database; the shared lists have to be read again
        // before the window shows them.
        data.RefreshDataSet(data.Lists().qryProduct);
        data.RefreshDataSet(data.Lists().qryRecipe);
        TfrmMain window(data);
        Show(window);
        window.cmdClick(tag);
        auto* list = Find<TCataloguePage>(&window, qPrintable(page));
        // Narrowed by the search and sorted by energy, the most first.
        auto* searchBox = Find<QLineEdit>(list, qPrintable(search));
        // The keys are sent to the box one by one, as if typed, so the page narrows its list
        // through its own handling of input.
        searchBox->setFocus();
        QTest::keyClicks(searchBox, text);
        auto* energyCaption = Find<QWidget>(list, qPrintable(energy));
        // Two clicks, since the second one changes the order that the first one set.
        QTest::mouseClick(energyCaption, Qt::LeftButton);
        QTest::mouseClick(energyCaption, Qt::LeftButton);
        const QAbstractItemModel* rows = list->Grid()->model();
        QStringList pageNames;
        // The name stands in column 0 of both grids.
        for (int row = 0; row < rows->rowCount(); ++row) {
            pageNames << rows->index(row, 0).data().toString();
        }
        QStringList byName = pageNames;
        byName.sort();
        // Checks the test's own premise: fewer rows than exist and not in the order of their
        // names. Otherwise a report that ignored the page's search or sorting would pass. With
        // three recipes this means exactly two rows.
        QVERIFY2(pageNames.size() >= 2 && pageNames.size() < names.size() && pageNames != byName,
                 qPrintable(pageNames.join(QLatin1Char(','))));

        QList<int> handed;
        // Listens beside the window's own handling of the signal and keeps the keys that the page
        // hands over, in their order; the first argument is not needed.
        connect(list, &TCataloguePage::PrintClicked, this,
                [&handed](int, const QList<int>& shownKeys) { handed = shownKeys; });
        auto* button = Find<QAbstractButton>(list, qPrintable(print));
        const TShown shown = PreviewOf([button] { button->click(); });
        QVERIFY(shown.Opened);
        // Compares order as well as content, as both are lists.
        QCOMPARE(NamesIn(shown.Text, names), pageNames);

        // The shared list is narrowed and ordered otherwise behind the page's back: the report still prints
        // the rows it was handed.
        TDataSet& shared = report == ReportProductList ? data.Lists().qryProduct : data.Lists().qryRecipe;
        shared.Narrow(nameField, QString());
        shared.Arrange(TRowArrangement());
        TRenderedReport again;
        QString error;
        // Renders without a window, from the keys alone; the list's present state must not show in
        // the result.
        QVERIFY2(RenderReport(m_fixture->Database().Data(), report, TReportSubject(handed), again, &error),
                 qPrintable(error));
        QCOMPARE(NamesIn(PlainLines(again.PlainText()), names), pageNames);
    }

    void theRecipeEditorPrintsTheSavedRecipe() {
        TfrmRecipe editor;
        editor.Prepare(0, -1);
        QVERIFY(Find<QAbstractButton>(&editor, "cmdPrint")->isHidden()); // nothing saved yet
        TfrmRecipe saved;
        // The same editor for a recipe that exists in the database: now the command is offered,
        // and its preview carries the recipe's name as title.
        saved.Prepare(m_fixture->RecipeSeq(), -1);
        auto* print = Find<QAbstractButton>(&saved, "cmdPrint");
        QVERIFY(!print->isHidden());
        const TShown shown = PreviewOf([print] { print->click(); });
        QCOMPARE(shown.Title, QStringLiteral("Carrot soup"));
        QVERIFY(shown.Text.contains(QStringLiteral("Boil the carrots for 20 minutes.")));
    }

    void thePersonEditorPrintsTheDietAdvice() {
        // The advice table is emptied first, so what the preview prints must have been prepared by
        // the command itself.
        QVERIFY(m_fixture->Database().Data().RunSQL(QStringLiteral("DELETE FROM tblDieticianReport")));
        TfrmPerson editor;
        editor.Prepare(m_fixture->PersonSeq());
        auto* print = Find<QAbstractButton>(&editor, "cmdPrint");
        // The button is hidden when the editor has just been prepared. click() works on it all the
        // same, as it asks whether a button is enabled and not whether it is visible.
        QVERIFY(print->isHidden());
        const TShown shown = PreviewOf([print] { print->click(); });
        QVERIFY2(shown.Text.contains(QStringLiteral("Diet advice\nAdam")), qPrintable(shown.Text));
        // The heading and its range must follow each other directly; either of them elsewhere in
        // the text would not be enough.
        QVERIFY(shown.Text.contains(QStringLiteral("Protein\n64 - 80")));
    }

    void aReportWhoseDataCannotBePreparedIsToldToTheUser() {
        // Without its table the advice cannot be prepared, so this failure comes from the data and
        // not from a template as in the test further up.
        QVERIFY(m_fixture->Database().Data().RunSQL(QStringLiteral("DROP TABLE tblDieticianReport")));
        TfrmPerson editor;
        editor.Prepare(m_fixture->PersonSeq());
        auto* print = Find<QAbstractButton>(&editor, "cmdPrint");
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        // No preview may open, and the one queued answer has to be used up by the one error
        // message checked below.
        QVERIFY(!PreviewOf([print] { print->click(); }).Opened);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Icon, mtError);
    }
};

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
