/*
 * Edits one recipe in m_recipe, a working copy that most controls write to as they change and that
 * reaches the data file only on a save. Whatever alters amounts or ingredients ends in Recompute,
 * which brings the totals and the two pages of figures into line. EditRecipe builds the window and
 * shows it only if Prepare could fill it. Both save commands run ValidateRecipe first; StoreRecipe
 * then fetches the instructions from panEditor, since typing there does not change m_recipe.
 */
#include "uRecipe.h"

#include "TIngredientGrid.h"
#include "TInstructionsEditor.h"
#include "TRecipeFigures.h"
#include "TRecipeNutrientsPage.h"
#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "model/NameCheck.h"
#include "model/TAppContext.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"
#include "uCookingInstructions.h"
#include "uRecipeProduct.h"
#include "uSaveRecipeAs.h"
#include "ui/common/Messages.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"
#include "ui/common/uDialog.h"
#include "ui/reports/uReportBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each number is at once the tag of a selector in the band and the index of a page in ntePages, so
// BuildControls must add the pages in this order.
constexpr int PagePreparation = 0;
constexpr int PageIngredients = 1;
constexpr int PageDietary = 2;
constexpr int PagePicture = 3;
constexpr int PageNutrients = 4;

} // namespace

TfrmRecipe::TfrmRecipe(QWidget* parent) : TEditorDialog(parent), m_data(TAppContext::Current().Data()) {
    BuildControls();
    SetCaptions();
    TComboBoxTarget groups;
    GroupList().FillComboBox(groups);
    cboGroup->addItems(groups.Items);
    // Adding items to an empty box makes the first one current. With -1 none is, so that a later
    // choice of index 0 in Prepare counts as a change and runs the handler that sets GroupSeq.
    cboGroup->setCurrentIndex(-1);
    ShowPage(PagePreparation);
}

void TfrmRecipe::BuildControls() {
    setObjectName(QStringLiteral("frmRecipe"));
    // First: every change of the amounts recomputes it.
    m_nutrientsPage = new TRecipeNutrientsPage(TAppContext::Current().Data());
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdPreparation", PagePreparation);
    m_band->AddSelector("cmdIngredients", PageIngredients);
    m_band->AddSelector("cmdDietaryInformation", PageDietary);
    m_band->AddSelector("cmdPicture", PagePicture);
    m_band->AddSelector("cmdNutrients", PageNutrients);
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmRecipe::ShowPage);

    lblRecipeName = MakeLabel(this, "lblRecipeName");
    txtRecipe_Name = new QLineEdit(this);
    txtRecipe_Name->setObjectName(QStringLiteral("txtRecipe_Name"));
    txtRecipe_Name->setMaxLength(MaxNameLength);
    lblRecipeName->setBuddy(txtRecipe_Name);
    // Runs for text set by code as well, so m_recipe.Name follows the field without a separate
    // assignment.
    connect(txtRecipe_Name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_recipe.Name = text; });
    lblHintRecipe = MakeLabel(this, "lblHintRecipe");
    lblHintRecipe->setWordWrap(true);

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    ntePages->addWidget(BuildPreparationPage());
    ntePages->addWidget(BuildIngredientsPage());
    panDietaryInformation = new TRecipeFigures;
    ntePages->addWidget(panDietaryInformation);
    ntePages->addWidget(BuildPicturePage());
    // The stack becomes the owner of the page, which was made without a parent. It has to be added
    // fifth to get the index PageNutrients.
    ntePages->addWidget(m_nutrientsPage);

    cmdPrint = MakeFlatButton(this, "cmdPrint");
    cmdSaveAsNewRecipe = MakeFlatButton(this, "cmdSaveAsNewRecipe");
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    // The recipe as last saved.
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { ShowReport(ReportRecipe, m_recipe.Seq); });
    connect(cmdSaveAsNewRecipe, &QAbstractButton::clicked, this, &TfrmRecipe::SaveAsClicked);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmRecipe::SaveClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdSaveAsNewRecipe);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    LayOutBandWindow(this, m_band, lblRecipeName, txtRecipe_Name, lblHintRecipe, ntePages, buttons);
    resize(fontMetrics().averageCharWidth() * 120, fontMetrics().height() * 36);
}

