#pragma once

#include "ReportProgress.h"
#include "ReportTableLayout.h"

#include <QSizeF>
#include <QTextDocument>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
struct TReportSource;

// A report's pieces placed on pages of a given body size, one after another as the pages fill: a text that
// does not fit the rest of a page moves to the next one (a heading or the text before a table together with
// the beginning of what follows it), a table runs on over pages between its rows with its heading rows
// repeated at the top of each; a piece that starts a page of its own does so. Lengths are in device pixels.
class TReportPagination {
public:
    TReportPagination(const TReportSource& source, QPaintDevice& device, QSizeF body);

    // Places every piece; false when the progress was cancelled.
    bool Lay(const TReportProgress& progress);
    int PageCount() const { return int(m_pages.size()); }
    // Paints the page (0 is the first) in the body's coordinates.
    void PaintPage(int page, QPainter& painter) const;

private:
    // A stretch of one piece on a page: rows [First, Last) of a table, or the part of a text from SliceTop.
    struct TPlaced {
        int Block = 0;
        int First = 0;
        int Last = 0;
        qreal Top = 0;
        qreal SliceTop = 0;
        qreal Height = 0;
    };
    struct TBlockLayout {
        std::unique_ptr<QTextDocument> Text; // a copy laid out for the device
        std::unique_ptr<TTableLayout> Table;
    };

    void NewPage();
    void PlaceText(int block, qreal keepWithNext);
    bool PlaceTable(int block, const TReportProgress& progress, int& rowsDone, int rowsTotal);
    void PlaceRows(int block, int first, int last, qreal height);
    // The height of the beginning of a piece that what comes before it keeps on its page: a table's heading
    // rows and first row, a text's first paragraph.
    qreal FirstRowsHeight(int block) const;
    qreal KeptWithNext(int block) const;

    const TReportSource& m_source;
    QPaintDevice& m_device;
    QSizeF m_body;
    std::vector<TBlockLayout> m_blocks;
    std::vector<std::vector<TPlaced>> m_pages;
    qreal m_y = 0; // where the next piece goes on the last page
};
