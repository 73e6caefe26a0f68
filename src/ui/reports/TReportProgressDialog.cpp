#include "TReportProgressDialog.h"

#include "base/LanguageTexts.h"

#include <algorithm>

namespace {

// A report that is ready sooner shows no progress at all.
constexpr int ShowAfterMilliseconds = 400;

} // namespace

TReportProgressDialog::TReportProgressDialog(int captionText, QWidget* parent) : QProgressDialog(parent) {
    setObjectName(QStringLiteral("frmReportProgress"));
    setWindowTitle(LanguageTextPlain(346));
    setLabelText(LanguageTextPlain(captionText));
    setCancelButtonText(LanguageText(32));
    setRange(0, 100);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(ShowAfterMilliseconds);
    setAutoClose(false);
    setAutoReset(false);
    setValue(0);
}

TReportProgress TReportProgressDialog::Progress() {
    return [this](int percent) {
        setValue(std::clamp(percent, 0, 100)); // a modal progress keeps the windows answering
        return !wasCanceled();
    };
}
