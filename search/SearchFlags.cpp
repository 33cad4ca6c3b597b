/*
 * Defines the two run flags, both starting cleared.
 */
#include "search/SearchFlags.h"

bool StopRequested = false;
bool NavigationDone = false;
