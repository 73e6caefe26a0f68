/*
 * Runs single ingredient lines through MatchIngredientLine and compares the product, measure and
 * grams that come back with fixed tables. Each case works on its own copy of a template: the
 * database is opened, its measures are read, a TProductMatcher is loaded from it, and the line is
 * matched against both. Where a match depends on measures or an alias added by the case, these are
 * committed in a TTransaction and a matcher is loaded afterwards. The last case ages a file by
 * hand and lets UpgradeDatabase bring it up to date.
 */
#include "TestSupport.h"
#include "base/TGlobalState.h"
#include "data/TTransaction.h"
#include "data/UpgradeDatabase.h"
#include "exchange/IngredientImport.h"
#include "model/TMeasure.h"
#include "model/TProductMeasure.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

// Ingredient lines matched to the products of the shipped catalogues, English and Polish, with their grams,
// and a household's correction remembered.
class TestIngredientMatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void templateCatalogue_data();
    void templateCatalogue();
    void householdMeasuresOfTheProduct_data();
    void householdMeasuresOfTheProduct();
    void correctionIsRemembered();
    void olderFileGetsTheAliasTable();
};

namespace {

// An open copy of a shipped template, sample catalogue included, in the language of its product names.
class TCatalogue {
public:
    // A failure here ends the run through qFatal. QVERIFY would merely return from the
    // constructor, and the case would go on with a catalogue that was never opened.
    explicit TCatalogue(const QString& templateName, int language) {
        m_path = m_folder.FilePath(QStringLiteral("catalogue.dat"));
        // QFile::copy does not overwrite, so a file left under this name would make it fail.
        QFile::remove(m_path);
        // The copy takes over the template's permissions. Making it writable lets the cases store
        // data even when the template itself is read-only.
        if (!QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + templateName, m_path) ||
            !QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner)) {
            qFatal("Cannot copy %s", qPrintable(templateName));
        }
        // The language is global and outlives this object, so each catalogue sets its own before
        // opening: 1 for the English template, 2 for the Polish one.
        Global().LanguageNumber = language;
        if (!OpenDataFile(m_context.Data(), m_path)) {
            qFatal("Cannot open %s", qPrintable(m_path));
        }
        if (!m_context.Measures().LoadFromDatabase(m_context.Data())) {
            qFatal("Cannot read the measures of %s", qPrintable(m_path));
        }
    }
    TfrmData& Data() { return m_context.Data(); }
    const TMeasureList& Measures() const { return m_context.Measures(); }

private:
    // Members are destroyed in reverse order, so the context with its open database goes before
    // the folder that holds the file.
    TTestFolder m_folder;
    TAppContext m_context;
    QString m_path;
};

} // namespace

void TestIngredientMatch::templateCatalogue_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("grams");
    const QString english = QStringLiteral("Template.000");
    const QString polish = QStringLiteral("Template.pl");
    // The line doubles as the row's name in the test report, so a line should appear once per
    // table. Its bytes are UTF-8, which the Polish letters need.
    const auto row = [](const QString& catalogue, const char* line, const char* product, int grams) {
        QTest::newRow(line) << catalogue << QString::fromUtf8(line) << QString::fromUtf8(product) << grams;
    };
    row(english, "2 large eggs", "Egg", 100);
    // At 1.03 g/ml a cup of 250 ml is 257.5 g, and the half goes to the even 258.
    row(english, "1 cup milk", "Milk, whole", 258);
    row(english, "3 cloves garlic", "Garlic clove", 9);
    row(english, "1 tablespoon olive oil", "Olive oil", 14);
    row(english, "200 g chicken breasts", "Chicken breast fillet", 200);
    row(english, "2 tomatoes", "Tomato", 240);
    row(english, "1 onion, chopped", "Onion", 110);
    row(english, "1/2 teaspoon salt", "Salt", 2);
    row(english, "2 cups all-purpose flour", "Wheat flour", 265); // 500 ml at 0.53 g/ml
    row(english, "1 lb minced beef", "Minced beef", 454);
    row(english, "1 banana", "Banana", 120);
    row(english, "3 potatoes", "Potato", 510);
    row(english, "1 cup rolled oats", "Rolled oats", 85);
    row(english, "2 tablespoons honey", "Honey", 43);
    row(english, "1 cup sugar", "Sugar", 212); // 250 ml at 0.85 g/ml: 212.5, halves to even
    row(english, "4 oz cheddar cheese", "Cheddar cheese", 113);
    // The product is found, but the can gives no weight, so the grams are expected to stay 0.
    row(english, "1 can chickpeas", "Chickpeas", 0);
    row(english, "2 slices white bread", "White bread", 60);
    row(english, "1 lemon", "Lemon", 60);
    row(english, "salt and pepper to taste", "Salt", 0);
    // Three grammatical forms of one word must reach the same product, at 50 g an egg: 3 give 150,
    // 2 give 100 and 5 give 250.
    row(polish, "3 jajka", "Jajko", 150);
    row(polish, "2 jaja", "Jajko", 100);
    row(polish, "5 jaj", "Jajko", 250);
    row(polish, "2 ząbki czosnku", "Ząbek czosnku", 6);
    row(polish, "1 łyżeczka soli", "Sól", 5);
    row(polish, "600 g świeżych ogórków gruntowych", "Ogórek", 600);
    row(polish, "1 łyżka soku z cytryny", "Sok z cytryny", 15);
    row(polish, "1 łyżeczka cukru", "Cukier", 4); // 5 ml at 0.85 g/ml
    row(polish, "4 łyżki oliwy z pierwszego tłoczenia", "Oliwa z oliwek", 55);
    row(polish, "1 kalafior", "Kalafior", 575);
    row(polish, "1 i 1/2 łyżeczki kurkumy", "Kurkuma", 5);
    row(polish, "ziemniaki 1 kilogram", "Ziemniak", 1000);
    row(polish, "cebula 1 sztuka", "Cebula", 110);
    row(polish, "mąka 3 łyżki", "Mąka pszenna", 24); // 45 ml at 0.53 g/ml
    row(polish, "szczypta soli", "Sól", 0);
    row(polish, "2 szklanki mleka", "Mleko pełne", 515);
    row(polish, "1 łyżka masła", "Masło solone", 15);
    row(polish, "3 pomidory", "Pomidor", 360);
    row(polish, "1 marchewka", "Marchew", 60);
    row(polish, "20 dag boczku", "Boczek", 200);
    // No product is close enough. The name stays empty, and a spoonful of something unknown has no
    // weight.
    row(polish, "1 łyżeczka czarnuszki", "", 0);
}

