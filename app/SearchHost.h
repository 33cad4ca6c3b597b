#pragma once

#include <QString>

// The host (and port, if any) of the search service that the query addresses name. Its value is
// chosen when the program is built; tests point it at a service of their own.
extern QString SearchHost;
