#include "uMenuItem.h"

#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "base/uDialogHooks.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "data/dmData.h"
#include "data/CurrencyField.h"
#include "model/TProductTable.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/uWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MealTypeCount = 6;

QLabel* MakeBold(QWidget* parent, const char* name) {
    QLabel* label = MakeLabel(parent, name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

TPxComboBox* MakeSearchBox(QWidget* parent, const char* name) {
    auto* box = new TPxComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetAutoSearch(true);
    box->SetClearOnExit(true);
    return box;
}

TPxNumEdit* MakeQuantity(QWidget* parent, const char* name, const char* format) {
    auto* edit = new TPxNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDisplayFormat(QLatin1String(format));
    edit->SetAllowNegative(false);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000")) + 12);
    return edit;
}

// The four figures of one row of a dietary table, named <prefix>_Protein_<row>, ..._Fat_, ..._Carbo_,
// ..._Kcal_.
QList<QLabel*> MakeFigures(QWidget* parent, const char* prefix, const char* row) {
    QList<QLabel*> figures;
    for (const char* nutrient : {"Protein", "Fat", "Carbo", "Kcal"}) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("%1_%2_%3")
                                 .arg(QLatin1String(prefix), QLatin1String(nutrient), QLatin1String(row)));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        figures << label;
    }
    return figures;
}

struct TFigureRow {
    QLabel* Caption;
    QList<QLabel*> Figures;
};

// A dietary information table: its heading, the heads of the four columns and the rows of figures.
QGridLayout* DietaryTable(QLabel* heading, const QList<QLabel*>& heads, const QList<TFigureRow>& rows) {
    auto* table = new QGridLayout;
    table->addWidget(heading, 0, 0, 1, 5);
    for (int column = 0; column < heads.size(); ++column) {
        heads.at(column)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->addWidget(heads.at(column), 1, column + 1);
    }
    for (int row = 0; row < rows.size(); ++row) {
        table->addWidget(rows.at(row).Caption, row + 2, 0);
        for (int column = 0; column < rows.at(row).Figures.size(); ++column) {
            table->addWidget(rows.at(row).Figures.at(column), row + 2, column + 1);
        }
    }
    table->setColumnStretch(5, 1);
    return table;
}

// Protein, fat and carbohydrate with one decimal, energy in the unit shown.
void ShowFigures(const QList<QLabel*>& figures, Currency protein, Currency fat, Currency carbo,
                 long double kcal) {
    figures.at(0)->setText(FormatOneDecimal(protein.Value()));
    figures.at(1)->setText(FormatOneDecimal(fat.Value()));
    figures.at(2)->setText(FormatOneDecimal(carbo.Value()));
    figures.at(3)->setText(FormatInteger(KcalToDisplay(kcal)));
}

// Shows a value in a numeric edit, even when the edit holds it already but shows something typed since.
void ShowNumber(TPxNumEdit* edit, long double value) {
    edit->SetAsFloat(value);
    edit->setText(FormatNumEditValue(value, edit->hasFocus() ? edit->EditFormat() : edit->DisplayFormat()));
}

// A quantity as the edit shows it, to four decimals.
Currency QuantityOf(const TPxNumEdit* edit) {
    return Currency::FromValue(edit->AsFloat());
}

int GramsPerPortion(int cookedWeight, int people) {
    return people > 0 ? static_cast<int>(RoundDivide(cookedWeight, people)) : 0;
}

void FillBox(QComboBox* box, const QStringList& items) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
}

} // namespace

TfrmMenuItem::TfrmMenuItem(TMealMenuList& menu, QWidget* parent) : TEditorDialog(parent), m_menu(menu) {
    BuildControls();
    IgnoreForChanges({optFilterAllGroups, optFilterSelectGroup, cboGroup, optFilterAllProductTable,
                      optFilterSelectProductTable, cboProductTable});
    SetCaptions();
    m_showing = true;
    ShowPage(MenuItemProductPage);
    nteMeasures->setCurrentIndex(MeasureWeight - 1);
    ntePortionWeights->setCurrentIndex(1);
    TComboBoxTarget target;
    ProductTableList().FillComboBox(target);
    FillBox(cboProductTable, target.Items);
    MeasureList().FillComboBox(target);
    FillBox(cboMeasure, target.Items);
    GroupList().FillComboBox(target);
    FillBox(cboGroup, target.Items);
    QStringList mealTypes;
    for (int mealType = 1; mealType <= MealTypeCount; ++mealType) {
        mealTypes << MealTypeText(mealType);
    }
    FillBox(cboMealType, mealTypes);
    m_showing = false;
    new TWindowAltKeys(this, [this](QChar letter) { return AltKey(letter); });
}

