/*
 * Asks whether a recipe is to be saved under a new name as a recipe or as a product, and hands the
 * answer back without storing anything itself. Each choice has its page, and the page in view when
 * Save is clicked decides both which checks run and which result SaveRecipeAs returns. The fields
 * write into m_newRecipeName and m_product as they change, so the checks read those members and
 * not the controls. The constructor fills the boxes first and shows the names and the first page
 * last.
 */
#include "uSaveRecipeAs.h"

#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "model/TAppContext.h"
#include "model/TProductTable.h"
#include "ui/common/Messages.h"
#include "ui/common/TMeasureTypePages.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These numbers serve as band tags and as indexes in ntePages, so the pages must be added in this
// order. SaveRecipeAs also derives its result from them.
constexpr int PageRecipe = 0;
constexpr int PageProduct = 1;

QLineEdit* MakeName(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(MaxNameLength);
    return edit;
}

// Shows a name whole, even one longer than a new name may be: the check on saving says so.
void ShowName(QLineEdit* edit, const QString& name) {
    // The limit goes up before the text goes in, because QLineEdit cuts off what exceeds it. A
    // name that fits leaves the limit at MaxNameLength.
    edit->setMaxLength(std::max(MaxNameLength, static_cast<int>(name.size())));
    edit->setText(name);
}

} // namespace

TfrmSaveRecipeAs::TfrmSaveRecipeAs(const QString& recipeName, TProduct& product, QWidget* parent)
    : QDialog(parent), m_data(TAppContext::Current().Data()), m_product(product),
      m_newRecipeName(recipeName) {
    BuildControls();
    SetCaptions();
    AddButtonKeys(this);
    TComboBoxTarget tables;
    ProductTableList().FillComboBox(tables);
    cboProductTable->addItems(tables.Items);
    TComboBoxTarget measures;
    MeasureList().FillComboBoxFullNames(measures);
    {
        // Filling an empty box selects item 0 and would run MeasureChanged, which would overwrite
        // the product's prepared measure before it is looked up below.
        const QSignalBlocker blocker(cboMeasure);
        cboMeasure->addItems(measures.Items);
    }
    // The new product goes into the first product table unless the user picks another (or clears the box);
    // the measure box shows the prepared product's measure.
    cboProductTable->setCurrentIndex(tables.Items.isEmpty() ? -1 : 0);
    // A TableSeq of 0 stands for no product table. The Exit handler writes the same value when the
    // box is left without a choice.
    m_product.TableSeq =
        tables.Items.isEmpty() ? 0 : ProductTableList().FindByName(tables.Items.first())->Seq;
    cboMeasure->setCurrentIndex(cboMeasure->findText(m_product.Measure.FullName()));
    // Called directly because the box already stands on item 0 after filling: if the prepared
    // measure is the first one, setCurrentIndex changes nothing and sends no signal.
    MeasureChanged();
    nteMeasures->ShowProduct();
    ShowName(txtRecipe_Name, recipeName);
    // Both names start as the recipe's own. The textChanged handler passes this one on to
    // m_product.Name.
    ShowName(txtProduct_Name, recipeName);
    ShowPage(PageRecipe);
}

void TfrmSaveRecipeAs::BuildControls() {
    setObjectName(QStringLiteral("frmSaveRecipeAs"));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdSaveAsRecipe", PageRecipe);
    m_band->AddSelector("cmdSaveAsProduct", PageProduct);
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmSaveRecipeAs::ShowPage);
    lblHint = MakeLabel(this, "lblHint");
    lblHint->setWordWrap(true);

    auto* recipePage = new QWidget;
    recipePage->setObjectName(QStringLiteral("pagePicture"));
    lblRecipeName = MakeLabel(recipePage, "lblRecipeName");
    txtRecipe_Name = MakeName(recipePage, "txtRecipe_Name");
    connect(txtRecipe_Name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_newRecipeName = text; });
    auto* recipe = new QGridLayout(recipePage);
    recipe->addWidget(lblRecipeName, 0, 0);
    recipe->addWidget(txtRecipe_Name, 0, 1);
    recipe->setRowStretch(1, 1);

    auto* productPage = new QWidget;
    productPage->setObjectName(QStringLiteral("pageInfo"));
    lblProductName = MakeLabel(productPage, "lblProductName");
    txtProduct_Name = MakeName(productPage, "txtProduct_Name");
    connect(txtProduct_Name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_product.Name = text; });
    lblProductGroup = MakeLabel(productPage, "lblProductGroup");
    cboProductTable = new TPxComboBox(productPage);
    cboProductTable->setObjectName(QStringLiteral("cboProductTable"));
    cboProductTable->SetAutoSearch(true);
    cboProductTable->SetClearOnExit(true);
    // A text that matches no product table leaves TableSeq as it was; going back to no table is
    // left to the Exit handler.
    connect(cboProductTable, &TPxComboBox::Locate, this, [this] {
        if (const TProductTable* table = ProductTableList().FindByName(cboProductTable->currentText())) {
            m_product.TableSeq = table->Seq;
        }
    });
    connect(cboProductTable, &TPxComboBox::Exit, this, [this] {
        if (cboProductTable->currentIndex() < 0) {
            m_product.TableSeq = 0;
        }
    });
    lblMeasure = MakeLabel(productPage, "lblMeasure");
    cboMeasure = new QComboBox(productPage);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &TfrmSaveRecipeAs::MeasureChanged);
    // Works on the same m_product as the other fields of this page, so CheckValues later sees the
    // values entered here.
    nteMeasures = new TMeasureTypePages(m_product, {"lblEach", "lblGrams", "lbl100", "lbl100g"}, productPage);
    auto* product = new QGridLayout(productPage);
    product->addWidget(lblProductName, 0, 0);
    product->addWidget(txtProduct_Name, 0, 1);
    product->addWidget(lblProductGroup, 1, 0);
    product->addWidget(cboProductTable, 1, 1);
    product->addWidget(lblMeasure, 2, 0);
    product->addWidget(cboMeasure, 2, 1);
    product->addWidget(nteMeasures, 3, 1);
    product->setRowStretch(4, 1);

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    ntePages->addWidget(recipePage);
    ntePages->addWidget(productPage);

    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmSaveRecipeAs::SaveClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    LayOutBandWindow(this, m_band, nullptr, nullptr, lblHint, ntePages, buttons);
    resize(fontMetrics().averageCharWidth() * 84, fontMetrics().height() * 22);
}

