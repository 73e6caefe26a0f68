#pragma once

#include <Qt>

class QStandardItemModel;
class TDataSet;

// The rows of the shopping grid carry what they stand for in these roles of each of their cells.
constexpr int ShoppingKeyRole = Qt::UserRole; // a heading: its product table's Seq (0 for none); a line:
                                              // its product's Seq
constexpr int ShoppingHeadingRole = Qt::UserRole + 1; // true on a product table's heading row
constexpr int ShoppingTypeRole = Qt::UserRole + 2;    // a line: the measure type of its amounts

// The columns of the shopping grid.
constexpr int ShoppingHowMuchColumn = 0;
constexpr int ShoppingNameColumn = 1;
constexpr int ShoppingAtHomeColumn = 2; // what is at home, in the line's base unit; the only cells typed into
constexpr int ShoppingGridColumns = 3;

// Fills the grid from the stored list (qryShopping, ordered by product table): a heading row with the
// product table's name in bold wherever the table changes (the first row included), then one line per
// product with its amount, name and what is at home.
void FillShoppingGrid(const TDataSet& shopping, QStandardItemModel& grid);
