#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/PageSource.h"
#include "search/PageEvidence.h"

class TSearchEngine;

// How the retrieval of one result page ended.
struct TFetchedPage {
  enum TEnd {
    Page,           // Html holds the body of the loaded page
    Failed,         // no page: the request could not be made, or the load failed
    TimedOut,       // no page within the time limit
    Refused,        // the service answered with the error status HttpStatus
    Unanswered,     // the service asked a question before its results, and nobody can answer here
    Stopped,        // Stop or a close ended the wait, or the user closed the service's question
    BrowserFailed,  // the browser could not be started, ended, or did not answer: Why says which
    NoBody,         // the loaded document has no body
  };
  TEnd End;
  // The body of the loaded page; for a question left Unanswered or Stopped, the body of the page
  // that asked it, as it stood then (empty when it could not be read).
  QByteArray Html = {};
  int HttpStatus = 0;
  QString Why = {};
  // For a Page fetched with its evidence: its Html, its screenshot and its links' boxes.
  TPageEvidence Evidence = {};
};

// A time limit as the messages give it: "1 second", "30 seconds".
QString SecondsText(int Milliseconds);

// Where the search service's question (its consent page, its check for unusual traffic) is
// shown to a person who can answer it.
class TQuestionView {
 public:
  virtual ~TQuestionView() = default;
  // Shows the page of the run's page source, which holds the question, to the user.
  virtual void ShowQuestion() = 0;
  // The question has been answered or given up: hides it.
  virtual void EndQuestion() = 0;
};

// Loads result pages in a page source and reads each back as the outer HTML of its body. It
// follows the source's navigation events itself. The waits handle window messages, so
// that every handler of the program can run inside them. The browser ending during any wait ends
// it (BrowserFailed).
class TPageRetrieval : public QObject {
  Q_OBJECT

 public:
  // Loads the pages of Engine's service from PageSource.
  TPageRetrieval(TPageSource& PageSource, const TSearchEngine& Engine);

  // How taking the browser folder for a run ended.
  enum class TProfileTaken { Taken, Stopped, TimedOut, Unusable };
  // Takes the browser folder for the run. The browser of the run before, which holds it while it
  // closes, is waited for first, without a word (it ends within its grace period); when another
  // Quillon process holds it, Waiting is called once and the retrieval waits until the folder is
  // free. StopRequested and a close end either wait (Stopped), and TimeLimitMs the second
  // (TimedOut; no limit when it is negative). A folder that cannot be made or locked at all is
  // Unusable (the source's Fault() says why).
  TProfileTaken TakeProfile(int TimeLimitMs, const std::function<void()>& Waiting);
  // The run has ended: the browser closes and lets go of its folder.
  void Finish();
  // Why the browser or its folder failed.
  QString BrowserFault() const;
  // The browser folder that TakeProfile takes (TPageSource::BrowserFolder).
  QString BrowserFolder() const;
  // Whether the run's pages are requested as a phone does (TPageSource::SetPhone), and in which
  // language (TPageSource::SetLanguage).
  void SetPhone(bool Phone);
  void SetLanguage(const QString& Language);

  // Waits for a browser given up before (its page crashed, or its start went wrong) to end, as
  // TakeProfile waits for the run before's; StopRequested and a close end that wait (Stopped).
  // Requests Address, then, in this order:
  // - when the browser does not run, starts it and waits until it takes pages: BrowserFailed when
  //   it cannot be started or does not within StartLimitMs; StopRequested ends the wait (Stopped);
  // - waits until the browser reports the navigation complete; StopRequested ends the wait (the
  //   load is stopped: Stopped), and so does TimeLimitMs (TimedOut). A load that failed is Failed;
  // - a page at which the service asks a question first (TSearchEngine::AsksQuestion) is never
  //   read as a result page. With a question view, the page is shown there and the retrieval
  //   waits, with no time limit, until the page arrives at a results page of the service
  //   (TSearchEngine::IsResultsPage), which is then
  //   taken as the page asked for; StopRequested, a close, and the user closing the question
  //   (which sets StopRequested) end the wait (Stopped). Without a view it is Unanswered. A
  //   question left so (but after a close) is read as it stands, as a page is below, without the
  //   pause, so that the run can tell what the service asked;
  // - another error status is Refused;
  // - pauses 500 ms; nothing shortens the pause, but after a Close during it the page is Stopped;
  // - reads the body; Close ends that wait (Stopped), and so does TimeLimitMs (BrowserFailed:
  //   the browser did not answer). A document without a body is NoBody;
  // - with KeepEvidence, takes the page as the browser drew it (TPageSource::CapturePage) into
  //   the page's Evidence. Close ends that wait as it ends the body read (Stopped). A capture
  //   that fails, that the browser ending breaks, or that TimeLimitMs or the capture's own
  //   shorter limit (the source's own, TPageSource::CapturePage) ends leaves the evidence without
  //   screenshot and links: the page is returned all the same (a browser that ended starts
  //   again at the next page).
  // A Stop after the navigation wait does not stop the page: it is read and returned.
  TFetchedPage FetchResultPage(const QString& Address, int TimeLimitMs, int StartLimitMs,
                               bool KeepEvidence = false);

  // How the last navigation that completed ended.
  const TNavigationResult& LastNavigation() const { return Navigation; }

  // Where questions are shown; none (the default): nobody can answer them.
  void SetQuestionView(TQuestionView* View);
  // The user closed the question without answering it.
  void QuestionDismissed();

  // The client goes away for good (the main window closes): see FetchResultPage for where that
  // takes effect.
  void Close();
  bool Closed() const;

 private:
  // Handles window messages until the browser closed last has ended, StopRequested or a close;
  // tells whether it has ended.
  bool AwaitClosedBrowser();
  TFetchedPage AwaitNavigation(int TimeLimitMs, int StartLimitMs);
  std::optional<TFetchedPage> AwaitStart(int StartLimitMs);
  // Reads the page's body and, with KeepEvidence, captures it.
  TFetchedPage ReadPage(int TimeLimitMs, bool KeepEvidence);
  // The page of a question left unanswered, read, and ending as End.
  TFetchedPage QuestionLeft(TFetchedPage::TEnd End, int TimeLimitMs, bool KeepEvidence);
  TFetchedPage ReadResultPage(int TimeLimitMs);
  // Adds the page's evidence to the page read: Stopped after a close.
  TFetchedPage CaptureResultPage(TFetchedPage Read, int TimeLimitMs);
  // Handles window messages until Arrived() holds, the browser ends, a close or TimeLimitMs;
  // tells whether Arrived() held.
  bool AwaitBrowser(const std::function<bool()>& Arrived, int TimeLimitMs);
  TFetchedPage BrowserFailure(const QString& Why) const;
  // The source's navigation event: sets NavigationDone and keeps how the load ended.
  void NavigateComplete(const TNavigationResult& Result);
  // Shows the question and waits for its end; tells whether it was answered.
  bool AwaitAnswer();

  TPageSource& Source;
  const TSearchEngine& Service;
  TNavigationResult Navigation;
  bool Closing = false;
  TQuestionView* QuestionView = nullptr;
  // While a question is shown: whether the page has arrived at results, or the user gave up.
  bool Asking = false;
  bool Answered = false;
  bool Dismissed = false;
};
