/*
 * Locates help pages by language, falling back to English both for a language without its own
 * folder and for a single missing page.
 */
#include "HelpPages.h"

#include "LanguageChoice.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>

QString HelpFolder() {
    return Paths::ResourcePath(QStringLiteral("help"));
}

QString HelpLanguageFolder(int languageNumber) {
    const QString code = languageNumber == LanguagePolish ? QStringLiteral("pl") : QStringLiteral("en");
    return QDir(HelpFolder()).filePath(code);
}

QString HelpPageFile(const QString& fileName, int languageNumber) {
    // The requested language goes first, so English serves only when its page is absent.
    for (const int language : {languageNumber, LanguageEnglish}) {
        const QString path = QDir(HelpLanguageFolder(language)).filePath(fileName);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}
