/*
 * Passes the result of a change through and, when it failed, first tells the user why, so that a
 * caller can wrap the changing call itself.
 */
#include "ReportFailure.h"

#include "app/uDialogHooks.h"
#include "app/uGlobal.h"
#include "data/dmData.h"

namespace {

constexpr int TextChangeRefused = 460;

} // namespace

bool Reported(bool ok, const QString& reason) {
    if (ok) {
        return true;
    }
    QString why = reason;
    // A reason given by the caller takes precedence over the last database error.
    if (why.isEmpty() && frmData != nullptr) {
        why = frmData->LastError();
    }
    QString message = LanguageText(TextChangeRefused);
    if (message.isEmpty()) {
        message = QStringLiteral("The change could not be saved.");
    }
    if (!why.isEmpty()) {
        message += QStringLiteral("\n\n") + why;
    }
    ShowMessageDialog(message, mtError, mbOK, Global().LanguageNumber, 0);
    return false;
}
