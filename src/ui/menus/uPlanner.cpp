#include "uPlanner.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "model/PlanItems.h"
#include "model/PlanStore.h"
#include "model/PlanText.h"
#include "model/TPerson.h"
#include "ui/common/Messages.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmPlanner::TfrmPlanner(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent)
    : QDialog(parent), m_data(data), m_persons(persons) {
    setObjectName(QStringLiteral("frmPlanner"));
    BuildControls(first);
    SetCaptions();
}

void TfrmPlanner::BuildControls(const QDate& first) {
    lstPlanPersons = new QListWidget(this);
    lstPlanPersons->setObjectName(QStringLiteral("lstPlanPersons"));
    SetChosenRowColors(lstPlanPersons, ChosenRed, ChosenPaleRed);
    for (int i = 0; i < m_persons.Count(); ++i) {
        auto* item = new QListWidgetItem(m_persons.At(i).Person_Name, lstPlanPersons);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    txtPlanFrom = new TPxDateEdit(this);
    txtPlanFrom->setObjectName(QStringLiteral("txtPlanFrom"));
    txtPlanFrom->SetDate(first);
    spnPlanDays = new QSpinBox(this);
    spnPlanDays->setObjectName(QStringLiteral("spnPlanDays"));
    spnPlanDays->setRange(1, MaxPlanDays);
    spnPlanDays->setValue(7);
    chkPlanKeep = new QCheckBox(this);
    chkPlanKeep->setObjectName(QStringLiteral("chkPlanKeep"));
    chkPlanKeep->setChecked(true);
    txtPlanProposal = new QPlainTextEdit(this);
    txtPlanProposal->setObjectName(QStringLiteral("txtPlanProposal"));
    txtPlanProposal->setReadOnly(true);
    txtPlanProposal->setMinimumSize(560, 360);
    cmdPlan = MakeFlatButton(this, "cmdPlan");
    cmdPlanAccept = MakeFlatButton(this, "cmdPlanAccept");
    cmdPlanAccept->setEnabled(false);
    cmdPlanClose = MakeFlatButton(this, "cmdPlanClose");
    cmdPlanClose->SetKind(bkCancel);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(Caption("Persons:", "Osoby:"), this), lstPlanPersons);
    form->addRow(new QLabel(Caption("From:", "Od:"), this), txtPlanFrom);
    form->addRow(new QLabel(Caption("Days:", "Dni:"), this), spnPlanDays);
    form->addRow(chkPlanKeep);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlan);
    buttons->addStretch();
    buttons->addWidget(cmdPlanAccept);
    buttons->addWidget(cmdPlanClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(txtPlanProposal, 1);
    layout->addLayout(buttons);

    connect(cmdPlan, &QAbstractButton::clicked, this, [this] { (void)MakeProposal(); });
    connect(cmdPlanAccept, &QAbstractButton::clicked, this, [this] {
        if (AcceptProposal()) {
            accept();
        }
    });
    connect(cmdPlanClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmPlanner::SetCaptions() {
    setWindowTitle(Caption("Plan the menus", "Planowanie menu"));
    chkPlanKeep->setText(
        Caption("Keep the menus that dates already have", "Zachowaj menu, które daty już mają"));
    cmdPlan->setText(Caption("&Propose", "&Zaproponuj"));
    cmdPlanAccept->setText(Caption("&Accept", "&Przyjmij"));
    cmdPlanClose->setText(Caption("&Close", "Za&mknij"));
}

bool TfrmPlanner::MakeProposal() {
    m_request = TPlanRequest();
    m_plan = TPlan();
    cmdPlanAccept->setEnabled(false);
    txtPlanFrom->Complete();
    m_request.First = txtPlanFrom->Date();
    m_request.Days = spnPlanDays->value();
    m_request.KeepMenus = chkPlanKeep->isChecked();
    QString error;
    for (int i = 0; i < lstPlanPersons->count(); ++i) {
        if (lstPlanPersons->item(i)->checkState() != Qt::Checked) {
            continue;
        }
        TPlanPerson person;
        if (!ReadPlanPerson(m_data, m_persons.At(i).Person_Name, &person, &error)) {
            TellError(error);
            return false;
        }
        m_request.Persons.append(person);
    }
    QList<TPlanSource> groups;
    QList<TPlanSource> tables;
    if (!ReadPlanSources(m_data, &groups, &tables, &error)) {
        TellError(error);
        return false;
    }
    m_request.Meals = HouseholdMeals(groups, tables);
    const std::unique_ptr<TProgress> progress = StartProgress(windowTitle(), 1);
    progress->SetStepCount(m_request.Days);
    progress->AllowCancel();
    int day = 0;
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
    txtPlanProposal->setPlainText(PlanLines(m_request, m_plan).join(QLatin1Char('\n')));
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
    return true;
}

void PlanMenus(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent) {
    TfrmPlanner window(data, persons, first, parent);
    window.exec();
}
