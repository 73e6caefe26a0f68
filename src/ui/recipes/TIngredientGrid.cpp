#include "TIngredientGrid.h"

#include "model/TRecipe.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

#include <algorithm>

TIngredientGrid::TIngredientGrid(QWidget* parent)
    : QTableView(parent), m_rows(new QStandardItemModel(0, 2, this)) {
    setModel(m_rows);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 22);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, QColor(190, 149, 5));
    colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(253, 241, 200));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    connect(this, &QAbstractItemView::doubleClicked, this, &TIngredientGrid::EditRequested);
}

void TIngredientGrid::ShowIngredients(const TRecipeProductList& ingredients) {
    const int current = currentIndex().row();
    ingredients.FillGrid(*m_rows);
    setCurrentIndex(m_rows->index(std::clamp(current, 0, m_rows->rowCount() - 1), 0));
}

int TIngredientGrid::CurrentIngredient() const {
    const QVariant index = currentIndex().data(IngredientIndexRole);
    return index.isValid() ? index.toInt() : -1;
}

void TIngredientGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT EditRequested();
        break;
    case Qt::Key_Delete:
        Q_EMIT DeleteRequested();
        break;
    default:
        QTableView::keyPressEvent(event);
    }
}
