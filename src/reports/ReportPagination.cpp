/*
 * Lays a report's pieces out for a device and records where each stretch of them goes, page by
 * page. Lay first builds the layout of every piece and only then places them, because placing a
 * piece looks ahead at the height of what follows. The cursor m_y runs down the last page and is
 * shared by all the placing methods. PaintPage only replays the recorded stretches, so Lay must
 * have returned true before it. The source and the device are held by reference and must outlive
 * the object.
 */
#include "ReportPagination.h"

#include "ReportSource.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>

namespace {

// How often a long table tells its progress, in rows.
constexpr int ProgressRows = 250;

} // namespace

TReportPagination::TReportPagination(const TReportSource& source, QPaintDevice& device, QSizeF body)
    : m_source(source), m_device(device), m_body(body) {}

// The placing methods add to the last page, so Lay calls this before anything is placed.
void TReportPagination::NewPage() {
    m_pages.emplace_back();
    m_y = 0;
}

qreal TReportPagination::FirstRowsHeight(int block) const {
    // Null for a text and for an index past the last piece, both of which count as no height.
    const TTableLayout* table = block < int(m_blocks.size()) ? m_blocks.at(block).Table.get() : nullptr;
    if (table == nullptr || table->RowCount() == 0) {
        return 0;
    }
    // The heading rows and the first group of rows after them.
    const int end =
        table->HeaderRows() < table->RowCount() ? table->GroupEnd(table->HeaderRows()) : table->RowCount();
    qreal height = table->MarginTop();
    for (int row = 0; row < end; ++row) {
        height += table->RowHeight(row);
    }
    return height;
}

// The room that must be left under a piece for the start of the next one. Any piece before a table
// keeps the table's first rows; before a text only a heading keeps something.
qreal TReportPagination::KeptWithNext(int block) const {
    if (block + 1 >= int(m_blocks.size())) {
        return 0;
    }
    if (m_blocks.at(block + 1).Table) {
        return FirstRowsHeight(block + 1);
    }
    if (!m_source.Blocks.at(block).Heading) {
        return 0;
    }
    // A heading keeps the first paragraph of its text, and a text of one paragraph what that text keeps.
    const QTextDocument& next = *m_blocks.at(block + 1).Text;
    const qreal first = next.documentLayout()->blockBoundingRect(next.firstBlock()).bottom();
    // A one-paragraph text passes on what it keeps itself: a heading before a 30 high subheading,
    // whose table begins with 80 of rows, keeps 110. The recursion ends because the index grows.
    return next.blockCount() == 1 ? first + KeptWithNext(block + 1) : first;
}

void TReportPagination::PlaceText(int block, qreal keepWithNext) {
    QTextDocument& document = *m_blocks.at(block).Text;
    const qreal height = document.documentLayout()->documentSize().height();
    // On a body of 1000 with m_y at 900, a heading of 60 that keeps 80 needs 1040 and moves,
    // though it would fit alone. At the top of a page moving would gain nothing and leave an empty
    // page.
    if (m_y > 0 && m_y + height + keepWithNext > m_body.height()) {
        NewPage();
    }
    // What follows no longer counts here: the text stays on this page if it fits by itself.
    if (m_y + height <= m_body.height()) {
        m_pages.back().push_back({block, 0, 0, m_y, 0, height});
        m_y += height;
        return;
    }
    // Longer than a page: the document breaks its own lines over whole pages.
    document.setPageSize(m_body);
    // The page is empty at this point, as a text this long has already moved if m_y was above 0.
    // The slices can therefore start at the top.
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            NewPage();
        }
        m_pages.back().push_back({block, 0, 0, 0, page * m_body.height(), m_body.height()});
    }
    const QTextBlock last = document.lastBlock();
    // The bottom is measured through the whole document, so the full pages before are taken off:
    // with a body of 1000 and 3 pages, a last line ending at 2300 leaves m_y at 300.
    m_y = document.documentLayout()->blockBoundingRect(last).bottom() - (pages - 1) * m_body.height();
}

// Rows that continue the last stretch are joined to it: heading rows [0, 2) and then [2, 5) become
// [0, 5). On a later page [0, 2) followed by [7, 9) stays as two stretches.
void TReportPagination::PlaceRows(int block, int first, int last, qreal height) {
    std::vector<TPlaced>& page = m_pages.back();
    if (!page.empty() && page.back().Block == block && page.back().Last == first && first > 0) {
        page.back().Last = last;
        page.back().Height += height;
    } else {
        page.push_back({block, first, last, m_y, 0, height});
    }
    m_y += height;
}