void TfrmMenuItem::BuildControls() {
    setObjectName(QStringLiteral("frmMenuItem"));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdAddRecipe", MenuItemRecipePage);
    m_band->AddSelector("cmdAddProduct", MenuItemProductPage);
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmMenuItem::SelectPage);

    lblHint = MakeLabel(this, "lblHint");
    lblHint->setWordWrap(true);
    lblMenuIsFor = MakeLabel(this, "lblMenuIsFor");
    cboMealType = new QComboBox(this);
    cboMealType->setObjectName(QStringLiteral("cboMealType"));
    lblMenuIsFor->setBuddy(cboMealType);
    connect(cboMealType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            MealTypeChosen();
        }
    });

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    auto* pageMeal = new QWidget;
    pageMeal->setObjectName(QStringLiteral("page_Meal"));
    ntePages->addWidget(pageMeal);
    ntePages->addWidget(BuildRecipePage());
    ntePages->addWidget(BuildProductPage());

    cmdSave = new TPxFlatButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->SetDefault(true);
    cmdCancel = new TPxFlatButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->SetKind(bkCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmMenuItem::SaveClicked);
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* mealType = new QHBoxLayout;
    mealType->addWidget(lblMenuIsFor);
    mealType->addWidget(cboMealType);
    mealType->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 12, 0, 0);
    content->addWidget(lblHint);
    content->addLayout(mealType);
    content->addWidget(ntePages, 1);
    content->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(m_band);
    layout->addSpacing(8);
    layout->addLayout(content, 1);
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 28);
}

