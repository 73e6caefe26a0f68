/*
 * Makes a report ready for showing or printing by filling an HTML template with data. RenderReport
 * finds the definition, reads its template, opens the data set and gathers all values in one
 * TReportData. RenderTemplate then fills the template and reads the result into the pieces, title
 * and footers of the report. Formatted texts pass through the filling as placeholders and are put
 * in afterwards. Each failure returns false with a message, and the report is written to only once
 * the template has been filled.
 */
#include "ReportRenderer.h"

#include "ReportDataSets.h"
#include "ReportNutrientData.h"
#include "TReportData.h"
#include "base/Clock.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/LanguageLocale.h"
#include "base/Rtf.h"
#include "base/TGlobalState.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

// Templates are small; anything much larger is not a template.
constexpr qint64 MaxTemplateSize = 4 * 1024 * 1024;

bool ReadTemplate(const QString& path, QString* text, QString* error) {
    QFile file(path);
    // Tested before opening, so that a missing file, or a folder of that name, gets the message
    // for a missing definition.
    if (!QFileInfo(path).isFile()) {
        return Fail(error, MissingReportDefinitionText);
    }
    // The size is checked before anything is read, so an oversized file is never loaded into
    // memory.
    if (file.size() > MaxTemplateSize || !file.open(QIODevice::ReadOnly)) {
        return Fail(error, QStringLiteral("The report definition file \"%1\" cannot be read.")
                               .arg(QDir::toNativeSeparators(path)));
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// The text of <meta name="..." content="..."> in the filled template, as plain text.
QString MetaContent(const QString& html, const QString& name) {
    // Matches only when name comes directly before content and both are in double quotes. The name
    // goes into the pattern unescaped, so it must hold no characters special to regular
    // expressions.
    const QRegularExpression meta(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"%1\"\\s+content\\s*=\\s*\"([^\"]*)\"").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(html);
    // Reading the value as HTML turns entities such as &amp; back into characters. A template
    // without the tag gives an empty text.
    return match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText() : QString();
}

// The plain text of <title> in the filled template.
QString TitleText(const QString& html) {
    // The shortest match stops at the first closing tag, and the dot also matches line breaks, so
    // a title may run over several lines; simplified() joins them.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified()
                            : QString();
}

// Puts the formatted text (RTF read by our reader, or plain text) where its placeholder stands in the text
// pieces; table cells show it as plain text.
void InsertRichTexts(TReportSource& source, const QList<QPair<QString, QTextDocumentFragment>>& formatted) {
    for (const TReportBlock& block : source.Blocks) {
        if (!block.Text) {
            continue;
        }
        for (const auto& [placeholder, fragment] : formatted) {
            // Inserting replaces the found placeholder and leaves the cursor behind the new text.
            // The search goes on from there, so every occurrence is filled and inserted text is
            // not searched again.
            for (QTextCursor found = block.Text->find(placeholder); !found.isNull();
                 found = block.Text->find(placeholder, found)) {
                found.insertFragment(fragment);
            }
        }
    }
}

} // namespace

// Fills the template and reads the outcome into the report; OpeningZoom and a title for a template
// without one are left to RenderReport.
bool RenderTemplate(const QString& templateText, const TReportData& data, TRenderedReport& report,
                    QString* error) {
    kainjow::mustache::mustache filler(templateText.toStdString());
    std::string html;
    if (filler.is_valid()) {
        html = filler.render(data.Data());
    }
    // Tested after the rendering, so that one check covers both a template that did not parse and
    // an error left by the rendering.
    if (!filler.is_valid()) {
        return Fail(error, QStringLiteral("The report definition is not valid: %1")
                               .arg(QString::fromStdString(filler.error_message())));
    }
    const QString filled = QString::fromStdString(html);
    QList<QPair<QString, QTextDocumentFragment>> formatted;
    QList<QPair<QString, QString>> plainTexts;
    // Each stored text is converted once and kept in two forms, a fragment for the text pieces and
    // plain text for table cells. The fragment holds its own copy, so the document can go at the
    // end of each round.
    for (const auto& [placeholder, stored] : data.RichTexts()) {
        QTextDocument document;
        RtfToDocument(stored, document);
        formatted.append({placeholder, QTextDocumentFragment(&document)});
        plainTexts.append({placeholder, document.toPlainText()});
    }
    report.Source = ReadReportSource(filled, ReportsFolder(), plainTexts);
    // The placeholders can be searched for only now, when the filled template has become text
    // documents.
    InsertRichTexts(report.Source, formatted);
    report.Title = TitleText(filled);
    // The footers may still hold {page} and {pages}: single braces mean nothing to mustache, and
    // the numbers are known only when the pages are painted.
    report.FooterLeft = MetaContent(filled, QStringLiteral("footer-left"));
    report.FooterRight = MetaContent(filled, QStringLiteral("footer-right"));
    return true;
}

// Every step that can fail comes before the report is changed, so after a failure it is as the
// caller passed it.
bool RenderReport(TfrmData& data, int number, const TReportSubject& subject, TRenderedReport& report,
                  QString* error, const TReportOptions& options) {
    const TReportDefinition* definition = FindReportDefinition(number);
    if (definition == nullptr) {
        return Fail(error, MissingReportDefinitionText);
    }
    const QString path = ReportTemplateFile(*definition, Global().LanguageNumber);
    QString templateText;
    if (!ReadTemplate(path, &templateText, error)) {
        return false;
    }
    // Stays in scope to the end of the function, because `rows` is a pointer obtained from it.
    TReportDataSets dataSets;
    const TDataSet* rows = dataSets.Open(data, *definition, subject, error);
    if (rows == nullptr) {
        return false;
    }
    TReportData printed;
    // Nutrients are read only for a report whose definition asks for them; AllNutrients has no
    // effect on the others.
    if (definition->Nutrients &&
        !AddReportNutrients(data, *definition, subject, *rows, options.AllNutrients, printed, error)) {
        return false;
    }
    printed.AddDataSet(definition->DataSetName, *rows, definition->GroupField, definition->RichTextFields);
    // The pattern of the long date comes from the default locale, while LanguageLocale supplies
    // the names of days and months.
    printed.AddValue(QStringLiteral("PrintDate"),
                     LanguageLocale().toString(Today(), QLocale().dateFormat(QLocale::LongFormat)));
    printed.AddValue(QStringLiteral("CalOrJul"), EnergyUnitText());
    printed.AddLanguageTexts();
    // Kept apart from `error` so that the message can name the template file on its first line and
    // the reason on the second.
    QString failure;
    if (!RenderTemplate(templateText, printed, report, &failure)) {
        return Fail(error, QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), failure));
    }
    report.OpeningZoom = definition->OpeningZoom;
    // A template with no title, or an empty one, falls back on the definition's name, so the
    // report does not go untitled.
    if (report.Title.isEmpty()) {
        report.Title = definition->BaseName;
    }
    return true;
}
