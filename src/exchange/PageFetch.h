#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// How long a fetch may take in all, and how many redirects it follows.
constexpr int FetchTimeoutMs = 20000;
constexpr int MaxFetchRedirects = 5;

// Whether the text is an address the program fetches: http or https with a host. False with a message
// naming what is refused (another scheme such as file:, ftp: or javascript:).
[[nodiscard]] bool CheckWebAddress(const QString& text, QUrl* url, QString* error);

// Fetches one address: http and https only, also on every redirect, TLS verified, at most
// MaxFetchRedirects redirects, at most `maxBytes`, at most FetchTimeoutMs in all. Progress is reported as
// it comes; Cancel stops it. Finished comes once, with the bytes or a message.
class TPageFetcher : public QObject {
    Q_OBJECT

public:
    explicit TPageFetcher(QObject* parent = nullptr);
    ~TPageFetcher() override;

    void Start(const QUrl& url, qint64 maxBytes);
    void Cancel();
    QByteArray Bytes() const { return m_bytes; }
    QUrl Address() const { return m_address; } // where the bytes came from, after redirects
    QString ContentType() const { return m_contentType; }

Q_SIGNALS:
    void Progress(qint64 received, qint64 total);
    void Finished(bool ok, const QString& error);

private:
    void Stop(const QString& error);
    void Done();

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QByteArray m_bytes;
    QUrl m_address;
    QString m_contentType;
    QString m_error;
    qint64 m_maxBytes = 0;
    bool m_finished = true;
};

// Fetches an address and waits for it (for the command-line tool). `progress` may cancel it by returning
// false. False with a message.
[[nodiscard]] bool FetchAddress(const QUrl& url, qint64 maxBytes, QByteArray* bytes, QUrl* address,
                                QString* error, const std::function<bool(qint64, qint64)>& progress = {});

// The address of the recipe's picture, made absolute against the recipe's own address; empty when it is
// not a web address.
QUrl PictureAddress(const QString& picture, const QString& recipeAddress);
// The extension, with its point, of a fetched picture: from its type, else from its address (".jpg" when
// neither tells).
QString PictureExtension(const QUrl& address, const QString& contentType);
