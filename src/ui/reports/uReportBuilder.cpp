/*
 * Renders a numbered report into m_report, shows its pages in a preview, prints them and writes
 * them as PDF. ShowReport makes the window, Prepare renders and paints before the window is shown,
 * and exec then runs it. Painting for the preview and for the printer takes one path: the viewer
 * emits paintRequested, whose handler paints m_report with m_progress and leaves the outcome in
 * m_cancelled. The PDF is written from m_report directly. The viewer, the print dialog and the PDF
 * share the page layout of m_printer, so a change of paper calls for a new preview.
 */
#include "uReportBuilder.h"

#include "TReportProgressDialog.h"
#include "base/DialogHooks.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/UserSettings.h"
#include "controls/PxFlatButton.h"
#include "controls/ThemeIcon.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "reports/ReportPages.h"
#include "ui/common/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One slot for the whole program, null while no preview is open. It is returned by reference, so
// ShowReport both tests it and sets it.
TfrmReportBuilder*& OpenPreview() {
    static TfrmReportBuilder* preview = nullptr;
    return preview;
}

// Whether the reports that print nutrients print every one of them: the user's last choice.
const QString AllNutrientsKey = QStringLiteral("Reports/AllNutrients");

QToolButton* MakeToolButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

// m_printer is built in the initializer list because BuildControls hands its address to the
// preview widget. The page layout is set before that too, so that the first painting already has
// the right paper.
TfrmReportBuilder::TfrmReportBuilder(QWidget* parent)
    : QDialog(parent), m_data(TAppContext::Current().Data()), m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("frmReportBuilder"));
    // The paper of the default printer; without a printer the paper of the user's country.
    const QPageSize paper = QPrinterInfo::defaultPrinter().isNull()
                                ? QPageSize(DefaultReportPageSize(QLocale()))
                                : m_printer.pageLayout().pageSize();
    m_printer.setPageLayout(ReportPageLayout(paper));
    BuildControls();
    SetCaptions();
}

