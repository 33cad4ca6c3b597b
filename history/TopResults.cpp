#include "history/TopResults.h"

#include <QHash>
#include <algorithm>

namespace {

// The runs' index in the order of TTopResults::Runs (the latest first) where Address was last
// listed, and its rank there.
std::pair<size_t, int> LastListed(const TTopAddress& Address) {
  for (size_t Run = 0; Run < Address.Ranks.size(); ++Run)
    if (Address.Ranks[Run]) return {Run, *Address.Ranks[Run]};
  return {Address.Ranks.size(), 0};
}

}  // namespace

size_t TTopResults::InLatest() const {
  return static_cast<size_t>(
      std::count_if(Addresses.begin(), Addresses.end(),
                    [](const TTopAddress& Address) { return Address.Ranks.front().has_value(); }));
}

TTopResults TopResults(const TSerpHistory& History) {
  TTopResults Top;
  std::vector<const std::vector<THistoryResult>*> Kept;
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
        Found = Index.insert(Result.Address, Top.Addresses.size());
        Top.Addresses.push_back({Result.Address, Result.Title, Result.OnSite,
                                 std::vector<std::optional<int>>(Kept.size())});
      }
      std::optional<int>& Rank = Top.Addresses[*Found].Ranks[Run];
      if (!Rank) Rank = Result.Rank;  // an address listed twice stands at its best
    }
  }
  std::stable_sort(Top.Addresses.begin(), Top.Addresses.end(),
                   [](const TTopAddress& Left, const TTopAddress& Right) {
                     return LastListed(Left) < LastListed(Right);
                   });
  return Top;
}

QString Move(const TTopAddress& Address) {
  if (Address.Ranks.size() < 2) return {};
  const std::optional<int>& Latest = Address.Ranks[0];
  const std::optional<int>& Before = Address.Ranks[1];
  if (Latest && Before) {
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
  const int Runs = static_cast<int>(Results.Runs.size());
  for (size_t Index = 0; Index < std::min(First, Results.Addresses.size()); ++Index) {
    const TTopAddress& Address = Results.Addresses[Index];
    TPageHistory Page{Address.Address, {}};
    for (int Run = 0; Run < Runs; ++Run) {
      if (const std::optional<int>& Rank = Address.Ranks[static_cast<size_t>(Runs - 1 - Run)])
        Page.Places.push_back({Run, Rank, *Rank});
    }
    History.Pages.push_back(std::move(Page));
  }
  return PageLines(History, TPlotted::Rank);
}
