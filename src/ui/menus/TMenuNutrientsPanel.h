#pragma once

#include <QDate>
#include <QWidget>

class QLabel;
class TNutrientBars;
class TfrmData;

// Every nutrient of a person's day, or the average per day of a period, against the person's targets: a
// heading, a line naming what falls short and what goes over, and the bars (TNutrientBars). Stored data
// that cannot be read shows nothing, and the user is told why.
class TMenuNutrientsPanel : public QWidget {
    Q_OBJECT
public:
    // Its controls are named after `prefix`: lbl<prefix>, lbl<prefix>Marks and the bars' rows.
    TMenuNutrientsPanel(const QString& prefix, QWidget* parent = nullptr);

    // The day's menu as the calendar shows it (`menuDate` invalid for the special menu), against the
    // person's targets on `targetsDate`; energy and the main nutrients are left to the day's gauges.
    void ShowDay(TfrmData& data, int personSeq, const QDate& menuDate, const QDate& targetsDate);
    // The average per day of `days` days from `first`, energy and the main nutrients included, against the
    // person's targets on the first day.
    void ShowPeriod(TfrmData& data, int personSeq, const QDate& first, int days);
    // Shows no nutrients, only the words given.
    void ShowNothing(const QString& words);

    // The words of the heading and of the marks, as shown.
    QString Heading() const;
    QString Marks() const;

private:
    QLabel* m_heading;
    QLabel* m_marks;
    TNutrientBars* m_bars;
};
