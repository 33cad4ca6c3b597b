#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "htmlparser/StringList.h"
#include "search/PageEvidence.h"
#include "search/PageRetrieval.h"
#include "search/PageState.h"
#include "search/ResultRow.h"
#include "search/SearchEngine.h"
#include "search/SearchFlags.h"

class TVornel;

// What a search run reads from its client while it runs, each at the moment said here, so that
// what the user changes during a run reaches it there.
class TSearchInputs {
 public:
  static constexpr int KeywordBoxCount = 4;

  virtual ~TSearchInputs() = default;

  // The text of the keyword box Box, 0 to 3 from left to right. Read once when the run starts, to
  // fix the boxes it searches: the first, and each other one that is not empty then. Read again
  // from a box when its keyword pass begins: that text is the pass's keyword, unless the run has
  // searched the same keyword already (the same words, whatever their case and spacing), which is
  // searched once. Read once more for each box whose pass the run did not reach.
  virtual QString Keyword(int Box) const = 0;
  // The depth index, 0 to 9: a keyword pass covers the result pages 0 to it. Read when each
  // keyword pass begins.
  virtual int DepthIndex() const = 0;
  // The chosen site as the bytes of its entry, empty when none is chosen. Read by the input check,
  // and once more when the run has taken the browser folder, before its first page: that site is
  // the run's, whatever is chosen, renamed or deleted later.
  virtual std::string SiteText() const = 0;
  // How the chosen site is searched. Read once, with the run's site: every page of the run is
  // searched so.
  virtual TSearchSettings Settings() const { return {}; }
};

// The rank search run: for each keyword and each result page up to the depth it has the page
// retrieved, parses it, keeps its result links and reports each one that holds the site text as a
// row. It holds the page source (through its page retrieval, which follows the source's events)
// and the parser by reference; its client gives it the search engine and the inputs,
// starts and stops it, and turns what it reports into what the user sees.
//
// Run() is synchronous: it returns when the run has ended. While it waits for a page, and while a
// slot of ErrorMessage shows a modal box, window messages are handled, so Stop, a close of the
// window, the other windows and Run() itself are called inside it:
// - Run() during a run (a Search click once Stop has enabled Search again) begins nothing then:
//   once the run in progress has ended, one new run begins from the event loop, however many
//   calls came meanwhile. After Close(), Run() does nothing.
// - Stop() also cancels a run queued so. It sets StopRequested, as a refused input and a page
//   that could not be got do. The run tests the flag before each keyword pass, before each page
//   and after each page's parse. Set while a page's navigation is awaited, it ends that wait and
//   the run: nothing is read. Set while the service's question is shown, it ends that wait, and
//   the question's page is read as the page met there (PageRead, PageKept), without rows. Set
//   during the 500 ms pause that follows a load or during the body read, it shortens neither:
//   the page is read and parsed, and the run ends then without rows from it.
// - Close() sets StopRequested, so it ends the navigation wait as Stop does; it also ends the
//   body read at once, and the pause when its 500 ms are over, and nothing more is read.
//
// A run takes the browser folder once its inputs are accepted (waiting while another Quillon
// search has it), starts the browser with its first page and closes it when it ends.
//
// Every run ends with Ended, once: Finished after the last page of the last keyword, InputRefused
// by the input checks, Stopped, or Failed when a page could not be got, the service's question
// could not be answered, the service showed a page that is no result page, or the browser failed
// (Failing, then its ErrorMessage), or a failure broke the run (then Failure follows Ended). Before
// Ended, every keyword whose pass the run did not begin is told by KeywordNotReached. The rows
// reported stay the client's.
//
// Each page is parsed once: the engine's page reader follows the parser's tags and text runs
// (OnFoundTag and OnFoundText, after any handler the client assigned) to tell what the page was
// and to recognise the organic results that the ranks count.
class TSearchRun : public QObject {
  Q_OBJECT

 public:
  enum class TEnd { Finished, InputRefused, Stopped, Failed };
  Q_ENUM(TEnd)

  TSearchRun(TPageSource& PageSource, TVornel& Vornel, const TSearchInputs& Client,
             const TSearchEngine& Engine);

  // How long a page's load, or the reading of its body, may take before the page counts as one
  // that could not be got.
  int PageTimeLimitMs = 30'000;
  // How long the browser may take to start, at the first page of a run, before the run fails.
  int BrowserStartLimitMs = 30'000;
  // How long a run waits for the browser folder while another Quillon search uses it before it
  // fails; no limit when negative.
  int ProfileWaitLimitMs = -1;
  // Whether each page read is kept as evidence (PageKept), read before each page. The capture
  // takes place after the body read, under the same time limit (and a shorter one of its own,
  // the source's own, TPageSource::CapturePage), and behaves as the body read does for Stop and
  // Close; a capture that fails leaves the page's evidence without screenshot and never fails the
  // run (see TPageRetrieval::FetchResultPage).
  bool KeepEvidence = false;

