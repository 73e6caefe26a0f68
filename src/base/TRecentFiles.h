#pragma once

#include <QStringList>

// The data files opened last, newest first, kept in the user's settings.
class TRecentFiles {
public:
    static constexpr int MaxFiles = 5;

    // The remembered files, newest first.
    static QStringList Files();
    // Puts a file at the top of the list (once), dropping the oldest beyond the maximum.
    static void Add(const QString& path);
    // Forgets a file (one that can no longer be opened).
    static void Remove(const QString& path);
};
