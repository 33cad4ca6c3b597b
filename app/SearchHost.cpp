/*
 * Gives SearchHost its starting value, the host fixed when the program is built.
 */
#include "app/SearchHost.h"

QString SearchHost = QStringLiteral(QUILLON_SEARCH_HOST);
