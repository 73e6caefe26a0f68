// The calendar page's choice between the day's menu and the week at a glance.

#include "uMainCalendar.h"

#include "CalendarPageControls.h"
#include "TWeekView.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStackedWidget>

// Switches the page between the day's menu and the week, keeping the two buttons in step with the
// stack. The buttons and a day opened in the week all go through ShowWeekMode. WeekMode reads the
// answer from the stack, so there is no separate flag to keep right.
QHBoxLayout* TCalendarPage::BuildViewButtons() {
    cmdDayView = MakeCalendarButton(this, "cmdDayView");
    cmdWeekView = MakeCalendarButton(this, "cmdWeekView");
    for (TPxFlatButton* mode : {cmdDayView, cmdWeekView}) {
        mode->setCheckable(true);
    }
    cmdDayView->setChecked(true);
    // Listening to clicked, not toggled, keeps the setChecked calls in ShowWeekMode from calling
    // it again.
    connect(cmdDayView, &QAbstractButton::clicked, this, [this] { ShowWeekMode(false); });
    connect(cmdWeekView, &QAbstractButton::clicked, this, [this] { ShowWeekMode(true); });
    auto* views = new QHBoxLayout;
    views->addWidget(cmdDayView);
    views->addWidget(cmdWeekView);
    views->addStretch();
    return views;
}

QWidget* TCalendarPage::BuildWeekView() {
    m_week = new TWeekView(m_data, m_persons, this);
    connect(m_week, &TWeekView::DayOpened, this, [this](const QDate& date) {
        ShowWeekMode(false);
        // Special mode must end before ShowMenu, which would otherwise show the special menu.
        // Checking the action from code does not emit triggered, so ChooseCalendarMenu does not
        // run.
        m_special = false;
        CalendarMenu1->setChecked(true);
        ShowMenu(date);
    });
    return m_week;
}

void TCalendarPage::ApplyWeekLanguage() {
    cmdDayView->SetCaption(LanguageText(546));
    cmdWeekView->SetCaption(LanguageText(547));
    m_week->ApplyLanguage();
}

bool TCalendarPage::WeekMode() const {
    return m_views->currentWidget() == m_week;
}

void TCalendarPage::ShowWeekMode(bool week) {
    cmdDayView->setChecked(!week);
    cmdWeekView->setChecked(week);
    m_views->setCurrentWidget(week ? static_cast<QWidget*>(m_week) : m_views->widget(0));
    if (week) {
        m_week->ShowWeek(CalendarDate(), cboPerson->currentIndex());
    }
}
