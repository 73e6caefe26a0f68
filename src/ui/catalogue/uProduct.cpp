/*
 * Edits one product in a window of four pages built around m_product. Prepare fills the product
 * and the controls, from the data file or with a new product's defaults. After that, signal
 * handlers write what the user enters on the information and picture pages straight into
 * m_product, while the lists of measures and nutrients are read back when saving. SaveClicked
 * validates first and then saves through SaveWatched, with the stored name and the snapshot
 * m_opened taken at loading. Prepare has to be called before the window is shown, as EditProduct
 * does.
 */
#include "uProduct.h"

#include "TProductMeasuresPage.h"
#include "TProductNutrientsPage.h"
#include "base/Currency.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "model/NameCheck.h"
#include "model/TAppContext.h"
#include "model/TProductTable.h"
#include "ui/common/Messages.h"
#include "ui/common/TMeasureTypePages.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"
#include "ui/common/uDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// These numbers are both the band's selector tags and the pages' positions in ntePages. The band's
// order on screen is independent of them: Picture is added last to the band, yet it is page 1.
constexpr int PageInfo = 0;
constexpr int PagePicture = 1;
constexpr int PageMeasures = 2;
constexpr int PageNutrients = 3;

} // namespace

TfrmProduct::TfrmProduct(QWidget* parent) : TEditorDialog(parent), m_data(TAppContext::Current().Data()) {
    // A non-empty m_nutrientsUnread is the mark of a failed load and makes ValidateNutrients
    // refuse to save. A failure that brings no message gets "?", so that it cannot pass for
    // success.
    if (!m_nutrients.Load(m_data, &m_nutrientsUnread) && m_nutrientsUnread.isEmpty()) {
        m_nutrientsUnread = QStringLiteral("?");
    }
    BuildControls();
    SetCaptions();
    // Filled from the shared lists.
    TComboBoxTarget tables;
    ProductTableList().FillComboBox(tables);
    cboProductTable->addItems(tables.Items);
    // No table is chosen until Prepare picks one.
    cboProductTable->setCurrentIndex(-1);
    TComboBoxTarget measures;
    MeasureList().FillComboBoxFullNames(measures);
    {
        // Adding the first items to an empty combo box makes one current and emits
        // currentIndexChanged. Unblocked, that would run MeasureChanged and give the product the
        // first measure of the list before Prepare has chosen one.
        const QSignalBlocker blocker(cboMeasure);
        cboMeasure->addItems(measures.Items);
        cboMeasure->setCurrentIndex(-1);
    }
    ShowPage(PageInfo);
}

