/*
 * Finds the type of filesystem under a path and whether other computers may share it.
 * FileSystemOfPath asks the installed probe or, without one, SystemProbe, which looks up the
 * nearest existing path in the mount table and turns to statfs when that gives no type. Both ways
 * end in a type name that IsSharedFileSystemType judges. The probe is a single static object that
 * all callers share.
 */
#include "FileSystemKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

#include <algorithm>

namespace {

// The kernel writes a space, tab, line feed and backslash of a path in mountinfo as \040, \011, \012, \134.
QString UnescapeMountField(const QString& field) {
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // An escape needs three characters after the backslash; one cut short or not octal is kept
        // as it stands. In "/mnt/my\040disk" the digits 040 give 32, a blank, and i moves to the
        // last digit, from where the loop steps on to "d".
        if (c == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                text.append(QChar(code));
                i += 3;
                continue;
            }
        }
        text.append(c);
    }
    return text;
}

bool LiesUnder(const QString& path, const QString& mountPoint) {
    if (mountPoint == QLatin1String("/")) {
        return path.startsWith(QLatin1Char('/'));
    }
    // The slash after the mount point is required so that "/mnt/data2" does not lie under
    // "/mnt/data". The index is within the path, because a path that starts with the mount point
    // without being equal to it is longer. The root is handled above since it already ends in its
    // slash.
    return path == mountPoint ||
           (path.startsWith(mountPoint) && path.at(mountPoint.size()) == QLatin1Char('/'));
}

// The folder that exists for a file that may not: the file, else the nearest folder above it that exists.
QString ExistingPath(const QString& path) {
    QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    // Climbs one folder at a time and stops at the root at the latest: for "/srv/share/new/a.db"
    // with only "/srv/share" present, the result is "/srv/share".
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath()) {
        info = QFileInfo(info.absolutePath());
    }
    // Links are resolved because the mount table lists real places: a link in a local folder may
    // lead into a network mount.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

TFileSystem SystemProbe(const QString& path) {
    const QString existing = ExistingPath(path);
    QString type;
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (mountInfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        type = MountTypeOfPath(ParseMountInfo(QString::fromUtf8(mountInfo.readAll())), existing);
    }
    // Also reached when the table was read but no mount in it holds the path. A FUSE mount known
    // only by its number comes out as plain "fuse", without a subtype, and counts as shared.
    if (type.isEmpty()) {
        struct statfs answer = {};
        if (statfs(QFile::encodeName(existing).constData(), &answer) == 0) {
            type = FileSystemTypeOfMagic(static_cast<quint64>(answer.f_type));
        }
    }
    // A type that neither way could find stays empty and counts as not shared.
    return {type, IsSharedFileSystemType(type)};
}

TFileSystemProbe& Probe() {
    static TFileSystemProbe probe;
    return probe;
}

} // namespace

QList<TMountEntry> ParseMountInfo(const QString& text) {
    QList<TMountEntry> mounts;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const QList<QStringView> fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const auto separator = std::find(fields.begin(), fields.end(), QLatin1String("-"));
        // The number of optional fields varies, so the type is found from the dash and not by a
        // fixed position. In "36 35 98:0 / /mnt rw shared:1 - ext4 /dev/sda1 rw" the dash is field
        // 7 and the type field 8. Without a dash the separator is the end of the list, and the
        // third test drops the line.
        if (fields.size() < 5 || separator - fields.begin() < 6 || fields.end() - separator < 2 ||
            !fields.at(4).startsWith(QLatin1Char('/'))) {
            continue;
        }
        // The escapes are undone only after the split; a blank restored earlier would cut the
        // mount point in two.
        mounts.append({UnescapeMountField(fields.at(4).toString()), (separator + 1)->toString()});
    }
    return mounts;
}

QString MountTypeOfPath(const QList<TMountEntry>& mounts, const QString& path) {
    const TMountEntry* holder = nullptr;
    for (const TMountEntry& mount : mounts) {
        // Two mount points of equal length that both hold the path are the same folder, so ">="
        // lets the later mount win, the one that covers the other.
        if (LiesUnder(path, mount.MountPoint) &&
            (holder == nullptr || mount.MountPoint.size() >= holder->MountPoint.size())) {
            holder = &mount;
        }
    }
    return holder == nullptr ? QString() : holder->Type;
}

QString FileSystemTypeOfMagic(quint64 magic) {
    struct Known {
        quint64 Magic;
        const char* Type;
    };
    static constexpr Known known[] = {
        {0x6969, "nfs"},         {0x517B, "smbfs"},      {0xFF534D42, "cifs"},  {0xFE534D42, "smb3"},
        {0x65735546, "fuse"},    {0x01021997, "9p"},     {0x5346414F, "afs"},   {0x6B414653, "afs"},
        {0x00C36400, "ceph"},    {0x0BD00BD0, "lustre"}, {0x73757245, "coda"},  {0x564C, "ncpfs"},
        {0x47504653, "gpfs"},    {0x01161970, "gfs2"},   {0x7461636F, "ocfs2"}, {0x6A656A63, "virtiofs"},
        {0xEF53, "ext4"},        {0x58465342, "xfs"},    {0x9123683E, "btrfs"}, {0x01021994, "tmpfs"},
        {0x794C7630, "overlay"}, {0x2FC12FC1, "zfs"},    {0xF2F52010, "f2fs"},  {0x4D44, "vfat"},
    };
    for (const Known& entry : known) {
        if (entry.Magic == magic) {
            return QLatin1String(entry.Type);
        }
    }
    return {};
}

bool IsSharedFileSystemType(const QString& type) {
    static const QStringList shared = {
        QStringLiteral("nfs"),    QStringLiteral("nfs4"),     QStringLiteral("cifs"),
        QStringLiteral("smb3"),   QStringLiteral("smbfs"),    QStringLiteral("ncpfs"),
        QStringLiteral("9p"),     QStringLiteral("afs"),      QStringLiteral("ceph"),
        QStringLiteral("lustre"), QStringLiteral("coda"),     QStringLiteral("gpfs"),
        QStringLiteral("gfs2"),   QStringLiteral("ocfs2"),    QStringLiteral("glusterfs"),
        QStringLiteral("beegfs"), QStringLiteral("orangefs"), QStringLiteral("virtiofs"),
        QStringLiteral("davfs"),  QStringLiteral("fuse"),
    };
    // Every FUSE mount but one on a local disk (fuseblk: NTFS, exFAT) is a program's view of files that may
    // live anywhere: sshfs, rclone, s3fs, GlusterFS.
    return shared.contains(type) || type.startsWith(QLatin1String("fuse."));
}

TFileSystem FileSystemOfPath(const QString& path) {
    return Probe() ? Probe()(path) : SystemProbe(path);
}

// Handing the returned probe back later restores the earlier state, even when that was the empty
// one.
TFileSystemProbe SetFileSystemProbe(TFileSystemProbe probe) {
    return std::exchange(Probe(), std::move(probe));
}
