/*
 * Shows a table with a row for each nutrient line and a column for each household member. ShowWeek
 * reads a week into m_week, and Fill rebuilds the cell model from it. The view sits on a sorting
 * proxy, so a row's place on screen need not be its line's index. The cells therefore carry their
 * member and line indexes, and the shortfall button, the window it opens and the printed order
 * rely on those instead of on row numbers.
 */
#include "uFamilyWeek.h"

#include "base/LanguageTexts.h"
#include "controls/Contrast.h"
#include "controls/PxFlatButton.h"
#include "data/dmData.h"
#include "reports/ReportDefinitions.h"
#include "uShortfall.h"
#include "ui/common/HeightForWidth.h"
#include "ui/common/Messages.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TTargetGauge.h"
#include "ui/common/Widgets.h"
#include "ui/reports/uReportBuilder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What a cell carries besides its text: the value it sorts by, the member and the line it shows.
constexpr int SortRole = Qt::UserRole + 1;
// Index into m_week.Members, or -1 in the name column, which belongs to no person.
constexpr int MemberRole = Qt::UserRole + 2;
// Index into a member's Lines. The proxy passes these roles through, so an index of the sorted
// view can be read without mapping it back to m_cells.
constexpr int LineRole = Qt::UserRole + 3;

} // namespace

// The week is read last because Fill writes into the controls and captions made before it. If the
// read fails, the window still opens, with an empty table.
TfrmFamilyWeek::TfrmFamilyWeek(TfrmData& data, const QDate& date, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setObjectName(QStringLiteral("frmFamilyWeek"));
    BuildControls();
    SetCaptions();
    (void)ShowWeek(date);
}

void TfrmFamilyWeek::BuildControls() {
    lblFamilyWeek = MakeLabel(this, "lblFamilyWeek");
    QFont heading = lblFamilyWeek->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    lblFamilyWeek->setFont(heading);
    lblFamilyWeek->setWordWrap(true);
    m_cells = new QStandardItemModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_cells);
    // Sorting goes by the stored value, not the text: as texts, "110" would come before "95".
    // Names are stored as strings and compared by locale, percentages as numbers.
    m_sorted->setSortRole(SortRole);
    m_sorted->setSortLocaleAware(true);
    grdFamily = new QTableView(this);
    grdFamily->setObjectName(QStringLiteral("grdFamily"));
    grdFamily->setModel(m_sorted);
    grdFamily->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFamily->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFamily->verticalHeader()->hide();
    grdFamily->verticalHeader()->setDefaultSectionSize(grdFamily->fontMetrics().height() + 6);
    // Enabling sorting sorts at once by the indicated column. With -1 there is none, so the
    // nutrients start in the order of the members' lines.
    grdFamily->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grdFamily->setSortingEnabled(true);
    grdFamily->setMinimumSize(360, 200);
    SetChosenRowColors(grdFamily, ChosenRed, ChosenPaleRed);
    lblFamilyLegend = MakeLabel(this, "lblFamilyLegend");
    lblFamilyLegend->setWordWrap(true);
    cmdFamilyPrevious = MakeFlatButton(this, "cmdFamilyPrevious");
    cmdFamilyNext = MakeFlatButton(this, "cmdFamilyNext");
    cmdFamilyShortfall = MakeFlatButton(this, "cmdFamilyShortfall");
    cmdFamilyPrint = MakeFlatButton(this, "cmdFamilyPrint");
    cmdFamilyClose = MakeFlatButton(this, "cmdFamilyClose");
    cmdFamilyClose->SetKind(bkCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFamilyPrevious);
    buttons->addWidget(cmdFamilyNext);
    buttons->addWidget(cmdFamilyShortfall);
    buttons->addStretch();
    buttons->addWidget(cmdFamilyPrint);
    buttons->addWidget(cmdFamilyClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFamilyWeek);
    layout->addWidget(grdFamily, 1);
    layout->addWidget(lblFamilyLegend);
    layout->addLayout(buttons);
    KeepWrappedTextsWhole(this);

    // Both week buttons step from the Monday of the week shown. After a failed read it holds the
    // requested date, so they still have a day to start from.
    connect(cmdFamilyPrevious, &QAbstractButton::clicked, this,
            [this] { (void)ShowWeek(m_week.Monday.addDays(-7)); });
    connect(cmdFamilyNext, &QAbstractButton::clicked, this,
            [this] { (void)ShowWeek(m_week.Monday.addDays(7)); });
    connect(cmdFamilyShortfall, &QAbstractButton::clicked, this, &TfrmFamilyWeek::ShowShortfall);
    connect(grdFamily, &QAbstractItemView::doubleClicked, this, &TfrmFamilyWeek::ShowShortfall);
    connect(cmdFamilyPrint, &QAbstractButton::clicked, this, &TfrmFamilyWeek::PrintWeek);
    connect(cmdFamilyClose, &QAbstractButton::clicked, this, &QDialog::reject);
    // The selection model exists only once setModel has run. Another setModel on the grid would
    // bring a new selection model and lose this connection.
    connect(grdFamily->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmFamilyWeek::ChoiceChanged);
}

