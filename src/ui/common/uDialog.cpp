/*
 * Shows the program's message dialog and runs the save loop of editors whose stored object may
 * change under them. A dialog is built once with three hidden buttons; Setup then measures the
 * text, derives the window's size from it and places everything by hand, without Qt layouts. The
 * chosen button's result comes back from exec(), combined with mrChecked when the check box is
 * ticked. SaveWatched uses the same dialog to ask what to do about an outside change, and acts on
 * the answer.
 */
#include "uDialog.h"

#include "Messages.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Positions and sizes are in pixels. The 32 pixel icon at 12 leaves 12 free on either side within
// the stripe of 56, and the text starts 16 to the right of the stripe, at 72.
constexpr int StripeWidth = 56;
constexpr int MessageLeft = 72;
constexpr int MessageTop = 16;
constexpr int MinTextWidth = 215;
constexpr int MaxTextWidth = 500;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonsAboveBottom = 60;

struct ButtonKind {
    int Flag;
    int Result;
};
// The order here is the order of the buttons from left to right, whatever the order of the flags
// in a request. It also gives the numbers that DefaultButton refers to: for mbReload | mbOverwrite
// | mbCancel, Cancel is 3. Moving a row changes which button such a number means.
constexpr ButtonKind ButtonOrder[] = {{mbYes, mrYes},
                                      {mbNo, mrNo},
                                      {mbOK, mrOk},
                                      {mbRetry, mrRetry},
                                      {mbReload, mrReload},
                                      {mbOverwrite, mrOverwrite},
                                      {mbOpenAnyway, mrOpenAnyway},
                                      {mbMoveToServer, mrMoveToServer},
                                      {mbCancel, mrCancel}};
// Two buttons stand 4 pixels apart, three 2 pixels.
int ButtonGap(qsizetype buttons) {
    return buttons == 2 ? 4 : 2;
}
constexpr int CheckHeight = 24;

QStyle::StandardPixmap IconOf(int icon) {
    switch (icon) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

TfrmDialog::TfrmDialog(QWidget* parent) : QDialog(parent) {
    BuildControls();
}

void TfrmDialog::BuildControls() {
    setObjectName(QStringLiteral("frmDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    shpLeft = new QFrame(this);
    shpLeft->setObjectName(QStringLiteral("shpLeft"));
    // Without this the frame would not paint the window colour set below.
    shpLeft->setAutoFillBackground(true);
    QPalette stripe = shpLeft->palette();
    stripe.setColor(QPalette::Window, stripe.color(QPalette::Highlight));
    shpLeft->setPalette(stripe);
    imgDisplay = new QLabel(this);
    imgDisplay->setObjectName(QStringLiteral("imgDisplay"));
    imgDisplay->setGeometry(12, 12, 32, 32);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Names within a message may hold characters such as < that Qt could otherwise take for
    // markup.
    lblMsg->setTextFormat(Qt::PlainText);
    chkCheck = new QCheckBox(this);
    chkCheck->setObjectName(QStringLiteral("chkCheck"));
    chkCheck->hide();
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = new QPushButton(this);
        cmdButton[i]->setObjectName(QStringLiteral("cmdButton%1").arg(i + 1));
        cmdButton[i]->hide();
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] {
            // The result is read at the click, not when connecting, so Setup can assign it later.
            // A caller that offers the check box must separate mrChecked from the button's value.
            done(m_buttonResult[i] | (chkCheck->isVisible() && chkCheck->isChecked() ? mrChecked : 0));
        });
    }
}

