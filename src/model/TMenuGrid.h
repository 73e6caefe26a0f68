#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The columns of the calendar page's menu grid: name, quantity, protein, fat, carbohydrate, energy and the
// three proportions.
constexpr int MenuGridColumns = 9;
// Every cell of a row carries the position in its menu of the row's item (-1 for a heading or the empty row)
// and the meal type of the row (0 for the empty row).
constexpr int MenuItemRole = Qt::UserRole;
constexpr int MenuMealTypeRole = Qt::UserRole + 1;

// What the calendar page's grid shows: a heading row per meal type (its name, drawn in bold) followed by
// its items, or one empty row for an empty menu. TMealMenuList::FillMenuGrid fills it.
class TMenuGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TRow {
        QStringList Cells; // the texts of the columns
        bool Heading = false;
        int Item = -1;
        int MealType = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row.
    void SetRows(QList<TRow> rows, int selectedRow);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row of the item to select, -1 for none.
    int SelectedRow() const { return m_selectedRow; }
    bool IsHeading(int row) const;
    // The position in the menu of the row's item; -1 for a heading row or no row.
    int ItemIndex(int row) const;
    // The text of a cell as the menu gives it (without the indent the grid shows items with).
    QString Text(int row, int column) const;

private:
    QList<TRow> m_rows;
    int m_selectedRow = -1;
};
