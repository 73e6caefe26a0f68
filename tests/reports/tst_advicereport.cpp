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

class TestAdviceReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        TReportFixture fixture;
        fixture.SetLanguage(language);
        const TFixedToday today(QDate(2031, 2, 3));
        TDietician adam;
        QVERIFY(adam.LoadPerson(fixture.Database().Data(), fixture.PersonSeq()));
        QVERIFY(adam.PrepareReport(fixture.Database().Data()));
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(fixture.Database().Data(), ReportDietician, 0, report, &error),
                 qPrintable(error));
        const QString pdf = fixture.Database().Folder().FilePath(QStringLiteral("advice.pdf"));
        QVERIFY2(WriteReportPdf(report, pdf, ReportPageLayout(QPageSize(QPageSize::A4)), &error) ==
                     TWriteOutcome::Written,
                 qPrintable(error));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(60000) && reader.exitCode() == 0);
        const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
        for (const QString& line : lines) {
            QVERIFY2(printed.contains(QRegularExpression(line)),
                     qPrintable(line + QStringLiteral("\n--- in ---\n") + printed));
        }
    }
};

QTEST_MAIN(TestAdviceReport)
#include "tst_advicereport.moc"
