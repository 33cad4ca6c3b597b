/*
 * Drives a search run from its inputs to the rows it reports. Run guards against re-entry and
 * queues at most one later run. Search checks the inputs, takes the browser folder and the site,
 * then calls SearchPage for each chosen box and each page up to the depth. SearchPage fetches the
 * page through TPageRetrieval, parses it once with the engine's reader attached, and reports the
 * matching links as rows. End always follows Search, and StopRequested, set by Complain, Stop and
 * Close, cuts every loop short.
 */
#include "search/SearchRun.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "htmlparser/Vornel.h"
#include "platform/PageSource.h"
#include "search/SearchEngine.h"

namespace {
const QString NoKeywordText = QStringLiteral("You must have atlest 1 keyword(s) to search for");
const QString NoSiteText = QStringLiteral("You must have added a site to search for");
const QString NoBodyText = QStringLiteral("The loaded document has no body");

// The parser's tag and text handlers as its client assigned them, given back when the parse has
// ended, also by a failure.
struct THandlersKept {
  // Copies the client's handlers on construction, so the wrapping lambdas can call them and the
  // destructor can restore them even when the parse throws.
  explicit THandlersKept(TVornel& Vornel)
      : Parser(Vornel), Tag(Vornel.OnFoundTag), Text(Vornel.OnFoundText) {}
  ~THandlersKept() {
    Parser.OnFoundTag = Tag;
    Parser.OnFoundText = Text;
  }
  THandlersKept(const THandlersKept&) = delete;
  THandlersKept& operator=(const THandlersKept&) = delete;

  TVornel& Parser;
  const std::function<void(TVornel&, const std::string&)> Tag;
  const std::function<void(TVornel&, const std::string&)> Text;
};
}  // namespace

TSearchRun::TSearchRun(TPageSource& PageSource, TVornel& Vornel, const TSearchInputs& Client,
                       const TSearchEngine& Engine)
    : Service(Engine), Retrieval(PageSource, Engine), Parser(Vornel), Inputs(Client) {}

void TSearchRun::Run() {
  if (Retrieval.Closed()) return;
  if (InProgress) {
    // std::exchange emits RunQueued only on the first re-entrant call, so many clicks give one
    // signal and one later run.
    if (!std::exchange(Queued, true)) emit RunQueued();
    return;
  }
  InProgress = true;
  Broken.clear();
  try {
    End(Search());
  } catch (const std::exception& Error) {
    Broken = QString::fromLocal8Bit(Error.what());
    End(TEnd::Failed);
  }
  // Broken comes from an exception or from FetchFailure's NoBody case; either way Failure is
  // emitted after Ended.
  if (!Broken.isEmpty()) emit Failure(Broken);
  InProgress = false;
  if (std::exchange(Queued, false) && !Retrieval.Closed()) {
    // The queued run starts from the event loop after InProgress is cleared, so it passes the
    // re-entry check instead of returning at once.
    QMetaObject::invokeMethod(this, &TSearchRun::Run, Qt::QueuedConnection);
  }
}

void TSearchRun::Stop() {
  StopRequested = true;
  Queued = false;
}

bool TSearchRun::IsRunQueued() const { return Queued; }

void TSearchRun::Close() {
  StopRequested = true;
  Retrieval.Close();
}

void TSearchRun::SetQuestionView(TQuestionView* View) { Retrieval.SetQuestionView(View); }

void TSearchRun::QuestionDismissed() { Retrieval.QuestionDismissed(); }

TSearchRun::TEnd TSearchRun::Search() {
  // All per-run state is reset before anything can fail, so End never sees the previous run's
  // boxes or keywords.
  StopRequested = false;
  RunSite.clear();
  Boxes.reset();
  BoxesBegun = 0;
  RunKeywords.clear();
  emit Started();
  if (!InputsAccepted()) return TEnd::InputRefused;
  if (const std::optional<TEnd> Busy = TakeBrowser()) return *Busy;
  if (!TakeSite()) return TEnd::InputRefused;
  Boxes = ChosenBoxes();
  for (const int Box : *Boxes) {
    if (StopRequested) return TEnd::Stopped;
    const QString Keyword = Inputs.Keyword(Box);
    // A box counts as begun even when its keyword is a repeat and is skipped, so
    // TellKeywordsNotReached starts after it.
    ++BoxesBegun;
    if (HasKeyword(Keyword)) continue;
    RunKeywords << Keyword;
    const int LastPage = Inputs.DepthIndex();
    // Ranks count from each keyword's first page.
    OrganicBefore = 0;
    for (int PageIndex = 0; PageIndex <= LastPage; ++PageIndex) {
      if (StopRequested) return TEnd::Stopped;
      if (const std::optional<TEnd> PageEnd = SearchPage(Keyword, PageIndex)) return *PageEnd;
    }
  }
  return TEnd::Finished;
}

