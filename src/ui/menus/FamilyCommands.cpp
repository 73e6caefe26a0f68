/*
 * Adds two commands to a menu and opens their windows over the menu's parent. The date and person
 * functions are copied into the handlers and called at each click, so the windows follow the
 * current choice. The data is held by reference and must outlive the menu.
 */
#include "FamilyCommands.h"

#include "base/LanguageTexts.h"
#include "model/MenuPlanning.h"
#include "uFamilyWeek.h"
#include "uShortfall.h"

#include <QMenu>

void AddFamilyCommands(QMenu* menu, TfrmData& data, std::function<QDate()> date,
                       std::function<int()> person) {
    menu->addSeparator();
    QAction* family = menu->addAction(QString());
    family->setObjectName(QStringLiteral("mnuFamilyWeek"));
    QAction* shortfall = menu->addAction(QString());
    shortfall->setObjectName(QStringLiteral("mnuShortfall"));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [family, shortfall] {
        family->setText(Caption("The &family's week...", "Tydzień &rodziny..."));
        shortfall->setText(Caption("&Where a nutrient comes from...", "Skąd pochodzi &składnik..."));
    });
    QObject::connect(family, &QAction::triggered, menu,
                     [&data, date, menu] { ShowFamilyWeek(data, date(), menu->parentWidget()); });
    // The week of the date, in which norms are meant as an average, and its largest shortfall.
    QObject::connect(shortfall, &QAction::triggered, menu, [&data, date, person, menu] {
        // The date is moved to the start of its week and 7 days are taken from there, so each day
        // of a week gives the same span.
        ShowNutrientShortfall(data, person(), 0, WeekStart(date()), 7, menu->parentWidget());
    });
}