void TfrmSaveRecipeAs::SetCaptions() {
    setWindowTitle(LanguageTextPlain(269));
    m_band->Selector(PageRecipe)->SetCaption(LanguageText(270));
    m_band->Selector(PageProduct)->SetCaption(LanguageText(271));
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {
        {lblHint, 272}, {lblRecipeName, 273}, {lblProductName, 274}, {lblProductGroup, 23}, {lblMeasure, 24},
    };
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    nteMeasures->SetCaptions();
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

// Runs from the box's signal and once from the constructor. A text that matches no measure leaves
// both the product's measure and the visible page unchanged.
void TfrmSaveRecipeAs::MeasureChanged() {
    if (const TMeasure* measure = MeasureList().FindByFullName(cboMeasure->currentText())) {
        m_product.Measure.Assign(measure);
        nteMeasures->ShowType(measure->MeasureType);
    }
}

void TfrmSaveRecipeAs::ShowPage(int tag) {
    // Painting is held back so that the band and the page change together on screen.
    setUpdatesEnabled(false);
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag);
    setUpdatesEnabled(true);
}

int TfrmSaveRecipeAs::CurrentPage() const {
    return ntePages->currentIndex();
}

// Returns false in every case, so that a check can tell the user, set the focus and fail in a
// single return statement.
bool TfrmSaveRecipeAs::Refuse(const QString& message, QWidget* focus, TMessageIcon icon) {
    Tell(message, icon);
    focus->setFocus();
    return false;
}

bool TfrmSaveRecipeAs::CheckNewName(TNameKind kind, QString* name, QLineEdit* edit) {
    QString error;
    const TNameVerdict verdict = CheckNameFree(m_data, kind, name, QString(), 0, &error);
    // Refuse runs only when the name is not free, and its false becomes the result. A failed read
    // shows the error icon, while a name that was refused shows the information icon.
    return verdict == TNameVerdict::Free ||
           Refuse(error, edit,
                  verdict == TNameVerdict::ReadFailed ? TMessageIcon::Error : TMessageIcon::Information);
}

bool TfrmSaveRecipeAs::ValidateNewRecipe() {
    // The recipe being edited counts too: a new recipe needs a new name.
    return CheckNewName(TNameKind::Recipe, &m_newRecipeName, txtRecipe_Name);
}

// The name comes first, then the measure, then the values; the first failure ends the check with
// the focus on the control concerned.
bool TfrmSaveRecipeAs::ValidateNewProduct() {
    if (!CheckNewName(TNameKind::Product, &m_product.Name, txtProduct_Name)) {
        return false;
    }
    QString error;
    // Looks at the measure stored in the product, not at the box, since MeasureChanged can leave
    // the stored one in place when the box matches nothing.
    if (MeasureList().FindBySeq(m_product.Measure.Seq) == nullptr) {
        return Refuse(LanguageText(167), cboMeasure);
    }
    TProductField field = TProductField::None;
    if (!m_product.CheckValues(&field, &error)) {
        // CheckValues names the field at fault, and that picks the control to focus. A fault in
        // any other field goes to the product name. The cast makes the whole expression a QWidget
        // pointer.
        return Refuse(error, field == TProductField::EachGrams ? nteMeasures->EachGrams()
                             : field == TProductField::SpecificGravity
                                 ? nteMeasures->SpecificGravity()
                                 : static_cast<QWidget*>(txtProduct_Name));
    }
    return true;
}

void TfrmSaveRecipeAs::SaveClicked() {
    // Only the page in view is checked, so an unusable product name does not stop a save as
    // recipe, nor the other way round.
    if (CurrentPage() == PageRecipe ? ValidateNewRecipe() : ValidateNewProduct()) {
        accept();
    }
}

// On cancel newRecipeName is not written. Otherwise it is filled for both choices, so the caller
// has to go by the returned number, and the pointer must not be null.
int SaveRecipeAs(const QString& recipeName, TProduct& product, QString* newRecipeName) {
    TfrmSaveRecipeAs window(recipeName, product, QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted) {
        return SaveAsCancelled;
    }
    *newRecipeName = window.NewRecipeName();
    // The window object still exists after exec, so its page can be read: page 0 gives 1 for a
    // recipe, page 1 gives 2 for a product.
    return window.CurrentPage() + 1;
}
