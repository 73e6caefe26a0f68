// The calendar page's every nutrient of the day, shown on request under the day's totals.

#include "uMainCalendar.h"

#include "CalendarPageControls.h"
#include "TMenuNutrientsPanel.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "model/TMealMenu.h"

#include <QScrollArea>
#include <QVBoxLayout>

// Shows the day's nutrients under a checkable button, and asks the panel for figures only while
// that button is checked. Toggling the button and changing the language both end in
// ShowDayNutrients, which reads the page's current menu afresh. This method has to run first,
// since the other two use the button and panel made here.
QLayout* TCalendarPage::BuildDayNutrients() {
    cmdDayNutrients = MakeCalendarButton(this, "cmdDayNutrients");
    cmdDayNutrients->setCheckable(true);
    m_dayNutrients = new TMenuNutrientsPanel(QStringLiteral("DayNutrient"));
    scrDayNutrients = new QScrollArea(this);
    scrDayNutrients->setObjectName(QStringLiteral("scrDayNutrients"));
    scrDayNutrients->setWidgetResizable(true);
    scrDayNutrients->setWidget(m_dayNutrients);
    scrDayNutrients->hide();
    connect(cmdDayNutrients, &QAbstractButton::toggled, this, [this](bool shown) {
        scrDayNutrients->setVisible(shown);
        ShowDayNutrients();
    });
    auto* layout = new QVBoxLayout;
    layout->addWidget(cmdDayNutrients, 0, Qt::AlignLeft);
    layout->addWidget(scrDayNutrients, 1);
    return layout;
}

void TCalendarPage::ApplyNutrientsLanguage() {
    cmdDayNutrients->SetCaption(Caption("E&very nutrient", "Wszystkie s&kładniki"));
    ShowDayNutrients();
}

void TCalendarPage::ShowDayNutrients() {
    if (!cmdDayNutrients->isChecked()) {
        return;
    }
    const TMealMenuList& menu = Menu();
    if (menu.Person.Seq <= 0) {
        m_dayNutrients->ShowNothing(Caption("Choose a person to see the day's nutrients.",
                                            "Wybierz osobę, aby zobaczyć składniki odżywcze dnia."));
        return;
    }
    // In special mode the first date is a null QDate, while the second stays the calendar's date.
    // For a calendar menu both are the same date.
    m_dayNutrients->ShowDay(m_data, menu.Person.Seq, SpecialMode() ? QDate() : CalendarDate(),
                            CalendarDate());
}
