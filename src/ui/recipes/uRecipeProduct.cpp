#include "uRecipeProduct.h"

#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/uDialogHooks.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "ui/common/uWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmRecipeProduct::TfrmRecipeProduct(TRecipe& recipe, QWidget* parent)
    : TEditorDialog(parent), m_recipe(recipe) {
    BuildControls();
    IgnoreForChanges({optFilterAllProductTables, optFilterSelectProductTable, cboProductTable});
    SetCaptions();
    TComboBoxTarget tables;
    ProductTableList().FillComboBox(tables);
    cboProductTable->addItems(tables.Items);
    cboProductTable->setCurrentIndex(-1);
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
    optFilterAllProductTables = new QRadioButton(this);
    optFilterAllProductTables->setObjectName(QStringLiteral("optFilterAllProductTables"));
    optFilterAllProductTables->setChecked(true);
    optFilterSelectProductTable = new QRadioButton(this);
    optFilterSelectProductTable->setObjectName(QStringLiteral("optFilterSelectProductTable"));
    for (QRadioButton* option : {optFilterAllProductTables, optFilterSelectProductTable}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ApplyFilter();
            }
        });
    }
    cboProductTable = new TPxComboBox(this);
    cboProductTable->setObjectName(QStringLiteral("cboProductTable"));
    cboProductTable->SetAutoSearch(true);
    cboProductTable->SetClearOnExit(true);
    connect(cboProductTable, &TPxComboBox::Locate, this, &TfrmRecipeProduct::ProductTableLocate);
    lblProductName = MakeLabel(this, "lblProductName");
    cboProducts = new TPxComboBox(this);
    cboProducts->setObjectName(QStringLiteral("cboProducts"));
    cboProducts->SetAutoSearch(true);
    cboProducts->SetClearOnExit(true);
    cboProducts->setMinimumContentsLength(30);
    connect(cboProducts, &TPxComboBox::Locate, this, &TfrmRecipeProduct::ProductLocate);
    lblProductMeasure = MakeLabel(this, "lblProductMeasure");
    cboMeasure = new QComboBox(this);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    cboMeasure->setMaxVisibleItems(10);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &TfrmRecipeProduct::MeasureChanged);

    nteMeasures = new QStackedWidget(this);
    nteMeasures->setObjectName(QStringLiteral("nteMeasures"));
    auto* type1 = new QWidget;
    type1->setObjectName(QStringLiteral("Type_1"));
    lblEachWight = MakeLabel(type1, "lblEachWight");
    lblGrams_Each = MakeLabel(type1, "lblGrams_Each");
    QFont bold = lblGrams_Each->font();
    bold.setBold(true);
    lblGrams_Each->setFont(bold);
    lblGrams = MakeLabel(type1, "lblGrams");
    auto* type1Layout = new QHBoxLayout(type1);
    type1Layout->setContentsMargins(0, 0, 0, 0);
    type1Layout->addWidget(lblEachWight);
    type1Layout->addWidget(lblGrams_Each);
    type1Layout->addWidget(lblGrams);
    type1Layout->addStretch();
    nteMeasures->addWidget(type1);
    for (const char* name : {"Type_2", "Type_3"}) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        nteMeasures->addWidget(page);
    }

    lblHowMuchInRecipe = MakeLabel(this, "lblHowMuchInRecipe");
    txtRecipeProduct_Qty = new TPxNumEdit(this);
    txtRecipeProduct_Qty->setObjectName(QStringLiteral("txtRecipeProduct_Qty"));
    txtRecipeProduct_Qty->SetDisplayFormat(QStringLiteral("#0.###"));
    txtRecipeProduct_Qty->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000.000")));
    connect(txtRecipeProduct_Qty, &QLineEdit::textChanged, this, [this] {
        m_copy.Qty = Currency::FromValue(txtRecipeProduct_Qty->AsFloat());
        m_copy.Calculate();
    });

    cmdAdjustRecipe = MakeFlatButton(this, "cmdAdjustRecipe");
    cmdSave = MakeFlatButton(this, "cmdSave");
    cmdSave->SetDefault(true);
    cmdCancel = MakeFlatButton(this, "cmdCancel");
    cmdCancel->SetKind(bkCancel);
    connect(cmdAdjustRecipe, &QAbstractButton::clicked, this, [this] { CloseWith(IngredientAdjust); });
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { CloseWith(QDialog::Accepted); });
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* filter = new QHBoxLayout;
    filter->addWidget(optFilterAllProductTables);
    filter->addWidget(optFilterSelectProductTable);
    filter->addWidget(cboProductTable, 1);
    auto* form = new QGridLayout;
    form->addWidget(lblProductName, 0, 0);
    form->addWidget(cboProducts, 0, 1);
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
    layout->addWidget(lblTitle);
    layout->addWidget(lblHint);
    layout->addLayout(filter);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 18);
}

void TfrmRecipeProduct::SetCaptions() {
    setWindowTitle(LanguageTextPlain(135));
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblTitle, 135},     {lblHint, 136}, {lblProductName, 22},     {lblProductMeasure, 24},
                  {lblEachWight, 138}, {lblGrams, 26}, {lblHowMuchInRecipe, 137}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    optFilterAllProductTables->setText(LanguageText(10));
    optFilterSelectProductTable->setText(LanguageText(11));
    cmdAdjustRecipe->SetCaption(LanguageText(56));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

