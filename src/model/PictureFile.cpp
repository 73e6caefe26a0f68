#include "PictureFile.h"

#include "app/Failure.h"
#include "data/dmData.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

const QTemporaryDir& ScratchFolder() {
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("cibarium-XXXXXX")));
    return folder;
}

} // namespace

QString SafeGraphicExt(const QString& graphicExt) {
    const QString afterPoint = graphicExt.mid(graphicExt.lastIndexOf(QLatin1Char('.')) + 1);
    QString safe;
    for (const QChar c : afterPoint) {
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

bool ExtractPicture(const QString& table, const QString& column, int seq, const QString& graphicExt,
                    QString* file) {
    const QString path = ScratchPictureFile(graphicExt);
    if (path.isEmpty() || frmData == nullptr) {
        return false;
    }
    QSqlQuery query(frmData->Database());
    QByteArray bytes;
    if (frmData->OpenQuery(query, QStringLiteral("SELECT %1 FROM %2 WHERE Seq = :seq").arg(column, table),
                           {{QStringLiteral(":seq"), seq}}) &&
        query.next()) {
        bytes = query.value(0).toByteArray();
    }
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        return false;
    }
    *file = path;
    return true;
}

bool ReadPictureFile(const QString& path, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr) {
            *error =
                QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(path, file.errorString());
        }
        return false;
    }
    *bytes = file.readAll();
    return true;
}
