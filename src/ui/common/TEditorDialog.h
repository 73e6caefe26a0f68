#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <initializer_list>

// An editor window that asks before it drops changes. What the window shows when it first appears is
// recorded; ending the window with any result but Accepted (Cancel, Escape, the window's close button) then
// asks whether to discard the changes when the user has typed into an edit, or when a choice in a box, an
// option, the text of a rich-text editor, the rows of a list or a picture differ from what was recorded.
// Save ends the window through accept() and asks nothing.
//
// The standard Save and Print keys press the window's save and print buttons (AddButtonKeys).
class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEditorDialog(QWidget* parent = nullptr);

    // Whether the user changed something since the window was first shown (false before that).
    bool IsChanged() const;

protected:
    // Controls that only find or filter what the other controls offer (and everything inside them) are no
    // changes of the edited object.
    void IgnoreForChanges(std::initializer_list<const QWidget*> widgets);
    // The window shows the stored object afresh (the user's changes were dropped): what it shows now is the
    // state that counts as unchanged.
    void ShowsStoredAgain();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct TControlState {
        QPointer<const QWidget> Control;
        QString Shown;
    };

    // Whether the window may close without saving: nothing changed, or the user agreed to discard.
    bool MayDiscard();
    void RecordState();
    // Whether a control's contents belong to the edited object (not part of another control, a toolbar or
    // a control that only filters).
    bool Counts(const QWidget* widget) const;

    bool m_recorded = false;
    bool m_typed = false;
    enum class TAnswer { None, Discard, Keep };
    TAnswer m_answer = TAnswer::None; // of the close request being handled
    QList<TControlState> m_recordedState;
    QList<const QWidget*> m_ignored;
};
