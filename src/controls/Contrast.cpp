/*
 * Compares colours by luminance and derives readable ones from the result. ContrastRatio weighs
 * the luminance of two colours, TextOn uses it to choose black or white, and ReadableOn uses both
 * to shift a colour's lightness until its contrast is enough.
 */
#include "Contrast.h"

#include <QtMath>

#include <algorithm>

namespace {

double Channel(double value) {
    // Undoes the sRGB gamma so that the weighted sum works on linear light: a channel of 0.5
    // becomes about 0.214.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) + 0.0722 * Channel(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor TextOn(const QColor& background) {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio) {
    const bool lighter = TextOn(background) == QColor(Qt::white);
    QColor color = wanted.toHsl();
    // Steps of lightness towards white or black; black and white themselves reach 4.5 on any background.
    for (int step = 0; step < 100 && ContrastRatio(color, background) < ratio; ++step) {
        const double lightness = color.lightnessF() + (lighter ? 0.01 : -0.01);
        // The clamp keeps the last step within the range setHslF accepts. A ratio out of reach
        // ends after 100 steps.
        color.setHslF(color.hslHueF(), color.hslSaturationF(), std::clamp(lightness, 0.0, 1.0));
    }
    return color.toRgb();
}

QColor Blend(const QColor& base, const QColor& tint, double amount) {
    const auto mix = [amount](float from, float to) {
        return static_cast<float>(from + (to - from) * amount);
    };
    const QColor from = base.toRgb();
    const QColor to = tint.toRgb();
    // Alpha takes no part: the result is opaque.
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}
