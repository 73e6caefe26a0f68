/*
 * Puts the full-page instructions editor into a modal window with Save and Cancel.
 * EditCookingInstructions runs one use from start to end: it builds the window, loads the text,
 * waits for the user and copies the text back only when the window was accepted. The caller's
 * string is not touched before that, so Cancel has nothing to undo.
 */
#include "uCookingInstructions.h"

#include "TInstructionsEditor.h"
#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The text stays this far from the left and right edges of the editor.
constexpr int TextMargin = 6;

} // namespace

TfrmCookingInstructions::TfrmCookingInstructions(QWidget* parent) : TEditorDialog(parent) {
    BuildControls();
    SetCaptions();
    // What is typed into an empty page takes the font of the program's windows.
    const QFont interfaceFont = QApplication::font();
    QTextCharFormat format;
    format.setFontFamilies(QStringList{interfaceFont.family()});
    // A font whose size is set in pixels reports -1 here; the format then carries the family
    // alone.
    if (interfaceFont.pointSizeF() > 0) {
        format.setFontPointSize(interfaceFont.pointSizeF());
    }
    // Merged and not set, so that other properties of the current format stay as they are.
    m_editor->Editor()->mergeCurrentCharFormat(format);
    m_editor->SelectionChange();
}

void TfrmCookingInstructions::BuildControls() {
    setObjectName(QStringLiteral("frmCookingInstructions"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    m_editor = new TInstructionsEditor(TInstructionsEditor::tkFullPage, this);
    QTextEdit* editor = m_editor->Editor();
    editor->setObjectName(QStringLiteral("Editor"));
    editor->setFrameShape(QFrame::NoFrame);
    m_editor->SetTextMargins(TextMargin, TextMargin);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    cmdSave = new TPxFlatButton(Panel1);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Save has to end the window with the result that EditCookingInstructions compares with
    // QDialog::Accepted.
    cmdSave->SetModalResult(mrOk);
    cmdCancel = new TPxFlatButton(Panel1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->SetKind(bkCancel);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor, 1);
    layout->addWidget(Panel1);
    // The whole tool bar and a few lines of text even when made small.
    setMinimumSize(m_editor->ToolBar()->sizeHint().width(), fontMetrics().height() * 14);
    // The size the window has when it is not maximized: about 100 characters by 36 lines.
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 36);
}

void TfrmCookingInstructions::SetCaptions() {
    // Blanks are trimmed first, as one after the colon would hide it from the test: "Preparation:
    // " becomes "Preparation:" and then "Preparation".
    QString title = LanguageTextPlain(120).trimmed();
    if (title.endsWith(QLatin1Char(':'))) {
        title.chop(1);
    }
    setWindowTitle(title);
    cmdSave->SetCaption(LanguageText(31));
    cmdCancel->SetCaption(LanguageText(32));
}

void TfrmCookingInstructions::SetInstructions(const QString& storedText) {
    m_editor->SetInstructions(storedText);
}

QString TfrmCookingInstructions::Instructions() const {
    return m_editor->Instructions();
}

bool EditCookingInstructions(QString* rtf) {
    TfrmCookingInstructions window(QApplication::activeWindow());
    // The string is read here without a test, so the pointer must not be null.
    window.SetInstructions(*rtf);
    // Shown by exec, so that it is modal; maximized from the start.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (window.exec() != QDialog::Accepted) {
        return false;
    }
    *rtf = window.Instructions();
    return true;
}
