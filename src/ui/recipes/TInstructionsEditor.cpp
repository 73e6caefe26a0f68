/*
 * A rich-text editor under a toolbar, fed and read as RTF. A toolbar command builds a character
 * format holding just what it changes and merges it into the editor, while alignment is set on the
 * paragraph. In the other direction the editor's signals run SelectionChange, which reads the
 * format at the cursor and sets the toolbar to match. While it does so m_updating is true, so that
 * handlers set off by the refresh return without writing to the text. The toolbar kind decides
 * between one font button and separate boxes for family, size and colour, and the code tests the
 * box pointers for null to tell them apart.
 */
#include "TInstructionsEditor.h"

#include "base/LanguageTexts.h"
#include "base/Rtf.h"
#include "controls/ThemeIcon.h"
#include "ui/common/Widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Tags of the alignment buttons.
constexpr int TagLeft = 0;
constexpr int TagRight = 1;
constexpr int TagCenter = 2;

// The colours of the colour box: the sixteen standard colours.
const QColor StandardColors[] = {
    QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
    QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
    QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
    QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255),
};
// Also the index of the extra entry that ShowFontColor adds: the standard colours take 0 to 15,
// the extra one 16.
constexpr int StandardColorCount = static_cast<int>(std::size(StandardColors));

