#pragma once

#include <QString>
#include <QTemporaryDir>

class TfrmData;

// A private folder for one test case: the Database folder points into it, the user's settings are the
// test settings, and the C locale is the default.
class TTestFolder {
public:
    TTestFolder();
    ~TTestFolder();

    QString Path() const { return m_dir.path(); }
    QString DatabaseFolder() const;
    QString FilePath(const QString& name) const;
    // A copy of the built template under the given name (in the test folder, not the Database folder).
    QString CopyTemplate(const QString& name) const;
    // Writes raw bytes to a file of the test folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// Opens a data file through the stored path, as the program does at start-up.
bool OpenDataFile(TfrmData& data, const QString& path);

// The SHA-256 of a file's bytes (to show that a file was not written).
QByteArray FileHash(const QString& path);
