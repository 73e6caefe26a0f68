#pragma once

#include "model/ProductListColumns.h"
#include "model/TNutrientDefinitions.h"
#include "ui/common/TCataloguePage.h"

class QMenu;

// The products page of the main window: the product list filtered by product table, with the columns the
// user chose beside the fixed ones (the full description, any nutrient), chosen from the menu of the
// column captions and kept for the next start.
class TProductsPage : public TCataloguePage {
    Q_OBJECT
public:
    // The products of the file that `data` has open.
    explicit TProductsPage(TfrmData& data, QWidget* parent = nullptr);

    void ApplyLanguage() override;
    // The columns shown after the fixed ones, in order.
    const QList<TProductListColumn>& ChosenColumns() const { return m_chosen; }

protected:
    TRowArrangement ListArrangement() const override;
    int GroupSeqByName(const QString& name) const override;
    void FillGroupNames(TComboBoxTarget& box) const override;
    TTriggerResult HandleOwnTrigger(QObject* trigger) override;
    void PrepareList() override;

private:
    // Shows the columns of the codes that the file defines, keeping the order on a column still shown.
    void ShowColumns(const QStringList& codes);
    // Shows or hides a column as its menu entry asks, remembers the choice and reads the list again.
    void ColumnToggled(const QString& code, bool shown);
    void FillColumnMenu();
    void SetGridColumns();

    QLabel* panPer100gProduct;
    QLabel* panproportionsProduct;
    QMenu* mnuProductColumns;
    TNutrientDefinitions m_nutrients;
    QList<TProductListColumn> m_choices;
    QList<TProductListColumn> m_chosen;
    QList<TPxHotLabel*> m_chosenCaptions;
};
