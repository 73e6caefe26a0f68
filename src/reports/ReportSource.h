#pragma once

#include "ReportStyleSheet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <vector>

// A filled report template read into the pieces the pages are made of: runs of text (paragraphs, formatted
// instructions) and headings, which text documents lay out, and the tables of the body, whose rows the
// report paints itself so that a list of any length is laid out in time proportional to its rows.

// A piece of a cell's text in one style.
struct TTextRun {
    int Start = 0;
    int Length = 0;
    int Style = 0; // in the table's styles
};

struct TReportCell {
    QString Text; // line breaks as QChar::LineSeparator
    QList<TTextRun> Runs;
    int Style = 0; // the cell's own style: background, alignment, padding, border
    int ColumnSpan = 1;
    int RowSpan = 1;
    qreal WidthPercent = 0; // from its width attribute
    qreal WidthPixels = 0;
};

struct TReportRow {
    QList<TReportCell> Cells;
};

struct TReportTable {
    QList<TReportRow> Rows;
    int HeaderRows = 0; // the first rows, from <thead>, repeated at the top of every page the table runs onto
    QList<TElementStyle> Styles;
    TElementStyle Style;    // of the table itself
    qreal WidthPercent = 0; // of the width of the page
    qreal WidthPixels = 0;  // when given in pixels
    qreal Border = 0;       // in CSS pixels
    qreal CellPadding = 1;  // in CSS pixels, where the style sheet sets none
};

// One piece of the body, in order: text laid out by a document, or a table.
struct TReportBlock {
    std::unique_ptr<QTextDocument> Text;
    std::unique_ptr<TReportTable> Table;
    bool Heading = false; // a text that is one heading, kept on the page of what follows it
    bool NewPage = false; // starts a page of its own
};

struct TReportSource {
    std::vector<TReportBlock> Blocks;
    TReportStyleSheet StyleSheet;
};

// Reads the filled template. `folder` is where its style sheets are found; `plainTexts` maps the
// placeholders of formatted text to the text a table cell shows instead.
TReportSource ReadReportSource(const QString& html, const QString& folder,
                               const QList<QPair<QString, QString>>& plainTexts);

// The text of the pieces with the cells of each table one to a line, as plain text (no-break spaces as
// spaces).
QString ReportPlainText(const TReportSource& source);
