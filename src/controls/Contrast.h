#pragma once

#include <QColor>

// Legibility of text colours as the web content accessibility guidelines measure it.

// The contrast ratio of two colours: 1 (the same lightness) to 21 (black on white); text reads well from 4.5.
double ContrastRatio(const QColor& first, const QColor& second);

// Black or white, whichever reads better on `background`.
QColor TextOn(const QColor& background);

// A colour of the same hue as `wanted` with at least the contrast `ratio` against `background`: made lighter
// on a dark background and darker on a light one, as little as needed.
QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio = 4.5);

// A colour `amount` (0 to 1) of the way from `base` to `tint`.
QColor Blend(const QColor& base, const QColor& tint, double amount);
