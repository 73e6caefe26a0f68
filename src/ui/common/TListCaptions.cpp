/*
 * Keeps captions aligned over the columns of a separate grid. Whatever may shift a column (a
 * resized section, a scroll, a move or resize of the grid) ends in PlaceCaptions, which works out
 * every caption and the sort arrow afresh from the header, so no position is kept between calls.
 * FitColumns works the other way round and makes the columns wide enough for their captions; it
 * runs only when called.
 */
#include "TListCaptions.h"

#include "TDataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int ArrowSpace = 7; // room above the column captions for the sort arrow

QLabel* MakeArrow(QWidget* parent, const QString& text) {
    auto* arrow = new QLabel(text, parent);
    QFont font = arrow->font();
    font.setPointSizeF(font.pointSizeF() * 0.6);
    arrow->setFont(font);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->adjustSize();
    arrow->hide();
    return arrow;
}

} // namespace

TListCaptions::TListCaptions(QTableView& grid, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_arrowUp(MakeArrow(this, QStringLiteral("\u25B2"))),
      m_arrowDown(MakeArrow(this, QStringLiteral("\u25BC"))) {
    // The grid and its viewport are both watched, since the viewport can move or change size
    // inside a grid that stays where it is.
    m_grid.installEventFilter(this);
    m_grid.viewport()->installEventFilter(this);
    connect(m_grid.horizontalHeader(), &QHeaderView::sectionResized, this, &TListCaptions::PlaceCaptions);
    connect(m_grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, &TListCaptions::PlaceCaptions);
    // The captions scroll with the columns when these do not fit.
    connect(m_grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TListCaptions::PlaceCaptions);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TListCaptions::SetArrowNames(const QString& up, const QString& down) {
    m_arrowUp->setObjectName(up);
    m_arrowDown->setObjectName(down);
}

// setParent hides a widget, and PlaceCaptions shows it again. updateGeometry is needed because a
// caption in a new row raises the size hint.
void TListCaptions::AddCaption(QWidget* caption, int firstColumn, int lastColumn, int row) {
    caption->setParent(this);
    m_captions.append({caption, firstColumn, lastColumn, row});
    updateGeometry();
    PlaceCaptions();
}

void TListCaptions::AddTallCaption(QLabel* caption, int column) {
    caption->setWordWrap(true);
    caption->setParent(this);
    m_captions.append({caption, column, column, 0, true});
    updateGeometry();
    PlaceCaptions();
}

// With 7 pixels for each character, one line may take 14 * 7 = 98. "Carbohydrates total" needs
// 133, so its only space is tried: the parts take 91 and 35, and the wider, 91, is the need.
// Frame, margin and one spare character width come on top.
int TListCaptions::NeededWidth(const TPlacedCaption& placed) {
    auto* label = qobject_cast<QLabel*>(placed.Widget);
    if (!placed.Tall || label == nullptr) {
        return placed.Widget->sizeHint().width();
    }
    // One line when it is short, else the break between words that leaves the longer line shortest.
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    int needed = metrics.horizontalAdvance(text);
    const bool oneLine = needed <= metrics.averageCharWidth() * 14;
    // Starting at -1 skips the loop for a short text. A long text without a space never enters it
    // either and keeps its full width.
    for (qsizetype at = oneLine ? -1 : text.indexOf(QLatin1Char(' ')); at >= 0;
         at = text.indexOf(QLatin1Char(' '), at + 1)) {
        needed = std::min(needed, std::max(metrics.horizontalAdvance(text.left(at)),
                                           metrics.horizontalAdvance(text.mid(at + 1))));
    }
    return needed + 2 * label->frameWidth() + 2 * label->margin() + metrics.averageCharWidth();
}

// Call this before deleting the caption: PlaceCaptions uses the pointers in m_captions and
// m_sortCaption on every later resize or scroll.
void TListCaptions::RemoveCaption(QWidget* caption) {
    m_captions.removeIf([caption](const TPlacedCaption& placed) { return placed.Widget == caption; });
    if (m_sortCaption == caption) {
        m_sortCaption = nullptr;
    }
    updateGeometry();
    PlaceCaptions();
}

int TListCaptions::RowCount() const {
    // Two rows are the least, even with no captions; a caption in row 2 makes it three.
    int rows = 2;
    for (const TPlacedCaption& placed : m_captions) {
        rows = std::max(rows, placed.Row + 1);
    }
    return rows;
}

void TListCaptions::FitColumns() {
    auto* grid = qobject_cast<TDataGrid*>(&m_grid);
    for (const TPlacedCaption& placed : std::as_const(m_captions)) {
        // Left out are column 0, captions over several columns and plain captions of the top row.
        // A grid that is no TDataGrid is left as it is.
        if (grid != nullptr && (placed.Row > 0 || placed.Tall) && placed.FirstColumn > 0 &&
            placed.FirstColumn == placed.LastColumn) {
            grid->SetMinimumColumnWidth(placed.FirstColumn, NeededWidth(placed) + 6);
        }
    }
}

int TListCaptions::LeastColumnWidth(int column) const {
    int least = 0;
    for (const TPlacedCaption& placed : m_captions) {
        if (placed.FirstColumn == column && placed.LastColumn == column && !placed.Widget->isHidden()) {
            least = std::max(least, placed.Widget->minimumSizeHint().width());
        }
    }
    return least;
}

void TListCaptions::ShowSortArrow(QWidget* caption, int direction) {
    m_sortCaption = caption;
    m_sortDirection = direction;
    PlaceCaptions();
}

int TListCaptions::RowHeight() const {
    return fontMetrics().height() + 6;
}

QSize TListCaptions::sizeHint() const {
    // With a font 16 high a row takes 22, so two rows need 2 * 22 + 7 = 51. The fixed vertical
    // size policy holds the widget to this height.
    return {100, RowCount() * RowHeight() + ArrowSpace};
}

bool TListCaptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
        PlaceCaptions();
    }
    return QWidget::eventFilter(watched, event);
}

