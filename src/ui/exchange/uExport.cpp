/*
 * Runs the export in three pages: what to export, the file, and the start of the run. The chosen
 * kind is kept in m_exportKind, and the file lives in the text of panExportFile, which
 * ExportFileName turns into a full path whenever it is needed. NextClicked checks that path before
 * it lets the user reach the last page, where the next press calls RunExport. The window closes as
 * accepted only after a successful run; after a failure it stays open for another try.
 */
#include "uExport.h"

#include "base/DialogHooks.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "controls/PxFlatButton.h"
#include "data/dmData.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeRecord.h"
#include "model/TAppContext.h"
#include "model/TPerson.h"
#include "ui/common/Messages.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These numbers must match the order of the AddPage calls in BuildControls.
constexpr int PageWhat = 0;
constexpr int PageFile = 1;
constexpr int PageReady = 2;

QRadioButton* MakeOption(QWidget* parent, const char* name) {
    auto* option = new QRadioButton(parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

} // namespace

TfrmExport::TfrmExport(QWidget* parent)
    : TExchangeWizard("frmExport", "cmdExport", 124, 124, parent), m_data(TAppContext::Current().Data()) {
    // SetCaptions has to come before ChooseKind, which makes the proposed file name from the
    // option's caption.
    BuildControls();
    SetCaptions();
    TComboBoxTarget persons;
    Persons().FillComboBox(persons);
    cboPerson->addItems(persons.Items);
    cboPerson->setCurrentIndex(persons.ItemIndex);
    // Without persons there is no menu cycle to export.
    chkCalendarMenus->setVisible(Persons().Count() > 0);
    cboPerson->setVisible(Persons().Count() > 0);
    chkProducts->setChecked(true);
    // setChecked does not emit clicked, the signal that BuildControls connects, so the first
    // choice is made by hand here.
    ChooseKind(ExchangeProducts, chkProducts);
    ShowPage(PageWhat);
}

void TfrmExport::BuildControls() {
    QWidget* what = AddPage("pageWhat");
    lblExportHint = MakeLabel(what, "lblExportHint");
    chkProducts = MakeOption(what, "chkProducts");
    chkRecipes = MakeOption(what, "chkRecipes");
    chkCalendarMenus = MakeOption(what, "chkCalendarMenus");
    cboPerson = new QComboBox(what);
    cboPerson->setObjectName(QStringLiteral("cboPerson"));
    // The three options share one parent and so exclude each other. Each passes its own kind to
    // ChooseKind when the user clicks it.
    for (const auto& [option, kind] :
         {std::pair{chkProducts, ExchangeProducts}, std::pair{chkRecipes, ExchangeRecipes},
          std::pair{chkCalendarMenus, ExchangeMenuCycle}}) {
        connect(option, &QRadioButton::clicked, this, [this, option, kind] { ChooseKind(kind, option); });
    }
    auto* whatLayout = new QGridLayout(what);
    whatLayout->addWidget(lblExportHint, 0, 0, 1, 3);
    whatLayout->setRowMinimumHeight(1, fontMetrics().height());
    whatLayout->addWidget(chkProducts, 2, 0);
    whatLayout->addWidget(chkRecipes, 3, 0);
    whatLayout->addWidget(chkCalendarMenus, 4, 0);
    whatLayout->addWidget(cboPerson, 4, 1);
    whatLayout->setColumnStretch(2, 1);
    whatLayout->setRowStretch(5, 1);

    QWidget* file = AddPage("pageFile");
    lblPress_1 = MakeLabel(file, "lblPress_1");
    cmdSelectFile = MakeSelectFileButton(file, 380);
    connect(cmdSelectFile, &QToolButton::clicked, this, &TfrmExport::SelectFile);
    lblPress_2 = MakeLabel(file, "lblPress_2");
    panExportFile = new QLineEdit(file);
    panExportFile->setObjectName(QStringLiteral("panExportFile"));
    LayOutFilePage(file, lblPress_1, cmdSelectFile, lblPress_2, panExportFile);

    QWidget* ready = AddPage("pageReady");
    lblExport = MakeLabel(ready, "lblExport");
    lblExport->setWordWrap(true);
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(lblExport);
    // Adding the base class's progress bar to this layout moves it onto the last page, the one
    // from which the run starts.
    readyLayout->addWidget(ProgressBar);
    readyLayout->addStretch();
}

void TfrmExport::SetCaptions() {
    lblExportHint->setText(LanguageText(126));
    lblPress_1->setText(LanguageText(127));
    lblPress_2->setText(LanguageText(128));
    lblExport->setText(LanguageText(129));
    chkProducts->setText(LanguageText(132));
    chkRecipes->setText(LanguageText(133));
    chkCalendarMenus->setText(LanguageText(134));
}

// The "&" that marks the shortcut key is taken out of the caption, so a caption "&Products" would
// propose "Products.cbm".
void TfrmExport::ChooseKind(int kind, const QRadioButton* option) {
    m_exportKind = kind;
    QString name = option->text();
    name.remove(QLatin1Char('&'));
    // This must be compared with the old proposal, before m_proposed changes; otherwise the
    // previous proposal would pass for a name of the user's own and would stay in the field. An
    // empty field counts as not the user's, so it is filled again.
    const bool own = !panExportFile->text().isEmpty() && panExportFile->text() != m_proposed;
    m_proposed =
        QDir::toNativeSeparators(QDir(Paths::DatabaseFolder()).filePath(name + QStringLiteral(".cbm")));
    if (!own) {
        panExportFile->setText(m_proposed);
    }
}

QString TfrmExport::ExportFileName() const {
    QString path = QDir::fromNativeSeparators(panExportFile->text().trimmed());
    if (path.isEmpty()) {
        return {};
    }
    // Only "~" alone or before a slash is expanded: "~/menus/a.cbm" becomes the home folder plus
    // "/menus/a.cbm", while "~a.cbm" is an ordinary name in the Database folder.
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) {
        path = QDir::homePath() + path.mid(1);
    }
    // absoluteFilePath returns an absolute path unchanged and puts the Database folder before a
    // relative one. cleanPath then resolves the dots, so "x/../a.cbm" gives "a.cbm" in that
    // folder.
    return QDir::cleanPath(QDir(Paths::DatabaseFolder()).absoluteFilePath(path));
}

