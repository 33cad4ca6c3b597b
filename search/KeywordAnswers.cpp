/*
 * Builds one answer per keyword from the run's signals. Started clears the list. A keyword's first
 * page, or a keyword the run never reached, appends an answer sized by the depth read at that
 * moment. Pages read or listed append their states to the last answer, and ranked rows lower its
 * best rank. Kind and Text then judge each answer and put it in words.
 */
#include "search/KeywordAnswers.h"

#include <algorithm>

#include "search/SearchEngine.h"

namespace {
// Unrecognised is a result page, but it does not count as checked, so it makes an answer
// Unchecked.
bool Checked(TPageState State) {
  return State == TPageState::Results || State == TPageState::NoMatch;
}
}  // namespace

bool TKeywordAnswer::AllPagesChecked() const {
  // The full planned count is needed as well: a pass cut off after 2 of 4 pages is Unchecked even
  // when both pages were results.
  return static_cast<int>(Pages.size()) == PagesPlanned &&
         std::all_of(Pages.begin(), Pages.end(), &Checked);
}

TKeywordAnswer::TKind TKeywordAnswer::Kind() const {
  if (BestRank) return TKind::Found;
  return AllPagesChecked() ? TKind::NotInDepth : TKind::Unchecked;
}

TKeywordAnswers::TKeywordAnswers(const TSearchRun& Run, const TSearchInputs& Client,
                                 QObject* Parent)
    : QObject(Parent), Inputs(Client) {
  connect(&Run, &TSearchRun::Started, this, &TKeywordAnswers::Begin);
  connect(&Run, &TSearchRun::PageStarted, this, &TKeywordAnswers::BeginPage);
  connect(&Run, &TSearchRun::PageRead, this, &TKeywordAnswers::ReadPage);
  connect(&Run, &TSearchRun::RowFound, this, &TKeywordAnswers::AddRow);
  connect(&Run, &TSearchRun::PageListed, this, &TKeywordAnswers::ListPage);
  connect(&Run, &TSearchRun::KeywordNotReached, this, &TKeywordAnswers::AddKeyword);
  connect(&Run, &TSearchRun::Ended, this, &TKeywordAnswers::Answered);
}

void TKeywordAnswers::Begin() { Latest.clear(); }

// The run reads the depth as a keyword pass begins; so does this.
void TKeywordAnswers::BeginPage(const QString& Keyword, int PageIndex) {
  // Only page 0 appends an answer, so later pages of the same keyword fill in that same answer.
  if (PageIndex == 0) AddKeyword(Keyword);
}

void TKeywordAnswers::AddKeyword(const QString& Keyword) {
  // PagesPlanned is the depth index plus one: index 3 plans 4 pages, which Text words as "the
  // first 40 results".
  Latest.push_back({Keyword, Inputs.DepthIndex() + 1, {}, std::nullopt, 0});
}

// A page that is no result page lists no rows: it is what it was at once.
void TKeywordAnswers::ReadPage(const QString&, int, const TResultPage& Page) {
  // Kept for ListPage, which records a result page only after its rows have been listed.
  PageInHand = Page.State;
  if (!IsResultPage(Page.State) && !Latest.empty()) Latest.back().Pages.push_back(Page.State);
}

void TKeywordAnswers::ListPage() {
  if (!Latest.empty()) Latest.back().Pages.push_back(PageInHand);
}

void TKeywordAnswers::AddRow(const TResultRow& Row) {
  if (Latest.empty() || !Row.Rank) return;
  TKeywordAnswer& Answer = Latest.back();
  // A lower rank is better. A tie keeps the first row found, and so its page.
  if (!Answer.BestRank || *Row.Rank < *Answer.BestRank) {
    Answer.BestRank = Row.Rank;
    Answer.BestRankPage = Row.Page;
  }
}

namespace {
// What a page that could not be checked was, in words.
QString PageText(TPageState State, const TSearchEngine& Engine) {
  if (State == TPageState::Unrecognised) return QStringLiteral("no result recognised");
  return Engine.PageShown(State);
}
}  // namespace

QString TKeywordAnswers::Text(const TKeywordAnswer& Answer, const TSearchEngine& Engine) {
  switch (Answer.Kind()) {
    case TKeywordAnswer::TKind::Found:
      return QStringLiteral("%1: rank %2, page %3")
          .arg(Answer.Keyword, QString::number(*Answer.BestRank),
               QString::number(Answer.BestRankPage));
    case TKeywordAnswer::TKind::NotInDepth:
      return QStringLiteral("%1: not in the first %2 results")
          .arg(Answer.Keyword, QString::number(10 * Answer.PagesPlanned));
    case TKeywordAnswer::TKind::Unchecked:
      break;
  }
  QStringList Pages;
  for (int Page = 0; Page < Answer.PagesPlanned; ++Page) {
    const auto Index = static_cast<size_t>(Page);
    // Pages the run never reached are "not read"; pages that were checked are left out of the
    // list.
    if (Index >= Answer.Pages.size()) {
      Pages << QStringLiteral("page %1: not read").arg(Page + 1);
    } else if (!Checked(Answer.Pages[Index])) {
      Pages
          << QStringLiteral("page %1: %2").arg(Page + 1).arg(PageText(Answer.Pages[Index], Engine));
    }
  }
  return QStringLiteral("%1: could not be checked (%2)")
      .arg(Answer.Keyword, Pages.join(QStringLiteral("; ")));
}
