#pragma once

#include <QString>

class QUrl;

// The host (and port, if any) of the search service that the query addresses name. Its value is
// chosen when the program is built, and may be given at start-up (QUILLON_SEARCH_HOST, and the
// command line's --host); tests point it at a service of their own.
extern QString SearchHost;
// The value chosen when the program was built, SearchHost's at start.
extern const QString BuiltInSearchHost;

// Whether Text names a host, with a port or without, and nothing else: a value that SearchHost
// may take, so that the query addresses made with it go to that host.
bool IsSearchHost(const QString& Text);
// The host of Address, and ":PORT" when the address names a port: written as SearchHost is.
QString HostAndPort(const QUrl& Address);

// Sets SearchHost to the value of the environment variable QUILLON_SEARCH_HOST when it is set.
// A value that is no host leaves SearchHost as it is: the answer says why, else it is empty.
QString UseSearchHostOfEnvironment();
