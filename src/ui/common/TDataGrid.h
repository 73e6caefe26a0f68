#pragma once

#include "TDataSetModel.h"

#include <QColor>
#include <QHash>
#include <QTableView>

class TDataSet;

// The program's red for the chosen row of a list (and the chosen day of the calendar): strong while the list
// has the focus, pale without.
inline const QColor ChosenRed(204, 0, 0);
inline const QColor ChosenPaleRed(255, 215, 216);

// The chosen row of a list in fixed colours (strong while the list has the focus, pale otherwise) that mark
// the kind of list in any colour scheme, each with black or white text, whichever reads better on it; the
// rest of the list keeps the palette's colours.
void SetChosenRowColors(QAbstractItemView* view, const QColor& chosen, const QColor& chosenWithoutFocus);

// A read-only list of a dataset: whole rows selected, the selection kept visible without the focus
// (dark red while focused, pale pink without), the current row kept in step with the dataset's current row.
// Enter and Delete are reported, not handled; Tab moves on to the next control.
class TDataGrid : public QTableView {
    Q_OBJECT
public:
    TDataGrid(TDataSet& dataSet, QWidget* parent = nullptr);

    TDataSetModel& Model() const { return *m_model; }
    // Column 0 stretches; the others take the width of their sample text, or their minimum when wider.
    void SetColumnWidths(const QStringList& samples);
    // A column is never narrower than this (its caption, for instance).
    void SetMinimumColumnWidth(int column, int width);
    // Column 0 keeps this width at the least: when the others leave it less, the columns scroll instead.
    void SetLeastStretchWidth(int width);

Q_SIGNALS:
    void EnterPressed();
    void DeletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowDataSetRow(int row);
    // Column 0 stretches, or keeps its least width where the room is short.
    void FitFirstColumn();

    TDataSetModel* m_model;
    QStringList m_widthSamples;
    QHash<int, int> m_minimumWidths;
    int m_leastStretchWidth = 0;
};
