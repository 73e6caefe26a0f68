/*
 * Carries picture bytes between rows of the data file and files on disk. On the way out,
 * ExtractPicture asks for a scratch path, reads the column and writes its bytes there; on the way
 * in, ReadPictureFile checks the size before it opens the file and again after reading. The
 * scratch path depends on the extension alone, so extracting a second picture with the same
 * extension replaces the first.
 */
#include "PictureFile.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/dmData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int TooLargeText = 441;

bool RefuseLargePicture(const QString& path, QString* error) {
    return Fail(
        error,
        LanguageText(TooLargeText).arg(QFileInfo(path).fileName()).arg(MaxPictureFileBytes / (1024 * 1024)));
}

// The folder is made on the first call and shared by later ones; QTemporaryDir deletes it with its
// contents when the static is destroyed at program exit.
const QTemporaryDir& ScratchFolder() {
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("cibarium-XXXXXX")));
    return folder;
}

} // namespace

QString SafeGraphicExt(const QString& graphicExt) {
    // Without a point lastIndexOf gives -1, so mid(0) keeps the whole text: "jpg" and "photo.jpg"
    // both end as ".jpg".
    const QString afterPoint = graphicExt.mid(graphicExt.lastIndexOf(QLatin1Char('.')) + 1);
    QString safe;
    for (const QChar c : afterPoint) {
        // Other characters, such as path separators, are skipped rather than ending the scan, and
        // "jpeg2" is cut to ".jpeg".
        if (safe.size() < 4 && c.isLetterOrNumber() && c.unicode() < 128) {
            safe.append(c);
        }
    }
    return safe.isEmpty() ? QString() : QLatin1Char('.') + safe;
}

QString ScratchPictureFile(const QString& graphicExt) {
    if (!ScratchFolder().isValid()) {
        return {};
    }
    return ScratchFolder().filePath(QStringLiteral("img") + SafeGraphicExt(graphicExt));
}

bool ExtractPicture(TfrmData& data, const QString& table, const QString& column, int seq,
                    const QString& graphicExt, QString* file) {
    const QString path = ScratchPictureFile(graphicExt);
    if (path.isEmpty()) {
        return false;
    }
    QSqlQuery query(data.Database());
    QByteArray bytes;
    if (data.OpenQuery(query, QStringLiteral("SELECT %1 FROM %2 WHERE Seq = :seq").arg(column, table),
                       {{QStringLiteral(":seq"), seq}}) &&
        query.next()) {
        bytes = query.value(0).toByteArray();
    }
    QFile::remove(path);
    QFile out(path);
    // *file is set only after this check, so on failure the caller's path stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        return false;
    }
    *file = path;
    return true;
}

bool CheckPictureFileSize(const QString& path, QString* error) {
    // A file of exactly the limit passes. A missing file has size 0 and passes too;
    // ReadPictureFile then reports it when opening fails.
    return QFileInfo(path).size() <= MaxPictureFileBytes || RefuseLargePicture(path, error);
}

bool ReadPictureFile(const QString& path, QByteArray* bytes, QString* error) {
    if (!CheckPictureFileSize(path, error)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(
            error,
            QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    }
    // The file may have grown since it was chosen: no more than the limit is taken in.
    QByteArray read = file.read(MaxPictureFileBytes + 1);
    // The one byte asked for beyond the limit tells a file that is too long from one that just
    // fits.
    if (read.size() > MaxPictureFileBytes) {
        return RefuseLargePicture(path, error);
    }
    *bytes = std::move(read);
    return true;
}
