/*
 * Gives a QLabel hover colours and a click signal. SetColors and SetActive store their state in
 * members, and ApplyColors turns the hot or the cold pair into palette colours. The enter and
 * leave events recolour the label only while it is inactive, so an active label stays hot when the
 * mouse leaves.
 */
#include "PxHotLabel.h"

#include <QMouseEvent>

namespace {

// "&Products" as rich text with the accelerator letter underlined; "&&" is a literal "&".
QString AcceleratorHtml(const QString& caption) {
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark and the letter after it are consumed together; an "&" at the very end has
        // nothing to underline and is escaped as ordinary text.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            const QString letter = caption.at(i) == QLatin1Char('&') ? QStringLiteral("&amp;")
                                                                     : QString(caption.at(i)).toHtmlEscaped();
            html += caption.at(i) == QLatin1Char('&') ? letter : QStringLiteral("<u>%1</u>").arg(letter);
        } else {
            html += QString(caption.at(i)).toHtmlEscaped();
        }
    }
    return html;
}

} // namespace

TPxHotLabel::TPxHotLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    // Needed for the Window colour set in ApplyColors to be painted behind the text.
    setAutoFillBackground(true);
    m_fontColorHot = palette().color(QPalette::Link);
    m_fontColorCold = palette().color(QPalette::WindowText);
    ApplyColors(false);
}

void TPxHotLabel::SetCaption(const QString& caption) {
    m_caption = caption;
    setText(AcceleratorHtml(caption));
}

void TPxHotLabel::SetColors(const QColor& colorHot, const QColor& colorCold, const QColor& fontColorHot,
                            const QColor& fontColorCold) {
    m_colorHot = colorHot;
    m_colorCold = colorCold;
    m_fontColorHot = fontColorHot;
    m_fontColorCold = fontColorCold;
    ApplyColors(m_active || underMouse());
}

void TPxHotLabel::SetActive(bool active) {
    m_active = active;
    ApplyColors(active);
}

void TPxHotLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (!m_active) {
        ApplyColors(true);
    }
}

void TPxHotLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!m_active) {
        ApplyColors(false);
    }
}

void TPxHotLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The widget that took the press also gets the release, wherever the mouse is by then, so
    // dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void TPxHotLabel::ApplyColors(bool hot) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, hot ? m_colorHot : m_colorCold);
    colours.setColor(QPalette::WindowText, hot ? m_fontColorHot : m_fontColorCold);
    setPalette(colours);
}
