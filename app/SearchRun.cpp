/*
 * Runs one search: it checks the inputs, takes the browser profile, then fetches and parses each
 * result page of each filled keyword box up to the chosen depth. It sends a signal at each stage
 * and a row for each link that holds the site text. Complain shows a message and sets the shared
 * StopRequested flag, which the loops check between keywords, between pages and after each parse.
 * Run lets one search go at a time: a click during it queues one more, which starts from the event
 * loop after Ended.
 */
#include "app/SearchRun.h"

#include <QDir>
#include <string_view>
#include <utility>
#include <vector>

#include "app/OrganicResults.h"
#include "htmlparser/Vornel.h"
#include "platform/WebBrowser.h"

namespace {
const QString NoKeywordText = QStringLiteral("You must have atlest 1 keyword(s) to search for");
const QString NoSiteText = QStringLiteral("You must have added a site to search for");
const QString ConnectionFailedText =
    QStringLiteral("Unable to connect to google, check your internet connection and try again");
const QString UnansweredText = QStringLiteral(
    "Google wants an answer before it shows results (its consent page or a check that you are "
    "not a robot), and it cannot be given here. Answer it once in Quillon's window: the answer "
    "is kept for later searches.");
}  // namespace

TSearchRun::TSearchRun(TWebBrowser& WebBrowser, TVornel& Vornel, const TSearchInputs& Client)
    : Retrieval(WebBrowser), Parser(Vornel), Inputs(Client) {}

void TSearchRun::Run() {
  // After Close, every Run returns at once.
  if (Retrieval.Closed()) return;
  if (InProgress) {
    // RunQueued is sent only for the first queued click; more clicks add nothing.
    if (!std::exchange(Queued, true)) emit RunQueued();
    return;
  }
  InProgress = true;
  try {
    End(Search());
  } catch (const std::exception& Error) {
    // A thrown error still ends the run as Failed before Failure hands the error on.
    End(TEnd::Failed);
    emit Failure(Error);
  }
  InProgress = false;
  // The queued run starts from the event loop, after this call has returned; a Stop made after the
  // queuing click clears Queued, so none follows.
  if (std::exchange(Queued, false) && !Retrieval.Closed()) {
    QMetaObject::invokeMethod(this, &TSearchRun::Run, Qt::QueuedConnection);
  }
}

void TSearchRun::Stop() {
  StopRequested = true;
  Queued = false;
}

bool TSearchRun::IsRunQueued() const { return Queued; }

void TSearchRun::Close() {
  // Stops any search in progress, and from then on Run returns at once.
  StopRequested = true;
  Retrieval.Close();
}

void TSearchRun::NavigateComplete(const TNavigationResult& Result) {
  Retrieval.NavigateComplete(Result);
}

void TSearchRun::SetQuestionView(TQuestionView* View) { Retrieval.SetQuestionView(View); }

void TSearchRun::QuestionDismissed() { Retrieval.QuestionDismissed(); }

TSearchRun::TEnd TSearchRun::Search() {
  // Cleared at each start, so a stop of an earlier run does not end this one.
  StopRequested = false;
  emit Started();
  if (!InputsAccepted()) return TEnd::InputRefused;
  if (const std::optional<TEnd> Busy = TakeBrowser()) return *Busy;
  // Box 0 is always searched, as InputsAccepted requires it filled; later boxes are searched only
  // when filled, so an empty one is skipped.
  std::vector<int> Boxes{0};
  for (int Box = 1; Box < TSearchInputs::KeywordBoxCount; ++Box) {
    if (!Inputs.Keyword(Box).isEmpty()) Boxes.push_back(Box);
  }
  for (const int Box : Boxes) {
    if (StopRequested) return TEnd::Stopped;
    const QString Keyword = Inputs.Keyword(Box);
    const int LastPage = Inputs.DepthIndex();
    OrganicBefore = 0;
    for (int PageIndex = 0; PageIndex <= LastPage; ++PageIndex) {
      if (StopRequested) return TEnd::Stopped;
      if (const std::optional<TEnd> PageEnd = SearchPage(Keyword, PageIndex)) return *PageEnd;
    }
  }
  return TEnd::Finished;
}