void TestIngredientMatch::templateCatalogue() {
    QFETCH(QString, catalogue);
    QFETCH(QString, line);
    QFETCH(QString, product);
    QFETCH(int, grams);
    TCatalogue file(catalogue, catalogue.endsWith(QLatin1String(".pl")) ? 2 : 1);
    TProductMatcher matcher;
    QString error;
    QVERIFY2(matcher.Load(file.Data(), &error), qPrintable(error));
    const TLineMatch matched = MatchIngredientLine(line, matcher, file.Measures());
    QCOMPARE(matched.Match.ProductName, product);
    // Checks both directions: a product number with too little confidence fails, and so does
    // enough confidence without a number.
    QCOMPARE(matched.Match.ProductSeq != 0, matched.Match.Confidence >= MinMatchConfidence);
    QCOMPARE(matched.Amount.Grams, grams);
}

void TestIngredientMatch::householdMeasuresOfTheProduct_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("measure"); // empty: a general measure
    QTest::addColumn<double>("qty");
    QTest::addColumn<int>("grams");
    const auto row = [](const char* line, const char* measure, double qty, int grams) {
        QTest::newRow(line) << QString::fromUtf8(line) << QString::fromUtf8(measure) << qty << grams;
    };
    row("1 cup chopped onion", "cup, chopped", 1, 160);
    row("1/2 cup onion, chopped", "cup, chopped", 0.5, 80);
    row("1 cup sliced onion", "cup, sliced", 1, 115);
    row("2 medium onions", "medium (2-1/2\" dia)", 2, 220);
    row("1 large onion", "", 1, 110); // no large one: the piece weight
    // A weight in the line wins over the product's own measures, and the quantity then counts
    // grams, not pieces.
    row("200 g onion", "", 200, 200);
    // The template alone gives 60 g for this line. The slice saved for the product, 29 g, takes
    // precedence and gives 58.
    row("2 slices white bread", "slice", 2, 58);
    row("2 cups all-purpose flour", "cup", 2, 250);
    row("1 tablespoon flour", "", 7.95, 8);             // no spoon among its measures: 15 ml at 0.53 g/ml
    row("1 szklanka all-purpose flour", "cup", 1, 125); // a unit word of either language
}

