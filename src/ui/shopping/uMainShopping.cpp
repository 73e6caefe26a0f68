/*
 * Builds the shopping page and moves data between its controls, the open data file and the shared
 * list of shopping rows. PrepareList collects the count, unit, start date and people text into a
 * request and hands it to PrepareShoppingList; ShowShoppingList then reads the rows again and
 * groups them under product table headings. A click in the people grid goes straight to the
 * persons' stored state, and the grid itself is filled only by FillPeople. The constructor leaves
 * captions, people and list empty, so ApplyLanguage, FillPeople and RestoreLastRequest have to be
 * called before the page is complete. ApplyLanguage comes before RestoreLastRequest, because it
 * puts the units into the combo box from which the stored one is selected.
 */
#include "uMainShopping.h"

#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/uDialogHooks.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/PxNumEdit.h"
#include "data/TDataSet.h"
#include "data/dmData.h"
#include "model/TPerson.h"
#include "model/TShoppingList.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/uCataloguePage.h"
#include "ui/common/uDateInput.h"
#include "ui/common/uWidgets.h"
#include "ui/reports/uReportBuilder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a read-only list without headers or grid lines, in which a click selects a whole row.
// Column 0 takes the spare width unless the caller changes that. The row height comes from the
// font at the time of the call: a font 15 pixels high gives rows of 21.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int columns) {
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(false);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

// Works on a copy of the label's own font, so that family and size stay as they were and only the
// weight changes.
void SetBold(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

} // namespace

