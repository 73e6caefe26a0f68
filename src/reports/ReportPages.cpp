#include "ReportPages.h"

#include "ReportRenderer.h"
#include "base/Failure.h"
#include "base/LogCategories.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr qreal MarginMillimetres = 15;
constexpr qreal FooterPointSize = 8;

QString FooterText(QString pattern, int page, int pages) {
    return pattern.replace(QStringLiteral("{page}"), QString::number(page))
        .replace(QStringLiteral("{pages}"), QString::number(pages));
}

// Says why the report file could not be written, to the caller and to the log.
bool CannotWrite(const QString& path, const QString& reason, QString* error) {
    const QString message =
        QStringLiteral("The file \"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(path), reason);
    qCWarning(lcReports).noquote() << "Report not written:" << message;
    return Fail(error, message);
}

} // namespace

QPageSize::PageSizeId DefaultReportPageSize(const QLocale& locale) {
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::UnitedStates || territory == QLocale::Canada ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

QPageLayout ReportPageLayout(const QPageSize& pageSize) {
    return QPageLayout(pageSize, QPageLayout::Portrait,
                       QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                       QPageLayout::Millimeter);
}

int PaintReport(const TRenderedReport& report, QPagedPaintDevice& device) {
    if (!report.Document) {
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    // The device's coordinates start at the top left of the area inside the margins.
    const QRectF body(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size());
    QFont footerFont = report.Document->defaultFont();
    footerFont.setPointSizeF(FooterPointSize);
    painter.setFont(footerFont);
    const qreal footerHeight = painter.fontMetrics().height() * 2.0;

    const std::unique_ptr<QTextDocument> pages(report.Document->clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setDocumentMargin(0);
    const qreal pageHeight = body.height() - footerHeight;
    pages->setPageSize(QSizeF(body.width(), pageHeight));
    const int pageCount = pages->pageCount();

    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) {
            device.newPage();
        }
        painter.save();
        painter.translate(0, -page * pageHeight);
        const QRectF shown(0, page * pageHeight, body.width(), pageHeight);
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        pages->documentLayout()->draw(&painter, context);
        painter.restore();

        const QRectF footer(0, body.height() - footerHeight / 2, body.width(), footerHeight / 2);
        painter.setPen(QPen(Qt::gray, 0));
        painter.drawLine(footer.topLeft(), footer.topRight());
        painter.setPen(Qt::darkGray);
        // The page number keeps its room; a long text on the left is shortened.
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom,
                         painter.fontMetrics().elidedText(FooterText(report.FooterLeft, page + 1, pageCount),
                                                          Qt::ElideRight, int(footer.width() * 0.75)));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                         FooterText(report.FooterRight, page + 1, pageCount));
    }
    painter.end();
    return pageCount;
}

bool WriteReportPdf(const TRenderedReport& report, const QString& path, const QPageLayout& layout,
                    QString* error) {
    // Written beside the target and put in its place only when whole: a failed write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return CannotWrite(path, file.errorString(), error);
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(report.Title);
        writer.setCreator(QStringLiteral("Cibarium"));
        pages = PaintReport(report, writer);
    }
    if (pages == 0) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        return CannotWrite(path, file.errorString(), error);
    }
    return true;
}