QWidget* TfrmMenuItem::BuildRecipePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_Recipe"));
    optFilterAllGroups = new QRadioButton(page);
    optFilterAllGroups->setObjectName(QStringLiteral("optFilterAllGroups"));
    optFilterAllGroups->setChecked(true);
    optFilterSelectGroup = new QRadioButton(page);
    optFilterSelectGroup->setObjectName(QStringLiteral("optFilterSelectGroup"));
    for (QRadioButton* option : {optFilterAllGroups, optFilterSelectGroup}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ApplyGroupFilter();
            }
        });
    }
    cboGroup = MakeSearchBox(page, "cboGroup");
    connect(cboGroup, &TPxComboBox::Locate, this, &TfrmMenuItem::GroupLocate);
    lblRecipeName = MakeLabel(page, "lblRecipeName");
    cboRecipe = MakeSearchBox(page, "cboRecipe");
    cboRecipe->setMinimumContentsLength(30);
    lblRecipeName->setBuddy(cboRecipe);
    connect(cboRecipe, &TPxComboBox::Locate, this, &TfrmMenuItem::RecipeLocate);
    connect(cboRecipe, &TPxComboBox::Loose, this, [this] { ChoiceLost(ItemKindRecipe); });

    lblHowMeasured = MakeLabel(page, "lblHowMeasured");
    cboServesOrGrams = new QComboBox(page);
    cboServesOrGrams->setObjectName(QStringLiteral("cboServesOrGrams"));
    lblHowMeasured->setBuddy(cboServesOrGrams);
    connect(cboServesOrGrams, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            ServesOrGramsChanged();
        }
    });
    ntePortionWeights = new QStackedWidget(page);
    ntePortionWeights->setObjectName(QStringLiteral("ntePortionWeights"));
    auto* weightPage = new QWidget;
    lblOnePortion = MakeLabel(weightPage, "lblOnePortion");
    lblOneServeGrams = MakeBold(weightPage, "lblOneServeGrams");
    lblPortionGrams = MakeLabel(weightPage, "lblPortionGrams");
    auto* weight = new QHBoxLayout(weightPage);
    weight->setContentsMargins(0, 0, 0, 0);
    weight->addWidget(lblOnePortion);
    weight->addWidget(lblOneServeGrams);
    weight->addWidget(lblPortionGrams);
    weight->addStretch();
    ntePortionWeights->addWidget(weightPage);
    ntePortionWeights->addWidget(new QWidget);

    nteServesOrGrams = new QStackedWidget(page);
    nteServesOrGrams->setObjectName(QStringLiteral("nteServesOrGrams"));
    auto* portionsPage = new QWidget;
    lblMealPortions = MakeLabel(portionsPage, "lblMealPortions");
    // Quantities show the four decimals they are kept with, so that what the fields show is what is stored.
    txtPortionsInMeal = MakeQuantity(portionsPage, "txtPortionsInMeal", "#,0.####");
    auto* gramsPage = new QWidget;
    lblRecipeGrams = MakeLabel(gramsPage, "lblRecipeGrams");
    txtRecipeGrams = MakeQuantity(gramsPage, "txtRecipeGrams", "#0.####");
    const QList<QPair<QWidget*, QPair<QLabel*, TPxNumEdit*>>> quantityPages = {
        {portionsPage, {lblMealPortions, txtPortionsInMeal}}, {gramsPage, {lblRecipeGrams, txtRecipeGrams}}};
    for (const auto& [quantityPage, controls] : quantityPages) {
        controls.first->setBuddy(controls.second);
        auto* row = new QHBoxLayout(quantityPage);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(controls.first);
        row->addWidget(controls.second);
        row->addStretch();
        nteServesOrGrams->addWidget(quantityPage);
        TPxNumEdit* edit = controls.second;
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { RecipeQuantityTyped(edit); });
    }

    lblDietaryInformation2 = MakeBold(page, "lblDietaryInformation2");
    lblProtein2 = MakeLabel(page, "lblProtein2");
    lblFat2 = MakeLabel(page, "lblFat2");
    lblCarbo2 = MakeLabel(page, "lblCarbo2");
    lblProduct_Kcal2 = MakeLabel(page, "lblProduct_Kcal2");
    panPerRecipe = MakeLabel(page, "panPerRecipe");
    panPer100GramsR = MakeLabel(page, "panPer100GramsR");
    panPerMenu = MakeLabel(page, "panPerMenu");
    m_recipePerPortion = MakeFigures(page, "lblRecipe", "PerPortion");
    m_recipePer100g = MakeFigures(page, "lblRecipe", "Per100g");
    m_recipePerMenu = MakeFigures(page, "lblRecipe", "PerMenu");

    auto* filter = new QHBoxLayout;
    filter->addWidget(optFilterAllGroups);
    filter->addWidget(optFilterSelectGroup);
    filter->addWidget(cboGroup, 1);
    auto* form = new QGridLayout;
    form->addWidget(lblRecipeName, 0, 0);
    form->addWidget(cboRecipe, 0, 1, 1, 2);
    form->addWidget(lblHowMeasured, 1, 0);
    form->addWidget(cboServesOrGrams, 1, 1);
    form->addWidget(ntePortionWeights, 1, 2);
    form->addWidget(nteServesOrGrams, 2, 0, 1, 3);
    form->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filter);
    layout->addLayout(form);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(DietaryTable(lblDietaryInformation2,
                                   {lblProtein2, lblFat2, lblCarbo2, lblProduct_Kcal2},
                                   {{panPerRecipe, m_recipePerPortion},
                                    {panPer100GramsR, m_recipePer100g},
                                    {panPerMenu, m_recipePerMenu}}));
    layout->addStretch();
    return page;
}

