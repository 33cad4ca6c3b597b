/*
 * Turns a site's history of search results into a table of addresses with their rank in each run,
 * newest run first. TopResults builds the table; RankIn looks up an address's rank in one run, and
 * InLatest counts the addresses in the newest run. Move describes an address's change between the
 * two newest runs, and RankLines turns the first addresses into a rank history, oldest run first,
 * for PageLines.
 */
#include "history/TopResults.h"

#include <QHash>
#include <algorithm>

std::optional<int> TTopAddress::RankIn(size_t Run) const {
  // The binary search needs Places sorted by Run, which TopResults keeps by appending places in
  // increasing run order.
  const auto Place =
      std::lower_bound(Places.begin(), Places.end(), Run,
                       [](const TTopPlace& Listed, size_t Wanted) { return Listed.Run < Wanted; });
  if (Place == Places.end() || Place->Run != Run) return std::nullopt;
  return Place->Rank;
}

size_t TTopResults::InLatest() const {
  // Run 0 is the newest run that has results.
  return static_cast<size_t>(
      std::count_if(Addresses.begin(), Addresses.end(),
                    [](const TTopAddress& Address) { return Address.RankIn(0).has_value(); }));
}

TTopResults TopResults(const TSerpHistory& History) {
  TTopResults Top;
  std::vector<const std::vector<THistoryResult>*> Kept;
  // Walks from the last run back, skipping runs with no results, so Top.Runs and Kept are newest
  // first and a run number here counts back from the newest.
  for (size_t Run = History.Runs.size(); Run-- > 0;) {
    if (History.Results[Run].empty()) continue;
    Top.Runs.push_back(History.Runs[Run]);
    Kept.push_back(&History.Results[Run]);
  }
  QHash<QByteArray, size_t> Index;
  for (size_t Run = 0; Run < Kept.size(); ++Run) {
    for (const THistoryResult& Result : *Kept[Run]) {
      auto Found = Index.constFind(Result.Address);
      if (Found == Index.cend()) {
        // An address's title and OnSite come from the newest run that listed it.
        Found = Index.insert(Result.Address, Top.Addresses.size());
        Top.Addresses.push_back({Result.Address, Result.Title, Result.OnSite, {}});
      }
      std::vector<TTopPlace>& Places = Top.Addresses[*Found].Places;
      // An address listed twice in a run stands at its best rank, listed first.
      if (Places.empty() || Places.back().Run != Run) Places.push_back({Run, Result.Rank});
    }
  }
  // Every address has a place: by the last run that listed it, and its rank there.
  std::sort(Top.Addresses.begin(), Top.Addresses.end(),
            [](const TTopAddress& Left, const TTopAddress& Right) {
              // Places.front() has the smallest run number, that of the newest run listing the
              // address.
              return Left.Places.front() < Right.Places.front();
            });
  return Top;
}

QString Move(const TTopAddress& Address, size_t Runs) {
  if (Runs < 2) return {};
  const std::optional<int> Latest = Address.RankIn(0);
  const std::optional<int> Before = Address.RankIn(1);
  if (Latest && Before) {
    // Up is positive when the rank number fell: rank 5 before and 2 now gives "+3", 2 then 5 gives
    // "-3", and no change gives "0".
    const int Up = *Before - *Latest;
    return Up > 0 ? QStringLiteral("+%1").arg(Up) : QString::number(Up);
  }
  if (Latest) return QStringLiteral("new");
  if (Before) return QStringLiteral("gone");
  return {};
}

std::vector<TPageLine> RankLines(const TTopResults& Results, size_t First) {
  TRankHistory History;
  History.Runs.assign(Results.Runs.rbegin(), Results.Runs.rend());  // by start time
  // With three runs Last is 2, so run 0, the newest, becomes 2 and the oldest becomes 0.
  const size_t Last = Results.Runs.size() - 1;
  for (size_t Index = 0; Index < std::min(First, Results.Addresses.size()); ++Index) {
    const TTopAddress& Address = Results.Addresses[Index];
    TPageHistory Page{Address.Address, {}};
    // Places are walked backwards so that the renumbered runs ascend; the rank is passed as the
    // position too.
    for (auto Place = Address.Places.rbegin(); Place != Address.Places.rend(); ++Place)
      Page.Places.push_back({static_cast<int>(Last - Place->Run), Place->Rank, Place->Rank});
    History.Pages.push_back(std::move(Page));
  }
  return PageLines(History, TPlotted::Rank);
}
