/*
 * Turns the text a user gives for a server into a TServerAddress, and that into connection
 * settings or a text to show. An address names either a service or a host with its parts, and
 * extra URL parameters travel as key=value options. Values are checked on the way in, because
 * Apply joins the options into one string.
 */
#include "ServerAddress.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A value libpq takes as it is in its key=value form.
bool IsPlainValue(const QString& value) {
    // Spaces, quotes, backslashes, "=" and ";" are refused, as they could end a value or begin
    // another option. An empty value fails too.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:@%+-]+$"));
    return plain.match(value).hasMatch();
}

} // namespace

bool IsServerUri(const QString& text) {
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

QString TServerAddress::Shown() const {
    if (!Service.isEmpty()) {
        return QStringLiteral("service=%1").arg(Service);
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(Host.startsWith(QLatin1Char('/')) ? QString() : Host);
    url.setUserName(User);
    url.setPort(Port);
    url.setPath(QLatin1Char('/') + Database);
    QUrlQuery query;
    // A host that begins with a slash is a socket directory for libpq. It cannot stand in the host
    // part of a URL, so it is written as the parameter host, which ParseServerAddress reads back.
    if (Host.startsWith(QLatin1Char('/'))) {
        query.addQueryItem(QStringLiteral("host"), Host);
    }
    for (const QString& option : Options) {
        query.addQueryItem(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
    }
    url.setQuery(query);
    return url.toString();
}

void TServerAddress::Apply(QSqlDatabase& db) const {
    QStringList options = Options;
    if (!Service.isEmpty()) {
        options.prepend(QStringLiteral("service=%1").arg(Service));
    }
    db.setHostName(Host);
    db.setPort(Port);
    db.setDatabaseName(Database);
    db.setUserName(User);
    db.setPassword(Password);
    // Qt's PostgreSQL driver takes its options separated by semicolons; the service travels among
    // them as it has no setter of its own.
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

// The result is reset first and filled as the text is read, so after false it may be partly filled
// and must not be used.
bool ParseServerAddress(const QString& text, TServerAddress* address, QString* error) {
    *address = TServerAddress{};
    const QString bad = Caption("\"%1\" is neither a postgresql:// address nor the name of a service.",
                                "„%1” nie jest ani adresem postgresql://, ani nazwą usługi.");
    if (!IsServerUri(text)) {
        const QString service =
            text.startsWith(QLatin1String("service=")) ? text.mid(QStringLiteral("service=").size()) : text;
        // A slash or "@" marks a path or part of an address: "home" and "service=home" both give
        // the service home, while "host/home" is refused.
        if (!IsPlainValue(service) || service.contains(QLatin1Char('/')) ||
            service.contains(QLatin1Char('@'))) {
            return Fail(error, bad.arg(text));
        }
        address->Service = service;
        return true;
    }
    const QUrl url(text, QUrl::StrictMode);
    // The address as told back never holds its password.
    QUrl shown = url;
    shown.setPassword(QString());
    if (!url.isValid()) {
        return Fail(error, bad.arg(shown.toString()));
    }
    address->Host = url.host();
    address->Port = url.port();
    address->User = url.userName();
    address->Password = url.password();
    // The path keeps its leading slash: "/home" gives the database home, and no path gives an
    // empty name.
    address->Database = url.path().mid(1);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            address->Host = value;
        } else if (key == QLatin1String("password")) {
            address->Password = value;
        } else if (IsPlainValue(key) && IsPlainValue(value)) {
            address->Options << key + QLatin1Char('=') + value;
        } else {
            // The whole query is dropped from the message, since a password may stand among its
            // parameters.
            return Fail(error, bad.arg(shown.toString(QUrl::RemoveQuery)));
        }
    }
    return true;
}
