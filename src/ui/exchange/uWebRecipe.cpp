/*
 * Turns a recipe from a web address, a saved page or pasted text into a draft that the user checks
 * and saves. The three sources each produce a TWebRecipe and meet in Review, which matches the
 * ingredients to products, replaces m_draft and fills the controls. From then on the buttons
 * change m_draft and ShowLines redraws from it, while TakeFields copies the edited fields back
 * before the nutrition is worked out or the recipe saved. Fetching is asynchronous: one fetcher
 * loads the page and then its picture, and m_fetchingPicture tells which of them has just
 * finished.
 */
#include "uWebRecipe.h"

#include "WebRecipeReview.h"
#include "base/DialogHooks.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "exchange/PageFetch.h"
#include "exchange/RecipePage.h"
#include "model/InputLimits.h"
#include "model/PictureFile.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"
#include "ui/common/Messages.h"
#include "ui/common/TItemChooser.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TfrmWebRecipe::TfrmWebRecipe(TfrmData& data, const TMeasureList& measures, const TGroupList& groups,
                             QWidget* parent)
    : QDialog(parent), m_data(data), m_measures(measures), m_groups(groups),
      m_fetcher(new TPageFetcher(this)) {
    setObjectName(QStringLiteral("frmWebRecipe"));
    BuildControls();
    SetCaptions();
    connect(m_fetcher, &TPageFetcher::Progress, this, [this](qint64 received, qint64 total) {
        // Progress is scaled to 0..1000 because byte counts are 64-bit and the bar takes an int:
        // 300000 of 1200000 bytes gives 250. With an unknown total the maximum is 0, which
        // together with the minimum of 0 makes the bar show a busy state, and the division by
        // total is avoided.
        barFetch->setMaximum(total > 0 ? 1000 : 0);
        barFetch->setValue(total > 0 ? static_cast<int>(received * 1000 / total) : 0);
    });
    connect(m_fetcher, &TPageFetcher::Finished, this, [this](bool ok, const QString& error) {
        // Both downloads end in this one signal, so the flag must be set correctly before each
        // Start; otherwise picture bytes would be read as a page, or the reverse.
        if (m_fetchingPicture) {
            PictureFetched(ok);
        } else {
            PageFetched(ok, error);
        }
    });
}

TfrmWebRecipe::~TfrmWebRecipe() = default;

