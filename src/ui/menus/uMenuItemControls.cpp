// The controls of the menu item editor and their captions.

#include "uMenuItem.h"

#include "TMenuItemFigures.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "ui/common/TItemChooser.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a number field for an amount eaten. It takes no negative numbers, and its display format
// comes from the caller. The width limit is measured in the field's own font as eight digits, a
// point and four decimals, plus 12 pixels. It bounds only the size on screen, not the value that
// can be typed.
TPxNumEdit* MakeQuantity(QWidget* parent, const char* name, const char* format) {
    auto* edit = new TPxNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDisplayFormat(QLatin1String(format));
    edit->SetAllowNegative(false);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000")) + 12);
    return edit;
}

} // namespace

// Creates the controls that stay in view around the pages (the band, the hint, the meal type and
// the buttons) and then the pages themselves. It sets no captions: SetCaptions does that and uses
// the pointers assigned here, so this must run first.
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
    // The box emits this signal when the program fills it or sets its index as well as when the
    // user chooses. Adding the first entry to an empty box, for instance, moves the index from -1
    // to 0. Without the m_showing test such changes would be taken for the user's choice.
    connect(cboMealType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            MealTypeChosen();
        }
    });

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    auto* pageMeal = new QWidget;
    pageMeal->setObjectName(QStringLiteral("page_Meal"));
    // The order of adding fixes the page indices: this empty page is 0, the recipe page 1 and the
    // product page 2. The empty page is also the one the stack shows until another is made
    // current. A page inserted earlier would shift the indices behind it.
    ntePages->addWidget(pageMeal);
    ntePages->addWidget(BuildRecipePage());
    ntePages->addWidget(BuildProductPage());

    // Assigns both button members, so it has to come before the connection and the layout below,
    // which use them.
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmMenuItem::SaveClicked);

    auto* mealType = new QHBoxLayout;
    mealType->addWidget(lblMenuIsFor);
    mealType->addWidget(cboMealType);
    mealType->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* content = new QVBoxLayout;
    content->addWidget(lblHint);
    content->addLayout(mealType);
    content->addWidget(ntePages, 1);
    content->addLayout(buttons);
    LayOutBesideBand(this, m_band, content);
    // The starting size follows the font: 100 average characters wide and 28 text lines high. With
    // a font 7 pixels wide and 16 high that is 700 by 448.
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 28);
}

// Builds the page for a recipe: what is eaten, whether it is measured in portions or grams, the
// amount, and the resulting figures. The chooser's signals lead to the same handlers as on the
// product page, told apart by the item kind that is passed along.
QWidget* TfrmMenuItem::BuildRecipePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_Recipe"));
    m_recipes = new TItemChooser(
        m_data, ItemKindRecipe,
        {"optFilterAllGroups", "optFilterSelectGroup", "cboGroup", "lblRecipeName", "cboRecipe"}, page);
    connect(m_recipes, &TItemChooser::FilterApplied, this, &TfrmMenuItem::RecipesFiltered);
    connect(m_recipes, &TItemChooser::Chosen, this,
            [this](const QString& name) { Locate(ItemKindRecipe, name); });
    connect(m_recipes, &TItemChooser::Lost, this, [this] { ChoiceLost(ItemKindRecipe); });

    lblHowMeasured = MakeLabel(page, "lblHowMeasured");
    cboServesOrGrams = new QComboBox(page);
    cboServesOrGrams->setObjectName(QStringLiteral("cboServesOrGrams"));
    lblHowMeasured->setBuddy(cboServesOrGrams);
    // The same guard as for the meal type: an index set while the program fills the controls must
    // not count as a change of measure by the user.
    connect(cboServesOrGrams, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            ServesOrGramsChanged();
        }
    });
    ntePortionWeights = new QStackedWidget(page);
    ntePortionWeights->setObjectName(QStringLiteral("ntePortionWeights"));
    auto* weightPage = new QWidget;
    MakeWeightRow(weightPage, lblOnePortion, "lblOnePortion", lblOneServeGrams, "lblOneServeGrams",
                  lblPortionGrams, "lblPortionGrams");
    // Page 0 holds the weight of one portion and page 1 is blank. A stack takes its size from its
    // largest page, so turning to the blank one hides the weight without moving the rows around
    // it.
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
    // Both amount pages are laid out alike, so one loop builds them. The order of this list fixes
    // the indices in nteServesOrGrams: portions are 0 and grams are 1.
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
        // The handler outlives this list, and `controls` is only a reference into it. The field's
        // pointer is therefore copied into a local variable that the lambda can capture by value.
        TPxNumEdit* edit = controls.second;
        // textEdited is emitted only for the user's typing, not when the program sets the text, so
        // this handler needs no m_showing test. The product amount listens to textChanged and does
        // need one.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { QuantityTyped(ItemKindRecipe, edit); });
    }
    m_recipeFigures = new TMenuItemFigures("lblRecipe", "2",
                                           {{"panPerRecipe", 122, "PerPortion"},
                                            {"panPer100GramsR", 27, "Per100g"},
                                            {"panPerMenu", 63, "PerMenu"}},
                                           page);

    auto* form = new QGridLayout;
    // The name label and box belong to the chooser but are placed in this grid, so that they line
    // up with the measure and the amount below. The rest of the chooser goes above the grid as a
    // widget of its own.
    form->addWidget(m_recipes->Label(), 0, 0);
    form->addWidget(m_recipes->NameBox(), 0, 1, 1, 2);
    form->addWidget(lblHowMeasured, 1, 0);
    form->addWidget(cboServesOrGrams, 1, 1);
    form->addWidget(ntePortionWeights, 1, 2);
    form->addWidget(nteServesOrGrams, 2, 0, 1, 3);
    form->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_recipes);
    layout->addLayout(form);
    layout->addSpacing(fontMetrics().height());
    layout->addWidget(m_recipeFigures);
    layout->addStretch();
    return page;
}

