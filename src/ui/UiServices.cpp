#include "UiServices.h"

#include "model/TCursorList.h"
#include "uDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>

namespace {

QString OpenFileWindow(const TOpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.Folder, request.Filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

void ShowCursor(int cursor) {
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    if (cursor != Qt::ArrowCursor) {
        QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(cursor)));
    }
}

} // namespace

void InstallUiServices() {
    SetMessageHandler(ShowMessageDialogWindow);
    SetOpenFileHandler(OpenFileWindow);
    Cursors().SetShowCursor(ShowCursor);
}