void TfrmExport::SelectFile() {
    TOpenFileRequest request{LanguageTextPlain(259), Paths::DatabaseFolder(), ExportFileName(),
                             LanguageText(258)};
    request.DefaultSuffix = QStringLiteral("cbm");
    request.ConfirmOverwrite = true;
    const QString chosen = ChooseSaveFileName(request);
    if (!chosen.isEmpty()) {
        panExportFile->setText(QDir::toNativeSeparators(chosen));
    }
}

// Both checks belong to the file page and put the focus back in the path field, so the last page
// is reached only with a path that CheckOutputFile has accepted. That check also receives the name
// of the open database.
void TfrmExport::NextClicked() {
    if (Page() == PageFile && ExportFileName().isEmpty()) {
        Tell(LanguageText(380));
        panExportFile->setFocus();
        return;
    }
    if (QString refusal;
        Page() == PageFile && !CheckOutputFile(ExportFileName(), Global().DatabaseName, &refusal)) {
        TellError(refusal);
        panExportFile->setFocus();
        return;
    }
    if (Page() == PageReady) {
        RunExport();
        return;
    }
    ShowPage(Page() + 1);
}

// ShowPage hides Previous on page 0, so the number cannot fall below 0.
void TfrmExport::PreviousClicked() {
    ShowPage(Page() - 1);
}

void TfrmExport::RunExport() {
    // The combo box's index is used directly as the index into Persons(), so its items must keep
    // the order in which FillComboBox gave them. Without persons the index is -1 and 0 is passed
    // as the person.
    const int person = cboPerson->currentIndex();
    TExchangeExport exporter(m_data);
    exporter.SetProgress(Progress());
    SetRunning(true);
    QString error;
    const bool ok =
        exporter.Run(ExportFileName(), m_exportKind, person >= 0 ? Persons().At(person).Seq : 0, &error);
    // The run state ends before any message is shown, so after an error the buttons work again and
    // the user can go back to change the file.
    SetRunning(false);
    if (!ok) {
        TellError(error);
        return;
    }
    Tell(exporter.DoneMessage());
    accept();
}

// The window lives on the stack and exec blocks until it closes.
bool ExportData(QWidget* parent) {
    TfrmExport window(parent != nullptr ? parent : QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
