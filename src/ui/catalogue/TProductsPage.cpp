/*
 * Builds the product list page on top of TCataloguePage: eight fixed columns, then the columns the
 * user picked from a menu opened on the captions. PrepareList loads the nutrient definitions and
 * derives m_choices from them. ShowColumns turns column codes into m_chosen, m_chosenCaptions, the
 * data set's nutrients and the grid's fields, which have to stay in the same order. A menu toggle
 * runs ColumnToggled, which remembers the choice and calls ShowColumns again. A click on a chosen
 * column's caption arrives in HandleOwnTrigger, and the sort it sets is read back by
 * ListArrangement.
 */
#include "TProductsPage.h"

#include "base/LanguageTexts.h"
#include "controls/PxHotLabel.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "reports/ReportDefinitions.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TListCaptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <iterator>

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

// The columns every list shows: the field, its alignment and a sample of its width.
struct TFixedColumn {
    const char* Field;
    Qt::Alignment Alignment;
    const char* WidthSample; // nullptr: the column that takes the room left
};

// A column's place in this table is its number in the grid. The captions placed in the constructor
// rely on it: 0 is the name, 1 to 4 the amounts and energy, 5 to 7 the ratios. Moving a row here
// means moving its caption there.
const TFixedColumn FixedColumns[] = {{"Product_Name", Qt::AlignLeft, nullptr},
                                     {"Product_Protein_Per100g", Qt::AlignRight, "Protein"},
                                     {"Product_Fat_Per100g", Qt::AlignRight, "Protein"},
                                     {"Product_Carbo_Per100g", Qt::AlignRight, "Protein"},
                                     {"CJ_Per100g", Qt::AlignRight, "00000"},
                                     {"Protein_Ratio", Qt::AlignRight, "Protein"},
                                     {"Fat_Ratio", Qt::AlignRight, "Protein"},
                                     {"Carbo_Ratio", Qt::AlignRight, "Protein"}};
// Also the number of the first chosen column: chosen column i stands at FixedColumnCount + i, so
// the first one is column 8.
constexpr int FixedColumnCount = static_cast<int>(std::size(FixedColumns));

// An entry of the column menu shows an ampersand of its text as it stands.
QString MenuText(const QString& text) {
    // Qt takes a single & in an action's text as the mark of a shortcut key, so "A & B" has to be
    // passed as "A && B".
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TProductsPage::TProductsPage(TfrmData& data, QWidget* parent)
    : TCataloguePage(ProductsSetup, data, data.Lists().qryProduct, parent) {
    setObjectName(QStringLiteral("page_Products"));
    connect(&data.Changes(), &TChangeNotifier::ProductTablesChanged, this, &TProductsPage::RefillGroupBox);
    SetGridColumns();
    // Room for a short name whatever the columns shown; more scroll.
    m_grid->SetLeastStretchWidth(m_grid->fontMetrics().averageCharWidth() * 18);
    // A food of a food table shows its full description over its name.
    m_grid->Model().SetToolTip(0, QStringLiteral("Product_Description"));

    mnuProductColumns = new QMenu(this);
    mnuProductColumns->setObjectName(QStringLiteral("mnuProductColumns"));
    m_captions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_captions, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuProductColumns->popup(m_captions->mapToGlobal(at)); });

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
    // The nutrients' names in the language now spoken.
    m_choices = ProductListColumnChoices(m_nutrients);
    m_chosen = ChosenProductListColumns(m_choices, ColumnCodes(m_chosen));
    // Captions are paired with m_chosen by index, which holds because the same codes are looked up
    // again in choices made from the same definitions.
    for (int i = 0; i < m_chosen.size(); ++i) {
        m_chosenCaptions.at(i)->setText(m_chosen.at(i).Caption);
    }
    FillColumnMenu();
    m_captions->FitColumns();
}

void TProductsPage::PrepareList() {
    QString error;
    // A failed load is reported but does not stop the page: the choices are then made from
    // whatever m_nutrients holds.
    if (!m_nutrients.Load(m_data, &error)) {
        ReportedRead(m_data, false, error);
    }
    m_choices = ProductListColumnChoices(m_nutrients);
    ShowColumns(RememberedProductListColumns());
    FillColumnMenu();
}

