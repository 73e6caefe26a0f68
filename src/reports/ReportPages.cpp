#include "ReportPages.h"

#include "ReportPagination.h"
#include "ReportRenderer.h"
#include "base/Failure.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>

namespace {

constexpr qreal MarginMillimetres = 15;
constexpr qreal FooterPointSize = 8;

// The pattern is taken by value because replace changes it in place. The closing brace keeps
// "{page}" from matching inside "{pages}": "{page}/{pages}" on page 2 of 5 becomes "2/5".
QString FooterText(QString pattern, int page, int pages) {
    return pattern.replace(QStringLiteral("{page}"), QString::number(page))
        .replace(QStringLiteral("{pages}"), QString::number(pages));
}

// Says why the report file could not be written, to the caller and to the log.
bool CannotWrite(const QString& path, const QString& reason, QString* error) {
    const QString message =
        Caption("The file \"%1\" cannot be written: %2.", "Nie można zapisać pliku „%1”: %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    qCWarning(lcReports).noquote() << "Report not written:" << message;
    return Fail(error, message);
}

// The system's reason for the failure of the file's last operation: the error number kept when it failed,
// else the file's own words.
QString FailureReason(int error, const QFileDevice& file) {
    return error != 0 ? SystemFailureWords(error) : file.errorString();
}

// Passes what the PDF writer writes on to the file and keeps the system's error number of the first write
// that failed (the file's own message has lost it by the time the file is closed).
class TKeptWriteError : public QIODevice {
public:
    explicit TKeptWriteError(QFileDevice& file) : m_file(file) { open(QIODevice::WriteOnly); }
    int Error() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 written = m_file.write(data, length);
        if (written < 0 && m_error == 0) {
            m_error = errno;
        }
        return written;
    }

private:
    QFileDevice& m_file;
    int m_error = 0;
};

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

TPaintedReport PaintReport(const TRenderedReport& report, QPagedPaintDevice& device,
                           const TReportProgress& progress) {
    TPaintedReport painted;
    if (report.IsEmpty()) {
        return painted;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return painted;
    }
    // The device's coordinates start at the top left of the area inside the margins.
    const QRectF body(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size());
    QFont footerFont =
        report.Source.StyleSheet.Resolve({TStyleElement{QStringLiteral("body"), {}, {}}}).Font();
    footerFont.setPointSizeF(FooterPointSize);
    // Binding the font to the device makes the point size, and the height measured from it below,
    // follow the device's resolution.
    painter.setFont(QFont(footerFont, &device));
    // Two text lines are reserved at the bottom: the footer is drawn in the lower one and the
    // upper one stays empty as a gap. The pagination and the clip below must subtract this same
    // height.
    const qreal footerHeight = painter.fontMetrics().height() * 2.0;

    TReportPagination pages(report.Source, device, QSizeF(body.width(), body.height() - footerHeight));
    if (!pages.Lay(progress)) {
        painted.Cancelled = true;
        painter.end();
        return painted;
    }
    const int pageCount = pages.PageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) {
            // The device already starts on its first page, so a new one is needed only between
            // pages.
            device.newPage();
        }
        painter.save();
        // The clip keeps content that is taller than the body out of the footer; restore lifts it
        // again before the footer is drawn.
        painter.setClipRect(QRectF(0, 0, body.width(), body.height() - footerHeight));
        pages.PaintPage(page, painter);
        painter.restore();

        painter.setFont(QFont(footerFont, &device));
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
        painted.Pages = page + 1;
        // After page 1 of 4 this reports 50 + 50 * 1 / 4 = 62, in whole numbers.
        if (progress && !progress(50 + 50 * (page + 1) / pageCount)) {
            // A refusal after the last page does not count as cancelled, since the report is then
            // complete.
            painted.Cancelled = page + 1 < pageCount;
            if (painted.Cancelled) {
                break;
            }
        }
    }
    painter.end();
    return painted;
}

TWriteOutcome WriteReportPdf(const TRenderedReport& report, const QString& path, const QPageLayout& layout,
                             QString* error, const TReportProgress& progress) {
    // A file is written beside the target and put in its place only when whole: a failed write keeps the old
    // file. A device or a pipe that the name leads to (a link to /dev/stdout) is written straight: a file put
    // in its place would replace the device.
    const QFileInfo target(path);
    const bool straight = target.exists() && !target.isFile() && !target.isDir();
    QSaveFile saved(path);
    QFile direct(path);
    QFileDevice& file = straight ? static_cast<QFileDevice&>(direct) : saved;
    if (!file.open(QIODevice::WriteOnly)) {
        CannotWrite(path, FailureReason(errno, file), error);
        return TWriteOutcome::Failed;
    }
    TPaintedReport painted;
    TKeptWriteError output(file);
    {
        QPdfWriter writer(&output);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(report.Title);
        writer.setCreator(QStringLiteral("Cibarium"));
        painted = PaintReport(report, writer, progress);
    }
    if (painted.Cancelled) {
        return TWriteOutcome::Cancelled; // the file is discarded unwritten, any old one left as it was
    }
    if (painted.Pages == 0) {
        saved.cancelWriting();
        CannotWrite(path, Caption("the pages could not be laid out", "nie udało się ułożyć stron"), error);
        return TWriteOutcome::Failed;
    }
    errno = 0;
    const bool finished = straight ? direct.flush() : saved.commit();
    const int finishError = errno;
    if (output.Error() != 0 || !finished) {
        CannotWrite(path, FailureReason(output.Error() != 0 ? output.Error() : finishError, file), error);
        return TWriteOutcome::Failed;
    }
    return TWriteOutcome::Written;
}
