#include "CalendarLook.h"

#include "TDataGrid.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "controls/Contrast.h"
#include "controls/ThemeIcon.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

void SetCalendarLook(QCalendarWidget* calendar) {
    calendar->setLocale(LanguageLocale()); // the month and day names of the loaded language
    // Short day names where the language has them in three letters ("Mon"), else initials, which keep the
    // calendar narrow ("pon.", "niedz." would widen every column).
    bool shortNames = true;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        shortNames = shortNames && calendar->locale().dayName(day, QLocale::ShortFormat).size() <= 3;
    }
    calendar->setHorizontalHeaderFormat(shortNames ? QCalendarWidget::ShortDayNames
                                                   : QCalendarWidget::SingleLetterDayNames);
    const struct {
        const char* Name;
        const char* Icon;
        int Text;
    } buttons[] = {{"qt_calendar_prevmonth", "go-previous", 495},
                   {"qt_calendar_nextmonth", "go-next", 496},
                   {"qt_calendar_monthbutton", nullptr, 497},
                   {"qt_calendar_yearbutton", nullptr, 498}};
    // The month arrows stand on a bar of the chosen day's colour, in the colour of its text.
    const QColor barText = TextOn(ChosenRed);
    for (const auto& button : buttons) {
        auto* tool = calendar->findChild<QToolButton*>(QLatin1String(button.Name));
        if (tool == nullptr) {
            continue;
        }
        if (button.Icon != nullptr) {
            tool->setIcon(TintedIcon(ThemeIcon(QLatin1String(button.Icon)), barText, tool->iconSize()));
        }
        tool->setToolTip(LanguageTextPlain(button.Text));
    }
    QPalette colours = calendar->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, ChosenRed);
        colours.setColor(group, QPalette::HighlightedText, barText);
    }
    calendar->setPalette(colours);
    const QColor weekend = ReadableOn(ChosenRed, colours.color(QPalette::Base));
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat format = calendar->weekdayTextFormat(day);
        format.setForeground(weekend);
        calendar->setWeekdayTextFormat(day, format);
    }
}
