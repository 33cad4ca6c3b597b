#pragma once

#include <QString>
#include <QStringList>

#include "platform/Result.h"

// The path of the browser program that searches: the program named by the environment variable
// QUILLON_BROWSER (any Chromium-based browser), else the first of chromium, chromium-browser and
// microsoft-edge found on the PATH. When there is none, the failure tells
// the user how to install one.
TResult<QString> FindBrowserProgram();

// The version of a browser program, as it tells it: "156.0.8078.149", and whether it is
// Microsoft Edge; none (empty) when it does not tell.
struct TBrowserVersion {
  QString Full;
  bool Edge = false;
  int Major() const;
};
// The version that Program tells (Program --version) within two seconds. Each program (by its
// path, size and time of change) is asked once in a process.
TBrowserVersion BrowserVersion(const QString& Program);
// The user agent that a browser of Version gives its pages when it runs with a window:
// "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0
// Safari/537.36", with Edge's own token for Microsoft Edge; empty for no version.
QString WindowedUserAgent(const TBrowserVersion& Version);

// The arguments of a headless browser driven over its DevTools pipe, with its user data in
// ProfileFolder, and UserAgent (unless empty) as the user agent of all it runs, its workers too.
QStringList BrowserArguments(const QString& ProfileFolder, const QString& UserAgent);