// Keeps a reference to the shopping rows, so the data set has to outlive the page.
TShoppingPage::TShoppingPage(TDataSet& shopping, QWidget* parent) : QWidget(parent), m_shopping(shopping) {
    setObjectName(QStringLiteral("page_AgeAndBody"));
    BuildControls();
    // TogglePerson and IncludeAll don't touch the grid; the ticks follow when this signal calls
    // FillPeople. As the page is the receiver, the connection ends with it.
    connect(&frmData->Changes(), &TChangeNotifier::PersonsChanged, this, &TShoppingPage::FillPeople);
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
    txtShoppingCount->SetAsFloat(1);
    cboShoppingDaysWeeks = new QComboBox(this);
    cboShoppingDaysWeeks->setObjectName(QStringLiteral("cboShoppingDaysWeeks"));
    lblShoppingStartingFrom = MakeLabel(this, "lblShoppingStartingFrom");
    txtShoppingDayFrom = new TPxDateEdit(this);
    txtShoppingDayFrom->setObjectName(QStringLiteral("txtShoppingDayFrom"));
    txtShoppingDayFrom->SetDate(TPxDateEdit::Today());
    lblShoppingFor = MakeLabel(this, "lblShoppingFor");
    cmdCalculateShoppingList = MakeFlatButton(this, "cmdCalculateShoppingList");
    cmdPrintShoppingList = MakeFlatButton(this, "cmdPrintShoppingList");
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
    grdPeopleShopping = MakeGrid(this, "grdPeopleShopping", 2);
    // Column 1 keeps this fixed starting width for the tick, while the name in column 0 stretches.
    grdPeopleShopping->horizontalHeader()->resizeSection(1, fontMetrics().averageCharWidth() * 12);
    connect(grdPeopleShopping, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Only a click on the tick changes the person; a click on the name just selects the row.
        if (column == 1) {
            TogglePerson(row);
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
    grdShopping = MakeGrid(this, "grdShopping", 3);
    // MakeGrid set column 0 to stretch, and a stretched section ignores resizeSection, so the mode
    // has to change before the width is set. Here the product name in column 1 takes the spare
    // width instead.
    grdShopping->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grdShopping->horizontalHeader()->resizeSection(0, fontMetrics().averageCharWidth() * 14);
    grdShopping->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The hidden column holds the product table's Seq on heading rows and an empty text on product
    // rows.
    grdShopping->setColumnHidden(2, true);
    auto* listCaptions = new QHBoxLayout;
    // The same width as column 0 of the grid, so that the product caption starts above the product
    // names. With an average character of 7 pixels both are 98 wide.
    lblShoppingHowMuch->setFixedWidth(fontMetrics().averageCharWidth() * 14);
    listCaptions->addWidget(lblShoppingHowMuch);
    listCaptions->addWidget(lblShoppingProductName, 1);
    auto* list = new QVBoxLayout;
    list->addWidget(panShoppingList);
    list->addWidget(lblShoppingHeading);
    list->addLayout(listCaptions);
    list->addWidget(grdShopping, 1);

    auto* columns = new QHBoxLayout;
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

// Can be called again whenever the language changes: it replaces texts only and leaves the count,
// the date and the list alone. The heading of the list is not among the labels set here, since its
// text comes from the prepared request.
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
    for (const auto& label : labels) {
        label.Label->setText(LanguageText(label.Text));
    }
    cmdCalculateShoppingList->SetCaption(LanguageText(77));
    cmdPrintShoppingList->SetCaption(LanguageText(8));
    cmdIncludeAll->SetCaption(LanguageText(301));
    cmdIncludeNone->SetCaption(LanguageText(302));
    const int unit = std::max(cboShoppingDaysWeeks->currentIndex(), ShoppingWeeks);
    // Clearing drops the current index along with the items, which is why the index is taken
    // before this and set again once the new texts are in.
    cboShoppingDaysWeeks->clear();
    cboShoppingDaysWeeks->addItems({LanguageText(95), LanguageText(96)});
    cboShoppingDaysWeeks->setCurrentIndex(unit);
}

// Puts the stored request back into the controls without preparing anything. When the query fails
// or finds no row, the controls keep their values and only the heading is emptied; the stored rows
// are shown in either case.
void TShoppingPage::RestoreLastRequest() {
    QSqlQuery query(frmData->Database());
    if (frmData->OpenQuery(
            query, QStringLiteral("SELECT ShoppingHeader_Number, ShoppingHeader_DayWeek, "
                                  "ShoppingHeader_Starting, ShoppingHeader_Text FROM tblShoppingHeader "
                                  "WHERE ShoppingHeader_Link = 0")) &&
        query.next()) {
        txtShoppingCount->SetAsFloat(query.value(0).toInt());
        // Limits the stored unit to the two entries of the combo box: 5 selects entry 1, and -1 or
        // a NULL selects entry 0.
        cboShoppingDaysWeeks->setCurrentIndex(std::clamp(query.value(1).toInt(), 0, 1));
        const QDate start = QDate::fromString(query.value(2).toString(), Qt::ISODate);
        // A missing or unreadable date leaves the one already in the field.
        if (start.isValid()) {
            txtShoppingDayFrom->SetDate(start);
        }
        lblShoppingHeading->setText(query.value(3).toString());
    } else {
        lblShoppingHeading->clear();
    }
    ShowShoppingList();
}

// Grid row n shows person n of Persons(), and TogglePerson relies on that when it turns a clicked
// row back into a person. setItem deletes the item it replaces, so repeated calls don't pile up
// items.
void TShoppingPage::FillPeople() {
    grdPeopleShopping->setRowCount(Persons().Count());
    for (int row = 0; row < Persons().Count(); ++row) {
        const TPerson& person = Persons().At(row);
        grdPeopleShopping->setItem(row, 0, new QTableWidgetItem(person.Person_Name));
        // Only the value 1 counts as included; any other value shows the empty box.
        auto* included = new QTableWidgetItem(person.Person_People == 1 ? QStringLiteral("\u2612")
                                                                        : QStringLiteral("\u2610"));
        included->setTextAlignment(Qt::AlignCenter);
        grdPeopleShopping->setItem(row, 1, included);
    }
}

// Reverses the stored state, not the tick on screen: 1 becomes excluded and any other value
// becomes included. A row outside the persons list is ignored.
void TShoppingPage::TogglePerson(int row) {
    if (row < 0 || row >= Persons().Count()) {
        return;
    }
    const TPerson& person = Persons().At(row);
    Reported(SetPersonIncluded(person.Seq, person.Person_People != 1));
}

void TShoppingPage::IncludeAll(bool included) {
    Reported(SetEveryoneIncluded(included));
}

// Reads the controls into a request, has the list prepared and shows the result. Success brings a
// new heading, an error brings a message and puts the cursor in the count field, and a run that
// ends without an error text leaves the heading as it was.
void TShoppingPage::PrepareList() {
    TShoppingRequest request;
    // A date that can't be taken ends the command here, before the hourglass appears and with the
    // list on screen unchanged.
    if (!TakeDate(*txtShoppingDayFrom, request.StartDate)) {
        return;
    }
    // Lives until the method returns, so it also covers the refilling of the grid at the end.
    THourglass hourglass;
    request.Count = static_cast<double>(txtShoppingCount->AsFloat());
    // With nothing selected the combo box gives -1, which is sent as 0.
    request.DaysOrWeeks = std::max(cboShoppingDaysWeeks->currentIndex(), 0);
    request.StartDateText = txtShoppingDayFrom->text();
    // The request carries the caption as it stands on the page, so its text is in the language
    // loaded at this moment.
    request.PeopleText = lblShoppingFor->text();
    QString heading;
    QString error;
    if (PrepareShoppingList(request, &heading, &error)) {
        lblShoppingHeading->setText(heading);
    } else if (!error.isEmpty()) { // a cancelled run keeps the list it had without a word
        ShowFailure(error);
        txtShoppingCount->setFocus();
    }
    // Runs after success, error and cancellation alike, so that the grid shows what the data set
    // holds now.
    ShowShoppingList();
}

void TShoppingPage::ShowFailure(const QString& message) {
    ShowMessageDialog(message, mtWarning, mbOK, Global().LanguageNumber, 0);
}

// Fills the grid from scratch. A heading row is put in each time the table Seq differs from the
// row before, so the data set has to deliver the rows ordered by table: Seqs 3, 3, 7 give two
// headings and three product rows, while 3, 7, 3 would show table 3 twice.
void TShoppingPage::ShowShoppingList() {
    // Has to come first, since the count and every value below are read from the refreshed rows.
    frmData->RefreshDataSet(m_shopping);
    // An empty list offers nothing to print, so the button is hidden until there are rows.
    cmdPrintShoppingList->setVisible(m_shopping.RecordCount() > 0);
    grdShopping->setRowCount(0);
    QVariant table;
    for (int row = 0; row < m_shopping.RecordCount(); ++row) {
        const QVariant tableSeq = m_shopping.Value(row, QStringLiteral("Product_Table_Seq"));
        // The first row gets its heading whatever its Seq is, as there is no earlier table to
        // compare it with.
        if (row == 0 || tableSeq != table) {
            table = tableSeq;
            const int heading = grdShopping->rowCount();
            grdShopping->insertRow(heading);
            auto* name =
                new QTableWidgetItem(m_shopping.Value(row, QStringLiteral("ProductTable_Name")).toString());
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            grdShopping->setItem(heading, 0, new QTableWidgetItem);
            grdShopping->setItem(heading, 1, name);
            grdShopping->setItem(heading, 2, new QTableWidgetItem(tableSeq.toString()));
        }
        // Headings push the grid rows ahead of the data set's rows, so the position comes from the
        // grid and not from `row`. With Seqs 3, 3, 7 the third record lands in grid row 4.
        const int line = grdShopping->rowCount();
        grdShopping->insertRow(line);
        grdShopping->setItem(
            line, 0, new QTableWidgetItem(m_shopping.Value(row, QStringLiteral("HowMuch")).toString()));
        grdShopping->setItem(
            line, 1, new QTableWidgetItem(m_shopping.Value(row, QStringLiteral("Product_Name")).toString()));
        grdShopping->setItem(line, 2, new QTableWidgetItem);
    }
}
