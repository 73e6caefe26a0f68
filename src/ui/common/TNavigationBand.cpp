/*
 * Shows a column of selectors and reports the tag of the one that is clicked or called by Alt and
 * its letter. The band does not change its own state then: Selected goes out, and the mark moves
 * only when SetActive is called. The mark is a frame lying behind the active label, so it has to
 * be placed again whenever the layout may have moved the labels. The Alt keys come from
 * TWindowAltKeys, which filters the application's events for one window.
 */
#include "TNavigationBand.h"

#include "base/TGlobalState.h"
#include "controls/Contrast.h"
#include "controls/PxHotLabel.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

TNavigationBand::TNavigationBand(QWidget* parent) : QWidget(parent) {
    // The band is the window's colour tinted with the highlight; the page shown has the window's own colour
    // behind its label, as if the page reached into the band.
    const QColor window = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    m_bandColor = Blend(window, palette().color(QPalette::Highlight), 0.22);
    m_text = ReadableOn(text, m_bandColor);
    m_hotText = ReadableOn(palette().color(QPalette::Highlight), m_bandColor);
    m_activeText = ReadableOn(text, window);
    setAutoFillBackground(true);
    // One copy of the palette serves twice, first with the band's colour for the band, then with
    // the window's for the frame. The window colour had to be read before setPalette replaced it.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_bandColor);
    setPalette(colours);
    shpButton = new QFrame(this);
    shpButton->setObjectName(QStringLiteral("shpButton"));
    shpButton->setAutoFillBackground(true);
    colours.setColor(QPalette::Window, window);
    shpButton->setPalette(colours);
    shpButton->hide();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 16, 0, 16);
    m_layout->setSpacing(4);
    if (parent != nullptr) {
        // The window is looked up once, here, so the band must already be created inside its final
        // window. False for an unknown letter leaves the key to others.
        auto* keys = new TWindowAltKeys(parent->window(), [this](QChar letter) {
            const int tag = TagOfLetter(letter);
            if (tag >= 0) {
                Q_EMIT Selected(tag);
            }
            return tag >= 0;
        });
        // The filter starts as a child of the window and is moved under the band, because its
        // handler captures the band and must not outlive it.
        keys->setParent(this);
    }
}

int TNavigationBand::MinimumSelectorWidth() const {
    // Narrower where the window needs the room, as far as the captions' longest words allow.
    return fontMetrics().averageCharWidth() * 10;
}

// Tags should be unique, as Selector and TagOfLetter stop at the first match. The widths are
// measured in the band's own font: at 8 pixels for an average character a label starts with a
// range of 80 to 176.
TPxHotLabel* TNavigationBand::AddSelector(const char* name, int tag) {
    auto* label = new TPxHotLabel(this);
    label->setObjectName(QLatin1String(name));
    label->SetTag(tag);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.1);
    font.setBold(true);
    label->setFont(font);
    label->setMargin(fontMetrics().height() / 2);
    label->setMinimumWidth(MinimumSelectorWidth());
    label->setMaximumWidth(fontMetrics().averageCharWidth() * 22);
    label->setWordWrap(true);
    label->SetColors(Qt::transparent, Qt::transparent, m_hotText, m_text);
    connect(label, &TPxHotLabel::clicked, this, [this, tag] { Q_EMIT Selected(tag); });
    m_layout->addWidget(label);
    m_selectors << label;
    return label;
}

void TNavigationBand::AddStretch() {
    m_layout->addStretch();
}

// Selected is not emitted, so a handler of that signal can call this without a loop. A tag no
// selector has leaves them all inactive and hides the frame.
void TNavigationBand::SetActive(int tag) {
    m_active = tag;
    for (TPxHotLabel* label : std::as_const(m_selectors)) {
        const bool active = label->Tag() == tag;
        label->SetColors(Qt::transparent, Qt::transparent, active ? m_activeText : m_hotText,
                         active ? m_activeText : m_text);
        label->SetActive(active);
    }
    PlaceHighlight();
}

TPxHotLabel* TNavigationBand::Selector(int tag) const {
    for (TPxHotLabel* label : m_selectors) {
        if (label->Tag() == tag) {
            return label;
        }
    }
    return nullptr;
}