void TfrmWebRecipe::BuildControls() {
    lblAddress = MakeLabel(this, "lblAddress");
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    lblAddress->setBuddy(txtAddress);
    cmdFetch = MakeFlatButton(this, "cmdFetch");
    cmdOpenPage = MakeFlatButton(this, "cmdOpenPage");
    lblPasted = MakeLabel(this, "lblPasted");
    txtPasted = new QPlainTextEdit(this);
    txtPasted->setObjectName(QStringLiteral("txtPasted"));
    txtPasted->setMaximumHeight(80);
    lblPasted->setBuddy(txtPasted);
    cmdReadPasted = MakeFlatButton(this, "cmdReadPasted");
    barFetch = new QProgressBar(this);
    barFetch->setObjectName(QStringLiteral("barFetch"));
    cmdStopFetch = MakeFlatButton(this, "cmdStopFetch");

    auto* source = new QGridLayout;
    source->addWidget(lblAddress, 0, 0);
    source->addWidget(txtAddress, 0, 1);
    source->addWidget(cmdFetch, 0, 2);
    source->addWidget(cmdOpenPage, 0, 3);
    source->addWidget(lblPasted, 1, 0, Qt::AlignTop);
    source->addWidget(txtPasted, 1, 1);
    source->addWidget(cmdReadPasted, 1, 2, Qt::AlignTop);
    source->addWidget(barFetch, 2, 1);
    source->addWidget(cmdStopFetch, 2, 2);

    panReview = new QWidget(this);
    panReview->setObjectName(QStringLiteral("panReview"));
    lblRecipeName = MakeLabel(panReview, "lblRecipeName");
    txtRecipeName = new QLineEdit(panReview);
    txtRecipeName->setObjectName(QStringLiteral("txtRecipeName"));
    txtRecipeName->setMaxLength(MaxNameLength);
    lblGroup = MakeLabel(panReview, "lblGroup");
    cboGroup = new TPxComboBox(panReview);
    cboGroup->setObjectName(QStringLiteral("cboGroup"));
    lblPortions = MakeLabel(panReview, "lblPortions");
    txtPortions = new QSpinBox(panReview);
    txtPortions->setObjectName(QStringLiteral("txtPortions"));
    txtPortions->setRange(1, MaxPortions);
    lblCookedWeight = MakeLabel(panReview, "lblCookedWeight");
    txtCookedWeight = new QSpinBox(panReview);
    txtCookedWeight->setObjectName(QStringLiteral("txtCookedWeight"));
    // Zero is the minimum, and a spin box shows its special value text at the minimum, so 0 g
    // appears as the weight of the ingredients, as set in SetCaptions.
    txtCookedWeight->setRange(0, static_cast<int>(MaxAmountGrams));
    auto* fields = new QFormLayout;
    fields->addRow(lblRecipeName, txtRecipeName);
    fields->addRow(lblGroup, cboGroup);
    fields->addRow(lblPortions, txtPortions);
    fields->addRow(lblCookedWeight, txtCookedWeight);
    // A form row made from a ready label gets no buddy by itself, so the shortcut letters in the
    // captions would not reach the fields. addRow stores the label and then its field, which makes
    // the next item in the layout the field to use.
    for (QLabel* label : {lblRecipeName, lblGroup, lblPortions, lblCookedWeight}) {
        label->setBuddy(fields->itemAt(fields->indexOf(label) + 1)->widget());
    }

    m_lines = new QStandardItemModel(this);
    grdLines = new QTableView(panReview);
    grdLines->setObjectName(QStringLiteral("grdLines"));
    grdLines->setModel(m_lines);
    grdLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLines->horizontalHeader()->setStretchLastSection(true);
    grdLines->verticalHeader()->hide();
    m_products = new TItemChooser(m_data, ItemKindProduct,
                                  {"optFilterAllProductTables", "optFilterSelectProductTable",
                                   "cboProductTable", "lblProductName", "cboProducts"},
                                  panReview);
    cmdUseProduct = MakeFlatButton(panReview, "cmdUseProduct");
    cmdNoProduct = MakeFlatButton(panReview, "cmdNoProduct");
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(m_products->Label());
    chooser->addWidget(m_products->NameBox(), 1);
    chooser->addWidget(cmdUseProduct);
    chooser->addWidget(cmdNoProduct);
    lblNutrition = MakeLabel(panReview, "lblNutrition");
    lblWarnings = MakeLabel(panReview, "lblWarnings");
    lblWarnings->setWordWrap(true);

    auto* review = new QVBoxLayout(panReview);
    review->setContentsMargins(0, 0, 0, 0);
    review->addLayout(fields);
    review->addWidget(grdLines, 1);
    review->addWidget(m_products);
    review->addLayout(chooser);
    review->addWidget(lblNutrition);
    review->addWidget(lblWarnings);

    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(panReview, 1);
    layout->addLayout(buttons);

    connect(cmdFetch, &QAbstractButton::clicked, this, &TfrmWebRecipe::FetchClicked);
    connect(txtAddress, &QLineEdit::returnPressed, this, &TfrmWebRecipe::FetchClicked);
    connect(cmdOpenPage, &QAbstractButton::clicked, this, &TfrmWebRecipe::OpenClicked);
    connect(cmdReadPasted, &QAbstractButton::clicked, this, &TfrmWebRecipe::PastedClicked);
    connect(cmdStopFetch, &QAbstractButton::clicked, m_fetcher, &TPageFetcher::Cancel);
    connect(cmdUseProduct, &QAbstractButton::clicked, this, &TfrmWebRecipe::UseProductClicked);
    connect(cmdNoProduct, &QAbstractButton::clicked, this, &TfrmWebRecipe::NoProductClicked);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmWebRecipe::SaveClicked);
    // This also fires when Review sets the portions from code, so ShowNutrition, and with it
    // TakeFields, can run while Review is still filling the controls.
    connect(txtPortions, &QSpinBox::valueChanged, this, &TfrmWebRecipe::ShowNutrition);
    SetFetching(false);
    // There is no draft to edit yet; Review enables the panel and the Save button once it has made
    // one.
    panReview->setEnabled(false);
    cmdSave->setEnabled(false);
    resize(900, 700);
}

