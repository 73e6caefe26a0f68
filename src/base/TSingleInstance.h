#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program from running: the first copy holds a lock file until it ends.
// A lock left behind by a copy that died is taken over.
class TSingleInstance {
public:
    // The user's own folder for the lock and the hand-off socket: the runtime folder ($XDG_RUNTIME_DIR), else
    // "cibarium-<user id>" in the temporary folder, made with access for the user alone when missing. False,
    // with the reason, when it is not a folder of the user's or others may use it: whoever can write there
    // can keep the program from starting or take the files handed to it.
    [[nodiscard]] static bool PrivateFolder(QString* folder, QString* error);

    // The lock file at the path; by default in the user's private folder.
    explicit TSingleInstance(const QString& lockPath = {});

    // True when this copy now holds the lock; false when another running copy does, or when the lock cannot
    // be taken at all (then FailureText says why).
    bool TryAcquire();
    // Why the lock could not be taken, for the user; empty when another running copy holds it.
    QString FailureText() const { return m_failure; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_failure;
};
