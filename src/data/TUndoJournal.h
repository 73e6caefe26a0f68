#pragma once

#include "TRowImages.h"

#include <QList>
#include <QObject>
#include <QString>

class TfrmData;

// What a user command did, as the Edit menu names it: "Delete product %1" / "usunięcie produktu %1" with the
// name of what it acted on (%1 left out while there is none); shown in the language loaded when the menu
// shows it.
struct TCommandName {
    TCommandName(const char* english, const char* polish, const QString& subject = QString())
        : English(english), Polish(polish), Subject(subject) {}

    const char* English;
    const char* Polish;
    QString Subject;

    QString Text() const;
};

// The history of the user's last commands on the household's data (the catalogue, the people, the menus),
// for Edit, Undo and Redo. Each command records the rows its writes changed, as they were before and after
// (TRowImages.h); undoing it puts the rows back as they were, redoing it as it left them, each in one write
// transaction that tells the notifier what changed. When another program changed any of those rows since,
// the undo or redo is refused and nothing changes. The history lasts as long as the open file.
class TUndoJournal : public QObject {
    Q_OBJECT
public:
    // How many commands can be undone one after another.
    static constexpr int Depth = 50;

    explicit TUndoJournal(TfrmData& data);

    // A user command begins: the rows changed until it ends are recorded under its name. A command begun
    // within another one is part of it.
    void BeginCommand(const TCommandName& name);
    // Names what the command begun acted on (once it is known).
    void NameSubject(const QString& subject);
    // The command ended: when it changed any row it is the one to undo next, and the commands undone before
    // it can no longer be redone.
    void EndCommand();

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // "Undo Delete product Granola", or "Undo" when there is nothing to undo; the same for Redo.
    QString UndoText() const;
    QString RedoText() const;
    // Undoes the last command done, or redoes the last one undone; false with the reason when it was refused
    // (nothing is changed then).
    [[nodiscard]] bool Undo(QString* error);
    [[nodiscard]] bool Redo(QString* error);

    // Forgets every command (another file is opened, or the file is closed).
    void Clear();

Q_SIGNALS:
    // What can be undone or redone changed.
    void HistoryChanged();

private:
    struct TStep {
        int Id = 0;
        TCommandName Name{"", ""};
    };
    bool Apply(const TStep& step, TImageKind expected, TImageKind target, const QString& menuText,
               QString* error);
    void NoteChanges(const QStringList& tables);
    // Forgets the steps from the index on.
    void DropFrom(int index);

    TfrmData& m_data;
    TRowImages m_images;
    QList<TStep> m_steps; // oldest first
    int m_done = 0;       // the steps done; those after them were undone
    int m_nextId = 1;
    int m_depth = 0; // of the commands begun and not ended
    bool m_recording = false;
    TStep m_open;
};

// Begins a named command for as long as it lives (see TUndoJournal).
class TUndoCommand {
public:
    TUndoCommand(TUndoJournal& journal, const TCommandName& name) : m_journal(journal) {
        m_journal.BeginCommand(name);
    }
    ~TUndoCommand() { m_journal.EndCommand(); }
    TUndoCommand(const TUndoCommand&) = delete;
    TUndoCommand& operator=(const TUndoCommand&) = delete;

    void NameSubject(const QString& subject) { m_journal.NameSubject(subject); }

private:
    TUndoJournal& m_journal;
};
