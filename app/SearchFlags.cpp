/*
 * Defines two global flags, both false at start, that the search run and window set.
 */
#include "app/SearchFlags.h"

bool StopRequested = false;
bool NavigationDone = false;
