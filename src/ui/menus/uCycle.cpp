/*
 * Edits the length and start date of the menu cycle and stores both through StoreMenuCycle. The
 * constructor fills the controls from the program state and takes a snapshot of the stored rows,
 * which SaveClicked hands on with the new values. ShowStored brings controls and snapshot back in
 * line with the file when the save asks for it. ChooseMenuCycle runs the window modally and copies
 * the result out after acceptance.
 */
#include "uCycle.h"

#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "model/TAppContext.h"
#include "model/TMealMenu.h"
#include "ui/common/DateInput.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"
#include "ui/common/uDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Codes 0 to 2 double as combo box indexes, so this must match the number of entries SetCaptions
// adds and their order. A stored code of 3 selects nothing.
constexpr int CycleCodes = 3;

} // namespace

TfrmCycle::TfrmCycle(QWidget* parent) : QDialog(parent), m_data(TAppContext::Current().Data()) {
    BuildControls();
    // Must run before the index is set below: it adds the entries, and an empty combo box cannot
    // hold a selection.
    SetCaptions();
    AddButtonKeys(this);
    const TGlobalState& global = Global();
    // A code the window does not know selects nothing.
    cboCycle->setCurrentIndex(global.MenuCycle >= 0 && global.MenuCycle < CycleCodes ? global.MenuCycle : -1);
    m_start = global.MenuCycleStart;
    txtCycleStartDate->SetDate(m_start);
    m_opened = MenuCycleRows(m_data);
    m_opened.Take();
}

void TfrmCycle::BuildControls() {
    setObjectName(QStringLiteral("frmCycle"));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdCycle", 0);
    m_band->AddStretch();
    m_band->SetActive(0);

    lblHint = MakeLabel(this, "lblHint");
    lblHint->setWordWrap(true);
    lblCycle = MakeLabel(this, "lblCycle");
    cboCycle = new QComboBox(this);
    cboCycle->setObjectName(QStringLiteral("cboCycle"));
    lblCycle->setBuddy(cboCycle);
    lblStart = MakeLabel(this, "lblStart");
    txtCycleStartDate = new TPxDateEdit(this);
    txtCycleStartDate->setObjectName(QStringLiteral("txtCycleStartDate"));
    // The sample has one digit more than a ten-character date, which leaves some slack besides the
    // 16 pixels.
    txtCycleStartDate->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    lblStart->setBuddy(txtCycleStartDate);

    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmCycle::SaveClicked);

    auto* form = new QGridLayout;
    form->addWidget(lblCycle, 0, 0);
    form->addWidget(cboCycle, 0, 1);
    form->addWidget(lblStart, 1, 0);
    form->addWidget(txtCycleStartDate, 1, 1, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* content = new QVBoxLayout;
    content->addWidget(lblHint);
    content->addSpacing(fontMetrics().height() / 2);
    content->addLayout(form);
    content->addStretch();
    content->addLayout(buttons);
    LayOutBesideBand(this, m_band, content);
    resize(fontMetrics().averageCharWidth() * 75, fontMetrics().height() * 14);
}

void TfrmCycle::SetCaptions() {
    cboCycle->addItems({LanguageText(187), LanguageText(188), LanguageText(189)});
    setWindowTitle(LanguageTextPlain(182));
    m_band->Selector(0)->SetCaption(LanguageText(183));
    lblHint->setText(LanguageText(184));
    lblCycle->setText(LanguageText(185));
    lblStart->setText(LanguageText(186));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

int TfrmCycle::MenuCycle() const {
    return cboCycle->currentIndex();
}

QDate TfrmCycle::CycleStart() const {
    return m_start;
}

void TfrmCycle::SaveClicked() {
    // A start that is no date is refused: the window stays open on it.
    QDate start;
    // The typed date goes into a local first, so a refused text leaves m_start, and with it
    // CycleStart(), as it was.
    if (!TakeDate(*txtCycleStartDate, start)) {
        return;
    }
    const bool saved =
        SaveWatched({LanguageTextPlain(182),
                     &m_opened,
                     [this, start](QString* error) {
                         // With nothing selected the index is -1, which is stored as 0, the first
                         // entry. MenuCycle() itself still returns -1 to the caller.
                         return StoreMenuCycle(m_data, std::max(MenuCycle(), 0), start, &m_opened, error);
                     },
                     [this] { ShowStored(); },
                     {},
                     [this](const QString& error) { Reported(m_data, false, error); }});
    if (saved) {
        // Set after a successful store and before accept(), because ChooseMenuCycle reads
        // CycleStart() as soon as exec() returns.
        m_start = start;
        accept();
    }
}

// Handed to SaveWatched as a callback. If the read fails, the controls, m_start and the snapshot
// all keep their values.
void TfrmCycle::ShowStored() {
    int cycle = 0;
    QDate start;
    if (!ReportedRead(m_data, ReadMenuCycle(m_data, &cycle, &start))) {
        return;
    }
    cboCycle->setCurrentIndex(cycle >= 0 && cycle < CycleCodes ? cycle : -1);
    m_start = start;
    txtCycleStartDate->SetDate(start);
    // Taken anew so that the next Save works from the rows now on show, not from those of the
    // opening.
    m_opened.Take();
}

// On cancel `choice` is left untouched, so the caller's values survive.
bool ChooseMenuCycle(TMenuCycleChoice& choice) {
    TfrmCycle window(QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted) {
        return false;
    }
    choice.MenuCycle = window.MenuCycle();
    choice.CycleStart = window.CycleStart();
    return true;
}
