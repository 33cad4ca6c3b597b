#include "platform/BrowserProgram.h"

#include <unistd.h>

#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString InstallHint = QStringLiteral(
    "Install Chromium (on Debian: apt-get install chromium), or name a Chromium-based browser "
    "in the environment variable QUILLON_BROWSER.");
}  // namespace

TResult<QString> FindBrowserProgram() {
  if (const QString Named = qEnvironmentVariable("QUILLON_BROWSER"); !Named.isEmpty()) {
    const QString Path = QFileInfo(Named).isAbsolute() || Named.contains(u'/')
                             ? Named
                             : QStandardPaths::findExecutable(Named);
    if (!Path.isEmpty() && QFileInfo(Path).isExecutable()) return Path;
    return TFailure{
        QStringLiteral("The browser \"%1\" named by QUILLON_BROWSER cannot be found or run. ")
            .arg(Named) +
        InstallHint};
  }
  for (const char* Name : {"chromium", "chromium-browser", "microsoft-edge"}) {
    if (QString Path = QStandardPaths::findExecutable(QLatin1String(Name)); !Path.isEmpty())
      return Path;
  }
  return TFailure{
      QStringLiteral("Quillon searches with a Chromium-based browser, and none is installed. ") +
      InstallHint};
}

QStringList BrowserArguments(const QString& ProfileFolder) {
  QStringList Arguments{
      // The browser itself without a window on the screen, not the older headless shell that
      // "--headless" alone starts in some versions.
      QStringLiteral("--headless=new"),
      QStringLiteral("--remote-debugging-pipe"),
      QStringLiteral("--user-data-dir=") + ProfileFolder,
      // A desktop browser's window, for the layout of the pages.
      QStringLiteral("--window-size=1280,960"),
      // The browser does no work of its own beside the search: no first-run pages, updates,
      // sync or background requests, no keyring prompt in the middle of a scheduled run.
      QStringLiteral("--no-first-run"),
      QStringLiteral("--no-default-browser-check"),
      QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),
      QStringLiteral("--disable-sync"),
      QStringLiteral("--password-store=basic"),
  };
  // The browser refuses to run as root with its sandbox on.
  if (::geteuid() == 0) Arguments << QStringLiteral("--no-sandbox");
  Arguments << QStringLiteral("about:blank");
  return Arguments;
}
