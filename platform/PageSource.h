#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Result.h"

// How a navigation ended.
struct TNavigationResult {
  enum TOutcome {
    Loaded,      // the page arrived
    HttpError,   // the server answered with an error status (HttpStatus)
    LoadFailed,  // refused, not resolved, reset, certificate error: no page of the server
  };
  TOutcome Outcome = Loaded;
  int HttpStatus = 0;
  QUrl Address = {};  // where the navigation ended, after any redirects
};

// The current page as the browser drew it, read by TPageSource::CapturePage.
struct TPageCapture {
  // A link as drawn: its href attribute's value, as the document holds it, and its box in the
  // picture's pixels.
  struct TLink {
    QString Href;
    QRect Box;
  };
  // The whole page, not only the viewport, as a JPEG picture at the page's CSS size (one pixel a
  // CSS pixel), within TWebBrowser::MostPictureSide.
  QByteArray Picture;
  // Every A element with an href and a box that is not empty, in page order, but those that begin
  // beyond the picture's right or bottom edge; a box across one of them is cut there.
  std::vector<TLink> Links;
};

// The events of a page source, for the objects that follow it (the search run's page retrieval).
// Each comes while the source's messages are handed out: a receiver must not wait for the source.
class TPageSourceEvents : public QObject {
  Q_OBJECT

 signals:
  // The page's load has finished, well or not; a load that was stopped, or that a newer
  // navigation replaced, is not reported. A navigation that the page starts itself (a click on
  // it, a redirect by script) is reported as any other.
  void NavigationCompleted(const TNavigationResult& Result);
  // The browser, or its page's process, ended without being closed: Fault() says why.
  void Ended();
  // The browser that Close() left closing has ended, and the browser folder is free.
  void Closed();
};

// Where the search takes its pages from: a browser that loads an address, tells how the load
// ended, and gives the page's body and the page as drawn. The browser runs from the first
// navigation until Close(); it keeps its profile in the browser folder, which one Quillon process
// at a time uses: a source takes it with TakeProfile() and lets it go once the browser it closed
// has ended. The program's source is the browser control (TWebBrowser); tests script one.
//
// Every answer (the events, the body, the capture) comes later, while window messages are handled,
// never inside the call that asked for it.
class TPageSource {
 public:
  virtual ~TPageSource() = default;

  // Whether the source holds the browser folder.
  enum class TProfile {
    Taken,     // the source holds it
    InUse,     // another Quillon process holds it (a holder that has died holds nothing)
    Unusable,  // it cannot be made or locked: Fault() says why
  };
  // Takes the browser folder for this source unless another Quillon process holds it, or the
  // browser that this source closed last still runs (InUse until it has ended).
  virtual TProfile TakeProfile() = 0;
  // The folder the browser keeps its profile in, as the user is told of it.
  virtual QString BrowserFolder() const = 0;

  // Starts loading Address and returns at once; the browser is started first when it does not
  // run. Fails when the address cannot be requested or the browser cannot be started, and says
  // why; Fault() tells it too, for a browser that cannot be started (and nothing for an address).
  // The load's end comes as NavigationCompleted.
  virtual TResult<void> Navigate(const QString& Address) = 0;
  // Whether the browser has been started and has not ended since; Ready() once it takes pages.
  virtual bool Running() const = 0;
  virtual bool Ready() const = 0;
  // Why the browser could not be started or why it ended; empty while it runs well.
  virtual QString Fault() const = 0;
  // Closes the browser, if it runs, and returns at once; nothing of it is handed out after this.
  // The source lets go of the browser folder once the browser has ended (Closed); meanwhile
  // Closing() holds, TakeProfile() tells InUse and no browser starts.
  virtual void Close() = 0;
  virtual bool Closing() const = 0;
  // Whether the browser presents itself as a phone, from its next start until it is closed;
  // otherwise it is the desktop browser it is.
  virtual void SetPhone(bool Phone) = 0;
  // The language the pages are asked in, from the next start until the browser is closed, as a
  // language code with an optional region ("de", "pt-BR"). Empty: the browser's own.
  virtual void SetLanguage(const QString& Language) = 0;

  // Stops loading the current page, if any: its load is not reported.
  virtual void StopLoading() = 0;
  // The address of the document the page shows.
  virtual QUrl Address() const = 0;

  // Asks for the outer HTML of the current document's body element; Done receives it later, or
  // nothing when the document has no body; Failed receives the browser's reason when it cannot
  // read it (the document went away meanwhile). The page's own scripts neither see nor change
  // the read.
  virtual void ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done,
                                 std::function<void(const QString& Why)> Failed) = 0;
  // Asks for the current page as the browser drew it (TPageCapture); Done receives it later;
  // Failed receives the browser's reason when it cannot give it, or when it has not come within
  // the source's own time limit for a capture. A browser that ends first calls neither. It only
  // reads: the next page is laid out as if no picture had been taken.
  virtual void CapturePage(std::function<void(TPageCapture Capture)> Done,
                           std::function<void(const QString& Why)> Failed) = 0;

  // The source's events.
  TPageSourceEvents& Events() { return EventHub; }

 private:
  TPageSourceEvents EventHub;
};
