#pragma once

#include <QDate>
#include <QWidget>

class QAction;
class QCalendarWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QMenu;
class QScrollArea;
class QStackedWidget;
class TMealMenuList;
class TMenuGridView;
class TMenuNutrientsPanel;
class TMenuTotals;
class TPxFlatButton;
class TPxHotLabel;
class TUndoJournal;
class TWeekView;
class TPersonList;
class TfrmData;

// The calendar page of the main window: one person's menu for one day (or the special menu), its totals
// beside the person's daily targets, or the person's week at a glance; and the commands on the menu.
// uMainCalendar.cpp builds the page and shows the day, uMainCalendarWeek.cpp switches to the week and back,
// uMainCalendarCommands.cpp holds the commands.
class TCalendarPage : public QWidget {
    Q_OBJECT
public:
    // Shows and changes the menus of the file that `data` has open, for the persons of `persons`.
    TCalendarPage(TfrmData& data, const TPersonList& persons, QWidget* parent = nullptr);

    void ApplyLanguage();
    // Fills the person box from the persons list, keeping the person chosen when still there.
    void FillPersons();
    // Shows the first person's menu of a date (start-up and reload).
    void ShowFirstPerson(const QDate& date);
    // Moves the calendar to a date and shows its menu (the special menu while that mode is chosen).
    void ShowMenu(const QDate& date);
    QDate CalendarDate() const;
    bool SpecialMode() const;
    // The page shows the week at a glance instead of the day's menu.
    bool WeekMode() const;
    void ShowWeekMode(bool week);

    // The commands of the page.
    void AddItem();
    void ChangeItem();
    void DeleteItem();
    void UpdateCycle();
    void ClearMenu();
    void CopyMenu();
    void PasteMenu();
    void ChooseSpecialMenu();
    void ChooseCalendarMenu();
    // The menu cycle window; true when the cycle changed.
    bool ChangeMenuCycle();
    // Makes the captions of the pop-up menu and enables its commands for the menu shown.
    void PreparePopup();

public Q_SLOTS:
    // Shows the menu of the calendar's date again (after products, recipes, persons or the unit changed).
    void ShowMenuAgain();

Q_SIGNALS:
    void HelpClicked();

private:
    void BuildControls();
    // The Day and Week buttons, and the week at a glance.
    QHBoxLayout* BuildViewButtons();
    QWidget* BuildWeekView();
    // The day's every nutrient: a button that shows or hides them, and the panel of their bars.
    QLayout* BuildDayNutrients();
    void ApplyNutrientsLanguage();
    // Shows the nutrients of the menu shown, while they are shown.
    void ShowDayNutrients();
    void ApplyWeekLanguage();
    // The buttons of the commands on the menu, with the pop-up menu of the menu's commands.
    QLayout* BuildCommandButtons();
    void ApplyCommandLanguage();
    void ShowTargets();
    void PersonChosen();
    void DayChosen();
    int SelectedItem() const;
    TMealMenuList& Menu() const;

    TfrmData& m_data;
    const TPersonList& m_persons;
    bool m_special = false; // the special menu is shown instead of the calendar's date
    QCalendarWidget* Calendar;
    QComboBox* cboPerson;
    QLabel* lblCalendarPerson;
    QLabel* lblCalendar_Hint;
    TPxHotLabel* Image6;
    QLabel* lblMenuDate;
    QLabel* panMenuLoadedFrom;
    TPxFlatButton* cmdUpdateMenu;
    TPxFlatButton* cmdAddMenu;
    TPxFlatButton* cmdChangeMealMenu;
    TPxFlatButton* cmdDeleteMenu;
    TPxFlatButton* cmdPrintCalendarList;
    QMenu* popUpdateMenu;
    QAction* mnuUpdateCycle;
    QAction* mnuClearMenu;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* CalendarMenu1;
    QAction* PreparespecialmenuNotincalendar1;
    QLabel* lblMenuName;
    QLabel* lblMenuHowMuch;
    QLabel* panMenuPerMenu;
    QLabel* panMenuProportions;
    QList<QLabel*> m_nutrientCaptions; // protein, fat, carbohydrate, and their proportions
    QLabel* lblMenu_KcalCaption;
    TMenuGridView* grdMealMenu;
    TMenuTotals* m_totals;
    TPxFlatButton* cmdDayNutrients;
    QScrollArea* scrDayNutrients;
    TMenuNutrientsPanel* m_dayNutrients;
    TPxFlatButton* cmdDayView;
    TPxFlatButton* cmdWeekView;
    QStackedWidget* m_views;
    TWeekView* m_week;
};
