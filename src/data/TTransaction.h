#pragma once

class TfrmData;

// What a transaction is for: a change (it takes the write lock at once) or one consistent view of the data
// for a reader (a file that may not be changed may still be read so).
enum class TTransactionKind { Write, Read };

// Runs the statements of one user command as a whole: begun by the constructor, rolled back by the
// destructor unless Commit succeeded. Guards may nest; only the outermost one talks to the database, and
// an inner guard that is not committed makes the whole transaction roll back.
class TTransaction {
public:
    explicit TTransaction(TfrmData& data, TTransactionKind kind = TTransactionKind::Write);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // True when the transaction began (or joins one that did).
    bool IsActive() const { return m_active; }
    // Commits the work; false when it could not be committed (then everything is rolled back).
    [[nodiscard]] bool Commit();

private:
    TfrmData& m_data;
    bool m_active = false;
    bool m_finished = false;
};