// Builds the page for a product along the lines of the recipe page. There is a single amount field
// here whatever the measure is, and the figures have two panels, because a product has no portion
// of its own to show.
QWidget* TfrmMenuItem::BuildProductPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_Product"));
    m_products = new TItemChooser(m_data, ItemKindProduct,
                                  {"optFilterAllProductTable", "optFilterSelectProductTable",
                                   "cboProductTable", "lblProductName", "cboProducts"},
                                  page);
    connect(m_products, &TItemChooser::FilterApplied, this, &TfrmMenuItem::ProductsFiltered);
    connect(m_products, &TItemChooser::Chosen, this,
            [this](const QString& name) { Locate(ItemKindProduct, name); });
    connect(m_products, &TItemChooser::Lost, this, [this] { ChoiceLost(ItemKindProduct); });

    lblMeasure = MakeLabel(page, "lblMeasure");
    cboMeasure = new QComboBox(page);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    cboMeasure->setMaxVisibleItems(10);
    lblMeasure->setBuddy(cboMeasure);
    // Filling the box with the measures of another product moves its index too. The guard keeps
    // that from running MeasureChanged halfway through the filling.
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            MeasureChanged();
        }
    });
    // Creates the stack of measure pages and assigns the three label members. SetCaptions later
    // writes to lblEachWight and lblGrams, so they must exist by then.
    nteMeasures = MakeMeasurePages(page, lblEachWight, lblGrams_Each, lblGrams);
    lblHowMuch = MakeLabel(page, "lblHowMuch");
    txtMealProduct_Qty = MakeQuantity(page, "txtMealProduct_Qty", "#0.####");
    lblHowMuch->setBuddy(txtMealProduct_Qty);
    // textChanged also reports text set by the program. Without the guard, showing a stored amount
    // would come back through QuantityTyped as if the user had typed it.
    connect(txtMealProduct_Qty, &QLineEdit::textChanged, this, [this] {
        if (!m_showing) {
            QuantityTyped(ItemKindProduct, txtMealProduct_Qty);
        }
    });
    m_productFigures = new TMenuItemFigures(
        "lblProduct", "", {{"panPer100GramsP", 27, "Per100g"}, {"panPerMenu2", 63, "PerMenu"}}, page);

    auto* form = new QGridLayout;
    form->addWidget(m_products->Label(), 0, 0);
    form->addWidget(m_products->NameBox(), 0, 1, 1, 2);
    form->addWidget(lblMeasure, 1, 0);
    form->addWidget(cboMeasure, 1, 1);
    form->addWidget(nteMeasures, 1, 2);
    form->addWidget(lblHowMuch, 2, 0);
    form->addWidget(txtMealProduct_Qty, 2, 1, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_products);
    layout->addLayout(form);
    layout->addSpacing(fontMetrics().height());
    layout->addWidget(m_productFigures);
    layout->addStretch();
    return page;
}

// Puts the texts of the current language on controls that BuildControls has made. It can run again
// on a filled window, because it leaves the chosen entry of the portions or grams box as it was.
void TfrmMenuItem::SetCaptions() {
    setWindowTitle(LanguageTextPlain(151));
    m_band->Selector(MenuItemRecipePage)->SetCaption(LanguageText(153));
    m_band->Selector(MenuItemProductPage)->SetCaption(LanguageText(154));
    // Pairs each fixed caption with its text number; both gram labels share number 26.
    // lblOneServeGrams and lblGrams_Each are not in the table, so setting the captions does not
    // overwrite what they show.
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblMenuIsFor, 155},   {lblMeasure, 24},       {lblEachWight, 138},   {lblGrams, 26},
                  {lblHowMuch, 159},     {lblHowMeasured, 144},  {lblRecipeGrams, 147}, {lblOnePortion, 148},
                  {lblPortionGrams, 26}, {lblMealPortions, 158}, {lblHint, 212}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    for (TItemChooser* chooser : {m_recipes, m_products}) {
        chooser->SetCaptions();
    }
    for (TMenuItemFigures* figures : {m_recipeFigures, m_productFigures}) {
        figures->SetCaptions();
    }
    {
        // Clearing and refilling moves the index: with entry 1 chosen it goes to -1, then to 0
        // when the first text is added, and back to 1 at the end. The blocker hides these steps
        // from ServesOrGramsChanged. On the first run the saved index is -1, so the box ends with
        // nothing chosen.
        const QSignalBlocker blocker(cboServesOrGrams);
        const int chosen = cboServesOrGrams->currentIndex();
        cboServesOrGrams->clear();
        cboServesOrGrams->addItems({LanguageText(145), LanguageText(146)});
        cboServesOrGrams->setCurrentIndex(chosen);
    }
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}
