#pragma once

#include "ReportProgress.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QLocale;
class QPagedPaintDevice;
struct TRenderedReport;

// Printed pages of a report: the page, the layout of the report on it, the footer, and the PDF file.

// The paper where no printer says otherwise: Letter in the United States and Canada, A4 elsewhere.
QPageSize::PageSizeId DefaultReportPageSize(const QLocale& locale);
// Portrait with margins of 15 mm on the paper.
QPageLayout ReportPageLayout(const QPageSize& pageSize);

// What became of a report's pages.
struct TPaintedReport {
    int Pages = 0;          // painted; 0 when the device cannot be painted on
    bool Cancelled = false; // the progress was cancelled part way
};

// Lays the report out on the pages of the device (its page layout decides the paper and the margins) and
// paints every page with its footer, telling the progress as it goes.
TPaintedReport PaintReport(const TRenderedReport& report, QPagedPaintDevice& device,
                           const TReportProgress& progress = {});

enum class TWriteOutcome { Written, Cancelled, Failed };

// Writes the report as a PDF file, whole or not at all. Failed, with a message, when the file cannot be
// written; when it fails or is cancelled, a file of that name that existed before is left as it was.
[[nodiscard]] TWriteOutcome WriteReportPdf(const TRenderedReport& report, const QString& path,
                                           const QPageLayout& layout, QString* error,
                                           const TReportProgress& progress = {});