void TfrmReportBuilder::BuildControls() {
    cmdFullPage = MakeToolButton(this, "cmdFullPage");
    cmdPageWidth = MakeToolButton(this, "cmdPageWidth");
    cmd100Percent = MakeToolButton(this, "cmd100Percent");
    m_zoomButtons = new QButtonGroup(this);
    // Checking one zoom button unchecks the other two, which SetZoom relies on: it checks the new
    // one and leaves the rest alone.
    m_zoomButtons->setExclusive(true);
    for (QToolButton* zoom : {cmdFullPage, cmdPageWidth, cmd100Percent}) {
        zoom->setCheckable(true);
        m_zoomButtons->addButton(zoom);
    }
    // The zoom buttons are wired to clicked, which setChecked does not emit, so SetZoom can check
    // a button without being called again.
    connect(cmdFullPage, &QToolButton::clicked, this, [this] { SetZoom(TReportZoom::WholePage); });
    connect(cmdPageWidth, &QToolButton::clicked, this, [this] { SetZoom(TReportZoom::PageWidth); });
    connect(cmd100Percent, &QToolButton::clicked, this, [this] { SetZoom(TReportZoom::Actual); });

    cmdFirst = MakeToolButton(this, "cmdFirst");
    cmdPrevious = MakeToolButton(this, "cmdPrevious");
    cmdNext = MakeToolButton(this, "cmdNext");
    cmdLast = MakeToolButton(this, "cmdLast");
    // Drawn in the colour of the buttons' text, so that they read in a dark scheme too.
    const std::pair<QToolButton*, const char*> moves[] = {
        {cmdFirst, "go-first"}, {cmdPrevious, "go-previous"}, {cmdNext, "go-next"}, {cmdLast, "go-last"}};
    for (const auto& [move, icon] : moves) {
        move->setToolButtonStyle(Qt::ToolButtonIconOnly);
        move->setIcon(TintedIcon(ThemeIcon(QLatin1String(icon)), palette().color(QPalette::ButtonText),
                                 move->iconSize()));
    }
    panPage = new QLabel(this);
    panPage->setObjectName(QStringLiteral("panPage"));
    panPage->setAlignment(Qt::AlignCenter);
    panPage->setFrameShape(QFrame::StyledPanel);
    // Room for four digits on both sides, so that the buttons next to the label do not shift as
    // the page numbers grow.
    panPage->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" 0000 / 0000 ")));

    // The viewer keeps the pointer to m_printer and paints through it for the preview as well as
    // in print().
    ppViewer = new QPrintPreviewWidget(&m_printer, this);
    ppViewer->setObjectName(QStringLiteral("ppViewer"));
    ppViewer->setMinimumSize(fontMetrics().averageCharWidth() * 50, fontMetrics().height() * 18);
    // Runs inside updatePreview() and print(), before they return. The caller must therefore set
    // m_progress first and can read m_cancelled right afterwards.
    connect(ppViewer, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        m_cancelled = PaintReport(m_report, *printer, m_progress).Cancelled;
    });
    // Scrolling changes the current page without GoToPage, so the label also follows the viewer's
    // own signal.
    connect(ppViewer, &QPrintPreviewWidget::previewChanged, this, &TfrmReportBuilder::ShowPagePosition);
    connect(cmdFirst, &QToolButton::clicked, this, [this] { GoToPage(1); });
    // On page 1 this asks for page 0, and the next button on the last page asks for one too many;
    // GoToPage brings both back into range.
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { GoToPage(ppViewer->currentPage() - 1); });
    connect(cmdNext, &QToolButton::clicked, this, [this] { GoToPage(ppViewer->currentPage() + 1); });
    connect(cmdLast, &QToolButton::clicked, this, [this] { GoToPage(ppViewer->pageCount()); });

    cmdPrintRecipeList = new TPxFlatButton(this);
    cmdPrintRecipeList->setObjectName(QStringLiteral("cmdPrintRecipeList"));
    cmdSavePdf = new TPxFlatButton(this);
    cmdSavePdf->setObjectName(QStringLiteral("cmdSavePdf"));
    // Made in the order of the row, which the Tab key follows.
    chkAllNutrients = new QCheckBox(this);
    chkAllNutrients->setObjectName(QStringLiteral("chkAllNutrients"));
    // Without a stored choice the box starts unchecked. It stays hidden until Prepare knows
    // whether the report prints nutrients.
    chkAllNutrients->setChecked(UserSettings().value(AllNutrientsKey, false).toBool());
    chkAllNutrients->hide();
    connect(chkAllNutrients, &QAbstractButton::clicked, this, &TfrmReportBuilder::AllNutrientsClicked);
    cmdCancel = new TPxFlatButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->SetDefault(true);
    cmdCancel->SetCancel(true);
    connect(cmdPrintRecipeList, &QAbstractButton::clicked, this, &TfrmReportBuilder::PrintClicked);
    connect(cmdSavePdf, &QAbstractButton::clicked, this, &TfrmReportBuilder::SavePdfClicked);
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* tools = new QHBoxLayout;
    for (QWidget* tool : std::initializer_list<QWidget*>{cmdFullPage, cmdPageWidth, cmd100Percent}) {
        tools->addWidget(tool);
    }
    tools->addSpacing(fontMetrics().averageCharWidth() * 4);
    // The row mixes tool buttons with a label, so the list has to name their common base type.
    for (QWidget* tool : std::initializer_list<QWidget*>{cmdFirst, cmdPrevious, panPage, cmdNext, cmdLast}) {
        tools->addWidget(tool);
    }
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrintRecipeList);
    buttons->addWidget(cmdSavePdf);
    buttons->addSpacing(fontMetrics().averageCharWidth() * 2);
    buttons->addWidget(chkAllNutrients);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(ppViewer, 1);
    layout->addLayout(buttons);
    resize(fontMetrics().averageCharWidth() * 120, fontMetrics().height() * 45);
}

void TfrmReportBuilder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The preview opens at the top of the first page, once the window has its size.
    QTimer::singleShot(0, this, [this] { ShowTopOfPage(1); });
}

void TfrmReportBuilder::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A zoom that fits the window changes with it; the page stays shown from its top.
    QTimer::singleShot(0, this, [this] { ShowTopOfPage(ppViewer->currentPage()); });
}

// Works on the graphics view inside the preview widget, since the widget itself offers no
// scrolling to a place on a page. If that view or its scene is not found, the position the widget
// chose stays.
void TfrmReportBuilder::ShowTopOfPage(int page) {
    // The preview centres a page it goes to, which shows the middle of a page taller than the view.
    auto* view = ppViewer->findChild<QGraphicsView*>();
    if (view == nullptr || view->scene() == nullptr) {
        return;
    }
    QList<QRectF> pages;
    // Items without a parent are taken as the pages. The scene lists them in stacking order, so
    // they are sorted by their top edge to make index page - 1 the wanted page.
    for (const QGraphicsItem* item : view->scene()->items()) {
        if (item->parentItem() == nullptr) {
            pages << item->sceneBoundingRect();
        }
    }
    std::sort(pages.begin(), pages.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    if (page < 1 || page > pages.size()) {
        return;
    }
    // The position is relative to the visible area, so it is added to the scroll value. With the
    // bar at 500, the page's top at 300 and a margin of 8, the bar goes to 792 and the page starts
    // 8 pixels below the edge.
    const QPoint top = view->mapFromScene(pages.at(page - 1).topLeft());
    const int margin = view->fontMetrics().height() / 2;
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + top.y() - margin);
    // Sideways the view moves only when the page is wider than the view and its left edge is out
    // of sight.
    if (view->horizontalScrollBar()->maximum() > 0 && top.x() < 0) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + top.x() - margin);
    }
}

