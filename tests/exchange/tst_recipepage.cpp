/*
 * Checks ReadRecipePage and ReadRecipeText, which fill a TWebRecipe or return false with a
 * message. Saved pages are measured against the peer's JSON files of the same base name, and
 * agreement is judged as a share of all pages. The other tests build small pages in memory, as
 * JSON-LD through the Script and Page helpers or as plain microdata markup, and state exact
 * results. The tests share the text database opened at the start, and the refusal messages they
 * look for are in English.
 */
#include "TestSupport.h"
#include "exchange/RecipePage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Reading recipes from web pages: the saved pages of real sites against what a peer library reads from
// them, and pages that are broken or hostile.
class TestRecipePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The messages speak the language of an open file.
    void initTestCase() { m_texts = std::make_unique<TTestDatabase>(QStringLiteral("texts.dat")); }
    void cleanupTestCase() { m_texts.reset(); }
    void savedPagesReadAsThePeerReadsThem();
    void badPages_data();
    void badPages();
    void hugeIngredientListIsCut();
    void graphAndTypeListsAreSearched();
    void microdataIsRead();
    void groupHeadingsAreNoIngredients();
    void pastedLinesMakeARecipe();

private:
    std::unique_ptr<TTestDatabase> m_texts;
};

namespace {

// A file that can't be opened reads as empty bytes, which then parse to an empty JSON object or to
// a page without a recipe, so a missing file counts as a mismatch and doesn't stop the run.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body of the page stays empty, so whatever is read must come from the block placed in the
// head.
QString Page(const QString& body) {
    return QStringLiteral("<html><head>%1</head><body></body></html>").arg(body);
}

QString Script(const QString& json) {
    return QStringLiteral("<script type=\"application/ld+json\">%1</script>").arg(json);
}

} // namespace

void TestRecipePage::savedPagesReadAsThePeerReadsThem() {
    const QDir folder(QStringLiteral(CIBARIUM_RECIPES_DIR));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    if (pages.isEmpty()) {
        // Without the saved pages there is nothing to measure, and the shares below would divide
        // by zero.
        QSKIP("The saved recipe pages are not there.");
    }
    int names = 0;
    int lines = 0;
    for (const QString& page : pages) {
        // Cuts the five characters of ".html", leaving a base path to which either extension can
        // be added.
        const QString base = folder.filePath(page.chopped(5));
        const QJsonObject peer = QJsonDocument::fromJson(ReadAll(base + QStringLiteral(".json"))).object();
        TWebRecipe recipe;
        QString error;
        if (!ReadRecipePage(ReadAll(base + QStringLiteral(".html")), QString(), &recipe, &error)) {
            qInfo("%s: %s", qPrintable(page), qPrintable(error));
            // A page that can't be read adds to neither count but stays in the total, so it lowers
            // both shares.
            continue;
        }
        QStringList peerLines;
        for (const QJsonValue& line : peer.value(QStringLiteral("ingredients")).toArray()) {
            peerLines << line.toString().trimmed();
        }
        QStringList ownLines;
        for (const QString& line : recipe.Ingredients) {
            ownLines << line.trimmed();
        }
        const bool sameName =
            recipe.Name.trimmed() == peer.value(QStringLiteral("title")).toString().trimmed();
        // The lists must have the same lines in the same order. Outer blanks were trimmed on both
        // sides, but a difference in inner spacing still counts.
        const bool sameLines = ownLines == peerLines;
        names += sameName ? 1 : 0;
        lines += sameLines ? 1 : 0;
        if (!sameName || !sameLines) {
            // A difference is logged and not failed at once, so one run names all the pages that
            // differ.
            qInfo("%s:%s%s", qPrintable(page), sameName ? "" : " name differs",
                  sameLines ? "" : " lines differ");
        }
    }
    const double nameShare = 100.0 * names / static_cast<double>(pages.size());
    const double lineShare = 100.0 * lines / static_cast<double>(pages.size());
    qInfo("Of %lld pages: the name as the peer's on %d (%.1f %%), the ingredient lines on %d (%.1f %%)",
          static_cast<long long>(pages.size()), names, nameShare, lines, lineShare);
    // The two limits are separate: of 40 pages, 38 equal names make 95 % and just pass, and 36
    // equal ingredient lists make 90 % and just pass.
    QVERIFY(nameShare >= 95);
    QVERIFY(lineShare >= 90);
}

