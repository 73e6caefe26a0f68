/*
 * Lets the user ask for a shopping list for some days or weeks and some of the people, and shows
 * the list with what is already at home. PrepareList turns the inputs into a request and has the
 * list stored; the grid is then filled from the refreshed m_shopping, not from the request. Ticks
 * for people and amounts at home are also written to the data first and shown by filling the grids
 * again. m_listRequest keeps the request behind the heading, so that ApplyLanguage can word it
 * anew. ApplyLanguage must run before RestoreLastRequest, which selects a unit in the box that
 * ApplyLanguage fills.
 */
#include "TShoppingPage.h"

#include "base/Clock.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "data/CalculatedFields.h"
#include "data/TChangeNotifier.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/ShoppingAtHome.h"
#include "model/ShoppingGrid.h"
#include "model/ShoppingHeader.h"
#include "model/ShoppingList.h"
#include "model/TPerson.h"
#include "ui/common/DateInput.h"
#include "ui/common/Messages.h"
#include "ui/common/PageKeys.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TCataloguePage.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"
#include "ui/reports/uReportBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A list grid over the rows: one row selected at a time, no editing, no lines or headers.
QTableView* MakeGrid(QWidget* parent, const char* name, QStandardItemModel* rows) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setModel(rows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The default for both grids; BuildControls opens the shopping grid to typing afterwards.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(false);
    // Tab leaves the grid for the next control instead of walking through its cells.
    grid->setTabKeyNavigation(false);
    // A header accepts a mode only for a section that exists, so the model must have its columns
    // before it comes here.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SetChosenRowColors(grid, ChosenRed, ChosenPaleRed);
    return grid;
}

void SetBold(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

} // namespace

// Makes the controls only. Captions, people and the last list come with later calls of
// ApplyLanguage, FillPeople and RestoreLastRequest.
TShoppingPage::TShoppingPage(TfrmData& data, const TPersonList& persons, QWidget* parent)
    : QWidget(parent), m_data(data), m_persons(persons), m_shopping(data.Lists().qryShopping) {
    setObjectName(QStringLiteral("page_AgeAndBody"));
    BuildControls();
    // The people grid is filled again on this signal; the methods that change who is included do
    // not touch its rows themselves.
    connect(&m_data.Changes(), &TChangeNotifier::PersonsChanged, this, &TShoppingPage::FillPeople);
}

