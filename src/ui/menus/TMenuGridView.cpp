#include "TMenuGridView.h"

#include "model/TMealMenu.h"
#include "model/TMenuGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

TMenuGridView::TMenuGridView(QWidget* parent) : QTableView(parent), m_grid(new TMenuGrid(this)) {
    setObjectName(QStringLiteral("grdMealMenu"));
    setModel(m_grid);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setShowGrid(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 18);
    for (int column = 2; column < MenuGridColumns; ++column) {
        horizontalHeader()->resizeSection(column, fontMetrics().averageCharWidth() * 9);
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, QColor(204, 0, 0));
    colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 215, 216));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    connect(this, &QAbstractItemView::doubleClicked, this, &TMenuGridView::OpenRequested);
}

void TMenuGridView::ShowMenu(const TMealMenuList& menu) {
    menu.FillMenuGrid(*m_grid);
    setCurrentIndex(m_grid->index(std::max(m_grid->SelectedRow(), 0), 0));
}

int TMenuGridView::SelectedItem() const {
    const QVariant item = currentIndex().data(MenuItemRole);
    return item.isValid() ? item.toInt() : -1;
}

int TMenuGridView::SelectedMealType() const {
    return currentIndex().data(MenuMealTypeRole).toInt();
}

void TMenuGridView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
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