void TfrmProduct::BuildControls() {
    setObjectName(QStringLiteral("frmProduct"));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdDietaryInformation", PageInfo);
    m_band->AddSelector("cmdMeasures", PageMeasures);
    m_band->AddSelector("cmdNutrients", PageNutrients);
    m_band->AddSelector("cmdPicture", PagePicture);
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmProduct::ShowPage);

    lblProductName = MakeLabel(this, "lblProductName");
    txtProduct_Name = new QLineEdit(this);
    txtProduct_Name->setObjectName(QStringLiteral("txtProduct_Name"));
    txtProduct_Name->setMaxLength(MaxNameLength);
    lblProductName->setBuddy(txtProduct_Name);
    // textChanged fires for setText as well as for typing, so m_product.Name follows whatever the
    // edit shows. A maximum length shorter than a loaded name would therefore shorten the
    // product's name too, which is why Prepare raises the limit before it sets the text.
    connect(txtProduct_Name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_product.Name = text; });
    lblProductHint = MakeLabel(this, "lblProductHint");
    lblProductHint->setWordWrap(true);
    lblProductDescription = MakeLabel(this, "lblProductDescription");
    lblProductDescription->setWordWrap(true);
    lblProductDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Dietary information page.
    auto* pageInfo = new QWidget;
    pageInfo->setObjectName(QStringLiteral("pageInfo"));
    lblProductGroup = MakeLabel(pageInfo, "lblProductGroup");
    cboProductTable = new TPxComboBox(pageInfo);
    cboProductTable->setObjectName(QStringLiteral("cboProductTable"));
    cboProductTable->SetAutoSearch(true);
    cboProductTable->SetClearOnExit(true);
    connect(cboProductTable, &TPxComboBox::Locate, this, &TfrmProduct::ProductTableLocate);
    connect(cboProductTable, &TPxComboBox::Exit, this, &TfrmProduct::ProductTableExit);
    lblProductMeasure = MakeLabel(pageInfo, "lblProductMeasure");
    cboMeasure = new QComboBox(pageInfo);
    cboMeasure->setObjectName(QStringLiteral("cboMeasure"));
    cboMeasure->setMaxVisibleItems(10);
    connect(cboMeasure, &QComboBox::currentIndexChanged, this, &TfrmProduct::MeasureChanged);

    nteMeasures = new TMeasureTypePages(m_product, {"lblEachWeights", "lblEachGrams", "lbl100ml", "lblGrams"},
                                        pageInfo);

    lblDietaryInformation = MakeLabel(pageInfo, "lblDietaryInformation");
    QFont bold = lblDietaryInformation->font();
    bold.setBold(true);
    lblDietaryInformation->setFont(bold);
    lblProtein = MakeLabel(pageInfo, "lblProtein");
    lblFat = MakeLabel(pageInfo, "lblFat");
    lblCarbo = MakeLabel(pageInfo, "lblCarbo");
    lblProduct = MakeLabel(pageInfo, "lblProduct");
    panPer100Grams = MakeLabel(pageInfo, "panPer100Grams");
    panProportions = MakeLabel(pageInfo, "panProportions");
    txtProduct_Protein = MakeNumberEdit(pageInfo, "txtProduct_Protein", "0.##");
    txtProduct_Fat = MakeNumberEdit(pageInfo, "txtProduct_Fat", "0.##");
    txtProduct_Carbo = MakeNumberEdit(pageInfo, "txtProduct_Carbo", "0.##");
    txtProduct_Kcal = MakeNumberEdit(pageInfo, "txtProduct_Kcal", "0.");
    // Only what the user types changes the product: a value shown rounded stays as stored.
    const std::pair<TPxNumEdit*, Currency TProduct::*> nutrients[] = {
        {txtProduct_Protein, &TProduct::ProteinPer100g},
        {txtProduct_Fat, &TProduct::FatPer100g},
        {txtProduct_Carbo, &TProduct::CarboPer100g}};
    // textEdited is not emitted when a value is set by code, so Prepare can fill the edits without
    // starting a new calculation. The pointer to member lets one loop tie each edit to its own
    // field.
    for (const auto& [edit, nutrient] : nutrients) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit, nutrient] { NutrientChanged(m_product.*nutrient, edit); });
    }
    // Energy typed here replaces the computed one and stays until protein, fat or carbohydrate is
    // edited, when NutrientChanged computes it again. The product keeps kcal whatever unit is
    // displayed.
    connect(txtProduct_Kcal, &QLineEdit::textEdited, this, [this] {
        m_product.KcalPer100g = static_cast<double>(DisplayToKcal(txtProduct_Kcal->AsFloat()));
    });
    lblProduct_Protein_Ratio = MakeLabel(pageInfo, "lblProduct_Protein_Ratio");
    lblProduct_Fat_Ratio = MakeLabel(pageInfo, "lblProduct_Fat_Ratio");
    lblProduct_Carbo_Ratio = MakeLabel(pageInfo, "lblProduct_Carbo_Ratio");

    auto* info = new QGridLayout(pageInfo);
    info->addWidget(lblProductGroup, 0, 0);
    info->addWidget(cboProductTable, 0, 1, 1, 4);
    info->addWidget(lblProductMeasure, 1, 0);
    info->addWidget(cboMeasure, 1, 1, 1, 4);
    info->addWidget(nteMeasures, 2, 1, 1, 4);
    info->setRowMinimumHeight(3, fontMetrics().height());
    info->addWidget(lblDietaryInformation, 4, 0, 1, 5);
    const QList<QLabel*> heads = {lblProtein, lblFat, lblCarbo, lblProduct};
    // Column 0 holds the row titles, so item i goes to column i + 1 in the rows of headings,
    // amounts and ratios: fat, at index 1, stands in column 2 of all three. There are three ratios
    // for four headings, so the place below the energy stays empty.
    for (int column = 0; column < heads.size(); ++column) {
        heads.at(column)->setAlignment(Qt::AlignCenter);
        info->addWidget(heads.at(column), 5, column + 1);
    }
    info->addWidget(panPer100Grams, 6, 0);
    const QList<TPxNumEdit*> values = {txtProduct_Protein, txtProduct_Fat, txtProduct_Carbo, txtProduct_Kcal};
    for (int column = 0; column < values.size(); ++column) {
        info->addWidget(values.at(column), 6, column + 1);
    }
    info->addWidget(panProportions, 7, 0);
    const QList<QLabel*> ratios = {lblProduct_Protein_Ratio, lblProduct_Fat_Ratio, lblProduct_Carbo_Ratio};
    for (int column = 0; column < ratios.size(); ++column) {
        ratios.at(column)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        info->addWidget(ratios.at(column), 7, column + 1);
    }
    info->addWidget(lblProductDescription, 8, 0, 1, 5);
    lblBoughtBy = MakeLabel(pageInfo, "lblBoughtBy");
    cboBoughtBy = new QComboBox(pageInfo);
    cboBoughtBy->setObjectName(QStringLiteral("cboBoughtBy"));
    // activated comes only from the user's own choice. ShowBuying clears and refills this box;
    // with currentIndexChanged the clearing would pass -1, which max turns into 0, and the
    // product's BoughtBy would be lost before it was shown.
    connect(cboBoughtBy, &QComboBox::activated, this,
            [this](int index) { m_product.BoughtBy = std::max(index, 0); });
    lblPackSize = MakeLabel(pageInfo, "lblPackSize");
    txtPackSize = MakeNumberEdit(pageInfo, "txtPackSize", "0.##");
    connect(txtPackSize, &QLineEdit::textEdited, this, [this] {
        // A negative size is taken as 0: typing -3 stores 0. The explicit long double lets
        // std::max accept AsFloat() and the literal together.
        m_product.PackSize = Currency::FromValue(std::max<long double>(txtPackSize->AsFloat(), 0));
    });
    chkNotBought = new QCheckBox(pageInfo);
    chkNotBought->setObjectName(QStringLiteral("chkNotBought"));
    connect(chkNotBought, &QCheckBox::toggled, this, [this](bool on) { m_product.NotBought = on; });
    info->addWidget(lblBoughtBy, 9, 0);
    info->addWidget(cboBoughtBy, 9, 1, 1, 2);
    info->addWidget(lblPackSize, 9, 3);
    info->addWidget(txtPackSize, 9, 4);
    info->addWidget(chkNotBought, 10, 1, 1, 4);
    info->setColumnStretch(5, 1);
    info->setRowStretch(11, 1);

    // Picture page.
    auto* pagePicture = new QWidget;
    pagePicture->setObjectName(QStringLiteral("pagePicture"));
    imgProduct_Picture = MakeLabel(pagePicture, "imgProduct_Picture");
    imgProduct_Picture->setFrameShape(QFrame::StyledPanel);
    imgProduct_Picture->setAlignment(Qt::AlignCenter);
    imgProduct_Picture->setMinimumSize(fontMetrics().height() * 14, fontMetrics().height() * 10);
    cmdGetPicture = MakeFlatButton(pagePicture, "cmdGetPicture");
    cmdClear = MakeFlatButton(pagePicture, "cmdClear");
    connect(cmdGetPicture, &QAbstractButton::clicked, this, &TfrmProduct::GetPicture);
    connect(cmdClear, &QAbstractButton::clicked, this, &TfrmProduct::ClearPicture);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch();
    pictureButtons->addWidget(cmdGetPicture);
    pictureButtons->addWidget(cmdClear);
    auto* picture = new QVBoxLayout(pagePicture);
    picture->addWidget(imgProduct_Picture, 1);
    picture->addLayout(pictureButtons);

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    // Pages have to be added in the order of the Page constants (information 0, picture 1,
    // measures 2, nutrients 3), because ShowPage passes its tag to setCurrentIndex.
    ntePages->addWidget(pageInfo);
    ntePages->addWidget(pagePicture);
    m_measuresPage = new TProductMeasuresPage(m_product, ntePages);
    ntePages->addWidget(m_measuresPage);
    m_nutrientsPage = new TProductNutrientsPage(m_nutrients, ntePages);
    ntePages->addWidget(m_nutrientsPage);

    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmProduct::SaveClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    LayOutBandWindow(this, m_band, lblProductName, txtProduct_Name, lblProductHint, ntePages, buttons);
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 30);
}

