/*
 * Builds and arranges the controls that windows have in common, and picks and shows picture files.
 * Controls get their object names here, and AddButtonKeys later finds the Save and Print buttons
 * by those names. LayOutBandWindow stacks an editor's parts and leaves the placing beside the band
 * to LayOutBesideBand. ChoosePictureFile checks a file's size before ShowPictureFile decodes it.
 */
#include "Widgets.h"

#include "HeightForWidth.h"
#include "Messages.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "model/PictureFile.h"

#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

TPxFlatButton* MakeFlatButton(QWidget* parent, const char* name) {
    auto* button = new TPxFlatButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Only Cancel is connected here; the window must connect Save itself. Both pointers are set for
// the caller, and the window owns the buttons as their parent.
void MakeSaveAndCancel(QDialog* window, TPxFlatButton*& save, TPxFlatButton*& cancel) {
    save = MakeFlatButton(window, "cmdSave");
    save->SetDefault(true);
    cancel = MakeFlatButton(window, "cmdCancel");
    cancel->SetKind(bkCancel);
    QObject::connect(cancel, &QAbstractButton::clicked, window, &QDialog::reject);
}

TPxNumEdit* MakeNumberEdit(QWidget* parent, const char* name, const char* format) {
    auto* edit = new TPxNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDisplayFormat(QLatin1String(format));
    // Measured in the font the edit has now; a font set later does not change the limit.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 12);
    return edit;
}

QString ToolTipWithKey(const QString& text, const QKeySequence& key) {
    if (key.isEmpty()) {
        return text;
    }
    // Both places are filled in one pass, so a %1 or %2 inside the text stays as it is.
    return QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText));
}

// A window without one of the buttons gets no shortcut for it. Call it once per window: a second
// shortcut on the same key would make the key ambiguous, and Qt then activates neither.
void AddButtonKeys(QWidget* window) {
    const struct {
        QKeySequence::StandardKey Key;
        const char* Button;
    } buttonKeys[] = {{QKeySequence::Save, "cmdSave"}, {QKeySequence::Print, "cmdPrint"}};
    for (const auto& buttonKey : buttonKeys) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(buttonKey.Button));
        if (button == nullptr) {
            continue;
        }
        button->setToolTip(ToolTipWithKey(QString(button->text()).remove(QLatin1Char('&')), buttonKey.Key));
        auto* shortcut = new QShortcut(buttonKey.Key, window);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // click() would also work on a hidden button, so visibility is tested here.
            if (button->isVisible() && button->isEnabled()) {
                button->click();
            }
        });
    }
}

// The focus chain is a ring, so the widget before the window is the last one. With A, B, C in the
// window and {A, B} given, A goes behind C and then B behind A: C, A, B.
void PutLastInTabOrder(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        // The last control that takes the focus (the order is kept among those alone).
        QWidget* last = control->window()->previousInFocusChain();
        while (last->focusPolicy() == Qt::NoFocus && last != control->window()) {
            last = last->previousInFocusChain();
        }
        // Nothing moves when the control is last already or no other widget takes the focus.
        if (last != control && last != control->window()) {
            QWidget::setTabOrder(last, control);
        }
    }
}

void KeepRoomWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change counts only once it is set back.
    control->setSizePolicy(policy);
}

void LayOutBesideBand(QWidget* window, QWidget* band, QLayout* content) {
    content->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    auto* layout = new QHBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(content, 1);
    KeepWrappedTextsWhole(window);
}

void LayOutBandWindow(QDialog* window, QWidget* band, QWidget* nameLabel, QWidget* nameEdit, QWidget* hint,
                      QWidget* pages, QLayout* buttons) {
    // Made without a parent; it gets one when LayOutBesideBand adds it to the window's layout.
    auto* content = new QVBoxLayout;
    // Without a label the edit is not touched either, so both may be null.
    if (nameLabel != nullptr) {
        auto* name = new QHBoxLayout;
        name->addWidget(nameLabel);
        name->addWidget(nameEdit, 1);
        content->addLayout(name);
    }
    content->addWidget(hint);
    content->addWidget(pages, 1);
    content->addLayout(buttons);
    LayOutBesideBand(window, band, content);
}

bool ShowPictureFile(QLabel* frame, const QString& file) {
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        return false;
    }
    // A frame not laid out yet may be smaller than its minimum, so the larger of the two counts.
    // With a minimum of 200 x 150 the room is 196 x 146, and a 400 x 200 picture becomes 196 x 98.
    const QSize size = frame->size().expandedTo(frame->minimumSize()) - QSize(4, 4);
    frame->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

bool RefuseUnreadablePicture(const QString& name) {
    TellError(LanguageText(461).arg(name));
    return false;
}

QString ChoosePictureFile(QLabel* frame) {
    const QString file = ChooseOpenFileName(
        {LanguageTextPlain(110), QString(), QString(),
         QStringLiteral(
             "All (*.gif *.jpg *.jpeg *.png *.bmp);;GIF Image (*.gif);;JPEG Image File (*.jpg *.jpeg);;"
             "PNG Image (*.png);;Bitmaps (*.bmp)")});
    if (file.isEmpty()) {
        return {};
    }
    // The size check comes first, so a file over the limit is never decoded.
    QString tooLarge;
    if (!CheckPictureFileSize(file, &tooLarge)) {
        Tell(tooLarge);
        return {};
    }
    if (!ShowPictureFile(frame, file)) {
        Tell(LanguageText(395).arg(QFileInfo(file).fileName()));
        return {};
    }
    return file;
}
