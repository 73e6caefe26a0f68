/*
 * Edits one ingredient in a private copy, m_copy, and changes the recipe's list, or scales the
 * recipe by that ingredient, after the window has closed. EditIngredient keeps the order the code
 * needs: Prepare loads the copy, exec shows the window, Apply carries out the result that exec
 * returned. In between, the choice of a product or measure and the typing of a quantity update
 * m_copy and recalculate it. Save and Adjust both pass through CloseWith, which keeps the window
 * open until the checks pass, so Apply works on a checked copy.
 */
#include "uRecipeProduct.h"

#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "model/TAppContext.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TItemChooser.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmRecipeProduct::TfrmRecipeProduct(TfrmData& data, TRecipe& recipe, QWidget* parent)
    : TEditorDialog(parent), m_data(data), m_recipe(recipe) {
    BuildControls();
    IgnoreForChanges({m_products});
    SetCaptions();
    // Pages count from 0 and measure types from 1, so index 1 is the page of type 2. It stands
    // until a product is shown.
    nteMeasures->setCurrentIndex(1);
}

void TfrmRecipeProduct::BuildControls() {
    setObjectName(QStringLiteral("frmRecipeProduct"));
    lblTitle = MakeLabel(this, "lblTitle");
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    lblTitle->setFont(title);
    lblHint = MakeLabel(this, "lblHint");
    lblHint->setWordWrap(true);
    m_products = new TItemChooser(m_data, ItemKindProduct,
                                  {"optFilterAllProductTables", "optFilterSelectProductTable",
                                   "cboProductTable", "lblProductName", "cboProducts"},
                                  this);
    connect(m_products, &TItemChooser::FilterApplied, this, &TfrmRecipeProduct::ProductsFiltered);
    connect(m_products, &TItemChooser::Chosen, this, &TfrmRecipeProduct::ProductLocate);
    lblProductMeasure = MakeLabel(this, "lblProductMeasure");
    cboMeasure = new QComboBox(this);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    cboMeasure->setMaxVisibleItems(10);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &TfrmRecipeProduct::MeasureChanged);

    nteMeasures = MakeMeasurePages(this, lblEachWight, lblGrams_Each, lblGrams);

    lblHowMuchInRecipe = MakeLabel(this, "lblHowMuchInRecipe");
    txtRecipeProduct_Qty = new TPxNumEdit(this);
    txtRecipeProduct_Qty->setObjectName(QStringLiteral("txtRecipeProduct_Qty"));
    txtRecipeProduct_Qty->SetDisplayFormat(QStringLiteral("#0.###"));
    txtRecipeProduct_Qty->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000.000")));
    // Runs for text set by code as well as for typing, so ShowQuantity can end up here too.
    // TypedQuantity looks at m_copy.Measure, so the measure has to be set before a quantity is
    // shown.
    connect(txtRecipeProduct_Qty, &QLineEdit::textChanged, this, [this] {
        m_copy.Qty = TypedQuantity();
        m_copy.Calculate();
    });

    cmdAdjustRecipe = MakeFlatButton(this, "cmdAdjustRecipe");
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdAdjustRecipe, &QAbstractButton::clicked, this, [this] { CloseWith(IngredientAdjust); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { CloseWith(QDialog::Accepted); });

    auto* form = new QGridLayout;
    form->addWidget(m_products->Label(), 0, 0);
    form->addWidget(m_products->NameBox(), 0, 1);
    form->addWidget(lblProductMeasure, 1, 0);
    form->addWidget(cboMeasure, 1, 1);
    form->addWidget(nteMeasures, 2, 1);
    form->addWidget(lblHowMuchInRecipe, 3, 0);
    form->addWidget(txtRecipeProduct_Qty, 3, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdjustRecipe);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    layout->addWidget(lblTitle);
    layout->addWidget(lblHint);
    layout->addWidget(m_products);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 18);
}