// The order matters: the text's width gives its height, both give the window's size, and the
// buttons are placed from that size.
void TfrmDialog::Setup(const TMessageRequest& request) {
    setWindowTitle(LanguageText(57));

    int textWidth = 0;
    const QFontMetrics metrics(font());
    for (const QString& line : request.Text.split(QLatin1Char('\n'))) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    }
    // A longest line of 640 pixels gives a width of 500 and wraps; one of 100 gives 215.
    textWidth = std::clamp(textWidth, MinTextWidth, MaxTextWidth);
    lblMsg->setText(request.Text);
    lblMsg->setFixedWidth(textWidth);
    lblMsg->setMaximumWidth(textWidth);
    // An empty text still takes the height of one line.
    const int textHeight = std::max(lblMsg->heightForWidth(textWidth), metrics.height());
    lblMsg->setGeometry(MessageLeft, MessageTop, textWidth, textHeight);

    // Zero without a check box, so that the window's height keeps no room for it.
    const int checkHeight = request.CheckText.isEmpty() ? 0 : CheckHeight;
    chkCheck->setText(request.CheckText);
    chkCheck->setChecked(false);
    chkCheck->setVisible(!request.CheckText.isEmpty());
    chkCheck->setGeometry(MessageLeft, MessageTop + textHeight + 8, textWidth, CheckHeight);

    // The comparison relies on the icon values from mtWarning to mtConfirmation lying together; a
    // value outside them shows no icon.
    if (request.Icon >= mtWarning && request.Icon <= mtConfirmation) {
        imgDisplay->setPixmap(style()->standardIcon(IconOf(request.Icon)).pixmap(32, 32));
    } else {
        imgDisplay->clear();
    }

    // With no flag, or more than three, no button is shown.
    int buttonsWidth = 0;
    // Counted before any button is filled, because cmdButton has only three entries and a fourth
    // flag would run past its end.
    const auto flagged =
        std::count_if(std::begin(ButtonOrder), std::end(ButtonOrder),
                      [&](const ButtonKind& kind) { return (request.Buttons & kind.Flag) != 0; });
    QList<QPushButton*> shown;
    for (const ButtonKind& kind : ButtonOrder) {
        if (flagged <= 3 && (request.Buttons & kind.Flag) != 0) {
            const auto index = shown.size();
            cmdButton[index]->setText(ButtonCaption(kind.Flag, request.Language));
            // A long caption widens its button beyond 75 pixels; the text must be set first, since
            // the size hint depends on it.
            cmdButton[index]->setFixedSize(std::max(ButtonWidth, cmdButton[index]->sizeHint().width()),
                                           ButtonHeight);
            buttonsWidth += cmdButton[index]->width();
            m_buttonResult[index] = kind.Result;
            shown.append(cmdButton[index]);
        }
    }
    buttonsWidth += ButtonGap(shown.size()) * std::max<int>(0, static_cast<int>(shown.size()) - 1);
    // A text 300 wide with two buttons of 75 gives the largest of 400, 292 and 56 + 154 + 16 =
    // 226, so 400.
    const int width = std::max({textWidth + 100, 292, StripeWidth + buttonsWidth + 16});
    // The buttons' top is 60 above the bottom, so with 85 added they start 9 pixels below the
    // text. With a check box, which ends 32 below the text, they start 33 below it. A single line
    // of 16 gives 101, raised to 130.
    const int height = std::max(textHeight + checkHeight + 85, 130);
    setFixedSize(width, height);
    shpLeft->setGeometry(0, 0, StripeWidth, height);
    // Needs the final size, as it reads width() and height().
    PlaceButtons(shown);

    // The tab order runs from the default button onwards and wraps around, as the buttons stand; a button
    // with the focus answers Enter.
    if (request.DefaultButton >= 1 && request.DefaultButton <= shown.size()) {
        cmdButton[request.DefaultButton - 1]->setDefault(true);
        cmdButton[request.DefaultButton - 1]->setFocus();
    } else if (!shown.isEmpty()) {
        shown.first()->setFocus();
    }
}

// Expects the first entries of cmdButton in their order, as Setup collects them, because it moves
// the buttons by index and hides the rest.
void TfrmDialog::PlaceButtons(const QList<QPushButton*>& buttons) {
    // The buttons stand side by side, centred under the message.
    int total = 0;
    for (const QPushButton* button : buttons) {
        total += button->width();
    }
    const int gap = ButtonGap(buttons.size());
    total += gap * std::max<int>(0, static_cast<int>(buttons.size()) - 1);
    // The centre is that of the area right of the stripe. In a window 400 wide it is 56 + 172 =
    // 228; two buttons of 75 with their gap take 154, so they start at 151 and 230.
    const int centre = StripeWidth + (width() - StripeWidth) / 2;
    const int top = height() - ButtonsAboveBottom;
    int left = centre - total / 2;
    for (int i = 0; i < 3; ++i) {
        if (i < buttons.size()) {
            cmdButton[i]->move(left, top);
            cmdButton[i]->show();
            left += cmdButton[i]->width() + gap;
        } else {
            cmdButton[i]->hide();
        }
    }
}

// Numbers run from 1 to 3; any other gives null here and 0 in ButtonResult.
QPushButton* TfrmDialog::Button(int number) const {
    return (number >= 1 && number <= 3) ? cmdButton[number - 1] : nullptr;
}

int TfrmDialog::ButtonResult(int number) const {
    return (number >= 1 && number <= 3) ? m_buttonResult[number - 1] : 0;
}

