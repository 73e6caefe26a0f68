/*
 * Gives the core's hooks for progress, messages, file choices and the cursor their Qt windows, and
 * makes the mouse wheel step through lists. InstallUiServices registers what the unnamed namespace
 * holds, and the hooks lead back to it. The application object must exist by then, since an event
 * filter is installed on qApp.
 */
#include "UiServices.h"

#include "base/Progress.h"
#include "base/TCursorList.h"
#include "controls/ThemeIcon.h"
#include "uDialog.h"
#include "uProcessing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// An empty string stands for a cancelled choice. When saving, the file need not exist yet; Qt's
// overwrite option is a negative, hence the inverted flag.
QString OpenFileWindow(const TOpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.Folder, request.Filter);
    if (request.Save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.DefaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

// Qt keeps override cursors on a stack, so it is emptied first and at most one remains. The arrow
// sets none, which lets widgets show their own cursors again.
void ShowCursor(int cursor) {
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
    void AllowCancel() override { m_window.AllowCancel(); }
    bool Cancelled() const override { return m_window.Cancelled(); }

private:
    // Declared before the window, so it is made first and destroyed last.
    THourglass m_hourglass;
    TfrmProcessing m_window;
};

// Turns a step of the mouse wheel over a list into the Up or Down arrow key, so that every list moves one
// row per step.
class TWheelToArrowKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        // A view's wheel events arrive at its viewport, whose parent is the view; other children
        // of the view keep theirs.
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        if (view == nullptr || view->viewport() != watched) {
            return false;
        }
        // Only the sign counts: 120 and 240 both send one Up.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QKeyEvent key(QEvent::KeyPress, delta <= 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &key);
        // Stops the wheel event here, or the view would scroll as well.
        return true;
    }
};

} // namespace

void InstallUiServices() {
    UseFallbackIconTheme();
    qApp->installEventFilter(new TWheelToArrowKeys(qApp));
    SetProgressFactory([](const QString& title, int stageCount) -> std::unique_ptr<TProgress> {
        return std::make_unique<TWindowProgress>(title, stageCount);
    });
    SetMessageHandler(ShowMessageDialogWindow);
    SetOpenFileHandler(OpenFileWindow);
    Cursors().SetShowCursor(ShowCursor);
}
