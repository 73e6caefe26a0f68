#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& ProgramFolderOverride() {
    static QString folder;
    return folder;
}

QString& DatabaseFolderOverride() {
    static QString folder;
    return folder;
}

bool CanWriteInto(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists()) {
        return info.isDir() && info.isWritable();
    }
    return QFileInfo(info.absolutePath()).isWritable();
}

} // namespace

namespace Paths {

QString ProgramFolder() {
    const QString& folder = ProgramFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString DatabaseFolder() {
    if (!DatabaseFolderOverride().isEmpty()) {
        return DatabaseFolderOverride();
    }
    const QString besideProgram = QDir(ProgramFolder()).filePath(QStringLiteral("Database"));
    if (CanWriteInto(besideProgram)) {
        return besideProgram;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Database"));
}

QString TemplateFile() {
    return QDir(ProgramFolder()).filePath(QStringLiteral("Template.000"));
}

void SetProgramFolder(const QString& folder) {
    ProgramFolderOverride() = folder;
}

void SetDatabaseFolder(const QString& folder) {
    DatabaseFolderOverride() = folder;
}

} // namespace Paths
