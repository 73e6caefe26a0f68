#pragma once

#include "model/TNutrientDefinitions.h"

#include <QList>
#include <QWidget>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// The product editor's page of nutrients beside energy, protein, fat and carbohydrate: a grid of every
// nutrient of the data file's definitions under its group's heading, one row a nutrient with its name, the
// amount in 100 g (typed into the cell) and its unit. A blank amount is not measured, 0 is a measured zero.
// Salt stands below sodium (salt = sodium x 2.5) and can be typed instead of it.
class TProductNutrientsPage : public QWidget {
    Q_OBJECT
public:
    TProductNutrientsPage(const TNutrientDefinitions& definitions, QWidget* parent = nullptr);

    // The role of a row's first cell that holds the nutrient's code ("FIBTG"; "Salt" for salt).
    static constexpr int CodeRole = Qt::UserRole;
    static constexpr int AmountColumn = 1;

    void SetCaptions();
    // Shows the values, a blank for each nutrient without one.
    void ShowValues(const TNutrientValues& values);
    // The values as typed; false with a message and the row at fault when one is not a number or lies
    // outside its nutrient's limits.
    [[nodiscard]] bool Read(TNutrientValues* values, QString* error, int* row) const;
    // Puts the cursor into a row's amount (the one a check refused).
    void FocusRow(int row);

private:
    // A row of a nutrient (Nutrient nullptr: the salt row).
    struct TRow {
        const TNutrientDefinition* Nutrient;
        int Line;
    };
    void BuildRows();
    void AmountChanged(QStandardItem* item);
    QStandardItem* Amount(int line) const;
    // The text a value shows as: `decimals` at least, every stored decimal at most.
    static QString ValueText(int decimals, Currency value);

    const TNutrientDefinitions& m_definitions;
    QLabel* lblNutrientsHint;
    QTableView* grdNutrients;
    QStandardItemModel* m_rows;
    QList<int> m_headingLines; // the line of each group's heading, -1 for a group without nutrients
    QList<TRow> m_nutrientRows;
    int m_sodiumLine = -1;
    int m_saltLine = -1;
    bool m_converting = false; // salt and sodium are being put in step
};