// One chooser is shared by all editors. It is returned by reference so that SetFontChooser can
// replace it in place. The default one writes to the font only when the dialog was accepted, so a
// cancelled choice leaves the caller's font as it was.
TInstructionsEditor::TFontChooser& FontChooser() {
    static TInstructionsEditor::TFontChooser chooser = [](QFont& font, QWidget* parent) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (ok) {
            font = chosen;
        }
        return ok;
    };
    return chooser;
}

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(28, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // drawRect with a one pixel pen covers one pixel more than the width and height given, so 27
    // by 11 puts the border on the outermost pixels of the 28 by 12 picture.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

// A tag that is neither right nor centre, TagLeft included, gives left.
Qt::Alignment AlignmentOfTag(int tag) {
    switch (tag) {
    case TagRight:
        return Qt::AlignRight;
    case TagCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Whole sizes get no decimals, others one: 12 gives "12", 10.5 gives "10.5", 9.75 gives "9.8". The
// whole ones must read exactly like the entries of cboFontSize, or ShowFontSize would not find
// them.
QString SizeText(double points) {
    return QString::number(points, 'f', points == static_cast<int>(points) ? 0 : 1);
}

} // namespace

// SelectionChange uses the buttons without testing them, so it has to come after BuildControls. It
// gives the toolbar its first state before any signal of the editor arrives.
TInstructionsEditor::TInstructionsEditor(TToolbarKind kind, QWidget* parent) : QWidget(parent) {
    BuildControls(kind);
    SelectionChange();
}

// The controls are children of this widget or of its toolbar, so Qt deletes them along with it.
TInstructionsEditor::~TInstructionsEditor() = default;

// Returns the chooser that was in force, so that a caller can put it back later. The change holds
// for all editors, those already open included.
TInstructionsEditor::TFontChooser TInstructionsEditor::SetFontChooser(TFontChooser chooser) {
    return std::exchange(FontChooser(), std::move(chooser));
}

QToolButton* TInstructionsEditor::AddButton(const char* name, const char* icon, int text, bool checkable,
                                            const QKeySequence& key) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // Without focus of its own a clicked button leaves the keyboard in the text, and typing goes
    // on there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(checkable);
    button->setIcon(LegibleIcon(ThemeIcon(QLatin1String(icon)), palette().color(QPalette::Window),
                                palette().color(QPalette::WindowText), QSize(16, 16)));
    button->setToolTip(ToolTipWithKey(LanguageTextPlain(text), key));
    ToolBar1->addWidget(button);
    return button;
}

void TInstructionsEditor::BuildControls(TToolbarKind kind) {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("txtRecipe_Cooking_Instructions"));
    m_editor->setTabChangesFocus(false);
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    m_editor->setFont(font);
    // CurrentFont takes from this font whatever the text does not set itself.
    m_editor->document()->setDefaultFont(font);
    // Lets eventFilter see the editor's keys before the editor does.
    m_editor->installEventFilter(this);

    CutButton = AddButton("CutButton", "edit-cut", 483, false, QKeySequence::Cut);
    CopyButton = AddButton("CopyButton", "edit-copy", 484, false, QKeySequence::Copy);
    PasteButton = AddButton("PasteButton", "edit-paste", 485, false, QKeySequence::Paste);
    UndoButton = AddButton("UndoButton", "edit-undo", 486, false, QKeySequence::Undo);
    RedoButton = AddButton("RedoButton", "edit-redo", 487, false, QKeySequence::Redo);
    ToolBar1->addSeparator();
    connect(CutButton, &QAbstractButton::clicked, m_editor, &QTextEdit::cut);
    connect(CopyButton, &QAbstractButton::clicked, m_editor, &QTextEdit::copy);
    connect(PasteButton, &QAbstractButton::clicked, m_editor, &QTextEdit::paste);
    connect(UndoButton, &QAbstractButton::clicked, m_editor, &QTextEdit::undo);
    connect(RedoButton, &QAbstractButton::clicked, m_editor, &QTextEdit::redo);
    // The two signals below report changes, so the state of an empty history has to be set by
    // hand.
    UndoButton->setEnabled(false);
    RedoButton->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, UndoButton, &QWidget::setEnabled);
    connect(m_editor, &QTextEdit::redoAvailable, RedoButton, &QWidget::setEnabled);

    if (kind == tkCompact) {
        FontButton = AddButton("FontButton", "preferences-desktop-font", 488, false);
        connect(FontButton, &QAbstractButton::clicked, this, &TInstructionsEditor::FontButtonClick);
    } else {
        cboFontName = new QFontComboBox(ToolBar1);
        cboFontName->setObjectName(QStringLiteral("cboFontName"));
        cboFontName->setFocusPolicy(Qt::ClickFocus);
        cboFontName->setToolTip(LanguageTextPlain(499));
        ToolBar1->addWidget(cboFontName);
        ToolBar1->addSeparator();
        connect(cboFontName, &QFontComboBox::currentFontChanged, this, &TInstructionsEditor::FontNameChange);

        cboFontSize = new QComboBox(ToolBar1);
        cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
        cboFontSize->setFocusPolicy(Qt::ClickFocus);
        cboFontSize->setToolTip(LanguageTextPlain(500));
        cboFontSize->setEditable(true);
        // A size typed by hand is applied but not added to the list.
        cboFontSize->setInsertPolicy(QComboBox::NoInsert);
        cboFontSize->setValidator(new QIntValidator(1, 1638, cboFontSize));
        cboFontSize->setMinimumContentsLength(3);
        cboFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const int size : QFontDatabase::standardSizes()) {
            // Sizes outside 8 to 72 are left out of the list to keep it short, but can still be
            // typed.
            if (size >= 8 && size <= 72) {
                cboFontSize->addItem(QString::number(size));
            }
        }
        ToolBar1->addWidget(cboFontSize);
        ToolBar1->addSeparator();
        // Picking an entry and pressing Return after typing lead to the same handler, which reads
        // the text of the box and not its index.
        connect(cboFontSize, &QComboBox::currentIndexChanged, this, &TInstructionsEditor::FontSizeChange);
        connect(cboFontSize->lineEdit(), &QLineEdit::returnPressed, this,
                &TInstructionsEditor::FontSizeChange);

        cboFontColor = new QComboBox(ToolBar1);
        cboFontColor->setObjectName(QStringLiteral("cboFontColor"));
        cboFontColor->setFocusPolicy(Qt::ClickFocus);
        cboFontColor->setToolTip(LanguageTextPlain(501));
        cboFontColor->setIconSize(QSize(28, 12));
        for (const QColor& color : StandardColors) {
            // The entry has no text; the colour itself is kept as item data, where ShowFontColor
            // and FontColorChange read it.
            cboFontColor->addItem(Swatch(color), QString(), color);
            cboFontColor->setItemData(cboFontColor->count() - 1, color.name(), Qt::ToolTipRole);
        }
        ToolBar1->addWidget(cboFontColor);
        ToolBar1->addSeparator();
        // Connected after the filling: the first entry added to a box that is not editable becomes
        // current and raises this signal, which would apply black to the text.
        connect(cboFontColor, &QComboBox::currentIndexChanged, this, &TInstructionsEditor::FontColorChange);
    }

    BoldButton = AddButton("BoldButton", "format-text-bold", 489, true, QKeySequence::Bold);
    ItalicButton = AddButton("ItalicButton", "format-text-italic", 490, true, QKeySequence::Italic);
    UnderlineButton =
        AddButton("UnderlineButton", "format-text-underline", 491, true, QKeySequence::Underline);
    connect(BoldButton, &QAbstractButton::clicked, this, &TInstructionsEditor::BoldButtonClick);
    connect(ItalicButton, &QAbstractButton::clicked, this, &TInstructionsEditor::ItalicButtonClick);
    connect(UnderlineButton, &QAbstractButton::clicked, this, &TInstructionsEditor::UnderlineButtonClick);
    ToolBar1->addSeparator();

    LeftAlign = AddButton("LeftAlign", "format-justify-left", 492, true);
    CenterAlign = AddButton("CenterAlign", "format-justify-center", 493, true);
    RightAlign = AddButton("RightAlign", "format-justify-right", 494, true);
    m_alignment = new QButtonGroup(this);
    m_alignment->addButton(LeftAlign, TagLeft);
    m_alignment->addButton(CenterAlign, TagCenter);
    m_alignment->addButton(RightAlign, TagRight);
    // idClicked comes from clicks and not from setChecked, so SelectionChange can move the pressed
    // button without setting an alignment.
    connect(m_alignment, &QButtonGroup::idClicked, this, &TInstructionsEditor::AlignClick);

    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &TInstructionsEditor::SelectionChange);
    // Moving to a paragraph with the same character format but another alignment does not raise
    // currentCharFormatChanged; this signal catches it.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TInstructionsEditor::SelectionChange);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TInstructionsEditor::SelectionChange);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_editor, 1);
}

