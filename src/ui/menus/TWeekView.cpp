/*
 * Shows the stored menus of one week as gauges, a chart and a nutrient panel, for one person or
 * the whole household, and offers copying, filling and printing that week. ShowWeek sets the date
 * and the person's index, and Refresh reads the week into m_week and redraws everything from it.
 * The household box, a change of language and the two commands that write menus also end in
 * Refresh. Until ShowWeek has given a valid date, Refresh does nothing. The buttons get their
 * captions from ApplyLanguage, not when they are built.
 */
#include "TWeekView.h"

#include "TMenuNutrientsPanel.h"
#include "TWeekChart.h"
#include "base/EnergyUnits.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "controls/PxFlatButton.h"
#include "data/TUndoJournal.h"
#include "data/dmData.h"
#include "model/MenuPlanning.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/WeekReport.h"
#include "reports/ReportDefinitions.h"
#include "uPlanDays.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TFlowLayout.h"
#include "ui/common/TTargetGauge.h"
#include "ui/common/Widgets.h"
#include "ui/reports/uReportBuilder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int Columns = 5; // the day, then energy, protein, fat and carbohydrate in the order of TargetKinds

} // namespace

TWeekView::TWeekView(TfrmData& data, const TPersonList& persons, QWidget* parent)
    : QWidget(parent), m_data(data), m_persons(persons) {
    setObjectName(QStringLiteral("pageWeek"));
    BuildControls();
}

// Builds the widgets once; Refresh later changes their contents and sizes but creates none.
void TWeekView::BuildControls() {
    lblWeek = MakeLabel(this, "lblWeek");
    QFont heading = lblWeek->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    lblWeek->setFont(heading);
    lblWeek->setWordWrap(true);
    lblWithoutTargets = MakeLabel(this, "lblWithoutTargets");
    lblWithoutTargets->setWordWrap(true);
    chkHousehold = new QCheckBox(this);
    chkHousehold->setObjectName(QStringLiteral("chkHousehold"));
    // Ticking the box reads the week again, because the totals are then summed over other persons.
    connect(chkHousehold, &QCheckBox::toggled, this, &TWeekView::Refresh);

    cmdCopyWeek = MakeFlatButton(this, "cmdCopyWeek");
    cmdFillCycle = MakeFlatButton(this, "cmdFillCycle");
    cmdPrintWeek = MakeFlatButton(this, "cmdPrintWeek");
    connect(cmdCopyWeek, &QAbstractButton::clicked, this, &TWeekView::CopyWeekClicked);
    connect(cmdFillCycle, &QAbstractButton::clicked, this, &TWeekView::FillClicked);
    connect(cmdPrintWeek, &QAbstractButton::clicked, this, &TWeekView::PrintClicked);
    // In as many rows as the page's width needs.
    auto* buttons = new TFlowLayout;
    for (TPxFlatButton* button : {cmdCopyWeek, cmdFillCycle, cmdPrintWeek}) {
        // Inside a dialog an auto-default button could be pressed by the Enter key, and two of
        // these lead to changes of stored menus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    grdWeek = new QTableWidget(7, Columns, this);
    grdWeek->setObjectName(QStringLiteral("grdWeek"));
    grdWeek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdWeek->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdWeek->setSelectionMode(QAbstractItemView::SingleSelection);
    grdWeek->verticalHeader()->hide();
    // Each column as wide as its caption and figures; the grid scrolls sideways when they do not fit.
    grdWeek->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < 7; ++row) {
        // Refresh sets the text of this item and casts the gauges of the other columns without
        // checking, so all seven rows need them from the start.
        grdWeek->setItem(row, 0, new QTableWidgetItem);
        for (int column = 1; column < Columns; ++column) {
            auto* gauge = new TTargetGauge(grdWeek);
            gauge->setObjectName(QStringLiteral("gauWeek_%1_%2").arg(row).arg(column));
            grdWeek->setCellWidget(row, column, gauge);
        }
        grdWeek->setRowHeight(row, grdWeek->cellWidget(row, 1)->sizeHint().height() + 6);
    }
    connect(grdWeek, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // The grid has its seven rows before any week is read, so a row may have no day behind it
        // yet.
        if (row >= 0 && row < m_week.Days.size()) {
            Q_EMIT DayOpened(m_week.Days.at(row).Date);
        }
    });
    // A first minimum from the header's size hint; Refresh replaces it with the real lengths once
    // the columns are sized. The rows must fit, as the vertical scroll bar is switched off.
    grdWeek->setMinimumHeight(grdWeek->horizontalHeader()->sizeHint().height() + 7 * grdWeek->rowHeight(0) +
                              4);
    grdWeek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    chtWeek = new TWeekChart(this);
    auto* top = new QHBoxLayout;
    top->addWidget(lblWeek, 1);
    top->addWidget(chkHousehold, 0, Qt::AlignTop);
    // The days and the chart scroll together when the window is too low for both.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panWeekContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(grdWeek);
    // The chart alone has a stretch factor, so it takes the spare height while the grid keeps to
    // its rows.
    contentLayout->addWidget(chtWeek, 1);
    m_nutrients = new TMenuNutrientsPanel(QStringLiteral("WeekNutrient"), content);
    contentLayout->addWidget(m_nutrients);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrWeek"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(lblWithoutTargets);
    layout->addLayout(buttons);
    layout->addWidget(scroll, 1);
}

