/*
 * Works out the geometry of a report table once, in the constructor, and then paints ranges of its
 * rows from the stored results. Cells are first given columns, then measured unwrapped, then the
 * column widths are settled, and last the row heights, since wrapped text has a height only at a
 * known width. Each step reads what the ones before it left in the members. Painting changes none
 * of them, so rows can be painted in separate calls, with GroupEnd telling which rows belong
 * together.
 */
#include "ReportTableLayout.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace {

// A line width no text is expected to reach, so that while measuring only a line separator ends a
// line.
constexpr qreal Unlimited = 1e9;

// An invalid colour stands for "not set"; calls can be nested to give a chain of fallbacks.
QColor Or(const QColor& colour, const QColor& fallback) {
    return colour.isValid() ? colour : fallback;
}

} // namespace

// Keeps references to the table and the device, so both must outlive the layout. CSS lengths count
// 96 pixels to the inch: at 192 dpi the scale is 2 and a border of 1 becomes 2 device pixels. A
// border that is present is at least one device pixel wide; one that is absent is 0, which the
// painting code tests for.
TTableLayout::TTableLayout(const TReportTable& table, QPaintDevice& device, qreal availableWidth)
    : m_table(table), m_device(device), m_scale(device.logicalDpiY() / 96.0),
      m_border(table.Border > 0 && !table.Style.NoBorder
                   ? std::max(1.0, table.Border * device.logicalDpiY() / 96.0)
                   : 0) {
    // A margin that is not set is -1 and counts as 0 here.
    m_marginTop = std::max<qreal>(0, table.Style.MarginTop) * m_scale;
    m_marginBottom = std::max<qreal>(0, table.Style.MarginBottom) * m_scale;
    m_styles.reserve(table.Styles.size());
    for (const TElementStyle& style : table.Styles) {
        // The font is tied to the device so that its metrics come out in device pixels, like the
        // other lengths. The list keeps the order of the table's styles, so one style index serves
        // both.
        const QFont font(style.Font(), &device);
        m_styles.push_back({font, QFontMetricsF(font, &device)});
    }
    // The order matters: measuring needs the places, sizing needs the measured widths, and row
    // heights need the final column edges and m_breakAnywhere.
    PlaceCells();
    MeasureCells();
    SizeColumns(availableWidth);
    MeasureRows();
}

// The space between a cell's box and its text. The style stores top, right, bottom, left while
// QMarginsF takes left, top, right, bottom, hence the indices 3, 0, 1, 2. With a side not set, a
// CellPadding of 2, a scale of 2 and a border of 2, that side is 2 * 2 + 1 = 5.
QMarginsF TTableLayout::Padding(const TReportCell& cell) const {
    const TElementStyle& style = m_table.Styles.at(cell.Style);
    const auto side = [&](int index) {
        return (style.Padding[index] >= 0 ? style.Padding[index] : m_table.CellPadding) * m_scale;
    };
    // The border belongs half to each of the cells beside it.
    const qreal border = m_border / 2;
    return QMarginsF(side(3) + border, side(0) + border, side(1) + border, side(2) + border);
}

// Text in one style and without forced line breaks can be measured and drawn with font metrics
// alone, without the cost of a QTextLayout. The style of the single run is then used for the whole
// text.
bool TTableLayout::IsSimple(const TReportCell& cell) const {
    return cell.Runs.size() <= 1 && !cell.Text.contains(QChar::LineSeparator);
}

// Gives each cell its first column, passing over columns held by cells from rows above, and counts
// the columns. If the first row has a cell with RowSpan 2 and a plain one, covered is {2, 1} after
// it and {1, 0} for the second row, whose first cell therefore lands in column 1.
void TTableLayout::PlaceCells() {
    // Columns taken by cells of rows above that span down, per column: the rows still to cover.
    QList<int> covered;
    m_rowStarts.reserve(m_table.Rows.size());
    for (const TReportRow& row : m_table.Rows) {
        // Taken before the row's cells are added, so that the start plus a cell's index finds its
        // place. A row without cells shares its start with the next row.
        m_rowStarts.push_back(int(m_places.size()));
        int column = 0;
        for (const TReportCell& cell : row.Cells) {
            while (column < covered.size() && covered.at(column) > 0) {
                ++column;
            }
            TCellPlace place;
            place.Column = column;
            m_places.push_back(place);
            if (covered.size() < column + cell.ColumnSpan) {
                covered.resize(column + cell.ColumnSpan);
            }
            // The count includes the current row; the step at the end of the row takes that one
            // off again, so a cell with RowSpan 1 blocks nothing below it.
            for (int c = column; c < column + cell.ColumnSpan; ++c) {
                covered[c] = cell.RowSpan;
            }
            column += cell.ColumnSpan;
        }
        // The list of covered columns never shrinks, so its size is the widest extent of the rows
        // so far.
        m_columns = std::max(m_columns, int(covered.size()));
        for (int& rows : covered) {
            rows = std::max(0, rows - 1);
        }
    }
}

