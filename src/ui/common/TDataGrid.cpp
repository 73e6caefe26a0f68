/*
 * Keeps a table view and a dataset on the same row and works out the column widths. A row chosen
 * in the view goes to the dataset through currentChanged, and a move in the dataset comes back
 * through ShowDataSetRow, whose comparison of rows ends the loop. Columns after the first are
 * sized from sample texts, then FitFirstColumn gives column 0 the remaining room.
 */
#include "TDataGrid.h"

#include "controls/Contrast.h"
#include "data/TDataSet.h"

#include <QHeaderView>
#include <QKeyEvent>

void SetChosenRowColors(QAbstractItemView* view, const QColor& chosen, const QColor& chosenWithoutFocus) {
    QPalette colours = view->palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, chosen);
    colours.setColor(QPalette::Active, QPalette::HighlightedText, TextOn(chosen));
    colours.setColor(QPalette::Inactive, QPalette::Highlight, chosenWithoutFocus);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, TextOn(chosenWithoutFocus));
    view->setPalette(colours);
}

TDataGrid::TDataGrid(TDataSet& dataSet, QWidget* parent)
    : QTableView(parent), m_model(new TDataSetModel(dataSet, this)) {
    setModel(m_model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns that do not fit the window scroll into view.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    setTabKeyNavigation(false);
    SetChosenRowColors(this, ChosenRed, ChosenPaleRed);
    connect(&dataSet, &TDataSet::CurrentChanged, this, &TDataGrid::ShowDataSetRow);
    // The model connected to RowsChanged first, in its constructor, so its reset has ended when
    // this runs. The reset clears the view's current row, which is why it is taken from the
    // dataset again.
    connect(&dataSet, &TDataSet::RowsChanged, this, [this, &dataSet] {
        ShowDataSetRow(dataSet.RecNo());
        SetColumnWidths(m_widthSamples);
    });
}

void TDataGrid::SetColumnWidths(const QStringList& samples) {
    m_widthSamples = samples;
    // Without columns the samples are only remembered; a later RowsChanged applies them.
    if (m_model->columnCount() == 0) {
        return;
    }
    const int padding = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2;
    for (int column = 1; column < m_model->columnCount(); ++column) {
        const QString& sample = column < samples.size() ? samples.at(column) : QStringLiteral("0000");
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        // With a sample 40 pixels wide and a digit of 7, the width is 40 + 14 = 54, or 60 if that
        // is the column's minimum. A column without a minimum gets 0 here.
        horizontalHeader()->resizeSection(column, std::max(fontMetrics().horizontalAdvance(sample) + padding,
                                                           m_minimumWidths.value(column)));
    }
    FitFirstColumn();
}

void TDataGrid::SetLeastStretchWidth(int width) {
    m_leastStretchWidth = width;
    FitFirstColumn();
}

void TDataGrid::FitFirstColumn() {
    if (m_model->columnCount() == 0) {
        return;
    }
    int others = 0;
    for (int column = 1; column < m_model->columnCount(); ++column) {
        others += horizontalHeader()->sectionSize(column);
    }
    // With a viewport of 300, other columns taking 220 and a least width of 100, only 80 remain,
    // so column 0 is fixed at 100 and the list scrolls sideways. A least width of 0 means column 0
    // stretches.
    if (m_leastStretchWidth == 0 || viewport()->width() - others >= m_leastStretchWidth) {
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    } else {
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        horizontalHeader()->resizeSection(0, m_leastStretchWidth);
    }
}

void TDataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitFirstColumn();
}

void TDataGrid::SetMinimumColumnWidth(int column, int width) {
    m_minimumWidths.insert(column, width);
    SetColumnWidths(m_widthSamples);
}

void TDataGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT EnterPressed();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        Q_EMIT DeletePressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // An invalid index means no current row; the dataset then keeps its position.
    if (current.isValid()) {
        m_model->DataSet().SetRecNo(current.row());
    }
}

void TDataGrid::ShowDataSetRow(int row) {
    // An empty list or a position outside the rows leaves the view as it is.
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    if (currentIndex().row() != row) {
        setCurrentIndex(m_model->index(row, 0));
    }
    scrollTo(m_model->index(row, 0));
}
