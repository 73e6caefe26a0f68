#pragma once

#include <QSize>

// The size of the main window's first showing on a screen with the given free area: about 1100 by 720
// pixels, a tenth of the screen left free around it. An empty size when the screen has no room for the
// window's smallest size: the window is then maximised.
QSize FirstWindowSize(const QSize& available, const QSize& minimum);
