#pragma once

#include "PxButtonsSupport.h"

#include <QColor>
#include <QPushButton>

#include <functional>

class QShortcut;

// A flat push button drawn by the program: the face in Color, framed by a rounded rectangle. The focused
// button (or the default button while no other button has the focus) is framed in FrameColor with its
// caption in FontColorSelected; any other button is framed in FontColorHot while the mouse is over it and
// in the palette's mid tone otherwise, with its caption in FontColorCold. A pressed button draws its caption
// one pixel lower and to the right. Colours not set come from the palette (captions the window's text
// colour, frames the highlight); a caption is drawn lighter or darker where needed to stay legible on the
// face.
//
// Default: Enter in a dialog presses it. Cancel: Escape in its window presses it. ModalResult: a click
// ends the dialog that holds the button with that result (after which clicked() still reaches the other
// receivers). Kind sets all three at once; a bkHelp button opens the help at the "HelpContext" property
// (int) of the nearest enclosing widget that has one, a bkClose button closes its window (clicked() reaches
// its receivers for these kinds too).
class TPxFlatButton : public QPushButton {
    Q_OBJECT
public:
    explicit TPxFlatButton(QWidget* parent = nullptr);
    explicit TPxFlatButton(const QString& caption, QWidget* parent = nullptr);
    ~TPxFlatButton() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    // The face colour; until one is set, the colour of the window that holds the button.
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor FontColorCold() const;
    void SetFontColorCold(const QColor& color);
    QColor FontColorHot() const;
    void SetFontColorHot(const QColor& color);
    QColor FontColorSelected() const;
    void SetFontColorSelected(const QColor& color);
    QColor FrameColor() const;
    void SetFrameColor(const QColor& color);
    // The colour the caption is drawn in now, legible on the face.
    QColor CaptionColor() const;

    // The width of the frame.
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    // Kept for layouts that set them; they change nothing.
    int BevelWidthM() const { return m_bevelWidthM; }
    void SetBevelWidthM(int width) { m_bevelWidthM = width; }
    int BevelWidthDown() const { return m_bevelWidthDown; }
    void SetBevelWidthDown(int width) { m_bevelWidthDown = width; }
    TButtonStyle Style() const { return m_style; }
    void SetStyle(TButtonStyle style) { m_style = style; }

    bool Default() const { return isDefault(); }
    void SetDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool on);
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

    // bkCustom as soon as Default, Cancel or ModalResult no longer agree with the kind set.
    TBitBtnKind Kind() const;
    // Any kind but bkCustom sets Default, Cancel and ModalResult and clears the caption.
    void SetKind(TBitBtnKind kind);

    // Whether Tab stops at the button (a click focuses it either way).
    bool TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

    // The button under the mouse (one at most in the program).
    bool IsHot() const;
    // Drawn in the selected colours: focused, or the default button while no other button has the focus.
    bool IsSelected() const;

    // What a bkHelp button calls with the help context; without a handler its click does nothing.
    static void SetHelpHandler(std::function<void(int)> handler);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The focus came to the button.
    void Enter();
    // The focus left the button.
    void Exit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Init();
    void KindClick();

    // Invalid while not set: from the palette.
    QColor m_color;
    QColor m_fontColorCold;
    QColor m_fontColorHot;
    QColor m_fontColorSelected;
    QColor m_frameColor;
    int m_bevelWidth = 1;
    int m_bevelWidthM = 0;
    int m_bevelWidthDown = 1;
    TButtonStyle m_style = bsAutoDetect;
    bool m_cancel = false;
    int m_modalResult = mrNone;
    TBitBtnKind m_kind = bkCustom;
    QShortcut* m_cancelShortcut = nullptr;
    // Repaints the default button when the focus moves anywhere in the program.
    QMetaObject::Connection m_focusWatch;
};
