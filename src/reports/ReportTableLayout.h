#pragma once

#include "ReportSource.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>

#include <vector>

class QPainter;
class QTextLayout;
class QPaintDevice;

// A table of a report laid out for a paint device: its columns sized from their content the way a web page
// sizes them (a column is never narrower than its longest word while the table fits the page; lines wrap
// between words), the height of every row, and the painting of rows. Lengths are in device pixels.
class TTableLayout {
public:
    TTableLayout(const TReportTable& table, QPaintDevice& device, qreal availableWidth);

    int RowCount() const { return int(m_rowHeights.size()); }
    int HeaderRows() const { return m_table.HeaderRows; }
    qreal RowHeight(int row) const { return m_rowHeights.at(row); }
    // The row after the last one that must stay on the page with `row`: rows joined by a cell spanning
    // them stay together.
    int GroupEnd(int row) const { return m_groupEnds.at(row); }
    qreal MarginTop() const { return m_marginTop; }
    qreal MarginBottom() const { return m_marginBottom; }

    // Paints rows [first, last) with the top left corner of the first at `at`.
    void PaintRows(QPainter& painter, int first, int last, QPointF at) const;

private:
    struct TCellPlace {
        int Column = 0;
        qreal MaxWidth = 0;      // of the text on one line, without padding
        qreal NaturalHeight = 0; // of the text without wrapping
    };
    struct TStyleMetrics {
        QFont Font;
        QFontMetricsF Metrics;
    };

    void PlaceCells();
    void MeasureCells();
    void SizeColumns(qreal availableWidth);
    void MeasureRows();
    qreal MinWidth(const TReportCell& cell) const;
    qreal CellWidth(int row, int cell) const;
    qreal ContentHeight(const TReportCell& cell, const TCellPlace& place, qreal width) const;
    const TCellPlace& Place(int row, int cell) const { return m_places.at(m_rowStarts.at(row) + cell); }
    QMarginsF Padding(const TReportCell& cell) const;
    bool IsSimple(const TReportCell& cell) const;
    void SetUpTextLayout(QTextLayout& layout, const TReportCell& cell, qreal width) const;
    // A row whose cells each take one column and share their background and border.
    bool IsPlainRow(int row) const;
    QColor BorderColor(const TElementStyle& style) const;
    void PaintCellText(QPainter& painter, int row, int index, const QRectF& box) const;

    const TReportTable& m_table;
    QPaintDevice& m_device;
    qreal m_scale;  // device pixels per CSS pixel
    qreal m_border; // device pixels
    qreal m_marginTop = 0;
    qreal m_marginBottom = 0;
    bool m_breakAnywhere = false; // the table cannot fit its words: lines may break inside them
    std::vector<TStyleMetrics> m_styles;
    std::vector<TCellPlace> m_places;
    std::vector<int> m_rowStarts; // index of each row's first cell in m_places
    int m_columns = 0;
    QList<qreal> m_columnX; // left edge of each column and the right edge of the last
    std::vector<qreal> m_rowHeights;
    std::vector<int> m_groupEnds;
};
