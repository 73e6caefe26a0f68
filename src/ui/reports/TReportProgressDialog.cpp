/*
 * Builds a window-modal percentage dialog and hands out a callback that moves its bar and answers
 * false once Cancel was pressed. The callback holds the dialog's address, so the dialog must
 * outlive it.
 */
#include "TReportProgressDialog.h"

#include "base/LanguageTexts.h"

#include <algorithm>

TReportProgressDialog::TReportProgressDialog(int captionText, QWidget* parent) : QProgressDialog(parent) {
    setObjectName(QStringLiteral("frmReportProgress"));
    setWindowTitle(LanguageTextPlain(346));
    setLabelText(LanguageTextPlain(captionText));
    setCancelButtonText(LanguageText(32));
    setRange(0, 100);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(ShowAfter());
    // Reaching 100 neither hides nor resets the dialog; it leaves the screen when its owner
    // destroys it.
    setAutoClose(false);
    setAutoReset(false);
    setValue(0);
}

int& TReportProgressDialog::ShowAfter() {
    static int milliseconds = 400;
    return milliseconds;
}

TReportProgress TReportProgressDialog::Progress() {
    return [this](int percent) {
        setValue(std::clamp(percent, 0, 100)); // once shown, the modal progress keeps the windows answering
        return !wasCanceled();
    };
}
