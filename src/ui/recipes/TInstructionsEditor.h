#pragma once

#include <QKeySequence>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QColor;
class QComboBox;
class QFont;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class QToolButton;

// A recipe's cooking instructions as formatted text: a rich-text editor under a toolbar of clipboard,
// undo and redo, font, style and alignment commands. The recipe editor shows it with a compact toolbar (a
// font button); the full-page window with font name, size and colour boxes instead.
//
// Formatting commands change the selection when at least one character is selected, otherwise the format
// of what is typed next. The toolbar follows the text under the cursor; while it is being brought into
// line (Updating), its own handlers change nothing. Ctrl+B, Ctrl+I and Ctrl+U toggle the style buttons and
// apply them; Tab types a tab.
class TInstructionsEditor : public QWidget {
    Q_OBJECT
public:
    enum TToolbarKind { tkCompact, tkFullPage };

    explicit TInstructionsEditor(TToolbarKind kind = tkCompact, QWidget* parent = nullptr);
    ~TInstructionsEditor() override;

    // Loads stored instructions (RTF, or plain text); the undo history starts afresh.
    void SetInstructions(const QString& storedText);
    // The instructions as RTF.
    QString Instructions() const;

    // The rich-text editor (named txtRecipe_Cooking_Instructions until renamed) and the toolbar (ToolBar1).
    QTextEdit* Editor() const { return m_editor; }
    QToolBar* ToolBar() const { return ToolBar1; }

    // Keeps the text this many pixels away from the left and right edges of the editor.
    void SetTextMargins(int left, int right);

    bool Updating() const { return m_updating; }
    // Brings the toolbar into line with the text under the cursor.
    void SelectionChange();

    // Asks for a font (the font button); true when the user confirmed. Tests install a preset choice;
    // the default is the standard font dialog. Returns the previous chooser.
    using TFontChooser = std::function<bool(QFont& font, QWidget* parent)>;
    static TFontChooser SetFontChooser(TFontChooser chooser);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(TToolbarKind kind);
    // A toolbar button with a theme icon and the language text as its tooltip (naming the key when given).
    QToolButton* AddButton(const char* name, const char* icon, int text, bool checkable,
                           const QKeySequence& key = QKeySequence());
    QFont CurrentFont() const;
    void MergeCurrentAttributes(const QTextCharFormat& change);
    void ApplyMargins();

    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void AlignClick(int tag);
    void FontButtonClick();
    void FontNameChange();
    void FontSizeChange();
    void FontColorChange();
    void ShowFontSize(double points);
    void ShowFontColor(const QColor& color);

    bool m_updating = false;
    int m_leftMargin = -1; // -1: the document's own margin
    int m_rightMargin = -1;

    QToolBar* ToolBar1;
    QTextEdit* m_editor;
    QToolButton* CutButton;
    QToolButton* CopyButton;
    QToolButton* PasteButton;
    QToolButton* UndoButton;
    QToolButton* RedoButton;
    QToolButton* FontButton = nullptr;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* LeftAlign;
    QToolButton* CenterAlign;
    QToolButton* RightAlign;
    QButtonGroup* m_alignment;
    QFontComboBox* cboFontName = nullptr;
    QComboBox* cboFontSize = nullptr;
    QComboBox* cboFontColor = nullptr;
};