std::vector<int> TSearchRun::ChosenBoxes() const {
  // Box 0 is always chosen; the others only when not empty now. Boxes reading "a", "", "b", ""
  // give {0, 2}.
  std::vector<int> Chosen{0};
  for (int Box = 1; Box < TSearchInputs::KeywordBoxCount; ++Box) {
    if (!Inputs.Keyword(Box).isEmpty()) Chosen.push_back(Box);
  }
  return Chosen;
}

// The site chosen while the browser folder was awaited is the one searched; a run whose site was
// deleted meanwhile, with no other left, searches nothing.
bool TSearchRun::TakeSite() {
  RunSite = Inputs.SiteText();
  RunSettings = Inputs.Settings();
  Retrieval.SetPhone(RunSettings.Device == TSearchSettings::TDevice::Phone);
  Retrieval.SetLanguage(RunSettings.Language);
  if (!RunSite.empty()) return true;
  Complain(NoSiteText);
  return false;
}

bool TSearchRun::HasKeyword(const QString& Keyword) const {
  return std::any_of(RunKeywords.begin(), RunKeywords.end(), [&](const QString& Earlier) {
    // simplified trims the text and collapses runs of whitespace, so "  Red   Shoes" matches "red
    // shoes".
    return Earlier.simplified().compare(Keyword.simplified(), Qt::CaseInsensitive) == 0;
  });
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
  switch (Retrieval.TakeProfile(ProfileWaitLimitMs, [this] { emit WaitingForBrowser(); })) {
    case TPageRetrieval::TProfileTaken::Taken:
      return std::nullopt;
    case TPageRetrieval::TProfileTaken::Stopped:
      return TEnd::Stopped;
    case TPageRetrieval::TProfileTaken::Unusable:
      Fail(Retrieval.BrowserFault());
      return TEnd::Failed;
    case TPageRetrieval::TProfileTaken::TimedOut:
      break;
  }
  Fail(QStringLiteral("The browser folder %1 stayed in use by another Quillon search for %2 "
                      "minutes. Try again once it has ended.")
           .arg(QDir::toNativeSeparators(Retrieval.BrowserFolder()))
           .arg(ProfileWaitLimitMs / 60'000));
  return TEnd::Failed;
}

std::optional<TSearchRun::TEnd> TSearchRun::SearchPage(const QString& Keyword, int PageIndex) {
  emit PageStarted(Keyword, PageIndex);
  PageLinks.Clear();
  // Read once per page, so a change during the fetch only takes effect from the next page.
  const bool Keep = KeepEvidence;
  const TFetchedPage Fetched =
      Retrieval.FetchResultPage(Service.QueryAddress(Keyword, PageIndex, RunSettings),
                                PageTimeLimitMs, BrowserStartLimitMs, Keep);
  // A question left unanswered is read as the page met, and then ends the run.
  if (Fetched.End != TFetchedPage::Page && Fetched.Html.isEmpty()) return FetchFailure(Fetched);

  emit PageArrived(Keyword, PageIndex);
  const TResultPage Read = ParsePage(Fetched.Html);
  const std::vector<TOrganicResult>& Organic = Read.Organic;
  emit PageRead(Keyword, PageIndex, Read, OrganicBefore);
  if (Keep) emit PageKept(Keyword, PageIndex, Fetched.Evidence);
  // A fetch that ended otherwise but brought HTML, such as a question's page, ends the run only
  // now, after PageRead and PageKept.
  if (Fetched.End != TFetchedPage::Page) return FetchFailure(Fetched);
  if (StopRequested) return TEnd::Stopped;
  if (!IsResultPage(Read.State)) {
    Fail(Service.Texts().NotResults.arg(Service.PageShown(Read.State), Keyword,
                                        QString::number(PageIndex + 1)));
    return TEnd::Failed;
  }

  // ResultLinks blanks the non-result links in the parser's list in place and returns the rest in
  // page order.
  PageLinks = Service.ResultLinks(Parser.Parsed().Hyperlinks);
  // A link's ordinal among the page's links to its address is its ordinal among the result links:
  // the links to an address are all results or none.
  std::unordered_map<std::string, int> LinksSeen;
  // Place counts every result link from 1, matched or not. The third link on the second page
  // (PageIndex 1) gets position 10 × 1 + 3 = 13.
  for (int Place = 1; Place <= PageLinks.Count(); ++Place) {
    const std::string& Link = PageLinks[Place - 1];
    // The first link to an address gets 1, a repeat gets 2, and only the ordinal its organic
    // result names is ranked.
    const int LinkOrdinal = ++LinksSeen[Link];
    std::optional<TResultRow> Row = MatchResultRow(Link, RunSite, Keyword, PageIndex, Place);
    if (!Row) continue;
    Row->Rank = OrganicRank(Link, LinkOrdinal, Organic, OrganicBefore);
    emit RowFound(*Row);
  }
  // Ten organic results on the first page make the first organic result of the second page rank 10
  // + 0 + 1 = 11.
  OrganicBefore += static_cast<int>(Organic.size());
  emit PageListed(Keyword, PageIndex);
  return std::nullopt;
}

std::optional<TSearchRun::TEnd> TSearchRun::FetchFailure(const TFetchedPage& Fetched) {
  const TSearchEngineTexts& Texts = Service.Texts();
  switch (Fetched.End) {
    case TFetchedPage::Page:
      return std::nullopt;
    case TFetchedPage::Failed:
      Fail(Texts.NoConnection);
      return TEnd::Failed;
    case TFetchedPage::TimedOut:
      Fail(Texts.NoAnswerWithin.arg(SecondsText(PageTimeLimitMs)));
      return TEnd::Failed;
    case TFetchedPage::BrowserFailed:
      Fail(Fetched.Why);
      return TEnd::Failed;
    case TFetchedPage::Refused:
      Fail(Texts.Refused.arg(Fetched.HttpStatus));
      return TEnd::Failed;
    case TFetchedPage::Unanswered:
      Fail(Texts.Unanswered);
      emit QuestionUnanswered();
      return TEnd::Failed;
    case TFetchedPage::NoBody:
      // NoBody emits no ErrorMessage and leaves StopRequested alone; Run reports it through
      // Failure after Ended.
      Broken = NoBodyText;
      return TEnd::Failed;
    case TFetchedPage::Stopped:
      break;
  }
  return TEnd::Stopped;
}

TResultPage TSearchRun::ParsePage(const QByteArray& Html) {
  const std::unique_ptr<TResultPageReader> Reader = Service.NewPageReader();
  // Kept is built before the handlers are replaced and outlives the parse, so the client's
  // handlers come back on return or throw; Reader outlives Kept, so the lambdas never see it gone.
  const THandlersKept Kept(Parser);
  Parser.OnFoundTag = [&Reader, &Kept](TVornel& Sender, const std::string& Tag) {
    if (Kept.Tag) Kept.Tag(Sender, Tag);
    Reader->Tag(Tag);
  };
  Parser.OnFoundText = [&Reader, &Kept](TVornel& Sender, const std::string& Text) {
    if (Kept.Text) Kept.Text(Sender, Text);
    Reader->Text(Text);
  };
  Parser.HTML().Clear();
  Parser.HTML().SetText(std::string_view(Html.constData(), static_cast<size_t>(Html.size())));
  Parser.Parse();
  return Reader->Read(Retrieval.LastNavigation());
}

void TSearchRun::Complain(const QString& Text) {
  emit ErrorMessage(Text);
  StopRequested = true;
}

void TSearchRun::Fail(const QString& Text) {
  // Failing comes before the message, whose slot may show a modal box, so the client can show the
  // failure first.
  emit Failing();
  Complain(Text);
}

void TSearchRun::TellKeywordsNotReached(TEnd How) {
  if (How == TEnd::InputRefused) return;
  // Boxes is still unset when the run ended before fixing them, for instance while waiting for the
  // browser folder; they are then chosen from the boxes as they read now.
  if (!Boxes) Boxes = ChosenBoxes();
  // With boxes {0, 1, 2} and one begun, boxes 1 and 2 are told, except when they are empty or
  // repeat a keyword already searched or told.
  for (size_t Index = BoxesBegun; Index < Boxes->size(); ++Index) {
    const QString Keyword = Inputs.Keyword((*Boxes)[Index]);
    if (Keyword.isEmpty() || HasKeyword(Keyword)) continue;
    RunKeywords << Keyword;
    emit KeywordNotReached(Keyword);
  }
}

void TSearchRun::End(TEnd How) {
  // This order makes every KeywordNotReached come before Ended.
  PageLinks.Clear();
  Retrieval.Finish();
  TellKeywordsNotReached(How);
  emit Ended(How);
}
