/*
 * Edits the weights and household measures of a product in two different ways. Typing in the two
 * weight fields writes to the product at once, while the grid works on its own model: ShowMeasures
 * copies the product's measures into it, the buttons and the user change its rows, and Read turns
 * them back into a list. The page itself never stores that list in the product, so the caller has
 * to do it after Read succeeds. Captions are set by SetCaptions and not by the constructor, so it
 * must be called before the page is shown.
 */
#include "TProductMeasuresPage.h"

#include "TypedNumber.h"

#include "base/DisplayRules.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order of the cells in both appendRow calls and of the header labels must match these
// positions.
constexpr int AmountColumn = 0;
constexpr int NameColumn = 1;
constexpr int GramsColumn = 2;
// The role of the first cell that holds the measure's key (0 for a new one).
constexpr int SeqRole = Qt::UserRole;

} // namespace

// The page keeps a reference to the product and its edit handlers write through it, so the product
// must outlive the page.
TProductMeasuresPage::TProductMeasuresPage(TProduct& product, QWidget* parent)
    : QWidget(parent), m_product(product) {
    setObjectName(QStringLiteral("pageMeasures"));
    lblMeasuresEach = MakeLabel(this, "lblMeasuresEach");
    txtMeasures_Each_Grams = MakeNumberEdit(this, "txtMeasures_Each_Grams", "0.");
    lblMeasuresEachGrams = MakeLabel(this, "lblMeasuresEachGrams");
    lblMeasures100ml = MakeLabel(this, "lblMeasures100ml");
    txtMeasures_Specific_Gravity = MakeNumberEdit(this, "txtMeasures_Specific_Gravity", "#0.#");
    lblMeasures100mlGrams = MakeLabel(this, "lblMeasures100mlGrams");
    lblMeasuresEach->setBuddy(txtMeasures_Each_Grams);
    lblMeasures100ml->setBuddy(txtMeasures_Specific_Gravity);
    // Only what the user types changes the product: a value shown rounded stays as stored.
    connect(txtMeasures_Each_Grams, &QLineEdit::textEdited, this,
            [this] { m_product.SetEachGramsShown(txtMeasures_Each_Grams->AsFloat()); });
    // QLineEdit does not emit textEdited when the text is set from code, so ShowWeights can fill
    // the fields without writing back to the product.
    connect(txtMeasures_Specific_Gravity, &QLineEdit::textEdited, this,
            [this] { m_product.SetHundredMillilitreGrams(txtMeasures_Specific_Gravity->AsFloat()); });
    lblMeasuresHint = MakeLabel(this, "lblMeasuresHint");
    lblMeasuresHint->setWordWrap(true);
    m_rows = new QStandardItemModel(0, 3, this);
    grdMeasures = new QTableView(this);
    grdMeasures->setObjectName(QStringLiteral("grdMeasures"));
    grdMeasures->setModel(m_rows);
    grdMeasures->verticalHeader()->hide();
    grdMeasures->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMeasures->setSelectionMode(QAbstractItemView::SingleSelection);
    // The name takes the width left over by the two number columns, which ShowMeasures fits to
    // their content.
    grdMeasures->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    SetChosenRowColors(grdMeasures, QColor(209, 215, 243), QColor(241, 239, 248));
    cmdAddMeasure = MakeFlatButton(this, "cmdAddMeasure");
    cmdDeleteMeasure = MakeFlatButton(this, "cmdDeleteMeasure");
    connect(cmdAddMeasure, &QAbstractButton::clicked, this, &TProductMeasuresPage::AddRow);
    connect(cmdDeleteMeasure, &QAbstractButton::clicked, this, &TProductMeasuresPage::RemoveRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddMeasure);
    buttons->addWidget(cmdDeleteMeasure);
    auto* weights = new QGridLayout;
    weights->addWidget(lblMeasuresEach, 0, 0);
    weights->addWidget(txtMeasures_Each_Grams, 0, 1);
    weights->addWidget(lblMeasuresEachGrams, 0, 2);
    weights->addWidget(lblMeasures100ml, 1, 0);
    weights->addWidget(txtMeasures_Specific_Gravity, 1, 1);
    weights->addWidget(lblMeasures100mlGrams, 1, 2);
    // The empty fourth column takes the spare width, which keeps the units next to their fields.
    weights->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(weights);
    layout->addWidget(lblMeasuresHint);
    layout->addWidget(grdMeasures, 1);
    layout->addLayout(buttons);
}

