/*
 * Leads the user from choices to a proposed plan, to stored menus and on to a shopping list.
 * MakeProposal fills m_request and m_plan, and the two later steps work from that pair rather than
 * from what the choices show by then. The buttons keep the order: Accept is enabled only by a
 * successful proposal, and the shopping list only by a successful Accept. A new proposal disables
 * both again.
 */
#include "uPlanner.h"

#include "TPlanChoices.h"
#include "TPlanProposal.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "controls/PxFlatButton.h"
#include "model/PlanStore.h"
#include "model/ShoppingList.h"
#include "model/TPerson.h"
#include "ui/common/Messages.h"
#include "ui/common/Widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Keeps references to the data and the persons list, so both must outlive the window.
TfrmPlanner::TfrmPlanner(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent)
    : QDialog(parent), m_data(data), m_persons(persons) {
    setObjectName(QStringLiteral("frmPlanner"));
    BuildControls(first);
    SetCaptions();
}

void TfrmPlanner::BuildControls(const QDate& first) {
    m_choices = new TPlanChoices(m_data, m_persons, first, this);
    m_proposal = new TPlanProposal(this);
    cmdPlan = MakeFlatButton(this, "cmdPlan");
    cmdPlanAccept = MakeFlatButton(this, "cmdPlanAccept");
    cmdPlanAccept->setEnabled(false);
    cmdPlanShopping = MakeFlatButton(this, "cmdPlanShopping");
    cmdPlanShopping->setEnabled(false);
    cmdPlanClose = MakeFlatButton(this, "cmdPlanClose");
    cmdPlanClose->SetKind(bkCancel);

    auto* left = new QVBoxLayout;
    left->addWidget(m_choices, 1);
    left->addWidget(cmdPlan);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(m_proposal, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPlanAccept);
    buttons->addWidget(cmdPlanShopping);
    buttons->addWidget(cmdPlanClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The three methods tell the user about their failures themselves, so their results are
    // dropped here.
    connect(cmdPlan, &QAbstractButton::clicked, this, [this] { (void)MakeProposal(); });
    connect(cmdPlanAccept, &QAbstractButton::clicked, this, [this] { (void)AcceptProposal(); });
    connect(cmdPlanShopping, &QAbstractButton::clicked, this, [this] { (void)PrepareShopping(); });
    connect(cmdPlanClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmPlanner::SetCaptions() {
    setWindowTitle(Caption("Plan the menus", "Planowanie menu"));
    cmdPlan->setText(Caption("&Propose", "&Zaproponuj"));
    cmdPlanAccept->setText(Caption("&Accept", "&Przyjmij"));
    cmdPlanShopping->setText(Caption("&Shopping list", "&Lista zakupów"));
    cmdPlanClose->setText(Caption("&Close", "Za&mknij"));
}

// Empties the old request and plan, on screen as well, before anything can fail. After a failure
// there is then no earlier proposal left that could be accepted by mistake.
bool TfrmPlanner::MakeProposal() {
    m_request = TPlanRequest();
    m_plan = TPlan();
    cmdPlanAccept->setEnabled(false);
    cmdPlanShopping->setEnabled(false);
    m_proposal->ShowPlan(m_request, m_plan);
    QString error;
    if (!m_choices->Request(&m_request, &error)) {
        TellError(error);
        return false;
    }
    const std::unique_ptr<TProgress> progress = StartProgress(windowTitle(), 1);
    progress->SetStepCount(m_request.Days);
    progress->AllowCancel();
    int day = 0;
    // Progress counts whole days, while the planner may report several times within one. The loop
    // steps only up to the reported day: from 1 to 3 it makes two steps, and a repeated 3 adds
    // none. Returning false reports that the user has cancelled.
    const TPlanWatcher watcher = [&progress, &day](const TPlanProgress& state) {
        for (; day < state.Day; ++day) {
            progress->StepProgress();
        }
        return !progress->Cancelled();
    };
    if (!MakePlan(m_data, m_request, &m_plan, &error, watcher)) {
        TellError(error);
        return false;
    }
    m_proposal->ShowPlan(m_request, m_plan);
    // Ending without a plan is not an error of MakePlan: the reasons come in the plan's
    // explanation, and Accept stays disabled.
    if (m_plan.Outcome == TPlanOutcome::NoPlan) {
        TellError(m_plan.Explanation.join(QLatin1Char('\n')));
        return false;
    }
    cmdPlanAccept->setEnabled(true);
    return true;
}

bool TfrmPlanner::AcceptProposal() {
    if (m_plan.Outcome == TPlanOutcome::NoPlan) {
        return false;
    }
    int replaced = 0;
    QString error;
    // Counts the menus that would be lost before anything is written, so the question can name the
    // number and is left out when it is zero. Any answer but Yes leaves the stored menus alone.
    if (!CountReplacedMenus(m_data, m_request, m_plan, &replaced, &error)) {
        TellError(error);
        return false;
    }
    if (replaced > 0 &&
        Confirm(Caption("%1 of the planned days already have their own menus. Replace them with the plan?",
                        "%1 z planowanych dni ma już własne menu. Zastąpić je planem?")
                    .arg(replaced)) != TReply::Yes) {
        return false;
    }
    if (!AcceptPlan(m_data, m_request, m_plan, &error)) {
        TellError(error);
        return false;
    }
    // The same proposal cannot be stored twice, and from here on there are stored menus for the
    // shopping list to read.
    cmdPlanAccept->setEnabled(false);
    cmdPlanShopping->setEnabled(true);
    return true;
}

// Marks in the data file which persons the shopping is for and then prepares the list. Persons
// outside the plan are unmarked as well, because marks from earlier use would otherwise add their
// food to the list.
bool TfrmPlanner::PrepareShopping() {
    // The list is of the plan's persons alone, over the days the plan covers.
    for (int i = 0; i < m_persons.Count(); ++i) {
        const int seq = m_persons.At(i).Seq;
        const bool planned = std::any_of(m_request.Persons.cbegin(), m_request.Persons.cend(),
                                         [seq](const TPlanPerson& person) { return person.Seq == seq; });
        if (!SetPersonIncluded(m_data, seq, planned)) {
            TellError(Caption("The persons to shop for cannot be stored in the data file.",
                              "Nie można zapisać w pliku danych osób, dla których są zakupy."));
            return false;
        }
    }
    TShoppingRequest request;
    // Takes the number of days the plan really covers, not the number asked for.
    request.Count = m_plan.DaysPlanned;
    request.DaysOrWeeks = ShoppingDays;
    request.StartDate = m_request.First;
    request.PeopleText = LanguageText(86);
    QString error;
    if (!PrepareShoppingList(m_data, request, nullptr, &error)) {
        // A failure without a text is passed over in silence, and the window stays open.
        if (!error.isEmpty()) {
            TellError(error);
        }
        return false;
    }
    // ShowShopping is 2, which differs from the dialog's own results for rejected (0) and accepted
    // (1). PlanMenus can thus tell this ending from a plain close.
    done(ShowShopping);
    return true;
}

// Closing the window gives false even when a plan was stored in it; true means only that the
// shopping list is ready.
bool PlanMenus(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent) {
    TfrmPlanner window(data, persons, first, parent);
    return window.exec() == TfrmPlanner::ShowShopping;
}
