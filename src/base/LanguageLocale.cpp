#include "LanguageLocale.h"

#include "TBaseServices.h"
#include "TGlobalState.h"

QLocale LanguageLocale() {
    const QLocale user;
    if (!BaseServicesPresent()) {
        return user; // no language loaded
    }
    const QLocale::Language language = Global().LanguageNumber == 2 ? QLocale::Polish : QLocale::English;
    if (Global().LanguageNumber > 2 || user.language() == language) {
        return user; // the third language has no locale of its own: the user's words stay
    }
    return language == QLocale::Polish ? QLocale(QLocale::Polish, QLocale::Poland)
                                       : QLocale(QLocale::English, QLocale::UnitedKingdom);
}