QWidget* TfrmMenuItem::BuildProductPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_Product"));
    optFilterAllProductTable = new QRadioButton(page);
    optFilterAllProductTable->setObjectName(QStringLiteral("optFilterAllProductTable"));
    optFilterAllProductTable->setChecked(true);
    optFilterSelectProductTable = new QRadioButton(page);
    optFilterSelectProductTable->setObjectName(QStringLiteral("optFilterSelectProductTable"));
    for (QRadioButton* option : {optFilterAllProductTable, optFilterSelectProductTable}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ApplyProductFilter();
            }
        });
    }
    cboProductTable = MakeSearchBox(page, "cboProductTable");
    connect(cboProductTable, &TPxComboBox::Locate, this, &TfrmMenuItem::ProductTableLocate);
    lblProductName = MakeLabel(page, "lblProductName");
    cboProducts = MakeSearchBox(page, "cboProducts");
    cboProducts->setMinimumContentsLength(30);
    lblProductName->setBuddy(cboProducts);
    connect(cboProducts, &TPxComboBox::Locate, this, &TfrmMenuItem::ProductLocate);
    connect(cboProducts, &TPxComboBox::Loose, this, [this] { ChoiceLost(ItemKindProduct); });

    lblMeasure = MakeLabel(page, "lblMeasure");
    cboMeasure = new QComboBox(page);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    cboMeasure->setMaxVisibleItems(10);
    lblMeasure->setBuddy(cboMeasure);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            MeasureChanged();
        }
    });
    nteMeasures = new QStackedWidget(page);
    nteMeasures->setObjectName(QStringLiteral("nteMeasures"));
    auto* type1 = new QWidget;
    type1->setObjectName(QStringLiteral("Type_1"));
    lblEachWight = MakeLabel(type1, "lblEachWight");
    lblGrams_Each = MakeBold(type1, "lblGrams_Each");
    lblGrams = MakeLabel(type1, "lblGrams");
    auto* each = new QHBoxLayout(type1);
    each->setContentsMargins(0, 0, 0, 0);
    each->addWidget(lblEachWight);
    each->addWidget(lblGrams_Each);
    each->addWidget(lblGrams);
    each->addStretch();
    nteMeasures->addWidget(type1);
    for (const char* name : {"Type_2", "Type_3"}) {
        auto* empty = new QWidget;
        empty->setObjectName(QLatin1String(name));
        nteMeasures->addWidget(empty);
    }

    lblHowMuch = MakeLabel(page, "lblHowMuch");
    txtMealProduct_Qty = MakeQuantity(page, "txtMealProduct_Qty", "#0.####");
    lblHowMuch->setBuddy(txtMealProduct_Qty);
    connect(txtMealProduct_Qty, &QLineEdit::textChanged, this, [this] {
        if (!m_showing) {
            ProductQuantityChanged();
        }
    });

    lblDietaryInformation = MakeBold(page, "lblDietaryInformation");
    lblProtein = MakeLabel(page, "lblProtein");
    lblFat = MakeLabel(page, "lblFat");
    lblCarbo = MakeLabel(page, "lblCarbo");
    lblProduct_Kcal = MakeLabel(page, "lblProduct_Kcal");
    panPer100GramsP = MakeLabel(page, "panPer100GramsP");
    panPerMenu2 = MakeLabel(page, "panPerMenu2");
    m_productPer100g = MakeFigures(page, "lblProduct", "Per100g");
    m_productPerMenu = MakeFigures(page, "lblProduct", "PerMenu");

    auto* filter = new QHBoxLayout;
    filter->addWidget(optFilterAllProductTable);
    filter->addWidget(optFilterSelectProductTable);
    filter->addWidget(cboProductTable, 1);
    auto* form = new QGridLayout;
    form->addWidget(lblProductName, 0, 0);
    form->addWidget(cboProducts, 0, 1, 1, 2);
    form->addWidget(lblMeasure, 1, 0);
    form->addWidget(cboMeasure, 1, 1);
    form->addWidget(nteMeasures, 1, 2);
    form->addWidget(lblHowMuch, 2, 0);
    form->addWidget(txtMealProduct_Qty, 2, 1, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filter);
    layout->addLayout(form);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(DietaryTable(lblDietaryInformation, {lblProtein, lblFat, lblCarbo, lblProduct_Kcal},
                                   {{panPer100GramsP, m_productPer100g}, {panPerMenu2, m_productPerMenu}}));
    layout->addStretch();
    return page;
}

void TfrmMenuItem::SetCaptions() {
    setWindowTitle(LanguageTextPlain(151));
    m_band->Selector(MenuItemRecipePage)->SetCaption(LanguageText(153));
    m_band->Selector(MenuItemProductPage)->SetCaption(LanguageText(154));
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblMenuIsFor, 155},
                  {lblProductName, 22},
                  {lblMeasure, 24},
                  {lblEachWight, 138},
                  {lblGrams, 26},
                  {lblHowMuch, 159},
                  {lblRecipeName, 143},
                  {lblHowMeasured, 144},
                  {lblRecipeGrams, 147},
                  {lblOnePortion, 148},
                  {lblPortionGrams, 26},
                  {lblMealPortions, 158},
                  {panPerRecipe, 122},
                  {lblProtein, 17},
                  {lblProtein2, 17},
                  {lblFat, 18},
                  {lblFat2, 18},
                  {lblCarbo, 19},
                  {lblCarbo2, 19},
                  {panPer100GramsP, 27},
                  {panPer100GramsR, 27},
                  {panPerMenu, 63},
                  {panPerMenu2, 63},
                  {lblDietaryInformation, 280},
                  {lblDietaryInformation2, 280},
                  {lblHint, 212}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    lblProduct_Kcal->setText(EnergyUnitText());
    lblProduct_Kcal2->setText(EnergyUnitText());
    optFilterAllProductTable->setText(LanguageText(10));
    optFilterSelectProductTable->setText(LanguageText(11));
    optFilterAllGroups->setText(LanguageText(38));
    optFilterSelectGroup->setText(LanguageText(39));
    {
        const QSignalBlocker blocker(cboServesOrGrams);
        const int chosen = cboServesOrGrams->currentIndex();
        cboServesOrGrams->clear();
        cboServesOrGrams->addItems({LanguageText(145), LanguageText(146)});
        cboServesOrGrams->setCurrentIndex(chosen);
    }
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

