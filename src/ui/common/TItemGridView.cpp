/*
 * Sets the grid up once in its constructor and turns keys and double clicks into signals that
 * carry no row, so a receiver has to ask the grid for its current one.
 */
#include "TItemGridView.h"

#include "TDataGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

TItemGridView::TItemGridView(const QColor& chosen, const QColor& chosenWithoutFocus, QWidget* parent)
    : QTableView(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabKeyNavigation(false);
    SetChosenRowColors(this, chosen, chosenWithoutFocus);
    connect(this, &QAbstractItemView::doubleClicked, this, &TItemGridView::OpenRequested);
}

void TItemGridView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Both signals go out even when no row is chosen. Returning here keeps the key from the base
    // class, while arrows and other keys still reach it to move the choice.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT OpenRequested();
        return;
    case Qt::Key_Delete:
        Q_EMIT DeleteRequested();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}
