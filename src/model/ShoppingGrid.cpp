/*
 * Turns a flat record set into grid rows: FillShoppingGrid empties the grid, walks the records
 * once and has Row build the two cells of each heading and each product line.
 */
#include "ShoppingGrid.h"

#include "data/TDataSet.h"

#include <QFont>
#include <QStandardItemModel>

namespace {

// One row of the grid: the amount and the name, both cells carrying the row's key.
QList<QStandardItem*> Row(const QString& howMuch, const QString& name, const QVariant& key, bool heading) {
    QList<QStandardItem*> cells = {new QStandardItem(howMuch), new QStandardItem(name)};
    for (QStandardItem* cell : cells) {
        cell->setData(key, ShoppingKeyRole);
        cell->setData(heading, ShoppingHeadingRole);
    }
    if (heading) {
        QFont bold = cells.at(ShoppingNameColumn)->font();
        bold.setBold(true);
        cells.at(ShoppingNameColumn)->setFont(bold);
    }
    return cells;
}

} // namespace

void FillShoppingGrid(const TDataSet& shopping, QStandardItemModel& grid) {
    grid.removeRows(0, grid.rowCount());
    grid.setColumnCount(ShoppingGridColumns);
    QVariant table;
    for (int row = 0; row < shopping.RecordCount(); ++row) {
        const QVariant tableSeq = shopping.Value(row, QStringLiteral("Product_Table_Seq"));
        // A heading is due when the table key differs from the previous record's; the test for row
        // 0 gives the first record one whatever its key is. Keys 2, 2, 5 put headings before the
        // first and third records. Records not grouped by table would repeat a heading.
        if (row == 0 || tableSeq != table) {
            table = tableSeq;
            grid.appendRow(Row(QString(), shopping.Value(row, QStringLiteral("ProductTable_Name")).toString(),
                               tableSeq.toInt(), true));
        }
        grid.appendRow(Row(shopping.Value(row, QStringLiteral("HowMuch")).toString(),
                           shopping.Value(row, QStringLiteral("Product_Name")).toString(),
                           shopping.Value(row, QStringLiteral("Shopping_Product_Seq")).toInt(), false));
    }
}