void TfrmProduct::SetCaptions() {
    setWindowTitle(LanguageTextPlain(109));
    m_band->Selector(PageInfo)->SetCaption(LanguageText(20));
    m_band->Selector(PagePicture)->SetCaption(LanguageText(21));
    m_band->Selector(PageMeasures)->SetCaption(Caption("&Measures", "&Miary"));
    m_measuresPage->SetCaptions();
    m_band->Selector(PageNutrients)->SetCaption(Caption("&Nutrients", "&Skład szczegółowy"));
    m_nutrientsPage->SetCaptions();
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblProductName, 22},    {lblProductGroup, 23},
                  {lblProductMeasure, 24}, {panPer100Grams, 27},
                  {lblProtein, 17},        {lblFat, 18},
                  {lblCarbo, 19},          {panProportions, 33},
                  {lblProductHint, 108},   {lblDietaryInformation, 280}};
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    lblProduct->setText(EnergyUnitText());
    nteMeasures->SetCaptions();
    cmdGetPicture->SetCaption(LanguageText(110));
    cmdClear->SetCaption(LanguageText(2));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
    ShowDescription();
    ShowBuying();
}

void TfrmProduct::ShowBuying() {
    lblBoughtBy->setText(Caption("Bought by", "Kupowany na"));
    lblPackSize->setText(Caption("Pack size (pieces, g or mL)", "Opakowanie (szt., g lub mL)"));
    chkNotBought->setText(
        Caption("Needs no buying (such as tap water)", "Nie trzeba kupować (np. woda z kranu)"));
    // Prepare calls this again after the constructor has, so the old entries have to go first or
    // they would be listed twice.
    cboBoughtBy->clear();
    // In the order of the measure types, after the choice that follows the product's own measure.
    cboBoughtBy->addItems({Caption("as its measure says", "jak mówi jego miara"), Caption("pieces", "sztuki"),
                           Caption("weight", "wagę"), Caption("volume", "objętość")});
    // A stored number outside 0 to 3 shows as the nearest choice (7 as volume, -1 as the product's
    // own measure), and m_product.BoughtBy keeps it until the user picks an entry.
    cboBoughtBy->setCurrentIndex(std::clamp(m_product.BoughtBy, 0, 3));
    txtPackSize->SetAsFloat(m_product.PackSize.Value());
    chkNotBought->setChecked(m_product.NotBought);
}

