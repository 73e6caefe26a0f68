/*
 * Lets one copy of the program run at a time by means of a lock file, and finds the private folder
 * that file lies in by default. The constructor settles the path and prepares the lock without
 * taking it; TryAcquire takes it. Both leave their trouble in m_failure, so after TryAcquire has
 * returned false an empty text means that another copy holds the lock.
 */
#include "TSingleInstance.h"

#include "Failure.h"
#include "FileAccess.h"
#include "LanguageTexts.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool TSingleInstance::PrivateFolder(QString* folder, QString* error) {
    QString path = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (path.isEmpty()) {
        path = QDir::temp().filePath(QStringLiteral("cibarium-%1").arg(::getuid()));
    }
    const QByteArray name = QFile::encodeName(path);
    // Making the folder first and accepting EEXIST leaves no gap between looking and making;
    // whatever already stood there is judged by the checks below.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return Fail(error, Caption("The program's private folder \"%1\" cannot be made: %2.",
                                   "Nie można utworzyć prywatnego folderu programu „%1”: %2.")
                               .arg(QDir::toNativeSeparators(path), SystemFailureWords(errno)));
    }
    // Not followed through a link: the folder itself must be the user's.
    struct stat status {};
    // A single permission bit for the group or for others fails the test: mode 0700 passes, 0750
    // does not.
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return Fail(error,
                    Caption("The folder \"%1\" must be a folder of yours that only you may use, and it is "
                            "not; the program does not start on it. Remove it, or make it yours alone "
                            "(chmod 700).",
                            "Folder „%1” musi być Twoim folderem, którego tylko Ty możesz używać, a nie "
                            "jest; program na nim nie startuje. Usuń go albo uczyń wyłącznie swoim "
                            "(chmod 700).")
                        .arg(QDir::toNativeSeparators(path)));
    }
    *folder = path;
    return true;
}

TSingleInstance::TSingleInstance(const QString& lockPath) {
    QString path = lockPath;
    QString folder;
    // When no folder can be had, m_lock stays null and m_failure keeps the reason, which
    // TryAcquire then leaves as it is. A path given by the caller skips the folder checks.
    if (path.isEmpty() && PrivateFolder(&folder, &m_failure)) {
        path = QDir(folder).filePath(QStringLiteral("Cibarium.lock"));
    }
    if (!path.isEmpty()) {
        m_lock = std::make_unique<QLockFile>(path);
        // A lock is never taken from a copy that still runs, however old; the lock of a dead copy is stale.
        m_lock->setStaleLockTime(0);
    }
}

bool TSingleInstance::TryAcquire() {
    if (m_lock == nullptr) {
        return false;
    }
    // Zero means one try without waiting, so a second copy learns at once that it is late.
    if (m_lock->tryLock(0)) {
        m_failure.clear();
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_failure.clear(); // another running copy holds it
    } else {
        m_failure = Caption("The lock file \"%1\" cannot be taken; the program does not start: %2.",
                            "Nie można zająć pliku blokady „%1”; program nie startuje: %2.")
                        .arg(QDir::toNativeSeparators(m_lock->fileName()),
                             m_lock->error() == QLockFile::PermissionError
                                 ? Caption("it belongs to someone else or cannot be written",
                                           "należy do kogoś innego albo nie można go zapisać")
                                 : Caption("the system refused it", "system odmówił"));
    }
    return false;
}
