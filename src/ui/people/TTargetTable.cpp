/*
 * Shows targets one per row and turns what the user types in the amount column into signals.
 * SetTargets keeps a copy of the list whose order is the order of the rows, and Edited uses the
 * row number to find the target meant. The table does not change a target itself: the receiver of
 * OwnTyped does so and calls SetTargets with the new list.
 */
#include "TTargetTable.h"

#include "base/LanguageTexts.h"
#include "model/TargetTexts.h"
#include "ui/common/TDataGrid.h"

#include <QHeaderView>

namespace {

// Must stay the place of the amount in the header labels and in the cells that SetTargets builds.
constexpr int AmountColumn = 2;

} // namespace

TTargetTable::TTargetTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("grdTargets"));
    setColumnCount(5);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    SetChosenRowColors(this, ChosenRed, ChosenPaleRed);
    connect(this, &QTableWidget::itemChanged, this, &TTargetTable::Edited);
}

void TTargetTable::SetCaptions() {
    setHorizontalHeaderLabels({Caption("Nutrient", "Składnik"), Caption("Kind", "Rodzaj"),
                               Caption("Amount a day", "Ilość na dzień"), Caption("Unit", "Jednostka"),
                               Caption("Source", "Źródło")});
    setToolTip(
        Caption("Type an amount to set the person's own target; empty it to go back to the computed one.",
                "Wpisz ilość, aby ustalić własny cel osoby; usuń ją, aby wrócić do obliczonej."));
}

void TTargetTable::SetTargets(const QList<TNutrientTarget>& targets) {
    // Setting items fires itemChanged, which would reach Edited as if the user had typed; the flag
    // holds that off until the rows are complete.
    m_filling = true;
    m_targets = targets;
    setRowCount(static_cast<int>(targets.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const TTargetText text = TargetText(targets.at(row));
        const QStringList cells = {text.Nutrient, text.Kind, TargetAmountText(targets.at(row)), text.Unit,
                                   text.Table};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (column != AmountColumn) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            QFont font = item->font();
            font.setItalic(text.Own);
            item->setFont(font);
            if (column == 4) {
                item->setToolTip(text.Source);
            }
            setItem(row, column, item);
        }
    }
    m_filling = false;
}

void TTargetTable::Edited(QTableWidgetItem* item) {
    if (m_filling || item->column() != AmountColumn || item->row() >= m_targets.size()) {
        return;
    }
    const TNutrientTarget& target = m_targets.at(item->row());
    // Copied, because SetTargets below replaces the items and the refusal message still needs the
    // typed text.
    const QString typed = item->text();
    double amount = 0;
    // Emptied or only spaces: amount 0 tells the receiver to drop the person's own target, so 0
    // can't stand for a typed amount.
    if (typed.trimmed().isEmpty()) {
        Q_EMIT OwnTyped(target.Code, target.Bound, 0);
    } else if (ReadTargetAmount(typed, target, &amount)) {
        Q_EMIT OwnTyped(target.Code, target.Bound, amount);
    } else {
        const QList<TNutrientTarget> shown = m_targets;
        // The refill puts the target's amount back in place of the refused text, before the
        // message goes out.
        SetTargets(shown);
        Q_EMIT Refused(
            Caption(
                "\"%1\" is no amount. Type a number above 0, or nothing for the computed target.",
                "„%1” nie jest ilością. Wpisz liczbę większą od 0 albo nic, by wrócić do obliczonego celu.")
                .arg(typed));
    }
}
