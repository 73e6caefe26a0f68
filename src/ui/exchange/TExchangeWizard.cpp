/*
 * Builds the common frame of the export and import windows and leaves the steps themselves to the
 * derived class. The derived constructor adds its pages with AddPage and then calls ShowPage,
 * which shows or hides Previous and names Next. Clicks on Previous and Next go to the derived
 * PreviousClicked and NextClicked, which read Page and move on with ShowPage. A run on this thread
 * is bracketed by SetRunning(true) and SetRunning(false), with Progress giving the callback that
 * moves the bar; in between, reject does nothing. The import file is kept solely as the text of
 * panImportFile.
 */
#include "TExchangeWizard.h"

#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The progress bar is made here but put in no layout; a derived window that wants it adds it to
// one of its pages. Next has no caption until the first ShowPage, so a derived constructor has to
// end with that call.
TExchangeWizard::TExchangeWizard(const char* name, const char* bandLabel, int captionText, int finishText,
                                 QWidget* parent)
    : QDialog(parent), m_finishText(finishText) {
    setObjectName(QLatin1String(name));
    setWindowTitle(LanguageTextPlain(captionText));
    m_band = new TNavigationBand(this);
    m_band->AddSelector(bandLabel, 0)->SetCaption(LanguageText(captionText));
    m_band->AddStretch();
    m_band->SetActive(0);
    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();

    cmdPrevious = MakeFlatButton(this, "cmdPrevious");
    cmdPrevious->SetCaption(LanguageText(130));
    cmdNext = MakeFlatButton(this, "cmdNext");
    cmdNext->SetDefault(true);
    cmdCancel = MakeFlatButton(this, "cmdCancel");
    cmdCancel->SetKind(bkCancel);
    cmdCancel->SetCaption(LanguageText(32));
    connect(cmdPrevious, &QAbstractButton::clicked, this, [this] { PreviousClicked(); });
    connect(cmdNext, &QAbstractButton::clicked, this, [this] { NextClicked(); });
    // QDialog::reject is virtual, so this click reaches the override below and is refused during a
    // run like Escape is.
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    auto* content = new QVBoxLayout;
    content->addWidget(ntePages, 1);
    content->addLayout(buttons);
    LayOutBesideBand(this, m_band, content);
    // The size follows the font, 80 average characters wide and 18 lines high, so that larger
    // fonts get a larger window.
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 18);
}

// The page's number is its place in the order of these calls. The stacked widget becomes the
// page's parent and deletes it.
QWidget* TExchangeWizard::AddPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    ntePages->addWidget(page);
    return page;
}

// The last page is found by counting, so add all the pages before the first call. With three
// pages, page 2 gives Next the finish text, while pages 0 and 1 give it text 131.
void TExchangeWizard::ShowPage(int page) {
    ntePages->setCurrentIndex(page);
    cmdPrevious->setVisible(page != 0);
    cmdNext->SetCaption(LanguageText(page == ntePages->count() - 1 ? m_finishText : 131));
}

int TExchangeWizard::Page() const {
    return ntePages->currentIndex();
}

QToolButton* TExchangeWizard::MakeSelectFileButton(QWidget* parent, int toolTipText) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("cmdSelectFile"));
    button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setText(Caption("Browse…", "Przeglądaj…"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(LanguageTextPlain(toolTipText));
    return button;
}

void TExchangeWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PutLastInTabOrder({cmdPrevious, cmdNext, cmdCancel});
}

void TExchangeWizard::LayOutFilePage(QWidget* page, QWidget* pressBefore, QWidget* button,
                                     QWidget* pressAfter, QWidget* fileName) {
    auto* press = new QHBoxLayout;
    press->addWidget(pressBefore);
    press->addWidget(button);
    press->addWidget(pressAfter, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(press);
    layout->addWidget(fileName);
    layout->addStretch();
}

void TExchangeWizard::MakeImportFileLabel(QWidget* page) {
    panImportFile = MakeLabel(page, "panImportFile");
    panImportFile->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panImportFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// The label shows the path with the system's separators; this turns them back into the forward
// slashes that Qt uses.
QString TExchangeWizard::ImportFileName() const {
    return QDir::fromNativeSeparators(panImportFile->text());
}

void TExchangeWizard::ChooseImportFile(int titleText, int filterText) {
    const QString chosen = ChooseOpenFileName(
        {LanguageTextPlain(titleText), Paths::DatabaseFolder(), QString(), LanguageText(filterText)});
    if (!chosen.isEmpty()) {
        panImportFile->setText(QDir::toNativeSeparators(chosen));
    }
}

// The derived NextClicked acts on the current page, so call this while the file page is shown.
void TExchangeWizard::StartWithFile(const QString& path) {
    panImportFile->setText(QDir::toNativeSeparators(path));
    NextClicked();
}

// Both radio buttons have the page as parent, which makes them exclude each other. A run needs to
// read only optUpdate.
void TExchangeWizard::AddDuplicatesPage() {
    QWidget* duplicates = AddPage("pageDuplicates");
    lblDuplicates = MakeLabel(duplicates, "lblDuplicates");
    lblDuplicates->setWordWrap(true);
    lblDuplicates->setText(LanguageText(139));
    lblIdentical = MakeLabel(duplicates, "lblIdentical");
    lblIdentical->setWordWrap(true);
    lblIdentical->setText(LanguageText(140));
    optIgnore = new QRadioButton(LanguageText(141), duplicates);
    optIgnore->setObjectName(QStringLiteral("optIgnore"));
    optIgnore->setChecked(true);
    optUpdate = new QRadioButton(LanguageText(142), duplicates);
    optUpdate->setObjectName(QStringLiteral("optUpdate"));
    auto* layout = new QVBoxLayout(duplicates);
    layout->addWidget(lblDuplicates);
    layout->addWidget(lblIdentical);
    layout->addWidget(optIgnore);
    layout->addWidget(optUpdate);
    layout->addStretch();
}

// Every SetRunning(true) needs its SetRunning(false), also when the run fails: otherwise the
// buttons stay disabled and reject keeps the window open.
void TExchangeWizard::SetRunning(bool running) {
    m_running = running;
    for (TPxFlatButton* button : {cmdPrevious, cmdNext, cmdCancel}) {
        button->setEnabled(!running);
    }
    if (running) {
        ProgressBar->setValue(0);
    }
    ProgressBar->setVisible(running);
}

// The returned function holds this window's pointer, so it must not be called after the window is
// gone. The maximum is set again at each call, so the total may change during a run.
TExchangeProgress TExchangeWizard::Progress() {
    return [this](int done, int total) {
        ProgressBar->setMaximum(total);
        ProgressBar->setValue(done);
        // Only painting: the user's clicks and keys wait until the run has ended.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// Escape, Cancel and the window's frame all come here; closing by the frame is refused when this refuses.
void TExchangeWizard::reject() {
    if (!m_running) {
        QDialog::reject();
    }
}
