#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// How a search run ended.
enum class TRunEnding { Finished, Stopped, Failed };

// The ending's name, as the history stores it and the History window shows it: "finished",
// "stopped" or "failed".
QString RunEndingName(TRunEnding Ending);
std::optional<TRunEnding> RunEndingNamed(const QString& Name);

// One row of a run's result list: a result link on the site. The texts are the program's 8-bit
// bytes, kept exactly as they were found.
struct THistoryRow {
  QByteArray Keyword;       // "Keyword used"
  QByteArray Caption;       // "Page Listed": the link from the last character of the site text on
  QByteArray Link;          // the result link as found on the result page
  int Position = 0;         // among the result links that passed the filter, counted from 1
  int Page = 0;             // the result page, counted from 1
  std::optional<int> Rank;  // among the organic results; none when the link is not one

  friend bool operator==(const THistoryRow&, const THistoryRow&) = default;
};

// What a result page that a run read was (a layout-2 history and later).
struct THistoryPage {
  QByteArray Keyword;
  int Page = 0;     // counted from 1
  QString State;    // as the search names it: "results", "no-match", "robot-check", ...
  int Organic = 0;  // the organic results recognised on it

  friend bool operator==(const THistoryPage&, const THistoryPage&) = default;
};

// One search run and its rows, as the history keeps it.
struct THistoryRun {
  QDateTime Start;  // UTC
  QDateTime End;    // UTC
  QByteArray SiteText;
  QList<QByteArray> Keywords;  // the keywords searched, in the order searched
  int Depth = 10;              // results per keyword: 10 to 100
  TRunEnding Ending = TRunEnding::Finished;
  QString SearchHost;             // host (and port) of the search service
  std::vector<THistoryRow> Rows;  // in the order of the result list
  // What each page read was, in the order read; none for a run stored before they were kept.
  std::vector<THistoryPage> Pages = {};

  friend bool operator==(const THistoryRun&, const THistoryRun&) = default;
};