void TfrmMenuItem::Prepare(int mealType, TMealMenu* item) {
    {
        const QSignalBlocker tables(cboProductTable);
        const QSignalBlocker groups(cboGroup);
        cboProductTable->setCurrentIndex(-1);
        cboGroup->setCurrentIndex(-1);
    }
    ApplyProductFilter();
    ApplyGroupFilter();
    m_target = item;
    m_changing = item != nullptr;
    if (item != nullptr) {
        m_copy.Assign(*item);
        m_copy.Editing = true;
        ShowItem();
        return;
    }
    m_copy.Clear();
    m_copy.Editing = false;
    m_showing = true;
    cboMealType->setCurrentIndex(std::clamp(mealType, 1, MealTypeCount) - 1);
    m_showing = false;
    m_copy.MealType = ChosenMealType();
}

int TfrmMenuItem::ChosenMealType() const {
    return cboMealType->currentIndex() + 1;
}

void TfrmMenuItem::ShowPage(int tag) {
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag - 1);
}

int TfrmMenuItem::CurrentPage() const {
    return ntePages->currentIndex() + 1;
}

void TfrmMenuItem::SelectPage(int tag) {
    if ((tag != MenuItemRecipePage && tag != MenuItemProductPage) || tag == CurrentPage()) {
        return;
    }
    setUpdatesEnabled(false);
    ShowPage(tag);
    setUpdatesEnabled(true);
    // The choice made on the other page is dropped.
    TPxComboBox* other = tag == MenuItemRecipePage ? cboProducts : cboRecipe;
    {
        const QSignalBlocker blocker(other);
        other->setCurrentIndex(-1);
        other->clearEditText();
    }
    m_copy.ItemType = tag;
    if (tag == MenuItemRecipePage) {
        m_copy.ProductSeq = 0;
    } else {
        m_copy.RecipeSeq = 0;
    }
}

bool TfrmMenuItem::AltKey(QChar letter) {
    const int page = PageOfAltKey(letter, {{'R', 'E', MenuItemRecipePage}, {'P', 'R', MenuItemProductPage}});
    if (page >= 0) {
        SelectPage(page);
    }
    return page >= 0;
}

void TfrmMenuItem::MealTypeChosen() {
    m_copy.MealType = ChosenMealType();
    // An item being changed moves to the new meal. A new one is looked up again under the new meal type.
    if (m_changing) {
        return;
    }
    if (m_copy.ItemType == ItemKindRecipe && cboRecipe->currentIndex() >= 0) {
        RecipeLocate();
    } else if (m_copy.ItemType == ItemKindProduct && cboProducts->currentIndex() >= 0) {
        ProductLocate();
    }
}

void TfrmMenuItem::ApplyGroupFilter() {
    QString sql = QStringLiteral("SELECT Recipe_Name FROM tblRecipe");
    QVariantMap params;
    if (optFilterSelectGroup->isChecked() && cboGroup->currentIndex() >= 0) {
        if (const TGroup* group = GroupList().FindByName(cboGroup->currentText())) {
            sql += QStringLiteral(" WHERE Recipe_Group_Seq = :group");
            params.insert(QStringLiteral(":group"), group->Seq);
        }
    }
    QSqlQuery query(frmData->Database());
    frmData->OpenQuery(query, sql + QStringLiteral(" ORDER BY Recipe_Name"), params);
    QStringList names;
    while (query.next()) {
        names << query.value(0).toString();
    }
    FillBox(cboRecipe, names);
    lblOneServeGrams->setText(QStringLiteral("0"));
    ShowNumber(txtPortionsInMeal, 0);
    // The recipe box names none now.
    if (m_copy.ItemType == ItemKindRecipe && m_copy.RecipeSeq != 0) {
        m_copy.RecipeSeq = 0;
        m_copy.Calculate();
        ShowValues();
    }
}

