#pragma once

#include <QByteArray>
#include <QString>

#include "platform/WebBrowser.h"

// How the retrieval of one result page ended.
struct TFetchedPage {
  enum TEnd {
    Page,     // Html holds the body of the loaded page
    Failed,   // no page: the request could not be made, the load failed or took too long
    Refused,  // the service answered with the error status HttpStatus
    Stopped,  // Stop or a close ended the wait
  };
  TEnd End;
  QByteArray Html = {};
  int HttpStatus = 0;
};

// Loads result pages in the browser control and reads each back as the outer HTML of its body.
// The waits handle window messages, so that every handler of the program can run inside them.
class TPageRetrieval {
 public:
  explicit TPageRetrieval(TWebBrowser& WebBrowser);

  // Requests Address, then, in this order:
  // - waits until the browser reports the navigation complete; StopRequested ends the wait (the
  //   load is stopped: Stopped), and so does TimeLimitMs (Failed). A load that failed is Failed,
  //   an error status Refused;
  // - pauses 500 ms; nothing shortens the pause, but after a Close during it the page is Stopped;
  // - reads the body; Close ends that wait (Stopped), and so does TimeLimitMs (Failed). A
  //   document without a body throws.
  // A Stop after the navigation wait does not stop the page: it is read and returned.
  TFetchedPage FetchResultPage(const QString& Address, int TimeLimitMs);

  // The browser's navigate-complete event: sets NavigationDone and keeps how the load ended.
  void NavigateComplete(const TNavigationResult& Result);

  // The client goes away for good (the main window closes): see FetchResultPage for where that
  // takes effect.
  void Close();
  bool Closed() const;

 private:
  TFetchedPage ReadResultPage(int TimeLimitMs);

  TWebBrowser& Browser;
  // How the last navigation that completed ended.
  TNavigationResult LastNavigation;
  bool Closing = false;
};
