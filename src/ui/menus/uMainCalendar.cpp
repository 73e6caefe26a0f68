// The calendar page: the calendar and the person, and the chosen day's menu with its totals beside the
// person's targets (the week at a glance and the commands have files of their own).

#include "uMainCalendar.h"

#include "CalendarPageControls.h"
#include "TMenuGridView.h"
#include "TMenuTotals.h"
#include "TWeekView.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/TElidedLabel.h"
#include "data/TChangeNotifier.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/TargetCheck.h"
#include "ui/common/CalendarLook.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TCataloguePage.h"
#include "ui/common/TListCaptions.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

TCalendarPage::TCalendarPage(TfrmData& data, const TPersonList& persons, QWidget* parent)
    : QWidget(parent), m_data(data), m_persons(persons) {
    setObjectName(QStringLiteral("page_Calendar"));
    BuildControls();
    // The menu shows the values and names of its products, recipes and person as they are stored.
    const TChangeNotifier* changes = &m_data.Changes();
    connect(changes, &TChangeNotifier::PersonsChanged, this, [this] {
        FillPersons();
        ShowMenuAgain();
    });
    for (const auto signal : {&TChangeNotifier::ProductsChanged, &TChangeNotifier::RecipesChanged}) {
        connect(changes, signal, this, &TCalendarPage::ShowMenuAgain);
    }
    connect(changes, &TChangeNotifier::MenusChanged, this, &TCalendarPage::ShowMenuAgain);
    connect(changes, &TChangeNotifier::MenuChanged, this, &TCalendarPage::ShowMenuAgain);
}

void TCalendarPage::BuildControls() {
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Day 0 holds the special menu: the calendar starts the day after.
    Calendar->setMinimumDate(DateOfDayNumber(SpecialMenuDay + 1));
    // A day reached by the mouse or by the keys (arrows, Page Up and Down, Home, End) is loaded alike.
    connect(Calendar, &QCalendarWidget::selectionChanged, this, &TCalendarPage::DayChosen);
    connect(Calendar, &QCalendarWidget::clicked, this, &TCalendarPage::DayChosen);
    lblCalendarPerson = MakeCalendarLabel(this, "lblCalendarPerson", Qt::AlignLeft);
    cboPerson = new QComboBox(this);
    cboPerson->setObjectName(QStringLiteral("cboPerson"));
    connect(cboPerson, &QComboBox::activated, this, &TCalendarPage::PersonChosen);
    lblCalendar_Hint = MakeCalendarLabel(this, "lblCalendar_Hint", Qt::AlignLeft);
    lblCalendar_Hint->setWordWrap(true);
    lblCalendar_Hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image6 = MakeHelpImage(this, "Image6");
    connect(Image6, &TPxHotLabel::clicked, this, &TCalendarPage::HelpClicked);
    // The day's menu or the week at a glance.
    QHBoxLayout* views = BuildViewButtons();
    auto* left = new QVBoxLayout;
    left->addWidget(Calendar);
    left->addLayout(views);
    left->addWidget(lblCalendarPerson);
    left->addWidget(cboPerson);
    left->addWidget(lblCalendar_Hint, 1);

    lblMenuDate = MakeCalendarLabel(this, "lblMenuDate", Qt::AlignLeft);
    QFont heading = lblMenuDate->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    lblMenuDate->setFont(heading);
    lblMenuDate->setWordWrap(true);
    panMenuLoadedFrom = MakeCalendarLabel(this, "panMenuLoadedFrom", Qt::AlignLeft);
    panMenuLoadedFrom->setWordWrap(true); // the notice of a missing special menu is a sentence
    auto* headings = new QHBoxLayout;
    auto* headingTexts = new QVBoxLayout;
    headingTexts->addWidget(lblMenuDate);
    headingTexts->addWidget(panMenuLoadedFrom);
    headings->addLayout(headingTexts, 1);
    headings->addWidget(Image6, 0, Qt::AlignTop);

    QLayout* buttons = BuildCommandButtons();

    grdMealMenu = new TMenuGridView(this);
    connect(grdMealMenu, &TMenuGridView::OpenRequested, this, &TCalendarPage::ChangeItem);
    connect(grdMealMenu, &TMenuGridView::DeleteRequested, this, &TCalendarPage::DeleteItem);

    auto* captions = new TListCaptions(*grdMealMenu, this);
    lblMenuName = MakeCalendarCaption(this, "lblMenuName", Qt::AlignLeft);
    lblMenuHowMuch = MakeCalendarCaption(this, "lblMenuHowMuch", Qt::AlignLeft);
    panMenuPerMenu = MakeCalendarCaption(this, "panMenuPerMenu");
    panMenuProportions = MakeCalendarCaption(this, "panMenuProportions");
    lblMenu_KcalCaption = MakeCalendarCaption(this, "lblMenu_KcalCaption");
    for (QLabel* group : {panMenuPerMenu, panMenuProportions}) {
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
        group->setFrameShape(QFrame::StyledPanel);
    }
    captions->AddGroupCaption(panMenuPerMenu, 2, 5);
    captions->AddGroupCaption(panMenuProportions, 6, 8);
    captions->AddColumnCaption(lblMenuName, 0, 0);
    captions->AddColumnCaption(lblMenuHowMuch, 1, 1);
    const char* names[] = {"lblMenu_ProteinCaption",  "lblMenu_FatCaption",
                           "lblMenu_CarboCaption",    "lblMenu_ProteinRatioCaption",
                           "lblMenu_FatRatioCaption", "lblMenu_CarboRatioCaption"};
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = MakeCalendarCaption(this, names[i]);
        m_nutrientCaptions << caption;
        captions->AddColumnCaption(caption, i < 3 ? 2 + i : 3 + i, i < 3 ? 2 + i : 3 + i);
    }
    captions->AddColumnCaption(lblMenu_KcalCaption, 5, 5);

    auto* day = new QWidget(this);
    day->setObjectName(QStringLiteral("pageDay"));
    auto* right = new QVBoxLayout(day);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(headings);
    right->addLayout(buttons);
    right->addWidget(captions);
    right->addWidget(grdMealMenu, 1);
    m_totals = new TMenuTotals(*grdMealMenu, this);
    grdMealMenu->KeepRoomFor(m_totals); // the targets' gauges
    right->addWidget(m_totals);
    right->addLayout(BuildDayNutrients(), 2); // while shown, the nutrients have more of the room
    QWidget* week = BuildWeekView();
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("nteViews"));
    m_views->addWidget(day);
    m_views->addWidget(week);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_views, 1);
}