void TListCaptions::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceCaptions();
}

void TListCaptions::PlaceCaptions() {
    const QHeaderView* header = m_grid.horizontalHeader();
    // Both positions are mapped to the common parent to get the viewport's offset from this
    // widget: 12 against 10 gives 2. mapTo needs an ancestor, so the grid must lie somewhere below
    // parentWidget().
    const int offset = m_grid.viewport()->mapTo(parentWidget() ? parentWidget() : this, QPoint(0, 0)).x() -
                       mapTo(parentWidget() ? parentWidget() : this, QPoint(0, 0)).x();
    const int rowHeight = RowHeight();
    for (const TPlacedCaption& placed : std::as_const(m_captions)) {
        if (placed.FirstColumn >= header->count()) {
            placed.Widget->hide();
            continue;
        }
        // A caption over columns 2 to 5 ends at column 3 when the header has just four columns.
        const int last = std::min(placed.LastColumn, header->count() - 1);
        const int left = offset + header->sectionViewportPosition(placed.FirstColumn);
        const int right = offset + header->sectionViewportPosition(last) + header->sectionSize(last);
        // A tall caption takes the room of both rows below the arrow's.
        const int top = placed.Row * rowHeight + (placed.Row > 0 || placed.Tall ? ArrowSpace : 0);
        placed.Widget->setGeometry(left, top, right - left, placed.Tall ? 2 * rowHeight : rowHeight);
        placed.Widget->show();
    }
    // The arrow comes after the loop because it is centred on the geometry the sorting caption has
    // just been given. It reaches slightly into the caption, so it is raised above it.
    m_arrowUp->hide();
    m_arrowDown->hide();
    if (m_sortCaption != nullptr && m_sortDirection != 0) {
        QLabel* arrow = m_sortDirection == 1 ? m_arrowDown : m_arrowUp;
        const QRect caption = m_sortCaption->geometry();
        arrow->move(caption.center().x() - arrow->width() / 2, caption.top() - arrow->height() + 2);
        arrow->show();
        arrow->raise();
    }
}
