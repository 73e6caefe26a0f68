/*
 * Checks the path of a web recipe from its address to the database. FetchAddress gets the bytes,
 * ReadRecipePage or ReadRecipeText turns them into a TWebRecipe, DraftOf matches its lines to
 * products, and SaveWebRecipe stores the draft; Import bundles the last two steps for tests that
 * correct nothing by hand. A new database with five foods is made before each test, so nothing
 * that one test saves reaches the next. The web server lives in the test's own thread and answers
 * from its event loop, so it can reply only while that loop runs.
 */
#include "TestSupport.h"
#include "base/Rtf.h"
#include "exchange/PageFetch.h"
#include "exchange/RecipePage.h"
#include "exchange/WebRecipeImport.h"
#include "model/TRecipe.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextDocument>

#include <map>

// Recipes of web pages into the catalogue: fetched from a server of the test on the loopback address only,
// matched, and saved as ordinary recipes.
class TestWebRecipe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function, and around every row of a
    // data-driven one, so each row of the refused addresses gets a new database too.
    void init();
    void cleanup();
    void fetchedPageGivesTheRecipeOfTheSavedFile();
    void refusedAddresses_data();
    void refusedAddresses();
    void refusedFetches_data();
    void refusedFetches();
    void savedRecipeKeepsEveryLine();
    void chosenProductIsRememberedWithTheRecipe();
    void householdMeasuresAreKeptWithTheRecipe();

private:
    std::unique_ptr<TTestDatabase> m_db;
};