void TfrmRecipeProduct::Prepare(TRecipeProduct* ingredient) {
    ApplyFilter();
    if (ingredient == nullptr) {
        m_copy.Editing = false;
        cmdAdjustRecipe->hide();
        return;
    }
    m_copy.Assign(*ingredient);
    m_copy.Editing = true;
    m_openedWeight = ingredient->Weight;
    m_adjustable = true;
    cmdAdjustRecipe->show();
    cboProducts->setCurrentIndex(cboProducts->findText(m_copy.Name));
    ShowIngredient();
}

// Shows the edit copy: its measures, its measure, the weight of a piece and the quantity.
void TfrmRecipeProduct::ShowIngredient() {
    m_filling = true;
    TComboBoxTarget measures;
    MeasureList().FillComboBoxOfType(m_copy.Measure.MeasureType, measures);
    cboMeasure->clear();
    cboMeasure->addItems(measures.Items);
    cboMeasure->setCurrentIndex(cboMeasure->findText(m_copy.Measure.Name));
    nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
    lblGrams_Each->setText(QString::number(m_copy.EachGrams));
    const Currency qty = m_copy.Qty;
    txtRecipeProduct_Qty->SetAsFloat(qty.Value());
    m_copy.Qty = Currency::FromValue(txtRecipeProduct_Qty->AsFloat());
    m_filling = false;
    m_copy.Calculate();
}

void TfrmRecipeProduct::ApplyFilter() {
    int tableSeq = 0;
    if (optFilterSelectProductTable->isChecked() && cboProductTable->currentIndex() >= 0) {
        if (const TProductTable* table = ProductTableList().FindByName(cboProductTable->currentText())) {
            tableSeq = table->Seq;
        }
    }
    QSqlQuery query(frmData->Database());
    frmData->OpenQuery(
        query,
        QStringLiteral("SELECT Product_Name FROM tblProduct %1 ORDER BY Product_Name")
            .arg(tableSeq > 0 ? QStringLiteral("WHERE Product_Table_Seq = %1").arg(tableSeq) : QString()));
    QStringList names;
    while (query.next()) {
        names << query.value(0).toString();
    }
    {
        const QSignalBlocker blocker(cboProducts);
        cboProducts->clear();
        cboProducts->addItems(names);
        cboProducts->setCurrentIndex(-1);
    }
    txtRecipeProduct_Qty->SetAsFloat(0);
    m_copy.Qty = Currency();
    cboMeasure->clear();
    lblGrams_Each->setText(QStringLiteral("0"));
}

void TfrmRecipeProduct::ProductTableLocate() {
    if (optFilterSelectProductTable->isChecked()) {
        ApplyFilter();
    } else {
        optFilterSelectProductTable->setChecked(true);
    }
}

void TfrmRecipeProduct::ProductLocate() {
    const QString name = cboProducts->currentText();
    if (const TRecipeProduct* present = m_recipe.Ingredients.FindByName(name)) {
        // A product already in the recipe opens its ingredient: each product stands once.
        m_copy.Assign(*present);
        m_copy.Editing = true;
        m_openedWeight = present->Weight;
        cmdAdjustRecipe->setVisible(m_adjustable);
        ShowIngredient();
        return;
    }
    // A product that is not in the recipe yet has no line to scale the recipe by.
    m_copy.Editing = false;
    cmdAdjustRecipe->hide();
    if (!m_copy.LoadProduct(name)) {
        return;
    }
    ShowIngredient();
    m_copy.Qty = Currency::FromValue(txtRecipeProduct_Qty->AsFloat());
    m_copy.Calculate();
}

void TfrmRecipeProduct::MeasureChanged() {
    if (m_filling) {
        return;
    }
    m_copy.Measure.Assign(MeasureList().FindByName(cboMeasure->currentText()));
    nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
    m_copy.Calculate();
}

bool TfrmRecipeProduct::ValidateIngredient() {
    const auto refuse = [](int text) {
        ShowMessageDialog(LanguageText(text), mtInformation, mbOK, Global().LanguageNumber, 0);
        return false;
    };
    if (cboProducts->currentIndex() < 0 || m_copy.ProductSeq == 0) {
        return refuse(166);
    }
    if (cboMeasure->currentIndex() < 0) {
        return refuse(167);
    }
    if (txtRecipeProduct_Qty->AsFloat() == 0) {
        return refuse(168);
    }
    QString error;
    if (!m_copy.CheckQuantity(&error)) {
        ShowMessageDialog(error, mtInformation, mbOK, Global().LanguageNumber, 0);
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
        ShowMessageDialog(LanguageText(396), mtInformation, mbOK, Global().LanguageNumber, 0);
        return;
    }
    QString error;
    if (result == IngredientAdjust && !CheckAdjustRecipe(m_recipe, m_openedWeight, m_copy, &error)) {
        ShowMessageDialog(error, mtInformation, mbOK, Global().LanguageNumber, 0);
        txtRecipeProduct_Qty->setFocus();
        return;
    }
    done(result);
}

bool TfrmRecipeProduct::Apply(int result) {
    if (result != QDialog::Accepted && result != IngredientAdjust) {
        return false;
    }
    m_copy.UpdateQuantityText();
    if (result == IngredientAdjust) {
        return AdjustRecipe(m_recipe, m_openedWeight, m_copy);
    }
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

bool EditIngredient(TRecipe& recipe, TRecipeProduct* ingredient) {
    TfrmRecipeProduct window(recipe, QApplication::activeWindow());
    window.Prepare(ingredient);
    return window.Apply(window.exec());
}
