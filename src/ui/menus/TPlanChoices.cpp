/*
 * Collects the choices for a menu plan on three tabs and turns them into a TPlanRequest. The
 * constructor reads the sources and the item names, works out the meals and then builds the pages
 * from them. Sources are written to m_meals and likes to m_likes as the user changes them, while
 * persons, days and the ticks of the meal grid stay in their controls until Request reads them.
 * Rows of the lists and of the grid stand for positions in the data behind them, so both must keep
 * the same order.
 */
#include "TPlanChoices.h"

#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "model/TPerson.h"
#include "ui/common/Messages.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The meal types the choices offer, in their order.
const QList<int> AllMealTypes{1, 2, 3, 4, 5, 6};

} // namespace

TPlanChoices::TPlanChoices(TfrmData& data, const TPersonList& persons, const QDate& first, QWidget* parent)
    : QTabWidget(parent), m_data(data), m_persons(persons) {
    setObjectName(QStringLiteral("tabPlanChoices"));
    setUsesScrollButtons(false); // every page's name in sight
    // A failed read does not stop the tabs from being built: the lists concerned are emptied and
    // the error is kept in m_readError, for which Request refuses later. The item names are read
    // only if the sources could be.
    if (!ReadPlanSources(m_data, &m_groups, &m_tables, &m_readError)) {
        m_groups.clear();
        m_tables.clear();
    } else if (!ReadPlanItemNames(m_data, &m_itemNames, &m_readError)) {
        m_itemNames.clear();
    }
    // Must come before the pages are built, as the meals page makes one grid row for each of
    // these.
    m_meals = HouseholdMeals(m_groups, m_tables, AllMealTypes);
    addTab(BuildDaysPage(first), QString());
    addTab(BuildMealsPage(), QString());
    addTab(BuildLikesPage(), QString());
    // Comes last because it writes to controls of all three pages.
    SetCaptions();
}

QWidget* TPlanChoices::BuildDaysPage(const QDate& first) {
    auto* page = new QWidget;
    lstPlanPersons = new QListWidget(page);
    lstPlanPersons->setObjectName(QStringLiteral("lstPlanPersons"));
    SetChosenRowColors(lstPlanPersons, ChosenRed, ChosenPaleRed);
    // Row i of the list is person i of m_persons; Request finds the person by that number.
    // Everybody starts ticked.
    for (int i = 0; i < m_persons.Count(); ++i) {
        auto* item = new QListWidgetItem(m_persons.At(i).Person_Name, lstPlanPersons);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lblPlanPersons = MakeLabel(page, "lblPlanPersons");
    lblPlanFrom = MakeLabel(page, "lblPlanFrom");
    lblPlanDays = MakeLabel(page, "lblPlanDays");
    txtPlanFrom = new TPxDateEdit(page);
    txtPlanFrom->setObjectName(QStringLiteral("txtPlanFrom"));
    txtPlanFrom->SetDate(first);
    spnPlanDays = new QSpinBox(page);
    spnPlanDays->setObjectName(QStringLiteral("spnPlanDays"));
    spnPlanDays->setRange(1, MaxPlanDays);
    spnPlanDays->setValue(7);
    chkPlanKeep = new QCheckBox(page);
    chkPlanKeep->setObjectName(QStringLiteral("chkPlanKeep"));
    chkPlanKeep->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(lblPlanFrom, txtPlanFrom);
    form->addRow(lblPlanDays, spnPlanDays);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblPlanPersons);
    layout->addWidget(lstPlanPersons, 1);
    layout->addLayout(form);
    layout->addWidget(chkPlanKeep);
    return page;
}