void TCalendarPage::ApplyLanguage() {
    SetCalendarLook(Calendar);
    // The person and the hint as wide as the calendar above them: the menu has the rest of the page.
    for (QWidget* below : {static_cast<QWidget*>(cboPerson), static_cast<QWidget*>(lblCalendar_Hint)}) {
        below->setMaximumWidth(Calendar->sizeHint().width());
    }
    lblCalendarPerson->setText(LanguageText(62));
    lblCalendar_Hint->setText(LanguageText(67));
    ApplyCommandLanguage();
    panMenuPerMenu->setText(LanguageTextPlain(63));
    panMenuProportions->setText(LanguageTextPlain(15));
    lblMenuName->setText(LanguageTextPlain(64));
    lblMenuHowMuch->setText(LanguageTextPlain(65));
    for (int i = 0; i < m_nutrientCaptions.size(); ++i) {
        m_nutrientCaptions.at(i)->setText(LanguageTextPlain(17 + i % 3));
    }
    lblMenu_KcalCaption->setText(EnergyUnitText());
    m_totals->ApplyLanguage();
    ApplyNutrientsLanguage();
    ApplyWeekLanguage();
    // The value columns as wide as their captions need, where the page has the room.
    const int columns[] = {2, 3, 4, 6, 7, 8};
    for (int i = 0; i < 6; ++i) {
        grdMealMenu->SetWantedWidth(columns[i], std::max(fontMetrics().averageCharWidth() * 9,
                                                         m_nutrientCaptions.at(i)->sizeHint().width() + 6));
    }
}

// Creates the shared list on first use, so callers get a reference and need no null check.
// EditMenuItem reads the same pointer and gives up when it is null. The reference holds until
// CurrentMenu is replaced or reset.
TMealMenuList& TCalendarPage::Menu() const {
    TMenuState& state = MenuState();
    if (!state.CurrentMenu) {
        state.CurrentMenu = std::make_unique<TMealMenuList>();
    }
    return *state.CurrentMenu;
}

void TCalendarPage::FillPersons() {
    TComboBoxTarget box;
    box.Items.reserve(cboPerson->count());
    for (int i = 0; i < cboPerson->count(); ++i) {
        box.Items << cboPerson->itemText(i);
    }
    box.ItemIndex = cboPerson->currentIndex();
    const bool chooseFirst = m_persons.FillComboBox(box);
    cboPerson->clear();
    cboPerson->addItems(box.Items);
    cboPerson->setCurrentIndex(box.ItemIndex);
    if (chooseFirst) {
        PersonChosen();
    }
}