void TShoppingPage::BuildControls() {
    lblPrepareShoppingList = MakeLabel(this, "lblPrepareShoppingList");
    SetBold(lblPrepareShoppingList);
    lblShoppingHint = MakeLabel(this, "lblShoppingHint");
    lblShoppingHint->setWordWrap(true);
    Image8 = MakeHelpImage(this, "imgShoppingHint");
    connect(Image8, &TPxHotLabel::clicked, this, &TShoppingPage::HelpClicked);
    txtShoppingCount = MakeNumberEdit(this, "txtShoppingCount", "#0.");
    txtShoppingCount->SetAllowNegative(false);
    // A new page proposes a count of 1, starting today, until RestoreLastRequest puts the last
    // request in their place.
    txtShoppingCount->SetAsFloat(1);
    cboShoppingDaysWeeks = new QComboBox(this);
    cboShoppingDaysWeeks->setObjectName(QStringLiteral("cboShoppingDaysWeeks"));
    lblShoppingStartingFrom = MakeLabel(this, "lblShoppingStartingFrom");
    txtShoppingDayFrom = new TPxDateEdit(this);
    txtShoppingDayFrom->setObjectName(QStringLiteral("txtShoppingDayFrom"));
    txtShoppingDayFrom->SetDate(Today());
    lblShoppingFor = MakeLabel(this, "lblShoppingFor");
    cmdCalculateShoppingList = MakeFlatButton(this, "cmdCalculateShoppingList");
    cmdPrintShoppingList = MakeFlatButton(this, "cmdPrintShoppingList");
    SetPageKey(cmdPrintShoppingList, QKeySequence::Print);
    connect(cmdCalculateShoppingList, &QAbstractButton::clicked, this, &TShoppingPage::PrepareList);
    connect(cmdPrintShoppingList, &QAbstractButton::clicked, this, [] { ShowReport(ReportShopping, 0); });

    auto* request = new QHBoxLayout;
    request->addWidget(txtShoppingCount);
    request->addWidget(cboShoppingDaysWeeks);
    request->addWidget(lblShoppingStartingFrom);
    request->addWidget(txtShoppingDayFrom);
    request->addWidget(lblShoppingFor);
    request->addStretch();
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdCalculateShoppingList);
    commands->addWidget(cmdPrintShoppingList);
    commands->addStretch();

    panShoppingPeople = MakeLabel(this, "panShoppingPeople");
    SetBold(panShoppingPeople);
    lblShoppingPeople = MakeLabel(this, "lblShoppingPeople");
    lblShoppingPeople->setWordWrap(true);
    lblPerson = MakeLabel(this, "lblPerson");
    lblIncluded = MakeLabel(this, "lblIncluded");
    // Column 0 holds the person and column 1 whether they are included; TogglePerson and the click
    // handler rely on this order.
    m_peopleRows = new QStandardItemModel(0, 2, this);
    grdPeopleShopping = MakeGrid(this, "grdPeopleShopping", m_peopleRows);
    grdPeopleShopping->horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 12);
    // Lets eventFilter see the grid's keys, so that Space works like a click on the included
    // column.
    grdPeopleShopping->installEventFilter(this);
    connect(grdPeopleShopping, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A click on the name only selects the row; a click in the second column changes the
        // choice.
        if (index.column() == 1) {
            TogglePerson(index.row());
        }
    });
    cmdIncludeAll = MakeFlatButton(this, "cmdIncludeAll");
    cmdIncludeNone = MakeFlatButton(this, "cmdIncludeNone");
    connect(cmdIncludeAll, &QAbstractButton::clicked, this, [this] { IncludeAll(true); });
    connect(cmdIncludeNone, &QAbstractButton::clicked, this, [this] { IncludeAll(false); });
    auto* peopleCaptions = new QHBoxLayout;
    peopleCaptions->addWidget(lblPerson, 1);
    peopleCaptions->addWidget(lblIncluded);
    auto* peopleButtons = new QHBoxLayout;
    peopleButtons->addWidget(cmdIncludeAll);
    peopleButtons->addWidget(cmdIncludeNone);
    auto* people = new QVBoxLayout;
    people->addWidget(panShoppingPeople);
    people->addWidget(lblShoppingPeople);
    people->addLayout(peopleCaptions);
    people->addWidget(grdPeopleShopping, 1);
    people->addLayout(peopleButtons);

    panShoppingList = MakeLabel(this, "panShoppingList");
    SetBold(panShoppingList);
    lblShoppingHeading = MakeLabel(this, "lblShoppingHeading");
    lblShoppingHeading->setWordWrap(true);
    lblShoppingHowMuch = MakeLabel(this, "lblShoppingHowMuch");
    lblShoppingProductName = MakeLabel(this, "lblShoppingProductName");
    m_shoppingRows = new QStandardItemModel(0, ShoppingGridColumns, this);
    grdShopping = MakeGrid(this, "grdShopping", m_shoppingRows);
    // Fixed stops the user from dragging the column, while code can still set its width, as
    // ShowList does. It also replaces the stretching MakeGrid gave to column 0, if this is that
    // column.
    grdShopping->horizontalHeader()->setSectionResizeMode(ShoppingHowMuchColumn, QHeaderView::Fixed);
    grdShopping->horizontalHeader()->resizeSection(ShoppingHowMuchColumn,
                                                   fontMetrics().averageCharWidth() * 14);
    grdShopping->horizontalHeader()->setSectionResizeMode(ShoppingNameColumn, QHeaderView::Stretch);
    grdShopping->horizontalHeader()->setSectionResizeMode(ShoppingAtHomeColumn, QHeaderView::Fixed);
    grdShopping->horizontalHeader()->resizeSection(ShoppingAtHomeColumn,
                                                   fontMetrics().averageCharWidth() * 12);
    // Only the cells of what is at home take typing (FillShoppingGrid makes the others read only).
    grdShopping->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // The signal comes for changes made in code as well as for typed ones, as long as the item is
    // in the model. A change of an at-home cell is therefore taken as an edit to store.
    connect(m_shoppingRows, &QStandardItemModel::itemChanged, this, &TShoppingPage::AtHomeChanged);
    auto* listCaptions = new QHBoxLayout;
    // The grid's own header is hidden and these labels stand in for it, so their widths must match
    // the columns: 14 characters here and 12 for what is at home.
    lblShoppingHowMuch->setFixedWidth(fontMetrics().averageCharWidth() * 14);
    listCaptions->addWidget(lblShoppingHowMuch);
    listCaptions->addWidget(lblShoppingProductName, 1);
    lblShoppingAtHome = MakeLabel(this, "lblShoppingAtHome");
    lblShoppingAtHome->setFixedWidth(fontMetrics().averageCharWidth() * 12);
    listCaptions->addWidget(lblShoppingAtHome);
    auto* list = new QVBoxLayout;
    list->addWidget(panShoppingList);
    list->addWidget(lblShoppingHeading);
    list->addLayout(listCaptions);
    list->addWidget(grdShopping, 1);
    lblShoppingNotBought = MakeLabel(this, "lblShoppingNotBought");
    lblShoppingNotBought->setWordWrap(true);
    list->addWidget(lblShoppingNotBought);

    auto* columns = new QHBoxLayout;
    // The people get one third of the spare width and the list two thirds.
    columns->addLayout(people, 1);
    columns->addSpacing(12);
    columns->addLayout(list, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(lblPrepareShoppingList, 1);
    top->addWidget(Image8, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblShoppingHint);
    layout->addLayout(request);
    layout->addLayout(commands);
    layout->addLayout(columns, 1);
}