void TfrmWebRecipe::SetCaptions() {
    setWindowTitle(Caption("Import recipe from the web", "Import przepisu z internetu"));
    lblAddress->setText(Caption("&Address:", "A&dres:"));
    cmdFetch->setText(Caption("&Fetch", "&Pobierz"));
    cmdOpenPage->setText(Caption("&Open saved page...", "&Otwórz zapisaną stronę..."));
    lblPasted->setText(Caption("Or paste the &recipe:", "Albo wklej prz&epis:"));
    txtPasted->setPlaceholderText(
        Caption("The name on the first line, then one ingredient a line, an empty "
                "line and the instructions; or a page's source.",
                "Nazwa w pierwszym wierszu, potem po jednym składniku w wierszu, pusty "
                "wiersz i sposób przygotowania; albo źródło strony."));
    cmdReadPasted->setText(Caption("Read &text", "Wczytaj &tekst"));
    cmdStopFetch->setText(LanguageText(32));
    lblRecipeName->setText(Caption("&Name:", "&Nazwa:"));
    lblGroup->setText(Caption("&Group:", "&Grupa:"));
    lblPortions->setText(Caption("&Portions:", "Po&rcje:"));
    lblCookedWeight->setText(Caption("Cooked &weight (g):", "&Waga po przygotowaniu (g):"));
    txtCookedWeight->setSpecialValueText(Caption("the weight of the ingredients", "waga składników"));
    m_products->SetCaptions();
    cmdUseProduct->setText(Caption("&Use for the line", "&Użyj dla wiersza"));
    cmdNoProduct->setText(Caption("&Keep as a note", "Zostaw &jako uwagę"));
    cmdSave->setText(LanguageText(31));
    cmdCancel->setText(LanguageText(32));
}

void TfrmWebRecipe::SetFetching(bool fetching) {
    barFetch->setVisible(fetching);
    cmdStopFetch->setVisible(fetching);
    cmdFetch->setEnabled(!fetching);
    cmdOpenPage->setEnabled(!fetching);
    cmdReadPasted->setEnabled(!fetching);
    if (fetching) {
        // An empty range shows a busy bar until the first Progress signal tells whether the total
        // is known.
        barFetch->setRange(0, 0);
    }
}

void TfrmWebRecipe::FetchClicked() {
    QUrl url;
    QString error;
    if (!CheckWebAddress(txtAddress->text(), &url, &error)) {
        TellError(error);
        return;
    }
    // Cleared before Start so that the end of this download is handled by PageFetched.
    m_fetchingPicture = false;
    SetFetching(true);
    m_fetcher->Start(url, MaxRecipePageBytes);
}

void TfrmWebRecipe::PageFetched(bool ok, const QString& error) {
    TWebRecipe page;
    QString reason = error;
    // The page is parsed only when the download succeeded. The reason starts as the download error
    // and is passed on for the parser to fill, so one message serves both failures.
    if (!ok || !ReadRecipePage(m_fetcher->Bytes(), m_fetcher->Address().toString(), &page, &reason)) {
        SetFetching(false);
        TellError(reason);
        return;
    }
    // Review has already shown its own error, so only the fetching state is ended here.
    if (!Review(page)) {
        SetFetching(false);
        return;
    }
    const QUrl picture = PictureAddress(page.ImageAddress, page.Address);
    if (picture.isEmpty()) {
        SetFetching(false);
        return;
    }
    // The fetching state is left on from the page to the picture, and PictureFetched ends it. The
    // recipe can already be seen in the review panel by then, since Review ran first.
    m_fetchingPicture = true;
    // The smaller of the two limits applies, so the picture exceeds neither what a fetch may load
    // here nor what a picture file may hold.
    m_fetcher->Start(picture, std::min(MaxRecipePageBytes, MaxPictureFileBytes));
}