void TfrmRecipeProduct::SetCaptions() {
    setWindowTitle(LanguageTextPlain(135));
    // lblGrams_Each is left out because it holds a number, written by ShowIngredient and
    // ProductsFiltered, and not a caption.
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblTitle, 135},     {lblHint, 136}, {lblProductMeasure, 24},
                  {lblEachWight, 138}, {lblGrams, 26}, {lblHowMuchInRecipe, 137}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    m_products->SetCaptions();
    cmdAdjustRecipe->SetCaption(LanguageText(56));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

// With no ingredient the measure box stays empty until ProductLocate loads a product. m_adjustable
// is set for an existing ingredient and not reset, so a window serves one Prepare.
void TfrmRecipeProduct::Prepare(TRecipeProduct* ingredient) {
    m_products->Reset();
    if (ingredient == nullptr) {
        m_copy.Editing = false;
        cmdAdjustRecipe->hide();
        return;
    }
    m_copy.Assign(*ingredient);
    m_copy.Editing = true;
    // Kept apart from m_copy, whose weight follows the edits: scaling the recipe needs the weight
    // before the change as well as the one after it.
    m_openedWeight = ingredient->Weight;
    m_adjustable = true;
    cmdAdjustRecipe->show();
    m_products->ShowChoice(m_copy.Name);
    ShowIngredient();
}

// Shows the edit copy: its measures, its measure, the weight of a piece and the quantity.
void TfrmRecipeProduct::ShowIngredient() {
    // QComboBox selects item 0 by itself when items go into an empty box. Without this flag
    // MeasureChanged would put that first measure into m_copy before IndexOf looks up the real
    // one.
    m_filling = true;
    // After a failed read the measure box stays empty with index -1, and ValidateIngredient then
    // refuses to save.
    if (!ReportedRead(m_data, m_choices.Load(m_data, MeasureList(), m_copy.ProductSeq, m_copy.Measure))) {
        m_choices.Clear();
    }
    cboMeasure->clear();
    cboMeasure->addItems(m_choices.Texts());
    cboMeasure->setCurrentIndex(m_choices.IndexOf(m_copy.Measure));
    // The measure type less one is the page, held within the three pages: type 2 gives page 1,
    // type 0 gives page 0 and type 5 gives page 2.
    nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
    lblGrams_Each->setText(QString::number(m_copy.EachGrams));
    ShowQuantity(m_copy.Qty);
    // Read back explicitly because textChanged stays silent when the new text equals the old. The
    // copy then holds the amount as the box gives it.
    m_copy.Qty = TypedQuantity();
    m_filling = false;
    m_copy.Calculate();
}

void TfrmRecipeProduct::ShowQuantity(Currency qty) {
    const bool takes = TakesQuantity(m_copy.Measure);
    txtRecipeProduct_Qty->setEnabled(takes);
    if (takes) {
        txtRecipeProduct_Qty->SetAsFloat(qty.Value());
    } else {
        txtRecipeProduct_Qty->clear();
    }
}

Currency TfrmRecipeProduct::TypedQuantity() const {
    return TakesQuantity(m_copy.Measure) ? Currency::FromValue(txtRecipeProduct_Qty->AsFloat()) : NoQuantity;
}

// A new filter drops what belonged to the previous product. The emptied measure box alone makes
// ValidateIngredient refuse until a product has been loaded again.
void TfrmRecipeProduct::ProductsFiltered() {
    txtRecipeProduct_Qty->SetAsFloat(0);
    m_copy.Qty = Currency();
    m_choices.Clear();
    cboMeasure->clear();
    lblGrams_Each->setText(QStringLiteral("0"));
}