QWidget* TfrmRecipe::BuildPreparationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pagePreparation"));
    lblGroupName = MakeLabel(page, "lblGroupName");
    cboGroup = new QComboBox(page);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    connect(cboGroup, &QComboBox::currentIndexChanged, this, [this] {
        // When the text names no known group, GroupSeq keeps its value.
        if (const TGroup* group = GroupList().FindByName(cboGroup->currentText())) {
            m_recipe.GroupSeq = group->Seq;
        }
    });
    lblPreparationInstructions = MakeLabel(page, "lblPreparationInstructions");
    cmdFullPage = MakeFlatButton(page, "cmdFullPage");
    connect(cmdFullPage, &QAbstractButton::clicked, this, &TfrmRecipe::FullPage);
    panEditor = new TInstructionsEditor(TInstructionsEditor::tkCompact, page);
    panEditor->setObjectName(QStringLiteral("panEditor"));
    auto* group = new QHBoxLayout;
    group->addWidget(lblGroupName);
    group->addWidget(cboGroup, 1);
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblPreparationInstructions);
    heading->addStretch();
    heading->addWidget(cmdFullPage);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(group);
    layout->addLayout(heading);
    layout->addWidget(panEditor, 1);
    return page;
}

QWidget* TfrmRecipe::BuildIngredientsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageIngredients"));
    lblRecipeMakes = MakeLabel(page, "lblRecipeMakes");
    txtRecipe_People = MakeNumberEdit(page, "txtRecipe_People", "#0.");
    lblPortions = MakeLabel(page, "lblPortions");
    lblWeightSum = MakeLabel(page, "lblWeightSum");
    lblRecipeGrams = MakeLabel(page, "lblRecipeGrams");
    QFont bold = lblRecipeGrams->font();
    bold.setBold(true);
    lblRecipeGrams->setFont(bold);
    lblSumGrams = MakeLabel(page, "lblSumGrams");
    lblTotalCookedWeight = MakeLabel(page, "lblTotalCookedWeight");
    txtRecipe_Cooked_Weight = MakeNumberEdit(page, "txtRecipe_Cooked_Weight", "#0.");
    // Lets eventFilter see the keys pressed in this field, which tells a weight typed by the user
    // from one set by code.
    txtRecipe_Cooked_Weight->installEventFilter(this);
    lblGrams = MakeLabel(page, "lblGrams");
    // This handler and the next run whenever the text changes, also through SetAsFloat. Code that
    // fills the fields must therefore expect m_recipe to be written and recomputed in the middle
    // of its work.
    connect(txtRecipe_People, &QLineEdit::textChanged, this, [this] {
        m_recipe.People = static_cast<int>(RoundHalfEven(txtRecipe_People->AsFloat()));
        Recompute();
    });
    connect(txtRecipe_Cooked_Weight, &QLineEdit::textChanged, this, [this] {
        m_recipe.CookedWeight = static_cast<int>(RoundHalfEven(txtRecipe_Cooked_Weight->AsFloat()));
        Recompute();
    });
    auto* amounts = new QGridLayout;
    amounts->addWidget(lblRecipeMakes, 0, 0);
    amounts->addWidget(txtRecipe_People, 0, 1);
    amounts->addWidget(lblPortions, 0, 2);
    amounts->addWidget(lblWeightSum, 1, 0);
    amounts->addWidget(lblRecipeGrams, 1, 1, Qt::AlignRight);
    amounts->addWidget(lblSumGrams, 1, 2);
    amounts->addWidget(lblTotalCookedWeight, 2, 0);
    amounts->addWidget(txtRecipe_Cooked_Weight, 2, 1);
    amounts->addWidget(lblGrams, 2, 2);
    amounts->setColumnStretch(3, 1);

    cmdAddProduct = MakeFlatButton(page, "cmdAddProduct");
    cmdEditProduct = MakeFlatButton(page, "cmdEditProduct");
    cmdDeleteProduct = MakeFlatButton(page, "cmdDeleteProduct");
    connect(cmdAddProduct, &QAbstractButton::clicked, this, &TfrmRecipe::AddIngredient);
    connect(cmdEditProduct, &QAbstractButton::clicked, this, &TfrmRecipe::EditCurrentIngredient);
    connect(cmdDeleteProduct, &QAbstractButton::clicked, this, &TfrmRecipe::DeleteCurrentIngredient);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdAddProduct);
    commands->addWidget(cmdEditProduct);
    commands->addWidget(cmdDeleteProduct);
    commands->addStretch();

    lblProduct_Name = MakeLabel(page, "lblProduct_Name");
    lblHowMuch = MakeLabel(page, "lblHowMuch");
    grdRecipeProducts = new TIngredientGrid(page);
    grdRecipeProducts->setObjectName(QStringLiteral("grdRecipeProducts"));
    // The grid's own requests lead to the same methods as the buttons, so both ways pass the same
    // checks of the current row.
    connect(grdRecipeProducts, &TIngredientGrid::OpenRequested, this, &TfrmRecipe::EditCurrentIngredient);
    connect(grdRecipeProducts, &TIngredientGrid::DeleteRequested, this, &TfrmRecipe::DeleteCurrentIngredient);
    auto* captions = new QHBoxLayout;
    captions->addWidget(lblProduct_Name, 1);
    captions->addWidget(lblHowMuch);
    lblHowMuch->setMinimumWidth(fontMetrics().averageCharWidth() * 22);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(amounts);
    layout->addLayout(commands);
    layout->addLayout(captions);
    layout->addWidget(grdRecipeProducts, 1);
    return page;
}

