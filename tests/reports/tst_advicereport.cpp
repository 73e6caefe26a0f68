// The printed diet advice lists the person's targets and ceilings with their sources, in both languages.

#include "ReportFixture.h"
#include "base/Clock.h"
#include "model/TPerson.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// The printed advice prepared last, as pdftotext reads it; empty when it could not be printed.
QString PrintedAdvice(TReportFixture& fixture) {
    TRenderedReport report;
    QString error;
    const QString pdf = fixture.Database().Folder().FilePath(QStringLiteral("advice.pdf"));
    // The PDF is written only when rendering succeeded, and either failure leaves its reason in
    // error for the warning below.
    if (!RenderReport(fixture.Database().Data(), ReportDietician, 0, report, &error) ||
        WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) !=
            TWriteOutcome::Written) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    QProcess reader;
    // With -layout a table row stays on one line, so a label and its figure can be matched
    // together; the last "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

// Each test builds its own fixture, prepares the advice of one person again and checks the text
// read back from the PDF. PrepareReport must run after the language and the date are set, as the
// constructor of the fixture has already prepared Adam's advice in English.
class TestAdviceReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The lines are regular expressions: \s+ spans the gap between two columns, whose width
    // depends on the layout, and the brackets are escaped to match as typed.
    void targetsArePrinted_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        // Adam is a man of 35 (DRI men 31-50): iron RDA 8 mg and UL 45 mg, vitamin D 15 µg; his fat range
        // from the diet calculation, 192 to 272 g.
        QTest::newRow("English") << 1
                                 << QStringList{"Daily targets by age and sex",
                                                "Iron\\s+Target\\s\\(RDA\\)\\s+8 mg",
                                                "Iron\\s+Ceiling\\s\\(UL\\)\\s+45 mg",
                                                "Fat\\s+Target\\s+192 g",
                                                "Fat\\s+Ceiling\\s+272 g",
                                                "Dietary Reference Intakes",
                                                "Elements \\(summary table"};
        QTest::newRow("Polish") << 2
                                << QStringList{"Dzienne cele według wieku i płci",
                                               "Żelazo\\s+Cel\\s\\(RDA\\)\\s+8 mg",
                                               "Żelazo\\s+Górna\\sgranica\\s\\(UL\\)\\s+45 mg",
                                               "Tłuszcz\\s+Cel\\s+192 g",
                                               "Dietary Reference Intakes",
                                               "Elements \\(summary table"};
    }
    void targetsArePrinted() {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        // Without the tool PrintedAdvice would return an empty text and the test would fail for a
        // reason unrelated to the report.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        TReportFixture fixture;
        fixture.SetLanguage(language);
        // Holds the date for the rest of the test, so the result does not depend on the day it is
        // run.
        const TFixedToday today(QDate(2031, 2, 3));
        TDietician adam;
        QVERIFY(adam.LoadPerson(fixture.Database().Data(), fixture.PersonSeq()));
        QVERIFY(adam.PrepareReport(fixture.Database().Data()));
        const QString printed = PrintedAdvice(fixture);
        // The whole printed text goes into the failure message, as the pattern alone would not
        // show what was printed instead.
        for (const QString& line : lines) {
            QVERIFY2(printed.contains(QRegularExpression(line)),
                     qPrintable(line + QStringLiteral("\n--- in ---\n") + printed));
        }
    }

    void aChildsAdviceHasNoAdultsWeight() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        TReportFixture fixture;
        const TFixedToday today(QDate(2031, 2, 3));
        // A boy of 7, 122 cm, 23 kg, sedentary: EER 88.5 - 61.9 x 7 + 1.0 x (26.7 x 23 + 903 x 1.22) + 20 =
        // 1390.96 -> 1391 kcal; the adults' calculation gives him no recommended weight.
        TDietician tom;
        tom.Name = QStringLiteral("Tom");
        tom.Gender = 2;
        tom.Age = 7;
        tom.Height = 122;
        tom.Weight = 23;
        tom.Body = 2;
        tom.Optimal = 2;
        // Takes the place of the Calculate() used for Adam; Today() gives the date fixed above.
        tom.CalculateForAge(Today());
        QVERIFY(tom.SavePerson(fixture.Database().Data()));
        // Adam's advice was prepared by the fixture, so Tom's must be prepared after it to be the
        // one printed.
        QVERIFY(tom.PrepareReport(fixture.Database().Data()));
        const QString printed = PrintedAdvice(fixture);
        // The optional \D allows for a thousands separator: 1391, 1,391 and 1 391 all match. This
        // check also proves that a text was read, without which the two checks for absent words
        // would pass on an empty string.
        QVERIFY(printed.contains(
            QRegularExpression(QStringLiteral("Energy\\s+Target\\s\\(EER\\)\\s+1\\D?391 kcal"))));
        QVERIFY2(!printed.contains(QStringLiteral("Recommended weight")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("BMI")));
    }
};

QTEST_MAIN(TestAdviceReport)
#include "tst_advicereport.moc"
