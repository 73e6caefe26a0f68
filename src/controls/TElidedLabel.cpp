#include "TElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QString TElidedLabel::ShownText() const {
    // A text cut short keeps a little room beside it, so that it does not run into its neighbour.
    const int room = contentsRect().width() - 2 * margin();
    return fontMetrics().horizontalAdvance(text()) <= room
               ? text()
               : fontMetrics().elidedText(text(), Qt::ElideRight, room - fontMetrics().averageCharWidth());
}

QSize TElidedLabel::minimumSizeHint() const {
    // Room for a letter and the mark of the cut.
    const QMargins frame = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("W\u2026")) + frame.left() + frame.right() +
                2 * margin(),
            QLabel::minimumSizeHint().height()};
}

bool TElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text()) {
            QToolTip::showText(help->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QLabel::event(event);
}

void TElidedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the frame; the text as it fits
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