// Language 2 gives Polish captions, every other number English ones. The letter after & is the
// button's Alt key, so captions shown together need different letters. An unknown flag gives an
// empty caption.
QString TfrmDialog::ButtonCaption(int button, int language) {
    const bool polish = language == 2;
    switch (button) {
    case mbYes:
        return polish ? QStringLiteral("&Tak") : QStringLiteral("&Yes");
    case mbNo:
        return polish ? QStringLiteral("&Nie") : QStringLiteral("&No");
    case mbOK:
        return QStringLiteral("&OK");
    case mbRetry:
        return polish ? QStringLiteral("&Ponów") : QStringLiteral("&Retry");
    case mbReload:
        return polish ? QStringLiteral("&Wczytaj") : QStringLiteral("&Reload");
    case mbOverwrite:
        return polish ? QStringLiteral("&Zastąp") : QStringLiteral("&Overwrite");
    case mbOpenAnyway:
        return polish ? QStringLiteral("&Otwórz mimo to") : QStringLiteral("&Open anyway");
    case mbMoveToServer:
        return polish ? QStringLiteral("&Przenieś gospodarstwo na serwer...")
                      : QStringLiteral("&Move this household to a server...");
    case mbCancel:
        return polish ? QStringLiteral("&Anuluj") : QStringLiteral("&Cancel");
    default:
        return {};
    }
}

// Escape and the window's close button come through here too, so a caller can get mrCancel even
// when it offered no Cancel button. The check box is not reported then.
void TfrmDialog::reject() {
    done(mrCancel);
}

int ShowMessageDialogWindow(const TMessageRequest& request) {
    TfrmDialog dialog(QApplication::activeWindow());
    dialog.Setup(request);
    if (const QScreen* screen = dialog.screen()) {
        // An explicit position, so that Qt does not place the dialog over its parent.
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    }
    return dialog.exec();
}

namespace {

// What the user chose when the stored object was changed or deleted under the editor.
int AskAboutOutsideChange(TStoredState found, const QString& name) {
    const int language = Global().LanguageNumber;
    if (found == TStoredState::Deleted) {
        const QString question = Caption("“%1” was deleted by another program since you opened it.\n"
                                         "Save it as a new one?",
                                         "Inny program usunął „%1”, odkąd otwarto to okno.\n"
                                         "Zapisać jako nowy?")
                                     .arg(name);
        // Yes is button 1 and Cancel button 2, so Enter pressed without a choice saves nothing.
        return ShowMessageDialog(question, mtConfirmation, mbYes | mbCancel, language, 2);
    }
    const QString question =
        Caption("“%1” was changed by another program since you opened it.\n"
                "Reload the stored values (your changes are dropped), overwrite them with yours, or cancel?",
                "Inny program zmienił „%1”, odkąd otwarto to okno.\n"
                "Wczytać zapisane wartości (Twoje zmiany przepadną), zastąpić je Twoimi czy anulować?")
            .arg(name);
    // Cancel is button 3 here and has the focus, so neither version is lost by a hasty Enter.
    return ShowMessageDialog(question, mtWarning, mbReload | mbOverwrite | mbCancel, language, 3);
}

} // namespace

// True comes back only after save.Save succeeded. False means that nothing was saved by the last
// try: it was refused, the user cancelled, or the stored values were loaded instead. Overwriting
// and saving as new only prepare the next round, which calls save.Save again.
bool SaveWatched(const TWatchedSave& save) {
    for (;;) {
        QString error;
        if (save.Save(&error)) {
            return true;
        }
        const TStoredState found = save.Opened->Found();
        // The stored object is as it was read, so the failure has another cause. It goes to
        // save.Refused when that is set, otherwise to a plain error message.
        if (found == TStoredState::AsRead) {
            if (save.Refused) {
                save.Refused(error);
            } else {
                TellError(error);
            }
            return false;
        }
        switch (AskAboutOutsideChange(found, save.Name)) {
        case mrReload: {
            // An edit keeps what was typed in it until it loses the focus: it gives it up while the stored
            // values are shown, so that they take the place of the typed ones.
            const QPointer<QWidget> focus = QApplication::focusWidget();
            if (focus != nullptr) {
                focus->clearFocus();
            }
            save.Reload();
            if (focus != nullptr) {
                focus->setFocus();
            }
            // The editor now shows the stored values, so there is nothing to save until the user
            // goes on.
            return false;
        }
        case mrOverwrite:
            // What is stored now is what the next try writes over.
            save.Opened->Take();
            // Leaves the switch, not the loop. If the next try fails too, the stored state is
            // looked up afresh and the user may be asked again.
            break;
        case mrYes:
            // The old object is gone, so its remembered state is cleared before the editor turns
            // to saving a new one.
            save.Opened->Clear();
            save.SaveAsNew();
            break;
        // Cancel, Escape and the close button all end here, with the typed values left as they
        // are.
        default:
            return false;
        }
    }
}
