#pragma once

#include <QComboBox>

// An editable selection box with type-ahead search. With AutoSearch on, each key typed looks for the
// first entry that starts with the text (regardless of case): a found entry becomes the selection and the
// text, with the part after the caret selected so that typing goes on with the search, and Locate()
// fires; when the text stops matching any entry, Loose() fires once. While the text is typed, the list
// offers only the entries that contain it. With ClearOnExit as well, a text that is not one of the entries
// is cleared when the box is left. Choosing an entry fires Locate().
class TPxComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TPxComboBox(QWidget* parent = nullptr);

    bool AutoSearch() const { return m_autoSearch; }
    void SetAutoSearch(bool on) { m_autoSearch = on; }
    bool ClearOnExit() const { return m_clearOnExit; }
    void SetClearOnExit(bool on) { m_clearOnExit = on; }

Q_SIGNALS:
    // An entry has been found by the search or chosen.
    void Locate();
    // The text no longer matches any entry, or has been cleared.
    void Loose();
    // The focus came to the box.
    void Enter();
    // The user left the box (after the clearing on exit).
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Search(int key);
    // The list offers only the entries that contain the text (regardless of case); all for an empty text.
    void ShowEntriesContaining(const QString& text);

    bool m_autoSearch = false;
    bool m_clearOnExit = false;
    bool m_matched = false; // the text matched an entry before the last key
};