void TWeekView::ApplyLanguage() {
    chkHousehold->setText(LanguageText(548));
    cmdCopyWeek->SetCaption(LanguageText(523));
    cmdFillCycle->SetCaption(LanguageText(524));
    cmdPrintWeek->SetCaption(LanguageText(8));
    grdWeek->setHorizontalHeaderLabels(
        {QString(), LanguageTextPlain(518) + QStringLiteral(" (") + EnergyUnitText() + QLatin1Char(')'),
         LanguageTextPlain(17) + QStringLiteral(" (g)"), LanguageTextPlain(18) + QStringLiteral(" (g)"),
         LanguageTextPlain(19) + QStringLiteral(" (g)")});
    // Dates, energy figures and the messages set in Refresh depend on the language too. Before the
    // first valid date this call returns at once and just the captions change.
    Refresh();
}

void TWeekView::ShowWeek(const QDate& date, int personIndex) {
    m_date = date;
    m_personIndex = personIndex;
    Refresh();
}

// Returns the Seq of the persons, not their places in the list. For persons with Seq 4 and 9 and
// index 1 the result is 9 alone, or 4 and 9 with the household box ticked. An index outside the
// list gives an empty result when the box is not ticked.
QList<int> TWeekView::ShownPersons() const {
    QList<int> seqs;
    for (int i = 0; i < m_persons.Count(); ++i) {
        if (chkHousehold->isChecked() || i == m_personIndex) {
            seqs << m_persons.At(i).Seq;
        }
    }
    return seqs;
}

void TWeekView::Refresh() {
    if (!m_date.isValid()) {
        return;
    }
    THourglass hourglass;
    // A week that cannot be read shows no figures, and the user is told why.
    ReportedRead(m_data, SummarizeWeek(m_data, m_date, ShownPersons(), &m_week));
    const QLocale locale = LanguageLocale();
    lblWeek->setText(LanguageText(549).arg(locale.toString(m_week.Monday, QLocale::LongFormat),
                                           locale.toString(m_week.Monday.addDays(6), QLocale::LongFormat)));
    QStringList without;
    // Walking the persons list turns the Seq numbers into names and puts them in the order of that
    // list.
    for (int i = 0; i < m_persons.Count(); ++i) {
        if (m_week.WithoutTargets.contains(m_persons.At(i).Seq)) {
            without << m_persons.At(i).Person_Name;
        }
    }
    lblWithoutTargets->setText(Caption("Without daily targets, left out of these totals: %1",
                                       "Bez dziennego zapotrzebowania, pominięci w tych sumach: %1")
                                   .arg(without.join(QStringLiteral(", "))));
    lblWithoutTargets->setVisible(!without.isEmpty());
    // The grid has seven rows, so the week must not hold more days than that: item(row, 0) would
    // be null for an eighth.
    for (int row = 0; row < m_week.Days.size(); ++row) {
        const TDayTotals& day = m_week.Days.at(row);
        grdWeek->item(row, 0)->setText(locale.toString(day.Date, QStringLiteral("ddd d MMM")));
        for (int column = 1; column < Columns; ++column) {
            const TTargetKind kind = TargetKinds[column - 1];
            static_cast<TTargetGauge*>(grdWeek->cellWidget(row, column))
                ->SetCheck(day.Checks.Of(kind), kind, TargetFigureText(day.Of(kind), kind));
        }
    }
    grdWeek->resizeColumnsToContents();
    // The height uses the vertical header's length, the sum of the row heights, which it keeps
    // although it is hidden. The columns have to be resized first, since the width is taken from
    // them.
    grdWeek->setMinimumSize(grdWeek->horizontalHeader()->length() + 2 * grdWeek->frameWidth(),
                            grdWeek->horizontalHeader()->height() + grdWeek->verticalHeader()->length() +
                                2 * grdWeek->frameWidth());
    chtWeek->ShowWeek(m_week);
    const bool person = m_personIndex >= 0 && m_personIndex < m_persons.Count();
    // Each person's norms are their own: the average stands against them for one person at a time.
    if (person && !chkHousehold->isChecked()) {
        // Seven days from the Monday of the week, whichever day of it was passed to ShowWeek.
        m_nutrients->ShowPeriod(m_data, m_persons.At(m_personIndex).Seq, m_week.Monday, 7);
    } else {
        m_nutrients->ShowNothing(
            Caption("Every nutrient against the targets is shown for one person at a time.",
                    "Wszystkie składniki wobec celów są pokazywane dla jednej osoby naraz."));
    }
    // These commands work on a single person, so they are off for the household and when the index
    // points to nobody.
    cmdCopyWeek->setEnabled(person && !chkHousehold->isChecked());
    cmdFillCycle->setEnabled(person && !chkHousehold->isChecked());
    cmdPrintWeek->setEnabled(person && !chkHousehold->isChecked());
}