void TCalendarPage::ShowFirstPerson(const QDate& date) {
    cboPerson->clear();
    TComboBoxTarget box;
    m_persons.FillComboBox(box);
    cboPerson->addItems(box.Items);
    cboPerson->setCurrentIndex(box.ItemIndex);
    Menu().Person = m_persons.Count() > 0 ? m_persons.At(0) : TPerson{};
    ShowMenu(date);
}

void TCalendarPage::PersonChosen() {
    const int index = cboPerson->currentIndex();
    if (index < 0 || index >= m_persons.Count()) {
        return;
    }
    Menu().Person.Assign(m_persons.At(index));
    ShowMenu(CalendarDate());
}

void TCalendarPage::DayChosen() {
    // Choosing a day leaves the special menu. The day already shown is not loaded twice (a click on a
    // new day both moves the selection and clicks).
    const bool shown = !m_special && Menu().MenuDate == DayNumber(CalendarDate());
    // Cleared after shown has been worked out. Coming from the special menu, shown is false, and
    // the calendar's menu is loaded even when the date is the same.
    m_special = false;
    CalendarMenu1->setChecked(true);
    if (!shown) {
        ShowMenu(CalendarDate());
    }
}

QDate TCalendarPage::CalendarDate() const {
    return Calendar->selectedDate();
}

bool TCalendarPage::SpecialMode() const {
    return m_special;
}

void TCalendarPage::ShowMenuAgain() {
    // Passing the calendar's own date leaves the selection alone, and m_special is not touched, so
    // a special menu is loaded again as such.
    ShowMenu(CalendarDate());
}

void TCalendarPage::ShowMenu(const QDate& date) {
    if (date.isValid() && date != CalendarDate()) {
        // The calendar shows the day whose menu is loaded; the mode stays (this is no choice of a day).
        const QSignalBlocker blocker(Calendar);
        Calendar->setSelectedDate(date);
    }
    THourglass hourglass;
    TMealMenuList& menu = Menu();
    // A menu that could not be read refuses its writes; the user is told why it shows nothing.
    ReportedRead(m_data, menu.LoadMenu(m_data, SpecialMode() ? SpecialMenuDay : DayNumber(CalendarDate())));
    grdMealMenu->ShowMenu(menu);
    menu.CalculateTotals();
    menu.CalculateRatios();
    m_totals->ShowTotals(menu);
    lblMenu_KcalCaption->setText(EnergyUnitText());
    const bool items = menu.Count() > 0;
    cmdChangeMealMenu->setVisible(items);
    cmdPrintCalendarList->setVisible(items);
    cmdDeleteMenu->setVisible(items);
    cmdUpdateMenu->SetCaption(LanguageText(61));
    if (menu.MenuKind == MenuKindCalendar) {
        lblMenuDate->setText(menu.Title);
        panMenuLoadedFrom->setText(menu.DateHeading);
    } else if (menu.MenuKind == MenuKindSpecial && !items) {
        lblMenuDate->setText(menu.Title);
        panMenuLoadedFrom->setText(LanguageText(410));
    } else {
        lblMenuDate->setText(menu.Title + QLatin1Char(' ') + menu.CycleName);
        panMenuLoadedFrom->setText(menu.DayText + QLatin1Char(' ') + menu.CycleName);
    }
    ShowTargets();
    ShowDayNutrients();
    grdMealMenu->FitColumns(); // the totals and the gauges as they are now
    if (WeekMode()) {
        m_week->ShowWeek(CalendarDate(), cboPerson->currentIndex());
    }
}

void TCalendarPage::ShowTargets() {
    const TMealMenuList& menu = Menu();
    const int seq = menu.Person.Seq;
    // The person is read by its key; the people page stays on the row it shows.
    TPersonTargetTexts texts;
    if (seq > 0 && !ReportedRead(m_data, ReadPersonTargetTexts(m_data, seq, &texts))) {
        texts = {};
    }
    m_totals->ShowTargets(texts.Texts);
    // Without a person there are no targets; targets that cannot be read are none, and the user is told why.
    TDailyTargets targets;
    if (texts.Found && !ReportedRead(m_data, ReadDailyTargets(m_data, seq, &targets))) {
        targets = {};
    }
    m_totals->ShowChecks(CheckDay(menu.TotalKcal, menu.TotalProtein.Value(), menu.TotalFat.Value(),
                                  menu.TotalCarbo.Value(), targets));
}

// Turns a grid selection that lies outside the list into -1, so callers have one test to make
// before they use At or Delete.
int TCalendarPage::SelectedItem() const {
    const int index = grdMealMenu->SelectedItem();
    return index >= 0 && index < Menu().Count() ? index : -1;
}
