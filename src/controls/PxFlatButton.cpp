/*
 * Draws a flat push button with rounded ends and carries out the action of its kind when it is
 * clicked. Its look is worked out anew at each painting from the focus, the default state and the
 * button under the mouse, so the event handlers and setters mostly store a value and ask for a
 * repaint. A click, also one made by the Escape shortcut of a cancel button, runs through
 * KindClick, which opens help, closes the window or ends the dialog with the modal result. The
 * button under the mouse, the help handler and the application-wide Escape filter are shared by
 * all the buttons.
 */
#include "PxFlatButton.h"

#include "Contrast.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QVariant>

namespace {

// Empty until SetHelpHandler is called, so KindClick tests it before the call.
std::function<void(int)> HelpHandler;
// Not owned. A button takes itself out in leaveEvent and in its destructor, so the pointer does
// not outlive it.
TPxFlatButton* HotButton = nullptr;

// The caption as shown: "&" marks dropped, "&&" shown as "&".
QString PlainCaption(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the character after it: "&Save" gives "Save", "A && B" gives "A
        // & B". A single "&" at the very end is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

// The help context of the nearest widget from `widget` outwards that has one; 0 when none has.
int EnclosingHelpContext(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        // A widget without the property gives 0 here, the same as one set to 0, and the search
        // goes on outwards. It also passes from a dialog to the window that is its parent.
        const int context = widget->property("HelpContext").toInt();
        if (context != 0) {
            return context;
        }
    }
    return 0;
}

// False when only the window was switched or a pop-up opened or closed; the focus then stays with
// the button as far as Enter() and Exit() are concerned.
bool IsFocusMove(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// Qt closes an open selection list on the Escape that reaches it before the shortcuts are looked for, and
// then lets the window's Escape shortcut (a cancel button's) act on the same key as well. While a list or
// menu is open, Escape is taken as the pop-up's own key, which closes it alone.
class TPopupEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Accepting a ShortcutOverride tells Qt to deliver the key as a plain key press instead of
        // looking for a shortcut. The type is tested first because the cast holds for key events
        // only.
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() != nullptr &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void KeepEscapeForPopups() {
    // One filter serves all buttons, made with the first of them. It belongs to the application
    // object and goes with it; the QPointer then turns null, so a later application object gets a
    // filter of its own.
    static QPointer<TPopupEscape> filter;
    if (filter == nullptr) {
        filter = new TPopupEscape(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

TPxFlatButton::TPxFlatButton(QWidget* parent) : QPushButton(parent) {
    Init();
}

TPxFlatButton::TPxFlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    Init();
}

TPxFlatButton::~TPxFlatButton() {
    // QWidget moves the focus away while it takes the button down, when the button is no longer one.
    disconnect(m_focusWatch);
    // A button can be destroyed while the mouse is over it. Without this the next enterEvent would
    // call update() on a button that is gone.
    if (HotButton == this) {
        HotButton = nullptr;
    }
}

void TPxFlatButton::Init() {
    // Works from anywhere in the window, but stays disabled until SetCancel(true), so that
    // ordinary buttons lay no claim to Escape. It triggers click(), which does nothing on a
    // disabled button.
    m_cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelShortcut->setContext(Qt::WindowShortcut);
    m_cancelShortcut->setEnabled(false);
    KeepEscapeForPopups();
    connect(m_cancelShortcut, &QShortcut::activated, this, &QAbstractButton::click);
    // Connected first, so that the kind's action comes before the other receivers of a click.
    connect(this, &QAbstractButton::clicked, this, &TPxFlatButton::KindClick);
    // The default button's look depends on which button of its window has the focus.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] {
        if (isDefault()) {
            update();
        }
    });
}

QColor TPxFlatButton::Color() const {
    if (m_color.isValid()) {
        return m_color;
    }
    // Without a colour of its own the button takes its parent's background and blends into it.
    return parentWidget() != nullptr ? parentWidget()->palette().color(QPalette::Window)
                                     : palette().color(QPalette::Button);
}

void TPxFlatButton::SetColor(const QColor& color) {
    m_color = color;
    update();
}

QColor TPxFlatButton::FontColorCold() const {
    return m_fontColorCold.isValid() ? m_fontColorCold : palette().color(QPalette::WindowText);
}

QColor TPxFlatButton::FontColorHot() const {
    return m_fontColorHot.isValid() ? m_fontColorHot : palette().color(QPalette::Highlight);
}

QColor TPxFlatButton::FontColorSelected() const {
    return m_fontColorSelected.isValid() ? m_fontColorSelected : palette().color(QPalette::WindowText);
}

QColor TPxFlatButton::FrameColor() const {
    return m_frameColor.isValid() ? m_frameColor : palette().color(QPalette::Highlight);
}

QColor TPxFlatButton::CaptionColor() const {
    if (!isEnabled()) {
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    }
    // The caption colour is matched to Color(), which paintEvent fills the button with. The mouse
    // has no part in it: hovering changes the frame only.
    return ReadableOn(IsSelected() ? FontColorSelected() : FontColorCold(), Color());
}

void TPxFlatButton::SetFontColorCold(const QColor& color) {
    m_fontColorCold = color;
    update();
}

void TPxFlatButton::SetFontColorHot(const QColor& color) {
    m_fontColorHot = color;
    update();
}

void TPxFlatButton::SetFontColorSelected(const QColor& color) {
    m_fontColorSelected = color;
    update();
}

void TPxFlatButton::SetFrameColor(const QColor& color) {
    m_frameColor = color;
    update();
}

void TPxFlatButton::SetBevelWidth(int width) {
    m_bevelWidth = width;
    // The size hints include the bevel width, so the layout has to ask for them again.
    updateGeometry();
    update();
}

void TPxFlatButton::SetDefault(bool on) {
    setDefault(on);
    update();
}

void TPxFlatButton::SetCancel(bool on) {
    m_cancel = on;
    m_cancelShortcut->setEnabled(on);
}

TBitBtnKind TPxFlatButton::Kind() const {
    const TBitBtnKindSettings settings = BitBtnKindSettings(m_kind);
    // The kind holds only as long as all three properties agree with it; a help button given
    // another modal result reports bkCustom and acts on that result. m_kind is kept, so restoring
    // the properties brings the kind back.
    if (Default() != settings.Default || m_cancel != settings.Cancel ||
        m_modalResult != settings.ModalResult) {
        return bkCustom;
    }
    return m_kind;
}

void TPxFlatButton::SetKind(TBitBtnKind kind) {
    m_kind = kind;
    // A custom button keeps its present default, cancel, modal result and caption.
    if (kind == bkCustom) {
        return;
    }
    const TBitBtnKindSettings settings = BitBtnKindSettings(kind);
    SetDefault(settings.Default);
    SetCancel(settings.Cancel);
    m_modalResult = settings.ModalResult;
    // The caption is replaced too, so one that differs from the kind's has to be set after the
    // kind.
    setText(QString());
}

void TPxFlatButton::KindClick() {
    switch (Kind()) {
    case bkHelp:
        if (const int context = EnclosingHelpContext(this); context != 0 && HelpHandler) {
            HelpHandler(context);
        }
        return;
    case bkClose:
        // close() asks the window through its close event, which may refuse.
        window()->close();
        return;
    default:
        if (m_modalResult != mrNone) {
            // In a window that is not a QDialog the modal result has no effect here.
            if (auto* dialog = qobject_cast<QDialog*>(window())) {
                dialog->done(m_modalResult);
            }
        }
        return;
    }
}

void TPxFlatButton::SetHelpHandler(std::function<void(int)> handler) {
    HelpHandler = std::move(handler);
}

bool TPxFlatButton::IsHot() const {
    return HotButton == this;
}

// The button with the focus looks selected. While the focus is elsewhere, say in a text field, the
// default button does, as it is the one Enter would press. It gives the look up when another
// button of the same window has the focus; check boxes and radio buttons count, being
// QAbstractButtons too.
bool TPxFlatButton::IsSelected() const {
    if (focusPolicy() == Qt::NoFocus || !isEnabled()) {
        return false;
    }
    if (hasFocus()) {
        return true;
    }
    if (!isDefault()) {
        return false;
    }
    const QWidget* focused = QApplication::focusWidget();
    const bool otherButtonFocused = focused != nullptr &&
                                    qobject_cast<const QAbstractButton*>(focused) != nullptr &&
                                    focused->window() == window();
    return !otherButtonFocused;
}

QSize TPxFlatButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // A font height of 20 and a bevel of 1 give 20 * 8 / 5 + 2 = 34. The two rounded ends together
    // take one such height, which is why the width adds it. Short captions still get the room of
    // ten average characters.
    const int height = metrics.height() * 8 / 5 + 2 * m_bevelWidth;
    // Room for the rounded ends on both sides of the caption.
    const int width =
        metrics.horizontalAdvance(PlainCaption(text())) + height + 2 * metrics.averageCharWidth();
    return {qMax(width, 10 * metrics.averageCharWidth()), height};
}

QSize TPxFlatButton::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height() + 2 * m_bevelWidth + 2;
    return {metrics.horizontalAdvance(PlainCaption(text())) + height, height};
}

void TPxFlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Color());

    // Selection goes before hovering: a button with the focus keeps its frame colour under the
    // mouse.
    const QColor frame = IsSelected()             ? FrameColor()
                         : IsHot() && isEnabled() ? FontColorHot()
                                                  : palette().color(QPalette::Mid);

    const qreal pen = qMax(1, m_bevelWidth);
    // The pen is centred on the outline, so half its width and one pixel more are taken off each
    // side to keep the stroke inside the widget. A button 34 high with a pen of 2 gets a frame 30
    // high and a radius of 15. A bevel of 0 still draws a frame one pixel wide.
    const QRectF frameRect = QRectF(rect()).adjusted(pen / 2 + 1, pen / 2 + 1, -pen / 2 - 1, -pen / 2 - 1);
    const qreal radius = frameRect.height() / 2; // corners as high as the inside of the button
    painter.setPen(QPen(frame, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frameRect, radius, radius);

    QRect textRect = rect();
    if (isDown()) {
        textRect.translate(1, 1);
    }
    painter.setPen(CaptionColor());
    painter.setFont(font());
    // Takes the caption with its "&" marks, which are drawn as underlines and need no width; the
    // size hints therefore measure PlainCaption.
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TPxFlatButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    if (HotButton != this) {
        // The button left behind may not have had its leave event yet, so it is repainted from
        // here. update() only schedules the painting, which then finds HotButton already changed.
        if (HotButton != nullptr) {
            HotButton->update();
        }
        HotButton = this;
        update();
    }
}

void TPxFlatButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    // A leave event that comes after another button's enter event must not clear that button.
    if (HotButton == this) {
        HotButton = nullptr;
        update();
    }
}

void TPxFlatButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // Repaints on every gain of focus, window switches included, because IsSelected depends on it;
    // Enter() is kept for real moves.
    update();
    if (IsFocusMove(event)) {
        Q_EMIT Enter();
    }
}

void TPxFlatButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    update();
    if (IsFocusMove(event)) {
        Q_EMIT Exit();
    }
}