// Both checks are always made, so that both messages can appear one after the other.
bool TSearchRun::InputsAccepted() {
  bool Accepted = true;
  if (Inputs.Keyword(0).isEmpty()) {
    Complain(NoKeywordText);
    Accepted = false;
  }
  if (Inputs.SiteText().empty()) {
    Complain(NoSiteText);
    Accepted = false;
  }
  return Accepted;
}

std::optional<TSearchRun::TEnd> TSearchRun::TakeBrowser() {
  // Only Taken lets the search go on; Stopped ends it quietly, and the other outcomes complain and
  // fail.
  switch (Retrieval.TakeProfile(ProfileWaitLimitMs, [this] { emit WaitingForBrowser(); })) {
    case TPageRetrieval::TProfileTaken::Taken:
      return std::nullopt;
    case TPageRetrieval::TProfileTaken::Stopped:
      return TEnd::Stopped;
    case TPageRetrieval::TProfileTaken::Unusable:
      Complain(Retrieval.BrowserFault());
      return TEnd::Failed;
    case TPageRetrieval::TProfileTaken::TimedOut:
      break;
  }
  // The limit shows in whole minutes: 300000 ms shows as 5.
  Complain(QStringLiteral("The browser folder %1 stayed in use by another Quillon search for %2 "
                          "minutes. Try again once it has ended.")
               .arg(QDir::toNativeSeparators(TWebBrowser::ProfileFolder()))
               .arg(ProfileWaitLimitMs / 60'000));
  return TEnd::Failed;
}

std::optional<TSearchRun::TEnd> TSearchRun::SearchPage(const QString& Keyword, int PageIndex) {
  emit PageStarted(Keyword, PageIndex);
  // Emptied before fetching, so a failed fetch keeps no links of the page before.
  PageLinks.Clear();
  const TFetchedPage Fetched = Retrieval.FetchResultPage(QueryAddress(Keyword, PageIndex),
                                                         PageTimeLimitMs, BrowserStartLimitMs);
  switch (Fetched.End) {
    case TFetchedPage::Page:
      break;
    case TFetchedPage::Failed:
      Complain(ConnectionFailedText);
      return TEnd::Failed;
    case TFetchedPage::TimedOut:
      Complain(QStringLiteral("Google did not answer within ") + SecondsText(PageTimeLimitMs));
      return TEnd::Failed;
    case TFetchedPage::BrowserFailed:
      Complain(Fetched.Why);
      return TEnd::Failed;
    case TFetchedPage::Refused:
      Complain(QStringLiteral("Google refused the search (HTTP %1). Try again later.")
                   .arg(Fetched.HttpStatus));
      return TEnd::Failed;
    case TFetchedPage::Unanswered:
      Complain(UnansweredText);
      return TEnd::Failed;
    case TFetchedPage::Stopped:
      return TEnd::Stopped;
  }

  emit PageArrived(Keyword, PageIndex);
  // Views Fetched's bytes without copying; Fetched outlives every use below.
  const std::string_view Body(Fetched.Html.constData(), static_cast<size_t>(Fetched.Html.size()));
  Parser.HTML().Clear();
  Parser.HTML().SetText(Body);
  Parser.Parse();
  // A stop asked during parsing ends the run before any row of this page is sent.
  if (StopRequested) return TEnd::Stopped;

  const std::vector<std::string> Organic = OrganicResultLinks(Body);
  PageLinks = ResultLinks(Parser.Parsed().Hyperlinks);
  // Place counts from 1 among the kept links only.
  for (int Place = 1; Place <= PageLinks.Count(); ++Place) {
    const std::string& Link = PageLinks[Place - 1];
    std::optional<TResultRow> Row =
        MatchResultRow(Link, Inputs.SiteText(), Keyword, PageIndex, Place);
    if (!Row) continue;
    Row->Rank = RankText(Link, Organic, OrganicBefore);
    emit RowFound(*Row);
  }
  // Grows by the page's organic count whether or not a row matched, so the next page's ranks
  // follow on.
  OrganicBefore += static_cast<int>(Organic.size());
  emit PageListed(Keyword, PageIndex);
  return std::nullopt;
}

void TSearchRun::Complain(const QString& Text) {
  emit ErrorMessage(Text);
  // Every complaint also stops the run at its next check.
  StopRequested = true;
}

void TSearchRun::End(TEnd How) {
  // Reached after every end, thrown failures included, before Ended is sent.
  PageLinks.Clear();
  Retrieval.Finish();
  emit Ended(How);
}
