/*
 * Passes messages and file choices to the handlers held in the shared base services, which must be
 * installed before the first request.
 */
#include "DialogHooks.h"

#include "TBaseServices.h"

#include <QtGlobal>

namespace {

// A reference, so that SetMessageHandler can replace the stored handler in place.
TMessageHandler& MessageHandler() {
    return BaseServices().MessageHandler;
}

TOpenFileHandler& OpenFileHandler() {
    return BaseServices().OpenFileHandler;
}

} // namespace

int ShowMessageDialog(const QString& text, int icon, int buttons, int language, int defaultButton) {
    return ShowMessageDialog({text, icon, buttons, language, defaultButton, {}});
}

int ShowMessageDialog(const TMessageRequest& request) {
    // Without a handler there is no answer to return, so the program ends and logs the text.
    if (!MessageHandler()) {
        qFatal("No message dialog handler for: %s", qPrintable(request.Text));
    }
    return MessageHandler()(request);
}

QString ChooseOpenFileName(const TOpenFileRequest& request) {
    if (!OpenFileHandler()) {
        qFatal("No file dialog handler for: %s", qPrintable(request.Title));
    }
    return OpenFileHandler()(request);
}

// The request is a copy, so setting Save leaves the caller's own unchanged.
QString ChooseSaveFileName(TOpenFileRequest request) {
    request.Save = true;
    return ChooseOpenFileName(request);
}

// Passing the returned handler back in restores it.
TMessageHandler SetMessageHandler(TMessageHandler handler) {
    return std::exchange(MessageHandler(), std::move(handler));
}

TOpenFileHandler SetOpenFileHandler(TOpenFileHandler handler) {
    return std::exchange(OpenFileHandler(), std::move(handler));
}
