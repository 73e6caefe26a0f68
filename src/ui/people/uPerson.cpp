/*
 * Edits one person in a window with two pages, the personal details and the advice worked out from
 * them. The person being edited lives in m_person: Recalculate copies the inputs into it and has
 * it calculate, and ShowAdvice writes the results back to the controls. The name, the factors per
 * kilogram and the person's own targets go into it as they are typed, without a full
 * recalculation. EditPerson builds the window, then calls Prepare to load a person or start a new
 * one, then runs it. SaveClicked checks the values in turn and closes the window only after a
 * successful save.
 */
#include "uPerson.h"

#include "TTargetTable.h"
#include "base/Clock.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "model/ChildEnergy.h"
#include "model/InputLimits.h"
#include "model/TAppContext.h"
#include "ui/common/Messages.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"
#include "ui/common/uDialog.h"
#include "ui/reports/uReportBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A tag is the page's index in ntePages plus 1; SelectPage counts on that.
constexpr int TagPerson = 1;
constexpr int TagAdvice = 2;
// From this age the recommended weight is a woman's or a man's, below it a girl's or a boy's.
constexpr int AdultAge = 18;

// The order is that of the target index used throughout: protein, fat, carbohydrates, with the
// minimum before the maximum. TotalNames, m_perKilogram, m_totals and the focus step in
// SaveClicked go by the same index, so index 3 is the fat maximum in each of them.
const char* const PerKilogramNames[] = {"txtProtein_Min_Kg", "txtProtein_Max_Kg", "txtFat_Min_Kg",
                                        "txtFat_Max_Kg",     "txtCarb_Min_Kg",    "txtCarb_Max_Kg"};
const char* const TotalNames[] = {"lblProtein_Min", "lblProtein_Max", "lblFat_Min",
                                  "lblFat_Max",     "lblCarb_Min",    "lblCarb_Max"};

// The entries of a box: language texts first to last.
void FillBox(QComboBox* box, int first, int last) {
    box->clear();
    // Both ends are included: 320 to 322 gives three entries, whose codes are 1 to 3.
    for (int text = first; text <= last; ++text) {
        box->addItem(LanguageText(text));
    }
}

// Codes count from 1, so a box with nothing chosen (index -1) gives 0.
int Code(const QComboBox* box) {
    return box->currentIndex() + 1;
}

// The reverse of Code. A code outside the box leaves it without a choice: with three entries, 3
// selects index 2, while 0 and 4 select nothing.
void SelectCode(QComboBox* box, int code) {
    box->setCurrentIndex(code > 0 && code <= box->count() ? code - 1 : -1);
}

} // namespace

// The order matters: SetCaptions fills controls that BuildControls made, FitPages measures pages
// that must already have their texts, and SelectPage needs both band and pages. The person comes
// later, through Prepare.
TfrmPerson::TfrmPerson(QWidget* parent) : TEditorDialog(parent), m_data(TAppContext::Current().Data()) {
    BuildControls();
    SetCaptions();
    FitPages();
    SelectPage(TagPerson);
}

