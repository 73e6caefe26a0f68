/*
 * Downloads one web address into memory under a size cap, a time limit and an http/https rule.
 * Start resets the state and sends the request; the reply's signals fill m_bytes or call Stop, and
 * the end of the reply runs Done, which settles m_error and emits Finished. m_finished closes the
 * fetch, so a timeout, cancel or oversize that comes later has no effect. FetchAddress wraps the
 * same path in a local event loop for callers that wait. The remaining functions check a typed
 * address before a fetch and work out a picture's address and extension.
 */
#include "PageFetch.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace {

bool IsWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString SchemeRefusal(const QUrl& url) {
    // Without a scheme there is nothing to name, so the first 40 characters of the address are
    // shown instead; otherwise "file:" or the like.
    return Caption("Only web addresses (http or https) are fetched, not \"%1\".",
                   "Pobierane są tylko adresy internetowe (http lub https), nie „%1”.")
        .arg(url.scheme().isEmpty() ? url.toString().left(40) : url.scheme() + QLatin1Char(':'));
}

QString TooLargeText(qint64 maxBytes) {
    return Caption("What the server sends is larger than %1 MB; it was not kept.",
                   "To, co przysyła serwer, jest większe niż %1 MB; nie zostało zachowane.")
        .arg(maxBytes / (1024 * 1024));
}

QString TooManyRedirectsText() {
    return Caption("The server sent more than %1 redirects.", "Serwer przekierował ponad %1 razy.")
        .arg(MaxFetchRedirects);
}

} // namespace

bool CheckWebAddress(const QString& text, QUrl* url, QString* error) {
    const QUrl address = QUrl::fromUserInput(text.trimmed());
    // The text as typed tells whether it has a scheme. A bare host name has none, so the completed
    // address is used; a typed "file:" keeps its scheme and is refused below.
    const QUrl given(text.trimmed());
    // A scheme the user typed stands, even one fromUserInput would turn into a file.
    const QUrl checked = given.scheme().isEmpty() ? address : given;
    if (!checked.isValid() || !IsWebScheme(checked)) {
        return Fail(error, SchemeRefusal(checked));
    }
    // Only http and https get this far, so a refused scheme is told as such and not as a missing
    // server.
    if (checked.host().isEmpty()) {
        return Fail(error, Caption("The address names no server.", "Adres nie podaje serwera."));
    }
    *url = checked;
    return true;
}

TPageFetcher::TPageFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    // Started once per fetch and not restarted as data arrives, so a server that sends a few bytes
    // at a time is still cut off after 20000 ms, told as 20 seconds.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        Stop(Caption("The server did not send the page within %1 seconds.",
                     "Serwer nie przysłał strony w ciągu %1 sekund.")
                 .arg(FetchTimeoutMs / 1000));
    });
}

TPageFetcher::~TPageFetcher() {
    // Done lets go of the reply, so one still held here is running. Aborting it makes Done run
    // now, while the members still exist.
    if (m_reply != nullptr) {
        m_reply->abort();
    }
}

// Call it only when no fetch is running: m_reply is replaced here, and the signals of an earlier
// reply would go on changing the same members. After Finished the object can be used again.
void TPageFetcher::Start(const QUrl& url, qint64 maxBytes) {
    m_bytes.clear();
    m_error.clear();
    m_contentType.clear();
    m_address = url;
    m_maxBytes = maxBytes;
    m_finished = false;
    // m_finished is already false, which lets the delayed Stop through; with no reply to abort,
    // Stop goes straight to Done.
    if (!IsWebScheme(url)) {
        // Reported from the event loop, as every other end is.
        QTimer::singleShot(0, this, [this, url] { Stop(SchemeRefusal(url)); });
        return;
    }
    QNetworkRequest request(url);
    // Redirects are followed by the network module (never from https to http), each checked here first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxFetchRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Cibarium/" CIBARIUM_VERSION));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    m_reply = m_network->get(request);
    m_timer.start(FetchTimeoutMs);
    // Each redirect overwrites the address, so Address() names the last place the fetch was sent
    // to.
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) { m_address = target; });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A redirect elsewhere than to the web, which the network module refuses to follow, is told in
        // these words.
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Resolved against the current address, so a relative target such as "/new" takes over its
        // scheme and passes the check.
        const QUrl target = m_reply->url().resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
        if (status >= 300 && status < 400 && m_reply->hasRawHeader("Location") && !IsWebScheme(target)) {
            // Only the text is set here. The network module ends the reply itself, and Done keeps
            // a message that is already there.
            m_error = SchemeRefusal(target);
            return;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // An announced size over the limit ends the fetch before the body is taken in; a reply
        // without a length is caught by the count in readyRead.
        if (length.isValid() && length.toLongLong() > m_maxBytes) {
            Stop(TooLargeText(m_maxBytes));
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_bytes += m_reply->readAll();
        // Counts what has really arrived, so the limit holds also when the announced length is
        // absent or too small.
        if (m_bytes.size() > m_maxBytes) {
            Stop(TooLargeText(m_maxBytes));
        }
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64 total) { Q_EMIT Progress(received, total); });
    connect(m_reply, &QNetworkReply::finished, this, &TPageFetcher::Done);
}

