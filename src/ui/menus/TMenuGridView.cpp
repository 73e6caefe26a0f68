#include "TMenuGridView.h"

#include "controls/Contrast.h"
#include "model/TMealMenu.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TListCaptions.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// The chosen row without the focus: pale red on a light list; on a dark one a dark red, so that the meal's
// heading chosen when a day opens stands out as little there as it does on a light one.
QColor ChosenWithoutFocus(const QColor& base) {
    return base.lightnessF() < 0.5 ? Blend(base, ChosenRed, 0.3) : ChosenPaleRed;
}

} // namespace

TMenuGridView::TMenuGridView(QWidget* parent)
    : TItemGridView(ChosenRed, ChosenWithoutFocus(QApplication::palette().color(QPalette::Base)), parent),
      m_grid(new TMenuGrid(this)) {
    setObjectName(QStringLiteral("grdMealMenu"));
    setModel(m_grid);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // the figures scroll into view on a small window
    setShowGrid(false);
    horizontalHeader()->setMinimumSectionSize(1);
    m_wanted[1] = fontMetrics().averageCharWidth() * 18;
    for (int column = 2; column < MenuGridColumns; ++column) {
        m_wanted[column] = fontMetrics().averageCharWidth() * 9;
    }
    FitColumns();
}

void TMenuGridView::SetWantedWidth(int column, int width) {
    m_wanted[column] = width;
    FitColumns();
}

int TMenuGridView::LeastWidth(int column) const {
    // What the column shows and what stands under it, as far as it wants the room; a name at least as far as
    // sixteen letters.
    const int shown = sizeHintForColumn(column);
    if (column == 0) {
        return std::max(std::min(shown, fontMetrics().averageCharWidth() * 16),
                        fontMetrics().averageCharWidth() * 3);
    }
    int least = std::max(shown, fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
    for (const TListCaptions* captions : m_captions) {
        least = std::max(least, captions->LeastColumnWidth(column));
    }
    return least;
}

void TMenuGridView::KeepRoomFor(const TListCaptions* captions) {
    m_captions << captions;
}

void TMenuGridView::resizeEvent(QResizeEvent* event) {
    TItemGridView::resizeEvent(event);
    FitColumns();
}

void TMenuGridView::FitColumns() {
    // The names take what the other columns leave; those give way evenly, between the width they want and
    // their least, as far as the names need.
    int wanted = 0;
    int least = 0;
    for (int column = 1; column < MenuGridColumns; ++column) {
        wanted += std::max(m_wanted[column], LeastWidth(column));
        least += LeastWidth(column);
    }
    const int room = viewport()->width();
    const int left = room - LeastWidth(0);
    const double share = left >= wanted  ? 1.0
                         : left <= least ? 0.0
                                         : static_cast<double>(left - least) / (wanted - least);
    int used = 0;
    for (int column = 1; column < MenuGridColumns; ++column) {
        const int leastWidth = LeastWidth(column);
        const int width = leastWidth + static_cast<int>(share * std::max(0, m_wanted[column] - leastWidth));
        horizontalHeader()->resizeSection(column, width);
        used += width;
    }
    horizontalHeader()->resizeSection(0, std::max(LeastWidth(0), room - used));
}

bool TMenuGridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        const int room =
            visualRect(index).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        if (index.isValid() && fontMetrics().horizontalAdvance(text) > room) {
            QToolTip::showText(help->globalPos(), text.trimmed(), viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return TItemGridView::viewportEvent(event);
}

void TMenuGridView::ShowMenu(const TMealMenuList& menu) {
    menu.FillMenuGrid(*m_grid);
    FitColumns();
    setCurrentIndex(m_grid->index(std::max(m_grid->SelectedRow(), 0), 0));
}

int TMenuGridView::SelectedItem() const {
    const QVariant item = currentIndex().data(MenuItemRole);
    // An invalid variant would convert to 0 and pass for a position, hence the explicit -1.
    return item.isValid() ? item.toInt() : -1;
}

int TMenuGridView::SelectedMealType() const {
    return currentIndex().data(MenuMealTypeRole).toInt();
}
