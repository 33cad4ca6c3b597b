#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "history/HistoryStore.h"
#include "history/PageLines.h"

// A run that listed an address, and the address's rank there.
struct TTopPlace {
  size_t Run = 0;  // the run's index in TTopResults::Runs
  int Rank = 0;

  friend auto operator<=>(const TTopPlace&, const TTopPlace&) = default;
};

// An address among a keyword's organic results, run after run.
struct TTopAddress {
  QByteArray Address;
  QString Title;  // as the latest run that listed it showed it
  bool OnSite = false;
  std::vector<TTopPlace> Places;  // the runs that listed it, the latest first

  // Its rank in the run Run of TTopResults::Runs; none when that run did not list it.
  std::optional<int> RankIn(size_t Run) const;
};

// The organic results of a keyword run after run: the runs that kept them, the latest first, and
// each address listed in them, those of the latest run by their rank there, then those that left,
// the latest to leave first (by their rank in the last run that listed them).
struct TTopResults {
  std::vector<THistoryRunSummary> Runs;
  std::vector<TTopAddress> Addresses;

  // How many of the addresses the latest run listed.
  size_t InLatest() const;
};

// The runs of History that kept their organic results, and the addresses in them.
TTopResults TopResults(const TSerpHistory& History);

// How Address moved between the latest two of Runs runs: "+3" (three places up), "-2", "0",
// "new", "gone"; empty when there are not two runs or it is in neither.
QString Move(const TTopAddress& Address, size_t Runs);

// The lines of the First addresses' ranks over the runs, as the history chart draws pages' lines:
// x a run's start, y the rank.
std::vector<TPageLine> RankLines(const TTopResults& Results, size_t First);
