// The windows that write files never write over the open data file, under its own name or a link to it:
// the export, the report's PDF and a new data file.

#include "GuiTestSupport.h"
#include "base/TPresetAnswers.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportFixture.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uExport.h"
#include "ui/main/uMain.h"
#include "ui/reports/uReportBuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

enum TWriter { ExportWindow, PdfOfReport, NewDataFile };

// Lets the window write its file under the chosen name, answering its questions with OK.
void WriteFrom(TWriter writer, TReportFixture& fixture, TPresetAnswers& answers, const QString& chosen) {
    switch (writer) {
    case ExportWindow: {
        TfrmExport window;
        Click(&window, "cmdNext");
        Find<QLineEdit>(&window, "panExportFile")->setText(chosen);
        Click(&window, "cmdNext");
        break;
    }
    case PdfOfReport: {
        TfrmReportBuilder window;
        QString error;
        QVERIFY2(window.Prepare(ReportShopping, 0, &error), qPrintable(error));
        answers.AddFileName(chosen);
        Find<QAbstractButton>(&window, "cmdSavePdf")->click();
        break;
    }
    case NewDataFile: {
        TfrmMain window(fixture.Database().Data());
        answers.AddFileName(chosen);
        Find<QAction>(&window, "CreateNewDietCalculator1")->trigger();
        break;
    }
    }
}

} // namespace

class TestOutputFiles : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void noWindowWritesOverTheOpenFile_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("byLink");
        const std::pair<const char*, TWriter> writers[] = {
            {"export", ExportWindow}, {"pdf", PdfOfReport}, {"new data file", NewDataFile}};
        for (const auto& [name, writer] : writers) {
            QTest::newRow(name) << int(writer) << false;
            QTest::addRow("%s by a link", name) << int(writer) << true;
        }
    }

    void noWindowWritesOverTheOpenFile() {
        QFETCH(int, writer);
        QFETCH(bool, byLink);
        TReportFixture fixture;
        const QString open = fixture.Database().Path();
        const QString link = fixture.Database().Folder().FilePath(QStringLiteral("link.dat"));
        QVERIFY(QFile::link(open, link));
        const QByteArray before = FileHash(open);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        WriteFrom(TWriter(writer), fixture, answers, byLink ? link : open);
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY2(answers.Messages().first().Text.contains(QStringLiteral("is the open data file")),
                 qPrintable(answers.Messages().first().Text));
        QCOMPARE(FileHash(open), before);
    }
};

QTEST_MAIN(TestOutputFiles)
#include "tst_outputfiles.moc"
