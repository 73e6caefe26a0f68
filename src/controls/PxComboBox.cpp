/*
 * An editable combo box that searches its entries while the user types. A key that changes the
 * text leads to Search, which offers the entries matching the typed words in a popup and completes
 * the text to the first entry that starts with it. Locate tells that an entry was found or chosen,
 * Loose that the text no longer names one, and Enter and Exit that the focus really came or went.
 * The search texts are cached and dropped whenever the entries change.
 */
#include "PxComboBox.h"

#include "NavigationKeys.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <utility>

TPxComboBox::TPxComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typed texts never become entries
    setCompleter(nullptr);                // the search below completes instead
    // QComboBox emits activated for a choice by the user but not for setCurrentIndex, which is why
    // Search and ChooseOffered emit Locate themselves.
    connect(this, &QComboBox::activated, this, [this] {
        m_matched = true;
        Q_EMIT Locate();
    });
    m_offered = new QStringListModel(this);
    m_completer = new QCompleter(m_offered, this);
    // The offered list is filtered and ranked before the completer gets it, so the completer must
    // show it as it is.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &TPxComboBox::ChooseOffered);
    // The entries change: their search texts are made again when next needed.
    const auto forget = [this] {
        m_folded.Clear();
        m_caseFolded.clear();
        m_descriptions.Clear(); // they belong to the entries as they were
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, forget);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model(), &QAbstractItemModel::modelReset, this, forget);
    connect(model(), &QAbstractItemModel::dataChanged, this, forget);
}

// Give one description per entry, in entry order, and only after the entries are filled: a later
// change to them clears the descriptions. While the two counts differ, the search ignores the
// descriptions.
void TPxComboBox::SetDescriptions(const QStringList& descriptions) {
    m_descriptions.Clear();
    for (const QString& description : descriptions) {
        m_descriptions.Add(description);
    }
}

QStringList TPxComboBox::Offered() const {
    return m_offered->stringList();
}

void TPxComboBox::ChooseOffered(const QString& entry) {
    const int index = findText(entry, Qt::MatchFixedString);
    if (index < 0) {
        return;
    }
    setCurrentIndex(index);
    m_matched = true;
    Q_EMIT Locate();
}

void TPxComboBox::keyPressEvent(QKeyEvent* event) {
    if (!m_autoSearch) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString before = currentText();
    // Taken before the key is handled, so that Search can tell a text that has just stopped
    // matching, which emits Loose, from one that did not match before either.
    m_matched = FirstStartingWith(before) >= 0;
    QComboBox::keyPressEvent(event);
    // A key that changed nothing (Select All, a copy) leaves the text and its selection.
    if (!IsNavigationKey(event->key()) && currentText() != before) {
        Search(event->key());
    }
}

void TPxComboBox::Search(int key) {
    QLineEdit* edit = lineEdit();
    const QString typed = edit->text();
    int caret = edit->cursorPosition();
    // With "Ap" typed and "ple" selected, Backspace removes only the selection and the search
    // would complete it again. Moving the caret from 2 to 1 leaves "A" typed and "pple" selected,
    // so each press gives up one letter.
    if (key == Qt::Key_Backspace && caret > 0) {
        --caret;
    }
    ShowEntriesMatching(typed);
    // An empty text is a prefix of every entry and would pick the first one, so it counts as not
    // found.
    const int found = typed.isEmpty() ? -1 : FirstStartingWith(typed);
    if (found >= 0) {
        setCurrentIndex(found); // also puts the entry's text back when it was the current one already
        m_matched = true;
        Q_EMIT Locate();
        // The completed part is selected so that the next letter replaces it: after "ap" the box
        // holds "Apple" with "ple" selected.
        edit->setSelection(caret, static_cast<int>(edit->text().size()) - caret);
        return;
    }
    if (currentIndex() >= 0) {
        // The text names no entry any more: no entry stays selected, the text stays as typed.
        setCurrentIndex(-1);
        // Setting the index to -1 empties the edit, so the text and the caret are put back.
        setEditText(typed);
        edit->setCursorPosition(caret);
    }
    if (m_matched) {
        Q_EMIT Loose();
        edit->setSelection(caret, static_cast<int>(edit->text().size()) - caret);
    }
}

void TPxComboBox::KnowEntries() {
    // Comparing counts is enough because the constructor's connections empty both lists when
    // entries are added, removed, reset or altered.
    if (m_folded.Count() == count() && m_caseFolded.size() == count()) {
        return;
    }
    m_folded.Clear();
    m_caseFolded.clear();
    m_caseFolded.reserve(count());
    m_hidden.assign(static_cast<size_t>(count()), 0); // new entries show
    for (int row = 0; row < count(); ++row) {
        m_folded.Add(itemText(row));
        m_caseFolded << itemText(row).toCaseFolded();
    }
}

int TPxComboBox::FirstStartingWith(const QString& text) {
    KnowEntries();
    const QString folded = text.toCaseFolded();
    for (int row = 0; row < count(); ++row) {
        if (m_caseFolded.at(row).startsWith(folded)) {
            return row;
        }
    }
    return -1;
}

void TPxComboBox::ShowEntriesMatching(const QString& text) {
    KnowEntries();
    const TSearchWords words(text);
    const bool described = m_descriptions.Count() == count();
    std::vector<std::pair<TSearchRank, int>> found;
    auto* list = qobject_cast<QListView*>(view());
    for (int row = 0; row < count(); ++row) {
        const TSearchRank rank =
            words.Rank(m_folded.Text(row), described ? m_descriptions.Text(row) : QStringView());
        const char hide = rank == TSearchRank::NoMatch ? 1 : 0;
        // A row is touched only when its state changes, which spares the view needless work on
        // each key.
        if (list != nullptr && m_hidden[static_cast<size_t>(row)] != hide) {
            list->setRowHidden(row, hide != 0);
            m_hidden[static_cast<size_t>(row)] = hide;
        }
        if (rank != TSearchRank::NoMatch && !words.IsEmpty()) {
            found.emplace_back(rank, row);
        }
    }
    // The sort must be stable: entries of equal rank keep their order in the box, and the cut at
    // MaxOffered then drops the lowest ranked.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList offered;
    for (size_t i = 0; i < found.size() && i < static_cast<size_t>(MaxOffered); ++i) {
        offered << itemText(found[i].second);
    }
    m_offered->setStringList(offered);
    if (offered.isEmpty() || !isVisible()) {
        m_completer->popup()->hide();
    } else {
        m_completer->complete();
    }
}

void TPxComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // Mirrors the test in focusOutEvent: coming back from the popup or another window is no new
    // entry, just as going there was no exit.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        Q_EMIT Enter();
    }
}

void TPxComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list or switching windows is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // An empty text offers nothing, which takes the popup down.
    ShowEntriesMatching(QString());
    // The whole text must equal an entry, though case does not matter; a mere beginning of one is
    // cleared. Loose is emitted before Exit, so a listener to Exit finds the box already emptied.
    if (m_autoSearch && m_clearOnExit && findText(currentText(), Qt::MatchFixedString) < 0) {
        setCurrentIndex(-1);
        clearEditText();
        Q_EMIT Loose();
    }
    Q_EMIT Exit();
}