// Defined here, where the request type is complete, because destroying m_listRequest deletes the
// request it holds.
TShoppingPage::~TShoppingPage() = default;

void TShoppingPage::ApplyLanguage() {
    const struct {
        QLabel* Label;
        int Text;
    } labels[] = {{lblPrepareShoppingList, 84},
                  {lblShoppingStartingFrom, 85},
                  {lblShoppingFor, 86},
                  {lblShoppingHint, 88},
                  {panShoppingList, 79},
                  {lblShoppingPeople, 81},
                  {lblShoppingProductName, 82},
                  {lblShoppingHowMuch, 83},
                  {panShoppingPeople, 303},
                  {lblPerson, 391},
                  {lblIncluded, 392}};
    // The labels come first: the heading built at the end takes the people's text from
    // lblShoppingFor, which must already be in the new language.
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    lblShoppingAtHome->setText(Caption("At home", "W domu"));
    lblShoppingAtHome->setToolTip(
        Caption("What the household already has, in pieces, grams or millilitres as "
                "the row needs; it is taken from what to buy.",
                "Co już jest w domu, w sztukach, gramach lub mililitrach, jak "
                "potrzeba w wierszu; odejmuje się to od zakupów."));
    cmdCalculateShoppingList->SetCaption(LanguageText(77));
    cmdPrintShoppingList->SetCaption(LanguageText(8));
    cmdIncludeAll->SetCaption(LanguageText(301));
    cmdIncludeNone->SetCaption(LanguageText(302));
    // Read before clear(), which loses the selection. A box not yet filled has index -1, so the
    // first call selects ShoppingWeeks.
    const int unit = std::max(cboShoppingDaysWeeks->currentIndex(), ShoppingWeeks);
    cboShoppingDaysWeeks->clear();
    cboShoppingDaysWeeks->addItems({LanguageText(95), LanguageText(96)});
    cboShoppingDaysWeeks->setCurrentIndex(unit);
    ShowHeading();
}

void TShoppingPage::ShowHeading() {
    // Without a request the heading stays as it is, since there is nothing to word it from.
    if (m_listRequest) {
        // The text saved in the request may be in the language used before, so it is replaced by
        // the label's present one.
        m_listRequest->PeopleText = lblShoppingFor->text();
        lblShoppingHeading->setText(ShoppingHeading(*m_listRequest));
    }
}

