#include "uHelp.h"

#include "base/LanguageTexts.h"
#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<TfrmHelp>& Window() {
    static QPointer<TfrmHelp> window;
    return window;
}

bool Open(const QString& fileName) {
    if (!QFileInfo::exists(QDir(HelpFolder()).filePath(fileName))) {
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
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenExternalLinks(false);
    txtHelp->setSearchPaths({HelpFolder()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 36);
}

bool TfrmHelp::ShowPage(const QString& fileName) {
    const QString path = QDir(HelpFolder()).filePath(fileName);
    if (!QFileInfo::exists(path)) {
        return false;
    }
    txtHelp->setSource(QUrl::fromLocalFile(path));
    setWindowTitle(LanguageText(57) + QStringLiteral(" - ") + txtHelp->documentTitle());
    return true;
}

QString TfrmHelp::CurrentPage() const {
    return QFileInfo(txtHelp->source().toLocalFile()).fileName();
}

QString HelpFolder() {
    return Paths::ResourcePath(QStringLiteral("help"));
}

bool ShowHelp(int context) {
    return Open(QStringLiteral("%1.html").arg(context));
}

bool ShowHelpContents() {
    return Open(QStringLiteral("index.html"));
}

TfrmHelp* HelpWindow() {
    return Window().data();
}
