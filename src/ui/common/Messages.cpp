/*
 * Shows the program's messages and questions through ShowMessageDialog, in the language number of
 * the global state, and turns the button code that comes back into a TReply.
 */
#include "Messages.h"

#include "base/DialogHooks.h"
#include "base/TGlobalState.h"

namespace {

int IconKind(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::Warning:
        return mtWarning;
    case TMessageIcon::Error:
        return mtError;
    case TMessageIcon::Confirmation:
        return mtConfirmation;
    case TMessageIcon::Information:
        break;
    }
    return mtInformation;
}

} // namespace

void Tell(const QString& text, TMessageIcon icon) {
    ShowMessageDialog(text, IconKind(icon), mbOK, Global().LanguageNumber, 0);
}

void TellError(const QString& text) {
    Tell(text, TMessageIcon::Error);
}

TReply Confirm(const QString& question, TDefaultButton defaultButton, TMessageIcon icon) {
    // The default button goes in as a number: 1 for Yes, 2 for No.
    const int button = defaultButton == TDefaultButton::Yes ? 1 : 2;
    switch (ShowMessageDialog(question, IconKind(icon), mbYes | mbNo, Global().LanguageNumber, button)) {
    case mrYes:
        return TReply::Yes;
    case mrNo:
        return TReply::No;
    // Any other result counts as Closed, so a caller that must tell No from a dismissed dialog can
    // do so.
    default:
        return TReply::Closed;
    }
}
