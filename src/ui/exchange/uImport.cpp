/*
 * Guides the user through an import, one page at a time: the file, then a page that depends on the
 * kind of file, then a page whose Next starts the run. NextClicked detects the kind and keeps it
 * in m_importFileKind; PreviousClicked and RunImport read it from there, so going back and running
 * follow the branch taken on the way forward. A failed check or run leaves the window open on the
 * same page, and only a finished run accepts it.
 */
#include "uImport.h"

#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "data/dmData.h"
#include "exchange/TExchangeImport.h"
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
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These numbers follow the order in which BuildControls adds the pages, with the duplicates page
// third; moving a page there means changing them here.
constexpr int PageFile = 0;
constexpr int PagePerson = 1;
constexpr int PageDuplicates = 2;
constexpr int PageReady = 3;

} // namespace

TfrmImport::TfrmImport(QWidget* parent)
    : TExchangeWizard("frmImport", "cmdImport", 125, 125, parent), m_data(TAppContext::Current().Data()) {
    BuildControls();
    SetCaptions();
    TComboBoxTarget persons;
    Persons().FillComboBox(persons);
    cboPerson->addItems(persons.Items);
    cboPerson->setCurrentIndex(persons.ItemIndex);
    ShowPage(PageFile);
}

void TfrmImport::BuildControls() {
    QWidget* file = AddPage("pageFile");
    lblPress_1 = MakeLabel(file, "lblPress_1");
    cmdSelectFile = MakeSelectFileButton(file, 211);
    connect(cmdSelectFile, &QToolButton::clicked, this, &TfrmImport::SelectFile);
    lblPress_2 = MakeLabel(file, "lblPress_2");
    MakeImportFileLabel(file);
    LayOutFilePage(file, lblPress_1, cmdSelectFile, lblPress_2, panImportFile);

    QWidget* person = AddPage("pagePerson");
    lblCalendarHint = MakeLabel(person, "lblCalendarHint");
    lblCalendarHint->setWordWrap(true);
    lblCalendarPrompt = MakeLabel(person, "lblCalendarPrompt");
    cboPerson = new QComboBox(person);
    cboPerson->setObjectName(QStringLiteral("cboPerson"));
    cboPerson->setMinimumContentsLength(20);
    lblCalendarPrompt->setBuddy(cboPerson);
    auto* personLayout = new QGridLayout(person);
    personLayout->addWidget(lblCalendarHint, 0, 0, 1, 3);
    personLayout->addWidget(lblCalendarPrompt, 1, 0);
    personLayout->addWidget(cboPerson, 1, 1);
    personLayout->setColumnStretch(2, 1);
    personLayout->setRowStretch(2, 1);

    AddDuplicatesPage();

    QWidget* ready = AddPage("pageReady");
    lblReady = MakeLabel(ready, "lblReady");
    lblReady->setWordWrap(true);
    lblProgressBar = MakeLabel(ready, "lblProgressBar");
    lblProgressBar->hide();
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(lblReady);
    readyLayout->addWidget(lblProgressBar);
    readyLayout->addWidget(ProgressBar);
    readyLayout->addStretch();
}

void TfrmImport::SetCaptions() {
    lblPress_1->setText(LanguageText(127));
    lblPress_2->setText(LanguageText(152));
    lblCalendarHint->setText(LanguageText(48));
    lblCalendarPrompt->setText(LanguageText(49));
    lblProgressBar->setText(LanguageText(149));
    lblReady->setText(LanguageText(210));
}

void TfrmImport::SelectFile() {
    ChooseImportFile(265, 264);
}

void TfrmImport::NextClicked() {
    switch (Page()) {
    case PageFile: {
        // An empty label means that no file has been chosen. The file dialog is opened at once,
        // but the page stays, so Next has to be pressed again.
        if (panImportFile->text().isEmpty()) {
            Tell(LanguageText(211));
            SelectFile();
            return;
        }
        QString error;
        // The kind is detected again at each Next from this page, so going back and choosing
        // another file can lead to the other branch. Zero means the file was not recognised, and
        // error then holds the reason.
        m_importFileKind = DetectFileKind(ImportFileName(), &error);
        if (m_importFileKind == 0) {
            Tell(error);
            return;
        }
        ShowPage(m_importFileKind == ExchangeMenuCycle ? PagePerson : PageDuplicates);
        return;
    }
    case PagePerson:
        // The index is -1 when no person is selected. Stopping here matters because RunImport uses
        // the index to look up the person without checking it.
        if (cboPerson->currentIndex() < 0) {
            QApplication::beep();
            return;
        }
        ShowPage(PageReady);
        return;
    case PageDuplicates:
        ShowPage(PageReady);
        return;
    default:
        RunImport();
        return;
    }
}

void TfrmImport::PreviousClicked() {
    if (Page() == PageReady) {
        ShowPage(m_importFileKind == ExchangeMenuCycle ? PagePerson : PageDuplicates);
    } else {
        ShowPage(PageFile);
    }
}

void TfrmImport::RunImport() {
    TImportOptions options;
    // A menu-cycle file leaves the choice of the duplicates page as it was.
    options.UpdateExisting = optUpdate->isChecked();
    if (m_importFileKind == ExchangeMenuCycle) {
        // The row in the box serves as the index into Persons(), which works because the
        // constructor filled the box from that same list; sorting or filtering the box would pick
        // the wrong person.
        options.PersonSeq = Persons().At(cboPerson->currentIndex()).Seq;
    }
    TExchangeImport importer(m_data);
    importer.SetProgress(Progress());
    SetRunning(true);
    lblProgressBar->show();
    QString error;
    const bool ok = importer.Run(ImportFileName(), options, &error);
    lblProgressBar->hide();
    // The running state ends before the result is looked at, so both outcomes leave the controls
    // usable; after an error the user can go back or try again.
    SetRunning(false);
    if (!ok) {
        TellError(error);
        return;
    }
    Tell(importer.DoneMessage());
    accept();
}

bool ImportData(QWidget* parent, const QString& file) {
    TfrmImport window(parent != nullptr ? parent : QApplication::activeWindow());
    if (!file.isEmpty()) {
        window.StartWithFile(file);
    }
    return window.exec() == QDialog::Accepted;
}