QWidget* TfrmRecipe::BuildPicturePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pagePicture"));
    imgPicture = MakeLabel(page, "imgPicture");
    imgPicture->setFrameShape(QFrame::StyledPanel);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setMinimumSize(fontMetrics().height() * 14, fontMetrics().height() * 10);
    cmdGetPicture = MakeFlatButton(page, "cmdGetPicture");
    cmdClear = MakeFlatButton(page, "cmdClear");
    connect(cmdGetPicture, &QAbstractButton::clicked, this, &TfrmRecipe::GetPicture);
    // The file and its extension belong together: here both are emptied, and GetPicture sets both.
    connect(cmdClear, &QAbstractButton::clicked, this, [this] {
        imgPicture->clear();
        m_recipe.ImageFile.clear();
        m_recipe.GraphicExt.clear();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGetPicture);
    buttons->addWidget(cmdClear);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgPicture, 1);
    layout->addLayout(buttons);
    return page;
}

void TfrmRecipe::SetCaptions() {
    setWindowTitle(LanguageTextPlain(112));
    // The position in the array is the page number: 113 goes to PagePreparation and 21 to
    // PagePicture. The nutrients page follows separately, because its caption is written out here
    // and has no text number.
    const int selectors[] = {113, 114, 20, 21};
    for (int tag = 0; tag < 4; ++tag) {
        m_band->Selector(tag)->SetCaption(LanguageText(selectors[tag]));
    }
    m_band->Selector(PageNutrients)->SetCaption(Caption("N&utrients", "&Skład szczegółowy"));
    m_nutrientsPage->SetCaptions();
    // Only labels with a fixed text are listed. lblRecipeGrams is left out, as Recompute writes
    // the weight into it.
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblHintRecipe, 115},  {lblRecipeName, 116},  {lblGroupName, 117},
                  {lblRecipeMakes, 118}, {lblPortions, 119},    {lblPreparationInstructions, 120},
                  {lblWeightSum, 220},   {lblSumGrams, 26},     {lblTotalCookedWeight, 121},
                  {lblGrams, 26},        {lblProduct_Name, 16}, {lblHowMuch, 65}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    panDietaryInformation->SetCaptions();
    const struct {
        TPxFlatButton* Button;
        int Text;
    } buttons[] = {{cmdAddProduct, 5}, {cmdEditProduct, 6}, {cmdDeleteProduct, 7},     {cmdGetPicture, 110},
                   {cmdClear, 2},      {cmdPrint, 8},       {cmdSaveAsNewRecipe, 123}, {cmdSave, 31},
                   {cmdCancel, 32},    {cmdFullPage, 281}};
    for (const auto& button : buttons) {
        button.Button->SetCaption(LanguageText(button.Text));
    }
}