void TfrmReportBuilder::SetCaptions() {
    setWindowTitle(LanguageTextPlain(346));
    cmdFullPage->setText(Caption("Whole page", "Cała strona"));
    cmdPageWidth->setText(Caption("Page width", "Szerokość strony"));
    cmd100Percent->setText(QStringLiteral("100 %"));
    cmdFirst->setToolTip(Caption("First page", "Pierwsza strona"));
    cmdPrevious->setToolTip(Caption("Previous page", "Poprzednia strona"));
    cmdNext->setToolTip(Caption("Next page", "Następna strona"));
    cmdLast->setToolTip(Caption("Last page", "Ostatnia strona"));
    cmdPrintRecipeList->SetCaption(LanguageText(8));
    cmdSavePdf->SetCaption(Caption("Save as &PDF...", "Zapisz jako &PDF..."));
    chkAllNutrients->setText(Caption("&All nutrients", "&Wszystkie składniki odżywcze"));
    chkAllNutrients->setToolTip(Caption("Adds a page of every nutrient, by its group",
                                        "Dodaje stronę ze wszystkimi składnikami odżywczymi, według grup"));
    cmdCancel->SetCaption(LanguageText(193));
}

bool TfrmReportBuilder::Prepare(int number, const TReportSubject& subject, QString* error) {
    // Number and subject are kept so that AllNutrientsClicked can render the same report again.
    m_number = number;
    m_subject = subject;
    const TReportDefinition* definition = FindReportDefinition(number);
    // An unknown number counts as a report without nutrients; RenderReport is still asked and
    // gives the error.
    const bool nutrients = definition != nullptr && definition->Nutrients;
    chkAllNutrients->setVisible(nutrients);
    {
        // The hourglass ends with this block, before the progress dialog of UpdatePreview can
        // appear.
        THourglass hourglass;
        // The remembered choice is passed on only for a report that prints nutrients; for others a
        // checked but hidden box has no effect.
        if (!RenderReport(m_data, number, subject, m_report, error,
                          {.AllNutrients = nutrients && chkAllNutrients->isChecked()})) {
            return false;
        }
    }
    if (!UpdatePreview()) {
        // An empty message is how ShowReport tells a cancelled painting from a failure.
        if (error != nullptr) {
            error->clear();
        }
        return false;
    }
    // The zoom comes after the painting, because fitting needs the pages, and before GoToPage,
    // because it moves the page in the view.
    SetZoom(m_report.OpeningZoom);
    GoToPage(1);
    return true;
}

bool TfrmReportBuilder::UpdatePreview() {
    // Prepare calls this before the window is shown; the progress then belongs to the parent
    // window, not to a hidden one.
    TReportProgressDialog progress(463, isVisible() ? this : parentWidget());
    m_progress = progress.Progress();
    ppViewer->updatePreview();
    // The callback belongs to the local progress dialog and must not be kept once that is gone.
    m_progress = {};
    return !m_cancelled;
}

void TfrmReportBuilder::AllNutrientsClicked() {
    const bool all = chkAllNutrients->isChecked();
    // Taken before the new painting, which may change the number of pages.
    const int page = ppViewer->currentPage();
    QString error;
    {
        THourglass hourglass;
        if (!RenderReport(m_data, m_number, m_subject, m_report, &error, {.AllNutrients = all})) {
            // setChecked does not emit clicked, so putting the box back starts no second
            // rendering.
            chkAllNutrients->setChecked(!all); // the report shown is still the one before
            TellError(error);
            return;
        }
    }
    // Stored only once the rendering succeeded, but before the painting: cancelling the painting
    // still keeps the choice.
    UserSettings().setValue(AllNutrientsKey, all);
    if (!UpdatePreview()) {
        reject(); // the preview would show only some of the pages
        return;
    }
    // If page 6 was shown and only 5 are left, GoToPage stops at 5.
    GoToPage(page);
}

