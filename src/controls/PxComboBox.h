#pragma once

#include "base/SearchText.h"
#include <QComboBox>

#include <QStringList>

#include <vector>

class QCompleter;
class QStringListModel;

// An editable selection box with type-ahead search. With AutoSearch on, each key typed looks for the
// first entry that starts with the text (regardless of case): a found entry becomes the selection and the
// text, with the part after the caret selected so that typing goes on with the search, and Locate()
// fires; when the text stops matching any entry, Loose() fires once. While the text is typed, the list
// offers only the entries with a word starting with every word typed (base/SearchText.h), and a list under
// the box offers them best answer first; choosing one there chooses it. With ClearOnExit as well, a text
// that is not one of the entries is cleared when the box is left. Choosing an entry fires Locate().
class TPxComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TPxComboBox(QWidget* parent = nullptr);

    bool AutoSearch() const { return m_autoSearch; }
    void SetAutoSearch(bool on) { m_autoSearch = on; }
    bool ClearOnExit() const { return m_clearOnExit; }
    void SetClearOnExit(bool on) { m_clearOnExit = on; }
    // The entries the list under the box offers for the text typed, best answer first (at most
    // MaxOffered); none for an empty text.
    QStringList Offered() const;
    // Texts the search looks in as well, one an entry in the order of the entries (a food's full
    // description), set after the entries; forgotten when the entries change.
    void SetDescriptions(const QStringList& descriptions);
    static constexpr int MaxOffered = 100;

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
    // The list offers only the entries that answer the text, and the list under the box offers them best
    // first; the box's list offers all for an empty text.
    void ShowEntriesMatching(const QString& text);
    void ChooseOffered(const QString& entry);
    // Makes the search texts of the entries when they have changed.
    void KnowEntries();
    // The first entry that starts with the text, regardless of case; -1 for none.
    int FirstStartingWith(const QString& text);

    bool m_autoSearch = false;
    bool m_clearOnExit = false;
    bool m_matched = false; // the text matched an entry before the last key
    QCompleter* m_completer = nullptr;
    QStringListModel* m_offered = nullptr;
    TSearchIndex m_folded; // the entries as the search compares them; none when to be made again
    TSearchIndex m_descriptions;
    QStringList m_caseFolded;   // the entries in folded case, for the search by their start
    std::vector<char> m_hidden; // which entries the box's list hides now
};
