#include "platform/BrowserProgram.h"

#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// How long the browser may take to tell its version.
constexpr int VersionLimitMs = 2'000;

TBrowserVersion ToldVersion(const QString& Program) {
  QProcess Asked;
  Asked.setProcessChannelMode(QProcess::MergedChannels);
  Asked.start(Program, {QStringLiteral("--version")});
  if (!Asked.waitForFinished(VersionLimitMs)) {
    Asked.kill();
    Asked.waitForFinished();
    return {};
  }
  // As in "Chromium 156.0.8078.149" or "Microsoft Edge 120.0.2210.91".
  static const QRegularExpression Version(QStringLiteral(R"(\b\d+\.\d+\.\d+\.\d+\b)"));
  const QString Told = QString::fromLocal8Bit(Asked.readAll());
  return {Version.match(Told).captured(), Told.contains(QStringLiteral("Edge"))};
}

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

int TBrowserVersion::Major() const { return Full.section(u'.', 0, 0).toInt(); }

TBrowserVersion BrowserVersion(const QString& Program) {
  static QHash<QString, TBrowserVersion> Known;
  const QFileInfo File(Program);
  const QString Key = QStringLiteral("%1|%2|%3")
                          .arg(File.canonicalFilePath(), QString::number(File.size()),
                               QString::number(File.lastModified().toMSecsSinceEpoch()));
  if (const auto Found = Known.constFind(Key); Found != Known.cend()) return *Found;
  return *Known.insert(Key, ToldVersion(Program));
}

// Chromium gives every Linux machine the same platform in its user agent, and a version of which
// only the major number is not zero.
QString WindowedUserAgent(const TBrowserVersion& Version) {
  if (Version.Major() <= 0) return {};
  QString Agent = QStringLiteral(
                      "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/%1.0.0.0 Safari/537.36")
                      .arg(Version.Major());
  if (Version.Edge) Agent += QStringLiteral(" Edg/%1.0.0.0").arg(Version.Major());
  return Agent;
}

QStringList BrowserArguments(const QString& ProfileFolder, const QString& UserAgent) {
  QStringList Arguments{
      // The browser itself without a window on the screen, not the older headless shell that
      // "--headless" alone starts in some versions.
      QStringLiteral("--headless=new"),
      QStringLiteral("--remote-debugging-pipe"),
      QStringLiteral("--user-data-dir=") + ProfileFolder,
      // A desktop browser's window, for the layout of the pages, on a common desktop screen that
      // holds it (headless, the screen would be smaller than the window).
      QStringLiteral("--window-size=1280,960"),
      QStringLiteral("--screen-info={1920x1080}"),
      // The browser does no work of its own beside the search: no first-run pages, updates,
      // sync or background requests, no keyring prompt in the middle of a scheduled run.
      QStringLiteral("--no-first-run"),
      QStringLiteral("--no-default-browser-check"),
      QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),
      QStringLiteral("--disable-sync"),
      QStringLiteral("--password-store=basic"),
      // Nor does it keep what only a person at its window would use: the address bar's popups,
      // which its window loads ahead as pages of their own (about 50 MB and half a second of CPU
      // at each start), and a spare page process for the next site typed in. No page sees either.
      QStringLiteral("--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,"
                     "SpareRendererForSitePerProcess"),
  };
  // The user agent of the pages and of the workers, which no DevTools session reaches before
  // they run.
  if (!UserAgent.isEmpty()) Arguments << QStringLiteral("--user-agent=") + UserAgent;
  // The browser refuses to run as root with its sandbox on.
  if (::geteuid() == 0) Arguments << QStringLiteral("--no-sandbox");
  Arguments << QStringLiteral("about:blank");
  return Arguments;
}
