#pragma once

#include <QList>
#include <QString>

#include <functional>

// What kind of filesystem a path lies on. A database engine that locks its file locally cannot keep two
// computers from writing the same file at once on a filesystem that another computer also mounts: NFS,
// SMB/CIFS, FUSE mounts such as sshfs, 9p, AFS, Ceph, Lustre and the like. Local ones (ext4, xfs, btrfs,
// tmpfs, overlay ...) are safe.

struct TFileSystem {
    QString Type;        // as the kernel names it ("nfs4", "fuse.sshfs", "ext4"); empty when unknown
    bool Shared = false; // lies on a network or FUSE filesystem
};

// One line of /proc/self/mountinfo: where a filesystem is mounted and of what type.
struct TMountEntry {
    QString MountPoint; // absolute, with the kernel's escapes (\040 for a space ...) undone
    QString Type;       // with the subtype of a FUSE mount ("fuse.sshfs")
};

// The mounts that a mountinfo text lists, in its order (later mounts stack over earlier ones); lines that do
// not have the form are passed over.
QList<TMountEntry> ParseMountInfo(const QString& text);
// The filesystem type of the mount that holds an absolute path (the deepest mount point above it, the latest
// of those mounted there); empty when none does.
QString MountTypeOfPath(const QList<TMountEntry>& mounts, const QString& path);
// The filesystem type that statfs' f_type number stands for; empty for one not known here.
QString FileSystemTypeOfMagic(quint64 magic);
// Whether files of that filesystem type may be shared with another computer.
bool IsSharedFileSystemType(const QString& type);

// The filesystem of a file (of its folder when the file does not exist yet), through the probe installed
// (by default the mount table of this process, or statfs when that cannot be read).
TFileSystem FileSystemOfPath(const QString& path);

// Replaces the probe (tests answer for their own files); returns the previous one. An empty probe restores
// the default.
using TFileSystemProbe = std::function<TFileSystem(const QString& path)>;
TFileSystemProbe SetFileSystemProbe(TFileSystemProbe probe);