// Fills the window for a new recipe when seq is 0 or less, otherwise for the stored one.
// StoreRecipe can run it a second time to load the recipe again, so the flags are reset here and
// nothing may rely on the controls being fresh.
bool TfrmRecipe::Prepare(int seq, int groupPosition) {
    m_groupPosition = groupPosition;
    m_ingredientsChanged = false;
    m_cookedWeightTyped = false;
    cmdPrint->setVisible(seq > 0);
    cmdSaveAsNewRecipe->setVisible(seq > 0);
    if (seq <= 0) {
        // A position of 2 is taken as it is. With -1 the first group is chosen, or none when the
        // box is empty.
        cboGroup->setCurrentIndex(groupPosition >= 0 ? groupPosition : (cboGroup->count() > 0 ? 0 : -1));
        txtRecipe_People->SetAsFloat(1);
        txtRecipe_Cooked_Weight->SetAsFloat(0);
        // Set directly as well, since the field's handler runs only if its text changes. The same
        // goes for the call of Recompute.
        m_recipe.People = 1;
        Recompute();
        ShowIngredients();
        return true;
    }
    // Taken before the recipe is loaded, so that what m_opened holds is no newer than what the
    // window shows. StoreRecipe hands it to the save.
    m_opened = RecipeRows(m_data, seq);
    m_opened.Take();
    m_recipe.Load(m_data, seq);
    // A recipe whose picture cannot be extracted is not loaded into the controls; the answer of
    // RefuseUnreadablePicture becomes the result.
    if (!m_recipe.ExtractImage(m_data)) {
        return RefuseUnreadablePicture(m_recipe.Name);
    }
    // Kept aside because filling the fields below runs their handlers, which write the fields'
    // rounded values into m_recipe. The loaded numbers are put back afterwards, before the final
    // Recompute.
    const int cookedWeight = m_recipe.CookedWeight;
    const int people = m_recipe.People;
    m_storedName = m_recipe.Name;
    // A longer stored name is shown whole, so that saving it unchanged keeps it.
    txtRecipe_Name->setMaxLength(std::max(MaxNameLength, static_cast<int>(m_storedName.size())));
    txtRecipe_Name->setText(m_recipe.Name);
    const TGroup* group = GroupList().FindBySeq(m_recipe.GroupSeq);
    {
        // With the handler blocked, m_recipe.GroupSeq stays as loaded, even when the group is not
        // found and the box shows groupPosition instead.
        const QSignalBlocker blocker(cboGroup);
        cboGroup->setCurrentIndex(group != nullptr ? cboGroup->findText(group->Name) : groupPosition);
    }
    txtRecipe_Cooked_Weight->SetAsFloat(cookedWeight);
    txtRecipe_People->SetAsFloat(people);
    m_recipe.CookedWeight = cookedWeight;
    m_recipe.People = people;
    Recompute();
    panEditor->SetInstructions(m_recipe.Instructions);
    // When no picture can be shown, the one left from an earlier call must not stay.
    if (!ShowPictureFile(imgPicture, m_recipe.ImageFile)) {
        imgPicture->clear();
    }
    ShowIngredients();
    return true;
}

// The dietary page shows what the two calculations leave in m_recipe, so they come first. No
// number field is written here, which is why the fields' handlers can call this without setting
// each other off.
void TfrmRecipe::Recompute() {
    m_recipe.CalculateTotals();
    m_recipe.CalculateRatios();
    lblRecipeGrams->setText(QString::number(m_recipe.TotalWeight));
    panDietaryInformation->ShowRecipe(m_recipe);
    m_nutrientsPage->ShowRecipe(m_recipe);
}

void TfrmRecipe::ShowIngredients() {
    grdRecipeProducts->ShowIngredients(m_recipe.Ingredients);
}

void TfrmRecipe::ShowPage(int tag) {
    // Drawing is held back until both the selector and the page have changed, so they appear
    // together.
    setUpdatesEnabled(false);
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag);
    setUpdatesEnabled(true);
}

int TfrmRecipe::CurrentPage() const {
    return ntePages->currentIndex();
}

void TfrmRecipe::AddIngredient() {
    // A null ingredient asks for a new one. When the user gives up, neither the grid nor the flag
    // changes.
    if (EditIngredient(m_recipe, nullptr)) {
        ShowIngredients();
        Recompute();
        // Makes ValidateRecipe ask about the cooked weight, which may no longer fit the
        // ingredients.
        m_ingredientsChanged = true;
    }
}

