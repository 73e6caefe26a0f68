#pragma once

#include "model/WeekSummary.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QTableWidget;
class TMenuNutrientsPanel;
class TPxFlatButton;
class TUndoJournal;
class TWeekChart;
class TPersonList;
class TfrmData;

// The week at a glance, a mode of the calendar page: the seven days of the week of the chosen date for the
// chosen person or the whole household, each day's totals against the targets, a chart of the week, the
// person's every nutrient on average against the targets, and the commands that plan a week at once (copy
// it, fill days from the cycle, print it).
class TWeekView : public QWidget {
    Q_OBJECT
public:
    // Reads and plans the menus of the file that `data` has open, for the persons of `persons`.
    TWeekView(TfrmData& data, const TPersonList& persons, QWidget* parent = nullptr);

    void ApplyLanguage();
    // Shows the week that holds `date` for the person at `personIndex` in the persons list (or the
    // household while that is chosen).
    void ShowWeek(const QDate& date, int personIndex);

    const TWeekSummary& Week() const { return m_week; }

Q_SIGNALS:
    // A day was opened (double-click or Enter on its row).
    void DayOpened(const QDate& date);

private:
    void BuildControls();
    void Refresh();
    void CopyWeekClicked();
    void FillClicked();
    void PrintClicked();
    // The persons the week is shown for.
    QList<int> ShownPersons() const;
    // Asks before replacing menus a person has of their own on some of the days; true to go on.
    bool MayReplace(int personIndex, const QDate& first, const QDate& last, int question) const;

    TfrmData& m_data;
    const TPersonList& m_persons;
    QDate m_date;
    int m_personIndex = -1;
    TWeekSummary m_week;
    QLabel* lblWeek;
    QLabel* lblWithoutTargets;
    QCheckBox* chkHousehold;
    QTableWidget* grdWeek;
    TWeekChart* chtWeek;
    TMenuNutrientsPanel* m_nutrients; // the person's average against the targets
    TPxFlatButton* cmdCopyWeek;
    TPxFlatButton* cmdFillCycle;
    TPxFlatButton* cmdPrintWeek;
};
