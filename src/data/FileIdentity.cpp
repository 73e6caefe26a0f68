/*
 * Turns a path into device and inode numbers with stat; two unknown identities compare equal, so
 * Known matters.
 */
#include "FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

TFileIdentity IdentityOf(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino), true};
}