  // The whole run; see above.
  void Run();
  // Sets StopRequested: the run ends at its next test of the flag; a queued run is cancelled. See
  // above.
  void Stop();
  // Whether a run is queued to begin once the run in progress has ended.
  bool IsRunQueued() const;
  // The client goes away for good; see above.
  void Close();
  // How the run in progress, or the last one, searches (TSearchInputs::Settings).
  const TSearchSettings& Settings() const { return RunSettings; }
  // The site the run in progress, or the last one, searches (TSearchInputs::SiteText); empty
  // until the run has taken the browser folder.
  const std::string& SiteText() const { return RunSite; }
  // The search engine the run searches with.
  const TSearchEngine& Engine() const { return Service; }
  // Where the search service's questions are shown (see TPageRetrieval); with none, a question
  // ends the run as a page that could not be got, with a message saying so.
  void SetQuestionView(TQuestionView* View);
  // The user closed the question without answering it: the run ends as by Stop.
  void QuestionDismissed();

 signals:
  // The run begins: the client empties its rows and shows that it is busy.
  void Started();
  // Run() was called during a run: a new run begins once this one has ended, unless Stop()
  // cancels it first. The client shows that it is busy, so that Stop can be clicked.
  void RunQueued();
  // Another Quillon search uses the browser folder: the run waits until it is free (see
  // ProfileWaitLimitMs); Stop ends the wait as it ends the run.
  void WaitingForBrowser();
  // A result page is about to be requested: PageIndex 0 to 9 for Keyword.
  void PageStarted(const QString& Keyword, int PageIndex);
  // The result page PageIndex for Keyword has arrived and is about to be read.
  void PageArrived(const QString& Keyword, int PageIndex);
  // The page has been read: what it was, and its organic results, whose ranks follow the
  // OrganicBefore results of the keyword's earlier pages. A page that is no result page
  // (IsResultPage) lists no rows: the run ends with an ErrorMessage naming what the service showed,
  // or, for a question left unanswered, as that ends it (Stopped, or Failed with its message).
  void PageRead(const QString& Keyword, int PageIndex, const TResultPage& Page, int OrganicBefore);
  // With KeepEvidence, right after PageRead, for every page that arrived (a result page or not):
  // the page as the run parsed it and the browser drew it.
  void PageKept(const QString& Keyword, int PageIndex, const TPageEvidence& Evidence);
  void RowFound(const TResultRow& Row);
  // Every row of the result page PageIndex for Keyword has been reported.
  void PageListed(const QString& Keyword, int PageIndex);
  // A refused input, or a page that could not be got. The run goes on when the slot returns.
  void ErrorMessage(const QString& Text);
  // The run has failed (a page could not be got, the browser failed, ...): its ErrorMessage
  // follows, and the run ends once that is read. The client shows at once that it failed, and
  // notes when.
  void Failing();
  // The service asked a question before its results, which nobody could answer here (there was
  // no question view): comes after its ErrorMessage. The question's page was read before, as the
  // page met there.
  void QuestionUnanswered();
  // A keyword of the run whose pass did not begin (the run was stopped or failed first, or found
  // no browser), as its box reads at the run's end; one by one, in box order, right before Ended.
  void KeywordNotReached(const QString& Keyword);
  void Ended(TSearchRun::TEnd How);
  // A failure that the run does not handle itself, such as a loaded document without a body, in
  // words for the user; it comes after Ended(Failed).
  void Failure(const QString& Text);

 private:
  TEnd Search();
  bool InputsAccepted();
  // The boxes to search: the first, and each other one that is not empty now.
  std::vector<int> ChosenBoxes() const;
  std::optional<TEnd> TakeBrowser();
  // Takes the site and the settings that the run searches with, once it has the browser folder.
  bool TakeSite();
  // Whether Keyword is one of the run's already: the same words, whatever their case and spacing.
  bool HasKeyword(const QString& Keyword) const;
  std::optional<TEnd> SearchPage(const QString& Keyword, int PageIndex);
  std::optional<TEnd> FetchFailure(const TFetchedPage& Fetched);
  // Parses the page's body once, with the engine's reader following the parse.
  TResultPage ParsePage(const QByteArray& Html);
  // Shows Text and sets StopRequested.
  void Complain(const QString& Text);
  // Says that the run has failed, then Complain(Text).
  void Fail(const QString& Text);
  void TellKeywordsNotReached(TEnd How);
  void End(TEnd How);

  const TSearchEngine& Service;
  TPageRetrieval Retrieval;
  TVornel& Parser;
  const TSearchInputs& Inputs;
  // The result links of the page in hand, in page order.
  StringList PageLinks;
  TSearchSettings RunSettings;
  std::string RunSite;
  // The boxes the run searches, once fixed, and how many of them have begun their pass.
  std::optional<std::vector<int>> Boxes;
  size_t BoxesBegun = 0;
  // The run's keywords so far: those searched, then those told as not reached.
  QStringList RunKeywords;
  // The organic results of the keyword's earlier result pages.
  int OrganicBefore = 0;
  bool InProgress = false;
  bool Queued = false;
  // The failure that ends the run after Ended(Failed), if any.
  QString Broken;
};
