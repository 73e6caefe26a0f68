// The main window's ways to files from outside: the command line, files dropped on the window and the list
// of the data files opened last.

#include "uMain.h"

#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TRecentFiles.h"
#include "data/DataFileFinder.h"
#include "ui/common/Messages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

constexpr int NotOpenedMessage = 470;
constexpr int WaitForModal = 500; // milliseconds

bool IsExchangeFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("cbm"), Qt::CaseInsensitive) == 0;
}

bool IsDataFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
}

// The one local data or exchange file that a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || data->urls().size() != 1 || !data->urls().first().isLocalFile()) {
        return {};
    }
    const QString path = data->urls().first().toLocalFile();
    return IsExchangeFile(path) || IsDataFile(path) ? path : QString();
}

bool SameFile(const QString& one, const QString& other) {
    return QFileInfo(one) == QFileInfo(other);
}

} // namespace

void TfrmMain::OpenFromOutside(const QString& path) {
    // An editor or another window that holds the program waits for nothing: the file waits for it instead.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(WaitForModal, this, [this, path] { OpenFromOutside(path); });
        return;
    }
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (IsExchangeFile(file)) {
        ImportExchangeFile(file);
    } else {
        OpenDataFileFromOutside(file);
    }
}

void TfrmMain::OpenDataFileFromOutside(const QString& path) {
    if (SameFile(path, Global().DatabaseName)) {
        return;
    }
    QString refusal;
    if (SwitchDataFile(path, TFileSearch::GivenFileOnly, &refusal) != TSwitchResult::PreviousFileKept) {
        return;
    }
    // Only a file that could not be opened leaves the one open before.
    TRecentFiles::Remove(path);
    FillRecentFiles();
    Tell(LanguageText(NotOpenedMessage)
             .arg(QDir::toNativeSeparators(path), refusal, QDir::toNativeSeparators(Global().DatabaseName)),
         TMessageIcon::Warning);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TfrmMain::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The drag ends first: the program that started it is not kept waiting while the file is opened.
    QTimer::singleShot(0, this, [this, file] { OpenFromOutside(file); });
}

void TfrmMain::BuildRecentFiles() {
    for (int n = 1; n <= TRecentFiles::MaxFiles; ++n) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(n));
        File1->insertAction(Exit1, action);
        connect(action, &QAction::triggered, this,
                [this, action] { OpenFromOutside(action->data().toString()); });
        RecentFiles.append(action);
    }
    File1->insertSeparator(Exit1);
}

void TfrmMain::FillRecentFiles() {
    const QStringList files = TRecentFiles::Files();
    for (int n = 0; n < RecentFiles.size(); ++n) {
        QAction* action = RecentFiles[n];
        action->setVisible(n < files.size());
        if (n < files.size()) {
            QString name = QDir::toNativeSeparators(files[n]);
            action->setText(QStringLiteral("&%1 %2").arg(n + 1).arg(
                name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
            action->setData(files[n]);
        }
    }
}
