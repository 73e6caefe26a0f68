#pragma once

#include "model/TProductMeasure.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;
class TPxFlatButton;

// The product editor's page of household measures: one row a measure, its amount, name and the grams that
// amount weighs ("1", "cup, chopped", "160"), with buttons that add a row and remove the selected one.
class TProductMeasuresPage : public QWidget {
    Q_OBJECT
public:
    explicit TProductMeasuresPage(QWidget* parent = nullptr);

    void SetCaptions();
    // Shows a product's measures.
    void Show(const TProductMeasureList& measures);
    // The measures as the rows give them; false with a message (and the cell at fault current) when an
    // amount or a weight is not a number.
    [[nodiscard]] bool Read(TProductMeasureList* measures, QString* error) const;
    // Puts the cursor into a row's cell (the one a check refused).
    void FocusRow(int row);
    QTableView* Grid() const { return grdMeasures; }

private:
    void AddRow();
    void RemoveRow();

    QLabel* lblMeasuresHint;
    QTableView* grdMeasures;
    QStandardItemModel* m_rows;
    TPxFlatButton* cmdAddMeasure;
    TPxFlatButton* cmdDeleteMeasure;
};