void TfrmFamilyWeek::SetCaptions() {
    setWindowTitle(Caption("The family's week", "Tydzień rodziny"));
    cmdFamilyPrevious->setText(Caption("◀ P&revious week", "◀ Po&przedni tydzień"));
    cmdFamilyNext->setText(Caption("&Next week ▶", "&Następny tydzień ▶"));
    lblFamilyLegend->setText(Caption(
        "Each nutrient's average a day over the days of the week that have a menu, as a percentage of "
        "each person's target (or of the ceiling where there is no target): ✓ on target, ▼ short of "
        "the target, ▲ over the ceiling; \"at least\" where some foods have no value of the nutrient; "
        "– no target, or nothing measured. Click a heading to sort.",
        "Średnia dzienna każdego składnika z dni tygodnia, które mają menu, jako procent celu każdej "
        "osoby (albo górnej granicy, gdy celu nie ma): ✓ zgodnie z celem, ▼ poniżej celu, ▲ powyżej "
        "górnej granicy; „co najmniej”, gdy niektóre produkty nie mają wartości składnika; – brak "
        "celu albo nic nie zmierzono. Kliknij nagłówek, aby posortować."));
    cmdFamilyShortfall->setText(Caption("&Where it comes from...", "&Skąd pochodzi..."));
    cmdFamilyPrint->setText(Caption("Prin&t", "&Drukuj"));
    cmdFamilyClose->setText(Caption("&Close", "&Zamknij"));
}

// Also the way back to a clean state on failure: m_week is emptied so that no figures of the
// previous week stay under the new heading, and the table is refilled before the message appears.
bool TfrmFamilyWeek::ShowWeek(const QDate& date) {
    QString error;
    // The definitions are loaded anew for each week and must come first, since ReadFamilyWeek
    // works with them; it is skipped when loading fails.
    if (!m_definitions.Load(m_data, &error) ||
        !ReadFamilyWeek(m_data, m_definitions, date, &m_week, &error)) {
        m_week = {};
        m_week.Monday = date;
        Fill();
        TellError(error);
        return false;
    }
    Fill();
    return true;
}

