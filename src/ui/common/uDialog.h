#pragma once

#include "base/DialogHooks.h"
#include "model/TRowSnapshot.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The program's message dialog: a stripe with the icon on the left, the word-wrapped message, an optional
// check box and up to three buttons. Used for every question and notice (through ShowMessageDialog).
class TfrmDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDialog(QWidget* parent = nullptr);

    // Lays the dialog out for a message, icon kind, button set, language and default button (1 to 3, or 0).
    void Setup(const TMessageRequest& request);

    // Button 1, 2 or 3 (hidden when unused).
    QPushButton* Button(int number) const;
    int ButtonResult(int number) const;

    // The caption of a button (mbYes, mbNo, mbOK, mbRetry, mbReload, mbOverwrite, mbOpenAnyway,
    // mbMoveToServer, mbCancel) in a language.
    static QString ButtonCaption(int button, int language);

protected:
    void reject() override;

private:
    void BuildControls();
    void PlaceButtons(const QList<QPushButton*>& buttons);

    QFrame* shpLeft = nullptr;
    QLabel* imgDisplay = nullptr;
    QLabel* lblMsg = nullptr;
    QCheckBox* chkCheck = nullptr;
    QPushButton* cmdButton[3] = {};
    int m_buttonResult[3] = {};
};

// Shows the message dialog modally; the handler that the window library installs for ShowMessageDialog.
int ShowMessageDialogWindow(const TMessageRequest& request);

// An editor's save that watches the stored rows it opened (see TRowSnapshot).
struct TWatchedSave {
    QString Name;                       // of the object as the editor opened it
    TRowSnapshot* Opened = nullptr;     // the stored rows as the editor read them
    std::function<bool(QString*)> Save; // one try, comparing with Opened; false with a message
    std::function<void()> Reload;       // shows the stored values in the editor
    std::function<void()> SaveAsNew;    // makes the next try store a new object
    // Tells the user why a try failed for another reason (by default in an error message).
    std::function<void(const QString&)> Refused;
};

// Saves; when another program changed the stored object since the editor opened it, asks whether to reload
// it (the user's changes are dropped), overwrite it or go back to the editor; when it was deleted, whether to
// save it as a new one. True when it was saved.
bool SaveWatched(const TWatchedSave& save);