void TfrmMenuItem::GroupLocate() {
    if (optFilterSelectGroup->isChecked()) {
        ApplyGroupFilter();
    } else {
        optFilterSelectGroup->setChecked(true);
    }
}

bool TfrmMenuItem::TakeItem(int itemType, const QString& name, int mealType) {
    TMealMenu* present = nullptr;
    if (m_changing) {
        // The item being changed stays the one changed: its own recipe or product chosen again keeps its
        // quantity, another one takes its place.
        if (m_target->ItemType == itemType && m_target->Name == name) {
            present = m_target;
        }
    } else {
        // The menu has this item at this meal already: that item is changed rather than a second added.
        present = itemType == ItemKindRecipe ? m_menu.FindRecipe(mealType, name)
                                             : m_menu.FindProduct(mealType, name);
        m_target = present;
    }
    if (present != nullptr) {
        m_copy.Assign(*present);
        m_copy.MealType = mealType;
        m_copy.Editing = true;
        ShowItem();
        return true;
    }
    m_copy.Clear();
    m_copy.Editing = m_changing;
    m_copy.ItemType = itemType;
    m_copy.MealType = mealType;
    return false;
}

void TfrmMenuItem::RecipeLocate() {
    const QString name = cboRecipe->currentText();
    const int mealType = ChosenMealType();
    if (TakeItem(ItemKindRecipe, name, mealType)) {
        return;
    }
    QSqlQuery query(frmData->Database());
    if (!frmData->OpenQuery(
            query,
            QStringLiteral("SELECT Seq, Recipe_Name, Recipe_Kcal_Per100g, Recipe_Protein_Per100g, "
                           "Recipe_Fat_Per100g, Recipe_Carbo_Per100g, Recipe_People, "
                           "Recipe_Cooked_Weight FROM tblRecipe WHERE Recipe_Name = :name"),
            {{QStringLiteral(":name"), name}}) ||
        !query.next()) {
        ShowValues();
        return;
    }
    const int people = query.value(6).toInt();
    const int cookedWeight = query.value(7).toInt();
    m_copy.SetValues(query.value(1).toString(), mealType, GramsPerPortion(cookedWeight, people), cookedWeight,
                     people, Currency(), CurrencyField(query.value(5)), CurrencyField(query.value(4)),
                     CurrencyField(query.value(3)), query.value(2).toDouble(), 0, RecipeInPortions, 0,
                     Currency::FromWhole(1), nullptr, query.value(0).toInt(), 0, ItemKindRecipe);
    ShowItem();
}

void TfrmMenuItem::ServesOrGramsChanged() {
    const int position = std::max(cboServesOrGrams->currentIndex(), 0);
    m_copy.ServeOrGrams = position + 1;
    nteServesOrGrams->setCurrentIndex(position);
    ntePortionWeights->setCurrentIndex(position);
    m_copy.Qty = QuantityOf(position == 0 ? txtPortionsInMeal : txtRecipeGrams);
    m_copy.Calculate();
    ShowItem();
}

void TfrmMenuItem::RecipeQuantityTyped(TPxNumEdit* edit) {
    if (m_copy.ItemType != ItemKindRecipe) {
        return;
    }
    m_copy.Qty = QuantityOf(edit);
    m_copy.Calculate();
    ShowValues();
}

void TfrmMenuItem::ApplyProductFilter() {
    QString sql = QStringLiteral("SELECT Product_Name FROM tblProduct");
    QVariantMap params;
    if (optFilterSelectProductTable->isChecked() && cboProductTable->currentIndex() >= 0) {
        if (const TProductTable* table = ProductTableList().FindByName(cboProductTable->currentText())) {
            sql += QStringLiteral(" WHERE Product_Table_Seq = :table");
            params.insert(QStringLiteral(":table"), table->Seq);
        }
    }
    QSqlQuery query(frmData->Database());
    frmData->OpenQuery(query, sql + QStringLiteral(" ORDER BY Product_Name"), params);
    QStringList names;
    while (query.next()) {
        names << query.value(0).toString();
    }
    FillBox(cboProducts, names);
    m_showing = true;
    ShowNumber(txtMealProduct_Qty, 0);
    FillBox(cboMeasure, {});
    lblGrams_Each->setText(QStringLiteral("0"));
    m_showing = false;
    // The product box names none now, and no quantity is given.
    if (m_copy.ItemType == ItemKindProduct) {
        m_copy.ProductSeq = 0;
        m_copy.Qty = Currency();
        m_copy.Calculate();
        ShowValues();
    }
}

