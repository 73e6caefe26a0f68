/*
 * Turns a failed write or read into an error message and hands the outcome back to the caller;
 * Show runs only when `ok` is false.
 */
#include "ReportFailure.h"

#include "Messages.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/dmData.h"

namespace {

constexpr int TextChangeRefused = 460;
constexpr int TextReadFailed = 462;

// The result is false in every case, so `ok || Show(...)` equals `ok`. A given reason wins over
// LastError; when both are empty the message stands without one.
bool Show(const TfrmData& data, int text, const QString& fallback, const QString& reason) {
    const QString why = reason.isEmpty() ? data.LastError() : reason;
    QString message = LanguageText(text);
    if (message.isEmpty()) {
        message = fallback;
    }
    if (!why.isEmpty()) {
        message += QStringLiteral("\n\n") + why;
    }
    // simplified() folds the line breaks, which keeps the message on one line of the log.
    qCWarning(lcUi).noquote() << "Told the user:" << message.simplified();
    TellError(message);
    return false;
}

} // namespace

bool Reported(const TfrmData& data, bool ok, const QString& reason) {
    return ok || Show(data, TextChangeRefused, QStringLiteral("The change could not be saved."), reason);
}

bool ReportedRead(const TfrmData& data, bool ok, const QString& reason) {
    return ok || Show(data, TextReadFailed, QStringLiteral("The data could not be read from the data file."),
                      reason);
}
