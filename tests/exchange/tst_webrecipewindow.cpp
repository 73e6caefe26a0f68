/*
 * Drives TfrmWebRecipe through its named controls and checks both what it shows and what it
 * stores. A page gets in by pasting or by fetching, its lines are reviewed in the grid, and saving
 * writes the recipe and any corrected match. Messages are answered by a TPresetAnswers object,
 * which has to exist before the click that brings up the message. The servers run in the test's
 * own thread, so a fetch moves on only while the test lets events run.
 */
#include "GuiTestSupport.h"
#include "base/DialogHooks.h"
#include "base/TPresetAnswers.h"
#include "model/TProductTable.h"
#include "ui/exchange/uWebRecipe.h"

#include <QHostAddress>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// The window that imports a recipe from the web, driven as a user does.
class TestWebRecipeWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void correctedLineIsSavedAndRemembered();
    void fetchedPageIsReviewed();
    void refusedAddressIsTold();
    void fetchIsCancelled();

private:
    std::unique_ptr<TTestDatabase> m_db;
    // The number of the flour product, against which the stored alias is checked.
    int m_flour = 0;
    int m_eggs = 0;
};

namespace {

// The recipe is in the JSON-LD block in the head, and the body is left out. Two of its three
// ingredients are in the test catalogue; "stardust" is not, so one line needs a correction. A
// stated 900 kcal is far enough from the calculated value to bring up the warning.
const QByteArray Page =
    "<html><head><script type=\"application/ld+json\">{\"@type\": \"Recipe\", \"name\": "
    "\"Pancakes\", \"recipeYield\": \"4\", \"recipeIngredient\": [\"2 eggs\", \"200 g flour\", "
    "\"1 cup stardust\"], \"nutrition\": {\"calories\": \"900 kcal\"}}</script></head></html>";

} // namespace

void TestWebRecipeWindow::init() {
    m_db = std::make_unique<TTestDatabase>();
    m_flour = m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76, 5);
    m_eggs = m_db->AddProduct(QStringLiteral("Eggs"), 143, 12.6, 9.5, 0.7, 1, 60);
    m_db->Insert(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Breakfast')"));
    // The list of groups is shared by the whole program and not part of the database object, so it
    // has to be read again for each new database.
    QVERIFY(GroupList().LoadFromDatabase(m_db->Data()));
}

void TestWebRecipeWindow::cleanup() {
    m_db.reset();
}

// Pastes the page, gives the unmatched line a product, saves, and then reads the same page in a
// second window to see that the choice was remembered.
void TestWebRecipeWindow::correctedLineIsSavedAndRemembered() {
    TfrmWebRecipe window(m_db->Data(), MeasureList(), GroupList());
    Show(window);
    Find<QPlainTextEdit>(&window, "txtPasted")->setPlainText(QString::fromUtf8(Page));
    Click(&window, "cmdReadPasted");
    const auto* grid = Find<QTableView>(&window, "grdLines");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(CellText(grid, 0, 1), QStringLiteral("Eggs"));
    // Two eggs at 60 g a piece.
    QCOMPARE(CellText(grid, 0, 3), QStringLiteral("120"));
    QCOMPARE(CellText(grid, 2, 1), QStringLiteral("none: kept as a note"));
    // The page says 900 kcal a portion; the ingredients give (120 g eggs + 200 g flour) / 4 = 186 kcal.
    QVERIFY(Find<QLabel>(&window, "lblNutrition")->text().contains(QStringLiteral("more than 20 % apart")));

    // cmdUseProduct works on the selected line, so the row must be selected before the product is
    // chosen and the button clicked.
    Find<QTableView>(&window, "grdLines")->selectRow(2);
    Choose(&window, "cboProducts", QStringLiteral("Flour"));
    Click(&window, "cmdUseProduct");
    QCOMPARE(CellText(grid, 2, 1), QStringLiteral("Flour"));
    // A product chosen by hand counts as certain.
    QCOMPARE(CellText(grid, 2, 2), QStringLiteral("100 %"));
    Type(&window, "txtRecipeName", QStringLiteral("Stardust pancakes"));

    TPresetAnswers answers;
    answers.AddAnswer(mrOk);
    Click(&window, "cmdSave");
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(answers.Messages().constFirst().Text.contains(QStringLiteral("Stardust pancakes")));
    // Read after the save, which is what gives the window a recipe number.
    const int seq = window.SavedSeq();
    // All three lines are ingredient rows now; without the correction the third would have been
    // kept as a note.
    QCOMPARE(m_db->Value(QStringLiteral(
                             "SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :s"),
                         {{QStringLiteral(":s"), seq}})
                 .toInt(),
             3);
    // Taken from the page's "recipeYield" of "4".
    QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_People FROM tblRecipe WHERE Seq = :s"),
                         {{QStringLiteral(":s"), seq}})
                 .toInt(),
             4);
    // The alias holds the name alone, without "1 cup", so it also fits a line with another amount.
    QCOMPARE(
        m_db->Value(QStringLiteral(
                        "SELECT Alias_Product_Seq FROM tblIngredientAlias WHERE Alias_Text = 'stardust'"))
            .toInt(),
        m_flour);

    // The next import of the line needs no correction.
    TfrmWebRecipe next(m_db->Data(), MeasureList(), GroupList());
    // This window is never shown: filling the box and clicking the button do not depend on the
    // focus, unlike Type.
    Find<QPlainTextEdit>(&next, "txtPasted")->setPlainText(QString::fromUtf8(Page));
    Click(&next, "cmdReadPasted");
    QCOMPARE(CellText(Find<QTableView>(&next, "grdLines"), 2, 1), QStringLiteral("Flour"));
}

