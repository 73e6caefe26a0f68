#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class TfrmData;

// What became of stored rows since they were read.
enum class TStoredState {
    AsRead,  // as they were read (or not compared)
    Changed, // another program changed them
    Deleted, // another program deleted the object's own row
};

// The stored rows that an editor changes, as they were when it read them, so that its save can tell whether
// another program wrote them in the meantime. One statement reads the object's own row (its absence means
// the object was deleted), others the rows that belong to it; each reads in a fixed order.
class TRowSnapshot {
public:
    struct TRead {
        QString Sql;
        QVariantMap Params;
    };

    // A snapshot that compares nothing: every save goes ahead.
    TRowSnapshot() = default;
    // Rows of the data file that `data` has open. `own` with no statement: the rows have no own row that
    // could be deleted.
    TRowSnapshot(TfrmData& data, TRead own, QList<TRead> parts);
    // The row of a table by its key, with the rows that belong to it.
    static TRowSnapshot OfRow(TfrmData& data, const QString& table, int seq, QList<TRead> parts = {});

    // Reads the rows as they are now. When they cannot be read the snapshot compares nothing.
    void Take();
    // Compares nothing any more (the object is to be stored as a new one).
    void Clear();

    // For a save, inside its transaction and before it writes: true when the rows are still as read (or
    // nothing is compared). Otherwise false with a message, and Found() says what became of them.
    [[nodiscard]] bool StillAsRead(QString* error);
    TStoredState Found() const { return m_found; }

private:
    // The rows of every statement; false when one could not be read.
    bool Read(QList<QList<QVariantList>>* rows) const;

    TfrmData* m_data = nullptr; // none for a snapshot that compares nothing
    QList<TRead> m_reads;       // the own row's first, when there is one
    bool m_hasOwnRow = false;
    bool m_taken = false;
    QList<QList<QVariantList>> m_rows;
    TStoredState m_found = TStoredState::AsRead;
};
