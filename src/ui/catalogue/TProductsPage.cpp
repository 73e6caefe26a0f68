#include "TProductsPage.h"

#include "base/LanguageTexts.h"
#include "controls/PxHotLabel.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "reports/ReportDefinitions.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TListCaptions.h"

#include <QLabel>

namespace {

const TCataloguePageSetup ProductsSetup = {
    "cmdAddProduct",
    "cmdEditProduct",
    "cmdDeleteProduct",
    "cmdPrintProductList",
    "cmdEditProductGroups",
    "optFilterAllProductTables",
    "optFilterSelectProductTable",
    "cboProductTable",
    "lblProductsHint",
    "imgProductsHint",
    "lblSearchForProduct",
    "txtSearchProduct",
    "grdProduct",
    "imgArrUp",
    "imgArrDn",
    {"lblProduct_Name", "lblProduct_Kcal", "lblProduct_Protein", "lblProduct_Fat",
     "lblProduct_Carbohydrates"},
    5,
    6,
    7,
    9,
    10,
    11,
    12,
    13,
    16,
    "Product_Name",
    ReportProductList,
};

} // namespace

TProductsPage::TProductsPage(TfrmData& data, QWidget* parent)
    : TCataloguePage(ProductsSetup, data, data.Lists().qryProduct, parent) {
    setObjectName(QStringLiteral("page_Products"));
    connect(&data.Changes(), &TChangeNotifier::ProductTablesChanged, this, &TProductsPage::RefillGroupBox);
    const Qt::Alignment right = Qt::AlignRight;
    m_grid->Model().SetColumns({QStringLiteral("Product_Name"), QStringLiteral("Product_Protein_Per100g"),
                                QStringLiteral("Product_Fat_Per100g"),
                                QStringLiteral("Product_Carbo_Per100g"), QStringLiteral("CJ_Per100g"),
                                QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"),
                                QStringLiteral("Carbo_Ratio")},
                               {Qt::AlignLeft, right, right, right, right, right, right, right});
    // A food of a food table shows its full description over its name.
    m_grid->Model().SetToolTip(0, QStringLiteral("Product_Description"));
    m_grid->SetColumnWidths({QString(), QStringLiteral("Protein"), QStringLiteral("Protein"),
                             QStringLiteral("Protein"), QStringLiteral("00000"), QStringLiteral("Protein"),
                             QStringLiteral("Protein"), QStringLiteral("Protein")});

    panPer100gProduct = MakeGroupCaption("panPer100gProduct");
    panproportionsProduct = MakeGroupCaption("panproportionsProduct");
    m_captions->AddGroupCaption(panPer100gProduct, 1, 4);
    m_captions->AddGroupCaption(panproportionsProduct, 5, 7);
    m_captions->AddColumnCaption(MakeCaption("lblProduct_Name", true), 0, 0);
    m_captions->AddColumnCaption(MakeCaption("lblProduct_Protein", true), 1, 1);
    m_captions->AddColumnCaption(MakeCaption("lblProduct_Fat", true), 2, 2);
    m_captions->AddColumnCaption(MakeCaption("lblProduct_Carbohydrates", true), 3, 3);
    m_captions->AddColumnCaption(MakeCaption("lblProduct_Kcal", true), 4, 4);
    const char* ratioNames[] = {"lblProduct_ProteinRatio", "lblProduct_FatRatio", "lblProduct_CarboRatio"};
    m_nutrientCaptions = {m_sortCaptions[SortByProtein], m_sortCaptions[SortByFat],
                          m_sortCaptions[SortByCarbo]};
    for (int i = 0; i < 3; ++i) {
        TPxHotLabel* ratio = MakeCaption(ratioNames[i], false);
        m_captions->AddColumnCaption(ratio, 5 + i, 5 + i);
        m_nutrientCaptions << ratio;
    }
}

void TProductsPage::ApplyLanguage() {
    TCataloguePage::ApplyLanguage();
    panPer100gProduct->setText(LanguageTextPlain(14));
    panproportionsProduct->setText(LanguageTextPlain(15));
    m_captions->FitColumns();
}

TRowArrangement TProductsPage::ListArrangement() const {
    return ProductArrangement(m_sort, m_filterSeq);
}

int TProductsPage::GroupSeqByName(const QString& name) const {
    const TProductTable* table = ProductTableList().FindByName(name);
    return table != nullptr ? table->Seq : 0;
}

void TProductsPage::FillGroupNames(TComboBoxTarget& box) const {
    ProductTableList().FillComboBox(box);
}