// The page and then its picture come from a server on the loopback address; the picture is kept with the
// recipe.
void TestWebRecipeWindow::fetchedPageIsReviewed() {
    // The picture's address is relative, so it can be found only by resolving it against the
    // address of the page.
    const QByteArray page =
        QByteArray(Page).replace("\"nutrition\"", "\"image\": \"/pancakes.png\", \"nutrition\"");
    // The signature of a PNG followed by plain text. The draft and the database must hold exactly
    // these bytes, so the picture has to be kept as received. Both arrays are declared before the
    // server, so they outlive the handlers that refer to them.
    const QByteArray picture("\x89PNG\r\n\x1a\n picture bytes");
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            // Any path other than the picture's gets the page, so one handler serves both
            // requests, whether they share a connection or not.
            const bool wantsPicture = socket->readAll().startsWith("GET /pancakes.png");
            const QByteArray& body = wantsPicture ? picture : page;
            socket->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: ") +
                          (wantsPicture ? "image/png" : "text/html") +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
    });
    TfrmWebRecipe window(m_db->Data(), MeasureList(), GroupList());
    Show(window);
    const QString address = QStringLiteral("http://127.0.0.1:%1/pancakes").arg(server.serverPort());
    Type(&window, "txtAddress", address);
    Click(&window, "cmdFetch");
    // The button is off while a fetch runs, so its return marks the end, picture included. The
    // macro lets events run as it waits, which the server above needs in order to answer at all.
    QTRY_VERIFY_WITH_TIMEOUT(Find<QWidget>(&window, "cmdFetch")->isEnabled(), 20000);
    QVERIFY(Find<QWidget>(&window, "panReview")->isEnabled());
    QCOMPARE(window.Draft().Lines.size(), size_t{3});
    QCOMPARE(window.Draft().Page.Address, address);
    QCOMPARE(window.Draft().Picture, picture);

    TPresetAnswers answers;
    answers.AddAnswer(mrOk);
    Click(&window, "cmdSave");
    const QVariantMap seq{{QStringLiteral(":s"), window.SavedSeq()}};
    QCOMPARE(
        m_db->Value(QStringLiteral("SELECT Recipe_Image FROM tblRecipe WHERE Seq = :s"), seq).toByteArray(),
        picture);
    // The extension is stored apart from the bytes.
    QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Graphic_Ext FROM tblRecipe WHERE Seq = :s"), seq)
                 .toString(),
             QStringLiteral(".png"));
}

// The refusal comes during the click itself, before any request, so the message can be checked
// right after it without waiting.
void TestWebRecipeWindow::refusedAddressIsTold() {
    TfrmWebRecipe window(m_db->Data(), MeasureList(), GroupList());
    Show(window);
    Type(&window, "txtAddress", QStringLiteral("file:///etc/passwd"));
    TPresetAnswers answers;
    answers.AddAnswer(mrOk);
    Click(&window, "cmdFetch");
    QCOMPARE(answers.Messages().size(), 1);
    QVERIFY(answers.Messages().constFirst().Text.contains(QStringLiteral("file:")));
    QVERIFY(!Find<QWidget>(&window, "panReview")->isEnabled());
}

// A server that never answers: Cancel stops the fetch, which says so, and nothing is reviewed.
void TestWebRecipeWindow::fetchIsCancelled() {
    // Listening is enough for the client to connect; with no handler for new connections, nothing
    // is ever sent back and the fetch stays open until it is cancelled.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TfrmWebRecipe window(m_db->Data(), MeasureList(), GroupList());
    Show(window);
    Type(&window, "txtAddress", QStringLiteral("http://127.0.0.1:%1/slow").arg(server.serverPort()));
    Click(&window, "cmdFetch");
    // The two buttons take turns: during a fetch Cancel is visible and Fetch is off, and
    // afterwards it is the other way round.
    QVERIFY(Find<QWidget>(&window, "cmdStopFetch")->isVisible());
    QVERIFY(!Find<QWidget>(&window, "cmdFetch")->isEnabled());
    TPresetAnswers answers;
    answers.AddAnswer(mrOk);
    // Cancelling reports at once, so the answer has to be ready before this click.
    Click(&window, "cmdStopFetch");
    QCOMPARE(answers.Messages().size(), 1);
    QCOMPARE(answers.Messages().constFirst().Text, QStringLiteral("The fetch was cancelled."));
    QVERIFY(!Find<QWidget>(&window, "cmdStopFetch")->isVisible());
    QVERIFY(Find<QWidget>(&window, "cmdFetch")->isEnabled());
    QVERIFY(!Find<QWidget>(&window, "panReview")->isEnabled());
}

// Windows need a QApplication, which this macro creates.
QTEST_MAIN(TestWebRecipeWindow)
#include "tst_webrecipewindow.moc"
