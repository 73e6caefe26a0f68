#include "TProductMeasuresPage.h"

#include "base/DisplayRules.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int AmountColumn = 0;
constexpr int NameColumn = 1;
constexpr int GramsColumn = 2;
// The role of the first cell that holds the measure's key (0 for a new one).
constexpr int SeqRole = Qt::UserRole;

// A number typed in the user's way or with a point.
bool ReadNumber(const QString& text, Currency* value) {
    bool ok = false;
    double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        number = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    if (ok) {
        *value = Currency::FromValue(number);
    }
    return ok;
}

} // namespace

TProductMeasuresPage::TProductMeasuresPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageMeasures"));
    lblMeasuresHint = MakeLabel(this, "lblMeasuresHint");
    lblMeasuresHint->setWordWrap(true);
    m_rows = new QStandardItemModel(0, 3, this);
    grdMeasures = new QTableView(this);
    grdMeasures->setObjectName(QStringLiteral("grdMeasures"));
    grdMeasures->setModel(m_rows);
    grdMeasures->verticalHeader()->hide();
    grdMeasures->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMeasures->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMeasures->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    SetChosenRowColors(grdMeasures, QColor(209, 215, 243), QColor(241, 239, 248));
    cmdAddMeasure = MakeFlatButton(this, "cmdAddMeasure");
    cmdDeleteMeasure = MakeFlatButton(this, "cmdDeleteMeasure");
    connect(cmdAddMeasure, &QAbstractButton::clicked, this, &TProductMeasuresPage::AddRow);
    connect(cmdDeleteMeasure, &QAbstractButton::clicked, this, &TProductMeasuresPage::RemoveRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddMeasure);
    buttons->addWidget(cmdDeleteMeasure);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMeasuresHint);
    layout->addWidget(grdMeasures, 1);
    layout->addLayout(buttons);
}

void TProductMeasuresPage::SetCaptions() {
    lblMeasuresHint->setText(Caption(
        "The product's own measures, as a cook measures it: how much of a measure weighs how many grams "
        "(1 cup, chopped = 160 g; 1 medium = 110 g). Recipes and menus can give the product in these, in "
        "every weight measure, in volume measures when 100 millilitres of it have a weight, and in pieces "
        "when a piece has one.",
        "Własne miary produktu, takie, jakimi odmierza go kucharz: ile danej miary waży ile gramów "
        "(1 szklanka, posiekane = 160 g; 1 średnia = 110 g). Przepisy i jadłospisy mogą podawać produkt w "
        "tych miarach, w każdej mierze wagi, w miarach objętości, gdy podano wagę 100 mililitrów, i w "
        "sztukach, gdy podano wagę sztuki."));
    m_rows->setHorizontalHeaderLabels(
        {Caption("Amount", "Ilość"), Caption("Measure", "Miara"), Caption("Grams", "Gramy")});
    cmdAddMeasure->SetCaption(Caption("&Add measure", "&Dodaj miarę"));
    cmdDeleteMeasure->SetCaption(Caption("&Remove measure", "&Usuń miarę"));
}

void TProductMeasuresPage::Show(const TProductMeasureList& measures) {
    m_rows->removeRows(0, m_rows->rowCount());
    for (const TProductMeasure& measure : measures.Items) {
        auto* amount = new QStandardItem(FormatFigure(measure.Amount.Value(), TFigure::Quantity));
        amount->setData(measure.Seq, SeqRole);
        m_rows->appendRow({amount, new QStandardItem(measure.Name),
                           new QStandardItem(FormatFigure(measure.Grams.Value(), TFigure::Quantity))});
    }
    grdMeasures->resizeColumnToContents(AmountColumn);
    grdMeasures->resizeColumnToContents(GramsColumn);
}

bool TProductMeasuresPage::Read(TProductMeasureList* measures, QString* error) const {
    TProductMeasureList read;
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        TProductMeasure measure;
        measure.Seq = m_rows->item(row, AmountColumn)->data(SeqRole).toInt();
        measure.Name = m_rows->item(row, NameColumn)->text();
        const std::pair<int, Currency*> numbers[] = {{AmountColumn, &measure.Amount},
                                                     {GramsColumn, &measure.Grams}};
        for (const auto& [column, value] : numbers) {
            const QString text = m_rows->item(row, column)->text();
            if (!ReadNumber(text, value)) {
                grdMeasures->setCurrentIndex(m_rows->index(row, column));
                return Fail(error, Caption("Household measure %1: \"%2\" is not a number.",
                                           "Miara domowa %1: „%2” nie jest liczbą.")
                                       .arg(row + 1)
                                       .arg(text));
            }
        }
        read.Items.append(measure);
    }
    *measures = read;
    return true;
}

void TProductMeasuresPage::FocusRow(int row) {
    if (row >= 0 && row < m_rows->rowCount()) {
        grdMeasures->setCurrentIndex(m_rows->index(row, NameColumn));
    }
    grdMeasures->setFocus();
}

void TProductMeasuresPage::AddRow() {
    auto* amount = new QStandardItem(QStringLiteral("1"));
    amount->setData(0, SeqRole);
    m_rows->appendRow({amount, new QStandardItem, new QStandardItem});
    const QModelIndex name = m_rows->index(m_rows->rowCount() - 1, NameColumn);
    grdMeasures->setCurrentIndex(name);
    grdMeasures->setFocus();
    grdMeasures->edit(name);
}

void TProductMeasuresPage::RemoveRow() {
    const QModelIndex current = grdMeasures->currentIndex();
    if (current.isValid()) {
        m_rows->removeRow(current.row());
    }
}
