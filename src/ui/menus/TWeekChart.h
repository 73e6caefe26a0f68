#pragma once

#include "model/WeekSummary.h"

#include <QWidget>

// A chart of a week: one panel each for energy, protein, fat and carbohydrate, with a bar a day drawn
// against the target's range (a shaded band). A bar is coloured by where the day lies and carries the mark
// that says the same without colour (▼ ✓ ▲).
class TWeekChart : public QWidget {
    Q_OBJECT
public:
    explicit TWeekChart(QWidget* parent = nullptr);

    void ShowWeek(const TWeekSummary& week);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintPanel(QPainter& painter, const QRect& area, TTargetKind kind) const;

    TWeekSummary m_week;
};

// The name of a day of the week (1 Monday to 7 Sunday) under its bar: two letters that tell every day from
// the others, as calendars print them ("Tu", "Th"; „Pn”, „Pt”).
QString WeekChartDayName(int dayOfWeek);
