/*
 * Presents a computed menu plan on two tabs: one week of one person's days as gauges with a chart,
 * and the plan as plain text. ShowPlan keeps copies of the request and the plan, refills the
 * person and week lists and then calls ShowTargets, which draws from those copies for whatever the
 * two lists have selected. Picking another person or week runs ShowTargets alone. SetCaptions ends
 * by running ShowPlan on the kept copies, because the list entries, dates and figures depend on
 * the language.
 */
#include "TPlanProposal.h"

#include "TWeekChart.h"
#include "base/EnergyUnits.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "model/PlanText.h"
#include "model/PlanWeek.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TTargetGauge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int Columns = 5; // the day, then energy, protein, fat and carbohydrate in the order of TargetKinds

} // namespace

TPlanProposal::TPlanProposal(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabPlanProposal"));
    cboPlanPerson = new QComboBox;
    cboPlanPerson->setObjectName(QStringLiteral("cboPlanPerson"));
    cboPlanWeek = new QComboBox;
    cboPlanWeek->setObjectName(QStringLiteral("cboPlanWeek"));
    grdPlanDays = new QTableWidget(7, Columns);
    grdPlanDays->setObjectName(QStringLiteral("grdPlanDays"));
    grdPlanDays->verticalHeader()->hide();
    grdPlanDays->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlanDays->setSelectionMode(QAbstractItemView::NoSelection);
    SetChosenRowColors(grdPlanDays, ChosenRed, ChosenPaleRed);
    grdPlanDays->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdPlanDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < 7; ++row) {
        // Created once here, since ShowTargets writes to item(row, 0) without a null check.
        grdPlanDays->setItem(row, 0, new QTableWidgetItem);
        for (int column = 1; column < Columns; ++column) {
            // Columns 1 to 4 must hold a TTargetGauge in all seven rows: ShowTargets casts the
            // cell widgets back without a check.
            auto* gauge = new TTargetGauge(grdPlanDays);
            gauge->setObjectName(QStringLiteral("gauPlan_%1_%2").arg(row).arg(column));
            grdPlanDays->setCellWidget(row, column, gauge);
        }
        grdPlanDays->setRowHeight(row, grdPlanDays->cellWidget(row, 1)->sizeHint().height() + 6);
    }
    // The vertical scroll bar is off, so the grid itself must be tall enough for its header and
    // seven rows: a header of 25 and rows of 30 give 25 + 210 + 4 = 239 pixels.
    grdPlanDays->setMinimumHeight(grdPlanDays->horizontalHeader()->sizeHint().height() +
                                  7 * grdPlanDays->rowHeight(0) + 4);
    chtPlanWeek = new TWeekChart;
    chtPlanWeek->setObjectName(QStringLiteral("chtPlanWeek"));
    auto* targets = new QWidget;
    auto* choose = new QHBoxLayout;
    choose->addWidget(cboPlanPerson, 1);
    choose->addWidget(cboPlanWeek, 1);
    auto* targetsLayout = new QVBoxLayout(targets);
    targetsLayout->addLayout(choose);
    targetsLayout->addWidget(grdPlanDays);
    targetsLayout->addWidget(chtPlanWeek, 1);
    // The days and the chart scroll together when the window is too low for both.
    scrPlanTargets = new QScrollArea;
    scrPlanTargets->setObjectName(QStringLiteral("scrPlanTargets"));
    scrPlanTargets->setWidgetResizable(true);
    scrPlanTargets->setFrameShape(QFrame::NoFrame);
    scrPlanTargets->setFocusPolicy(Qt::NoFocus);
    scrPlanTargets->setWidget(targets);
    txtPlanProposal = new QPlainTextEdit;
    txtPlanProposal->setObjectName(QStringLiteral("txtPlanProposal"));
    txtPlanProposal->setReadOnly(true);
    addTab(scrPlanTargets, QString());
    addTab(txtPlanProposal, QString());
    connect(cboPlanPerson, &QComboBox::currentIndexChanged, this, &TPlanProposal::ShowTargets);
    connect(cboPlanWeek, &QComboBox::currentIndexChanged, this, &TPlanProposal::ShowTargets);
    // Has to come last: through ShowPlan and ShowTargets it touches the tabs, both lists, the
    // grid, the chart and the scroll area.
    SetCaptions();
}

void TPlanProposal::SetCaptions() {
    setTabText(0, Caption("Targets", "Cele"));
    setTabText(1, Caption("Menus", "Menu"));
    grdPlanDays->setHorizontalHeaderLabels(
        {QString(), LanguageTextPlain(518) + QStringLiteral(" (") + EnergyUnitText() + QLatin1Char(')'),
         LanguageTextPlain(17) + QStringLiteral(" (g)"), LanguageTextPlain(18) + QStringLiteral(" (g)"),
         LanguageTextPlain(19) + QStringLiteral(" (g)")});
    // The arguments are the members themselves, so ShowPlan must not alter m_request or m_plan
    // before it has finished reading its parameters.
    ShowPlan(m_request, m_plan);
}

