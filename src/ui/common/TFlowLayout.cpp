/*
 * Breaks a list of items into rows from the left, starting a new row where the width runs out.
 * Measuring and placing share one routine: heightForWidth runs Arrange without moving anything and
 * setGeometry runs it with placing on, so the height Qt reserves and the rows it then gets follow
 * the same arithmetic. The layout owns its items until takeAt hands one out.
 */
#include "TFlowLayout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent) : QLayout(parent) {}

TFlowLayout::~TFlowLayout() {
    // One by one: a layout among the items leaves the list by itself as it goes.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

// addChildLayout gives the nested layout its parent; addItem only stores the pointer, so both
// calls are needed.
void TFlowLayout::AddLayout(QLayout* layout) {
    addChildLayout(layout);
    addItem(layout);
}

void TFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int TFlowLayout::count() const {
    return static_cast<int>(m_items.size());
}

// An index past the end gives null, which is how Qt's walk over a layout finds its end.
QLayoutItem* TFlowLayout::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* TFlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const {
    return {};
}

bool TFlowLayout::hasHeightForWidth() const {
    return true;
}

int TFlowLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowLayout::minimumSize() const {
    // As narrow as the widest item; as high as one row (the rows below come from the height for the width).
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const {
    // All in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect room = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int x = room.x();
    int y = room.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        // A hidden widget takes no room, unless it keeps its room while hidden.
        if (item->isEmpty()) {
            continue;
        }
        // The minimum is applied last and wins over the room. In a room 100 wide, a hint of 150
        // with a minimum of 80 gives 100, while a minimum of 120 gives 120 and overruns.
        const QSize size =
            item->sizeHint().boundedTo(QSize(room.width(), QWIDGETSIZE_MAX)).expandedTo(item->minimumSize());
        // The first item of a row never wraps, however wide. QRect::right() is one less than the
        // real edge, hence the + 1: from 60, a 40 wide item still fits a room of 100.
        if (x > room.x() && x + size.width() > room.right() + 1) {
            x = room.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        // The maximum keeps the item from sliding back over its neighbour. When the last item is
        // hidden, no other takes its place at the right.
        if (m_lastAtTheRight && item == m_items.constLast()) {
            x = std::max(x, room.right() + 1 - size.width());
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    return y + rowHeight - rect.y() + margins.bottom();
}
