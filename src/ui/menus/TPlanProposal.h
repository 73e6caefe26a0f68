#pragma once

#include "model/MenuPlanner.h"

#include <QTabWidget>

class QComboBox;
class QPlainTextEdit;
class QScrollArea;
class QTableWidget;
class TWeekChart;

// A proposal of the planner before anything is stored: each person's days against the targets as the week
// view shows a week (a day a row of gauges, and the chart), a week at a time, and the menus as text.
class TPlanProposal : public QTabWidget {
    Q_OBJECT
public:
    explicit TPlanProposal(QWidget* parent = nullptr);

    void SetCaptions();
    // Shows the plan made for the request; an empty plan shows nothing.
    void ShowPlan(const TPlanRequest& request, const TPlan& plan);

private:
    // Shows the week chosen of the person chosen.
    void ShowTargets();

    TPlanRequest m_request;
    TPlan m_plan;
    QScrollArea* scrPlanTargets = nullptr;
    QComboBox* cboPlanPerson = nullptr;
    QComboBox* cboPlanWeek = nullptr;
    QTableWidget* grdPlanDays = nullptr; // a day a row: the date, then its four gauges
    TWeekChart* chtPlanWeek = nullptr;
    QPlainTextEdit* txtPlanProposal = nullptr;
};