// Switching undo off clears the history, and it stays off until the text and margins are in place,
// so Undo cannot take the user back to the text shown before. The modified flag is cleared after
// both, since they are changes to the document too.
void TInstructionsEditor::SetInstructions(const QString& storedText) {
    QTextDocument* document = m_editor->document();
    document->setUndoRedoEnabled(false);
    RtfToDocument(storedText, *document);
    ApplyMargins();
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    m_editor->moveCursor(QTextCursor::Start);
    SelectionChange();
}

QString TInstructionsEditor::Instructions() const {
    return DocumentToRtf(*m_editor->document());
}

// The margins are also remembered, because SetInstructions applies them again after each load.
void TInstructionsEditor::SetTextMargins(int left, int right) {
    m_leftMargin = left;
    m_rightMargin = right;
    // Changing the frame goes through the undo history; the history starts afresh with the margins set.
    QTextDocument* document = m_editor->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    ApplyMargins();
    document->setUndoRedoEnabled(undo);
}

void TInstructionsEditor::ApplyMargins() {
    // A negative left margin means that none is set and the frame keeps its own. Only the left one
    // is tested, so a right margin given with a negative left one is not applied either.
    if (m_leftMargin < 0) {
        return;
    }
    QTextFrame* root = m_editor->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(m_leftMargin);
    format.setRightMargin(m_rightMargin);
    // frameFormat returns a copy, so the change takes effect only when it is written back.
    // Starting from the present format keeps its other properties.
    root->setFrameFormat(format);
}

