/*
 * Checks and applies a search host written as text. IsSearchHost wraps the text in an address,
 * parses it strictly, and accepts it only when HostAndPort gives the text back from the parse.
 * UseSearchHostOfEnvironment runs that check on the environment variable before it sets the
 * engine's host.
 */
#include "search/HostName.h"

#include <QUrl>

#include "search/SearchEngine.h"

bool IsSearchHost(const QString& Text) {
  const QUrl Address(QStringLiteral("http://") + Text + QStringLiteral("/search"),
                     QUrl::StrictMode);
  if (!Address.isValid() || Address.host().isEmpty() || !Address.userInfo().isEmpty() ||
      Address.path() != QLatin1String("/search") || Address.hasQuery() || Address.hasFragment())
    return false;
  // The parsed host and port must give back the text itself, case aside, so any text that the
  // parse changes or drops is refused.
  return HostAndPort(Address).compare(Text, Qt::CaseInsensitive) == 0;
}

QString HostAndPort(const QUrl& Address) {
  if (Address.port() < 0) return Address.host();
  return Address.host() + u':' + QString::number(Address.port());
}

TResult<void> UseSearchHostOfEnvironment(TSearchEngine& Engine) {
  if (!qEnvironmentVariableIsSet("QUILLON_SEARCH_HOST")) return {};
  const QString Host = qEnvironmentVariable("QUILLON_SEARCH_HOST");
  if (!IsSearchHost(Host))
    return TFailure{
        QStringLiteral("QUILLON_SEARCH_HOST is \"%1\", which names no host (HOST or HOST:PORT).")
            .arg(Host)};
  Engine.SetHost(Host);
  return {};
}
