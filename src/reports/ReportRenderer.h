#pragma once

#include "ReportDefinitions.h"
#include "ReportSource.h"
#include "ReportSubject.h"

#include <QString>

class TReportData;
class TfrmData;

// A report filled with its data, ready to be laid out on pages.
struct TRenderedReport {
    TReportSource Source;
    QString Title; // the template's <title>, for the PDF file
    // The footer of every page, from the template's <meta name="footer-left"> and <meta name="footer-right">;
    // "{page}" and "{pages}" stand for the page number and the page count.
    QString FooterLeft;
    QString FooterRight;
    TReportZoom OpeningZoom = TReportZoom::Actual;

    bool IsEmpty() const { return Source.Blocks.empty(); }
    // The text of the report, with the cells of its tables one to a line.
    QString PlainText() const { return ReportPlainText(Source); }
};

// What the user chose to print besides what a report always prints.
struct TReportOptions {
    bool AllNutrients = false; // every nutrient, where the report prints nutrients
};

// Fills the report's template (by the loaded language) with its data from the file `data` has open: the rows
// of the subject, "PrintDate", "CalOrJul", the language texts and, where it prints nutrients, those (see
// AddReportNutrients). False, with a message for the user, when the report has no template, the template is
// broken or the data cannot be read.
bool RenderReport(TfrmData& data, int number, const TReportSubject& subject, TRenderedReport& report,
                  QString* error, const TReportOptions& options = {});

// Fills a template's text with data. False, with a message, when the template is not valid Mustache.
bool RenderTemplate(const QString& templateText, const TReportData& data, TRenderedReport& report,
                    QString* error);