void TProductsPage::ShowColumns(const QStringList& codes) {
    // Sort keys from TSortCaptions::Count upward stand for chosen columns: Count + 2 is
    // m_chosen.at(2). The code is noted before m_chosen is replaced, because the same key may mean
    // another column afterwards. A fixed column's key gives a negative number here and leaves the
    // code empty.
    const int sorted = m_sort.Active() - TSortCaptions::Count;
    const QString sortedCode = sorted >= 0 && sorted < m_chosen.size() ? m_chosen.at(sorted).Code : QString();
    for (TPxHotLabel* caption : std::as_const(m_chosenCaptions)) {
        // Taken out of the caption row first, so that the row is not left with a deleted label.
        m_captions->RemoveCaption(caption);
        delete caption;
    }
    m_chosenCaptions.clear();
    m_chosen = ChosenProductListColumns(m_choices, codes);
    ShowProductListNutrients(m_dataSet, ListNutrients(m_chosen));
    SetGridColumns();
    int sortedAt = -1;
    for (int i = 0; i < m_chosen.size(); ++i) {
        const TProductListColumn& column = m_chosen.at(i);
        TPxHotLabel* caption = MakeCaption(qPrintable(QStringLiteral("lblColumn_") + column.Code), true);
        caption->setText(column.Caption);
        m_captions->AddTallCaption(caption, FixedColumnCount + i);
        m_chosenCaptions << caption;
        sortedAt = column.Code == sortedCode ? i : sortedAt;
    }
    if (!sortedCode.isEmpty()) {
        // The list stays sorted by a column still shown, else goes back to its name order.
        const int direction = sortedAt >= 0 ? m_sort.Direction(m_sort.Active()) : 1;
        // If the list was sorted by the second chosen column and the first is now hidden, the
        // column is found at 0 and its key goes from Count + 1 to Count, with the direction kept.
        // A hidden sort column falls back to the name with direction 1.
        m_sort.Set(sortedAt >= 0 ? TSortCaptions::Count + sortedAt : SortByName, direction);
        m_captions->ShowSortArrow(sortedAt >= 0 ? m_chosenCaptions.at(sortedAt) : m_sortCaptions[SortByName],
                                  direction);
    }
    m_captions->FitColumns();
}

void TProductsPage::ColumnToggled(const QString& code, bool shown) {
    QStringList codes = ColumnCodes(m_chosen);
    // Removing the code first keeps it from being listed twice; a column switched on then goes to
    // the end, after the ones already shown.
    codes.removeAll(code);
    if (shown) {
        codes << code;
    }
    QString error;
    if (!RememberProductListColumns(codes, &error)) {
        TellError(error);
    }
    // Taken before ShowColumns replaces m_chosen, so that the two states can be compared below.
    const QList<TListNutrient> before = ListNutrients(m_chosen);
    ShowColumns(codes);
    m_dataSet.Arrange(ListArrangement());
    // The description is held already; the values of nutrients are read with the list.
    if (ListNutrients(m_chosen) != before) {
        m_data.RefreshDataSet(m_dataSet);
    }
}

void TProductsPage::FillColumnMenu() {
    // QMenu::clear() does not delete submenus, which are children of the menu, so they are deleted
    // separately or they would pile up at each refill.
    qDeleteAll(mnuProductColumns->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    mnuProductColumns->clear();
    QMenu* groups[4] = {}; // by nutrient group
    for (const TProductListColumn& column : std::as_const(m_choices)) {
        QMenu* menu = mnuProductColumns;
        if (!column.Text) {
            // The group's value is the index, so it has to lie between 0 and 3. The reference
            // writes a new submenu back into the array, so a group's submenu is made at its first
            // nutrient and reused for the next ones.
            QMenu*& group = groups[static_cast<int>(column.Group)];
            if (group == nullptr) {
                group = mnuProductColumns->addMenu(MenuText(NutrientGroupName(column.Group)));
            }
            menu = group;
        }
        QAction* entry = menu->addAction(MenuText(column.Caption));
        entry->setObjectName(QStringLiteral("actColumn_") + column.Code);
        entry->setCheckable(true);
        // Set before the connection is made: otherwise ticking the shown columns here would run
        // ColumnToggled while the menu is being built.
        entry->setChecked(ColumnCodes(m_chosen).contains(column.Code));
        connect(entry, &QAction::toggled, this,
                [this, code = column.Code](bool checked) { ColumnToggled(code, checked); });
    }
}

void TProductsPage::SetGridColumns() {
    QStringList fields;
    QList<Qt::Alignment> alignments;
    QStringList samples;
    for (const TFixedColumn& column : FixedColumns) {
        fields << QLatin1String(column.Field);
        alignments << column.Alignment;
        samples << (column.WidthSample != nullptr ? QLatin1String(column.WidthSample) : QString());
    }
    for (const TProductListColumn& column : std::as_const(m_chosen)) {
        fields << column.Field;
        alignments << (column.Text ? Qt::AlignLeft : Qt::AlignRight);
        samples << (column.Text ? QString(32, QLatin1Char('n')) : QStringLiteral("00000.0"));
    }
    m_grid->Model().SetColumns(fields, alignments);
    m_grid->SetColumnWidths(samples);
}

TRowArrangement TProductsPage::ListArrangement() const {
    return ProductArrangement(m_sort, m_filterSeq, m_chosen);
}

TCataloguePage::TTriggerResult TProductsPage::HandleOwnTrigger(QObject* trigger) {
    for (int i = 0; i < m_chosenCaptions.size(); ++i) {
        if (trigger == m_chosenCaptions.at(i)) {
            // Click comes first because the arrow shows the direction it leaves behind.
            m_sort.Click(TSortCaptions::Count + i);
            m_captions->ShowSortArrow(m_chosenCaptions.at(i), m_sort.Direction(TSortCaptions::Count + i));
            return TTriggerResult::Requery;
        }
    }
    return TTriggerResult::NotMine;
}

int TProductsPage::GroupSeqByName(const QString& name) const {
    const TProductTable* table = ProductTableList().FindByName(name);
    // 0 stands for a name that no product table has.
    return table != nullptr ? table->Seq : 0;
}

void TProductsPage::FillGroupNames(TComboBoxTarget& box) const {
    ProductTableList().FillComboBox(box);
}
