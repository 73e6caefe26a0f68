#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// An icon of the desktop's icon theme by its standard name ("edit-copy"). The program carries its own
// drawing of each icon it uses, shown when the theme has none of that name, so a button never stands empty.
QIcon ThemeIcon(const QString& name);

// The icon's shape in one colour, as an icon on a coloured bar is drawn in the bar's text colour.
QIcon TintedIcon(const QIcon& icon, const QColor& color, const QSize& size);

// An icon drawn for light backgrounds as it reads on `background`: as it is on a light one, in the shape of
// `text` on a dark one (where its dark strokes would all but vanish).
QIcon LegibleIcon(const QIcon& icon, const QColor& background, const QColor& text, const QSize& size);

// Lets the theme's icons come from Adwaita when the desktop names no icon theme of its own, as on a bare
// window system; a theme the desktop names stays.
void UseFallbackIconTheme();