void TfrmPerson::BuildControls() {
    setObjectName(QStringLiteral("frmPerson"));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("lblPerson", TagPerson);
    m_band->AddSelector("lblAdvice", TagAdvice);
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmPerson::SelectPage);

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtPerson_Name = new QLineEdit(this);
    txtPerson_Name->setObjectName(QStringLiteral("txtPerson_Name"));
    txtPerson_Name->setMaxLength(MaxNameLength);
    lblName->setBuddy(txtPerson_Name);
    // The name goes to m_person on every change, also one made by setText, which is why
    // Recalculate does not read it.
    connect(txtPerson_Name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_person.Name = text; });
    lblPeopleHint = new QLabel(this);
    lblPeopleHint->setObjectName(QStringLiteral("lblPeopleHint"));
    lblPeopleHint->setWordWrap(true);

    // Person page.
    auto* pgePerson = new QWidget;
    pgePerson->setObjectName(QStringLiteral("pgePerson"));
    // Nine labels for nine inputs; the sixth, at index 5, belongs to the dieting box and is hidden
    // with it below.
    for (int i = 1; i <= 9; ++i) {
        auto* label = new QLabel(pgePerson);
        label->setObjectName(QStringLiteral("lbl1_%1").arg(i));
        m_inputLabels << label;
    }
    const auto number = [pgePerson](const char* name) {
        auto* edit = new TPxNumEdit(pgePerson);
        edit->setObjectName(QLatin1String(name));
        edit->SetDisplayFormat(QStringLiteral("#0."));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        return edit;
    };
    txtAge = number("txtAge");
    txtHeight = number("txtHeight");
    txtWeight = number("txtWeight");
    // Recalculated on leaving the field rather than at each key, so a half-typed number is not
    // calculated with. SaveClicked makes up for a field that has not been left.
    for (TPxNumEdit* edit : {txtAge, txtHeight, txtWeight}) {
        connect(edit, &TPxNumEdit::Exit, this, &TfrmPerson::Recalculate);
    }
    const auto box = [this, pgePerson](const char* name) {
        auto* combo = new QComboBox(pgePerson);
        combo->setObjectName(QLatin1String(name));
        // The activated signal comes from a choice by the user, not from setCurrentIndex, so
        // filling the boxes in SetCaptions and Prepare starts no calculation.
        connect(combo, &QComboBox::activated, this, &TfrmPerson::Recalculate);
        return combo;
    };
    cboGender = box("cboGender");
    cboOptimal = box("cboOptimal");
    cboDieting = box("cboDieting");
    cboBody = box("cboBody");
    cboActivity = box("cboActivity");
    cboWork = box("cboWork");
    auto* person = new QGridLayout(pgePerson);
    const QList<QWidget*> inputs = {txtAge,     txtHeight, txtWeight,   cboGender,
                                    cboOptimal, cboBody,   cboActivity, cboWork};
    // Skips index 5, the label of the hidden box: row 5 holds cboBody and takes index 6, which is
    // lbl1_7.
    const QList<int> labelOf = {0, 1, 2, 3, 4, 6, 7, 8}; // lbl1_1 ... lbl1_9 but lbl1_6
    for (int row = 0; row < inputs.size(); ++row) {
        person->addWidget(m_inputLabels.at(labelOf.at(row)), row, 0);
        person->addWidget(inputs.at(row), row, 1, Qt::AlignLeft);
        m_inputLabels.at(labelOf.at(row))->setBuddy(inputs.at(row));
    }
    // Eight inputs take rows 0 to 7, so the birth date goes to row 8, the norms to row 9, and row
    // 10 takes up the spare height.
    const int more = static_cast<int>(inputs.size());
    lblBirthDate = new QLabel(pgePerson);
    lblBirthDate->setObjectName(QStringLiteral("lblBirthDate"));
    txtBirth_Date = new TPxDateEdit(pgePerson);
    txtBirth_Date->setObjectName(QStringLiteral("txtBirth_Date"));
    txtBirth_Date->setMaximumWidth(
        txtBirth_Date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 24);
    connect(txtBirth_Date, &TPxDateEdit::Exit, this, &TfrmPerson::Recalculate);
    lblNorms = new QLabel(pgePerson);
    lblNorms->setObjectName(QStringLiteral("lblNorms"));
    cboNorms = box("cboNorms");
    person->addWidget(lblBirthDate, more, 0);
    person->addWidget(txtBirth_Date, more, 1, Qt::AlignLeft);
    person->addWidget(lblNorms, more + 1, 0);
    person->addWidget(cboNorms, more + 1, 1, Qt::AlignLeft);
    lblBirthDate->setBuddy(txtBirth_Date);
    lblNorms->setBuddy(cboNorms);
    person->setColumnStretch(2, 1);
    person->setRowStretch(more + 2, 1);
    // The dieting code travels through the window without being shown; activity and work give the energy
    // target.
    cboDieting->hide();
    m_inputLabels.at(5)->hide();

    // Advice page.
    auto* pgeAdvice = new QWidget;
    pgeAdvice->setObjectName(QStringLiteral("pgeAdvice"));
    const auto label = [pgeAdvice](const char* name, bool bold = false) {
        auto* text = new QLabel(pgeAdvice);
        text->setObjectName(QLatin1String(name));
        if (bold) {
            QFont font = text->font();
            font.setBold(true);
            text->setFont(font);
        }
        return text;
    };
    lblRecommendedWeight = label("lblRecommendedWeight");

    lblRecommended_Weight = label("lblRecommended_Weight", true);
    lblBMI = label("lblBMI");
    lblBody_Mass_Index = label("lblBody_Mass_Index", true);
    panRecommendations = label("panRecommendations", true);
    panRecommendations->setAutoFillBackground(true);
    panRecommendations->setMargin(4);
    lblProtein = label("lblProtein", true);
    lblFat = label("lblFat", true);
    lblCarbo = label("lblCarbo", true);
    lblEnergyTarget = label("lblEnergyTarget");
    lblEnergy_Target = label("lblEnergy_Target", true);
    auto* advice = new QGridLayout(pgeAdvice);
    advice->addWidget(lblRecommendedWeight, 0, 0, 1, 5);
    advice->addWidget(lblRecommended_Weight, 0, 5, 1, 2);
    advice->addWidget(lblBMI, 1, 0, 1, 5);
    advice->addWidget(lblBody_Mass_Index, 1, 5, 1, 2);
    advice->addWidget(lblEnergyTarget, 2, 0, 1, 5);
    advice->addWidget(lblEnergy_Target, 2, 5, 1, 2);
    constexpr int Rows = 3; // the rows above the table of targets
    advice->addWidget(panRecommendations, Rows, 0, 1, 7);
    const QList<QLabel*> heads = {lblProtein, lblFat, lblCarbo};
    for (int i = 0; i < 3; ++i) {
        heads.at(i)->setAlignment(Qt::AlignCenter);
        // Column 0 is left to the row captions. Each head spans a minimum and a maximum column,
        // starting at 1, 3 and 5.
        advice->addWidget(heads.at(i), Rows + 1, 1 + 2 * i, 1, 2);
        for (int j = 0; j < 2; ++j) {
            QLabel* minMax = label(j == 0 ? "lblMin" : "lblMax");
            minMax->setObjectName(minMax->objectName() + QString::number(i + 1));
            minMax->setAlignment(Qt::AlignCenter);
            m_minMax << minMax;
            // Puts the caption over its target's column: fat (i = 1) and maximum (j = 1) give
            // column 4, where the loop below places target 3.
            advice->addWidget(minMax, Rows + 2, 1 + 2 * i + j);
        }
    }
    lblPerKg = label("lblPerKg");
    lblTotalAmount = label("lblTotalAmount");
    advice->addWidget(lblPerKg, Rows + 3, 0);
    advice->addWidget(lblTotalAmount, Rows + 4, 0);
    for (int i = 0; i < TDietician::TargetCount; ++i) {
        auto* perKilogram = new TPxNumEdit(pgeAdvice);
        perKilogram->setObjectName(QLatin1String(PerKilogramNames[i]));
        perKilogram->SetDisplayFormat(QStringLiteral("#0.#"));
        perKilogram->setMaximumWidth(perKilogram->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                     12);
        // textEdited reports typing only, so the values ShowAdvice writes into these fields do not
        // come back as edits. The index is captured by value, so each field names its own target.
        connect(perKilogram, &QLineEdit::textEdited, this, [this, i] { PerKilogramEdited(i); });
        m_perKilogram << perKilogram;
        advice->addWidget(perKilogram, Rows + 3, 1 + i);
        QLabel* total = label(TotalNames[i], true);
        total->setAlignment(Qt::AlignCenter);
        m_totals << total;
        advice->addWidget(total, Rows + 4, 1 + i);
    }
    cmdCalculate = new TPxFlatButton(pgeAdvice);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    connect(cmdCalculate, &QAbstractButton::clicked, this, &TfrmPerson::Recalculate);
    advice->addWidget(cmdCalculate, Rows + 5, 5, 1, 2);
    lblTargets = label("lblTargets", true);
    lblTargets->setWordWrap(true);
    advice->addWidget(lblTargets, Rows + 6, 0, 1, 7);
    grdTargets = new TTargetTable(pgeAdvice);
    advice->addWidget(grdTargets, Rows + 7, 0, 1, 7);
    advice->setRowStretch(Rows + 7, 1);
    connect(grdTargets, &TTargetTable::OwnTyped, this, &TfrmPerson::OwnTargetTyped);
    connect(grdTargets, &TTargetTable::Refused, this, [this](const QString& message) { Tell(message); });

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    // The order of adding fixes the indexes: the person page must be 0 and the advice page 1 to
    // match their tags.
    ntePages->addWidget(pgePerson);
    ntePages->addWidget(pgeAdvice);
    auto* pgeTooYoung = new QWidget;
    pgeTooYoung->setObjectName(QStringLiteral("pgeTooYoung"));
    ntePages->addWidget(pgeTooYoung);

    // Gives cmdSave and cmdCancel their buttons, so it has to come before the connect and the
    // layout that use them.
    MakeSaveAndCancel(this, cmdSave, cmdCancel);
    cmdPrint = new TPxFlatButton(this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->hide();
    connect(cmdSave, &QAbstractButton::clicked, this, &TfrmPerson::SaveClicked);
    connect(cmdPrint, &QAbstractButton::clicked, this,
            [this] { ShowPreparedReport(m_data, m_person.PrepareReport(m_data), ReportDietician); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    LayOutBandWindow(this, m_band, lblName, txtPerson_Name, lblPeopleHint, ntePages, buttons);
    resize(fontMetrics().averageCharWidth() * 84, fontMetrics().height() * 32);
}

// Gives the stack the width of its widest page, so that neither page is squeezed when the user
// switches to it. Polishing first lets the size hints count with the final style and font.
void TfrmPerson::FitPages() {
    int widest = 0;
    for (int i = 0; i < ntePages->count(); ++i) {
        QWidget* page = ntePages->widget(i);
        page->ensurePolished();
        widest = std::max(widest, page->sizeHint().width());
    }
    ntePages->setMinimumWidth(widest);
}

// Refilling the boxes drops what was chosen in them, so this runs before Prepare selects a
// person's codes.
void TfrmPerson::SetCaptions() {
    setWindowTitle(LanguageTextPlain(213));
    m_band->Selector(TagPerson)->SetCaption(LanguageText(213));
    m_band->Selector(TagAdvice)->SetCaption(LanguageText(384));
    lblName->setText(LanguageText(378));
    lblPeopleHint->setText(LanguageText(373));
    const int inputTexts[] = {304, 305, 306, 307, 310, 315, 319, 323, 328};
    for (int i = 0; i < 9; ++i) {
        // The first four labels take their text as it is; from index 4 on a colon is added.
        m_inputLabels.at(i)->setText(LanguageText(inputTexts[i]) +
                                     (i >= 4 ? QStringLiteral(":") : QString()));
    }
    lblProtein->setText(LanguageText(17));
    lblFat->setText(LanguageText(18));
    lblCarbo->setText(LanguageText(19));
    lblBMI->setText(LanguageText(385));
    lblEnergyTarget->setText(LanguageText(516) + QLatin1Char(':'));
    lblPerKg->setText(LanguageText(415));
    lblTotalAmount->setText(LanguageText(416));
    for (int i = 0; i < m_minMax.size(); ++i) {
        // BuildControls added these labels in pairs, so even places are minimums and odd ones
        // maximums.
        m_minMax.at(i)->setText(LanguageText(i % 2 == 0 ? 417 : 418));
    }
    panRecommendations->setText(LanguageText(389));
    cmdPrint->SetCaption(LanguageText(8));
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
    cmdCalculate->SetCaption(LanguageText(335));
    FillBox(cboGender, 308, 309);
    cboOptimal->clear();
    // Added from variant 1 up, so that the entry's index plus 1 is the variant that Code returns.
    for (int variant = 1; variant <= DietVariantCount; ++variant) {
        cboOptimal->addItem(LanguageText(DietVariantText(variant)));
    }
    FillBox(cboDieting, 316, 318);
    FillBox(cboBody, 320, 322);
    FillBox(cboActivity, 324, 327);
    FillBox(cboWork, 329, 334);
    // Qt selects the first entry added to an empty box by itself. That is undone here, and Prepare
    // settles the choice.
    for (QComboBox* box : {cboGender, cboOptimal, cboDieting, cboBody, cboActivity, cboWork}) {
        box->setCurrentIndex(-1);
    }
    lblBirthDate->setText(Caption("Date of birth:", "Data urodzenia:"));
    lblNorms->setText(Caption("Norms:", "Normy:"));
    cboNorms->clear();
    // Entries follow the numbers of TNormSet from 1, which lets Recalculate compare Code(cboNorms)
    // with the enumeration.
    for (int set = 1; set <= NormSetCount; ++set) {
        cboNorms->addItem(NormSetName(static_cast<TNormSet>(set)));
    }
    cboNorms->setCurrentIndex(0);
    txtBirth_Date->setToolTip(Caption("When the date of birth is known, the age follows it day by day.",
                                      "Gdy data urodzenia jest znana, wiek wynika z niej dzień po dniu."));
    lblTargets->setText(Caption("Daily targets and ceilings (norms mean an average over several days):",
                                "Dzienne cele i górne granice (normy dotyczą średniej z kilku dni):"));
    grdTargets->SetCaptions();
}

// Loads the person of that key, or with 0 starts a new one from zeros. It also runs in the middle
// of an edit, when SaveClicked has the stored person shown again, so it must renew whatever
// depends on the stored state.
void TfrmPerson::Prepare(int seq) {
    if (seq > 0) {
        // Taken before the person is loaded, and handed on to SaveWatched and SavePerson when
        // saving.
        m_opened = PersonRows(m_data, seq);
        m_opened.Take();
        m_person.LoadPerson(m_data, seq);
        m_storedName = m_person.Name;
        // A longer stored name is shown whole, so that saving it unchanged keeps it.
        txtPerson_Name->setMaxLength(std::max(MaxNameLength, static_cast<int>(m_storedName.size())));
        // The length limit has to be raised before this: setText cuts a text to the limit and
        // fires textChanged, so a cut name would overwrite the one in m_person.
        txtPerson_Name->setText(m_person.Name);
        txtAge->SetAsFloat(m_person.Age);
        txtHeight->SetAsFloat(m_person.Height);
        txtWeight->SetAsFloat(m_person.Weight);
        SelectCode(cboGender, m_person.Gender);
        SelectCode(cboOptimal, m_person.Optimal);
        SelectCode(cboDieting, m_person.Dieting);
        SelectCode(cboBody, m_person.Body);
        SelectCode(cboActivity, m_person.Activity);
        SelectCode(cboWork, m_person.Work);
        txtBirth_Date->SetDate(m_person.BirthDate);
        SelectCode(cboNorms, static_cast<int>(m_person.Norms));
        // A child's targets follow the age, which follows the birth date; an adult's stored targets stand.
        if (const int age = AgeOn(m_person.BirthDate, Today()); age >= 0) {
            // The age from the birth date replaces the stored one: stored as 9 but now 10 by the
            // date, the person is shown as 10. A negative result of AgeOn leaves the stored age.
            m_person.Age = age;
            txtAge->SetAsFloat(age);
        }
        // Comes after the age is brought up to date, because IsYoungPerson is asked with it. An
        // adult with a stored recommended weight skips the calculation and so keeps the stored
        // targets.
        if (m_person.RecommendedWeight.IsZero() ||
            IsYoungPerson(m_person.Gender, m_person.Age, m_person.Height, m_person.Weight)) {
            m_person.CalculateForAge(Today());
        }
        ShowAdvice();
    } else {
        for (TPxNumEdit* edit : {txtAge, txtHeight, txtWeight}) {
            edit->setText(FormatNumEditValue(0, edit->DisplayFormat()));
        }
        ShowAdvice();
    }
    // Covers a new person and stored codes that no entry has. Only the boxes change here:
    // setCurrentIndex starts no calculation, so m_person takes these choices at the next
    // Recalculate.
    for (QComboBox* box : {cboGender, cboOptimal, cboDieting, cboBody, cboActivity, cboWork}) {
        if (box->currentIndex() < 0 && box->count() > 0) {
            box->setCurrentIndex(0);
        }
    }
}

// Copies the inputs of the person page into m_person before calculating, since a change in one of
// them can alter the results of the others. The name is already there.
void TfrmPerson::Recalculate() {
    m_person.Age = static_cast<int>(RoundHalfEven(txtAge->AsFloat()));
    m_person.Height = static_cast<int>(RoundHalfEven(txtHeight->AsFloat()));
    m_person.Weight = static_cast<int>(RoundHalfEven(txtWeight->AsFloat()));
    m_person.Gender = Code(cboGender);
    m_person.Optimal = Code(cboOptimal);
    m_person.Dieting = Code(cboDieting);
    m_person.Body = Code(cboBody);
    m_person.Activity = Code(cboActivity);
    m_person.Work = Code(cboWork);
    // Has to come before Date is read, so that the date taken is the completed one.
    txtBirth_Date->Complete();
    m_person.BirthDate = txtBirth_Date->Date();
    // A code other than that of EuLabelling, including 0 for no choice, becomes Dri.
    m_person.Norms = Code(cboNorms) == int(TNormSet::EuLabelling) ? TNormSet::EuLabelling : TNormSet::Dri;
    m_person.CalculateForAge(Today());
    // With a birth date the field shows the age m_person holds after the calculation, whatever was
    // typed there.
    if (m_person.BirthDate.isValid()) {
        txtAge->SetAsFloat(m_person.Age);
    }
    ShowAdvice();
}

// Writes the state of m_person to the controls and calculates no targets per kilogram itself, so
// callers bring m_person up to date first.
void TfrmPerson::ShowAdvice() {
    // Without a recommended weight (a child's targets come from the shares of the energy) no target is so
    // many grams per kilogram: a dash stands there, and no factor can be typed that would count from nothing.
    const bool perKilogram = !m_person.RecommendedWeight.IsZero();
    for (int i = 0; i < TDietician::TargetCount; ++i) {
        const TDietician::TTargetFigures figures = m_person.TargetFigures(i);
        TPxNumEdit* factor = m_perKilogram.at(i);
        factor->SetAsFloat(figures.PerKilogram);
        // Replaces the text set by the line before. Without a recommended weight it is emptied,
        // because the placeholder dash shows only in an empty field.
        factor->setText(perKilogram ? FormatNumEditValue(figures.PerKilogram, factor->DisplayFormat())
                                    : QString());
        factor->setPlaceholderText(QStringLiteral("\u2013"));
        factor->setEnabled(perKilogram);
        m_totals.at(i)->setText(QString::number(figures.Grams));
    }
    // The caption runs on into the height, as in "Recommended weight for a girl 140" and the text
    // after it. With another gender code the label keeps what it had.
    if (m_person.Gender == 1 || m_person.Gender == 2) {
        lblRecommendedWeight->setText(RecommendedWeightCaption() + QLatin1Char(' ') +
                                      QString::number(m_person.Height) + LanguageText(388));
    }
    // A child's or teenager's needs come from the equations and tables for the age, not from the adults'
    // calculation, which gives such a person no recommended weight.
    const bool young = IsYoungPerson(m_person.Gender, m_person.Age, m_person.Height, m_person.Weight);
    lblPeopleHint->setText(
        young ? Caption(
                    "Enter details for each person in the household. For a child or teenager the daily "
                    "needs follow the age, sex, height, weight and activity: the energy from the estimated "
                    "energy requirement and the other targets from the reference intakes for the age (US "
                    "Dietary Reference Intakes). This information is only a guide; if the child is ill, "
                    "ask a doctor.",
                    "Wprowadź dane każdej osoby w gospodarstwie domowym. Dla dziecka lub nastolatka dzienne "
                    "zapotrzebowanie wynika z wieku, płci, wzrostu, wagi i aktywności: energia z "
                    "szacunkowego zapotrzebowania energetycznego (EER), a pozostałe cele z norm dla wieku "
                    "(amerykańskie normy DRI). Te informacje są jedynie wskazówką; jeśli dziecko choruje, "
                    "zapytaj lekarza.")
              : LanguageText(373));
    // A dash stands for a figure that does not exist for a young person, where a zero would read
    // as a result.
    const bool noWeight = young && m_person.RecommendedWeight.IsZero();
    lblRecommended_Weight->setText(
        noWeight ? QStringLiteral("\u2013")
                 : FormatFigure(m_person.RecommendedWeight.Value(), TFigure::RecommendedWeight) +
                       QStringLiteral(" kg"));
    lblBody_Mass_Index->setText(noWeight ? QStringLiteral("\u2013")
                                         : FormatFigure(m_person.BMI.Value(), TFigure::BodyMassIndex));
    // A valid birth date decides the age, so typing is allowed only without one.
    txtAge->setReadOnly(m_person.BirthDate.isValid());
    grdTargets->SetTargets(TargetsOf(m_person.Profile(Today())));
    // The target is held in kcal and converted to the unit on display; 0 or less leaves the label
    // empty.
    lblEnergy_Target->setText(m_person.EnergyTarget > 0
                                  ? FormatFigure(KcalToDisplay(m_person.EnergyTarget), TFigure::Energy) +
                                        QLatin1Char(' ') + EnergyUnitText()
                                  : QString());
}

// Age 18 gives the wording for a woman or a man, 17 that for a girl or a boy. A code other than 1
// gets the male wording, so ShowAdvice asks only for codes 1 and 2.
QString TfrmPerson::RecommendedWeightCaption() const {
    const bool female = m_person.Gender == 1;
    if (m_person.Age >= AdultAge) {
        return LanguageText(female ? 386 : 387);
    }
    return female ? Caption("Recommended weight for a girl", "Zalecana waga dziewczynki o wzroście")
                  : Caption("Recommended weight for a boy", "Zalecana waga chłopca o wzroście");
}

void TfrmPerson::PerKilogramEdited(int index) {
    // Only the target of the factor typed follows it, computed from the typed value itself.
    m_person.SetTargetFactor(index, m_perKilogram.at(index)->AsFloat());
    // Just the grams are renewed. The factor field is not written back, which leaves a half-typed
    // number and the cursor as they are.
    m_totals.at(index)->setText(QString::number(m_person.TargetFigures(index).Grams));
}

void TfrmPerson::OwnTargetTyped(const QString& code, TTargetBound bound, double amount) {
    QList<TOwnTarget>& own = m_person.Own;
    // Removing before adding keeps one own target at most for a code and bound: 60 followed by 70
    // leaves 70. An amount of 0 stops after the removal, and the computed target returns.
    own.removeIf([&](const TOwnTarget& target) { return target.Code == code && target.Bound == bound; });
    if (amount > 0) {
        own.append({code, bound, amount});
    }
    // Must stay last: `code` refers to a string in the table's own list, which SetTargets
    // replaces.
    grdTargets->SetTargets(TargetsOf(m_person.Profile(Today())));
}

// Asking for the active page does nothing, so the warning is not repeated. After the warning the
// page still opens; an age of 0, as for a new person, gives none.
void TfrmPerson::SelectPage(int tag) {
    if (tag == m_band->Active()) {
        return;
    }
    // The warning concerns the adults' calculation: a child or teenager whose targets come from the
    // equations for their age is not warned.
    if (tag == TagAdvice && txtAge->AsFloat() > 0 && txtAge->AsFloat() < 18 &&
        !IsYoungPerson(m_person.Gender, m_person.Age, m_person.Height, m_person.Weight)) {
        Tell(LanguageText(390));
    }
    // Band and page change while painting is off, so they appear together.
    setUpdatesEnabled(false);
    m_band->SetActive(tag);
    ntePages->setCurrentIndex(tag - 1);
    setUpdatesEnabled(true);
}

// Counts from 0, so it is one less than the page's tag.
int TfrmPerson::CurrentPage() const {
    return ntePages->currentIndex();
}

// Checks the name, the birth date and then the other values. The first failure is told, the focus
// goes to the field concerned, and the window stays open with nothing saved.
void TfrmPerson::SaveClicked() {
    // Enter in an edit saves without leaving it: the typed value still counts.
    const QWidget* focus = focusWidget();
    // Just the fields that wait for Exit need this; the boxes, the factors and the name have
    // already reached m_person.
    if (focus == txtAge || focus == txtHeight || focus == txtWeight || focus == txtBirth_Date) {
        Recalculate();
    }
    QString error;
    if (!CheckName(&m_person.Name, m_storedName, 374, &error)) {
        Tell(error);
        txtPerson_Name->setFocus();
        return;
    }
    // An empty field is accepted as a date not known. Text that gives no valid date, or one after
    // today, is refused; today itself passes.
    if (!txtBirth_Date->text().trimmed().isEmpty() &&
        (!txtBirth_Date->Date().isValid() || txtBirth_Date->Date() > Today())) {
        Tell(
            Caption("The date of birth is no date up to today. Correct it, or empty it when it is not known.",
                    "Data urodzenia nie jest datą do dziś. Popraw ją albo usuń, gdy nie jest znana."));
        // The page is brought forward first, since a field on a hidden page can't take the focus.
        SelectPage(TagPerson);
        txtBirth_Date->setFocus();
        return;
    }
    TPersonField field = TPersonField::None;
    if (!m_person.CheckValues(&field, &error)) {
        Tell(error);
        // Turns the field into a target index: ProteinMin gives 0, and a field three places on
        // gives 3, txtFat_Max_Kg. A negative result means a field of the person page. TPersonField
        // must keep its targets in the order of PerKilogramNames.
        const int target = static_cast<int>(field) - static_cast<int>(TPersonField::ProteinMin);
        if (target >= 0) {
            SelectPage(TagAdvice);
            m_perKilogram.at(target)->setFocus();
        } else {
            SelectPage(TagPerson);
            TPxNumEdit* const edits[] = {txtAge, txtHeight, txtWeight};
            // Relies on Age, Height and Weight following one another in TPersonField, as the
            // difference is used directly as an index into three entries.
            edits[static_cast<int>(field) - static_cast<int>(TPersonField::Age)]->setFocus();
        }
        return;
    }
    // The steps are handed over as functions for SaveWatched to call: saving against the rows
    // taken on opening, showing the stored person again, and setting Seq to 0, the key Prepare
    // treats as a new person.
    const bool saved =
        SaveWatched({m_storedName,
                     &m_opened,
                     [this](QString* error) { return m_person.SavePerson(m_data, error, &m_opened); },
                     [this] {
                         // Going through Prepare renews the fields, m_storedName and m_opened
                         // together, so a later save starts from the state now shown.
                         Prepare(m_person.Seq);
                         ShowsStoredAgain();
                     },
                     [this] { m_person.Seq = 0; },
                     {}});
    // Without a save the window stays open, so the entries can be corrected or saved again.
    if (saved) {
        accept();
    }
}

// Pass 0 for a new person. The result is true when the window ended by accept, which SaveClicked
// calls after a successful save, so the caller can tell a save from a cancel.
bool EditPerson(int seq) {
    TfrmPerson window(QApplication::activeWindow());
    window.Prepare(seq);
    return window.exec() == QDialog::Accepted;
}