void TfrmMenuItem::ProductTableLocate() {
    if (optFilterSelectProductTable->isChecked()) {
        ApplyProductFilter();
    } else {
        optFilterSelectProductTable->setChecked(true);
    }
}

void TfrmMenuItem::ProductLocate() {
    const QString name = cboProducts->currentText();
    const int mealType = ChosenMealType();
    if (TakeItem(ItemKindProduct, name, mealType)) {
        return;
    }
    QSqlQuery query(frmData->Database());
    if (!frmData->OpenQuery(
            query,
            QStringLiteral(
                "SELECT Seq, Product_Name, Product_Kcal_Per100g, Product_Protein_Per100g, "
                "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Measure_Seq, "
                "Product_Each_Grams, Product_Specific_Gravity FROM tblProduct WHERE Product_Name = :name"),
            {{QStringLiteral(":name"), name}}) ||
        !query.next()) {
        ShowValues();
        return;
    }
    m_copy.SetValues(query.value(1).toString(), mealType, 0, 0, 0, CurrencyField(query.value(8)),
                     CurrencyField(query.value(5)), CurrencyField(query.value(4)),
                     CurrencyField(query.value(3)), query.value(2).toDouble(), 0, 0, query.value(7).toInt(),
                     Currency::FromWhole(1), query.value(6).toInt(), 0, query.value(0).toInt(),
                     ItemKindProduct);
    ShowItem();
}

void TfrmMenuItem::MeasureChanged() {
    m_copy.Measure.Assign(MeasureList().FindByName(cboMeasure->currentText()));
    nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
    m_copy.Calculate();
    ShowValues();
}

void TfrmMenuItem::ProductQuantityChanged() {
    if (m_copy.ItemType == ItemKindRecipe) {
        return;
    }
    m_copy.Qty = QuantityOf(txtMealProduct_Qty);
    m_copy.Calculate();
    ShowValues();
}

void TfrmMenuItem::ChoiceLost(int itemType) {
    // A box whose text names no entry has no recipe or product chosen.
    if (m_copy.ItemType != itemType) {
        return;
    }
    (itemType == ItemKindRecipe ? m_copy.RecipeSeq : m_copy.ProductSeq) = 0;
    m_copy.Calculate();
    ShowValues();
}

// Puts the edit copy into the controls of its page and shows that page.
void TfrmMenuItem::ShowItem() {
    m_showing = true;
    // A new item starts from one portion, gram or unit.
    const long double quantity = m_copy.Editing ? m_copy.Qty.Value() : 1;
    if (m_copy.ItemType == ItemKindRecipe) {
        cboRecipe->setCurrentIndex(m_copy.RecipeSeq != 0 ? cboRecipe->findText(m_copy.Name) : -1);
        const int position = std::clamp(m_copy.ServeOrGrams, 1, 2) - 1;
        cboServesOrGrams->setCurrentIndex(position);
        nteServesOrGrams->setCurrentIndex(position);
        ntePortionWeights->setCurrentIndex(position);
        lblOneServeGrams->setText(QString::number(m_copy.GramsPerServe));
        ShowNumber(txtPortionsInMeal, quantity);
        ShowNumber(txtRecipeGrams, quantity);
        ShowPage(MenuItemRecipePage);
    } else if (m_copy.ItemType == ItemKindProduct) {
        cboProducts->setCurrentIndex(m_copy.ProductSeq != 0 ? cboProducts->findText(m_copy.Name) : -1);
        nteMeasures->setCurrentIndex(std::clamp(m_copy.Measure.MeasureType, 1, 3) - 1);
        TComboBoxTarget measures;
        MeasureList().FillComboBoxOfType(m_copy.Measure.MeasureType, measures);
        FillBox(cboMeasure, measures.Items);
        cboMeasure->setCurrentIndex(cboMeasure->findText(m_copy.Measure.Name));
        lblGrams_Each->setText(QString::number(m_copy.EachGrams));
        ShowNumber(txtMealProduct_Qty, quantity);
        ShowPage(MenuItemProductPage);
    }
    cboMealType->setCurrentIndex(
        m_copy.MealType >= 1 && m_copy.MealType <= MealTypeCount ? m_copy.MealType - 1 : -1);
    m_showing = false;
    ShowValues();
}