void TfrmRecipe::EditCurrentIngredient() {
    const int index = grdRecipeProducts->CurrentIngredient();
    // Covers an empty grid and a grid without a current row, before the index is used on the list.
    if (index < 0 || index >= m_recipe.Ingredients.Count()) {
        return;
    }
    if (EditIngredient(m_recipe, &m_recipe.Ingredients.At(index))) {
        // An adjustment may have scaled the portions and the cooked weight.
        const int cookedWeight = m_recipe.CookedWeight;
        const int people = m_recipe.People;
        // Both numbers were copied first, because this call can already run a handler that writes
        // to m_recipe. Setting the field by code presses no key, so m_cookedWeightTyped stays as
        // it was.
        txtRecipe_Cooked_Weight->SetAsFloat(cookedWeight);
        txtRecipe_People->SetAsFloat(people);
        ShowIngredients();
        Recompute();
        m_ingredientsChanged = true;
    }
}

void TfrmRecipe::DeleteCurrentIngredient() {
    const int index = grdRecipeProducts->CurrentIngredient();
    if (index < 0 || index >= m_recipe.Ingredients.Count()) {
        return;
    }
    // The question names the ingredient; any reply but Yes leaves the recipe unchanged.
    const QString question = LanguageText(531).arg(m_recipe.Ingredients.At(index).Name);
    if (Confirm(question) != TReply::Yes) {
        return;
    }
    m_recipe.Ingredients.Delete(index);
    ShowIngredients();
    Recompute();
    m_ingredientsChanged = true;
}

// Checks the amounts, then the cooked weight, then the name, and stops at the first that fails or
// that the user wants to correct, with the focus on the control concerned. It is not a pure test:
// it can fill in the cooked weight, and it passes the name on by its address.
bool TfrmRecipe::ValidateRecipe() {
    QString error;
    TRecipeField field = TRecipeField::None;
    if (!m_recipe.CheckAmounts(&field, &error)) {
        Tell(error);
        ShowPage(PageIngredients);
        switch (field) {
        case TRecipeField::People:
            txtRecipe_People->setFocus();
            break;
        case TRecipeField::CookedWeight:
            txtRecipe_Cooked_Weight->setFocus();
            break;
        default:
            // An error that belongs to neither number field leads to the ingredients.
            grdRecipeProducts->setFocus();
            break;
        }
        return false;
    }
    if (m_recipe.CookedWeight == 0 && m_recipe.TotalWeight > 0) {
        // A cooked weight left at 0 becomes the weight of the ingredients: with 850 g of them the
        // field is set to 850, and its handler copies that into m_recipe. The comparison further
        // down then finds equal weights and asks nothing.
        txtRecipe_Cooked_Weight->SetAsFloat(m_recipe.TotalWeight);
    } else if (m_ingredientsChanged && !m_cookedWeightTyped &&
               Confirm(LanguageText(299), TDefaultButton::Yes, TMessageIcon::Information) == TReply::Yes) {
        // Yes means that the user wants to look at the cooked weight first, so the save ends here.
        // A digit typed into the field sets m_cookedWeightTyped, and the next save does not ask
        // again.
        ShowPage(PageIngredients);
        txtRecipe_Cooked_Weight->setFocus();
        return false;
    }
    // A dish heavier than its ingredients, such as 1200 g from 1000 g, is possible but unusual, so
    // it is a question with No as the default and not an error.
    if (m_recipe.CookedWeight > m_recipe.TotalWeight &&
        Confirm(LanguageText(174), TDefaultButton::No, TMessageIcon::Information) == TReply::No) {
        ShowPage(PageIngredients);
        txtRecipe_Cooked_Weight->setFocus();
        return false;
    }
    // The stored name and the Seq go along, so that the check can tell this recipe from the
    // others.
    const TNameVerdict name =
        CheckNameFree(m_data, TNameKind::Recipe, &m_recipe.Name, m_storedName, m_recipe.Seq, &error);
    if (name != TNameVerdict::Free) {
        // A name that could not be checked is reported as an error, a name that is refused only as
        // information. Neither is saved.
        Tell(error, name == TNameVerdict::ReadFailed ? TMessageIcon::Error : TMessageIcon::Information);
        txtRecipe_Name->setFocus();
        return false;
    }
    return true;
}