void TestIngredientMatch::householdMeasuresOfTheProduct() {
    QFETCH(QString, line);
    QFETCH(QString, measure);
    QFETCH(double, qty);
    QFETCH(int, grams);
    TCatalogue file(QStringLiteral("Template.000"), 1);
    TProductMatcher matcher;
    QString error;
    QVERIFY2(matcher.Load(file.Data(), &error), qPrintable(error));
    // Stores household measures for a product that the loaded matcher knows. The steps are chained
    // so that the null check comes before the product is used, and the commit is reached only
    // after a successful save.
    const auto give = [&](const char* product, const QList<TProductMeasure>& measures) {
        TProductMeasureList list;
        list.Items = measures;
        TTransaction transaction(file.Data());
        return matcher.ProductNamed(QString::fromUtf8(product)) != nullptr &&
               list.Save(file.Data(), matcher.ProductNamed(QString::fromUtf8(product))->Seq) &&
               transaction.Commit();
    };
    const auto of = [](const char* name, double amount, double grams) {
        return TProductMeasure{0, QString::fromUtf8(name), Currency::FromValue(amount),
                               Currency::FromValue(grams)};
    };
    // The large slice of 38 g must not attract the line about a cup of sliced onion, which expects
    // 115 g.
    QVERIFY(give("Onion", {of("cup, chopped", 1, 160), of("cup, sliced", 1, 115),
                           of("medium (2-1/2\" dia)", 1, 110), of("slice, large (1/4\" thick)", 1, 38)}));
    QVERIFY(give("White bread", {of("slice", 1, 29)}));
    QVERIFY(give("Wheat flour", {of("cup", 1, 125), of("oz", 1, 28.35)}));
    // The first load ran before the measures were stored. Loading again makes the match work from
    // them.
    QVERIFY2(matcher.Load(file.Data(), &error), qPrintable(error));
    const TLineMatch matched = MatchIngredientLine(line, matcher, file.Measures());
    // A failed QVERIFY leaves the case here, so the lines below never read an empty optional.
    QVERIFY(matched.Amount.Measure.has_value());
    QCOMPARE(matched.Amount.Measure->IsHousehold() ? matched.Amount.Measure->Name : QString(), measure);
    QCOMPARE(matched.Amount.Qty.ToDouble(), qty);
    QCOMPARE(matched.Amount.Grams, grams);
}

void TestIngredientMatch::correctionIsRemembered() {
    TCatalogue file(QStringLiteral("Template.pl"), 2);
    TProductMatcher matcher;
    QString error;
    QVERIFY2(matcher.Load(file.Data(), &error), qPrintable(error));
    const QString line = QStringLiteral("1 łyżka sosu czosnkowego");
    const TLineMatch first = MatchIngredientLine(line, matcher, file.Measures());
    // Without this check the case could pass by plain matching, with no alias involved.
    QVERIFY(first.Match.ProductName != QStringLiteral("Majonez"));
    const TMatchProduct* mayonnaise = matcher.ProductNamed(QStringLiteral("majonez"));
    QVERIFY(mayonnaise != nullptr);
    const int chosen = mayonnaise->Seq;
    {
        TTransaction transaction(file.Data());
        // The alias is stored under the food taken from the line, without the amount and unit, so
        // it can serve a line with another amount.
        QVERIFY2(RememberAlias(file.Data(), first.Line.Food, chosen, &error), qPrintable(error));
        QVERIFY(transaction.Commit());
    }
    TProductMatcher next;
    QVERIFY2(next.Load(file.Data(), &error), qPrintable(error));
    // Differs from the first line in amount, unit form, spacing and a capital letter, and must
    // still reach the same alias.
    const TLineMatch again =
        MatchIngredientLine(QStringLiteral("2 łyżki  Sosu czosnkowego"), next, file.Measures());
    QCOMPARE(again.Match.ProductName, QStringLiteral("Majonez"));
    QVERIFY(again.Match.Remembered);
    QCOMPARE(again.Match.Confidence, 1.0);
}

// A file of the version before the aliases gets their table by the upgrade, and keeps its products.
void TestIngredientMatch::olderFileGetsTheAliasTable() {
    TTestFolder folder;
    const QString path = folder.CopyTemplateWithSamples(QStringLiteral("older.dat"));
    // Both statements run before the context opens the file: the table goes and the version number
    // is set to 5, so that UpgradeDatabase has the step to do.
    RunOnFile(path, QStringLiteral("DROP TABLE tblIngredientAlias"));
    RunOnFile(path, QStringLiteral("UPDATE tblSystem SET System_Data = 5"));
    TAppContext context;
    QVERIFY(OpenDataFile(context.Data(), path));
    QVERIFY(UpgradeDatabase(context.Data()));
    QVERIFY(context.Measures().LoadFromDatabase(context.Data()));
    TProductMatcher matcher;
    QString error;
    QVERIFY2(matcher.Load(context.Data(), &error), qPrintable(error));
    QCOMPARE(MatchIngredientLine(QStringLiteral("2 eggs"), matcher, context.Measures()).Match.ProductName,
             QStringLiteral("Egg"));
    {
        TTransaction transaction(context.Data());
        // Storing an alias can succeed only if the upgrade has put the dropped table back.
        QVERIFY2(RememberAlias(context.Data(), QStringLiteral("huevos"), 1, &error), qPrintable(error));
        QVERIFY(transaction.Commit());
    }
}

QTEST_GUILESS_MAIN(TestIngredientMatch)
#include "tst_ingredientmatch.moc"
