#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

// The path of the browser program that searches: the program named by the environment variable
// QUILLON_BROWSER (any Chromium-based browser), else the first of chromium, chromium-browser and
// microsoft-edge found on the PATH. When there is none, the failure tells
// the user how to install one.
TResult<QString> FindBrowserProgram();

// The arguments of a headless browser driven over its DevTools pipe, with its user data in
// ProfileFolder.
QStringList BrowserArguments(const QString& ProfileFolder);
