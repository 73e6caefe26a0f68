#include "ReportFailure.h"

#include "Messages.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/dmData.h"

namespace {

constexpr int TextChangeRefused = 460;
constexpr int TextReadFailed = 462;

bool Show(int text, const QString& fallback, const QString& reason) {
    QString why = reason;
    if (why.isEmpty() && frmData != nullptr) {
        why = frmData->LastError();
    }
    QString message = LanguageText(text);
    if (message.isEmpty()) {
        message = fallback;
    }
    if (!why.isEmpty()) {
        message += QStringLiteral("\n\n") + why;
    }
    qCWarning(lcUi).noquote() << "Told the user:" << message.simplified();
    TellError(message);
    return false;
}

} // namespace

bool Reported(bool ok, const QString& reason) {
    return ok || Show(TextChangeRefused, QStringLiteral("The change could not be saved."), reason);
}

bool ReportedRead(bool ok, const QString& reason) {
    return ok ||
           Show(TextReadFailed, QStringLiteral("The data could not be read from the data file."), reason);
}
