#include "ShoppingGrid.h"

#include "base/Formats.h"
#include "data/CurrencyField.h"
#include "data/TDataSet.h"

#include <QFont>
#include <QStandardItemModel>

namespace {

// One row of the grid: the amount, the name and what is at home, every cell carrying the row's key and
// type; only what is at home of a line takes typing.
QList<QStandardItem*> Row(const QString& howMuch, const QString& name, const QString& atHome,
                          const QVariant& key, int type, bool heading) {
    QList<QStandardItem*> cells = {new QStandardItem(howMuch), new QStandardItem(name),
                                   new QStandardItem(atHome)};
    for (QStandardItem* cell : cells) {
        cell->setData(key, ShoppingKeyRole);
        cell->setData(heading, ShoppingHeadingRole);
        cell->setData(type, ShoppingTypeRole);
        cell->setEditable(false);
    }
    // A narrow window cuts the amount and the name short: the whole text shows as the cell's tooltip.
    cells.at(ShoppingHowMuchColumn)->setToolTip(howMuch);
    cells.at(ShoppingNameColumn)->setToolTip(name);
    cells.at(ShoppingAtHomeColumn)->setEditable(!heading && type >= 1 && type <= 3);
    cells.at(ShoppingAtHomeColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
        if (row == 0 || tableSeq != table) {
            table = tableSeq;
            grid.appendRow(Row(QString(), shopping.Value(row, QStringLiteral("ProductTable_Name")).toString(),
                               QString(), tableSeq.toInt(), 0, true));
        }
        const Currency atHome = CurrencyField(shopping.Value(row, QStringLiteral("Shopping_At_Home")));
        grid.appendRow(Row(shopping.Value(row, QStringLiteral("HowMuch")).toString(),
                           shopping.Value(row, QStringLiteral("Product_Name")).toString(),
                           atHome.IsZero() ? QString() : FormatDecimals(atHome.Value(), 4),
                           shopping.Value(row, QStringLiteral("Shopping_Product_Seq")).toInt(),
                           shopping.Value(row, QStringLiteral("Shopping_Measure_Type")).toInt(), false));
    }
}