bool TReportPagination::PlaceTable(int block, const TReportProgress& progress, int& rowsDone, int rowsTotal) {
    const TTableLayout& table = *m_blocks.at(block).Table;
    // The top margin only parts the table from what stands above it, so it is dropped at the top
    // of a page.
    if (m_y > 0) {
        m_y += table.MarginTop();
    }
    const int headerRows = std::min(table.HeaderRows(), table.RowCount());
    qreal headerHeight = 0;
    for (int row = 0; row < headerRows; ++row) {
        headerHeight += table.RowHeight(row);
    }
    // FirstRowsHeight includes the top margin, which m_y already holds, so it is subtracted to
    // count it once.
    if (m_y > 0 && m_y + FirstRowsHeight(block) - table.MarginTop() > m_body.height()) {
        NewPage();
    }
    if (headerRows > 0) {
        PlaceRows(block, 0, headerRows, headerHeight);
    }
    // Set once a group of rows stands under the heading. Until then a group too tall for the page
    // is placed anyway, as a new page would offer no more room and leave the heading rows alone on
    // this one.
    bool rowsOnPage = false;
    for (int row = headerRows; row < table.RowCount();) {
        // At least one row is taken each time, so the loop moves on whatever GroupEnd returns.
        const int end = std::max(row + 1, table.GroupEnd(row));
        qreal height = 0;
        for (int r = row; r < end; ++r) {
            height += table.RowHeight(r);
        }
        if (m_y + height > m_body.height() && rowsOnPage) {
            NewPage();
            if (headerRows > 0) {
                PlaceRows(block, 0, headerRows, headerHeight);
            }
        }
        PlaceRows(block, row, end, height);
        rowsOnPage = true;
        for (; row < end; ++row) {
            // Placing is the first half of the work, so 500 rows of 1000 report 25 percent.
            // Heading rows are in the total but not counted as done.
            if (++rowsDone % ProgressRows == 0 && progress &&
                !progress(50 * rowsDone / std::max(1, rowsTotal))) {
                return false;
            }
        }
    }
    // This may take m_y past the body; the next piece then does not fit and opens a new page.
    m_y += table.MarginBottom();
    return true;
}

// Starts from nothing each time, so it can be called again. When cancelled it leaves the pages
// only partly filled.
bool TReportPagination::Lay(const TReportProgress& progress) {
    m_blocks.clear();
    m_pages.clear();
    NewPage();
    int rowsTotal = 0;
    for (const TReportBlock& block : m_source.Blocks) {
        TBlockLayout laid;
        if (block.Text) {
            // The layout changes width, margin and page size, so it works on a copy and leaves the
            // source as it was.
            laid.Text.reset(block.Text->clone());
            laid.Text->documentLayout()->setPaintDevice(&m_device);
            laid.Text->setDocumentMargin(0);
            laid.Text->setTextWidth(m_body.width());
        } else {
            laid.Table = std::make_unique<TTableLayout>(*block.Table, m_device, m_body.width());
            rowsTotal += laid.Table->RowCount();
        }
        m_blocks.push_back(std::move(laid));
        // Nothing is placed yet; the call only gives the user a chance to cancel.
        if (progress && !progress(0)) {
            return false;
        }
    }
    int rowsDone = 0;
    for (int block = 0; block < int(m_blocks.size()); ++block) {
        // A piece that already falls at the top of a page needs no new one, which would leave a
        // blank page.
        if (m_source.Blocks.at(block).NewPage && m_y > 0) {
            NewPage();
        }
        if (m_blocks.at(block).Text) {
            PlaceText(block, KeptWithNext(block));
        } else if (!PlaceTable(block, progress, rowsDone, rowsTotal)) {
            return false;
        }
    }
    return !progress || progress(50);
}

void TReportPagination::PaintPage(int page, QPainter& painter) const {
    for (const TPlaced& placed : m_pages.at(page)) {
        const TBlockLayout& block = m_blocks.at(placed.Block);
        if (block.Text) {
            painter.save();
            // Moves the document so that SliceTop lands on Top: the second slice of a long text,
            // from 1000, is drawn 1000 higher.
            painter.translate(0, placed.Top - placed.SliceTop);
            const QRectF shown(0, placed.SliceTop, m_body.width(), placed.Height);
            // The clip is in the document's own coordinates, hence set after the move. It keeps
            // the lines of neighbouring slices off this page.
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = shown;
            block.Text->documentLayout()->draw(&painter, context);
            painter.restore();
            continue;
        }
        block.Table->PaintRows(painter, placed.First, placed.Last, QPointF(0, placed.Top));
    }
}
