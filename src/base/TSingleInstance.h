#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from running: the first copy holds a lock file until it ends.
// A lock left behind by a copy that died is taken over.
class TSingleInstance {
public:
    // The lock file in the user's runtime folder.
    static QString DefaultLockPath();

    explicit TSingleInstance(const QString& lockPath = DefaultLockPath());

    // True when this copy now holds the lock; false when another running copy does.
    bool TryAcquire();

private:
    QLockFile m_lock;
};
