#include "TTargetGauge.h"

#include "base/LanguageTexts.h"
#include "controls/Contrast.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int Gap = 1;
// Room at either end of the text, so that the texts of gauges side by side never run together.
constexpr int Margin = 2;

// A bar a third of a line high: read at a glance, and with the text within a caption's row.
int BarHeight(const QFontMetrics& metrics) {
    return std::max(6, metrics.height() / 3);
}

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
    // Without a target the mark gets the background's own colour and so cannot be seen.
    return background;
}

QString TargetCheckText(const TTargetCheck& check, TTargetKind kind) {
    if (check.State == TTargetState::None) {
        return {};
    }
    const QString unit = QLatin1Char(' ') + TargetUnitText(kind);
    if (kind == TTargetKind::Energy) {
        return LanguageText(517).arg(LanguageTextPlain(518), TargetFigureText(check.Value, kind) + unit,
                                     TargetFigureText(check.Reference, kind) + unit);
    }
    const int name = kind == TTargetKind::Protein ? 17 : kind == TTargetKind::Fat ? 18 : 19;
    return LanguageText(517).arg(LanguageTextPlain(name), TargetFigureText(check.Value, kind) + unit,
                                 QString::number(check.Low) + QLatin1Char('-') + QString::number(check.High) +
                                     unit);
}

TTargetGauge::TTargetGauge(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TTargetGauge::SetCheck(const TTargetCheck& check, TTargetKind kind, const QString& valueText) {
    m_check = check;
    m_kind = kind;
    m_valueText = valueText;
    m_text.clear();
    m_unknown = 0;
    setAccessibleDescription(Text());
    const QString said = TargetCheckText(check, kind);
    setToolTip(said.isEmpty() ? Text() : said);
    update();
}

void TTargetGauge::SetAmount(const TTargetCheck& check, const QString& text, const QString& toolTip,
                             double unknown) {
    m_check = check;
    m_valueText.clear();
    m_text = text;
    m_unknown = std::max(0.0, unknown);
    setAccessibleDescription(toolTip);
    setToolTip(toolTip);
    update();
}

QString TTargetGauge::Text() const {
    if (!m_text.isEmpty()) {
        return m_text;
    }
    const QString mark = TargetCheckMark(m_check, m_kind);
    if (mark.isEmpty()) {
        return m_valueText;
    }
    if (!m_valueText.isEmpty()) {
        return m_valueText + QStringLiteral("  ") + mark;
    }
    return m_check.State == TTargetState::Within
               ? mark + QLatin1Char(' ') + TargetWholeText(m_check.Value, m_kind)
               : mark;
}

QSize TTargetGauge::sizeHint() const {
    const QString widest = m_text.isEmpty() ? m_valueText + QStringLiteral("  \u25B2 +0000") : m_text;
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(widest) + 2 * Margin, BarHeight(metrics) + Gap + metrics.height()};
}

QSize TTargetGauge::minimumSizeHint() const {
    // Room for what it shows now; the hint above keeps room for any figure. A nutrient's text gives way
    // (its end elided, the tooltip has it whole).
    if (!m_text.isEmpty()) {
        return {fontMetrics().averageCharWidth() * 12, sizeHint().height()};
    }
    return {fontMetrics().horizontalAdvance(Text()) + 4, sizeHint().height()};
}

void TTargetGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const QFontMetrics metrics = fontMetrics();
    const int barHeight = BarHeight(metrics);
    const QRect textArea(Margin, barHeight + Gap, width() - 2 * Margin, metrics.height());
    painter.setPen(text);
    // Where the text is wider than its room, the signed distance says alone what the arrow says too; what
    // still does not fit ends in an ellipsis, and the tooltip says the total and the target in full.
    QString shown = Text();
    if (metrics.horizontalAdvance(shown) > textArea.width() && m_valueText.isEmpty() && m_text.isEmpty() &&
        TargetDistance(m_check) != 0) {
        shown = shown.section(QLatin1Char(' '), 1);
    }
    painter.drawText(textArea, Qt::AlignCenter, metrics.elidedText(shown, Qt::ElideRight, textArea.width()));
    if (m_check.State == TTargetState::None) {
        return;
    }
    const QRect bar(Margin, 0, width() - 2 * Margin, barHeight);
    // The scale reaches past the range and the total, so that both show.
    const double scale = std::max({m_check.High * 1.25, m_check.Value, 1.0});
    const auto x = [&](double value) { return bar.left() + static_cast<int>(bar.width() * value / scale); };
    painter.fillRect(bar, Blend(background, text, 0.12));
    const QColor state = TargetStateColor(m_check.State, background);
    painter.fillRect(QRect(QPoint(x(0), bar.top()), QPoint(x(m_check.Value), bar.bottom())), state);
    if (m_unknown > 0) {
        // What is unknown stands apart: hatched, not filled.
        const int end = std::min(x(m_check.Value + m_unknown), bar.right());
        painter.fillRect(QRect(QPoint(x(m_check.Value), bar.top()), QPoint(end, bar.bottom())),
                         QBrush(state, Qt::BDiagPattern));
    }
    // The range as two ticks across the bar.
    for (const double bound : {m_check.Low, m_check.High}) {
        painter.fillRect(QRect(x(bound) - 1, bar.top(), 2, bar.height()), text);
    }
}
