/*
 * Checks ParseIngredientLine in two data-driven ways. One test takes a tab-separated table of
 * expected results, groups its rows by recipe page, and compares them with the parse of the
 * ingredient lines stored in that page's JSON file. The other feeds single hand-written lines, in
 * English and Polish, each standing for one form of writing an amount. Qt Test runs a function
 * ending in _data first and then its partner once per row, so the column names and types there
 * must match the QFETCH calls. Units are compared through UnitCode, which gives the same code for
 * both languages.
 */
#include "TestSupport.h"
#include "exchange/IngredientLine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Ingredient lines in English and Polish read into quantity, unit, food and note.
class TestIngredientLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_texts = std::make_unique<TTestDatabase>(QStringLiteral("texts.dat")); }
    void cleanupTestCase() { m_texts.reset(); }
    void linesOfSavedPages_data();
    void linesOfSavedPages();
    void forms_data();
    void forms();

private:
    std::unique_ptr<TTestDatabase> m_texts;
};

namespace {

// Returns an empty list when the file can't be opened or holds no ingredients array, since the
// JSON calls then yield empty values. The caller takes an empty list as a reason to skip.
QStringList PeerLines(const QString& page) {
    QFile file(QDir(QStringLiteral(CIBARIUM_RECIPES_DIR)).filePath(page + QStringLiteral(".json")));
    QStringList lines;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QJsonValue& line : QJsonDocument::fromJson(file.readAll())
                                          .object()
                                          .value(QStringLiteral("ingredients"))
                                          .toArray()) {
            lines << line.toString();
        }
    }
    return lines;
}

} // namespace

// Every line of the pages that the table names (the lines as the peer library reads them from the page).
void TestIngredientLines::linesOfSavedPages_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<QStringList>>("expected");
    QFile table(QStringLiteral(CIBARIUM_INGREDIENT_TABLE));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    // The map is sorted by page name, so the separate list keeps the pages in the order in which
    // the table first mentions them.
    QMap<QString, QList<QStringList>> pages;
    QStringList order;
    while (!table.atEnd()) {
        // readLine keeps the newline and chopped(1) takes it off, so the table's last row has to
        // end with a newline too.
        const QString row = QString::fromUtf8(table.readLine()).chopped(1);
        if (row.startsWith(QLatin1Char('#')) || row.isEmpty()) {
            continue;
        }
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (!pages.contains(cells.at(0))) {
            order << cells.at(0);
        }
        // The page name is cut off here, which shifts the cells: the test finds the line's index
        // at 0, the quantity at 1, the unit code at 2 and the food at 3.
        pages[cells.at(0)] << cells.mid(1);
    }
    for (const QString& page : order) {
        QTest::newRow(qPrintable(page)) << page << pages.value(page);
    }
}

void TestIngredientLines::linesOfSavedPages() {
    QFETCH(QString, page);
    QFETCH(QList<QStringList>, expected);
    const QStringList lines = PeerLines(page);
    if (lines.isEmpty()) {
        // Skips this page's row alone; the other pages still run.
        QSKIP("The saved recipe pages are not there.");
    }
    // The sizes must agree before the loop, because it uses one index for both lists.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const TIngredientLine parsed = ParseIngredientLine(lines.at(i));
        const QStringList& row = expected.at(i);
        // The table's own index must run 0, 1, 2 and so on within a page, so a missing or
        // misplaced row shows up here and not as a puzzling difference in food or unit.
        QCOMPARE(row.at(0).toInt(), i);
        // The tolerance lets the table hold rounded decimals: a third written as 0.3333 is about
        // 0.00003 away from the exact value and passes.
        QVERIFY2(qAbs(parsed.Quantity - row.at(1).toDouble()) < 0.0001, qPrintable(lines.at(i)));
        QCOMPARE(UnitCode(parsed.Unit), row.at(2));
        QCOMPARE(parsed.Food, row.at(3));
    }
}