// Rebuilds the whole table from m_week. Column 0 holds the nutrient names and column n + 1 the
// member with index n, so the member with index 2 is in column 3.
void TfrmFamilyWeek::Fill() {
    lblFamilyWeek->setText(FamilyWeekHeading(m_week.Monday));
    // This removes the headings and columns as well as the rows, which is why labels, tooltips and
    // resize modes are set again on each fill.
    m_cells->clear();
    QStringList heads{Caption("Nutrient", "Składnik")};
    for (const TFamilyMember& member : m_week.Members) {
        heads << member.Name;
    }
    m_cells->setHorizontalHeaderLabels(heads);
    for (int column = 0; column < m_week.Members.size(); ++column) {
        const TFamilyMember& member = m_week.Members.at(column);
        m_cells->horizontalHeaderItem(column + 1)
            ->setToolTip(Caption("%1: %2 of 7 days with a menu", "%1: %2 z 7 dni z menu")
                             .arg(member.Name)
                             .arg(member.MenuDays));
    }
    const QColor base = grdFamily->palette().color(QPalette::Base);
    // The first member's lines set the row count and the names for everyone. Each member must have
    // the same lines in the same order, because one index is used on all of them. Without members
    // there are no rows.
    const int lines = m_week.Members.isEmpty() ? 0 : static_cast<int>(m_week.Members.first().Lines.size());
    for (int line = 0; line < lines; ++line) {
        QList<QStandardItem*> row;
        const TNutrientLine& first = m_week.Members.first().Lines.at(line);
        auto* name = new QStandardItem(first.Name);
        name->setData(first.Name, SortRole);
        name->setData(line, LineRole);
        // Makes ChoiceChanged disable the shortfall button while a name is the current cell.
        name->setData(-1, MemberRole);
        row << name;
        for (int member = 0; member < m_week.Members.size(); ++member) {
            const TNutrientLine& shown = m_week.Members.at(member).Lines.at(line);
            const QString text = FamilyCellText(m_week.Members.at(member), line);
            auto* cell = new QStandardItem(text);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A cell without a percentage sorts below every percentage.
            cell->setData(text.size() > 1 ? shown.Comparison.Percent : -1.0, SortRole);
            cell->setData(line, LineRole);
            cell->setData(member, MemberRole);
            // A text of one character, such as the dash of the legend, stands for no percentage:
            // it gets neither colour nor tooltip, and its sort value of -1 puts it below a real 0
            // %.
            if (text.size() > 1) {
                cell->setForeground(
                    ReadableOn(TargetStateColor(GaugeStateOf(shown.Comparison.State), base), base));
                cell->setToolTip(QStringLiteral("%1, %2: %3")
                                     .arg(m_week.Members.at(member).Name, shown.Name, shown.ValueText()));
            }
            row << cell;
        }
        // The model takes ownership of the items here, so they are freed by the next clear() or
        // with the model.
        m_cells->appendRow(row);
    }
    // The nutrients' names as wide as they are, the persons sharing the rest.
    grdFamily->resizeColumnToContents(0);
    // Has to follow the filling, since a resize mode can be set only on a column that exists.
    for (int column = 1; column < m_cells->columnCount(); ++column) {
        grdFamily->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // The first person's first nutrient is chosen, so that where it came from is one click away.
    if (m_sorted->rowCount() > 0 && m_sorted->columnCount() > 1) {
        grdFamily->setCurrentIndex(m_sorted->index(0, 1));
    }
    // Called directly because clearing the model can drop the current cell without a
    // currentChanged signal, and an empty table sets no new one. The button would otherwise keep
    // the state of the previous week.
    ChoiceChanged();
}

QList<int> TfrmFamilyWeek::ShownOrder() const {
    QList<int> order;
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        order << m_sorted->index(row, 0).data(LineRole).toInt();
    }
    return order;
}

// Both indexes are -1 when no cell is current. They are tested before the member's line is looked
// up, as at() must not be given a negative index.
void TfrmFamilyWeek::ChoiceChanged() {
    const QModelIndex current = grdFamily->currentIndex();
    const int member = current.isValid() ? current.data(MemberRole).toInt() : -1;
    const int line = current.isValid() ? current.data(LineRole).toInt() : -1;
    // Where a nutrient came from is known for the nutrients beside energy and the main three.
    cmdFamilyShortfall->setEnabled(member >= 0 && line >= 0 &&
                                   m_week.Members.at(member).Lines.at(line).NutrientSeq > 0);
}

// A double-click arrives here too, whatever the button's state, so that state is checked first. It
// vouches for a valid member, line and nutrient in the current cell; double-clicking a name does
// nothing.
void TfrmFamilyWeek::ShowShortfall() {
    const QModelIndex current = grdFamily->currentIndex();
    if (!cmdFamilyShortfall->isEnabled() || !current.isValid()) {
        return;
    }
    const TFamilyMember& member = m_week.Members.at(current.data(MemberRole).toInt());
    ShowNutrientShortfall(m_data, member.PersonSeq,
                          member.Lines.at(current.data(LineRole).toInt()).NutrientSeq, m_week.Monday, 7,
                          this);
}

// Hands over the week already held in m_week together with the current row order, so a sort by one
// person's column carries over to the report.
void TfrmFamilyWeek::PrintWeek() {
    ShowPreparedReport(m_data, PrepareFamilyReport(m_data, m_week, ShownOrder()), ReportFamilyWeek);
}

// The window lives on the stack and exec() blocks, so `data` has to stay valid only until this
// returns.
void ShowFamilyWeek(TfrmData& data, const QDate& date, QWidget* parent) {
    TfrmFamilyWeek window(data, date, parent);
    window.exec();
}
