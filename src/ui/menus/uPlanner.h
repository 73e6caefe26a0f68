#pragma once

#include "model/MenuPlanner.h"

#include <QDialog>

class TfrmData;
class TPersonList;
class TPlanChoices;
class TPlanProposal;
class TPxFlatButton;

// The planner window: what to plan (persons, days, meals and their dishes, likes), the proposal shown
// before anything is stored (each person's days against the targets as the week view shows them, and the
// menus), Accept, which stores it as the dates' menus, and the shopping list of the stored plan.
class TfrmPlanner : public QDialog {
public:
    TfrmPlanner(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent = nullptr);

    // Makes a proposal for what is chosen and shows it; false when none was made (told).
    bool MakeProposal();
    // Stores the proposal, asking first when dates that have their own menus would lose them; false when
    // nothing was stored (declined, or told why).
    bool AcceptProposal();
    // Prepares the shopping list of the stored plan's persons and days and closes the window with
    // ShowShopping; false when it was not prepared (told, or cancelled).
    bool PrepareShopping();
    const TPlan& Proposal() const { return m_plan; }
    const TPlanRequest& Request() const { return m_request; }

    // The result of the window when the user asked for the shopping list.
    static constexpr int ShowShopping = 2;

private:
    void BuildControls(const QDate& first);
    void SetCaptions();

    TfrmData& m_data;
    const TPersonList& m_persons;
    TPlanRequest m_request;
    TPlan m_plan;
    TPlanChoices* m_choices = nullptr;
    TPlanProposal* m_proposal = nullptr;
    TPxFlatButton* cmdPlan = nullptr;
    TPxFlatButton* cmdPlanAccept = nullptr;
    TPxFlatButton* cmdPlanShopping = nullptr;
    TPxFlatButton* cmdPlanClose = nullptr;
};

// Shows the planner window from the date given; true when the user asked for the shopping list of the
// stored plan (then prepared, for the shopping page to show).
bool PlanMenus(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent);