void TfrmReportBuilder::SetZoom(TReportZoom zoom) {
    switch (zoom) {
    case TReportZoom::WholePage:
        // Checked here as well as by the click, since Prepare sets the opening zoom without one.
        cmdFullPage->setChecked(true);
        ppViewer->fitInView();
        break;
    case TReportZoom::PageWidth:
        cmdPageWidth->setChecked(true);
        ppViewer->fitToWidth();
        break;
    case TReportZoom::Actual:
        cmd100Percent->setChecked(true);
        // Leaves the fitting modes, so that resizing the window no longer changes the scale.
        ppViewer->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer->setZoomFactor(1.0);
        break;
    }
}

void TfrmReportBuilder::GoToPage(int page) {
    // Before the first and after the last page nothing moves.
    const int shown = std::clamp(page, 1, std::max(ppViewer->pageCount(), 1));
    ppViewer->setCurrentPage(shown);
    ShowTopOfPage(shown);
    ShowPagePosition();
}

void TfrmReportBuilder::ShowPagePosition() {
    panPage->setText(QStringLiteral("%1 / %2").arg(ppViewer->currentPage()).arg(ppViewer->pageCount()));
}

void TfrmReportBuilder::PrintClicked() {
    // The dialog writes the chosen printer, paper and range into m_printer, which the preview uses
    // too.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    {
        TReportProgressDialog progress(465, this);
        const TReportProgress step = progress.Progress();
        // Wraps the dialog's own callback, where false means that the user cancelled. The printer
        // job is aborted first, then false is passed on so that the painting stops.
        m_progress = [this, step](int percent) {
            if (step(percent)) {
                return true;
            }
            m_printer.abort(); // what was sent to the printer is withdrawn where the system allows
            return false;
        };
        ppViewer->print();
        m_progress = {};
    }
    // The new painting overwrites m_cancelled, so a cancelled print job alone does not close the
    // window; cancelling this painting does.
    if (UpdatePreview()) { // the paper may have changed
        GoToPage(1);
    } else {
        reject(); // the preview would show only some of the pages
    }
}

void TfrmReportBuilder::SavePdfClicked() {
    QString name = m_report.Title;
    // Characters that file names may not hold become spaces, and simplified() then joins runs of
    // spaces: "Soup: cream/leek" gives "Soup cream leek.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    TOpenFileRequest request;
    request.Title = Caption("Save as PDF", "Zapisz jako PDF");
    request.Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.FileName = name.simplified() + QStringLiteral(".pdf");
    request.Filter = QStringLiteral("PDF (*.pdf)");
    request.DefaultSuffix = QStringLiteral("pdf");
    request.ConfirmOverwrite = true;
    const QString path = ChooseSaveFileName(request);
    // An empty path means that the user closed the file dialog without choosing.
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!CheckOutputFile(path, Global().DatabaseName, &error)) {
        TellError(error);
        return;
    }
    TReportProgressDialog progress(464, this);
    // Uses the printer's page layout, so the PDF has the paper of the preview. Only a failure
    // brings a message; a cancelled writing ends silently.
    if (WriteReportPdf(m_report, path, m_printer.pageLayout(), &error, progress.Progress()) ==
        TWriteOutcome::Failed) {
        TellError(error);
    }
}

bool ShowReport(int number, const TReportSubject& subject) {
    // exec() runs its own event loop, in which another report could be asked for; that call ends
    // here.
    if (OpenPreview() != nullptr) {
        return false;
    }
    TfrmReportBuilder window(QApplication::activeWindow());
    OpenPreview() = &window;
    // Clears the slot on every way out. It is declared after the window, so it runs before the
    // window is destroyed and the slot never points to a dead one.
    const auto closed = qScopeGuard([] { OpenPreview() = nullptr; });
    QString error;
    if (!window.Prepare(number, subject, &error)) {
        if (!error.isEmpty()) { // else the user cancelled
            TellError(error);
        }
        return false;
    }
    // The window state is set before exec() shows the window, so it opens maximized at once.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    return true;
}

bool ShowPreparedReport(const TfrmData& data, bool prepared, int number) {
    // The caller passes the result of its own filling; the reason is read from data.LastError()
    // before any other work could replace it.
    if (!prepared) {
        TellError(Caption("The data of the report could not be prepared: %1",
                          "Nie udało się przygotować danych wydruku: %1")
                      .arg(data.LastError()));
        return false;
    }
    return ShowReport(number, 0);
}
