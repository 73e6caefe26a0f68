/*
 * Settles the starting language: a valid stored choice wins, otherwise the locale decides.
 */
#include "LanguageChoice.h"

#include "UserSettings.h"

#include <QLocale>

namespace {

const QString LanguageKey = QStringLiteral("Language");

} // namespace

int LocaleLanguage(const QLocale& locale) {
    return locale.language() == QLocale::Polish ? LanguagePolish : LanguageEnglish;
}

int ChosenLanguage() {
    // A missing or non-numeric entry converts to 0, which the range test turns into "no choice",
    // as it does a stored 7.
    const int language = UserSettings().value(LanguageKey).toInt();
    return language >= LanguageEnglish && language <= LanguageThird ? language : 0;
}

void RememberLanguage(int languageNumber) {
    QSettings settings = UserSettings();
    settings.setValue(LanguageKey, languageNumber);
    settings.sync();
}

int StartLanguage(const QLocale& locale) {
    const int chosen = ChosenLanguage();
    return chosen != 0 ? chosen : LocaleLanguage(locale);
}
