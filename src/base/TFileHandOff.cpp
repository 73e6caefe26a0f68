/*
 * Carries a file path, or a bare request to come forward, from a later copy of the program to the
 * running one over a local socket. There is no framing: Send writes the path as UTF-8 and
 * disconnects, and the listening side reads only at the disconnect, so one connection carries one
 * message. No bytes received means FrontAsked, otherwise FileReceived. With an empty socket name
 * both Listen and Send return false.
 */
#include "TFileHandOff.h"

#include "TSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// Send applies this limit to connecting, writing and disconnecting separately, so one call can
// block for about 15 seconds.
constexpr int WaitMilliseconds = 5000;

} // namespace

QString TFileHandOff::DefaultName() {
    QString folder;
    QString error;
    return TSingleInstance::PrivateFolder(&folder, &error)
               ? QDir(folder).filePath(QStringLiteral("Cibarium.socket"))
               : QString();
}

TFileHandOff::TFileHandOff(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_server(new QLocalServer(this)) {
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // The sender writes the path and closes: the whole path is there once it has gone.
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                const QString file = QString::fromUtf8(socket->readAll());
                socket->deleteLater();
                if (file.isEmpty()) {
                    Q_EMIT FrontAsked();
                } else {
                    Q_EMIT FileReceived(file);
                }
            });
        }
    });
}

bool TFileHandOff::Listen() {
    if (m_name.isEmpty()) {
        return false;
    }
    // Only the copy that holds the lock listens: a socket left behind by a copy that died is stale.
    QLocalServer::removeServer(m_name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(m_name);
}

QString TFileHandOff::ErrorText() const {
    return m_server->errorString();
}

bool TFileHandOff::Send(const QString& file, const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(WaitMilliseconds)) {
        return false;
    }
    socket.write(file.toUtf8());
    // With no file there are no bytes to write and the wait returns false; the zero count still
    // makes this a success, which the request to come forward needs.
    const bool written = socket.waitForBytesWritten(WaitMilliseconds) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(WaitMilliseconds);
    }
    return written;
}
