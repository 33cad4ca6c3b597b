#pragma once

#include <QString>
#include <QStringList>

// The browser program that searches, and how it is started.
struct TBrowserProgram {
  QString Path;   // the program to start; empty when there is none
  QString Fault;  // why there is none, as the user is told
};

// The program named by the environment variable QUILLON_BROWSER (any Chromium-based browser), else
// the first of chromium, chromium-browser and microsoft-edge found on the PATH.
TBrowserProgram FindBrowserProgram();

// The arguments of a headless browser driven over its DevTools pipe, with its user data in
// ProfileFolder.
QStringList BrowserArguments(const QString& ProfileFolder);