bool TNavigationBand::event(QEvent* event) {
    // A selector whose caption changed asks the band to lay out again.
    if (event->type() == QEvent::LayoutRequest) {
        FitLongestWords();
    }
    return QWidget::event(event);
}

// Wrapping breaks between words, so the longest word sets the least width. The text document
// strips any markup before measuring. With a widest word of 120, a margin of 10, no frame and a
// floor of 80, the width becomes 120 + 20 + 1 = 141.
void TNavigationBand::FitLongestWords() {
    for (TPxHotLabel* label : std::as_const(m_selectors)) {
        QTextDocument caption;
        caption.setHtml(label->text());
        int widest = 0;
        const QStringList words =
            caption.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
        }
        const int width =
            std::max(MinimumSelectorWidth(), widest + 2 * (label->margin() + label->frameWidth()) + 1);
        // A new width brings a further LayoutRequest and with it another call; the round ends once
        // the widths agree. The maximum is raised along with it, as it must not fall below the
        // minimum.
        if (label->minimumWidth() != width) {
            label->setMinimumWidth(width);
            label->setMaximumWidth(std::max(width, label->maximumWidth()));
        }
    }
}

void TNavigationBand::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceHighlight();
}

void TNavigationBand::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceHighlight();
}

void TNavigationBand::PlaceHighlight() {
    const TPxHotLabel* active = Selector(m_active);
    if (active == nullptr) {
        shpButton->hide();
        return;
    }
    // A label at (0, 16) of 100 by 40 gives a frame at (6, 14) of 94 by 44, flush with the label's
    // right edge. lower() keeps it behind the labels.
    shpButton->setGeometry(active->geometry().adjusted(6, -2, 0, 2));
    shpButton->lower();
    shpButton->show();
}

TWindowAltKeys::TWindowAltKeys(QWidget* window, std::function<bool(QChar)> handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    // Key events go to the control with the focus, not to its window, so the filter sits on the
    // application and sees the events of every object.
    qApp->installEventFilter(this);
}

TWindowAltKeys::~TWindowAltKeys() {
    qApp->removeEventFilter(this);
}

// Qt sends ShortcutOverride before it looks for shortcuts. Acting at that stage puts the handler
// ahead of any shortcut on the same letter; accepting the event makes Qt deliver the key as an
// ordinary press, which m_taken then lets the filter swallow.
bool TWindowAltKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Once per key: at the control that has the focus (or the window itself when nothing has it).
    QWidget* focus = QApplication::focusWidget();
    const bool first = focus != nullptr ? watched == focus : watched == m_window;
    // The order of the tests matters: watched may be something other than a widget, and only after
    // it matched the focus widget or m_window is the cast valid.
    if (!first || static_cast<QWidget*>(watched)->window() != m_window) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // The press of a key taken before shortcuts were looked for goes no further.
        const bool taken = m_taken != 0 && key->key() == m_taken;
        // Cleared by any press that gets here, so a taken key swallows one press at most.
        m_taken = 0;
        return taken;
    }
    // Alt must be the only modifier, so Ctrl+Alt+R is left alone. The handler stands last because
    // calling it already carries out the selection. Qt's codes for A to Z equal the capital
    // letters, hence the plain conversion to QChar.
    if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z &&
        m_handler(QChar(key->key()))) {
        m_taken = key->key();
        event->accept();
        return true;
    }
    return false;
}

// For language numbers other than 1 and 2 no letter matches, which turns the Alt keys off.
// Otherwise a caption "&Recipes" has the mnemonic Alt+R, and its key part is compared with the
// letter; a caption without a mnemonic is passed over.
int TNavigationBand::TagOfLetter(QChar letter) const {
    const int language = Global().LanguageNumber;
    if (language != 1 && language != 2) {
        return -1;
    }
    for (const TPxHotLabel* label : m_selectors) {
        const QKeySequence key = QKeySequence::mnemonic(label->Caption());
        if (!key.isEmpty() && key[0].key() == Qt::Key(letter.toUpper().unicode())) {
            return label->Tag();
        }
    }
    return -1;
}