void TestRecipePage::badPages_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");
    // One byte above the limit, so the row fails if the limit is moved without the constant or the
    // comparison is off by one.
    QTest::newRow("larger than the limit")
        << QByteArray(MaxRecipePageBytes + 1, ' ') << QStringLiteral("larger");
    // Tags closed in the wrong order and an unfinished entity must still end in the ordinary
    // message that no recipe was found.
    QTest::newRow("broken html") << QByteArray("<html><body><div><p>Pancakes<</b></i>&&#;")
                                 << QStringLiteral("no recipe");
    // The JSON breaks off after a comma. This needs a message of its own, different from the one
    // for a page whose data is sound but describes something else, as in the next row.
    QTest::newRow("json-ld that is not json")
        << Page(Script(QStringLiteral("{\"@type\": \"Recipe\", \"name\": \"Soup\", "))).toUtf8()
        << QStringLiteral("not valid JSON");
    QTest::newRow("no recipe data")
        << Page(Script(QStringLiteral("{\"@type\": \"Article\", \"name\": \"News\"}"))).toUtf8()
        << QStringLiteral("no recipe");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("no recipe");
}

void TestRecipePage::badPages() {
    QFETCH(QByteArray, page);
    QFETCH(QString, message);
    TWebRecipe recipe;
    QString error;
    QVERIFY(!ReadRecipePage(page, QString(), &recipe, &error));
    // Looks for a part of the message, so the wording around it may change freely.
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestRecipePage::hugeIngredientListIsCut() {
    QStringList lines;
    for (int i = 0; i < 10000; ++i) {
        // The number in each line is its position, starting from 1, which lets the check below
        // tell which lines were kept.
        lines << QStringLiteral("\"%1 g flour\"").arg(i + 1);
    }
    const QString json =
        QStringLiteral("{\"@type\": \"Recipe\", \"name\": \"Bread\", \"recipeIngredient\": [%1]}")
            .arg(lines.join(QLatin1Char(',')));
    TWebRecipe recipe;
    QString error;
    QVERIFY2(ReadRecipePage(Page(Script(json)).toUtf8(), QString(), &recipe, &error), qPrintable(error));
    // Holds while MaxRecipeLines is below the 10000 lines generated; a higher limit needs a longer
    // list here.
    QCOMPARE(recipe.Ingredients.size(), MaxRecipeLines);
    // The last line kept carries the limit as its number, which shows that the first lines stay
    // and the tail is dropped. The cut isn't an error: the call succeeds and leaves one warning.
    QCOMPARE(recipe.Ingredients.last(), QStringLiteral("%1 g flour").arg(MaxRecipeLines));
    QCOMPARE(recipe.Warnings.size(), 1);
}

void TestRecipePage::graphAndTypeListsAreSearched() {
    // The recipe is the second entry of @graph and its @type is a list, so the search must go into
    // both and pass over the WebPage entry with its own name. The values are uneven on purpose:
    // entities, a double space, markup in an ingredient, a yield given twice, and instructions
    // that mix a section with a bare string.
    const QString json = QStringLiteral(
        "{\"@context\": \"https://schema.org\", \"@graph\": [{\"@type\": \"WebPage\", \"name\": \"Page\"}, "
        "{\"@type\": [\"Recipe\", \"NewsArticle\"], \"name\": \"Tom &amp; Jerry&#39;s  soup\", "
        "\"recipeYield\": [\"4\", \"4 servings\"], \"recipeIngredient\": [\"2 <b>eggs</b>\", \" 1 cup milk "
        "\"], "
        "\"recipeInstructions\": [{\"@type\": \"HowToSection\", \"name\": \"Soup\", \"itemListElement\": "
        "[{\"@type\": \"HowToStep\", \"text\": \"Boil.\"}]}, \"Serve.\"], \"nutrition\": {\"calories\": "
        "\"250 kcal\"}, "
        "\"image\": {\"@type\": \"ImageObject\", \"url\": \"https://example.org/soup.jpg\"}}]}");
    TWebRecipe recipe;
    QString error;
    QVERIFY2(ReadRecipePage(Page(Script(json)).toUtf8(), QStringLiteral("https://example.org/soup"), &recipe,
                            &error),
             qPrintable(error));
    // Entities are decoded and the two blanks before "soup" become one.
    QCOMPARE(recipe.Name, QStringLiteral("Tom & Jerry's soup"));
    QCOMPARE(recipe.Portions, 4);
    QCOMPARE(recipe.Ingredients, QStringList({QStringLiteral("2 eggs"), QStringLiteral("1 cup milk")}));
    // The flag is true for the heading taken from the section's name and false for a step. The
    // nested section is flattened into the same list, ahead of the bare string that follows it.
    QCOMPARE(recipe.Steps, (std::vector<TRecipeStep>{{true, QStringLiteral("Soup")},
                                                     {false, QStringLiteral("Boil.")},
                                                     {false, QStringLiteral("Serve.")}}));
    QCOMPARE(recipe.Nutrition.Kcal, QStringLiteral("250 kcal"));
    QCOMPARE(recipe.ImageAddress, QStringLiteral("https://example.org/soup.jpg"));
    // The address is the one handed to the call; the page itself doesn't state it.
    QCOMPARE(recipe.Address, QStringLiteral("https://example.org/soup"));
}

void TestRecipePage::microdataIsRead() {
    // Values sit in different places: the yield in the content attribute of a meta tag, the image
    // in src, the others in the element's text. The nutrition block opens an item of its own, so
    // its "name" belongs to that item and must not replace the recipe's, while its calories must
    // still be found.
    const QByteArray page = QByteArray(
        "<html><body><div itemscope itemtype=\"http://schema.org/Recipe\"><h1 itemprop=\"name\">Pancakes</h1>"
        "<meta itemprop=\"recipeYield\" content=\"2\"><img itemprop=\"image\" src=\"p.jpg\">"
        "<ul><li itemprop=\"recipeIngredient\">1 cup  flour</li><li itemprop=\"recipeIngredient\">2 "
        "eggs</li></ul>"
        "<div itemprop=\"nutrition\" itemscope itemtype=\"http://schema.org/NutritionInformation\">"
        "<span itemprop=\"calories\">300 kcal</span><span itemprop=\"name\">not the recipe's</span></div>"
        "<ol itemprop=\"recipeInstructions\"><li>Mix.</li><li>Fry.</li></ol></div></body></html>");
    TWebRecipe recipe;
    QString error;
    QVERIFY2(ReadRecipePage(page, QString(), &recipe, &error), qPrintable(error));
    QCOMPARE(recipe.Name, QStringLiteral("Pancakes"));
    QCOMPARE(recipe.Portions, 2);
    QCOMPARE(recipe.Ingredients, QStringList({QStringLiteral("1 cup flour"), QStringLiteral("2 eggs")}));
    // Both steps come from a single recipeInstructions element, one for each list item.
    QCOMPARE(recipe.Steps.size(), size_t{2});
    QCOMPARE(recipe.Nutrition.Kcal, QStringLiteral("300 kcal"));
    // No page address was given, and the relative src is expected unchanged.
    QCOMPARE(recipe.ImageAddress, QStringLiteral("p.jpg"));
}

void TestRecipePage::groupHeadingsAreNoIngredients() {
    // One recipeIngredient element holds the whole list. An item that is bold throughout, such as
    // "Pork", is a group heading and is left out; an item with just one bold word, such as "2 ripe
    // pears", stays and loses its tags.
    const QByteArray page(
        "<div itemscope itemtype=\"https://schema.org/Recipe\"><h1 itemprop=\"name\">Tacos</h1>"
        "<div itemprop=\"recipeIngredient\"><ul><li><strong>Pork</strong></li><li>1 lb pork</li>"
        "<li><b>Salsa</b></li><li>2 <b>ripe</b> pears</li></ul></div></div>");
    TWebRecipe recipe;
    QString error;
    QVERIFY2(ReadRecipePage(page, QString(), &recipe, &error), qPrintable(error));
    QCOMPARE(recipe.Ingredients, QStringList({QStringLiteral("1 lb pork"), QStringLiteral("2 ripe pears")}));
}

void TestRecipePage::pastedLinesMakeARecipe() {
    TWebRecipe recipe;
    QString error;
    // The first line is the name, the lines up to the blank one are the ingredients, and those
    // after it are the steps: 2 and 2 here.
    QVERIFY2(ReadRecipeText(QStringLiteral("Mizeria\n600 g ogórków\n1 łyżeczka soli\n\nPokroić.\nWymieszać."),
                            &recipe, &error),
             qPrintable(error));
    QCOMPARE(recipe.Name, QStringLiteral("Mizeria"));
    QCOMPARE(recipe.Ingredients.size(), 2);
    QCOMPARE(recipe.Steps.size(), size_t{2});
    // A name with no further lines is refused. The recipe and error objects are reused from the
    // call above, so just the return value is checked.
    QVERIFY(!ReadRecipeText(QStringLiteral("Just a name"), &recipe, &error));
}

QTEST_GUILESS_MAIN(TestRecipePage)
#include "tst_recipepage.moc"
