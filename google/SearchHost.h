#pragma once

#include <QString>

// The host (and port, if any) of Google that the query addresses name. Its value is chosen when
// the program is built, and may be given at start-up (QUILLON_SEARCH_HOST, and the command
// line's --host); tests point it at a service of their own.
extern QString SearchHost;
// The value chosen when the program was built, SearchHost's at start.
extern const QString BuiltInSearchHost;
