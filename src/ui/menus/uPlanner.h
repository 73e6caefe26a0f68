#pragma once

#include "model/MenuPlanner.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class TfrmData;
class TPersonList;
class TPxDateEdit;
class TPxFlatButton;

// The planner window: the persons and days to plan, the proposal shown before anything is stored, and Accept,
// which stores it as the dates' menus.
class TfrmPlanner : public QDialog {
public:
    TfrmPlanner(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent = nullptr);

    // Makes a proposal for the persons and days chosen and shows it; false when none was made (told).
    bool MakeProposal();
    // Stores the proposal, asking first when dates that have their own menus would lose them; false when
    // nothing was stored (declined, or told why).
    bool AcceptProposal();
    const TPlan& Proposal() const { return m_plan; }

private:
    void BuildControls(const QDate& first);
    void SetCaptions();

    TfrmData& m_data;
    const TPersonList& m_persons;
    TPlanRequest m_request;
    TPlan m_plan;
    QListWidget* lstPlanPersons = nullptr;
    TPxDateEdit* txtPlanFrom = nullptr;
    QSpinBox* spnPlanDays = nullptr;
    QCheckBox* chkPlanKeep = nullptr;
    TPxFlatButton* cmdPlan = nullptr;
    QPlainTextEdit* txtPlanProposal = nullptr;
    TPxFlatButton* cmdPlanAccept = nullptr;
    TPxFlatButton* cmdPlanClose = nullptr;
};

// Shows the planner window from the date given.
void PlanMenus(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent);