void TShoppingPage::RestoreLastRequest() {
    TStoredShoppingRequest stored;
    QString error;
    // The result is not used to stop: after a failed read the page goes on with what stored holds,
    // so the grid is still refreshed.
    ReportedRead(m_data, ReadLastShoppingRequest(m_data, stored, &error), error);
    if (stored.Found) {
        txtShoppingCount->SetAsFloat(stored.Request.Count);
        cboShoppingDaysWeeks->setCurrentIndex(stored.Request.DaysOrWeeks);
        // A stored request without a valid date leaves the date already in the field.
        if (stored.Request.StartDate.isValid()) {
            txtShoppingDayFrom->SetDate(stored.Request.StartDate);
        }
    }
    // The heading is shown as it was stored; it is worded anew only when ApplyLanguage runs again.
    lblShoppingHeading->setText(stored.Heading);
    // Cleared when nothing was found, so that ShowHeading cannot describe an older request.
    m_listRequest = stored.Found ? std::make_unique<TShoppingRequest>(stored.Request) : nullptr;
    ShowList(stored.NotBought);
}

void TShoppingPage::FillPeople() {
    // The cursor stays on its person when the rows are filled again.
    const QVariant current = grdPeopleShopping->currentIndex().data(PersonSeqRole);
    // No current cell gives column -1, which is raised to 0.
    const int column = std::max(grdPeopleShopping->currentIndex().column(), 0);
    m_persons.FillGrid(*m_peopleRows);
    // Looks for one exact match from the first row on. A person who is no longer there gives an
    // empty result, and no cell is made current.
    const QModelIndexList found =
        current.isValid()
            ? m_peopleRows->match(m_peopleRows->index(0, 0), PersonSeqRole, current, 1, Qt::MatchExactly)
            : QModelIndexList();
    if (!found.isEmpty()) {
        grdPeopleShopping->setCurrentIndex(found.constFirst().siblingAtColumn(column));
    }
}

void TShoppingPage::TogglePerson(int row) {
    // The person's values are read from column 0, whichever column was clicked.
    const QModelIndex person = m_peopleRows->index(row, 0);
    if (!person.isValid()) {
        return;
    }
    // Writes the opposite of the value in the row: 1 becomes not included, 0 or a missing value
    // becomes included. The row itself changes when PersonsChanged fills the grid again.
    Reported(m_data, SetPersonIncluded(m_data, person.data(PersonSeqRole).toInt(),
                                       person.data(PersonIncludedRole).toInt() != 1));
}

bool TShoppingPage::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a key event may be read as QKeyEvent. Space
    // works from either column of the current row.
    if (watched == grdPeopleShopping && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        grdPeopleShopping->currentIndex().isValid()) {
        TogglePerson(grdPeopleShopping->currentIndex().row());
        // The key ends here, so that the grid does not also use Space for its own selection.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TShoppingPage::IncludeAll(bool included) {
    // One call for everybody instead of one TogglePerson for each row.
    Reported(m_data, SetEveryoneIncluded(m_data, included));
}

void TShoppingPage::PrepareList() {
    TShoppingRequest request;
    // Without a usable date nothing is prepared, and the list and its heading stay as they were.
    if (!TakeDate(*txtShoppingDayFrom, request.StartDate)) {
        return;
    }
    THourglass hourglass;
    request.Count = static_cast<double>(txtShoppingCount->AsFloat());
    // A box with nothing selected gives -1, which is sent as 0.
    request.DaysOrWeeks = std::max(cboShoppingDaysWeeks->currentIndex(), 0);
    // The texts go along as the user sees them, for the wording of the heading.
    request.StartDateText = txtShoppingDayFrom->text();
    request.PeopleText = lblShoppingFor->text();
    QString heading;
    QString error;
    if (PrepareShoppingList(m_data, request, &heading, &error)) {
        lblShoppingHeading->setText(heading);
        // Kept only after success, so that the request and the heading go on describing the list
        // that is shown.
        m_listRequest = std::make_unique<TShoppingRequest>(request);
    } else if (!error.isEmpty()) { // a cancelled run keeps the list it had without a word
        Tell(error, TMessageIcon::Warning);
        // After a refusal the cursor goes to the count, ready for another try.
        txtShoppingCount->setFocus();
    }
    // Runs after success, failure and cancelling alike, so the grid shows what is stored now.
    ShowShoppingList();
}

