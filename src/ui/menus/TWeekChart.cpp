/*
 * Paints a week's totals as four small bar charts, one for each target kind. ShowWeek stores the
 * summary and asks for a repaint; paintEvent then divides the widget into panels and PaintPanel
 * draws each from the stored week, with its own vertical scale. Nothing is computed ahead of
 * painting, so a resize or a new palette needs no other call.
 */
#include "TWeekChart.h"

#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "controls/Contrast.h"
#include "ui/common/TTargetGauge.h"

#include <QPainter>

#include <algorithm>

namespace {

// Energy leaves the switch for the return at the end, so there is a title for any value. Its unit
// comes from EnergyUnitText and has to agree with the conversion by KcalToDisplay in PaintPanel.
QString PanelTitle(TTargetKind kind) {
    switch (kind) {
    case TTargetKind::Protein:
        return LanguageTextPlain(17) + QStringLiteral(" (g)");
    case TTargetKind::Fat:
        return LanguageTextPlain(18) + QStringLiteral(" (g)");
    case TTargetKind::Carbo:
        return LanguageTextPlain(19) + QStringLiteral(" (g)");
    case TTargetKind::Energy:
        break;
    }
    return LanguageTextPlain(518) + QStringLiteral(" (") + EnergyUnitText() + QLatin1Char(')');
}

} // namespace

// Anything outside 1 to 6 gives Sunday, including the 0 that QDate::dayOfWeek returns for an
// invalid date.
QString WeekChartDayName(int dayOfWeek) {
    switch (dayOfWeek) {
    case 1:
        return Caption("Mo", "Pn");
    case 2:
        return Caption("Tu", "Wt");
    case 3:
        return Caption("We", "Śr");
    case 4:
        return Caption("Th", "Cz");
    case 5:
        return Caption("Fr", "Pt");
    case 6:
        return Caption("Sa", "So");
    default:
        break;
    }
    return Caption("Su", "Nd");
}

TWeekChart::TWeekChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chtWeek"));
}

void TWeekChart::ShowWeek(const TWeekSummary& week) {
    m_week = week;
    update();
}

// Both hints are narrower than the 100 characters at which paintEvent puts the panels in one row,
// so at either size they stand two by two.
QSize TWeekChart::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 16};
}

QSize TWeekChart::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 48, fontMetrics().height() * 12};
}

void TWeekChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Four panels side by side, two rows of two when narrow.
    const bool wide = width() >= fontMetrics().averageCharWidth() * 100;
    const int columns = wide ? 4 : 2;
    const int rows = wide ? 1 : 2;
    const int panelWidth = width() / columns;
    const int panelHeight = height() / rows;
    for (int i = 0; i < 4; ++i) {
        // With two columns, panel 2 falls in column 0 of row 1. The integer division may leave a
        // few pixels unused at the right and bottom.
        const QRect area((i % columns) * panelWidth, (i / columns) * panelHeight, panelWidth, panelHeight);
        PaintPanel(painter, area.adjusted(4, 2, -4, -2), TargetKinds[i]);
    }
}

void TWeekChart::PaintPanel(QPainter& painter, const QRect& area, TTargetKind kind) const {
    const QColor background = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    painter.setPen(text);
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignCenter, PanelTitle(kind));
    // Below the title a line for the marks, the bars, then the days' names.
    const QRect plot(area.left(), area.top() + 2 * line, area.width(), area.height() - 3 * line - 2);
    // The title is already drawn and stays. An empty week must stop here, as the slot width below
    // divides by the number of days.
    if (plot.height() < 4 || m_week.Days.isEmpty()) {
        return;
    }
    const double toShown = kind == TTargetKind::Energy ? static_cast<double>(KcalToDisplay(1.0)) : 1.0;
    // Starting at 1 keeps the scale from dividing by zero when all values are 0. The upper limits
    // count too, so the band fits even above low bars.
    double top = 1;
    for (const TDayTotals& day : m_week.Days) {
        top = std::max({top, day.Of(kind) * toShown, day.Checks.Of(kind).High * toShown});
    }
    // Headroom of a tenth: a highest value of 2000 gives a top of 2200, so its bar fills about 91
    // % of the plot.
    top *= 1.1;
    // Widget coordinates grow downwards, so a value of 0 lies on the bottom line and larger values
    // above it.
    const auto y = [&](double value) {
        return plot.bottom() - static_cast<int>(plot.height() * value / top);
    };
    // The band of the first day that has a check (a day without figures to check has none).
    const auto checked =
        std::find_if(m_week.Days.cbegin(), m_week.Days.cend(), [kind](const TDayTotals& day) {
            return day.Checks.Of(kind).State != TTargetState::None;
        });
    if (checked != m_week.Days.cend()) {
        const TTargetCheck& first = checked->Checks.Of(kind);
        // The target's range as a band across the panel.
        painter.fillRect(
            QRect(QPoint(plot.left(), y(first.High * toShown)), QPoint(plot.right(), y(first.Low * toShown))),
            Blend(background, TargetStateColor(TTargetState::Within, background), 0.25));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const int slot = plot.width() / static_cast<int>(m_week.Days.size());
    for (int i = 0; i < m_week.Days.size(); ++i) {
        const TDayTotals& day = m_week.Days.at(i);
        const TTargetCheck& check = day.Checks.Of(kind);
        const int left = plot.left() + i * slot;
        // A quarter of the slot stays free on either side: in a slot of 21 pixels the bar runs
        // from left + 5 to left + 16.
        const QRect bar(QPoint(left + slot / 4, y(day.Of(kind) * toShown)),
                        QPoint(left + slot - slot / 4, plot.bottom()));
        painter.fillRect(bar, check.State == TTargetState::None ? Blend(background, text, 0.45)
                                                                : TargetStateColor(check.State, background));
        painter.setPen(text);
        // Just the part before the first space is kept, as a slot has little room for words.
        const QString mark = TargetCheckMark(check, kind).section(QLatin1Char(' '), 0, 0);
        painter.drawText(QRect(left, bar.top() - line, slot, line), Qt::AlignHCenter | Qt::AlignBottom, mark);
        painter.drawText(QRect(left, plot.bottom() + 2, slot, line), Qt::AlignHCenter | Qt::AlignTop,
                         WeekChartDayName(day.Date.dayOfWeek()));
    }
}