void TfrmProduct::ShowDescription() {
    txtProduct_Name->setToolTip(m_product.Description);
    lblProductDescription->setText(
        Caption("Full description: %1", "Pełny opis: %1").arg(m_product.Description));
    lblProductDescription->setVisible(!m_product.Description.isEmpty());
}

// With seq below 1 this sets up a new product, otherwise it loads the stored one into m_product
// and the controls. A stored product whose picture cannot be extracted ends in
// RefuseUnreadablePicture, whose result tells the caller whether to go on. SaveClicked can call it
// again to reload the product, so it has to cope with controls already filled.
bool TfrmProduct::Prepare(int seq, int tablePosition) {
    m_tablePosition = tablePosition;
    if (seq < 1) {
        // The caller's table comes first; without one (-1) the first table is taken, and with no
        // tables nothing is chosen.
        cboProductTable->setCurrentIndex(tablePosition >= 0 ? tablePosition
                                                            : (cboProductTable->count() > 0 ? 0 : -1));
        // A new product is weighed in grams, whatever the order of the measures' names.
        const TMeasure* grams = MeasureList().FindBySeq(MeasureGrams);
        const int gramsIndex = grams != nullptr ? cboMeasure->findText(grams->FullName()) : -1;
        cboMeasure->setCurrentIndex(gramsIndex >= 0 ? gramsIndex : (cboMeasure->count() > 0 ? 0 : -1));
        ProductTableLocate();
        MeasureChanged();
        for (TPxNumEdit* edit : {nteMeasures->EachGrams(), nteMeasures->SpecificGravity(), txtProduct_Protein,
                                 txtProduct_Fat, txtProduct_Carbo, txtProduct_Kcal}) {
            edit->setText(FormatNumEditValue(0, edit->DisplayFormat()));
        }
    } else {
        // The snapshot is taken before the load. If the rows change in between, it is older than
        // the values shown, so the change can still be noticed at saving; the other order would
        // hide it.
        m_opened = ProductRows(m_data, seq);
        m_opened.Take();
        m_product.Load(m_data, seq);
        if (!m_product.ExtractImage(m_data)) {
            return RefuseUnreadablePicture(m_product.Name);
        }
        // CalculateKcal is not called here, so the stored energy is kept even where it differs
        // from what the amounts would give.
        m_product.CalculateRatios();
        ShowRatios();
        m_measuresPage->ShowMeasures();
        m_nutrientsPage->ShowValues(m_product.Nutrients.Values);
        m_storedName = m_product.Name;
        // A longer stored name is shown whole, so that saving it unchanged keeps it.
        txtProduct_Name->setMaxLength(std::max(MaxNameLength, static_cast<int>(m_storedName.size())));
        txtProduct_Name->setText(m_product.Name);
        ShowDescription();
        ShowBuying();
        const TProductTable* table = ProductTableList().FindBySeq(m_product.TableSeq);
        cboProductTable->setCurrentIndex(table != nullptr ? cboProductTable->findText(table->Name)
                                                          : tablePosition);
        cboMeasure->setCurrentIndex(cboMeasure->findText(m_product.Measure.FullName()));
        // setCurrentIndex emits nothing when the index stays the same, as it can on a reload, so
        // the measure's type is brought up directly.
        MeasureChanged();
        nteMeasures->ShowProduct();
        txtProduct_Protein->SetAsFloat(m_product.ProteinPer100g.Value());
        txtProduct_Fat->SetAsFloat(m_product.FatPer100g.Value());
        txtProduct_Carbo->SetAsFloat(m_product.CarboPer100g.Value());
        // A picture left from an earlier load is removed when this one cannot be shown.
        if (!ShowPictureFile(imgProduct_Picture, m_product.ImageFile)) {
            imgProduct_Picture->clear();
        }
    }
    return true;
}

