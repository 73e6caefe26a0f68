#include "ThemeIcon.h"

QIcon ThemeIcon(const QString& name) {
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

void UseFallbackIconTheme(const QString& theme) {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(theme);
    }
}
