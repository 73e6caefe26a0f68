#include "TestSupport.h"

#include "app/Paths.h"
#include "data/dmData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

TTestFolder::TTestFolder() {
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    QDir().mkpath(DatabaseFolder());
    Paths::SetDatabaseFolder(DatabaseFolder());
    TfrmData::SaveDatabaseName(QString());
}

TTestFolder::~TTestFolder() {
    Paths::SetDatabaseFolder(QString());
    TfrmData::SaveDatabaseName(QString());
}

QString TTestFolder::DatabaseFolder() const {
    return m_dir.filePath(QStringLiteral("Database"));
}

QString TTestFolder::FilePath(const QString& name) const {
    return m_dir.filePath(name);
}

QString TTestFolder::CopyTemplate(const QString& name) const {
    const QString target = FilePath(name);
    QFile::remove(target);
    if (!QFile::copy(Paths::TemplateFile(), target)) {
        qFatal("Cannot copy %s", qPrintable(Paths::TemplateFile()));
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString TTestFolder::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("Cannot write %s", qPrintable(path));
    }
    return path;
}

bool OpenDataFile(TfrmData& data, const QString& path) {
    TfrmData::SaveDatabaseName(path);
    return data.OpenDatabase();
}

QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
