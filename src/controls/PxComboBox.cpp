#include "PxComboBox.h"

#include "NavigationKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

TPxComboBox::TPxComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typed texts never become entries
    setCompleter(nullptr);                // the search below completes instead
    connect(this, &QComboBox::activated, this, [this] {
        m_matched = true;
        Q_EMIT Locate();
    });
}

void TPxComboBox::keyPressEvent(QKeyEvent* event) {
    if (!m_autoSearch) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString before = currentText();
    m_matched = findText(before, Qt::MatchStartsWith) >= 0;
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
    if (key == Qt::Key_Backspace && caret > 0) {
        --caret;
    }
    ShowEntriesContaining(typed);
    const int found = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
    if (found >= 0) {
        setCurrentIndex(found); // also puts the entry's text back when it was the current one already
        m_matched = true;
        Q_EMIT Locate();
        edit->setSelection(caret, static_cast<int>(edit->text().size()) - caret);
        return;
    }
    if (currentIndex() >= 0) {
        // The text names no entry any more: no entry stays selected, the text stays as typed.
        setCurrentIndex(-1);
        setEditText(typed);
        edit->setCursorPosition(caret);
    }
    if (m_matched) {
        Q_EMIT Loose();
        edit->setSelection(caret, static_cast<int>(edit->text().size()) - caret);
    }
}

void TPxComboBox::ShowEntriesContaining(const QString& text) {
    auto* list = qobject_cast<QListView*>(view());
    if (list == nullptr) {
        return;
    }
    for (int row = 0; row < count(); ++row) {
        list->setRowHidden(row, !itemText(row).contains(text, Qt::CaseInsensitive));
    }
}

void TPxComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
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
    ShowEntriesContaining(QString());
    if (m_autoSearch && m_clearOnExit && findText(currentText(), Qt::MatchFixedString) < 0) {
        setCurrentIndex(-1);
        clearEditText();
        Q_EMIT Loose();
    }
    Q_EMIT Exit();
}
