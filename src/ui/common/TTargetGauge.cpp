#include "TTargetGauge.h"

#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "controls/Contrast.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int BarHeight = 4;
constexpr int Gap = 1;

} // namespace

QColor TargetStateColor(TTargetState state, const QColor& background) {
    // Non-text marks need a contrast of 3 against what they stand on.
    switch (state) {
    case TTargetState::Under:
        return ReadableOn(QColor(214, 150, 0), background, 3.0);
    case TTargetState::Within:
        return ReadableOn(QColor(46, 160, 67), background, 3.0);
    case TTargetState::Over:
        return ReadableOn(QColor(214, 39, 40), background, 3.0);
    case TTargetState::None:
        break;
    }
    return background;
}

QString TargetCheckText(const TTargetCheck& check, TTargetKind kind) {
    if (check.State == TTargetState::None) {
        return {};
    }
    if (kind == TTargetKind::Energy) {
        const QString unit = QLatin1Char(' ') + EnergyUnitText();
        const auto energy = [&unit](double kcal) {
            return FormatFigure(KcalToDisplay(kcal), TFigure::Energy) + unit;
        };
        return LanguageText(517).arg(LanguageTextPlain(518), energy(check.Value), energy(check.Reference));
    }
    const QString grams = QStringLiteral(" g");
    const int name = kind == TTargetKind::Protein ? 17 : kind == TTargetKind::Fat ? 18 : 19;
    return LanguageText(517).arg(
        LanguageTextPlain(name), FormatFigure(check.Value, TFigure::Nutrient) + grams,
        QString::number(check.Low) + QLatin1Char('-') + QString::number(check.High) + grams);
}

TTargetGauge::TTargetGauge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TTargetGauge::SetCheck(const TTargetCheck& check, TTargetKind kind, const QString& valueText) {
    m_check = check;
    m_valueText = valueText;
    setAccessibleDescription(Text());
    setToolTip(TargetCheckText(check, kind));
    update();
}

QString TTargetGauge::Text() const {
    const QString mark = TargetCheckMark(m_check);
    return m_valueText.isEmpty() || mark.isEmpty() ? mark : m_valueText + QStringLiteral("  ") + mark;
}

QSize TTargetGauge::sizeHint() const {
    const QString widest = m_valueText + QStringLiteral("  \u25B2 1000%");
    return {fontMetrics().horizontalAdvance(widest) + 4, BarHeight + Gap + fontMetrics().height()};
}

QSize TTargetGauge::minimumSizeHint() const {
    // Room for what it shows now; the hint above keeps room for any figure.
    return {fontMetrics().horizontalAdvance(Text()) + 4, sizeHint().height()};
}

void TTargetGauge::paintEvent(QPaintEvent*) {
    if (m_check.State == TTargetState::None) {
        return;
    }
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const QRect bar(1, 0, width() - 2, BarHeight);
    // The scale reaches past the range and the total, so that both show.
    const double scale = std::max({m_check.High * 1.25, m_check.Value, 1.0});
    const auto x = [&](double value) { return bar.left() + static_cast<int>(bar.width() * value / scale); };
    painter.fillRect(bar, Blend(background, text, 0.12));
    painter.fillRect(QRect(QPoint(x(0), bar.top()), QPoint(x(m_check.Value), bar.bottom())),
                     TargetStateColor(m_check.State, background));
    // The range as two ticks above and below the bar.
    painter.setPen(text);
    for (const double bound : {m_check.Low, m_check.High}) {
        painter.drawLine(x(bound), bar.top(), x(bound), bar.bottom());
    }
    painter.drawText(QRect(0, BarHeight + Gap, width(), fontMetrics().height()), Qt::AlignCenter, Text());
}
