/*
 * Resolves where resources are read and where data files are kept. A folder set through a setter
 * wins; otherwise resources are searched for in an ordered list of folders, and the data folder
 * depends on where the template was found and whether the program folder can be written. The set
 * folders are shared by the whole process and affect only paths asked for afterwards.
 */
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
    // A folder that does not exist yet counts as writable when its parent is, since it can then be
    // created there.
    return QFileInfo(info.absolutePath()).isWritable();
}

// The folders that may hold the resources, in the order they are searched.
QStringList ResourceFolders() {
    if (!ProgramFolderOverride().isEmpty()) {
        return {ProgramFolderOverride()};
    }
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(), QDir::cleanPath(program.filePath(QStringLiteral(CIBARIUM_RELATIVE_DATA_DIR))),
            QStringLiteral(CIBARIUM_DATA_DIR)};
}

} // namespace

namespace Paths {

QString ProgramFolder() {
    const QString& folder = ProgramFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString ResourcePath(const QString& name) {
    const QStringList folders = ResourceFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return QDir(folders.first()).filePath(name);
}

QString DatabaseFolder() {
    if (!DatabaseFolderOverride().isEmpty()) {
        return DatabaseFolderOverride();
    }
    const QString besideProgram = QDir(ProgramFolder()).filePath(QStringLiteral("Database"));
    // A template found in a share folder makes this false, so an installed copy keeps its data in
    // the user's folder even where the program folder is writable.
    const bool besideResources = QFileInfo(TemplateFile()).absoluteDir() == QDir(ProgramFolder());
    if (besideResources && CanWriteInto(besideProgram)) {
        return besideProgram;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Database"));
}

QString TemplateFile(int language) {
    // Where the Polish catalogue is missing, a new file starts from the English one.
    const QString polish = language == 2 ? ResourcePath(QStringLiteral("Template.pl")) : QString();
    // ResourcePath returns a path even when it finds nothing, so a non-empty result does not prove
    // that the file exists.
    return !polish.isEmpty() && QFileInfo::exists(polish) ? polish
                                                          : ResourcePath(QStringLiteral("Template.000"));
}

void SetProgramFolder(const QString& folder) {
    ProgramFolderOverride() = folder;
}

void SetDatabaseFolder(const QString& folder) {
    DatabaseFolderOverride() = folder;
}

} // namespace Paths
