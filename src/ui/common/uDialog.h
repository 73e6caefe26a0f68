#pragma once

#include "base/uDialogHooks.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The program's message dialog: a stripe with the icon on the left, the word-wrapped message and up to
// three buttons. Used for every question and notice (through ShowMessageDialog).
class TfrmDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDialog(QWidget* parent = nullptr);

    // Lays the dialog out for a message, icon kind, button set, language and default button (1 to 3, or 0).
    void Setup(const TMessageRequest& request);

    // Button 1, 2 or 3 (hidden when unused).
    QPushButton* Button(int number) const;
    int ButtonResult(int number) const;

    // The caption of a button (mbYes, mbNo, mbOK, mbRetry, mbCancel) in a language.
    static QString ButtonCaption(int button, int language);

protected:
    void reject() override;

private:
    void BuildControls();
    void PlaceButtons(const QList<QPushButton*>& buttons);

    QFrame* shpLeft = nullptr;
    QLabel* imgDisplay = nullptr;
    QLabel* lblMsg = nullptr;
    QPushButton* cmdButton[3] = {};
    int m_buttonResult[3] = {};
};

// Shows the message dialog modally; the handler that the window library installs for ShowMessageDialog.
int ShowMessageDialogWindow(const TMessageRequest& request);
