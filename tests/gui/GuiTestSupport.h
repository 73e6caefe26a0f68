#pragma once

#include "TestSupport.h"
#include "data/TDataSet.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <type_traits>

class QAbstractItemView;
class QLineEdit;
class QWidget;
class TPresetAnswers;

// Driving windows as a user does, for the tests of the windows.

// A child of a window (a widget, an action, a menu) by object name; stops the test when there is none.
template <typename T> T* Find(const QObject* window, const char* name) {
    return FindChild<T>(window, name);
}

// Shows a window as the active one, so that focus and keys reach it as they reach a user's; stops the test
// when it does not become active.
void Show(QWidget& window);

// Shows the page that holds a widget in each page book (stacked widget) around it, outermost last.
void RevealPage(QWidget* widget);

// Replaces the text of an edit by typing, as a user does: the edit gets the focus, its text is selected and
// the keys are pressed.
void Type(QLineEdit* edit, const QString& text);
// The same for the edit of a window with the given name.
void Type(const QObject* window, const char* edit, const QString& text);

// Picks an entry of a window's box by its text, as a user does from the list (the box reports the choice
// as activated); stops the test when the box has no such entry.
void Choose(const QObject* window, const char* box, const QString& entry);

// Clicks a window's button with the given name.
void Click(const QObject* window, const char* button);

// Prepares the answers to the questions to come, in order.
void AddAnswers(TPresetAnswers& preset, const QList<int>& answers);

// The text shown in a cell of a grid, whatever fills it.
QString CellText(const QAbstractItemView* grid, int row, int column);
// The values of a field of a list, row by row in the list's order.
QStringList Names(const TDataSet& dataSet, const QString& field);

// Runs the action on the modal window that the next command opens, once it is up (the command waits for
// the window: the action must close it). The action gets the window as T, or null when there is none.
template <typename T = QWidget> void WhenModal(std::type_identity_t<std::function<void(T*)>> action) {
    QTimer::singleShot(
        0, [action = std::move(action)] { action(qobject_cast<T*>(QApplication::activeModalWidget())); });
}
