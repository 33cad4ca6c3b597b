/*
 * Defines the search host, which starts as the built-in value.
 */
#include "google/SearchHost.h"

const QString BuiltInSearchHost = QStringLiteral(QUILLON_SEARCH_HOST);
QString SearchHost = BuiltInSearchHost;
