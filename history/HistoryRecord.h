#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "search/SearchSettings.h"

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

// One organic result of a page that a run read.
struct THistoryResult {
  int Rank = 0;         // among the keyword's organic results, counted from 1, as the Rank column
  QByteArray Address;   // the result's link as found on the page
  QString Title;        // its title as the page showed it
  bool OnSite = false;  // whether the address holds the site text, as a row's link does

  friend bool operator==(const THistoryResult&, const THistoryResult&) = default;
};

// What a page looked like when a run read it.
struct THistoryEvidence {
  QByteArray Html;        // the page's HTML that the rows were read from
  QByteArray Screenshot;  // the whole page as the browser drew it (JPEG); empty when none was taken
  QList<QRect> Marks;     // where the run's rows stand on the screenshot, in its pixels

  friend bool operator==(const THistoryEvidence&, const THistoryEvidence&) = default;
};

// A page that a run read (kept since layout 2): what it was and its organic results, and, for the
// latest runs of each site and keyword, the page itself.
struct THistoryPage {
  QByteArray Keyword;
  int Page = 0;   // counted from 1
  QString State;  // as the search names it: "results", "no-match", "robot-check", ...
  std::vector<THistoryResult> Results = {};       // its organic results, in page order
  std::optional<THistoryEvidence> Evidence = {};  // none once pruned, or when none was taken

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
  // Each keyword's answer as the run gave it ("cats: rank 3, page 1"), in the order of Keywords;
  // none for a run stored before they were kept.
  QStringList Answers = {};
  // The pages read, in the order read; none for a run stored before they were kept.
  std::vector<THistoryPage> Pages = {};
  // How the run searched; the default settings for a run stored before they were kept, which
  // searched so.
  TSearchSettings Settings = {};

  friend bool operator==(const THistoryRun&, const THistoryRun&) = default;
};