namespace {

// Needed by one test, which is skipped when the file is not in CIBARIUM_RECIPES_DIR.
const QString Mizeria = QStringLiteral("kuchnia-domowa.pl__kuchniadomowa.html");

// Gives an empty array when the file cannot be opened; the caller takes that as a reason to skip,
// not as a failure.
QByteArray SavedPage(const QString& name) {
    QFile file(QDir(QStringLiteral(CIBARIUM_RECIPES_DIR)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A web server on the loopback address that answers each path with a fixed response.
class TLoopbackServer : public QTcpServer {
public:
    TLoopbackServer() {
        // No port is given, so the system picks a free one, and Address has to ask serverPort()
        // for it.
        if (!listen(QHostAddress::LocalHost)) {
            qFatal("No loopback port");
        }
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes all connections that are waiting, so one signal may stand for several of them.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                // The buffer goes first: a later socket could be allocated at the same address and
                // would then start with leftover bytes. The socket is deleted later because this
                // runs inside its own signal.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    m_requests.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    }
    QUrl Address(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
    // The whole response to a path (status line, headers and body).
    std::map<QString, QByteArray> Responses;

    // The length must match the body exactly: the connection stays open, so the client knows from
    // this header alone where the body ends.
    static QByteArray Page(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    // The target goes into the header as it is, so a test can also send a client to an address
    // that is not http.
    static QByteArray Redirect(const QByteArray& target) {
        return "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n";
    }

private:
    // Answers every whole request that came on the connection (it stays open for the next one).
    void Answer(QTcpSocket* socket) {
        // A request may arrive in pieces. They are collected here until the blank line that ends
        // the headers; what follows it stays for the next round or the next signal.
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        for (qsizetype end = request.indexOf("\r\n\r\n"); end >= 0; end = request.indexOf("\r\n\r\n")) {
            // "GET /moved HTTP/1.1" split at the spaces gives "/moved" as its second part. A line
            // without one gives an empty path, which falls through to the 404 unless a test has
            // registered it.
            const QString path = QString::fromLatin1(request.left(end).split(' ').value(1));
            // The 4 is the length of the blank line's "\r\n\r\n". Without removing the request,
            // the loop would find the same one again and never end.
            request.remove(0, end + 4);
            const auto found = Responses.find(path);
            socket->write(found == Responses.end()
                              ? QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                              : found->second);
        }
    }
    // Bytes received and not yet answered, for each open connection.
    QHash<QTcpSocket*, QByteArray> m_requests;
};

struct TFetched {
    bool Ok = false;
    QByteArray Bytes;
    QUrl Address;
    QString Error;
};

// Gathers the out parameters of FetchAddress in one value, so that a test can check the result,
// the bytes and the message together. Address is where the fetch ended, after redirects.
TFetched Fetch(const QUrl& url, qint64 maxBytes = MaxRecipePageBytes) {
    TFetched fetched;
    fetched.Ok = FetchAddress(url, maxBytes, &fetched.Bytes, &fetched.Address, &fetched.Error);
    return fetched;
}

// The stored rows of a recipe's ingredients, for comparing two recipes.
QStringList IngredientRows(TfrmData& data, int recipe) {
    QStringList rows;
    TRecipe loaded;
    if (!loaded.Load(data, recipe)) {
        // A marker row instead of an empty list, so that a failed load cannot pass for a recipe
        // without ingredients.
        return {QStringLiteral("not loaded")};
    }
    for (int i = 0; i < loaded.Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = loaded.Ingredients.At(i);
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(ingredient.Name)
                    .arg(ingredient.Qty.ToDouble())
                    .arg(ingredient.Measure.Seq)
                    .arg(ingredient.Weight);
    }
    // The last row adds the figures of the recipe as a whole, so comparing two lists covers these
    // as well.
    rows << QStringLiteral("people %1 cooked %2").arg(loaded.People).arg(loaded.CookedWeight);
    return rows;
}

// Matches and saves a page without any correction and returns the number of the new recipe, or 0
// when saving fails. The matcher is loaded anew on each call, so it sees the products and the
// remembered choices stored up to then. A matcher that cannot be loaded stops the whole run, since
// no result would mean anything.
int Import(TTestDatabase& db, const TWebRecipe& page, QString* savedName = nullptr) {
    TProductMatcher matcher;
    QString error;
    if (!matcher.Load(db.Data(), &error)) {
        qFatal("%s", qPrintable(error));
    }
    const TWebRecipeDraft draft = DraftOf(page, matcher, MeasureList());
    int seq = 0;
    QString name;
    if (!SaveWebRecipe(db.Data(), draft, &seq, &name, &error)) {
        qWarning("%s", qPrintable(error));
        return 0;
    }
    if (savedName != nullptr) {
        *savedName = name;
    }
    return seq;
}

} // namespace

void TestWebRecipe::init() {
    m_db = std::make_unique<TTestDatabase>();
    // The catalogue of the Polish page's foods.
    m_db->AddProduct(QStringLiteral("Ogórek"), 15, 0.7, 0.1, 3, 1, 300);
    // Names are in the dictionary form, while recipe lines use inflected words in another order:
    // "kwaśnej śmietany" has to find this product.
    m_db->AddProduct(QStringLiteral("Śmietana kwaśna"), 190, 2.6, 18, 3.4, 5);
    m_db->AddProduct(QStringLiteral("Sól"), 0, 0, 0, 0, 5);
    // Given no weight of a piece, unlike the cucumber with its 300 g. savedRecipeKeepsEveryLine
    // relies on this for its packet of sugar.
    m_db->AddProduct(QStringLiteral("Cukier"), 400, 0, 0, 100, 5);
    m_db->AddProduct(QStringLiteral("Sok z cytryny"), 22, 0.4, 0.2, 6.9, 8, 0, 1.03);
}

void TestWebRecipe::cleanup() {
    m_db.reset();
}

// Goes through a redirect on purpose: /moved leads to /mizeria, and the address kept with the
// recipe must be the second one. The recipe read from the server is then compared with the one
// read straight from the file, and both are imported.
void TestWebRecipe::fetchedPageGivesTheRecipeOfTheSavedFile() {
    const QByteArray page = SavedPage(Mizeria);
    if (page.isEmpty()) {
        QSKIP("The saved recipe pages are not there.");
    }
    TLoopbackServer server;
    server.Responses[QStringLiteral("/moved")] =
        TLoopbackServer::Redirect(server.Address(QStringLiteral("/mizeria")).toEncoded());
    server.Responses[QStringLiteral("/mizeria")] = TLoopbackServer::Page(page);
    const TFetched fetched = Fetch(server.Address(QStringLiteral("/moved")));
    QVERIFY2(fetched.Ok, qPrintable(fetched.Error));
    QCOMPARE(fetched.Address, server.Address(QStringLiteral("/mizeria")));

    TWebRecipe fromServer;
    TWebRecipe fromFile;
    QString error;
    QVERIFY2(ReadRecipePage(fetched.Bytes, fetched.Address.toString(), &fromServer, &error),
             qPrintable(error));
    QVERIFY2(ReadRecipePage(page, QString(), &fromFile, &error), qPrintable(error));
    QCOMPARE(fromServer.Address, fetched.Address.toString());
    // The file was read without an address, so this is the one field where the two may differ; it
    // is made equal before the whole recipes are compared.
    fromServer.Address = fromFile.Address;
    QVERIFY(fromServer == fromFile);

    QString firstName;
    QString secondName;
    const int first = Import(*m_db, fromServer, &firstName);
    const int second = Import(*m_db, fromFile, &secondName);
    QVERIFY(first != 0 && second != 0);
    QCOMPARE(firstName, QStringLiteral("Mizeria"));
    // Importing the same recipe twice must not overwrite the first: the second gets a number after
    // its name, with the same ingredients.
    QCOMPARE(secondName, QStringLiteral("Mizeria (2)"));
    QCOMPARE(IngredientRows(m_db->Data(), second), IngredientRows(m_db->Data(), first));
}

void TestWebRecipe::refusedAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/recipe.html");
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("data") << QStringLiteral("data:text/html,<h1>x</h1>");
    // The scheme is an accepted one here; what is missing is the host.
    QTest::newRow("no server") << QStringLiteral("http://");
}

void TestWebRecipe::refusedAddresses() {
    QFETCH(QString, address);
    QUrl url;
    QString error;
    QVERIFY(!CheckWebAddress(address, &url, &error));
    QVERIFY(!error.isEmpty());
    // Calls the fetch directly, without the check before it, because the fetch has to refuse such
    // an address by itself too.
    const TFetched fetched = Fetch(QUrl(address));
    QVERIFY(!fetched.Ok);
    QVERIFY(fetched.Bytes.isEmpty());
}

void TestWebRecipe::refusedFetches_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("redirect to a file") << QStringLiteral("/to-file") << QStringLiteral("file:");
    QTest::newRow("too many redirects")
        << QStringLiteral("/loop0") << QStringLiteral("more than 5 redirects");
    QTest::newRow("larger than the limit") << QStringLiteral("/large") << QStringLiteral("larger than");
    QTest::newRow("not found") << QStringLiteral("/none") << QStringLiteral("could not be fetched");
}

void TestWebRecipe::refusedFetches() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    TLoopbackServer server;
    server.Responses[QStringLiteral("/to-file")] = TLoopbackServer::Redirect("file:///etc/passwd");
    // /loop0 leads to /loop1 and so on, up to /loop6, which leads to /loop7. That one is a real
    // page, so the fetch fails because of the count and not because the chain has no end.
    for (int i = 0; i < 7; ++i) {
        server.Responses[QStringLiteral("/loop%1").arg(i)] =
            TLoopbackServer::Redirect(server.Address(QStringLiteral("/loop%1").arg(i + 1)).toEncoded());
    }
    server.Responses[QStringLiteral("/loop7")] = TLoopbackServer::Page("<html></html>");
    // One byte more than the limit passed to Fetch below, the smallest page that has to be
    // refused.
    server.Responses[QStringLiteral("/large")] = TLoopbackServer::Page(QByteArray(2 * 1024 * 1024 + 1, 'x'));
    const TFetched fetched = Fetch(server.Address(path), 2 * 1024 * 1024);
    QVERIFY(!fetched.Ok);
    QVERIFY2(fetched.Error.contains(message), qPrintable(fetched.Error));
}

// Five ingredient lines, each with a different fate: three are weighed, the sugar has a product
// but no weight, and the "czarnuszki" line has no product. Nothing may be lost, so what cannot be
// an ingredient row has to appear in the instructions.
void TestWebRecipe::savedRecipeKeepsEveryLine() {
    TWebRecipe page;
    QString error;
    QVERIFY(ReadRecipeText(
        QStringLiteral("Mizeria\n600 g ogórków\n2 łyżki kwaśnej śmietany\n1 łyżeczka soli\n"
                       "szczypta czarnuszki\n1 opakowanie cukru\n\nPokroić ogórki.\nWymieszać."),
        &page, &error));
    page.Address = QStringLiteral("https://example.org/mizeria");
    page.PrepTime = QStringLiteral("PT1H30M");
    const int seq = Import(*m_db, page);
    QVERIFY(seq != 0);
    TRecipe recipe;
    QVERIFY(recipe.Load(m_db->Data(), seq));
    // The sugar counts as a row although it weighs 0 g; the line without a product does not. That
    // makes four of the five.
    QCOMPARE(recipe.Ingredients.Count(), 4);
    // The text names no number of portions, and the recipe is then saved for one person.
    QCOMPARE(recipe.People, 1);
    // Cucumbers 600 g, two tablespoons of cream 30 g and a teaspoon of salt 5 g give 635 g; the
    // sugar adds nothing.
    QCOMPARE(recipe.CookedWeight, 600 + 30 + 5);
    QTextDocument instructions;
    RtfToDocument(recipe.Instructions, instructions);
    const QString text = instructions.toPlainText();
    QVERIFY2(text.contains(QStringLiteral("1. Pokroić ogórki.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("szczypta czarnuszki")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("no weight of a piece (0 g in the values):\n- 1 opakowanie cukru")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("https://example.org/mizeria")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("preparation 1 h 30 min")), qPrintable(text));
}

void TestWebRecipe::chosenProductIsRememberedWithTheRecipe() {
    TWebRecipe page;
    QString error;
    QVERIFY(ReadRecipeText(QStringLiteral("Sałatka\n1 ząbek czosnku\n"), &page, &error));
    TProductMatcher matcher;
    QVERIFY(matcher.Load(m_db->Data(), &error));
    TWebRecipeDraft draft = DraftOf(page, matcher, MeasureList());
    // The catalogue has no garlic yet, so the line starts without a product, as it would for a
    // user who has to add one.
    QVERIFY(!draft.Lines.front().IsMatched());
    const int garlic = m_db->AddProduct(QStringLiteral("Czosnek"), 149, 6.4, 0.5, 33, 1, 5);
    // The matcher holds what it read at its last load, so it must be loaded again before the new
    // product can be looked up and dereferenced.
    QVERIFY(matcher.Load(m_db->Data(), &error));
    ChooseProduct(&draft.Lines.front().Matched, *matcher.Product(garlic), MeasureList());
    // Marks the product as picked by hand; the save is expected to store such a choice for later
    // imports.
    draft.Lines.front().Chosen = true;
    int seq = 0;
    QString name;
    QVERIFY2(SaveWebRecipe(m_db->Data(), draft, &seq, &name, &error), qPrintable(error));
    // A second matcher, so that the match can come only from what was saved in the database and
    // not from the state of the first.
    TProductMatcher next;
    QVERIFY(next.Load(m_db->Data(), &error));
    const TWebRecipeDraft again = DraftOf(page, next, MeasureList());
    QCOMPARE(again.Lines.front().Matched.Match.ProductSeq, garlic);
    QVERIFY(again.Lines.front().Matched.Match.Remembered);
    // One clove at 5 g a piece.
    QCOMPARE(again.Lines.front().Matched.Amount.Grams, 5);
}

// Two lines of the same product take different ways: "cups" uses the product's own measure, 1.5 ×
// 160 = 240 g, and "2 onions" uses the weight of a piece, 2 × 110 = 220 g. Together they give the
// cooked weight of 460 g.
void TestWebRecipe::householdMeasuresAreKeptWithTheRecipe() {
    const int onion = m_db->AddProduct(QStringLiteral("Onion"), 40, 1.1, 0.1, 9.3, 5, 110);
    const int cup =
        m_db->Insert(QStringLiteral("INSERT INTO tblProductMeasure (ProductMeasure_Product_Seq, "
                                    "ProductMeasure_Order, ProductMeasure_Amount, ProductMeasure_Name, "
                                    "ProductMeasure_Grams) VALUES (:p, 1, 1, 'cup, chopped', 160)"),
                     {{QStringLiteral(":p"), onion}});
    TWebRecipe page;
    QString error;
    QVERIFY(
        ReadRecipeText(QStringLiteral("Onion soup\n1 1/2 cups onion, chopped\n2 onions\n"), &page, &error));
    const int seq = Import(*m_db, page);
    QVERIFY(seq != 0);
    TRecipe recipe;
    QVERIFY(recipe.Load(m_db->Data(), seq));
    QCOMPARE(recipe.Ingredients.Count(), 2);
    QStringList rows;
    for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
        const TRecipeProduct& ingredient = recipe.Ingredients.At(i);
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(ingredient.Measure.IsHousehold() ? ingredient.Measure.HouseholdSeq : 0)
                    .arg(ingredient.Qty.ToDouble())
                    .arg(ingredient.Measure.IsHousehold() ? ingredient.Measure.Name
                                                          : QStringLiteral("general"))
                    .arg(ingredient.Weight);
    }
    // Makes the comparison independent of the order of the ingredients; the row with 0 sorts
    // before the one with the measure's number.
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("0 220 general 220"), // pieces of a weighed product: grams
                                QStringLiteral("%1 1.5 cup, chopped 240").arg(cup)}));
    QCOMPARE(recipe.CookedWeight, 460);
}

// Runs on a QCoreApplication: no window is opened, yet the fetches still have an event loop.
QTEST_GUILESS_MAIN(TestWebRecipe)
#include "tst_webrecipe.moc"
