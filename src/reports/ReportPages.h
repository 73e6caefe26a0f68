#pragma once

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

// Lays the report out on the pages of the device (its page layout decides the paper and the margins) and
// paints every page with its footer. The number of pages painted; 0 when the device cannot be painted on.
int PaintReport(const TRenderedReport& report, QPagedPaintDevice& device);

// Writes the report as a PDF file, whole or not at all. False, with a message, when the file cannot be
// written; a file of that name that existed before is then left as it was.
[[nodiscard]] bool WriteReportPdf(const TRenderedReport& report, const QString& path, const QPageLayout& layout,
                    QString* error);
