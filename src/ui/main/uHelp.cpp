/*
 * Shows help pages in a single window that is made on first use and forgotten when it closes. A
 * request by context number or for the contents goes through Open, which checks that the page
 * exists before it makes or raises the window. The browser then resolves the page for the current
 * language, and once the source has changed, PageShown adjusts its colours and the window title.
 */
#include "uHelp.h"

#include "base/HelpPages.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "controls/Contrast.h"
#include "controls/PxFlatButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString ContentsPage = QStringLiteral("index.html");

// A browser of the help pages: a page the language lacks is taken from the English pages, whether it was
// asked for or reached through a link.
class THelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    // Just the file name of a local address is looked up again, so a link inside one language's
    // folder can lead to a page in another. The lookup drops the fragment, which is put back so
    // that a link to a section still lands there. Other addresses, and pages not found, pass
    // unchanged.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
        QUrl page = name;
        if (name.isLocalFile()) {
            const QString file =
                HelpPageFile(QFileInfo(name.toLocalFile()).fileName(), Global().LanguageNumber);
            if (!file.isEmpty()) {
                page = QUrl::fromLocalFile(file);
                page.setFragment(name.fragment());
            }
        }
        QTextBrowser::doSetSource(page, type);
    }
};

// Makes the colours a page sets for its text legible on the background (the page's colours are chosen for a
// light background).
void KeepColoursLegible(QTextDocument& document, const QColor& background) {
    struct TRecolour {
        int Start;
        int End;
        QColor Colour;
    };
    // The changes are collected first and applied afterwards, because changing formats during the
    // walk would alter the fragments being iterated. A fragment at position 10 with length 5 is
    // stored as 10 to 15.
    QList<TRecolour> recolours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            const QBrush brush = fragment.charFormat().foreground();
            // No brush means the page sets no colour here, so the text is drawn in the palette's
            // own colour and needs no change.
            if (brush.style() == Qt::NoBrush) {
                continue;
            }
            const QColor readable = ReadableOn(brush.color(), background);
            if (readable != brush.color()) {
                recolours.append({fragment.position(), fragment.position() + fragment.length(), readable});
            }
        }
    }
    QTextCursor cursor(&document);
    for (const TRecolour& recolour : std::as_const(recolours)) {
        cursor.setPosition(recolour.Start);
        cursor.setPosition(recolour.End, QTextCursor::KeepAnchor);
        // The format holds nothing but the foreground, so merging it leaves bold, size and links
        // as they were.
        QTextCharFormat format;
        format.setForeground(recolour.Colour);
        cursor.mergeCharFormat(format);
    }
}

// The window deletes itself on closing, and QPointer then turns null by itself, so the next
// request makes a new window and does not touch a dead one.
QPointer<TfrmHelp>& Window() {
    static QPointer<TfrmHelp> window;
    return window;
}

bool Open(const QString& fileName) {
    // Checked before the window is made, so a missing page does not open an empty one.
    if (HelpPageFile(fileName, Global().LanguageNumber).isEmpty()) {
        return false;
    }
    if (Window().isNull()) {
        Window() = new TfrmHelp;
        Window()->setAttribute(Qt::WA_DeleteOnClose);
    }
    Window()->ShowPage(fileName);
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
    return true;
}

} // namespace

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    cmdBack = new TPxFlatButton(this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    // There is no way back at first; from then on backwardAvailable switches the button.
    cmdBack->setEnabled(false);
    cmdContents = new TPxFlatButton(this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    txtHelp = new THelpBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenExternalLinks(false);
    connect(cmdBack, &QAbstractButton::clicked, txtHelp, &QTextBrowser::backward);
    connect(cmdContents, &QAbstractButton::clicked, this, [this] { ShowPage(ContentsPage); });
    connect(txtHelp, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(txtHelp, &QTextBrowser::sourceChanged, this, &TfrmHelp::PageShown);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdContents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp, 1);
    buttons->setContentsMargins(6, 0, 6, 0);
    ApplyLanguage();
    // Room for a few lines of a page even when made small.
    setMinimumSize(fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 12);
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
}

bool TfrmHelp::ShowPage(const QString& fileName) {
    const QString path = HelpPageFile(fileName, Global().LanguageNumber);
    if (path.isEmpty()) {
        return false;
    }
    txtHelp->setSource(QUrl::fromLocalFile(path));
    return true;
}

QString TfrmHelp::CurrentPage() const {
    return QFileInfo(txtHelp->source().toLocalFile()).fileName();
}

// Called from the constructor too, when no page is loaded and just the captions are set. Later the
// page shown is loaded again by its file name, which finds it in the new language. Clearing the
// history also disables Back through backwardAvailable.
void TfrmHelp::ApplyLanguage() {
    cmdBack->SetCaption(LanguageText(513));
    cmdContents->SetCaption(LanguageText(352));
    const QString page = CurrentPage();
    if (!page.isEmpty()) {
        ShowPage(page);
        txtHelp->clearHistory();
    }
}

void TfrmHelp::PageShown() {
    KeepColoursLegible(*txtHelp->document(), txtHelp->palette().color(QPalette::Base));
    setWindowTitle(LanguageText(57) + QStringLiteral(" - ") + txtHelp->documentTitle());
}

bool ShowHelp(int context) {
    return Open(QStringLiteral("%1.html").arg(context));
}

bool ShowHelpContents() {
    return Open(ContentsPage);
}

// Null when no window was opened or the last one has been closed.
TfrmHelp* HelpWindow() {
    return Window().data();
}
