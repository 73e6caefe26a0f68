/*
 * Keeps the steps of finished commands in one list, oldest first, which m_done splits: steps
 * before it can be undone, steps from it on can be redone. BeginCommand starts recording row
 * images under a fresh id, and the outermost EndCommand stops it and appends a step if rows
 * changed. Undo and Redo go through Apply, which swaps one image kind for the other in a
 * transaction, and move m_done by one only after the commit. The images in m_images and the steps
 * share their ids, so both are dropped together.
 */
#include "TUndoJournal.h"

#include "TDataEngine.h"

#include "TChangeNotifier.h"
#include "TTransaction.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "dmData.h"

#include <algorithm>
#include <utility>

// With an empty subject "Delete product %1" becomes "Delete product ", and simplified() takes off
// the space left at the end.
QString TCommandName::Text() const {
    const QString text = Caption(English, Polish);
    return text.contains(QLatin1String("%1")) ? text.arg(Subject).simplified() : text;
}

TUndoJournal::TUndoJournal(TfrmData& data) : m_data(data), m_images(data) {}

void TUndoJournal::BeginCommand(const TCommandName& name) {
    // Only the outermost command opens a step; an inner one just raises the depth, and its name is
    // ignored.
    if (m_depth++ > 0) {
        return;
    }
    // The id is used up even if the command leaves no step, so ids in m_steps rise but may have
    // gaps.
    m_open = TStep{m_nextId++, name};
    QString error;
    // A household on a server keeps no history of commands yet.
    const bool recordable = !m_data.IsConnected() || m_data.Engine().RecordsRowImages();
    // The order matters: Record runs only once Install has succeeded, and a failure of either
    // leaves its reason in error.
    m_recording =
        recordable && m_data.IsConnected() && m_images.Install(&error) && m_images.Record(m_open.Id, &error);
    if (recordable && !m_recording) {
        qCWarning(lcData).noquote() << "What" << name.Text() << "changes cannot be undone:" << error;
    }
}

void TUndoJournal::NameSubject(const QString& subject) {
    if (m_depth > 0) {
        m_open.Name.Subject = subject;
    }
}

void TUndoJournal::EndCommand() {
    // An end without a begin is ignored, and an inner end only lowers the depth (2 to 1 returns
    // here). The exchange clears the flag for the next command.
    if (m_depth == 0 || --m_depth > 0 || !std::exchange(m_recording, false)) {
        return;
    }
    QString error;
    bool changed = false;
    // Id 0 belongs to no step, as ids start at 1, and switches recording off. Compact follows,
    // once the images are complete, and tells whether any row really changed.
    if (!m_images.Record(0, &error) || !m_images.Compact(m_open.Id, &changed, &error)) {
        qCWarning(lcData).noquote() << "What" << m_open.Name.Text() << "changed cannot be undone:" << error;
        // The rows it changed are no longer as the commands undone before it left them.
        DropFrom(m_done);
        // The open step was never appended to m_steps, so DropFrom did not reach its images.
        if (!m_images.Drop(m_open.Id, m_open.Id, &error)) {
            qCWarning(lcData).noquote() << "Forgetting what a command changed:" << error;
        }
        Q_EMIT HistoryChanged();
        return;
    }
    // A command that changed nothing leaves the undone steps ready for Redo.
    if (!changed) {
        return;
    }
    // Undone steps go first, so the new one lands right after the last one done. With 5 steps and
    // m_done 3, steps 3 and 4 are dropped, the new step gets index 3 and m_done becomes 4.
    DropFrom(m_done);
    m_steps.append(m_open);
    // The 51st step pushes out the first, along with its images.
    if (m_steps.size() > Depth) {
        const int oldest = m_steps.takeFirst().Id;
        if (!m_images.Drop(oldest, oldest, &error)) {
            qCWarning(lcData).noquote() << "Forgetting what a command changed:" << error;
        }
    }
    m_done = static_cast<int>(m_steps.size());
    Q_EMIT HistoryChanged();
}

QString TUndoJournal::UndoText() const {
    return CanUndo() ? Caption("Undo %1", "Cofnij %1").arg(m_steps.at(m_done - 1).Name.Text())
                     : Caption("Undo", "Cofnij");
}

