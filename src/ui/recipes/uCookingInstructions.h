#pragma once

#include "ui/common/TEditorDialog.h"

class QWidget;
class TInstructionsEditor;
class TPxFlatButton;

// The cooking instructions on a full page: the editor of the recipe window with font name, size and
// colour boxes, opened maximized on a copy of the recipe's instructions. Save ends it with the OK result;
// Cancel, Esc or closing it drops what was done in it.
class TfrmCookingInstructions : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmCookingInstructions(QWidget* parent = nullptr);

    // Loads the instructions to edit (RTF, or plain text).
    void SetInstructions(const QString& storedText);
    // The edited instructions as RTF.
    QString Instructions() const;

    TInstructionsEditor* InstructionsEditor() const { return m_editor; }

private:
    void BuildControls();
    void SetCaptions();

    TInstructionsEditor* m_editor;
    QWidget* Panel1;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// Edits the instructions on a full page. On Save the edited RTF replaces *rtf and the result is true; on
// Cancel *rtf stays as it was and the result is false.
bool EditCookingInstructions(QString* rtf);