// Tells whether the days from first to last may be overwritten for that person. With a count of 0
// it agrees without asking; with 3 the user is asked and anything but Yes refuses. A failed count
// also refuses, so nothing is replaced unasked. The index must be valid, as it is used before any
// check.
bool TWeekView::MayReplace(int personIndex, const QDate& first, const QDate& last, int question) const {
    int own = 0;
    const int seq = m_persons.At(personIndex).Seq;
    if (!ReportedRead(m_data, CountOwnMenus(m_data, seq, DayNumber(first), DayNumber(last), &own))) {
        return false;
    }
    if (own == 0) {
        return true;
    }
    const QLocale locale = LanguageLocale();
    // The text needs four places: name, count, first day and last day. They are filled in one
    // call, so a percent sign within a name is not taken for a place of its own.
    const QString text = LanguageText(question).arg(
        m_persons.At(personIndex).Person_Name, QString::number(own),
        locale.toString(first, QLocale::ShortFormat), locale.toString(last, QLocale::ShortFormat));
    return Confirm(text) == TReply::Yes;
}

// Copies the shown week to the person and days chosen in the dialog, which may be another person
// than the one shown.
void TWeekView::CopyWeekClicked() {
    if (m_personIndex < 0 || m_personIndex >= m_persons.Count()) {
        return;
    }
    // The dialog opens on the Monday after the shown week: for Monday the 5th it proposes the
    // 12th.
    TfrmPlanDays window(TfrmPlanDays::TKind::CopyWeek, m_personIndex, m_week.Monday.addDays(7), this);
    // The question concerns the receiving person, whose menus would be replaced. A cancelled
    // dialog ends the condition first, so nothing is counted or asked.
    if (window.exec() != QDialog::Accepted ||
        !MayReplace(window.PersonIndex(), window.First(), window.Last(), 544)) {
        return;
    }
    // Created once the user has agreed, so a cancelled copy opens no command in the journal. It is
    // named after the person copied from and stays in scope until the function returns, so the
    // write falls within its lifetime.
    TUndoCommand command(m_data.Journal(), {"Copy the week of %1", "skopiowanie tygodnia: %1",
                                            m_persons.At(m_personIndex).Person_Name});
    Reported(m_data, CopyWeek(m_data, m_persons.At(m_personIndex).Seq, m_week.Monday,
                              m_persons.At(window.PersonIndex()).Seq, window.First()));
    // Runs whether or not the copy succeeded, so the page shows what is stored now; the target
    // days may lie within the shown week.
    Refresh();
}

// Works like the copy, but reads and writes the same person: the dialog supplies just the range of
// days, starting from the shown Monday.
void TWeekView::FillClicked() {
    if (m_personIndex < 0 || m_personIndex >= m_persons.Count()) {
        return;
    }
    TfrmPlanDays window(TfrmPlanDays::TKind::FillFromCycle, m_personIndex, m_week.Monday, this);
    if (window.exec() != QDialog::Accepted ||
        !MayReplace(m_personIndex, window.First(), window.Last(), 545)) {
        return;
    }
    TUndoCommand command(m_data.Journal(),
                         {"Fill the days of %1 from the cycle", "wypełnienie dni z cyklu: %1",
                          m_persons.At(m_personIndex).Person_Name});
    // Both ends come from the dialog and are the same ones MayReplace asked about; they must stay
    // the same, or days would be replaced that the user was not told of.
    Reported(m_data, FillFromCycle(m_data, m_persons.At(m_personIndex).Seq, window.First(), window.Last()));
    Refresh();
}

void TWeekView::PrintClicked() {
    if (m_personIndex >= 0 && m_personIndex < m_persons.Count()) {
        // The report is prepared from the data for this person and Monday, not from m_week, so it
        // does not depend on the figures on the page. Printing changes no menus, hence no undo
        // command and no refresh.
        ShowPreparedReport(m_data, PrepareWeekReport(m_data, m_persons.At(m_personIndex).Seq, m_week.Monday),
                           ReportWeek);
    }
}