void TPlanProposal::ShowPlan(const TPlanRequest& request, const TPlan& plan) {
    // Read before the lists are cleared, so that the user's choice survives a new plan or a change
    // of language; an empty list has index -1, which becomes 0.
    const int person = std::max(0, cboPlanPerson->currentIndex());
    const int week = std::max(0, cboPlanWeek->currentIndex());
    m_request = request;
    m_plan = plan;
    // The plan must have one KeptDays entry per person of the request. Otherwise both lists stay
    // empty and ShowTargets finds no person to show.
    const bool shown = plan.Outcome != TPlanOutcome::NoPlan && plan.KeptDays.size() == request.Persons.size();
    // A plan that cannot be shown against the targets still gets its text when it carries an
    // explanation.
    txtPlanProposal->setPlainText(
        shown || !plan.Explanation.isEmpty() ? PlanLines(request, plan).join(QLatin1Char('\n')) : QString());
    {
        // Clearing and filling the lists would emit currentIndexChanged and run ShowTargets on
        // half-filled lists. The signals stay blocked to the end of this scope, and one call
        // follows after it.
        const QSignalBlocker personBlocker(cboPlanPerson);
        const QSignalBlocker weekBlocker(cboPlanWeek);
        cboPlanPerson->clear();
        cboPlanWeek->clear();
        if (shown) {
            for (const TPlanPerson& planned : request.Persons) {
                cboPlanPerson->addItem(planned.Name);
            }
            // One entry for each started week: 10 planned days give first = 0 and 7, so two
            // entries.
            for (int first = 0; first < plan.DaysPlanned; first += 7) {
                cboPlanWeek->addItem(
                    Caption("From %1", "Od %1")
                        .arg(LanguageLocale().toString(request.First.addDays(first), QLocale::ShortFormat)));
            }
            // The earlier choice is cut to what the lists now hold: with the fourth week chosen
            // (index 3) and two weeks left, the second (index 1) is selected.
            cboPlanPerson->setCurrentIndex(std::min(person, int(cboPlanPerson->count()) - 1));
            cboPlanWeek->setCurrentIndex(std::min(week, int(cboPlanWeek->count()) - 1));
        }
    }
    ShowTargets();
}

void TPlanProposal::ShowTargets() {
    const int person = cboPlanPerson->currentIndex();
    // Offset in days from the start of the plan: the second week starts at 7, so its row 3 is day
    // 10.
    const int first = 7 * std::max(0, cboPlanWeek->currentIndex());
    const bool shown = person >= 0 && person < m_request.Persons.size();
    // The rows below read Days.at(0) to Days.at(6) whenever a person is shown, so PlanWeek has to
    // return seven days.
    const TWeekSummary week = shown ? PlanWeek(m_request, m_plan, person, first) : TWeekSummary();
    for (int row = 0; row < 7; ++row) {
        const bool figures = shown && PlanDayHasFigures(m_request, m_plan, person, first + row);
        grdPlanDays->item(row, 0)->setText(
            shown ? LanguageLocale().toString(week.Days.at(row).Date, QStringLiteral("ddd d MMM"))
                  : QString());
        for (int column = 1; column < Columns; ++column) {
            const TTargetKind kind = TargetKinds[column - 1];
            auto* gauge = static_cast<TTargetGauge*>(grdPlanDays->cellWidget(row, column));
            // A day without figures keeps its date but hides its gauges; their last check stays in
            // them unseen until SetCheck replaces it.
            gauge->setVisible(figures);
            if (figures) {
                gauge->SetCheck(week.Days.at(row).Checks.Of(kind), kind,
                                TargetFigureText(week.Days.at(row).Of(kind), kind));
            }
        }
    }
    chtPlanWeek->ShowWeek(week);
    // The days in full, as wide as their captions and figures; the chart below them scrolls.
    grdPlanDays->resizeColumnsToContents();
    // Must follow the resizing of the columns, since the header's length is the sum of their
    // widths.
    grdPlanDays->setMinimumWidth(grdPlanDays->horizontalHeader()->length() + 2 * grdPlanDays->frameWidth());
    // The width of a scroll bar is added so that its appearance does not take room from the
    // columns. The height counts the lists, the grid and the spacing but not the chart.
    scrPlanTargets->setMinimumSize(scrPlanTargets->widget()->minimumSizeHint().width() +
                                       scrPlanTargets->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                                   cboPlanPerson->sizeHint().height() + grdPlanDays->minimumHeight() +
                                       3 * style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
}