void TestIngredientLines::forms_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("food");
    QTest::addColumn<QString>("note");
    // The comma here belongs to the number, whereas in the "sifted" row below it divides the food
    // from its note. A change to comma handling must keep both rows passing.
    QTest::newRow("decimal comma") << QStringLiteral("1,5 kg mąki pszennej") << 1.5 << QStringLiteral("kg")
                                   << QStringLiteral("mąki pszennej") << QString();
    QTest::newRow("decimal point") << QStringLiteral("0.5 l mleka") << 0.5 << QStringLiteral("l")
                                   << QStringLiteral("mleka") << QString();
    // The Polish "i" means "and": 1 + 1/2 gives 1.5, and the word must not end up in the food.
    QTest::newRow("polish and-fraction") << QStringLiteral("1 i 1/2 szklanki mąki") << 1.5
                                         << QStringLiteral("cup") << QStringLiteral("mąki") << QString();
    QTest::newRow("vulgar fraction") << QStringLiteral("½ szklanki cukru") << 0.5 << QStringLiteral("cup")
                                     << QStringLiteral("cukru") << QString();
    QTest::newRow("number and fraction sign")
        << QStringLiteral("1½ cups sugar") << 1.5 << QStringLiteral("cup") << QStringLiteral("sugar")
        << QString();
    // A range yields its lower bound, so 2-3 becomes 2.0, and the note tells the reader that this
    // choice was made.
    QTest::newRow("range") << QStringLiteral("2-3 ząbki czosnku") << 2.0 << QStringLiteral("clove")
                           << QStringLiteral("czosnku") << QStringLiteral("a range: its lower bound taken");
    QTest::newRow("range in words") << QStringLiteral("2 to 3 tablespoons honey") << 2.0
                                    << QStringLiteral("tbsp") << QStringLiteral("honey")
                                    << QStringLiteral("a range: its lower bound taken");
    QTest::newRow("decagrams") << QStringLiteral("2 dkg drożdży") << 2.0 << QStringLiteral("dag")
                               << QStringLiteral("drożdży") << QString();
    // A unit with no number before it counts as one of that unit.
    QTest::newRow("pinch without number") << QStringLiteral("szczypta soli") << 1.0 << QStringLiteral("pinch")
                                          << QStringLiteral("soli") << QString();
    // With neither number nor unit the quantity is 0.0 and the unit code is empty, while "do
    // smaku" moves from the food to the note.
    QTest::newRow("to taste") << QStringLiteral("sól do smaku") << 0.0 << QString() << QStringLiteral("sól")
                              << QStringLiteral("do smaku");
    QTest::newRow("handful") << QStringLiteral("garść rodzynek") << 1.0 << QStringLiteral("handful")
                             << QStringLiteral("rodzynek") << QString();
    QTest::newRow("slices") << QStringLiteral("4 plastry boczku") << 4.0 << QStringLiteral("slice")
                            << QStringLiteral("boczku") << QString();
    QTest::newRow("package") << QStringLiteral("1 opakowanie budyniu") << 1.0 << QStringLiteral("package")
                             << QStringLiteral("budyniu") << QString();
    QTest::newRow("can") << QStringLiteral("1 puszka pomidorów") << 1.0 << QStringLiteral("can")
                         << QStringLiteral("pomidorów") << QString();
    QTest::newRow("tablespoon forms") << QStringLiteral("3 łyżkami oleju") << 3.0 << QStringLiteral("tbsp")
                                      << QStringLiteral("oleju") << QString();
    // The amount in brackets doesn't replace the leading one. It goes to the note, after the text
    // that follows the comma, joined by a semicolon.
    QTest::newRow("sifted") << QStringLiteral("2 cups (250 g) flour, sifted") << 2.0 << QStringLiteral("cup")
                            << QStringLiteral("flour") << QStringLiteral("sifted; 250 g");
    QTest::newRow("of") << QStringLiteral("1 pinch of salt") << 1.0 << QStringLiteral("pinch")
                        << QStringLiteral("salt") << QString();
    QTest::newRow("ounces and pounds") << QStringLiteral("1 lb ground beef") << 1.0 << QStringLiteral("lb")
                                       << QStringLiteral("ground beef") << QString();
    // The two words have to be taken together as one unit; otherwise "fl" or "oz" would be left in
    // the food.
    QTest::newRow("fluid ounces") << QStringLiteral("12 fl oz heavy cream") << 12.0 << QStringLiteral("floz")
                                  << QStringLiteral("heavy cream") << QString();
    QTest::newRow("unit glued to the number") << QStringLiteral("300g pasta") << 300.0 << QStringLiteral("g")
                                              << QStringLiteral("pasta") << QString();
    // The amount may also follow the food, so the food is what stands before the number here.
    QTest::newRow("amount after the food") << QStringLiteral("jajka 2 sztuki") << 2.0
                                           << QStringLiteral("piece") << QStringLiteral("jajka") << QString();
    // "onion" is no unit, so the unit code stays empty, and the trailing words of preparation
    // become the note without any comma to mark them.
    QTest::newRow("preparation at the end") << QStringLiteral("1 onion finely chopped") << 1.0 << QString()
                                            << QStringLiteral("onion") << QStringLiteral("finely chopped");
    QTest::newRow("nothing but a food") << QStringLiteral("natka pietruszki") << 0.0 << QString()
                                        << QStringLiteral("natka pietruszki") << QString();
}

void TestIngredientLines::forms() {
    QFETCH(QString, line);
    QFETCH(double, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, food);
    QFETCH(QString, note);
    const TIngredientLine parsed = ParseIngredientLine(line);
    // QCOMPARE compares doubles with a relative tolerance, which leaves no room around zero: rows
    // expecting 0.0 need exactly zero.
    QCOMPARE(parsed.Quantity, quantity);
    QCOMPARE(UnitCode(parsed.Unit), unit);
    QCOMPARE(parsed.Food, food);
    // Rows with an empty note leave the parsed note unchecked; an empty cell here doesn't demand
    // that the parser gave none.
    if (!note.isEmpty()) {
        QCOMPARE(parsed.Note, note);
    }
}

// Runs with a core application and no GUI, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestIngredientLines)
#include "tst_ingredientlines.moc"