// Attributes set in the text win and the document's default font fills in the rest: text marked
// just as bold gives the default family and size in bold.
QFont TInstructionsEditor::CurrentFont() const {
    return m_editor->currentCharFormat().font().resolve(m_editor->document()->defaultFont());
}

// Only the properties set in the change are altered, so making a selection of mixed fonts bold
// keeps its fonts, sizes and colours.
void TInstructionsEditor::MergeCurrentAttributes(const QTextCharFormat& change) {
    // With a selection the change goes to the selected text, otherwise to what is typed next.
    m_editor->mergeCurrentCharFormat(change);
}

void TInstructionsEditor::SelectionChange() {
    // The earlier value is restored instead of false, so that a call nested in another refresh
    // does not lift the guard too early.
    const bool wasUpdating = std::exchange(m_updating, true);
    const auto restore = qScopeGuard([this, wasUpdating] { m_updating = wasUpdating; });

    const QTextCharFormat format = m_editor->currentCharFormat();
    const QFont font = CurrentFont();
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    // An underline style set in the format decides, and any style but none counts as underlined.
    // The font's own flag is used when the format says nothing.
    UnderlineButton->setChecked(format.hasProperty(QTextFormat::TextUnderlineStyle)
                                    ? format.underlineStyle() != QTextCharFormat::NoUnderline
                                    : font.underline());

    // The three boxes are made together, so this one test stands for all of them.
    if (cboFontName != nullptr) {
        cboFontName->setCurrentFont(font);
        // A family that the box does not list cannot be selected, so its name is written into the
        // edit field instead.
        if (cboFontName->currentText() != font.family()) {
            cboFontName->setEditText(font.family());
        }
        ShowFontSize(FontPointSize(font));
        // Text without a colour of its own is drawn in the palette's text colour, so that one is
        // shown.
        ShowFontColor(format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                 : m_editor->palette().color(QPalette::Text));
    }

    const Qt::Alignment alignment = m_editor->alignment();
    QToolButton* down = nullptr;
    if (alignment & Qt::AlignHCenter) {
        down = CenterAlign;
    } else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) {
        down = RightAlign;
    } else if (!(alignment & Qt::AlignJustify)) {
        down = LeftAlign;
    }
    if (down != nullptr) {
        down->setChecked(true);
    } else {
        // A justified paragraph: no alignment button is down.
        m_alignment->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, hence the switch off
        // around this loop. It goes on again afterwards so that the next click leaves a single
        // button down.
        for (QAbstractButton* button : m_alignment->buttons()) {
            button->setChecked(false);
        }
        m_alignment->setExclusive(true);
    }
}

void TInstructionsEditor::ShowFontSize(double points) {
    const QString text = SizeText(points);
    const int index = cboFontSize->findText(text);
    cboFontSize->setCurrentIndex(index);
    if (index < 0) {
        // Has to follow setCurrentIndex, since an index of -1 clears the edit field. A size of
        // 10.5 is shown this way.
        cboFontSize->setEditText(text);
    }
}

// The search includes the extra entry, so a colour already placed there is found again. With 16
// entries an unknown colour adds a seventeenth at index 16; the next unknown one overwrites it,
// and the list does not grow further.
void TInstructionsEditor::ShowFontColor(const QColor& color) {
    int index = -1;
    for (int i = 0; i < cboFontColor->count(); ++i) {
        // rgb() leaves out transparency, so colours that differ only in that count as the same.
        if (cboFontColor->itemData(i).value<QColor>().rgb() == color.rgb()) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // One more entry, after the standard colours, for the colour of the text.
        if (cboFontColor->count() == StandardColorCount) {
            cboFontColor->addItem(QIcon(), QString());
        }
        index = StandardColorCount;
        cboFontColor->setItemIcon(index, Swatch(color));
        cboFontColor->setItemData(index, color);
        cboFontColor->setItemData(index, color.name(), Qt::ToolTipRole);
    }
    cboFontColor->setCurrentIndex(index);
}

