#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/PageSource.h"

// Follows the navigations of a page's main frame through the DevTools events of the page's
// session, and tells how each ended, once. A navigation is the loader that the browser's answer
// to Page.navigate names: the documents the frame requests before that answer are kept, and the
// navigation's is taken from them; what the browser says later of an older load (one stopped,
// replaced, or not the navigation's) is no part of it. A navigation the page starts itself (a
// click, a form, a redirect by script) follows the one in hand and is reported as it would be.
// A load that was stopped, or that a newer navigation replaced, is not reported.
class TNavigationWatcher {
 public:
  // Told is called with each navigation's end, while an event or an answer is handled.
  explicit TNavigationWatcher(std::function<void(const TNavigationResult&)> Told);

  // The browser has started anew with MainFrame as its page's main frame: nothing of the
  // browser before counts.
  void Restart(const QString& MainFrame);
  // A navigation is about to be sent: nothing said of an older one counts from now on. The
  // ticket names it in the browser's answer.
  quint64 Begin();
  // The browser's answer to the navigation Ticket, for Url: it loads Loader, or (Refused) it would
  // not even try the address, which fails the load. An answer to an older navigation than the
  // one in hand only makes its loader an older load's.
  void Answered(quint64 Ticket, const QString& Loader, const QUrl& Url);
  void Refused(quint64 Ticket, const QUrl& Url);
  // The load in hand was stopped: whatever the browser still says of it has no outcome.
  void Stop();

  // An event of the page's session: Network.requestWillBeSent, Network.responseReceived,
  // Network.loadingFailed and Page.loadEventFired end navigations; Page.frameNavigated tells which
  // document the main frame shows. Other events are not the watcher's.
  void Handle(const QString& Method, const QJsonObject& Params);
  // Page.frameNavigated alone: the document the main frame shows, which a browser still starting
  // tells too.
  void FrameNavigated(const QJsonObject& Params);
  // The address of the document the main frame shows.
  QUrl Address() const { return ShownAddress; }

 private:
  // A document of the main frame being loaded, named by its loader.
  struct TDocument {
    QString Loader;
    int HttpStatus = 0;
    QUrl Address;
    bool Reported = true;
    // How its load ended before the navigation's loader was known, if it did.
    std::optional<TNavigationResult::TOutcome> Ended = {};
  };

  // Whether the navigation in hand has its loader: Page.navigate has named it.
  bool Bound() const { return !Document.Loader.isEmpty(); }
  // The documents kept until the navigation's loader was known are older loads' from now on.
  void ForgetUnbound();
  // The document of the loader Loader that counts for the navigation in hand, if any.
  TDocument* DocumentOf(const QString& Loader);
  void DocumentEnded(TDocument& Ended, TNavigationResult::TOutcome Outcome);
  void DocumentRequested(const QJsonObject& Params);
  void DocumentAnswered(const QJsonObject& Params);
  void DocumentFailed(const QJsonObject& Params);
  void LoadEnded();
  void Report(TNavigationResult::TOutcome Outcome);

  std::function<void(const TNavigationResult&)> Tell;
  QString FrameId;  // of the page's main frame
  // The document of the navigation in hand, once Page.navigate has named its loader (Bound());
  // until then, the main frame's documents requested since it was sent.
  TDocument Document;
  QHash<QString, TDocument> Unbound;
  // The loaders of loads stopped or replaced, whose late events are no navigation's.
  QSet<QString> OldLoaders;
  // How many navigations were begun or stopped, so that a late answer of an older one is known.
  quint64 Navigations = 0;
  QString CommittedLoader;  // the loader of the document the main frame shows
  QUrl ShownAddress;
};