bool TfrmRecipe::StoreRecipe() {
    // The edited instructions enter m_recipe only here, as RTF in UTF-8 bytes, and the flag
    // records that form. Without these lines a save would miss what was typed.
    m_recipe.RtfInstructions = true;
    m_recipe.InstructionsStream = panEditor->Instructions().toUtf8();
    // SaveWatched gets the steps as functions and decides which to run: save with m_opened at
    // hand, load the stored recipe into the window again, which replaces the user's entries, or
    // clear Seq so that the recipe counts as a new one.
    return SaveWatched({m_storedName,
                        &m_opened,
                        [this](QString* error) {
                            return m_recipe.Save(m_data, error, TImageSave::FromImageFile, &m_opened);
                        },
                        [this] {
                            if (Prepare(m_recipe.Seq, m_groupPosition)) {
                                ShowsStoredAgain();
                            }
                        },
                        [this] { m_recipe.Seq = 0; },
                        {}});
}

void TfrmRecipe::SaveClicked() {
    // The recipe is stored only if it passed the checks. If either step fails, the window stays
    // open with its entries.
    if (!ValidateRecipe() || !StoreRecipe()) {
        return;
    }
    accept();
}

void TfrmRecipe::SaveAsClicked() {
    if (!ValidateRecipe()) {
        return;
    }
    // The recipe as a product: its values per 100 g, counted in grams, with its picture.
    TProduct product;
    product.SetValues(0, 0, m_recipe.GraphicExt, Currency::FromWhole(1), 0,
                      MeasureList().FindBySeq(MeasureGrams), m_recipe.CarboPer100g, m_recipe.FatPer100g,
                      m_recipe.ProteinPer100g, m_recipe.KcalPer100g, m_recipe.Name);
    product.ImageFile = m_recipe.ImageFile;
    // Each Recompute refreshes the totals of the nutrients page, so they belong to the same
    // amounts as the values per 100 g above.
    product.Nutrients.Values = CompleteNutrientsPer100g(m_nutrientsPage->Totals());
    QString newName;
    switch (SaveRecipeAs(m_recipe.Name, product, &newName)) {
    case SaveAsNewRecipe:
        m_recipe.Name = newName;
        // Seq 0 stands for a recipe that is not stored yet, so the save adds one under the new
        // name and leaves the opened recipe alone.
        m_recipe.Seq = 0;
        txtRecipe_Name->setText(newName);
        if (StoreRecipe()) {
            accept();
        }
        break;
    // Only the product is saved. The recipe's own changes are not, so the window stays open after
    // success as after failure.
    case SaveAsNewProduct: {
        QString error;
        if (!product.Save(m_data, &error)) {
            TellError(error);
            break;
        }
        // The product may belong to no table; the lookup then gives null and the second message is
        // used.
        const TProductTable* table = ProductTableList().FindBySeq(product.TableSeq);
        Tell(table != nullptr ? Caption("The product “%1” has been saved in the product table “%2”.",
                                        "Zapisano produkt „%1” w tabeli produktów „%2”.")
                                    .arg(product.Name, table->Name)
                              : Caption("The product “%1” has been saved, in no product table.",
                                        "Zapisano produkt „%1” poza tabelami produktów.")
                                    .arg(product.Name));
        break;
    }
    default:
        break;
    }
}

void TfrmRecipe::FullPage() {
    // The full page works on this copy, so the compact editor changes only after Save. Loading the
    // text starts its undo history afresh, so earlier steps cannot be undone afterwards.
    QString instructions = panEditor->Instructions();
    if (EditCookingInstructions(&instructions)) {
        panEditor->SetInstructions(instructions);
    }
}

void TfrmRecipe::GetPicture() {
    const QString file = ChoosePictureFile(imgPicture);
    // An empty name means that no file was chosen; the present picture then stays.
    if (!file.isEmpty()) {
        m_recipe.ImageFile = file;
        // suffix gives what follows the last dot, without the dot: "cake.large.jpg" is kept as
        // ".jpg".
        m_recipe.GraphicExt = QLatin1Char('.') + QFileInfo(file).suffix();
    }
}

bool TfrmRecipe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a printable character counts as typing. Arrow keys bring no text and Backspace a
        // control character, so neither sets the flag. The event is passed on in any case, so the
        // field still receives the key.
        if (watched == txtRecipe_Cooked_Weight && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            m_cookedWeightTyped = true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool EditRecipe(int seq, int groupPosition) {
    TfrmRecipe window(QApplication::activeWindow());
    // The window is shown only if Prepare succeeded, so the result is true only when it was
    // accepted after a save.
    return window.Prepare(seq, groupPosition) && window.exec() == QDialog::Accepted;
}