// Calculates nothing: the ratios have to be up to date beforehand, and the energy goes through
// KcalToDisplay because the product holds kcal.
void TfrmProduct::ShowRatios() {
    txtProduct_Kcal->SetAsFloat(KcalToDisplay(m_product.KcalPer100g));
    lblProduct_Protein_Ratio->setText(FormatFigure(m_product.ProteinRatio, TFigure::Proportion));
    lblProduct_Fat_Ratio->setText(FormatFigure(m_product.FatRatio, TFigure::Proportion));
    lblProduct_Carbo_Ratio->setText(FormatFigure(m_product.CarboRatio, TFigure::Proportion));
}

// The order is fixed: the amount goes into the product, the ratios and energy are computed from
// it, ShowRatios writes the energy into its edit, and the last step reads it back from there. With
// kcal on display, 123.4 computed is shown as 123 and kept as 123. Reading the edit before
// ShowRatios would keep the previous energy.
void TfrmProduct::NutrientChanged(Currency& nutrient, const TPxNumEdit* edit) {
    nutrient = Currency::FromValue(edit->AsFloat());
    m_product.CalculateRatios();
    m_product.CalculateKcal();
    ShowRatios();
    // The energy computed is kept as shown, in whole units of the display.
    m_product.KcalPer100g = static_cast<double>(DisplayToKcal(txtProduct_Kcal->AsFloat()));
}

// A text that matches no measure leaves both the product's measure and the visible type page as
// they were.
void TfrmProduct::MeasureChanged() {
    const TMeasure* measure = MeasureList().FindByFullName(cboMeasure->currentText());
    if (measure != nullptr) {
        m_product.Measure.Assign(measure);
        nteMeasures->ShowType(measure->MeasureType);
    }
}

// Takes over the table once the text names one. An unfinished or unknown text keeps the last Seq,
// and ProductTableExit sets 0 when the box is left with nothing chosen.
void TfrmProduct::ProductTableLocate() {
    const TProductTable* table = ProductTableList().FindByName(cboProductTable->currentText());
    if (table != nullptr) {
        m_product.TableSeq = table->Seq;
    }
}

void TfrmProduct::ProductTableExit() {
    if (cboProductTable->currentIndex() < 0 || cboProductTable->currentText().isEmpty()) {
        m_product.TableSeq = 0;
    }
}

void TfrmProduct::ShowPage(int tag) {
    setUpdatesEnabled(false);
    // The weights of a piece and of 100 ml stand on two pages: the one shown shows what the other took.
    if (tag == PageMeasures) {
        m_measuresPage->ShowWeights();
    } else if (tag == PageInfo) {
        nteMeasures->ShowProduct();
    }
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag);
    setUpdatesEnabled(true);
}

int TfrmProduct::CurrentPage() const {
    return ntePages->currentIndex();
}

void TfrmProduct::GetPicture() {
    const QString file = ChoosePictureFile(imgProduct_Picture);
    // An empty name means no file was chosen, and the current picture stays. The extension is kept
    // with its dot: apple.png gives .png, and a name with two dots gives the part after the last.
    if (!file.isEmpty()) {
        m_product.ImageFile = file;
        m_product.GraphicExt = QLatin1Char('.') + QFileInfo(file).suffix();
    }
}

