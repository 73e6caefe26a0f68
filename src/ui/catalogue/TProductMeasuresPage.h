#pragma once

#include "model/TProduct.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;
class TPxFlatButton;
class TPxNumEdit;

// The product editor's page of measures: the weight of a piece and of 100 millilitres, whatever the
// product's own measure (the edits write into the product at once), and its household measures, one row a
// measure with its amount, name and the grams that amount weighs ("1", "cup, chopped", "160"), with buttons
// that add a row and remove the selected one.
class TProductMeasuresPage : public QWidget {
    Q_OBJECT
public:
    explicit TProductMeasuresPage(TProduct& product, QWidget* parent = nullptr);

    void SetCaptions();
    // Shows the product's weight of a piece and of 100 ml as they are now.
    void ShowWeights();
    // Shows the product's household measures.
    void ShowMeasures();
    // The measures as the rows give them; false with a message (and the cell at fault current) when an
    // amount or a weight is not a number.
    [[nodiscard]] bool Read(TProductMeasureList* measures, QString* error) const;
    // Puts the cursor into a row's cell (the one a check refused).
    void FocusRow(int row);
    QTableView* Grid() const { return grdMeasures; }

private:
    void AddRow();
    void RemoveRow();

    TProduct& m_product;
    QLabel* lblMeasuresEach;
    TPxNumEdit* txtMeasures_Each_Grams;
    QLabel* lblMeasuresEachGrams;
    QLabel* lblMeasures100ml;
    TPxNumEdit* txtMeasures_Specific_Gravity;
    QLabel* lblMeasures100mlGrams;
    QLabel* lblMeasuresHint;
    QTableView* grdMeasures;
    QStandardItemModel* m_rows;
    TPxFlatButton* cmdAddMeasure;
    TPxFlatButton* cmdDeleteMeasure;
};
