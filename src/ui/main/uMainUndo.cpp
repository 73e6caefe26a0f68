// Undo and Redo of the main window's Edit menu.

#include "uMain.h"

#include "data/TUndoJournal.h"
#include "data/dmData.h"
#include "ui/common/ReportFailure.h"

#include <QAction>
#include <QMenu>

namespace {

// A menu entry's text for a command name: its first letter the entry's key, the names' own "&" shown as such.
QString EntryText(const QString& text) {
    return QLatin1Char('&') + QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TfrmMain::BuildUndo() {
    Undo1 = new QAction(this);
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = new QAction(this);
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QAction* first = Edit1->actions().value(0);
    Edit1->insertActions(first, {Undo1, Redo1});
    Edit1->insertSeparator(first);
    connect(Undo1, &QAction::triggered, this, &TfrmMain::Undo1Click);
    connect(Redo1, &QAction::triggered, this, &TfrmMain::Redo1Click);
    connect(&m_data.Journal(), &TUndoJournal::HistoryChanged, this, &TfrmMain::ShowUndoTexts);
}

void TfrmMain::ShowUndoTexts() {
    const TUndoJournal& journal = m_data.Journal();
    Undo1->setText(EntryText(journal.UndoText()));
    Undo1->setEnabled(journal.CanUndo());
    Redo1->setText(EntryText(journal.RedoText()));
    Redo1->setEnabled(journal.CanRedo());
}

void TfrmMain::Undo1Click() {
    QString error;
    Reported(m_data, m_data.Journal().Undo(&error), error);
}

void TfrmMain::Redo1Click() {
    QString error;
    Reported(m_data, m_data.Journal().Redo(&error), error);
}