void TfrmProduct::ClearPicture() {
    imgProduct_Picture->clear();
    m_product.ImageFile.clear();
    m_product.GraphicExt.clear();
}

// Checks the name, the measure, the values, the measures page and the nutrients page in that order
// and stops at the first refusal, so the user gets one message at a time. The last two checks also
// copy their pages' contents into m_product, so Save must not run without them.
bool TfrmProduct::ValidateProduct() {
    const auto refuse = [this](const QString& message, QWidget* focus,
                               TMessageIcon icon = TMessageIcon::Information) {
        Tell(message, icon);
        // The page comes first because an edit on a hidden page cannot hold the focus, and the
        // user may have pressed Save on another page.
        ShowPage(PageInfo);
        focus->setFocus();
        return false;
    };
    QString error;
    const TNameVerdict name =
        CheckNameFree(m_data, TNameKind::Product, &m_product.Name, m_storedName, m_product.Seq, &error);
    if (name != TNameVerdict::Free) {
        return refuse(error, txtProduct_Name,
                      name == TNameVerdict::ReadFailed ? TMessageIcon::Error : TMessageIcon::Information);
    }
    // A product of no known measure could be listed nowhere.
    if (MeasureList().FindBySeq(m_product.Measure.Seq) == nullptr) {
        return refuse(LanguageText(167), cboMeasure);
    }
    TProductField field = TProductField::None;
    if (!m_product.CheckValues(&field, &error)) {
        const std::pair<TProductField, QWidget*> edits[] = {
            {TProductField::Protein, txtProduct_Protein},
            {TProductField::Fat, txtProduct_Fat},
            {TProductField::Carbo, txtProduct_Carbo},
            {TProductField::Kcal, txtProduct_Kcal},
            {TProductField::EachGrams, nteMeasures->EachGrams()},
            {TProductField::SpecificGravity, nteMeasures->SpecificGravity()}};
        QWidget* focus = txtProduct_Name;
        for (const auto& [at, edit] : edits) {
            if (at == field) {
                focus = edit;
            }
        }
        return refuse(error, focus);
    }
    return ValidateMeasures() && ValidateNutrients();
}

bool TfrmProduct::ValidateMeasures() {
    QString error;
    int row = -1;
    // Check works on the measures that Read has just put into the product. Read reports no row, so
    // when it fails row is still -1.
    if (m_measuresPage->Read(&m_product.Measures, &error) && m_product.Measures.Check(&error, &row)) {
        return true;
    }
    Tell(error);
    ShowPage(PageMeasures);
    m_measuresPage->FocusRow(row);
    return false;
}

bool TfrmProduct::ValidateNutrients() {
    QString error;
    // Without the definitions the page shows nothing, and saving would take the stored values away.
    if (!m_nutrientsUnread.isEmpty()) {
        error = Caption("The nutrients of the data file could not be read (%1), so the product is not saved: "
                        "its stored nutrients would be lost.",
                        "Nie udało się odczytać składników odżywczych z pliku danych (%1), więc produkt nie "
                        "zostanie zapisany: jego zapisane składniki odżywcze przepadłyby.")
                    .arg(m_nutrientsUnread);
        TellError(error);
        return false;
    }
    int row = -1;
    if (m_nutrientsPage->Read(&m_product.Nutrients.Values, &error, &row)) {
        return true;
    }
    Tell(error);
    ShowPage(PageNutrients);
    m_nutrientsPage->FocusRow(row);
    return false;
}

void TfrmProduct::SaveClicked() {
    if (!ValidateProduct()) {
        return;
    }
    // SaveWatched gets the save, the reload and a step that sets Seq to 0, the number of a product
    // not stored yet. m_storedName and m_opened go in as the state last read.
    const bool saved =
        SaveWatched({m_storedName,
                     &m_opened,
                     [this](QString* error) { return m_product.Save(m_data, error, &m_opened); },
                     [this] {
                         if (Prepare(m_product.Seq, m_tablePosition)) {
                             ShowsStoredAgain();
                         }
                     },
                     [this] { m_product.Seq = 0; },
                     {}});
    if (saved) {
        accept();
    }
}

bool EditProduct(int seq, int tablePosition) {
    TfrmProduct window(QApplication::activeWindow());
    // The && keeps the window from opening when Prepare refuses; false is returned then, just as
    // for a cancelled edit.
    return window.Prepare(seq, tablePosition) && window.exec() == QDialog::Accepted;
}