void TPageFetcher::Cancel() {
    Stop(Caption("The fetch was cancelled.", "Pobieranie przerwano."));
}

void TPageFetcher::Stop(const QString& error) {
    // Also true before the first Start, so Cancel on an idle fetcher emits nothing.
    if (m_finished) {
        return;
    }
    // Must come before abort(), which runs Done at once; set later, the user would read the
    // network module's words for an aborted reply.
    m_error = error;
    if (m_reply != nullptr) {
        m_reply->abort(); // finishes the reply, which ends the fetch with the message
        return;
    }
    Done();
}

void TPageFetcher::Done() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_timer.stop();
    if (m_reply != nullptr) {
        // A message from Stop or from the redirect check tells the real cause, so the reply's own
        // error counts only when there is none.
        if (m_error.isEmpty() && m_reply->error() != QNetworkReply::NoError) {
            m_error = m_reply->error() == QNetworkReply::TooManyRedirectsError
                          ? TooManyRedirectsText()
                          : Caption("The page could not be fetched: %1", "Nie udało się pobrać strony: %1")
                                .arg(m_reply->errorString());
        }
        if (m_error.isEmpty()) {
            // Takes what came after the last readyRead, which is why the size is checked once
            // more.
            m_bytes += m_reply->readAll();
            m_contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toString();
            if (m_bytes.size() > m_maxBytes) {
                m_error = TooLargeText(m_maxBytes);
            }
        }
        // Done usually runs inside a signal of this reply, so the reply must outlive the call and
        // is deleted later from the event loop.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (!m_error.isEmpty()) {
        // A failed fetch hands out no partial page.
        m_bytes.clear();
        qCWarning(lcExchange) << "Fetching" << m_address.toDisplayString() << "failed:" << m_error;
    }
    // Comes last, with the reply released and the state settled, so a slot may read the bytes or
    // call Start again.
    Q_EMIT Finished(m_error.isEmpty(), m_error);
}

bool FetchAddress(const QUrl& url, qint64 maxBytes, QByteArray* bytes, QUrl* address, QString* error,
                  const std::function<bool(qint64, qint64)>& progress) {
    TPageFetcher fetcher;
    QEventLoop loop;
    bool ok = false;
    QString message;
    QObject::connect(&fetcher, &TPageFetcher::Finished, &loop, [&](bool done, const QString& why) {
        ok = done;
        message = why;
        loop.quit();
    });
    if (progress) {
        // A refusal from the callback becomes a Cancel, which comes back through Finished as a
        // failure and ends the loop like any other end.
        QObject::connect(&fetcher, &TPageFetcher::Progress, &loop, [&](qint64 received, qint64 total) {
            if (!progress(received, total)) {
                fetcher.Cancel();
            }
        });
    }
    // Start does not emit Finished itself, even for a refused scheme. If it did, quit() would come
    // before exec() and the loop would wait for ever.
    fetcher.Start(url, maxBytes);
    loop.exec();
    if (!ok) {
        return Fail(error, message);
    }
    *bytes = fetcher.Bytes();
    *address = fetcher.Address();
    return true;
}

QUrl PictureAddress(const QString& picture, const QString& recipeAddress) {
    // For a recipe at "/recipes/soup", "../img/a.jpg" becomes "/img/a.jpg" on the same server.
    // With no recipe address a relative picture has no scheme and gives an empty result.
    const QUrl address = QUrl(recipeAddress).resolved(QUrl(picture.trimmed()));
    return IsWebScheme(address) && !address.host().isEmpty() ? address : QUrl();
}

QString PictureExtension(const QUrl& address, const QString& contentType) {
    // Drops parameters after the type: "image/png; q=1" is read as "image/png".
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type == QLatin1String("image/png")) {
        return QStringLiteral(".png");
    }
    if (type == QLatin1String("image/gif")) {
        return QStringLiteral(".gif");
    }
    if (type == QLatin1String("image/webp")) {
        return QStringLiteral(".webp");
    }
    if (type == QLatin1String("image/jpeg")) {
        return QStringLiteral(".jpg");
    }
    // "photo.JPEG" gives ".jpeg", while the five letters of "photo.large" are too long and give
    // ".jpg". For a name without a point section() returns the whole name, hence the separate test
    // for one.
    const QString suffix = address.fileName().section(QLatin1Char('.'), -1).toLower();
    return address.fileName().contains(QLatin1Char('.')) && suffix.size() <= 4 ? QLatin1Char('.') + suffix
                                                                               : QStringLiteral(".jpg");
}
