/*
 * Looks icons up by theme name with a built-in drawing as the fallback, and recolours them for
 * dark backgrounds.
 */
#include "ThemeIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon ThemeIcon(const QString& name) {
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

QIcon TintedIcon(const QIcon& icon, const QColor& color, const QSize& size) {
    QPixmap pixmap = icon.pixmap(size);
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha already in the pixmap and replaces only its colour, so the fill
    // takes the icon's shape, soft edges included.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return QIcon(pixmap);
}

QIcon LegibleIcon(const QIcon& icon, const QColor& background, const QColor& text, const QSize& size) {
    return background.lightnessF() < 0.5 ? TintedIcon(icon, text, size) : icon;
}

void UseFallbackIconTheme() {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
}