// Breaks the cell's text into lines of the given width and stacks them from y = 0, ready to be
// measured or drawn. Measuring and painting share it so that the height reserved for a row matches
// the lines painted in it. Wrapping depends on m_breakAnywhere, which is still false while
// SizeColumns asks for the longest words.
void TTableLayout::SetUpTextLayout(QTextLayout& layout, const TReportCell& cell, qreal width) const {
    const TElementStyle& style = m_table.Styles.at(cell.Style);
    layout.setFont(m_styles.at(cell.Runs.isEmpty() ? cell.Style : cell.Runs.first().Style).Font);
    QList<QTextLayout::FormatRange> formats;
    for (const TTextRun& run : cell.Runs) {
        QTextCharFormat format;
        format.setFont(m_styles.at(run.Style).Font);
        format.setForeground(m_table.Styles.at(run.Style).Color);
        formats.append({run.Start, run.Length, format});
    }
    layout.setFormats(formats);
    QTextOption option(style.Alignment);
    option.setWrapMode(m_breakAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // A line needs its width before its height is known and before the next line can be created.
    // An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// Records the size of each cell's text without wrapping, which later decides whether the cell
// needs wrapping at all.
void TTableLayout::MeasureCells() {
    for (int row = 0; row < m_table.Rows.size(); ++row) {
        const QList<TReportCell>& cells = m_table.Rows.at(row).Cells;
        for (int index = 0; index < cells.size(); ++index) {
            const TReportCell& cell = cells.at(index);
            TCellPlace& place = m_places[m_rowStarts[row] + index];
            if (IsSimple(cell)) {
                const TStyleMetrics& style =
                    m_styles.at(cell.Runs.isEmpty() ? cell.Style : cell.Runs.first().Style);
                place.MaxWidth = cell.Text.isEmpty() ? 0 : style.Metrics.horizontalAdvance(cell.Text);
                // An empty cell has no width but keeps the height of one line, so a row of empty
                // cells does not collapse. Leading is left out, as PaintCellText puts the baseline
                // just one ascent below the top.
                place.NaturalHeight = style.Metrics.ascent() + style.Metrics.descent();
            } else {
                QTextLayout layout(cell.Text, QFont(), &m_device);
                SetUpTextLayout(layout, cell, Unlimited);
                place.MaxWidth = layout.maximumWidth();
                place.NaturalHeight = layout.boundingRect().height();
            }
        }
    }
}

// The width of the longest word, below which the text would have to break inside a word. Only
// plain spaces divide the words of simple text, so "Total amount" needs the wider of its two
// words; empty text needs 0.
qreal TTableLayout::MinWidth(const TReportCell& cell) const {
    if (IsSimple(cell)) {
        const QFontMetricsF& metrics =
            m_styles.at(cell.Runs.isEmpty() ? cell.Style : cell.Runs.first().Style).Metrics;
        qreal widest = 0;
        for (const QString& word : cell.Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, metrics.horizontalAdvance(word));
        }
        return widest;
    }
    QTextLayout layout(cell.Text, QFont(), &m_device);
    SetUpTextLayout(layout, cell, Unlimited);
    return layout.minimumWidth();
}

// Chooses the column widths and stores their edges. Columns without a width attribute get their
// one-line width if the table has room for it, otherwise something between their longest word and
// that width. Whatever comes out is finally held to the available width.
void TTableLayout::SizeColumns(qreal availableWidth) {
    QList<qreal> maxWidths(m_columns, 0);
    QList<qreal> minWidths(m_columns, 0);
    QList<qreal> fixed(m_columns, 0); // from width attributes
    // A percentage takes precedence over pixels, and neither can exceed the available width.
    // Without either, the available width is only a limit.
    const qreal tableWidth =
        m_table.WidthPercent > 0  ? availableWidth * std::min<qreal>(m_table.WidthPercent, 100) / 100
        : m_table.WidthPixels > 0 ? std::min(availableWidth, m_table.WidthPixels * m_scale)
                                  : availableWidth;
    // Only a table with a width of its own is stretched to fill it; others stay as narrow as their
    // content.
    const bool stretch = m_table.WidthPercent > 0 || m_table.WidthPixels > 0;

    const auto forEachCell = [&](const auto& visit) {
        for (int row = 0; row < m_table.Rows.size(); ++row) {
            const QList<TReportCell>& cells = m_table.Rows.at(row).Cells;
            for (int index = 0; index < cells.size(); ++index) {
                visit(cells.at(index), m_places.at(m_rowStarts.at(row) + index));
            }
        }
    };
    // Only cells of a single column count here. The widest cell decides, and of the width
    // attributes the largest; percentages refer to the table's width, not the page's.
    forEachCell([&](const TReportCell& cell, const TCellPlace& place) {
        const QMarginsF padding = Padding(cell);
        const qreal width = place.MaxWidth + padding.left() + padding.right();
        if (cell.ColumnSpan == 1) {
            maxWidths[place.Column] = std::max(maxWidths.at(place.Column), width);
            if (cell.WidthPercent > 0) {
                fixed[place.Column] = std::max(fixed.at(place.Column), tableWidth * cell.WidthPercent / 100);
            } else if (cell.WidthPixels > 0) {
                fixed[place.Column] = std::max(fixed.at(place.Column), cell.WidthPixels * m_scale);
            }
        }
    });
    // A cell spanning columns widens them evenly where they are too narrow for it.
    forEachCell([&](const TReportCell& cell, const TCellPlace& place) {
        if (cell.ColumnSpan > 1) {
            const int last = std::min(m_columns, place.Column + cell.ColumnSpan);
            const QMarginsF padding = Padding(cell);
            const qreal need = place.MaxWidth + padding.left() + padding.right();
            const qreal have =
                std::accumulate(maxWidths.begin() + place.Column, maxWidths.begin() + last, 0.0);
            // The shortfall is computed once, before the loop, so each column gets an equal part
            // of it. A cell needing 100 over columns of 30 and 50 adds 10 to both, making 40 and
            // 60.
            for (int c = place.Column; c < last && need > have; ++c) {
                maxWidths[c] += (need - have) / (last - place.Column);
            }
        }
    });

    QList<qreal> widths(m_columns, 0);
    const auto total = [](const QList<qreal>& values) {
        return std::accumulate(values.begin(), values.end(), 0.0);
    };
    qreal autoMax = 0;
    qreal fixedTotal = 0;
    for (int c = 0; c < m_columns; ++c) {
        if (fixed.at(c) > 0) {
            widths[c] = std::max(fixed.at(c), maxWidths.at(c));
            fixedTotal += widths.at(c);
        } else {
            autoMax += maxWidths.at(c);
        }
    }
    const qreal room = tableWidth - fixedTotal;
    if (autoMax <= room) {
        // Every column's text fits on one line; a table as wide as the page shares out what is left.
        const qreal extra = stretch ? room - autoMax : 0;
        for (int c = 0; c < m_columns; ++c) {
            if (fixed.at(c) <= 0) {
                // What is left is shared in proportion to the text: with room for 300, columns of
                // 50 and 100 become 100 and 200. The test of autoMax avoids dividing by zero when
                // these columns are all empty.
                widths[c] = maxWidths.at(c) + (autoMax > 0 ? extra * maxWidths.at(c) / autoMax : 0);
            }
        }
        // No column without a given width has content to take the extra space, so the given ones
        // grow in proportion: two of 100 in a table of 400 are doubled.
        if (autoMax <= 0 && fixedTotal > 0 && stretch && fixedTotal < tableWidth) {
            for (qreal& width : widths) {
                width *= tableWidth / fixedTotal;
            }
        }
    } else {
        // Lines must wrap: each column gets at least its longest word, the rest goes to the columns with the
        // most text beyond it.
        forEachCell([&](const TReportCell& cell, const TCellPlace& place) {
            const QMarginsF padding = Padding(cell);
            // A cell's longest word is no wider than its whole text, so a cell whose one-line
            // width cannot raise the column's minimum is spared the slower MinWidth.
            if (cell.ColumnSpan == 1 &&
                place.MaxWidth + padding.left() + padding.right() > minWidths.at(place.Column)) {
                minWidths[place.Column] =
                    std::max(minWidths.at(place.Column), MinWidth(cell) + padding.left() + padding.right());
            }
        });
        qreal autoMin = 0;
        for (int c = 0; c < m_columns; ++c) {
            if (fixed.at(c) > 0) {
                // A column of a given width keeps its longest word too.
                fixedTotal += std::max<qreal>(0, minWidths.at(c) - widths.at(c));
                widths[c] = std::max(widths.at(c), minWidths.at(c));
            } else {
                autoMin += minWidths.at(c);
            }
        }
        const qreal left = tableWidth - fixedTotal;
        // How far the columns could grow from their longest words to unwrapped text. With 200
        // left, minimums of 50 and 50 and one-line widths of 100 and 200, the spare 100 is split
        // 50 to 150, giving 75 and 125. When even the minimums do not fit, the columns stay at
        // them and the table grows past its set width.
        const qreal slack = autoMax - autoMin;
        for (int c = 0; c < m_columns; ++c) {
            if (fixed.at(c) <= 0) {
                widths[c] =
                    minWidths.at(c) + (left > autoMin && slack > 0
                                           ? (left - autoMin) * (maxWidths.at(c) - minWidths.at(c)) / slack
                                           : 0);
            }
        }
    }
    // Wider than the page: every column gives up its share, and words may break.
    const qreal sum = total(widths);
    // The limit here is the page, not the table's own width, so a table may exceed its width
    // attribute to keep words whole. Columns adding up to 600 on a page of 500 are each multiplied
    // by 5/6. The flag must be set before MeasureRows, which wraps text to these narrower columns.
    if (sum > availableWidth && sum > 0) {
        m_breakAnywhere = true;
        for (qreal& width : widths) {
            width *= availableWidth / sum;
        }
    }
    // One more edge than there are columns, so the last entry is the table's width; it is 0 for a
    // table without columns.
    m_columnX.resize(m_columns + 1);
    m_columnX[0] = 0;
    for (int c = 0; c < m_columns; ++c) {
        m_columnX[c + 1] = m_columnX.at(c) + widths.at(c);
    }
}

// The full width of the cell's box over the columns it spans, padding and border share included.
// Valid once SizeColumns has set the edges.
qreal TTableLayout::CellWidth(int row, int cell) const {
    const TCellPlace& place = Place(row, cell);
    const int last = std::min(m_columns, place.Column + m_table.Rows.at(row).Cells.at(cell).ColumnSpan);
    return m_columnX.at(last) - m_columnX.at(place.Column);
}

// The height of the text within a width that excludes padding. Text that fits on its unwrapped
// lines reuses the height from MeasureCells, so only wrapping cells are laid out again.
qreal TTableLayout::ContentHeight(const TReportCell& cell, const TCellPlace& place, qreal width) const {
    if (place.MaxWidth <= width) {
        return place.NaturalHeight;
    }
    QTextLayout layout(cell.Text, QFont(), &m_device);
    SetUpTextLayout(layout, cell, width);
    return layout.boundingRect().height();
}

// Sets the row heights, then finds the groups of rows that cells spanning rows tie together.
void TTableLayout::MeasureRows() {
    const int rows = int(m_table.Rows.size());
    m_rowHeights.assign(std::size_t(rows), 0);
    m_groupEnds.assign(std::size_t(rows), 0);
    // Cells spanning rows, measured after the rows they span.
    QList<std::pair<int, int>> spanning;
    for (int row = 0; row < rows; ++row) {
        const QList<TReportCell>& cells = m_table.Rows.at(row).Cells;
        for (int index = 0; index < cells.size(); ++index) {
            const TReportCell& cell = cells.at(index);
            if (cell.RowSpan > 1) {
                spanning.append({row, index});
                continue;
            }
            const QMarginsF padding = Padding(cell);
            const qreal width = CellWidth(row, index) - padding.left() - padding.right();
            m_rowHeights[row] = std::max(m_rowHeights.at(row), ContentHeight(cell, Place(row, index), width) +
                                                                   padding.top() + padding.bottom());
        }
    }
    std::vector<int> reach(std::size_t(rows), 0); // the last row a cell starting at each row covers
    std::iota(reach.begin(), reach.end(), 0);
    for (const auto& [row, index] : spanning) {
        const TReportCell& cell = m_table.Rows.at(row).Cells.at(index);
        // A span may run past the end of the table; it is cut at the last row.
        const int last = std::min(rows - 1, row + cell.RowSpan - 1);
        const QMarginsF padding = Padding(cell);
        const qreal width = CellWidth(row, index) - padding.left() - padding.right();
        const qreal need = ContentHeight(cell, Place(row, index), width) + padding.top() + padding.bottom();
        const qreal have = std::accumulate(m_rowHeights.begin() + row, m_rowHeights.begin() + last + 1, 0.0);
        // The last spanned row takes what is missing: a cell needing 55 over rows of 20 and 20
        // raises the second to 35. Spanning cells handled later see the raised height and add only
        // what they still lack.
        if (need > have) {
            m_rowHeights[last] += need - have;
        }
        reach[row] = std::max(reach.at(row), last);
    }
    const int end = int(rows);
    int furthest = -1;
    int groupStart = 0;
    // A group closes at the first row that no cell begun so far reaches beyond. With reach {1, 2,
    // 2, 3}, rows 0 to 2 form one group through overlapping spans and get the end 3, while row 3
    // stands alone with the end 4.
    for (int row = 0; row < rows; ++row) {
        furthest = std::max(furthest, reach.at(row));
        if (furthest <= row) {
            for (int r = groupStart; r <= row; ++r) {
                m_groupEnds[r] = row + 1;
            }
            groupStart = row + 1;
        }
    }
    for (int r = groupStart; r < rows; ++r) {
        m_groupEnds[r] = end;
    }
}

// Having as many cells as the table has columns, each one column wide, also rules out rows partly
// covered from above. PaintRows deals with rows without cells before calling this, as the first
// cell's style is the one compared with.
bool TTableLayout::IsPlainRow(int row) const {
    const QList<TReportCell>& cells = m_table.Rows.at(row).Cells;
    if (cells.size() != m_columns) {
        return false;
    }
    const TElementStyle& first = m_table.Styles.at(cells.first().Style);
    return std::all_of(cells.cbegin(), cells.cend(), [&](const TReportCell& cell) {
        const TElementStyle& style = m_table.Styles.at(cell.Style);
        return cell.ColumnSpan == 1 && cell.RowSpan == 1 && style.Background == first.Background &&
               style.BorderColor == first.BorderColor && style.NoBorder == first.NoBorder;
    });
}

QColor TTableLayout::BorderColor(const TElementStyle& style) const {
    return Or(style.BorderColor, Or(m_table.Style.BorderColor, Qt::gray));
}

// Draws the text at the top of the cell's box, inside its padding. Simple text that fits goes
// straight to the painter; the rest is laid out anew at the width its height was measured for.
void TTableLayout::PaintCellText(QPainter& painter, int row, int index, const QRectF& box) const {
    const TReportCell& cell = m_table.Rows.at(row).Cells.at(index);
    if (cell.Text.isEmpty()) {
        return;
    }
    const TCellPlace& place = Place(row, index);
    const TElementStyle& style = m_table.Styles.at(cell.Style);
    const QRectF content = box.marginsRemoved(Padding(cell));
    if (IsSimple(cell) && place.MaxWidth <= content.width()) {
        const int runStyle = cell.Runs.isEmpty() ? cell.Style : cell.Runs.first().Style;
        const TStyleMetrics& metrics = m_styles.at(runStyle);
        // Text 40 wide in content 100 wide starting at 10 begins at 10, 70 or 40 for left, right
        // or centre.
        qreal x = content.left();
        if (style.Alignment & Qt::AlignRight) {
            x = content.right() - place.MaxWidth;
        } else if (style.Alignment & Qt::AlignHCenter) {
            x = content.left() + (content.width() - place.MaxWidth) / 2;
        }
        // Neighbouring cells often share font and colour, so the painter is changed only when they
        // differ. They have to be compared each time because drawing borders changes the pen in
        // between.
        if (painter.font() != metrics.Font) {
            painter.setFont(metrics.Font);
        }
        if (painter.pen().color() != m_table.Styles.at(runStyle).Color) {
            painter.setPen(m_table.Styles.at(runStyle).Color);
        }
        // drawText with a point expects the baseline, not the top of the text.
        painter.drawText(QPointF(x, content.top() + metrics.Metrics.ascent()), cell.Text);
        return;
    }
    QTextLayout layout(cell.Text, QFont(), &m_device);
    SetUpTextLayout(layout, cell, content.width());
    layout.draw(&painter, content.topLeft());
}

// Plain rows get one background fill and shared border lines; in other rows each cell paints its
// own background and rectangle. Callers should split the table only at group ends, since a cell
// spanning rows is painted in full with the row it starts in.
void TTableLayout::PaintRows(QPainter& painter, int first, int last, QPointF at) const {
    // Rows of plain cells share their lines: one per row edge and one per column edge of each run of them.
    QList<QLineF> lines;
    qreal runTop = -1;
    QColor runColour;
    // Adds the column edges, which can be drawn only now that the bottom of the run is known, and
    // draws the collected lines in one call. A negative runTop means no run is open, and then
    // nothing happens.
    const auto closeRun = [&](qreal bottom) {
        if (runTop >= 0) {
            for (const qreal x : m_columnX) {
                lines.append(QLineF(at.x() + x, runTop, at.x() + x, bottom));
            }
            painter.setPen(QPen(runColour, m_border));
            painter.drawLines(lines);
            lines.clear();
            runTop = -1;
        }
    };
    qreal y = at.y();
    for (int row = first; row < last; ++row) {
        const QList<TReportCell>& cells = m_table.Rows.at(row).Cells;
        const qreal rowHeight = m_rowHeights.at(row);
        if (cells.isEmpty()) {
            // A row without cells has no borders, so the run above ends at its top edge, though
            // its height still counts.
            closeRun(y);
            y += rowHeight;
            continue;
        }
        const bool plain = IsPlainRow(row);
        const TElementStyle& rowStyle = m_table.Styles.at(cells.first().Style);
        if (plain && rowStyle.Background.isValid() && rowStyle.Background.alpha() > 0) {
            painter.fillRect(QRectF(at.x(), y, m_columnX.last(), rowHeight), rowStyle.Background);
        }
        for (int index = 0; index < cells.size(); ++index) {
            const TReportCell& cell = cells.at(index);
            const TCellPlace& place = Place(row, index);
            const TElementStyle& style = m_table.Styles.at(cell.Style);
            // The box of a cell spanning rows covers the sum of their heights, cut at the end of
            // the table.
            const int lastRow = std::min(int(m_rowHeights.size()), row + cell.RowSpan);
            const qreal height =
                std::accumulate(m_rowHeights.begin() + row, m_rowHeights.begin() + lastRow, 0.0);
            const QRectF box(at.x() + m_columnX.at(place.Column), y, CellWidth(row, index), height);
            if (!plain && style.Background.isValid() && style.Background.alpha() > 0) {
                painter.fillRect(box, style.Background);
            }
            PaintCellText(painter, row, index, box);
            if (!plain && m_border > 0 && !style.NoBorder) {
                painter.setPen(QPen(BorderColor(style), m_border));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
        }
        if (plain && m_border > 0 && !rowStyle.NoBorder) {
            const QColor colour = BorderColor(rowStyle);
            // A run is drawn with a single pen, so a change of border colour starts a new one.
            if (runTop >= 0 && colour != runColour) {
                closeRun(y);
            }
            if (runTop < 0) {
                runTop = y;
                runColour = colour;
                // The top edge is needed only for the first row of a run, as each bottom edge
                // doubles as the next row's top. Three plain rows of two columns take 4 horizontal
                // and 3 vertical lines instead of 6 rectangles.
                lines.append(QLineF(at.x(), y, at.x() + m_columnX.last(), y));
            }
            lines.append(QLineF(at.x(), y + rowHeight, at.x() + m_columnX.last(), y + rowHeight));
        } else {
            closeRun(y);
        }
        y += rowHeight;
    }
    // The last run has no following row to end it; without this its lines would never be drawn.
    closeRun(y);
}
