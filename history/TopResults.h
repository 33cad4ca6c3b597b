#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "history/HistoryStore.h"
#include "history/PageLines.h"

// An address among a keyword's organic results, run after run.
struct TTopAddress {
  QByteArray Address;
  QString Title;  // as the latest run that listed it showed it
  bool OnSite = false;
  std::vector<std::optional<int>> Ranks;  // by the runs of TTopResults::Runs; none: not listed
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

// How an address moved between the latest two runs of Results: "+3" (three places up), "-2",
// "0", "new", "gone"; empty when there are not two runs or it is in neither.
QString Move(const TTopAddress& Address);

// The lines of the First addresses' ranks over the runs, as the history chart draws pages' lines:
// x a run's start, y the rank.
std::vector<TPageLine> RankLines(const TTopResults& Results, size_t First);
