#pragma once

#include <QString>

// The address as the site list keeps it: the typed text up to and including its last "/", or the
// whole text followed by "/" when that last "/" is one of its scheme's ("http://" or "https://")
// or the one directly behind them.
QString SiteAddress(const QString& Typed);
// Whether the dialog takes Typed as a site's address: it begins with "http://" or "https://" and
// holds a ".".
bool IsSiteAddress(const QString& Typed);