// The button has already changed state when this runs, both after a click and from eventFilter, so
// isChecked gives the wanted state and not the old one.
void TInstructionsEditor::BoldButtonClick() {
    if (m_updating) {
        return;
    }
    QTextCharFormat change;
    change.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    MergeCurrentAttributes(change);
}

void TInstructionsEditor::ItalicButtonClick() {
    if (m_updating) {
        return;
    }
    QTextCharFormat change;
    change.setFontItalic(ItalicButton->isChecked());
    MergeCurrentAttributes(change);
}

void TInstructionsEditor::UnderlineButtonClick() {
    if (m_updating) {
        return;
    }
    QTextCharFormat change;
    change.setFontUnderline(UnderlineButton->isChecked());
    MergeCurrentAttributes(change);
}

void TInstructionsEditor::AlignClick(int tag) {
    if (m_updating) {
        return;
    }
    // Alignment belongs to the paragraph, so it is not merged as a character format like the other
    // commands.
    m_editor->setAlignment(AlignmentOfTag(tag));
}

// All five attributes are written, even those left alone in the dialog, so a mixed selection
// becomes uniform in them; the colour stays. An empty chooser or a refusal changes nothing.
void TInstructionsEditor::FontButtonClick() {
    QFont font = CurrentFont();
    if (!FontChooser() || !FontChooser()(font, this)) {
        return;
    }
    QTextCharFormat change;
    change.setFontFamilies(QStringList{font.family()});
    change.setFontPointSize(FontPointSize(font));
    change.setFontWeight(font.weight());
    change.setFontItalic(font.italic());
    change.setFontUnderline(font.underline());
    MergeCurrentAttributes(change);
    SelectionChange();
    m_editor->setFocus();
}

void TInstructionsEditor::FontNameChange() {
    if (m_updating) {
        return;
    }
    QTextCharFormat change;
    change.setFontFamilies(QStringList{cboFontName->currentFont().family()});
    MergeCurrentAttributes(change);
    // The box took the focus when it was clicked; this returns it to the text.
    m_editor->setFocus();
}

void TInstructionsEditor::FontSizeChange() {
    if (m_updating) {
        return;
    }
    bool ok = false;
    const double points = cboFontSize->currentText().toDouble(&ok);
    // Text that is no number, the empty text of index -1 included, changes nothing. 1638 is still
    // accepted, as in the validator of the box.
    if (!ok || points <= 0 || points > 1638) {
        return;
    }
    QTextCharFormat change;
    change.setFontPointSize(points);
    MergeCurrentAttributes(change);
    m_editor->setFocus();
}

void TInstructionsEditor::FontColorChange() {
    if (m_updating) {
        return;
    }
    const QColor color = cboFontColor->currentData().value<QColor>();
    // With no current entry the data is empty and gives an invalid colour.
    if (!color.isValid()) {
        return;
    }
    QTextCharFormat change;
    change.setForeground(color);
    MergeCurrentAttributes(change);
    m_editor->setFocus();
}

// Qt first sends ShortcutOverride; accepting it makes the key arrive as a KeyPress and not set off
// a shortcut. Both events are consumed here, but the format changes on KeyPress alone, otherwise
// one keystroke would switch it on and off again.
bool TInstructionsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QToolButton* button = nullptr;
        void (TInstructionsEditor::*click)() = nullptr;
        // An exact comparison: Ctrl+Shift+B is not taken here and goes on to the editor.
        if (key->modifiers() == Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_B:
                button = BoldButton;
                click = &TInstructionsEditor::BoldButtonClick;
                break;
            case Qt::Key_I:
                button = ItalicButton;
                click = &TInstructionsEditor::ItalicButtonClick;
                break;
            case Qt::Key_U:
                button = UnderlineButton;
                click = &TInstructionsEditor::UnderlineButtonClick;
                break;
            default:
                break;
            }
        }
        if (button != nullptr) {
            // The key belongs to the editor, not to a shortcut of the window; it never reaches the text.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                // toggle() does not raise clicked, so the handler is called by hand, after the
                // state has changed because it reads that state.
                button->toggle();
                (this->*click)();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