void TfrmWebRecipe::PictureFetched(bool ok) {
    m_fetchingPicture = false;
    SetFetching(false);
    if (ok) {
        // The picture goes into the draft that Review made from the same page; Review must
        // therefore come first, as it replaces the whole draft.
        m_draft.Picture = m_fetcher->Bytes();
        m_draft.PictureExt = PictureExtension(m_fetcher->Address(), m_fetcher->ContentType());
    } else {
        // A missing picture does not stop the import. The note is added below the warnings that
        // Review put in the label, so those stay readable.
        lblWarnings->setText(
            lblWarnings->text() + QLatin1Char('\n') +
            Caption("The page's picture could not be fetched; the recipe is saved without it.",
                    "Nie udało się pobrać zdjęcia ze strony; przepis zostanie zapisany bez niego."));
    }
}

void TfrmWebRecipe::OpenClicked() {
    TOpenFileRequest request(Caption("Open saved page", "Otwórz zapisaną stronę"), QString(), QString(),
                             Caption("Web pages (*.html *.htm)", "Strony internetowe (*.html *.htm)"));
    const QString path = ChooseOpenFileName(request);
    if (!path.isEmpty()) {
        ReadPageFile(path);
    }
}

// Returns false both when the file can't be read and when Review fails; in either case the message
// has already been shown.
bool TfrmWebRecipe::ReadPageFile(const QString& path) {
    TWebRecipe page;
    QString error;
    if (!ReadRecipeFile(path, &page, &error)) {
        TellError(error);
        return false;
    }
    return Review(page);
}

void TfrmWebRecipe::PastedClicked() {
    TWebRecipe page;
    QString error;
    if (!ReadRecipeText(txtPasted->toPlainText(), &page, &error)) {
        TellError(error);
        return;
    }
    Review(page);
}

bool TfrmWebRecipe::Review(const TWebRecipe& page) {
    QString error;
    // The products are loaded before anything is changed, so a failure here leaves an earlier
    // draft and its fields as they were.
    if (!m_matcher.Load(m_data, &error)) {
        TellError(error);
        return false;
    }
    // The whole draft is replaced, so products chosen by hand for an earlier page are gone.
    m_draft = DraftOf(page, m_matcher, m_measures);
    // The name must be set before the portions. A change of portions runs TakeFields, which would
    // otherwise copy the old text of the name box over the new draft's name.
    txtRecipeName->setText(m_draft.Name);
    txtPortions->setValue(m_draft.Portions);
    // Zero drops a cooked weight typed for an earlier recipe. If the portions signal has already
    // copied that old weight into the draft, ShowLines below puts it right by way of TakeFields.
    txtCookedWeight->setValue(0);
    QStringList groups;
    for (int i = 0; i < m_groups.Count(); ++i) {
        groups << m_groups.At(i).Name;
    }
    FillBoxQuietly(cboGroup, groups);
    // The first group is the starting choice; with no groups the index is -1, meaning nothing is
    // selected.
    cboGroup->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    m_products->Reset();
    lblWarnings->setText(page.Warnings.join(QLatin1Char('\n')));
    panReview->setEnabled(true);
    cmdSave->setEnabled(true);
    // Comes last because it ends in TakeFields, which reads the name, portions, weight and group,
    // and these must all belong to the new recipe by then.
    ShowLines();
    return true;
}

void TfrmWebRecipe::ShowLines() {
    // The row is noted before the grid is refilled, since that can lose the selection. Selecting
    // it again lets the user go on working with the same line after choosing a product.
    const int selected = SelectedLine();
    FillReviewGrid(m_draft, *m_lines);
    grdLines->resizeColumnsToContents();
    if (selected >= 0) {
        grdLines->selectRow(selected);
    }
    ShowNutrition();
}

