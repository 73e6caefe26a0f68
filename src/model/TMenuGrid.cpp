/*
 * Turns a menu into rows for a table view and answers the view's questions about them.
 * TMealMenuList::FillMenuGrid walks the items once, starts a heading row whenever the meal type
 * changes, and hands the finished rows to SetRows together with the row to select. After that the
 * lookups read the stored rows alone, and the item position kept in a row leads back into the
 * menu. That position is an index, so the grid has to be filled again once items are added,
 * removed or moved.
 */
#include "TMenuGrid.h"

#include "TMealMenu.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/MealTypes.h"

#include <QFont>

// The selected row is stored before the reset ends, so a slot answering the reset signal already
// reads the row that belongs to the new rows.
void TMenuGrid::SetRows(QList<TRow> rows, int selectedRow) {
    beginResetModel();
    m_rows = std::move(rows);
    m_selectedRow = selectedRow;
    endResetModel();
}

// A valid parent asks for the children of a cell, and a flat table has none.
int TMenuGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TMenuGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MenuGridColumns;
}

QVariant TMenuGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const TRow& row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Items stand indented under their meal's heading.
        return column == 0 && row.Item >= 0 ? QStringLiteral("    ") + Text(index.row(), column)
                                            : Text(index.row(), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((column >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole:
        if (row.Heading) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case MenuItemRole:
        return row.Item;
    case MenuMealTypeRole:
        return row.MealType;
    default:
        return {};
    }
}

bool TMenuGrid::IsHeading(int row) const {
    return row >= 0 && row < m_rows.size() && m_rows.at(row).Heading;
}

int TMenuGrid::ItemIndex(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).Item : -1;
}

QString TMenuGrid::Text(int row, int column) const {
    // value() gives an empty text for a column the row lacks: a heading has one cell and the empty
    // row has none.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).Cells.value(column) : QString();
}

// ---- Filling the grid from a menu ----

void TMealMenuList::FillMenuGrid(TMenuGrid& grid) const {
    const TMenuState& state = MenuState();
    FillMenuGrid(grid, state.LastMenuItemName, state.LastMenuItemMealType);
}

void TMealMenuList::FillMenuGrid(TMenuGrid& grid, const QString& selectName, int selectMealType) const {
    QList<TMenuGrid::TRow> rows;
    int selectedRow = -1;
    for (int i = 0; i < Count(); ++i) {
        const TMealMenu& item = At(i);
        // The comparison is with the row just before, so items of one meal must stand together:
        // meal types 1, 1, 3, 1 would give three headings.
        if (rows.isEmpty() || item.MealType != rows.last().MealType) {
            rows.append({{MealTypeText(item.MealType)}, true, -1, item.MealType});
        }
        // Taken before the item's row is appended, so the size is the index it will get: the first
        // item follows its heading and is row 1. The meal type is compared too because one name
        // can stand at several meals.
        if (item.Name == selectName && item.MealType == selectMealType) {
            selectedRow = static_cast<int>(rows.size());
        }
        rows.append({{item.Name, item.QuantityText(), FormatFigure(item.Protein.Value(), TFigure::Nutrient),
                      FormatFigure(item.Fat.Value(), TFigure::Nutrient),
                      FormatFigure(item.Carbo.Value(), TFigure::Nutrient),
                      FormatFigure(KcalToDisplay(item.Kcal.Value()), TFigure::Energy),
                      FormatFigure(item.ProteinRatio, TFigure::Proportion),
                      FormatFigure(item.FatRatio, TFigure::Proportion),
                      FormatFigure(item.CarboRatio, TFigure::Proportion)},
                     false,
                     i,
                     item.MealType});
    }
    if (rows.isEmpty()) {
        rows.append(TMenuGrid::TRow());
    }
    grid.SetRows(std::move(rows), selectedRow);
}
