#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "history/HistoryLayout.h"
#include "history/HistoryRecord.h"
#include "platform/Result.h"

// A run as the History window lists it, for one keyword.
struct THistoryRunSummary {
  qint64 Id = 0;
  QDateTime Start;  // UTC
  QDateTime End;    // UTC
  TRunEnding Ending = TRunEnding::Finished;
  int Depth = 0;
  int Rows = 0;  // the run's rows for the keyword
  // The run's answer for the keyword; none for a run stored before they were kept.
  QString Answer = {};
  // How the run searched (see THistoryRun::Settings).
  TSearchSettings Settings = {};
};

// Where a page stood in one run for one keyword: its best rank and its best position there.
struct TPagePlace {
  int Run = 0;  // the run's index in TRankHistory::Runs
  std::optional<int> Rank;
  int Position = 0;
};

// A page of the site (a caption) through the runs of one keyword.
struct TPageHistory {
  QByteArray Caption;
  std::vector<TPagePlace> Places;  // in the order of the runs; a run that did not find it has none
};

// The runs of a site and keyword, and where each page found in them stood.
struct TRankHistory {
  std::vector<THistoryRunSummary> Runs;  // by start time
  std::vector<TPageHistory> Pages;       // by caption, byte by byte
};

// The runs that searched a keyword for a site, and the organic results of the keyword's pages in
// each (none for a run stored before they were kept).
struct TSerpHistory {
  std::vector<THistoryRunSummary> Runs;              // by start time
  std::vector<std::vector<THistoryResult>> Results;  // each run's, by rank
};

// The history of search runs: the SQLite database "history.sqlite" in the data folder.
//
// Every call opens a connection of its own and closes it before it returns, so that stores can
// be made anywhere and several programs may share the file. A run is stored in one transaction:
// either the whole run is there or nothing of it is. The file is created by the first store
// when it does not exist; an existing file that is not a history database of this program, or
// that cannot be read or written, is never replaced, truncated or changed: the call tells why
// it failed. Reading never writes, but for two things, each done where the file and its folder
// may be written and otherwise refused with a message that says so: a history that a program
// left half-written when it stopped (its journal beside it) is rolled back to its last whole run
// first, as SQLite does on any write; and a history of an older layout is brought up to date (see
// THistoryLayout), as a store does too. One that cannot be brought up to date stays at the last
// layout it reached. A missing file reads as an empty history. Nothing the history does throws
// into its caller: every call answers a TResult.
class THistoryStore {
 public:
  // The database in the data folder as it is set when the store is made.
  THistoryStore();
  explicit THistoryStore(QString FilePath);

  const QString& FilePath() const { return Path; }
  // The most bytes the file may grow to (0: no limit). A run that would need more is not stored,
  // exactly as on a full disk.
  void SetSizeLimit(qint64 Bytes) { SizeLimit = Bytes; }
  // The layout that the store writes and brings older files up to; this program's by default.
  void SetLayout(THistoryLayout NewLayout) { Layout = std::move(NewLayout); }

  // How many runs of each site and keyword keep their pages' evidence: storing a run drops the
  // evidence of the older ones' pages for its keywords (0: none is kept). The rows, answers,
  // pages' states and organic results stay for good.
  void SetEvidenceRuns(int Runs) { KeptRuns = Runs; }
  int EvidenceRuns() const { return KeptRuns; }
  static constexpr int DefaultEvidenceRuns = 20;

  // Stores the run and its rows. The value is the run's number in the history.
  TResult<qint64> Store(const THistoryRun& Run) const;

  // The site texts that the history holds, byte by byte in order.
  TResult<QList<QByteArray>> Sites() const;
  // The keywords searched for Site, byte by byte in order.
  TResult<QList<QByteArray>> Keywords(const QByteArray& Site) const;
  // The runs that searched Keyword for Site, and where each page stood in them.
  TResult<TRankHistory> Ranks(const QByteArray& Site, const QByteArray& Keyword) const;
  // The runs that searched Keyword for Site, and each one's organic results for it.
  TResult<TSerpHistory> Serps(const QByteArray& Site, const QByteArray& Keyword) const;
  // The stored run numbered Id, whole (its pages' evidence included); none when the history holds
  // no such run.
  TResult<std::optional<THistoryRun>> Run(qint64 Id) const;

 private:
  // Runs Query on a connection for reading, in one transaction, when the file holds a history;
  // an empty value when it does not exist or is still empty. A file that needs writing first is
  // read on a connection that may write.
  template <typename T, typename Body>
  TResult<T> Read(Body&& Query) const;

  QString Path;
  qint64 SizeLimit = 0;
  int KeptRuns = DefaultEvidenceRuns;
  THistoryLayout Layout;
};
