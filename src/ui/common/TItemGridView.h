#pragma once

#include <QColor>
#include <QTableView>

// A read-only grid of items, a row each, without headers: the chosen row is drawn in the given colours (a
// strong one while the grid has the focus, a pale one otherwise). Return, Enter and a double click ask to
// open the chosen item, Delete to delete it; Tab moves on to the next control.
class TItemGridView : public QTableView {
    Q_OBJECT
public:
    TItemGridView(const QColor& chosen, const QColor& chosenWithoutFocus, QWidget* parent = nullptr);

Q_SIGNALS:
    void OpenRequested();
    void DeleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
