#pragma once

#include <QString>

// Which file a path names: its device and inode, which stay with the file when it is renamed and differ for
// a file put in its place.
struct TFileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    bool Known = false; // false when the path named no file

    bool operator==(const TFileIdentity& other) const = default;
};

// The identity of the file that the path names now (symbolic links followed).
TFileIdentity IdentityOf(const QString& path);
