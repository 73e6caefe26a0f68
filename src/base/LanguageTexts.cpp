/*
 * Looks up texts by number in the list held by the global state; a number outside the list gives
 * an empty string.
 */
#include "LanguageTexts.h"

#include "TGlobalState.h"

QString LanguageText(int n) {
    const QStringList& texts = Global().LanguageTexts;
    return (n >= 0 && n < texts.size()) ? texts.at(n) : QString();
}

QString LanguageTextPlain(int n) {
    return LanguageText(n).remove(QLatin1Char('&'));
}

QString Caption(const char* english, const char* polish) {
    return QString::fromUtf8(Global().LanguageNumber == 2 ? polish : english);
}