void TProductMeasuresPage::SetCaptions() {
    lblMeasuresEach->setText(LanguageText(138));
    lblMeasures100ml->setText(LanguageText(25));
    lblMeasuresEachGrams->setText(LanguageText(26));
    lblMeasures100mlGrams->setText(LanguageText(26));
    lblMeasuresHint->setText(Caption(
        "The product's own measures, as a cook measures it: how much of a measure weighs how many grams "
        "(1 cup, chopped = 160 g; 1 medium = 110 g). Recipes and menus can give the product in these, in "
        "every weight measure, in volume measures when 100 millilitres of it have a weight, and in pieces "
        "when a piece has one.",
        "Własne miary produktu, takie, jakimi odmierza go kucharz: ile danej miary waży ile gramów "
        "(1 szklanka, posiekane = 160 g; 1 średnia = 110 g). Przepisy i jadłospisy mogą podawać produkt w "
        "tych miarach, w każdej mierze wagi, w miarach objętości, gdy podano wagę 100 mililitrów, i w "
        "sztukach, gdy podano wagę sztuki."));
    // Only the header changes here, so the captions can be set again without losing what was typed
    // in the rows.
    m_rows->setHorizontalHeaderLabels(
        {Caption("Amount", "Ilość"), Caption("Measure", "Miara"), Caption("Grams", "Gramy")});
    cmdAddMeasure->SetCaption(Caption("&Add measure", "&Dodaj miarę"));
    cmdDeleteMeasure->SetCaption(Caption("&Remove measure", "&Usuń miarę"));
}

// The page does not listen to the product, so this has to be called again when the weights change
// elsewhere.
void TProductMeasuresPage::ShowWeights() {
    txtMeasures_Each_Grams->SetAsFloat(m_product.EachGrams);
    txtMeasures_Specific_Gravity->SetAsFloat(m_product.HundredMillilitreGrams());
}

void TProductMeasuresPage::ShowMeasures() {
    // Rows are removed one range at a time rather than with clear(), which would also drop the
    // header labels. Edits that were not yet read are lost.
    m_rows->removeRows(0, m_rows->rowCount());
    for (const TProductMeasure& measure : m_product.Measures.Items) {
        // Read takes the number back from this text and not from the measure, so the format used
        // here must be one that ReadTypedNumber understands.
        auto* amount = new QStandardItem(FormatFigure(measure.Amount.Value(), TFigure::Quantity));
        // The key travels with the amount cell, so a measure keeps it when its name or numbers are
        // edited or rows above it are removed.
        amount->setData(measure.Seq, SeqRole);
        m_rows->appendRow({amount, new QStandardItem(measure.Name),
                           new QStandardItem(FormatFigure(measure.Grams.Value(), TFigure::Quantity))});
    }
    grdMeasures->resizeColumnToContents(AmountColumn);
    grdMeasures->resizeColumnToContents(GramsColumn);
}

// Collects the rows in a local list and assigns it only at the end, so the caller's list is
// untouched when a cell is refused. The list has the order of the rows, so an index into it is
// also a row number for FocusRow. Names are taken as typed, without a check here.
bool TProductMeasuresPage::Read(TProductMeasureList* measures, QString* error) const {
    TProductMeasureList read;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        TProductMeasure measure;
        measure.Seq = m_rows->item(row, AmountColumn)->data(SeqRole).toInt();
        measure.Name = m_rows->item(row, NameColumn)->text();
        // Pairs each number column with the member it fills, so both go through the same check.
        // The amount comes first: if both cells of a row are wrong, the amount is the one
        // reported.
        const std::pair<int, Currency*> numbers[] = {{AmountColumn, &measure.Amount},
                                                     {GramsColumn, &measure.Grams}};
        for (const auto& [column, value] : numbers) {
            const QString text = m_rows->item(row, column)->text();
            if (!ReadTypedNumber(text, value)) {
                // Makes the refused cell current before the message is returned. Rows count from 0
                // but the message counts from 1, so "abc" in row 0 is reported as measure 1.
                grdMeasures->setCurrentIndex(m_rows->index(row, column));
                return Fail(error, Caption("Household measure %1: \"%2\" is not a number.",
                                           "Miara domowa %1: „%2” nie jest liczbą.")
                                       .arg(row + 1)
                                       .arg(text));
            }
        }
        read.Items.append(measure);
    }
    *measures = read;
    return true;
}

void TProductMeasuresPage::FocusRow(int row) {
    // A row outside the grid, such as -1 or 3 when there are three rows, leaves the current cell
    // alone, and the grid still gets the focus.
    if (row >= 0 && row < m_rows->rowCount()) {
        grdMeasures->setCurrentIndex(m_rows->index(row, NameColumn));
    }
    grdMeasures->setFocus();
}

void TProductMeasuresPage::AddRow() {
    auto* amount = new QStandardItem(QStringLiteral("1"));
    // Key 0 is what Read will hand back for this row, marking the measure as new.
    amount->setData(0, SeqRole);
    m_rows->appendRow({amount, new QStandardItem, new QStandardItem});
    const QModelIndex name = m_rows->index(m_rows->rowCount() - 1, NameColumn);
    grdMeasures->setCurrentIndex(name);
    grdMeasures->setFocus();
    // Opens the editor on the name, since the amount already has a usable start value.
    grdMeasures->edit(name);
}

void TProductMeasuresPage::RemoveRow() {
    // Works on the current cell's row and does nothing without one. Only the model changes: the
    // measure is simply absent from the next Read.
    const QModelIndex current = grdMeasures->currentIndex();
    if (current.isValid()) {
        m_rows->removeRow(current.row());
    }
}
