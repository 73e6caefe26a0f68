#include "TSingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString TSingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return QDir(folder).filePath(QStringLiteral("Cibarium.lock"));
}

TSingleInstance::TSingleInstance(const QString& lockPath) : m_lock(lockPath) {
    // A lock is never taken from a copy that still runs, however old; the lock of a dead copy is stale.
    m_lock.setStaleLockTime(0);
}

bool TSingleInstance::TryAcquire() {
    return m_lock.tryLock(0);
}
