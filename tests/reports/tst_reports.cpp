// Printed reports: the template of each report and language, the data it is filled with, escaping, the
// formatted instructions, the paper and the PDF file.

#include "ListClauses.h"
#include "ReportFixture.h"
#include "base/Clock.h"
#include "base/DisplayRules.h"
#include "base/LanguageLocale.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "data/ListSQL.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/ShoppingList.h"
#include "model/WeekReport.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"
#include "reports/TReportData.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>
#include <sys/resource.h>

namespace {

// While it lives, no file of the process may grow beyond the given size: a write beyond it fails as on a
// full disk.
class TFileSizeLimit {
public:
    // A write over the limit normally raises SIGXFSZ, which ends the process; with the signal
    // ignored the write returns an error instead. The signal is therefore ignored before the limit
    // is lowered. Only the soft limit changes, because a lowered hard limit could not be raised
    // again by an ordinary process.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit goes up first, so that no write can meet it
    // once the signal has its old handler back.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the old limit when it is destroyed, while the first object still counts
    // on the lower one.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    // Both hold the state found at construction. The limit is one for the whole process and also
    // covers the files of the database, so keep the object's life short.
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// The text of a PDF file page by page, as poppler's pdftotext lays it out; empty when it cannot be read.
QStringList PdfPages(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A reader that takes longer than a minute or ends with an error gives an empty list, which
    // callers see as a document of no pages.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        return {};
    }
    // pdftotext ends each page with a form feed, so two pages read "A\fB\f" and split into "A",
    // "B" and an empty piece. That last piece is dropped below, or the page count would be one too
    // high.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// The texts of the report's table cells as they stand, no-break spaces kept.
QString ReportCellTexts(const TRenderedReport& report) {
    QStringList texts;
    for (const TReportBlock& block : report.Source.Blocks) {
        // A block without a table gives an empty list of rows here, so blocks of running text are
        // skipped.
        for (const TReportRow& row : block.Table ? block.Table->Rows : QList<TReportRow>()) {
            for (const TReportCell& cell : row.Cells) {
                texts << cell.Text;
            }
        }
    }
    return texts.join(QLatin1Char(' '));
}

QStringList Words(const QString& text) {
    // The layout pads lines with runs of spaces; skipping empty parts keeps the padding at the
    // start and end from counting as words.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

// Tests every report on a fresh fixture: init() builds it, the test may change its rows, language
// or settings, and cleanup() takes it down. Most tests render a report and look for expected lines
// in its text; those about layout write a PDF and read it back with pdftotext. Expected lines are
// cell texts joined by line breaks, so one string checks both the values and their order in a row.
class TestReports : public QObject {
    Q_OBJECT

private:
    // Owned through a pointer so that init() and cleanup() can replace the whole database between
    // two tests.
    std::unique_ptr<TReportFixture> m_fixture;

    // The report's text as PlainLines gives it; an empty text when it could not be rendered.
    QString Render(int number, const TReportSubject& subject, TRenderedReport& report,
                   QString* error = nullptr) {
        if (!RenderReport(m_fixture->Database().Data(), number, subject, report, error)) {
            return {};
        }
        return PlainLines(report.PlainText());
    }

    // A report of one data set "Items" with one row whose field "Text" holds the value.
    static bool RenderValue(const QString& templateText, const QString& value, TRenderedReport& report,
                            const QStringList& richTextFields = {}) {
        TDataSet items;
        // The value is bound as a parameter, so quotes and markup in it reach the template
        // unchanged instead of becoming part of the SQL.
        items.SetSQL(QStringLiteral("SELECT :value AS Text"), {{QStringLiteral(":value"), value}});
        if (!items.Open(frmData->Database())) {
            return false;
        }
        TReportData data;
        // Fields named in richTextFields may hold formatted text that is converted; a field left
        // out of the list is printed as typed.
        data.AddDataSet(QStringLiteral("Items"), items, {}, richTextFields);
        QString error;
        return RenderTemplate(templateText, data, report, &error);
    }

    // The first place of the text in the report's text pieces.
    static QTextCursor Find(const TRenderedReport& report, const QString& text) {
        // Searches the blocks in the order of the report and returns the first match as a
        // selection. Table blocks have no Text and are passed over, and a text that is nowhere
        // gives a null cursor, which callers can test with isNull().
        for (const TReportBlock& block : report.Source.Blocks) {
            if (block.Text) {
                const QTextCursor found = block.Text->find(text);
                if (!found.isNull()) {
                    return found;
                }
            }
        }
        return {};
    }

    // The nutrients of the fixture's soup: carrot without saturated fat, milk without fibre.
    void SetSoupNutrients() {
        // The values are per 100 g. The two gaps are deliberate: they make the report print a
        // lower bound with "≥" and name the ingredient without a value. Giving milk a fibre value,
        // for example, would break the expected lines of both tests that use this method.
        for (const auto& [product, code, value] :
             {std::tuple{"Carrot", "FIBTG", 2.8}, std::tuple{"Carrot", "SUGAR", 4.7},
              std::tuple{"Carrot", "NA", 69.0}, std::tuple{"Milk", "SUGAR", 5.0},
              std::tuple{"Milk", "FASAT", 2.4}, std::tuple{"Milk", "NA", 44.0}}) {
            m_fixture->SetNutrient(QLatin1String(product), QLatin1String(code), value);
        }
    }

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<TReportFixture>(); }
    // The program folder and the default locale belong to the process, not to the fixture, so they
    // are reset here for the next test. The program folder goes back before the fixture is
    // destroyed, because two tests point it at the fixture's own folder.
    void cleanup() {
        Paths::SetProgramFolder(QString());
        QLocale::setDefault(QLocale::c());
        m_fixture.reset();
    }

    // The Porridge row reads protein 10, fat 5, carbohydrate 10 and energy 100, followed by the
    // proportions with protein as 1: 5 / 10 = 0.5 and 10 / 10 = 1. Milk's note comes from its
    // weight of 1.03 g per millilitre, times 100.
    void everyReportPrintsItsData_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("products, English")
            << ReportProductList << 1
            << QStringList{QStringLiteral("Product list"),
                           QStringLiteral("Porridge\n10\n5\n10\n100\n1\n0.5\n1"),
                           QStringLiteral("Milk\n100ml weights 103 grams")};
        QTest::newRow("products, Polish")
            << ReportProductList << 2
            << QStringList{QStringLiteral("Lista produktów"),
                           QStringLiteral("Porridge\n10\n5\n10\n100\n1\n0.5\n1"),
                           QStringLiteral("Milk\n100ml waży 103 gramów")};
        // 4 portions of 800 g at 150 kcal, 2.5 g protein, 1.25 g fat and 10 g carbohydrate per 100 g.
        const QString soup =
            QStringLiteral("Carrot soup\n4\n5\n2.5\n20\n300\n2.5\n1.2\n10\n150\n1 : 0.5 : 4");
        // The soup row starts with the 4 portions. One portion is 800 / 4 = 200 g, twice the
        // values per 100 g: 5, 2.5, 20 and 300. Then come the values per 100 g, with 1.25 printed
        // as 1.2, and the proportions 1.25 / 2.5 = 0.5 and 10 / 2.5 = 4.
        QTest::newRow("recipes, English")
            << ReportRecipeList << 1 << QStringList{QStringLiteral("Recipe list"), soup};
        QTest::newRow("recipes, Polish")
            << ReportRecipeList << 2 << QStringList{QStringLiteral("Lista przepisów"), soup};
        // The ingredient lines repeat the figures stored in the fixture's ingredient rows, while
        // the lines per portion and per 100 g come from the recipe row. The two sets are
        // independent, so a change to one does not move the other.
        QTest::newRow("recipe, English")
            << ReportRecipe << 1
            << QStringList{QStringLiteral("Carrot soup\nSoups · makes 4 portions · cooked weight 800 g"),
                           QStringLiteral("Carrot\n400 grams\n400\n164\n3.6\n0.8\n38.4"),
                           QStringLiteral("Milk\n200 millilitres\n200\n128"),
                           QStringLiteral("Per portion\n5\n2.5\n20\n300"),
                           QStringLiteral("Per 100 g\n2.5\n1.2\n10\n150"),
                           QStringLiteral("Proportions\n1\n0.5\n4"),
                           QStringLiteral("Preparation\nBoil the carrots for 20 minutes.\nSeason to taste.")};
        QTest::newRow("recipe, Polish")
            << ReportRecipe << 2
            << QStringList{QStringLiteral("Carrot soup\nSoups · porcje: 4 · waga po ugotowaniu: 800 g"),
                           QStringLiteral("Carrot\n400 gramy\n400"),
                           QStringLiteral("Na porcję\n5\n2.5\n20\n300"),
                           QStringLiteral("Przygotowanie\nBoil the carrots for 20 minutes.")};
        // 300 g at 100 kcal, 10 g protein, 5 g fat, 10 g carbohydrate and 200 g at 50 kcal, 12.5 g
        // carbohydrate.
        QTest::newRow("menu, English")
            << ReportMenu << 1
            << QStringList{QStringLiteral("Day menu\nAdam · Menu planned for"),
                           QStringLiteral("Breakfast\nPorridge"),
                           QStringLiteral("Lunch\nApple juice"),
                           QStringLiteral("Daily totals\n400\n30\n15\n55"),
                           QStringLiteral("Recommended daily intake\n%1\n64 - 80\n192 - 272\n48 - 64"),
                           QStringLiteral("Per 100 g\n80\n6\n3\n11"),
                           QStringLiteral("Proportions\n1\n0.5\n1.83")};
        // In both languages the day weighs 300 + 200 = 500 g, so its values per 100 g are a fifth
        // of the totals: 400 / 5 = 80 kcal and 30 / 5 = 6 g of protein. The proportions are 15 /
        // 30 = 0.5 and 55 / 30 = 1.83. The %1 is replaced by the energy target in the test itself.
        QTest::newRow("menu, Polish")
            << ReportMenu << 2
            << QStringList{QStringLiteral("Menu dnia\nAdam"), QStringLiteral("Śniadanie\nPorridge"),
                           QStringLiteral("Obiad\nApple juice"),
                           QStringLiteral("Razem w ciągu dnia\n400\n30\n15\n55"),
                           QStringLiteral("Zalecane dzienne spożycie\n%1\n64 - 80\n192 - 272\n48 - 64")};
        // Products stand under the name of their table. With one person and one day the amounts
        // are those of the calendar, 300 g and 200 g. The date is printed as the text given in the
        // fixture's request, not formatted from the date.
        QTest::newRow("shopping, English")
            << ReportShopping << 1
            << QStringList{QStringLiteral("Shopping list\nShopping list for 1 day starting from 09/03/2026"),
                           QStringLiteral("Cereals\n☐\n300 g\nPorridge"),
                           QStringLiteral("Drinks\n☐\n200 g\nApple juice")};
        QTest::newRow("shopping, Polish")
            << ReportShopping << 2
            << QStringList{QStringLiteral("Lista zakupów"), QStringLiteral("Cereals\n☐\n300 g\nPorridge"),
                           QStringLiteral("Drinks\n☐\n200 g\nApple juice")};
        // The BMI is 90 / (1.8 x 1.8) = 27.78, printed with one decimal as 27.8.
        QTest::newRow("dietician, English")
            << ReportDietician << 1
            << QStringList{QStringLiteral("Diet advice\nAdam"), QStringLiteral("Gender\nMale"),
                           QStringLiteral("Recommended weight\n80 kg"), QStringLiteral("27.8"),
                           QStringLiteral("Protein\n64 - 80\nFat\n192 - 272\nCarbohydrate\n48 - 64")};
        QTest::newRow("dietician, Polish")
            << ReportDietician << 2
            << QStringList{QStringLiteral("Porady dietetyczne\nAdam"), QStringLiteral("Płeć\nMężczyzna"),
                           QStringLiteral("Białko\n64 - 80\nTłuszcz\n192 - 272\nWęglowodany\n48 - 64")};
        // A language without texts of its own: the data still print.
        QTest::newRow("products, third language")
            << ReportProductList << 3 << QStringList{QStringLiteral("Porridge\n10\n5\n10\n100")};
        // For the third language these rows check figures, names and the recipe's own text, but no
        // labels, since the labels depend on the language.
        QTest::newRow("recipes, third language") << ReportRecipeList << 3 << QStringList{soup};
        QTest::newRow("recipe, third language")
            << ReportRecipe << 3
            << QStringList{QStringLiteral("Carrot soup"), QStringLiteral("Boil the carrots for 20 minutes.")};
        QTest::newRow("menu, third language")
            << ReportMenu << 3 << QStringList{QStringLiteral("400\n30\n15\n55")};
        QTest::newRow("shopping, third language")
            << ReportShopping << 3 << QStringList{QStringLiteral("300 g\nPorridge")};
        QTest::newRow("dietician, third language")
            << ReportDietician << 3 << QStringList{QStringLiteral("64 - 80")};
    }