// Reads the stored request again only for the products not bought. Unlike RestoreLastRequest it
// leaves the inputs and the heading alone, so what the user has set for the next list is not lost.
void TShoppingPage::ShowShoppingList() {
    TStoredShoppingRequest stored;
    QString error;
    ReportedRead(m_data, ReadLastShoppingRequest(m_data, stored, &error), error);
    ShowList(stored.NotBought);
}

void TShoppingPage::ShowList(const QStringList& notBought) {
    // The refresh must come first: the record count and the grid are both taken from this data
    // set.
    m_data.RefreshDataSet(m_shopping);
    // With no rows there is nothing to print, so the button is hidden.
    cmdPrintShoppingList->setVisible(m_shopping.RecordCount() > 0);
    FillShoppingGrid(m_shopping, *m_shoppingRows);
    // The amounts show whole ("2 packs of 500 g (840 g)") as far as a small screen leaves room, their caption
    // over them; a longer one is cut short with its whole text as the cell's tooltip.
    grdShopping->resizeColumnToContents(ShoppingHowMuchColumn);
    // With characters 7 pixels wide the limits are 98 and 154: a content of 120 keeps its width,
    // 60 is widened to 98 and 200 is cut to 154.
    const int howMuch =
        std::clamp(grdShopping->columnWidth(ShoppingHowMuchColumn), fontMetrics().averageCharWidth() * 14,
                   fontMetrics().averageCharWidth() * 22);
    grdShopping->setColumnWidth(ShoppingHowMuchColumn, howMuch);
    // The caption is a separate label, so it has to be given the column's new width.
    lblShoppingHowMuch->setFixedWidth(howMuch);
    lblShoppingNotBought->setText(NotBoughtLine(notBought));
    // An empty line is hidden, so it takes no room under the grid.
    lblShoppingNotBought->setVisible(!notBought.isEmpty());
}

// Stores an amount typed into the at-home column. The cell belongs to the model and may be deleted
// when the grid is filled, so the refill is queued and does not run while this method or the
// editor still uses the cell.
void TShoppingPage::AtHomeChanged(QStandardItem* cell) {
    // Other columns and heading rows hold no amount of their own, so their changes are ignored.
    if (cell->column() != ShoppingAtHomeColumn || cell->data(ShoppingHeadingRole).toBool()) {
        return;
    }
    const QString text = cell->text().trimmed();
    // An emptied cell is valid and means 0; it is not parsed, as an empty text would fail as a
    // number.
    bool ok = text.isEmpty();
    // Read by the user's locale: where the comma is the decimal sign, "1,5" gives 1.5. A text such
    // as "abc" sets ok to false and nothing is stored.
    const double amount = ok ? 0 : QLocale().toDouble(text, &ok);
    QString error;
    if (!ok) {
        Tell(Caption("\"%1\" is not an amount: type what is at home as a number.",
                     "„%1” nie jest ilością: wpisz, co jest w domu, jako liczbę.")
                 .arg(text),
             TMessageIcon::Warning);
    } else {
        // The row is identified by the key and type kept in the cell itself, not by its position.
        // A refusal is reported with its text, and the refill that follows puts the stored amount
        // back.
        Reported(m_data,
                 SetAtHome(m_data, cell->data(ShoppingKeyRole).toInt(), cell->data(ShoppingTypeRole).toInt(),
                           Currency::FromValue(amount), &error),
                 error);
    }
    // The grid shows what is stored, also after a refusal; filled again once the edit has ended.
    QMetaObject::invokeMethod(this, &TShoppingPage::ShowShoppingList, Qt::QueuedConnection);
}
