/*
 * Supplies the window versions of progress, messages, file choice and cursor to the hooks that ask
 * for them. InstallUiServices registers them, so it has to run before the first use that should
 * show a window.
 */
#include "UiServices.h"

#include "app/uProgress.h"
#include "model/TCursorList.h"
#include "uDialog.h"
#include "uProcessing.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>

namespace {

QString OpenFileWindow(const TOpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.Folder, request.Filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(request.FileName);
    // Cancelling gives an empty string, which callers have to take as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

void ShowCursor(int cursor) {
    // Qt stacks override cursors, so the stack is emptied first; otherwise an older cursor would
    // reappear after a later restore.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    if (cursor != Qt::ArrowCursor) {
        QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(cursor)));
    }
}

// The progress window for the length of a task, with the hourglass.
class TWindowProgress : public TProgress {
public:
    TWindowProgress(const QString& title, int stageCount) { m_window.Start(title, stageCount); }
    void SetStepCount(int stepCount) override { m_window.SetStepCount(stepCount); }
    void StepProgress() override { m_window.StepProgress(); }

private:
    // Declared before the window, so it is created first and outlives the window's destruction.
    THourglass m_hourglass;
    TfrmProcessing m_window;
};

} // namespace

void InstallUiServices() {
    SetProgressFactory([](const QString& title, int stageCount) -> std::unique_ptr<TProgress> {
        return std::make_unique<TWindowProgress>(title, stageCount);
    });
    SetMessageHandler(ShowMessageDialogWindow);
    SetOpenFileHandler(OpenFileWindow);
    Cursors().SetShowCursor(ShowCursor);
}