    void everyReportPrintsItsData() {
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        m_fixture->SetLanguage(language);
        // The report prints today's date, so the date is held until the text has been compared
        // with it below.
        const TFixedToday today(QDate(2031, 2, 3));
        TRenderedReport report;
        QString error;
        // The recipe's key is passed whatever the report is. The rows for the other reports expect
        // their full data all the same.
        const QString text = Render(number, m_fixture->RecipeSeq(), report, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        // The marker is looked for first because arg() on a text without one prints a warning.
        // LocaleNumbers then gives the expected figures the form used for the language loaded, so
        // the table above can be written with plain decimal points.
        for (const QString& written : texts) {
            // Adam's energy target, where a row prints it.
            const QString expected = LocaleNumbers(written.contains(QLatin1String("%1"))
                                                       ? written.arg(FormatFigure(2875, TFigure::Energy))
                                                       : written);
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- in ---\n") + text));
        }
        // Today's date in the regional format, in the words of the language printed.
        QVERIFY(text.contains(
            LanguageLocale().toString(QDate(2031, 2, 3), QLocale().dateFormat(QLocale::LongFormat))));
        QVERIFY(!report.Title.isEmpty());
        // The footer still holds its placeholder here: page numbers are known only when the report
        // is laid out on paper, so they are filled in then.
        QVERIFY(report.FooterRight.contains(QStringLiteral("{page}")));

        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("report.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // An error value would already have failed above; the size and the first five bytes show
        // that the file has real content and the signature of a PDF.
        QVERIFY(written.size() > 1000);
        QVERIFY(written.read(5) == "%PDF-");
    }

    // The printed list carries what to buy with the exact need beside, and names what needs no buying.
    void thePrintedShoppingListNamesWhatNeedsNoBuying_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("English") << 1 << "Not on the list, as they need no buying: Apple juice.";
        QTest::newRow("Polish") << 2 << "Poza listą, bo nie trzeba ich kupować: Apple juice.";
    }
    void thePrintedShoppingListNamesWhatNeedsNoBuying() {
        QFETCH(int, language);
        QFETCH(QString, line);
        m_fixture->SetLanguage(language);
        TTestDatabase& db = m_fixture->Database();
        // The fixture has already prepared a shopping list with the juice on it, so the flag shows
        // only after the list is prepared again below.
        QVERIFY(db.Data().RunSQL(QStringLiteral(
            "UPDATE tblProduct SET Product_Not_Bought = 1 WHERE Product_Name = 'Apple juice'")));
        TShoppingRequest request = ShoppingRequestOf(1, ShoppingDays);
        request.StartDate = TReportFixture::MenuDate;
        QVERIFY(PrepareShoppingList(db.Data(), request));
        TRenderedReport report;
        QString error;
        const QString text = Render(ReportShopping, 0, report, &error);
        QVERIFY2(text.contains(line), qPrintable(text));
        // The line breaks on both sides matter: a row of the list has the name alone on a line,
        // while the sentence checked above also contains the name and must not count.
        QVERIFY2(!text.contains(QStringLiteral("\nApple juice\n")), qPrintable(text));
    }

    // The week of the fixture's day (a Monday): that day with its items, six days without, each with its
    // totals, the targets and the marks of the comparison; read back from the PDF as well.
    void aWeekPlanPrintsItsSevenDays_data() {
        // The marks give the distance to the nearer end of a range: protein 30 - 64 = -34 and fat
        // 15 - 192 = -177, while 55 g of carbohydrate lies within 48 to 64 and gets the tick. For
        // energy, 400 - 2875 would be -2475, so the printed -2188 is measured from 2588, a bound
        // below the target.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("noMenu");
        QTest::newRow("English")
            << 1
            << QStringList{QStringLiteral("Week plan\nAdam"),
                           QStringLiteral("Breakfast\nPorridge"),
                           QStringLiteral("Lunch\nApple juice"),
                           QStringLiteral("Daily totals\n400\n30\n15\n55"),
                           QStringLiteral("Recommended daily intake\n%1\n64-80\n192-272\n48-64"),
                           QStringLiteral("Against the target\n▼ −2188\n▼ −34\n▼ −177\n✓")}
            << QStringLiteral("No menu for this day.");
        QTest::newRow("Polish") << 2
                                << QStringList{QStringLiteral("Plan tygodnia\nAdam"),
                                               QStringLiteral("Śniadanie\nPorridge"),
                                               QStringLiteral("Razem w ciągu dnia\n400\n30\n15\n55"),
                                               QStringLiteral("Zalecane dzienne spożycie\n%1\n64-80"),
                                               QStringLiteral("Względem zapotrzebowania\n▼ −2188")}
                                << QStringLiteral("Brak menu na ten dzień.");
    }
    void aWeekPlanPrintsItsSevenDays() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        QFETCH(QString, noMenu);
        m_fixture->SetLanguage(language);
        // Adam's energy: (900 + 1125 - 175 + 5) kcal at rest x 1.55 = 2875 kcal.
        QVERIFY(PrepareWeekReport(m_fixture->Database().Data(), m_fixture->PersonSeq(),
                                  TReportFixture::MenuDate.addDays(3)));
        // The date passed above is the Thursday of the week, yet the days expected run from
        // Monday: the report must find the start of the week by itself.
        TRenderedReport report;
        QString error;
        const QString text = Render(ReportWeek, 0, report, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        for (const QString& written : texts) {
            const QString expected = LocaleNumbers(written.contains(QLatin1String("%1"))
                                                       ? written.arg(FormatFigure(2875, TFigure::Energy))
                                                       : written);
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- in ---\n") + text));
        }
        // Seven days less the Monday, the one day with calendar items.
        QCOMPARE(text.count(noMenu), 6);
        // The skip stands here and not at the start, so the checks on the rendered text still run
        // on a machine without the tool.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("week.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        // The pages are joined because the checks below do not care on which page a day is
        // printed.
        const QString printed = PdfPages(pdf).join(QLatin1Char('\n'));
        // The dates from Monday 9 to Sunday 15 March must be there, written out in the language of
        // the report.
        for (int day = 0; day < 7; ++day) {
            const QString date = LanguageLocale().toString(TReportFixture::MenuDate.addDays(day),
                                                           QStringLiteral("dddd, d MMMM yyyy"));
            QVERIFY2(printed.contains(date), qPrintable(date + QStringLiteral("\n--- in ---\n") + printed));
        }
        QCOMPARE(printed.count(noMenu), 6);
        QVERIFY(printed.contains(QStringLiteral("Porridge")));
    }

    // Carrot soup: 400 g of carrot and 200 ml (206 g) of milk make 800 g, 4 portions. Fibre only in carrot
    // (2.8 g in 100 g: 11.2 g), sugars in both (4.7 and 5 g: 18.8 + 10.3 = 29.1 g), saturated fat only in
    // milk (2.4 g: 4.944 g), sodium in both (69 and 44 mg: 276 + 90.64 = 366.64 mg). Per 100 g of the soup
    // an eighth, per portion a quarter; salt is sodium x 2.5. Milk is 34% of the weight, carrot 66%.
    void aRecipePrintsItsMainNutrients_data() {
        // Fibre gives 11.2 / 4 = 2.8 g a portion and 11.2 / 8 = 1.4 g per 100 g. Sugars give 29.1
        // / 4 = 7.275, printed as 7.3 g. Salt a portion is 366.64 / 4 = 91.66 mg of sodium x 2.5 =
        // 229 mg, printed as 0.23 g. An ingredient without a value makes the sum a lower bound,
        // hence the "≥". The shares are of the raw weight: 206 / 606 = 34%.
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << 1
                                 << QStringList{
                                        "Fibre\nSugars\nSaturated fat\nSalt",
                                        "Per portion\n5\n2.5\n20\n300\n≥ 2.8 g\n7.3 g\n≥ 1.2 g\n0.23 g",
                                        "Per 100 g\n2.5\n1.2\n10\n150\n≥ 1.4 g\n3.6 g\n≥ 0.6 g\n0.11 g",
                                        "Fibre: 1 of 2 (34% of the weight) without a value: Milk",
                                        "Saturated fat: 1 of 2 (66% of the weight) without a value: Carrot"};
        QTest::newRow("Polish") << 2
                                << QStringList{
                                       "Błonnik pokarmowy\nCukry\nKwasy tłuszczowe nasycone\nSól",
                                       "Na porcję\n5\n2.5\n20\n300\n≥ 2.8 g\n7.3 g\n≥ 1.2 g\n0.23 g",
                                       "Błonnik pokarmowy: 1 z 2 (34% wagi) bez wartości: Milk",
                                       "Kwasy tłuszczowe nasycone: 1 z 2 (66% wagi) bez wartości: Carrot"};
    }
    void aRecipePrintsItsMainNutrients() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        m_fixture->SetLanguage(language);
        // The nutrients are stored before rendering; the fixture's products have none from its
        // constructor.
        SetSoupNutrients();
        TRenderedReport report;
        QString error;
        const QString text = Render(ReportRecipe, m_fixture->RecipeSeq(), report, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        for (const QString& written : texts) {
            const QString expected = LocaleNumbers(written);
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- in ---\n") + text));
        }
        // Sugars and salt have a value in every ingredient: no line on them.
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("^(Sugars|Cukry|Salt|Sól):"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(text));
    }

    // Every nutrient, by its group, on a page of its own only when asked for; read back from the PDF.
    void allNutrientsArePrintedWhenAsked_data() {
        // Here the value per 100 g comes before the value per portion, the reverse of the order in
        // which the main nutrients' lines appear. Sodium is 366.64 / 8 = 45.83, printed as 46 mg,
        // and 91.66, printed as 92 mg. Vitamin A has no value in either ingredient, so it prints
        // dashes and "2 of 2" instead of a zero.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << 1 << "All nutrients"
                                 << QStringList{"Fibre\n≥ 1.4 g\n≥ 2.8 g\n1 of 2 (34% of the weight)",
                                                "Sodium\n46 mg\n92 mg", "Salt\n0.11 g\n0.23 g",
                                                "Vitamins\nVitamin A (RAE)\n–\n–\n2 of 2", "Minerals"};
        QTest::newRow("Polish") << 2 << "Wszystkie składniki odżywcze"
                                << QStringList{"Błonnik pokarmowy\n≥ 1.4 g\n≥ 2.8 g\n1 z 2 (34% wagi)",
                                               "Sól\n0.11 g\n0.23 g", "Witaminy\nWitamina A (RAE)\n–",
                                               "Składniki mineralne"};
    }
    void allNutrientsArePrintedWhenAsked() {
        QFETCH(int, language);
        QFETCH(QString, heading);
        QFETCH(QStringList, texts);
        m_fixture->SetLanguage(language);
        SetSoupNutrients();
        QString error;
        TRenderedReport plain;
        // The same recipe is rendered first without the option, which must leave the page out.
        QVERIFY2(!Render(ReportRecipe, m_fixture->RecipeSeq(), plain, &error).contains(heading),
                 qPrintable(error));
        TRenderedReport all;
        // When rendering fails, the error takes the place of the text, so the failed check below
        // prints the reason and not just an empty report.
        const QString text =
            PlainLines(RenderReport(m_fixture->Database().Data(), ReportRecipe, m_fixture->RecipeSeq(), all,
                                    &error, {.AllNutrients = true})
                           ? all.PlainText()
                           : error);
        for (const QString& written : QStringList{heading} + texts) {
            const QString expected = LocaleNumbers(written);
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n--- in ---\n") + text));
        }
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("all.pdf"));
        // Both reports go to the same file in turn; the second write replaces the first, and the
        // pages are read before that happens.
        for (const TRenderedReport* report : {&plain, &all}) {
            QVERIFY2(WriteReportPdf(*report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                         TWriteOutcome::Written,
                     qPrintable(error));
            const QStringList pages = PdfPages(pdf);
            QVERIFY(!pages.isEmpty());
            // Holds for both reports: even when asked for, the full table must not begin on the
            // page of the recipe.
            QVERIFY2(!pages.first().contains(heading), qPrintable(pages.first()));
            // The page of every nutrient starts with its heading.
            const bool printed = pages.size() > 1 && pages.at(1).trimmed().startsWith(heading);
            // One comparison covers both cases: the second page must start with the heading for
            // the report with the option, and must not for the plain one. A plain report of a
            // single page counts as not printed.
            QVERIFY2(printed == (report == &all), qPrintable(pages.join(QStringLiteral("\n----\n"))));
        }
    }

    // Adam's Monday: 300 g of porridge (1.7 g fibre and 42 mg sodium in 100 g) and 200 g of apple juice
    // (0.2 g fibre, 5 mg sodium, 10 g sugars): fibre 5.1 + 0.4 = 5.5 g, sodium 126 + 10 = 136 mg, salt
    // 0.34 g, sugars at least 20 g (porridge has no value), saturated fat not measured. His other days have
    // no menu, so the average day of his week plan is the Monday.
    void theDayTotalsPrintTheMainNutrients_data() {
        // The labels are the first words of the lines that must carry the Monday's figures. The
        // week has two such lines, the day's total and the average; the single day has one.
        // Porridge is 300 of 500 g, hence the 60% without a value for sugars.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>(
            "labels"); // of the lines of the Monday's figures: its totals, the average
        QTest::addColumn<int>("emptyDays");
        QTest::addColumn<QString>("lacking");
        QTest::newRow("week, English") << ReportWeek << 1 << QStringList{"Daily", "Average"} << 6
                                       << "Sugars: 1 of 2 (60% of the weight) without a value: Porridge";
        QTest::newRow("week, Polish") << ReportWeek << 2 << QStringList{"Razem", "Średnio"} << 6
                                      << "Cukry: 1 z 2 (60% wagi) bez wartości: Porridge";
        QTest::newRow("menu, English") << ReportMenu << 1 << QStringList{"Daily"} << 0
                                       << "Sugars: 1 of 2 (60% of the weight) without a value: Porridge";
        QTest::newRow("menu, Polish") << ReportMenu << 2 << QStringList{"Razem"} << 0
                                      << "Cukry: 1 z 2 (60% wagi) bez wartości: Porridge";
    }
    void theDayTotalsPrintTheMainNutrients() {
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(QStringList, labels);
        QFETCH(int, emptyDays);
        QFETCH(QString, lacking);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        m_fixture->SetLanguage(language);
        for (const auto& [product, code, value] :
             {std::tuple{"Porridge", "FIBTG", 1.7}, std::tuple{"Porridge", "NA", 42.0},
              std::tuple{"Apple juice", "FIBTG", 0.2}, std::tuple{"Apple juice", "NA", 5.0},
              std::tuple{"Apple juice", "SUGAR", 10.0}}) {
            m_fixture->SetNutrient(QLatin1String(product), QLatin1String(code), value);
        }
        // Runs for the menu rows as well, which keeps one path for the four rows; the number alone
        // decides which report is rendered.
        QVERIFY(PrepareWeekReport(m_fixture->Database().Data(), m_fixture->PersonSeq(),
                                  TReportFixture::MenuDate.addDays(3)));
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(m_fixture->Database().Data(), number, 0, report, &error), qPrintable(error));
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("day.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        // The lines of the PDF with their words one space apart.
        QStringList lines;
        // The layout separates columns by as many spaces as the paper needs. With one space
        // between words a line can be compared with a fixed string of figures.
        for (const QString& line : PdfPages(pdf).join(QLatin1Char('\n')).split(QLatin1Char('\n'))) {
            lines << Words(line).join(QLatin1Char(' '));
        }
        const QString printed = lines.join(QLatin1Char('\n'));
        // Energy, protein, fat, carbohydrate, fibre, sugars, saturated fat and salt.
        const QString monday = LocaleNumbers(QStringLiteral("400 30 15 55 5.5 g ≥ 20 g – 0.34 g"));
        // Counts the lines that begin with the label and end with the figures, with anything
        // between, such as the rest of the label. Both parts are escaped because the figures
        // contain dots, which would otherwise match any character.
        const auto count = [&lines](const QString& label, const QString& figures) {
            const QRegularExpression line(
                QStringLiteral("^%1 .*%2$")
                    .arg(QRegularExpression::escape(label), QRegularExpression::escape(figures)));
            return lines.filter(line).size();
        };
        // Exactly one line per label: the average equals the Monday's figures because days without
        // a menu are left out of it. Counted as zeros they would give 400 / 7, about 57 kcal.
        for (const QString& label : labels) {
            QVERIFY2(count(label, monday) == 1,
                     qPrintable(label + QStringLiteral("\n--- in ---\n") + printed));
        }
        // The days without a menu total nothing measured.
        QVERIFY2(count(labels.at(0), QStringLiteral("0 0 0 0 – – – –")) == emptyDays, qPrintable(printed));
        // This compares whole lines, so the sentence must be printed on one line with nothing
        // before or after it.
        QVERIFY2(lines.contains(LocaleNumbers(lacking)), qPrintable(printed));
    }

