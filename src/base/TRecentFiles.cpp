/*
 * Keeps the list as one value in the user's settings; a change reads it, edits it and writes it
 * back whole.
 */
#include "TRecentFiles.h"

#include "UserSettings.h"

#include <QDir>

namespace {

const QString Key = QStringLiteral("RecentFiles");

void Store(const QStringList& files) {
    QSettings settings = UserSettings();
    settings.setValue(Key, files);
    settings.sync();
}

// Two spellings of one file are one entry.
QString Normalised(const QString& path) {
    // "/data/x/../a" becomes "/data/a"; symbolic links and letter case are left as they are.
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

QStringList TRecentFiles::Files() {
    return UserSettings().value(Key).toStringList().mid(0, MaxFiles);
}

void TRecentFiles::Add(const QString& path) {
    const QString file = Normalised(path);
    QStringList files = Files();
    // Removing first moves a file already listed to the top instead of listing it twice.
    files.removeAll(file);
    files.prepend(file);
    Store(files.mid(0, MaxFiles));
}

void TRecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(Normalised(path));
    Store(files);
}
