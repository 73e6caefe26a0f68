#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Hands a file named on the command line of a copy that may not run (another copy runs already) to the copy
// that runs, through a local socket in the user's runtime folder; a copy started without a file asks the
// running copy to come to the front instead.
class TFileHandOff : public QObject {
    Q_OBJECT
public:
    // The socket beside the single-copy lock, in the user's private folder; empty when there is none.
    static QString DefaultName();

    explicit TFileHandOff(const QString& name = DefaultName(), QObject* parent = nullptr);

    // The running copy: takes files from later copies from now on. False when the socket cannot be made.
    bool Listen();
    // Why the socket could not be made.
    QString ErrorText() const;
    // A later copy: hands the file over, or with no file asks the running copy to come forward; false when
    // no running copy took it.
    static bool Send(const QString& file, const QString& name = DefaultName());

Q_SIGNALS:
    void FileReceived(const QString& file);
    // A later copy was started without a file.
    void FrontAsked();

private:
    QString m_name;
    QLocalServer* m_server;
};