void TfrmRecipeProduct::ProductLocate(const QString& name) {
    if (const TRecipeProduct* present = m_recipe.Ingredients.FindByName(name)) {
        // A product already in the recipe opens its ingredient: each product stands once.
        m_copy.Assign(*present);
        m_copy.Editing = true;
        // The old weight has to belong to the ingredient now in the copy, not to the one the
        // window was opened with, or Adjust would scale by the wrong ratio.
        m_openedWeight = present->Weight;
        // When the window was opened to add, m_adjustable is false and Adjust stays hidden even
        // for a product already in the recipe.
        cmdAdjustRecipe->setVisible(m_adjustable);
        ShowIngredient();
        return;
    }
    // A product that is not in the recipe yet has no line to scale the recipe by.
    m_copy.Editing = false;
    cmdAdjustRecipe->hide();
    if (!m_copy.LoadProduct(m_data, name)) {
        return;
    }
    ShowIngredient();
    m_copy.Qty = TypedQuantity();
    m_copy.Calculate();
}

void TfrmRecipeProduct::MeasureChanged() {
    if (m_filling) {
        return;
    }
    // The amount carries over to the new measure: 2.5 stays 2.5 if that measure takes a quantity.
    // If it takes none, the box is emptied and the copy gets NoQuantity.
    const Currency qty = m_copy.Qty;
    m_copy.Measure = m_choices.Chosen(cboMeasure->currentIndex());
    nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
    ShowQuantity(qty);
    m_copy.Qty = TypedQuantity();
    m_copy.Calculate();
}

// Checks product, measure and quantity in that order and stops at the first failure, so the user
// gets one message at a time.
bool TfrmRecipeProduct::ValidateIngredient() {
    const auto refuse = [](int text) {
        Tell(LanguageText(text));
        return false;
    };
    if (!m_products->HasChoice() || m_copy.ProductSeq == 0) {
        return refuse(166);
    }
    if (cboMeasure->currentIndex() < 0) {
        return refuse(167);
    }
    if (m_copy.Qty.IsZero()) {
        return refuse(168);
    }
    QString error;
    if (!m_copy.CheckQuantity(&error)) {
        Tell(error);
        txtRecipeProduct_Qty->setFocus();
        return false;
    }
    return true;
}

void TfrmRecipeProduct::CloseWith(int result) {
    if (!ValidateIngredient()) {
        return;
    }
    if (result == IngredientAdjust && m_openedWeight == 0) {
        // An ingredient that weighed nothing gives no factor: the recipe stays as it is.
        Tell(LanguageText(396));
        return;
    }
    QString error;
    // Tried before closing, so that a refusal leaves the window open with the input intact. The
    // recipe itself is scaled later, in Apply.
    if (result == IngredientAdjust && !CheckAdjustRecipe(m_recipe, m_openedWeight, m_copy, &error)) {
        Tell(error);
        txtRecipeProduct_Qty->setFocus();
        return;
    }
    done(result);
}

// Any result other than Save or Adjust, such as the one from Cancel, returns false and leaves the
// recipe untouched.
bool TfrmRecipeProduct::Apply(int result) {
    if (result != QDialog::Accepted && result != IngredientAdjust) {
        return false;
    }
    m_copy.UpdateQuantityText();
    if (result == IngredientAdjust) {
        return AdjustRecipe(m_recipe, m_openedWeight, m_copy);
    }
    // The ingredient is found again by name and overwritten in place, so the sorted order holds.
    // If the name is not found, the copy is added as a new ingredient below.
    if (m_copy.Editing) {
        if (TRecipeProduct* target = m_recipe.Ingredients.FindByName(m_copy.Name)) {
            target->Assign(m_copy);
            return true;
        }
    }
    auto added = std::make_unique<TRecipeProduct>();
    added->Assign(m_copy);
    m_recipe.Ingredients.Add(std::move(added));
    m_recipe.Ingredients.SortByName();
    return true;
}

// Apply reads m_copy, so it has to run while the window object still exists, after exec has closed
// it.
bool EditIngredient(TRecipe& recipe, TRecipeProduct* ingredient) {
    TfrmRecipeProduct window(TAppContext::Current().Data(), recipe, QApplication::activeWindow());
    window.Prepare(ingredient);
    return window.Apply(window.exec());
}