void TfrmWebRecipe::ShowNutrition() {
    // The draft must hold the current field values first, since the recipe to compare is built
    // from the draft and not from the controls.
    TakeFields();
    TRecipe recipe;
    QString error;
    const bool built = BuildRecipe(m_data, m_draft, &recipe, &error);
    // A recipe that can't be built shows its reason in the label instead of a message box, because
    // this runs on each change of portions and a dialog would interrupt the typing.
    lblNutrition->setText(built ? NutritionHtml(CompareNutrition(m_draft.Page.Nutrition, recipe)) : error);
}

// The row number doubles as the index into m_draft.Lines, and -1 means no selection. The grid
// allows a single selected row, so the first is the only one.
int TfrmWebRecipe::SelectedLine() const {
    const QModelIndexList rows = grdLines->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmWebRecipe::UseProductClicked() {
    const int line = SelectedLine();
    // The chooser gives just a name, which is looked up among the matcher's products; a null
    // result means the matcher has none by that name, and the click then ends in the same hint as
    // a missing line or choice.
    const TMatchProduct* product = m_matcher.ProductNamed(m_products->ChosenName());
    if (line < 0 || !m_products->HasChoice() || product == nullptr) {
        Tell(Caption("Select a line and choose a product for it first.",
                     "Najpierw zaznacz wiersz i wybierz dla niego produkt."));
        return;
    }
    // Taken by reference so that the change lands in the draft itself, from which ShowLines then
    // redraws the grid and the nutrition.
    TReviewLine& chosen = m_draft.Lines.at(static_cast<size_t>(line));
    ChooseProduct(&chosen.Matched, *product, m_measures);
    chosen.Chosen = true;
    ShowLines();
}

void TfrmWebRecipe::NoProductClicked() {
    const int line = SelectedLine();
    if (line < 0) {
        return;
    }
    TReviewLine& kept = m_draft.Lines.at(static_cast<size_t>(line));
    // Both the match and the amount are reset, so nothing of the former product stays behind on
    // the line, whether it was matched automatically or chosen by hand.
    kept.Matched.Match = TFoodMatch{};
    kept.Matched.Amount = TProductAmount{};
    kept.Chosen = false;
    ShowLines();
}

void TfrmWebRecipe::TakeFields() {
    m_draft.Name = txtRecipeName->text();
    m_draft.Portions = txtPortions->value();
    m_draft.CookedWeight = txtCookedWeight->value();
    // The box holds only names, so the group is found again by its text. When no group has that
    // name, as with an empty list, GroupSeq becomes 0.
    const TGroup* group = m_groups.FindByName(cboGroup->currentText());
    m_draft.GroupSeq = group == nullptr ? 0 : group->Seq;
}

void TfrmWebRecipe::SaveClicked() {
    // Needed even after ShowNutrition has run: edits to the name, group or cooked weight don't
    // trigger it, so the draft may be behind the controls.
    TakeFields();
    QString name;
    QString error;
    // On failure the window stays open with the draft intact, so the user can correct it and save
    // again. On success the message quotes the name handed back by the save rather than the text
    // typed in the box.
    if (!SaveWebRecipe(m_data, m_draft, &m_savedSeq, &name, &error)) {
        TellError(error);
        return;
    }
    Tell(Caption("The recipe was saved as \"%1\".", "Przepis zapisano jako „%1”.").arg(name));
    accept();
}

bool ImportWebRecipe(TfrmData& data, const TMeasureList& measures, const TGroupList& groups,
                     QWidget* parent) {
    TfrmWebRecipe window(data, measures, groups, parent != nullptr ? parent : QApplication::activeWindow());
    // Accepted is reached only through a successful SaveClicked, so true means that a recipe was
    // saved; cancelling gives false.
    return window.exec() == QDialog::Accepted;
}

QString ImportWebRecipeText() {
    return Caption("Import recipe from the &web...", "Importuj przepis z &internetu...");
}
