#pragma once

#include <QString>

#include "platform/Result.h"

class QUrl;
class TSearchEngine;

// Whether Text names a host, with a port or without, and nothing else: a value that a search
// engine's host may take, so that the query addresses made with it go to that host.
bool IsSearchHost(const QString& Text);
// The host of Address, and ":PORT" when the address names a port: written as an engine's host is.
QString HostAndPort(const QUrl& Address);

// Sets Engine's host to the value of the environment variable QUILLON_SEARCH_HOST when it is set.
// A value that is no host leaves the host as it is, and fails saying why.
TResult<void> UseSearchHostOfEnvironment(TSearchEngine& Engine);