    // English and Polish have templates of their own; another language falls back to the file
    // without a suffix.
    void templatesFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("English") << 1 << QStringLiteral("repRecipeENG.html");
        QTest::newRow("Polish") << 2 << QStringLiteral("repRecipePOL.html");
        QTest::newRow("third language") << 3 << QStringLiteral("repRecipe.html");
    }

    void templatesFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, fileName);
        // The definition is dereferenced at once, so this works only for a number that has a
        // report, as the recipe does.
        const QString path = ReportTemplateFile(*FindReportDefinition(ReportRecipe), language);
        QCOMPARE(path, QDir(Paths::ProgramFolder()).filePath(QStringLiteral("Reports/") + fileName));
        QVERIFY2(QFile::exists(path), qPrintable(path)); // shipped beside the program
    }

    // Three different causes lead to the same refusal: the template file is not there, the number
    // lies in the range but has no report, or it lies outside.
    void aReportWithoutTemplateIsRefused_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("emptyFolder");
        QTest::newRow("template missing") << ReportShopping << true;
        QTest::newRow("number without report") << 3 << false;
        QTest::newRow("number out of range") << 99 << false;
    }

    void aReportWithoutTemplateIsRefused() {
        QFETCH(int, number);
        QFETCH(bool, emptyFolder);
        if (emptyFolder) {
            // The fixture's folder has no Reports folder in it, so no template can be found there.
            Paths::SetProgramFolder(m_fixture->Database().Folder().Path());
        }
        TRenderedReport report;
        QString error;
        QVERIFY(!RenderReport(m_fixture->Database().Data(), number, 0, report, &error));
        QCOMPARE(error, QStringLiteral("Cannot find report definition file"));
        // A refused report must stay empty, so that a caller cannot print part of one.
        QVERIFY(report.IsEmpty());
    }

    void aBrokenTemplateIsReported() {
        const TTestFolder& folder = m_fixture->Database().Folder();
        // The folder is made and the template written before the program folder is switched to it.
        // The file is the ENG one because the fixture starts in English.
        QDir(folder.Path()).mkdir(QStringLiteral("Reports"));
        folder.WriteFile(QStringLiteral("Reports/repShoppingENG.html"),
                         "<html><body>{{#Shopping}}<p>{{Product_Name}}</p></body></html>");
        Paths::SetProgramFolder(folder.Path());
        TRenderedReport report;
        QString error;
        QVERIFY(!RenderReport(m_fixture->Database().Data(), ReportShopping, 0, report, &error));
        // The message must name both the file and the section, as someone who edits templates by
        // hand needs the two to find the place.
        QVERIFY2(error.contains(QStringLiteral("repShoppingENG.html")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("Shopping")), qPrintable(error)); // the unclosed section
    }

    // Each value would change if it were read as anything but text: markup would turn into
    // formatting, template tags would be filled in a second time, and "&amp;" would print as "&".
    void valuesAreEscaped_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("markup") << QStringLiteral("<b>Fish</b> & \"chips\" <script>x()</script>");
        QTest::newRow("template tags") << QStringLiteral("{{Text}} {{{Text}}}");
        QTest::newRow("entity") << QStringLiteral("&amp; &lt;");
    }

    void valuesAreEscaped() {
        QFETCH(QString, value);
        TRenderedReport report;
        QVERIFY(RenderValue(QStringLiteral("<html><body>{{#Items}}<p>{{Text}}</p>{{/Items}}</body></html>"),
                            value, report));
        // Compares the whole text with the value and not just a part of it, so a lost or added
        // character fails too.
        QCOMPARE(report.PlainText(), value);
    }

    // A template written by hand may hold any markup: whatever it holds prints without harm.
    void oddMarkupStillPrints_data() {
        // The text column is the expected result line by line, one cell to a line. Cells and rows
        // that are never closed end where the next one starts, stray closing tags are passed over,
        // and empty rows leave no line.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text"); // that the report shows
        QTest::newRow("unclosed cells and rows")
            << QStringLiteral("<table><tr><td>A<td>B<tr><td>C") << "A\nB\nC";
        QTest::newRow("stray closing tags")
            << QStringLiteral("</td></tr><table></td><tr><td>A</table></table>") << "A";
        QTest::newRow("empty rows and tables")
            << QStringLiteral("<table><tr></tr><tr><td>A</td></tr><tr></tr></table>"
                              "<table></table>")
            << "A";
        QTest::newRow("huge spans") << QStringLiteral(
                                           "<table border=1><tr><td colspan=99999999 rowspan=2147483647>A"
                                           "</td><td>B</td></tr><tr><td>C</td></tr></table>")
                                    << "A\nB\nC";
        QTest::newRow("nested table")
            << QStringLiteral("<table><tr><td>A<table><tr><td>B</td></tr></table>C</td></tr>"
                              "</table>")
            << "A\nB\nC";
        // Decimal and hexadecimal codes become letters, 321 to Ł and 15A to Ś. A name that is not
        // known, the code 0 and a "<" that opens no tag stay as typed.
        QTest::newRow("entities and a lone <")
            << QStringLiteral("<table><tr><td>&lt;a &amp; b&gt; &#321;&#x15A; "
                              "&bogus; &#0; < 3</td></tr></table>")
            << QStringLiteral("<a & b> ŁŚ &bogus; &#0; < 3");
        // The tag never ends, so nothing of the table prints, but the paragraph before it must
        // survive.
        QTest::newRow("unterminated tag")
            << QStringLiteral("<p>Before</p><table><tr><td class=\"x") << "Before";
        QTest::newRow("odd style sheet")
            << QStringLiteral("<style>td { font-size: -3pt; padding: 1 2 3 4 5; color: "
                              "nonsense } {{ }} .{}</style><table><tr><td>A</td></tr>"
                              "</table>")
            << "A";
    }

    void oddMarkupStillPrints() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        TRenderedReport report;
        // The body becomes part of the template itself, unlike a value, which would be escaped.
        // The empty value is there only because the helper needs one; these bodies do not use it.
        QVERIFY(RenderValue(QStringLiteral("<html><body>%1</body></html>").arg(body), QString(), report));
        QCOMPARE(PlainLines(report.PlainText()), text);
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("odd.pdf"));
        QString error;
        // Written to paper as well, since huge spans and odd sizes matter to the layout and not
        // just to the text.
        QCOMPARE(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error),
                 TWriteOutcome::Written);
    }

    void instructionsKeepTheirFormatting() {
        TRenderedReport report;
        // The field is named as rich text, so its RTF is converted. The paragraphs before and
        // after it show that the converted text lands in its place in the template.
        QVERIFY(RenderValue(QStringLiteral("<html><body><p>Before</p>{{#Items}}<div>{{Text}}</div>{{/Items}}"
                                           "<p>After</p></body></html>"),
                            TReportFixture::Instructions, report, {QStringLiteral("Text")}));
        QCOMPARE(PlainLines(report.PlainText()),
                 QStringLiteral("Before\nBoil the carrots for 20 minutes.\nSeason to taste.\nAfter"));
        QTextCursor boil = Find(report, QStringLiteral("Boil"));
        QVERIFY(!boil.isNull());
        // After a find the cursor stands at the end of the match, and its format is that of the
        // character before it, the last letter of the word.
        QVERIFY(boil.charFormat().fontWeight() >= QFont::Bold);
        // The second word proves that the bold ends with its group and does not run on over the
        // sentence.
        QTextCursor carrots = Find(report, QStringLiteral("carrots"));
        QVERIFY(carrots.charFormat().fontWeight() < QFont::Bold);
    }

    void plainInstructionsStayText() {
        // The field is again marked as rich text, but this value is no RTF. It must print as
        // typed, with its tags visible and its line break kept.
        const QString typed = QStringLiteral("Mix <b>well</b> & serve\nwarm.");
        TRenderedReport report;
        QVERIFY(
            RenderValue(QStringLiteral("<html><body>{{#Items}}<div>{{Text}}</div>{{/Items}}</body></html>"),
                        typed, report, {QStringLiteral("Text")}));
        QCOMPARE(PlainLines(report.PlainText()), QStringLiteral("Mix <b>well</b> & serve\nwarm."));
    }

    void aRecipeWithoutPortionsOrIngredientsStillPrints() {
        // Zero portions, zero nutrients and no instructions: values per portion cannot be divided
        // by the number of people here and must print as 0.
        const int empty = m_fixture->AddRecipe(QStringLiteral("Plain water"), 0, 500, 0, 0, 0, 0);
        TRenderedReport report;
        QString error;
        const QString text = Render(ReportRecipe, empty, report, &error);
        QVERIFY2(text.contains(QStringLiteral("Plain water\nSoups · makes 0 portions")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("The recipe has no ingredients yet.")));
        QVERIFY2(text.contains(QStringLiteral("Per portion\n0\n0\n0\n0")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("No instructions.")));
    }

    void theProductListIsPrintedAsShown() {
        // Only the drinks, the most energy first.
        TSortCaptions order(SortByName);
        // The first click sorts by energy, the second on the same caption turns the order round,
        // so that the highest value comes first.
        order.Click(SortByEnergy);
        order.Click(SortByEnergy);
        TfrmData& data = m_fixture->Database().Data();
        // The filter 2 keeps the Drinks table, milk and juice. Setting the SQL does not fetch rows
        // by itself, so the data set is refreshed before it is read.
        data.Lists().qryProduct.SetSQL(ProductListSQL(ProductFilter(2), ProductOrderClause(order)));
        const TDataSet& list = data.Lists().qryProduct;
        data.RefreshDataSet(data.Lists().qryProduct);
        // The keys are gathered in the order of the rows on screen and given to the report as its
        // subject, which must keep both the choice and the order.
        QList<int> shown;
        for (int row = 0; row < list.RecordCount(); ++row) {
            shown << list.Value(row, QStringLiteral("Seq")).toInt();
        }
        TRenderedReport report;
        const QString text = Render(ReportProductList, TReportSubject(shown), report);
        QVERIFY(!text.contains(QStringLiteral("Porridge")));
        QVERIFY(!text.contains(QStringLiteral("Carrot")));
        const qsizetype milk = text.indexOf(QStringLiteral("Milk"));
        const qsizetype juice = text.indexOf(QStringLiteral("Apple juice"));
        QVERIFY(milk >= 0 && juice > milk); // 64 kcal before 50 kcal
    }

    void theEnergyUnitFollowsTheSetting() {
        // Set before the menu is prepared, because the fixture's constructor has already filled
        // the menu tables once; they are filled again under the new setting. The expected total is
        // 400 x 4.1868 = 1674.72, printed as 1675 kJ.
        Global().UseKcal = false;
        m_fixture->PrepareMenu();
        TRenderedReport report;
        const QString text = Render(ReportMenu, 0, report);
        QVERIFY2(text.contains(QStringLiteral("kJ\nProtein (g)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Daily totals\n1675\n30"))); // 400 kcal
    }

    void aLongReportRunsOverSeveralPages() {
        // The numbers are padded to three digits, so the names sort in the order in which they are
        // added.
        for (int i = 0; i < 120; ++i) {
            m_fixture->Database().AddProduct(QStringLiteral("Product %1").arg(i, 3, 10, QLatin1Char('0')),
                                             100, 1, 1, 1);
        }
        // Called for its refresh of the product list, which was loaded before these rows existed;
        // the language stays English.
        m_fixture->SetLanguage(1);
        TRenderedReport report;
        QString error;
        QVERIFY(RenderReport(m_fixture->Database().Data(), ReportProductList, 0, report, &error));
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("long.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QPdfWriter writer(&file);
        writer.setPageLayout(ReportPageLayout(QPageSize(QPageSize::A4)));
        // Painted straight onto a PDF writer, as this gives the number of pages without the tool
        // that reads PDFs, so the test runs on any machine.
        const int pages = PaintReport(report, writer).Pages;
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    void aPdfThatCannotBeWrittenIsReported() {
        TRenderedReport report;
        QString error;
        QVERIFY(RenderReport(m_fixture->Database().Data(), ReportShopping, 0, report, &error));
        // The folders in this path do not exist, so the file cannot be created. The message must
        // name the file, and the failed write must not leave one.
        const QString path =
            m_fixture->Database().Folder().FilePath(QStringLiteral("missing/folder/list.pdf"));
        QCOMPARE(WriteReportPdf(report, path, ReportPageLayout(QPageSize(QPageSize::A4)), &error),
                 TWriteOutcome::Failed);
        QVERIFY2(error.contains(QStringLiteral("list.pdf")), qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }

    // The file system refuses the write part way (the file grows beyond a size limit): the PDF that was
    // there before stays whole, and nothing else is left behind.
    void aFailedWriteKeepsTheOldFile() {
        TRenderedReport report;
        QString error;
        QVERIFY(RenderReport(m_fixture->Database().Data(), ReportShopping, 0, report, &error));
        const TTestFolder& folder = m_fixture->Database().Folder();
        // The PDF gets a folder to itself, so that the listing below shows any leftover of the
        // failed write and nothing of the database.
        QDir().mkpath(folder.FilePath(QStringLiteral("pdf")));
        const QString path = folder.WriteFile(QStringLiteral("pdf/list.pdf"), "%PDF- the list of last week");
        bool written = true;
        {
            // The inner block ends the limit right after the write, before the checks and the
            // second write. The limit of 1024 bytes is more than the old file needs and less than
            // the new PDF.
            const TFileSizeLimit limit(1024);
            written = WriteReportPdf(report, path, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                      TWriteOutcome::Written;
        }
        QVERIFY(!written);
        QVERIFY2(error.contains(QStringLiteral("list.pdf")), qPrintable(error));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("%PDF- the list of last week"));
        // A temporary file left by the failed write would appear in this list.
        QCOMPARE(QDir(folder.FilePath(QStringLiteral("pdf"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("list.pdf")});

        // Without the limit the same call replaces the file.
        QVERIFY2(WriteReportPdf(report, path, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        // Closed and opened again to read the file that now has this name, as the open handle
        // belongs to the one before.
        old.close();
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Also confirms the premise of the test: the PDF is larger than the limit, so the first
        // write had to run into it.
        QVERIFY(old.size() > 1024);
    }

    // A long list: pages as many as the footers say, the heading rows on each, every row once and whole,
    // names wrapped between their words only.
    void aLongListIsLaidOutPageByPage_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::newRow("products, English") << ReportProductList << 1 << QStringLiteral("Product");
        QTest::newRow("recipes, Polish") << ReportRecipeList << 2 << QStringLiteral("Przepis");
    }

    void aLongListIsLaidOutPageByPage() {
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(QString, heading);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        constexpr int Rows = 2000;
        // One transaction around the 2000 inserts spares a commit per row. It must be committed
        // before the lists are refreshed and the report is read.
        TTransaction transaction(m_fixture->Database().Data());
        // The fixture's own rows are removed, so that the rows printed are exactly those made
        // below and can be counted.
        QVERIFY(m_fixture->Database().Data().RunSQL(QStringLiteral("DELETE FROM tblRecipe")));
        QVERIFY(m_fixture->Database().Data().RunSQL(QStringLiteral("DELETE FROM tblProduct")));
        for (int i = 0; i < Rows; ++i) {
            // Each row has its own key word and its own energy, 10000 and more.
            const QString name =
                QStringLiteral("Spaghetti bolognese with scrambled eggs K%1").arg(i, 4, 10, QLatin1Char('0'));
            // Keys run from K0000 to K1999 and energies from 10000 to 11999, both five characters
            // long, which is how they are recognised in the printed text. A recipe also prints its
            // energy per portion, from 20000 up, outside the range looked for.
            if (number == ReportProductList) {
                m_fixture->Database().AddProduct(name, 10000 + i, 1, 1, 1);
            } else {
                m_fixture->AddRecipe(name, 1, 200, 10000 + i, 1, 1, 1); // a portion is twice 100 g
            }
        }
        QVERIFY(transaction.Commit());
        m_fixture->SetLanguage(language);
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(m_fixture->Database().Data(), number, 0, report, &error), qPrintable(error));
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("long.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        const QStringList pages = PdfPages(pdf);
        QVERIFY(pages.size() > 20);

        // Every word printed is a whole word of the report (a word broken apart leaves pieces that are not).
        QSet<QString> words;
        // The words come from the report before it is laid out, footers included, so they are the
        // full set that may appear on paper.
        for (const QString& word : Words(report.PlainText() + QLatin1Char(' ') + report.FooterLeft +
                                         QLatin1Char(' ') + report.FooterRight)) {
            words.insert(word);
        }
        // Words joined by no-break spaces may read as one.
        for (const QString& word : Words(QString(ReportCellTexts(report)).remove(QChar::Nbsp))) {
            words.insert(word);
        }
        QList<int> rowsOnPage;
        QSet<QString> keysSeen;
        for (int page = 0; page < pages.size(); ++page) {
            const QString& text = pages.at(page);
            // The total is the number of pages actually read, so a footer with another count
            // fails. The text is copied first because replace() changes the string it is called
            // on.
            const QString footer = QString(report.FooterRight)
                                       .replace(QStringLiteral("{page}"), QString::number(page + 1))
                                       .replace(QStringLiteral("{pages}"), QString::number(pages.size()));
            QVERIFY2(text.contains(footer), qPrintable(footer));
            QVERIFY2(Words(text).contains(heading), qPrintable(QStringLiteral("page %1").arg(page + 1)));
            int rows = 0;
            for (const QString& word : Words(text)) {
                // Positive numbers are let through because the page numbers in the footer are
                // filled in during layout and are not among the words of the report.
                const bool known = words.contains(word) || word.toInt() > 0;
                QVERIFY2(known, qPrintable(QStringLiteral("\"%1\" on page %2").arg(word).arg(page + 1)));
                // A key seen twice means that a row was repeated or split across two pages. The
                // number of keys on the page is kept for the checks on order and fullness.
                if (word.startsWith(QLatin1Char('K')) && word.size() == 5) {
                    QVERIFY2(!keysSeen.contains(word), qPrintable(word));
                    keysSeen.insert(word);
                    ++rows;
                }
            }
            rowsOnPage << rows;
        }
        // Together with the check for repeats this means that no row was lost.
        QCOMPARE(keysSeen.size(), Rows);
        // Each row's energy is printed once, on the page of its key.
        QHash<QString, int> energyPages;
        for (int page = 0; page < pages.size(); ++page) {
            for (const QString& word : Words(pages.at(page))) {
                // A second energy of the same value on any page would mean that a row was printed
                // twice.
                if (word.size() == 5 && word.toInt() >= 10000 && word.toInt() < 10000 + Rows) {
                    QVERIFY2(!energyPages.contains(word), qPrintable(word));
                    energyPages.insert(word, page);
                }
            }
        }
        QCOMPARE(energyPages.size(), Rows);
        // Here first is the number of rows on the pages before. If page 0 holds 50 rows, page 1
        // starts with row 50 and energy 10050. So a key and its energy must be on the same page,
        // and the rows must follow the order of their names. An energy that was not found gives
        // -1, which equals no page.
        for (int page = 0, first = 0; page < pages.size(); first += rowsOnPage.at(page), ++page) {
            for (int row = first; row < first + rowsOnPage.at(page); ++row) {
                QCOMPARE(energyPages.value(QString::number(10000 + row), -1), page);
            }
        }
        // The pages are full: all but the last hold as many rows as the first page after it (the first also
        // has the title), give or take one.
        const int full = rowsOnPage.at(1);
        for (int page = 1; page < rowsOnPage.size() - 1; ++page) {
            QVERIFY2(qAbs(rowsOnPage.at(page) - full) <= 1, qPrintable(QString::number(rowsOnPage.at(page))));
        }
        // The first page loses room to the title but must still be more than half full; the last
        // page holds whatever is left.
        QVERIFY(rowsOnPage.first() < full + 1 && rowsOnPage.first() > full / 2);
        QVERIFY(rowsOnPage.last() <= full + 1);
    }

    // However many lines come before it, a heading is printed on the page of its table's first row.
    void aHeadingStaysWithTheFirstRowOfItsTable() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        // The table has two rows under a heading row, so a page break can fall before the heading,
        // between heading and table, or between the rows.
        const QString templateText = QStringLiteral(
            "<html><body>{{#Lines}}<p>Filler {{Line}}</p>{{/Lines}}<h3>Drinks</h3>"
            "<table border=\"1\"><thead><tr><th>Name</th></tr></thead><tr><td>Apple juice</td></tr>"
            "<tr><td>Milk</td></tr></table></body></html>");
        const QString pdf = m_fixture->Database().Folder().FilePath(QStringLiteral("heading.pdf"));
        QSet<int> pageCounts;
        // Each round pushes the heading two lines further down, past the end of the page at some
        // point in the range.
        for (int count = 20; count <= 60; count += 2) {
            TDataSet lines;
            // The recursive query yields the numbers 1 to count, so no rows need to be stored for
            // the filler lines.
            lines.SetSQL(
                QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
                               ":count) SELECT x AS Line FROM n"),
                {{QStringLiteral(":count"), count}});
            QVERIFY(lines.Open(frmData->Database()));
            TReportData data;
            data.AddDataSet(QStringLiteral("Lines"), lines);
            TRenderedReport report;
            QString error;
            QVERIFY2(RenderTemplate(templateText, data, report, &error), qPrintable(error));
            QVERIFY(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                    TWriteOutcome::Written);
            const QStringList pages = PdfPages(pdf);
            pageCounts.insert(int(pages.size()));
            for (const QString& page : pages) {
                // The two must agree on each page: both there or neither. A heading left alone at
                // the foot of a page makes the sides differ.
                QCOMPARE(page.contains(QStringLiteral("Drinks")),
                         page.contains(QStringLiteral("Apple juice")));
                // The heading rows go wherever the table's rows go.
                QCOMPARE(page.contains(QStringLiteral("Name")),
                         page.contains(QStringLiteral("Apple juice")) ||
                             page.contains(QStringLiteral("Milk")));
            }
        }
        // Guards the loop itself: if no count reached a second page, or each one did, the break
        // would never have passed the heading and the checks above would prove little.
        QVERIFY(pageCounts.contains(1) && pageCounts.contains(2)); // the lines ran over the page end
    }

    // Cancelled part way, the PDF is not written and a file of that name stays as it was.
    void aCancelledPdfLeavesTheOldFile() {
        {
            // The inner block ends the transaction before the report reads the rows.
            TTransaction transaction(m_fixture->Database().Data());
            for (int i = 0; i < 300; ++i) {
                m_fixture->Database().AddProduct(QStringLiteral("Product %1").arg(i), 100, 1, 1, 1);
            }
            QVERIFY(transaction.Commit());
        }
        m_fixture->SetLanguage(1);
        TRenderedReport report;
        QString error;
        QVERIFY(RenderReport(m_fixture->Database().Data(), ReportProductList, 0, report, &error));
        const QString path =
            m_fixture->Database().Folder().WriteFile(QStringLiteral("list.pdf"), "%PDF- old");
        // Counts the progress calls; more than one shows that the work had begun before it was
        // cancelled. Returning false is what cancels, here at the first report of 60 percent or
        // more.
        int calls = 0;
        const TWriteOutcome outcome = WriteReportPdf(
            report, path, ReportPageLayout(QPageSize(QPageSize::A4)), &error, [&](int percent) {
                ++calls;
                return percent < 60; // cancelled while the pages are painted
            });
        QCOMPARE(outcome, TWriteOutcome::Cancelled);
        QVERIFY(calls > 1);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("%PDF- old"));
        // The pattern ends in a star to catch temporary files too, whose names may carry something
        // after ".pdf".
        QCOMPARE(
            QDir(m_fixture->Database().Folder().Path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
            QStringList{QStringLiteral("list.pdf")});
    }

    // The country decides and not the language: both Canadian locales get Letter, while British
    // English gets A4. The C locale, which names no country, also gets A4.
    void thePaperFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("United States") << QStringLiteral("en_US") << int(QPageSize::Letter);
        QTest::newRow("English Canada") << QStringLiteral("en_CA") << int(QPageSize::Letter);
        QTest::newRow("French Canada") << QStringLiteral("fr_CA") << int(QPageSize::Letter);
        QTest::newRow("United Kingdom") << QStringLiteral("en_GB") << int(QPageSize::A4);
        QTest::newRow("Poland") << QStringLiteral("pl_PL") << int(QPageSize::A4);
        QTest::newRow("Mexico") << QStringLiteral("es_MX") << int(QPageSize::A4);
        QTest::newRow("C") << QStringLiteral("C") << int(QPageSize::A4);
    }

    void thePaperFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        // Compared as int because the data column was declared as int.
        QCOMPARE(int(DefaultReportPageSize(QLocale(locale))), paper);
    }
};

// The include below is needed because the class with Q_OBJECT is declared in a .cpp file, so its
// generated code has to be compiled here.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