// The energy and nutrients of the edit copy: per 100 g, per portion (recipes) and for the amount eaten.
void TfrmMenuItem::ShowValues() {
    const bool recipe = m_copy.ItemType == ItemKindRecipe;
    if (!recipe && m_copy.ItemType != ItemKindProduct) {
        return;
    }
    if (recipe) {
        // A recipe without portions has no portion to show: its figures stay 0.
        const int grams = GramsPerPortion(m_copy.CookedWeight, m_copy.People);
        ShowFigures(m_recipePerPortion, m_copy.ProteinPer100g.MulDiv(grams, 100),
                    m_copy.FatPer100g.MulDiv(grams, 100), m_copy.CarboPer100g.MulDiv(grams, 100),
                    Currency::FromValue(static_cast<long double>(m_copy.KcalPer100g) / 100 * grams).Value());
    }
    ShowFigures(recipe ? m_recipePer100g : m_productPer100g, m_copy.ProteinPer100g, m_copy.FatPer100g,
                m_copy.CarboPer100g, m_copy.KcalPer100g);
    ShowFigures(recipe ? m_recipePerMenu : m_productPerMenu, m_copy.Protein, m_copy.Fat, m_copy.Carbo,
                m_copy.Kcal.Value());
}

bool TfrmMenuItem::ValidateMenuItem() {
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowMessageDialog(text, mtInformation, mbOK, Global().LanguageNumber, 0);
        if (focus != nullptr) {
            focus->setFocus();
        }
        return false;
    };
    const bool recipe = m_copy.ItemType == ItemKindRecipe;
    if (!recipe && m_copy.ItemType != ItemKindProduct) {
        return refuse(LanguageText(46), nullptr);
    }
    if ((recipe ? m_copy.RecipeSeq : m_copy.ProductSeq) == 0) {
        return refuse(LanguageText(recipe ? 55 : 47), recipe ? cboRecipe : cboProducts);
    }
    QWidget* quantity = !recipe                                 ? txtMealProduct_Qty
                        : nteServesOrGrams->currentIndex() == 0 ? txtPortionsInMeal
                                                                : txtRecipeGrams;
    if (m_copy.Qty.IsZero()) {
        return refuse(LanguageText(recipe ? 52 : 45), quantity);
    }
    if (m_copy.Qty < Currency()) {
        return refuse(LanguageText(407), quantity);
    }
    if (!m_copy.WithinLimits()) {
        return refuse(LanguageText(408).arg(FormatInteger(MaxMenuItemKilograms),
                                            FormatInteger(KcalToDisplay(MaxMenuItemKcal)), EnergyUnitText()),
                      quantity);
    }
    // A second line of the same recipe or product at one meal would count it twice.
    if (m_menu.FindOther(m_copy, m_target) != nullptr) {
        return refuse(LanguageText(409).arg(m_copy.Name), cboMealType);
    }
    return true;
}

void TfrmMenuItem::SaveClicked() {
    if (ValidateMenuItem()) {
        accept();
    }
}

bool TfrmMenuItem::Apply(int result) {
    if (result != QDialog::Accepted) {
        return false;
    }
    m_copy.Calculate();
    m_copy.CalculateRatios();
    m_copy.UpdateQuantityText();
    // The item the copy stands for takes its values (moved to another meal, or another recipe or product
    // in its place); a new one is added.
    TMealMenu* target = m_target != nullptr ? m_target : &m_menu.Add(std::make_unique<TMealMenu>());
    target->Assign(m_copy);
    target->Editing = false;
    // The calendar page selects the row of this item after it shows the menu again.
    TMenuState& state = MenuState();
    state.LastMenuItemName = m_copy.Name;
    state.LastMenuItemMealType = m_copy.MealType;
    return true;
}

bool EditMenuItem(int mealType, TMealMenu* item) {
    TMealMenuList* menu = MenuState().CurrentMenu.get();
    if (menu == nullptr) {
        return false;
    }
    TfrmMenuItem window(*menu, QApplication::activeWindow());
    window.Prepare(mealType, item);
    return window.Apply(window.exec());
}
