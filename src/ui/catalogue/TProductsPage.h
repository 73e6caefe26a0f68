#pragma once

#include "ui/common/TCataloguePage.h"

// The products page of the main window: the product list filtered by product table.
class TProductsPage : public TCataloguePage {
    Q_OBJECT
public:
    // The products of the file that `data` has open.
    explicit TProductsPage(TfrmData& data, QWidget* parent = nullptr);

    void ApplyLanguage() override;

protected:
    TRowArrangement ListArrangement() const override;
    int GroupSeqByName(const QString& name) const override;
    void FillGroupNames(TComboBoxTarget& box) const override;

private:
    QLabel* panPer100gProduct;
    QLabel* panproportionsProduct;
};
