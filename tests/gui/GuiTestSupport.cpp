/*
 * Carries out the steps of a user on real widgets, found by object name, so that the window's own
 * signals and handlers run. A missing widget, a missing entry or a window that does not become
 * active ends the run with a clear message instead of a later, puzzling failure.
 */
#include "GuiTestSupport.h"

#include "base/TPresetAnswers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

void Show(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        qFatal("Window %s not active", qPrintable(window.objectName()));
    }
}

void RevealPage(QWidget* widget) {
    // Climbs parent by parent, since books may be nested.
    for (QWidget* child = widget; child != nullptr && child->parentWidget() != nullptr;
         child = child->parentWidget()) {
        if (auto* book = qobject_cast<QStackedWidget*>(child->parentWidget())) {
            book->setCurrentWidget(child);
        }
    }
}

void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // With all the text selected, the first key replaces it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void Type(const QObject* window, const char* edit, const QString& text) {
    Type(Find<QLineEdit>(window, edit), text);
}

void Choose(const QObject* window, const char* box, const QString& entry) {
    auto* combo = Find<QComboBox>(window, box);
    const int index = combo->findText(entry);
    if (index < 0) {
        qFatal("No %s in %s", qPrintable(entry), box);
    }
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so handlers of
    // that signal would not run without this line.
    Q_EMIT combo->activated(index);
}

void Click(const QObject* window, const char* button) {
    Find<QAbstractButton>(window, button)->click();
}

void AddAnswers(TPresetAnswers& preset, const QList<int>& answers) {
    for (int answer : answers) {
        preset.AddAnswer(answer);
    }
}

QString CellText(const QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

QStringList Names(const TDataSet& dataSet, const QString& field) {
    QStringList names;
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        names << dataSet.Value(row, field).toString();
    }
    return names;
}
