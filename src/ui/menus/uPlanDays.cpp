/*
 * Asks for the days of a planning command in one of two forms, fixed by the kind given to the
 * constructor. Copying a week shows a person box and one date, while filling shows a first and a
 * last date. The controls of the other form are not created and their pointers stay null.
 * OkClicked checks the input and stores the two dates just before it accepts, so First() and
 * Last() hold invalid dates until the window has been accepted.
 */
#include "uPlanDays.h"

#include "base/LanguageTexts.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "model/MenuPlanning.h"
#include "model/TPerson.h"
#include "ui/common/DateInput.h"
#include "ui/common/Messages.h"
#include "ui/common/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

TPxDateEdit* MakeDateEdit(QWidget* parent, const char* name, const QDate& date) {
    auto* edit = new TPxDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDate(date);
    return edit;
}

} // namespace

TfrmPlanDays::TfrmPlanDays(TKind kind, int personIndex, const QDate& date, QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QStringLiteral("frmPlanDays"));
    const bool copy = kind == TKind::CopyWeek;
    setWindowTitle(LanguageTextPlain(copy ? 525 : 526));
    auto* form = new QGridLayout;
    int row = 0;
    if (copy) {
        lblPerson = MakeLabel(this, "lblPerson");
        lblPerson->setText(LanguageText(62));
        cboPerson = new QComboBox(this);
        cboPerson->setObjectName(QStringLiteral("cboPerson"));
        for (int i = 0; i < Persons().Count(); ++i) {
            cboPerson->addItem(Persons().At(i).Person_Name);
        }
        // A position past the end of the list leaves the box with no person chosen, which
        // OkClicked does not accept.
        cboPerson->setCurrentIndex(personIndex < cboPerson->count() ? personIndex : -1);
        lblPerson->setBuddy(cboPerson);
        form->addWidget(lblPerson, row, 0);
        form->addWidget(cboPerson, row++, 1);
    }
    const QDate monday = WeekStart(date);
    lblFirst = MakeLabel(this, "lblFirst");
    lblFirst->setText(LanguageText(copy ? 527 : 528));
    // Copying starts on the given date as it is, since OkClicked moves it to the start of its week
    // later. Filling starts on the whole week: from the 13th, say, to the 19th.
    txtFirst = MakeDateEdit(this, "txtFirst", copy ? date : monday);
    lblFirst->setBuddy(txtFirst);
    form->addWidget(lblFirst, row, 0);
    form->addWidget(txtFirst, row++, 1);
    if (!copy) {
        lblLast = MakeLabel(this, "lblLast");
        lblLast->setText(LanguageText(529));
        txtLast = MakeDateEdit(this, "txtLast", monday.addDays(6));
        lblLast->setBuddy(txtLast);
        form->addWidget(lblLast, row, 0);
        form->addWidget(txtLast, row++, 1);
    }
    form->setColumnStretch(1, 1);

    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    cmdSave->SetCaption(LanguageText(copy ? 551 : 552));
    cmdCancel->SetCaption(LanguageText(32));
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmPlanDays::OkClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
}

// The person box exists only when copying, so filling gives -1.
int TfrmPlanDays::PersonIndex() const {
    return cboPerson != nullptr ? cboPerson->currentIndex() : -1;
}

void TfrmPlanDays::OkClicked() {
    // A date that is no date keeps the window open on it.
    QDate first;
    if (!TakeDate(*txtFirst, first)) {
        return;
    }
    if (m_kind == TKind::CopyWeek) {
        if (PersonIndex() < 0) {
            return;
        }
        // Any day of the target week will do. If the week starts on the 13th, typing the 16th
        // gives the 13th to the 19th.
        m_first = WeekStart(first);
        m_last = m_first.addDays(6);
        accept();
        return;
    }
    QDate last;
    if (!TakeDate(*txtLast, last)) {
        return;
    }
    // Both ends count, hence the + 1: the 1st to the 7th is 6 days apart but fills 7. A single day
    // is allowed, and so is a period of exactly MaxFillDays.
    if (last < first || first.daysTo(last) + 1 > MaxFillDays) {
        Tell(LanguageText(550).arg(MaxFillDays));
        txtLast->setFocus();
        return;
    }
    m_first = first;
    m_last = last;
    accept();
}