QString TUndoJournal::RedoText() const {
    return CanRedo() ? Caption("Redo %1", "Ponów %1").arg(m_steps.at(m_done).Name.Text())
                     : Caption("Redo", "Ponów");
}

bool TUndoJournal::Undo(QString* error) {
    if (!CanUndo()) {
        return Fail(error, Caption("There is nothing to undo.", "Nie ma czego cofnąć."));
    }
    // The rows must still be as the command left them (After) before they are put back (Before);
    // Redo passes the two the other way round.
    if (!Apply(m_steps.at(m_done - 1), TImageKind::After, TImageKind::Before, UndoText(), error)) {
        return false;
    }
    --m_done;
    Q_EMIT HistoryChanged();
    return true;
}

bool TUndoJournal::Redo(QString* error) {
    if (!CanRedo()) {
        return Fail(error, Caption("There is nothing to redo.", "Nie ma czego ponowić."));
    }
    if (!Apply(m_steps.at(m_done), TImageKind::Before, TImageKind::After, RedoText(), error)) {
        return false;
    }
    ++m_done;
    Q_EMIT HistoryChanged();
    return true;
}

bool TUndoJournal::Apply(const TStep& step, TImageKind expected, TImageKind target, const QString& menuText,
                         QString* error) {
    if (m_depth > 0) {
        return Fail(error, Caption("“%1” must wait until the change being made has ended.",
                                   "„%1” musi poczekać, aż skończy się wprowadzana zmiana.")
                               .arg(menuText));
    }
    // Each return before Commit rolls back through the destructor, so a restore that failed or did
    // not match leaves no row changed.
    TTransaction transaction(m_data);
    if (!transaction.IsActive()) {
        return Fail(error, m_data.LastError());
    }
    bool matched = false;
    QStringList tables;
    if (!m_images.Restore(step.Id, expected, target, &matched, &tables, error)) {
        return false;
    }
    // Restore itself succeeded here, but the rows were not in the expected state, which gets its
    // own message.
    if (!matched) {
        return Fail(error,
                    Caption("“%1” cannot be done: what it would change was changed since, by another "
                            "program or by a change that cannot be undone. Nothing was changed.",
                            "Nie można wykonać „%1”: to, co zostałoby zmienione, zmienił od tego czasu "
                            "inny program albo zmiana, której nie można cofnąć. Nic nie zmieniono.")
                        .arg(menuText));
    }
    NoteChanges(tables);
    return transaction.Commit() || Fail(error, m_data.LastError());
}

void TUndoJournal::NoteChanges(const QStringList& tables) {
    TChangeNotifier& changes = m_data.Changes();
    for (const QString& table : tables) {
        if (table == QLatin1String("tblProduct")) {
            changes.NoteProducts();
        } else if (table == QLatin1String("tblRecipe") || table == QLatin1String("tblRecipeProduct")) {
            changes.NoteRecipes();
        } else if (table == QLatin1String("tblPerson")) {
            changes.NotePersons();
        } else if (table == QLatin1String("tblProductTable")) {
            changes.NoteProductTables();
        } else if (table == QLatin1String("tblGroup")) {
            changes.NoteRecipeGroups();
        } else if (table == QLatin1String("tblCalendar") || table == QLatin1String("tblDayCycle")) {
            changes.NoteMenus();
        } else {
            // A table that no page shows by itself: everything may show it.
            changes.NoteOutsideChanges();
        }
    }
}

void TUndoJournal::DropFrom(int index) {
    if (index >= m_steps.size()) {
        return;
    }
    QString error;
    // Ids rise along the list, so the range from this step to the last covers just the steps being
    // erased; ids in the gaps have no step.
    if (!m_images.Drop(m_steps.at(index).Id, m_steps.last().Id, &error)) {
        qCWarning(lcData).noquote() << "Forgetting what undone commands changed:" << error;
    }
    m_steps.erase(m_steps.begin() + index, m_steps.end());
    // Keeps m_done within the shortened list; it stays as it is when index equals m_done.
    m_done = std::min(m_done, index);
}

void TUndoJournal::Clear() {
    m_images.Forget();
    m_steps.clear();
    m_done = 0;
    // If a command is still open, its EndCommand now returns early and adds no step. The depth is
    // kept so that begins and ends still pair up.
    m_recording = false;
    Q_EMIT HistoryChanged();
}
