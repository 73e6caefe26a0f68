// The commands of the calendar page: the buttons on the day's menu, the pop-up menu of the menu's commands,
// and what they do.

#include "uMainCalendar.h"

#include "CalendarPageControls.h"
#include "FamilyCommands.h"
#include "TMenuGridView.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "controls/PxFlatButton.h"
#include "data/TUndoJournal.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "uCycle.h"
#include "uMenuItem.h"
#include "ui/common/Messages.h"
#include "ui/common/PageKeys.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TFlowLayout.h"
#include "ui/common/Widgets.h"
#include "ui/reports/uReportBuilder.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace {

// The name of a command on a person's menu, for Edit, Undo: the person's name fills %1.
TCommandName MenuCommand(const TMealMenuList& menu, const char* english, const char* polish) {
    return {english, polish, menu.Person.Person_Name};
}

} // namespace

QLayout* TCalendarPage::BuildCommandButtons() {
    cmdUpdateMenu = MakeCalendarButton(this, "cmdUpdateMenu");
    cmdAddMenu = MakeCalendarButton(this, "cmdAddMenu");
    cmdChangeMealMenu = MakeCalendarButton(this, "cmdChangeMealMenu");
    cmdDeleteMenu = MakeCalendarButton(this, "cmdDeleteMenu");
    cmdPrintCalendarList = MakeCalendarButton(this, "cmdPrintCalendarList");
    // The commands on items come and go with the items; their room stays, so that the window's smallest size
    // holds them all.
    for (TPxFlatButton* button : {cmdChangeMealMenu, cmdDeleteMenu, cmdPrintCalendarList}) {
        KeepRoomWhenHidden(button);
    }
    SetPageKey(cmdDeleteMenu, QKeySequence::Delete);
    SetPageKey(cmdPrintCalendarList, QKeySequence::Print);
    connect(cmdAddMenu, &QAbstractButton::clicked, this, &TCalendarPage::AddItem);
    connect(cmdChangeMealMenu, &QAbstractButton::clicked, this, &TCalendarPage::ChangeItem);
    connect(cmdDeleteMenu, &QAbstractButton::clicked, this, &TCalendarPage::DeleteItem);
    connect(cmdPrintCalendarList, &QAbstractButton::clicked, this,
            [this] { ShowPreparedReport(m_data, Menu().PrepareMenuReport(m_data), ReportMenu); });
    popUpdateMenu = new QMenu(this);
    popUpdateMenu->setObjectName(QStringLiteral("popUpdateMenu"));
    mnuUpdateCycle = popUpdateMenu->addAction(QString(), this, &TCalendarPage::UpdateCycle);
    mnuUpdateCycle->setObjectName(QStringLiteral("mnuUpdateCycle"));
    mnuClearMenu = popUpdateMenu->addAction(QString(), this, &TCalendarPage::ClearMenu);
    mnuClearMenu->setObjectName(QStringLiteral("mnuClearMenu"));
    popUpdateMenu->addSeparator();
    mnuCopy = popUpdateMenu->addAction(QString(), this, &TCalendarPage::CopyMenu);
    mnuCopy->setObjectName(QStringLiteral("mnuCopy"));
    mnuPaste = popUpdateMenu->addAction(QString(), this, &TCalendarPage::PasteMenu);
    mnuPaste->setObjectName(QStringLiteral("mnuPaste"));
    popUpdateMenu->addSeparator();
    CalendarMenu1 = popUpdateMenu->addAction(QString());
    CalendarMenu1->setObjectName(QStringLiteral("CalendarMenu1"));
    PreparespecialmenuNotincalendar1 = popUpdateMenu->addAction(QString());
    PreparespecialmenuNotincalendar1->setObjectName(QStringLiteral("PreparespecialmenuNotincalendar1"));
    auto* modes = new QActionGroup(this);
    for (QAction* mode : {CalendarMenu1, PreparespecialmenuNotincalendar1}) {
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    CalendarMenu1->setChecked(true);
    connect(CalendarMenu1, &QAction::triggered, this, &TCalendarPage::ChooseCalendarMenu);
    connect(PreparespecialmenuNotincalendar1, &QAction::triggered, this, &TCalendarPage::ChooseSpecialMenu);
    AddFamilyCommands(
        popUpdateMenu, m_data, [this] { return CalendarDate(); }, [this] { return Menu().Person.Seq; });
    connect(popUpdateMenu, &QMenu::aboutToShow, this, &TCalendarPage::PreparePopup);
    connect(cmdUpdateMenu, &QAbstractButton::clicked, this,
            [this] { popUpdateMenu->popup(cmdUpdateMenu->mapToGlobal(QPoint(0, cmdUpdateMenu->height()))); });
    // In as many rows as the page's width needs.
    auto* buttons = new TFlowLayout;
    for (TPxFlatButton* button :
         {cmdUpdateMenu, cmdAddMenu, cmdChangeMealMenu, cmdDeleteMenu, cmdPrintCalendarList}) {
        buttons->addWidget(button);
    }
    return buttons;
}

void TCalendarPage::ApplyCommandLanguage() {
    cmdUpdateMenu->SetCaption(LanguageText(61));
    cmdAddMenu->SetCaption(LanguageText(58));
    cmdChangeMealMenu->SetCaption(LanguageText(59));
    cmdDeleteMenu->SetCaption(LanguageText(60));
    cmdPrintCalendarList->SetCaption(LanguageText(8));
}

void TCalendarPage::AddItem() {
    TUndoCommand command(m_data.Journal(),
                         MenuCommand(Menu(), "Add to the menu of %1", "dodanie do jadłospisu: %1"));
    // The editor stored the menu, or loaded it again from the file.
    if (EditMenuItem(grdMealMenu->SelectedMealType(), nullptr)) {
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::ChangeItem() {
    const int index = SelectedItem();
    if (index < 0) {
        return;
    }
    TMealMenu& item = Menu().At(index);
    MenuState().LastMenuItemName = item.Name;
    MenuState().LastMenuItemMealType = item.MealType;
    TUndoCommand command(m_data.Journal(),
                         {"Change %1 in the menu", "zmiana pozycji jadłospisu: %1", item.Name});
    // The editor stored the menu, or loaded it again from the file.
    if (EditMenuItem(item.MealType, &item)) {
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::DeleteItem() {
    const int index = SelectedItem();
    if (index < 0 || Confirm(LanguageText(536).arg(Menu().At(index).Name)) != TReply::Yes) {
        return;
    }
    TUndoCommand command(m_data.Journal(), {"Delete %1 from the menu", "usunięcie pozycji jadłospisu: %1",
                                            Menu().At(index).Name});
    Menu().Delete(index);
    // A saved change shows itself through the notifier; a refused one is undone on screen.
    if (!Reported(m_data, Menu().SaveCalendarDay(m_data))) {
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::PreparePopup() {
    const TMealMenuList& menu = Menu();
    const bool items = menu.Count() > 0;
    mnuUpdateCycle->setText(LanguageText(275));
    mnuCopy->setText(LanguageText(278));
    mnuPaste->setText(LanguageText(279));
    CalendarMenu1->setText(LanguageText(290));
    PreparespecialmenuNotincalendar1->setText(LanguageText(291));
    mnuUpdateCycle->setVisible(menu.MenuKind == MenuKindCalendar);
    mnuUpdateCycle->setEnabled(items);
    mnuClearMenu->setText(LanguageText(menu.MenuKind == MenuKindSpecial ? 262
                                       : menu.MenuKind == MenuKindCycle ? 277
                                                                        : 292));
    mnuClearMenu->setEnabled(items);
    mnuCopy->setEnabled(items);
    mnuPaste->setEnabled(MenuState().CopiedMenu != nullptr);
}

void TCalendarPage::UpdateCycle() {
    if (Menu().MenuKind == MenuKindCalendar) {
        TUndoCommand command(m_data.Journal(),
                             MenuCommand(Menu(), "Update the cycle of %1", "zmiana cyklu: %1"));
        // A saved change shows itself through the notifier; a refused one is undone on screen.
        if (!Reported(m_data, Menu().UpdateCycle(m_data))) {
            ShowMenu(CalendarDate());
        }
    }
}

void TCalendarPage::ClearMenu() {
    // The question names whose menu it clears, and the cycle day or the date.
    const TMealMenuList& menu = Menu();
    const QString person = menu.Person.Person_Name;
    const QString question = menu.MenuKind == MenuKindSpecial ? LanguageText(541).arg(person)
                             : menu.MenuKind == MenuKindCycle
                                 ? LanguageText(542).arg(person, QString::number(menu.CycleDay))
                                 : LanguageText(543).arg(person, menu.DateText);
    if (Confirm(question) != TReply::Yes) {
        return;
    }
    TUndoCommand command(m_data.Journal(),
                         MenuCommand(menu, "Clear the menu of %1", "wyczyszczenie jadłospisu: %1"));
    // A saved change shows itself through the notifier; a refused one is undone on screen.
    if (!Reported(m_data, Menu().ClearMenu(m_data))) {
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::CopyMenu() {
    TMenuState& state = MenuState();
    if (!state.CopiedMenu) {
        state.CopiedMenu = std::make_unique<TMealMenuList>();
    }
    state.CopiedMenu->Assign(Menu());
}

void TCalendarPage::PasteMenu() {
    if (!MenuState().CopiedMenu) {
        return;
    }
    TUndoCommand command(m_data.Journal(),
                         MenuCommand(Menu(), "Paste the menu of %1", "wklejenie jadłospisu: %1"));
    Menu().Assign(*MenuState().CopiedMenu);
    // A saved change shows itself through the notifier; a refused one is undone on screen.
    if (!Reported(m_data, Menu().SaveCalendarDay(m_data))) {
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::ChooseSpecialMenu() {
    PreparespecialmenuNotincalendar1->setChecked(true);
    if (!m_special) {
        m_special = true;
        ShowMenu(CalendarDate());
    }
}

void TCalendarPage::ChooseCalendarMenu() {
    CalendarMenu1->setChecked(true);
    if (m_special) {
        m_special = false;
        ShowMenu(CalendarDate());
    }
}

bool TCalendarPage::ChangeMenuCycle() {
    TMenuCycleChoice choice;
    if (!ChooseMenuCycle(choice)) {
        return false;
    }
    // The window has stored the choice.
    Global().MenuCycle = std::max(choice.MenuCycle, 0);
    Global().MenuCycleStart = choice.CycleStart;
    ShowMenu(CalendarDate());
    return true;
}