QWidget* TPlanChoices::BuildMealsPage() {
    auto* page = new QWidget;
    grdPlanMeals = new QTableWidget(int(m_meals.size()), 2, page);
    grdPlanMeals->setObjectName(QStringLiteral("grdPlanMeals"));
    grdPlanMeals->verticalHeader()->hide();
    grdPlanMeals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlanMeals->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlanMeals->setSelectionMode(QAbstractItemView::SingleSelection);
    SetChosenRowColors(grdPlanMeals, ChosenRed, ChosenPaleRed);
    grdPlanMeals->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdPlanMeals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Row and position in m_meals are the same throughout. The first column's tick says whether
    // the meal is planned at all, the second whether it is shared; both ticks are read back in
    // Request.
    for (int row = 0; row < int(m_meals.size()); ++row) {
        const TPlanMeal& meal = m_meals.at(row);
        auto* filled = new QTableWidgetItem;
        filled->setData(Qt::UserRole, meal.MealType);
        filled->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // All meal types get their rows, but only those in HouseholdMealTypes start ticked.
        filled->setCheckState(HouseholdMealTypes.contains(meal.MealType) ? Qt::Checked : Qt::Unchecked);
        grdPlanMeals->setItem(row, 0, filled);
        auto* shared = new QTableWidgetItem;
        shared->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        shared->setCheckState(meal.Shared ? Qt::Checked : Qt::Unchecked);
        grdPlanMeals->setItem(row, 1, shared);
    }
    grdPlanMeals->resizeRowsToContents();
    // Chosen before the signal is connected, so ShowSources is called by hand below to tick the
    // first meal's sources.
    grdPlanMeals->setCurrentCell(0, 0);
    lblPlanSources = MakeLabel(page, "lblPlanSources");
    lblPlanSources->setWordWrap(true);
    lstPlanSources = new QListWidget(page);
    lstPlanSources->setObjectName(QStringLiteral("lstPlanSources"));
    SetChosenRowColors(lstPlanSources, ChosenRed, ChosenPaleRed);
    // Recipe groups come first and product tables after them. With 3 groups and 2 tables, rows 0
    // to 2 are groups and rows 3 and 4 are tables; ShowSources and SourcesChanged tell them apart
    // by this.
    for (const QList<TPlanSource>* sources : {&m_groups, &m_tables}) {
        for (const TPlanSource& source : *sources) {
            auto* item = new QListWidgetItem(source.Name, lstPlanSources);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grdPlanMeals);
    layout->addWidget(lblPlanSources);
    layout->addWidget(lstPlanSources, 1);
    connect(grdPlanMeals, &QTableWidget::currentCellChanged, this, &TPlanChoices::ShowSources);
    connect(lstPlanSources, &QListWidget::itemChanged, this, &TPlanChoices::SourcesChanged);
    ShowSources();
    return page;
}

QWidget* TPlanChoices::BuildLikesPage() {
    auto* page = new QWidget;
    lblPlanLikePerson = MakeLabel(page, "lblPlanLikePerson");
    cboPlanLikePerson = new QComboBox(page);
    cboPlanLikePerson->setObjectName(QStringLiteral("cboPlanLikePerson"));
    for (int i = 0; i < m_persons.Count(); ++i) {
        cboPlanLikePerson->addItem(m_persons.At(i).Person_Name);
    }
    lblPlanItem = MakeLabel(page, "lblPlanItem");
    cboPlanItem = new QComboBox(page);
    cboPlanItem->setObjectName(QStringLiteral("cboPlanItem"));
    cboPlanItem->setEditable(true);
    cboPlanItem->setInsertPolicy(QComboBox::NoInsert);
    cboPlanItem->addItems(m_itemNames);
    // Adding items to an empty box chooses the first one; this leaves the field blank, so that no
    // dish is offered unasked.
    cboPlanItem->setCurrentIndex(-1);
    cboPlanItem->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Finds the typed letters anywhere in a dish's name, not just at its start.
    cboPlanItem->completer()->setFilterMode(Qt::MatchContains);
    cboPlanItem->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cboPlanItem->setMinimumContentsLength(12);
    cboPlanItem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdPlanLeaveOut = MakeFlatButton(page, "cmdPlanLeaveOut");
    cmdPlanPrefer = MakeFlatButton(page, "cmdPlanPrefer");
    lstPlanLikes = new QListWidget(page);
    lstPlanLikes->setObjectName(QStringLiteral("lstPlanLikes"));
    SetChosenRowColors(lstPlanLikes, ChosenRed, ChosenPaleRed);
    cmdPlanLikeRemove = MakeFlatButton(page, "cmdPlanLikeRemove");
    cmdPlanLikeRemove->setEnabled(false);
    auto* form = new QFormLayout;
    form->addRow(lblPlanLikePerson, cboPlanLikePerson);
    form->addRow(lblPlanItem, cboPlanItem);
    auto* add = new QHBoxLayout;
    add->addWidget(cmdPlanLeaveOut);
    add->addWidget(cmdPlanPrefer);
    add->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(add);
    layout->addWidget(lstPlanLikes, 1);
    layout->addWidget(cmdPlanLikeRemove, 0, Qt::AlignLeft);
    connect(cmdPlanLeaveOut, &QAbstractButton::clicked, this,
            [this] { (void)AddLike(cboPlanItem->currentText(), false); });
    connect(cmdPlanPrefer, &QAbstractButton::clicked, this,
            [this] { (void)AddLike(cboPlanItem->currentText(), true); });
    // The button can be used only while a row is chosen; the row is -1 when none is.
    connect(lstPlanLikes, &QListWidget::currentRowChanged, this,
            [this](int row) { cmdPlanLikeRemove->setEnabled(row >= 0); });
    connect(cmdPlanLikeRemove, &QAbstractButton::clicked, this, [this] {
        const int row = lstPlanLikes->currentRow();
        if (row >= 0 && row < m_likes.size()) {
            // ShowLikes adds the rows in the order of m_likes, so the row number is also the
            // position to remove.
            m_likes.removeAt(row);
            ShowLikes();
        }
    });
    return page;
}

void TPlanChoices::SetCaptions() {
    setTabText(0, Caption("Persons and days", "Osoby i dni"));
    setTabText(1, Caption("Meals", "Posiłki"));
    setTabText(2, Caption("Likes", "Gusta"));
    lblPlanPersons->setText(Caption("Persons:", "Osoby:"));
    lblPlanFrom->setText(Caption("From:", "Od:"));
    lblPlanDays->setText(Caption("Days:", "Dni:"));
    chkPlanKeep->setText(Caption("Keep the dates' own menus", "Zachowaj własne menu dat"));
    grdPlanMeals->setHorizontalHeaderLabels(
        {Caption("Meals to fill", "Posiłki do wypełnienia"), Caption("Together", "Wspólny")});
    // A meal of several dishes has a row for each.
    for (int row = 0; row < grdPlanMeals->rowCount(); ++row) {
        const int type = m_meals.at(row).MealType;
        const auto sameType = [type](const TPlanMeal& meal) { return meal.MealType == type; };
        // Counts the meal's rows in all, then those before this row to number it. If rows 2 and 3
        // are the only ones of a type, dishes is 2 and they are numbered 1 and 2; a meal with a
        // single row shows its name without a number.
        const qsizetype dishes = std::count_if(m_meals.cbegin(), m_meals.cend(), sameType);
        const qsizetype dish = std::count_if(m_meals.cbegin(), m_meals.cbegin() + row, sameType) + 1;
        grdPlanMeals->item(row, 0)->setText(
            dishes == 1 ? MealTypeText(type) : QStringLiteral("%1 %2").arg(MealTypeText(type)).arg(dish));
    }
    lblPlanSources->setText(Caption("The meal's dishes come from:", "Potrawy posiłku pochodzą z:"));
    lblPlanLikePerson->setText(Caption("Person:", "Osoba:"));
    lblPlanItem->setText(Caption("Dish:", "Potrawa:"));
    cmdPlanLeaveOut->setText(Caption("Leave &out", "P&omiń"));
    cmdPlanPrefer->setText(Caption("P&refer", "Pr&eferuj"));
    cmdPlanLikeRemove->setText(Caption("Re&move", "&Usuń"));
    // The rows of likes contain translated words, so they are written again as well.
    ShowLikes();
}

// Ticks the sources of the grid's current meal. Without a current row the list is disabled and
// every tick is taken away.
void TPlanChoices::ShowSources() {
    const int row = grdPlanMeals->currentRow();
    // Setting a tick emits itemChanged, which would run SourcesChanged in the middle of the loop
    // and overwrite the meal's sources with ticks still left from the meal before.
    const QSignalBlocker blocker(lstPlanSources);
    lstPlanSources->setEnabled(row >= 0);
    for (int i = 0; i < lstPlanSources->count(); ++i) {
        const bool group = i < m_groups.size();
        const int seq = group ? m_groups.at(i).Seq : m_tables.at(i - m_groups.size()).Seq;
        // Groups and tables are looked up each in their own list, so a group and a table with the
        // same number are not confused.
        const bool chosen =
            row >= 0 && (group ? m_meals.at(row).RecipeGroups : m_meals.at(row).ProductTables).contains(seq);
        lstPlanSources->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

// Takes the user's ticks over into the current meal. Both lists are built anew from all the ticks,
// so they end up in the order of the sources, whichever was ticked first. Only this row's meal
// changes, even where another row has the same meal type.
void TPlanChoices::SourcesChanged() {
    const int row = grdPlanMeals->currentRow();
    if (row < 0) {
        return;
    }
    TPlanMeal& meal = m_meals[row];
    meal.RecipeGroups.clear();
    meal.ProductTables.clear();
    for (int i = 0; i < lstPlanSources->count(); ++i) {
        if (lstPlanSources->item(i)->checkState() != Qt::Checked) {
            continue;
        }
        if (i < m_groups.size()) {
            meal.RecipeGroups.append(m_groups.at(i).Seq);
        } else {
            meal.ProductTables.append(m_tables.at(i - m_groups.size()).Seq);
        }
    }
}

// Adds a like for the person chosen on the page and returns whether it was added. Without a chosen
// person it returns false quietly; a dish that cannot be looked up is told to the user, and the
// likes stay as they were.
bool TPlanChoices::AddLike(const QString& name, bool prefer) {
    const int person = cboPlanLikePerson->currentIndex();
    if (person < 0) {
        return false;
    }
    // Person is the position in m_persons, not a key. The item's key is still empty here and is
    // filled in by the lookup below.
    TLike like{person, {}, name.trimmed(), prefer};
    QString error;
    if (!ReadPlanItemKey(m_data, like.Name, &like.Item, &error)) {
        TellError(error);
        return false;
    }
    // A dish is either left out or preferred for a person, whichever was chosen last.
    m_likes.removeIf(
        [&like](const TLike& other) { return other.Person == like.Person && other.Item == like.Item; });
    m_likes.append(like);
    ShowLikes();
    return true;
}

void TPlanChoices::ShowLikes() {
    lstPlanLikes->clear();
    // One row per like, in the same order, which the remove button depends on.
    for (const TLike& like : m_likes) {
        lstPlanLikes->addItem((like.Prefer ? Caption("%1 prefers: %2", "%1 woli: %2")
                                           : Caption("%1 leaves out: %2", "%1 pomija: %2"))
                                  .arg(m_persons.At(like.Person).Person_Name, like.Name));
    }
}

// Fills the request from the controls and from m_meals and m_likes. It returns false with the
// error set if the constructor's reads failed or a person cannot be read; in the latter case the
// request is already partly filled and must not be used.
bool TPlanChoices::Request(TPlanRequest* request, QString* error) const {
    if (!m_readError.isEmpty()) {
        *error = m_readError;
        return false;
    }
    txtPlanFrom->Complete();
    request->First = txtPlanFrom->Date();
    request->Days = spnPlanDays->value();
    request->KeepMenus = chkPlanKeep->isChecked();
    request->Persons.clear();
    for (int i = 0; i < lstPlanPersons->count(); ++i) {
        if (lstPlanPersons->item(i)->checkState() != Qt::Checked) {
            continue;
        }
        TPlanPerson person;
        if (!ReadPlanPerson(m_data, m_persons.At(i).Person_Name, &person, error)) {
            return false;
        }
        // Likes are kept for everybody on the list, but only those of ticked persons reach the
        // request. Each goes into one of the two sets by its Prefer.
        for (const TLike& like : m_likes) {
            if (like.Person == i) {
                (like.Prefer ? person.Preferred : person.Excluded).insert(like.Item);
            }
        }
        request->Persons.append(person);
    }
    request->Meals.clear();
    for (int row = 0; row < grdPlanMeals->rowCount(); ++row) {
        if (grdPlanMeals->item(row, 0)->checkState() == Qt::Checked) {
            // A copy, so that the tick for sharing goes into the request while m_meals keeps the
            // value it started with. The sources need no such step, as SourcesChanged has already
            // stored them.
            TPlanMeal meal = m_meals.at(row);
            meal.Shared = grdPlanMeals->item(row, 1)->checkState() == Qt::Checked;
            request->Meals.append(meal);
        }
    }
    // With no person or no meal ticked the result is still true and the list is empty, so a caller
    // has to look at the lists itself.
    return true;
}
