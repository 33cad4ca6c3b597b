#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "search/PageState.h"
#include "search/SearchRun.h"

// The answer of a run for one keyword, as the user reads it at a glance.
struct TKeywordAnswer {
  enum class TKind {
    Found,       // the site's best rank, and the page it stands on
    NotInDepth,  // every page of the depth was a result page, and the site is on none of them
    Unchecked,   // some page could not be checked: Pages says what each was
  };

  QString Keyword;
  // The result pages the keyword's pass was to search (its depth is ten times that).
  int PagesPlanned = 0;
  // What each page was, from the first on, as far as the run read them: a result page once its
  // rows were listed (a run stopped before that tells nothing of it).
  std::vector<TPageState> Pages;
  std::optional<int> BestRank;
  int BestRankPage = 0;  // counted from 1

  TKind Kind() const;
  // Whether every page of the depth was read and was a result page with its results recognised,
  // or the service's page for a search that matched nothing.
  bool AllPagesChecked() const;
};

// The answers of a search run, a keyword each in the order searched: it follows what the run
// reports, as the run's other clients do, and says them once the run has ended.
class TKeywordAnswers : public QObject {
  Q_OBJECT

 public:
  // Follows Run, whose inputs are Client's.
  TKeywordAnswers(const TSearchRun& Run, const TSearchInputs& Client, QObject* Parent = nullptr);

  // The answers of the latest run, as far as it has come.
  const std::vector<TKeywordAnswer>& Answers() const { return Latest; }

  // Answer in words, with the engine's words for what a page was: "cats: rank 3, page 1",
  // "cats: not in the first 40 results", "cats: could not be checked (page 2: its check for
  // unusual traffic; page 3: not read)".
  static QString Text(const TKeywordAnswer& Answer, const TSearchEngine& Engine);

 signals:
  // The run has ended: Answers() holds an answer for each keyword of the run, those it did not
  // reach included (none of their pages read).
  void Answered();

 private:
  void Begin();
  void BeginPage(const QString& Keyword, int PageIndex);
  // A keyword of the run, as its pass begins or once the run has ended without reaching it: its
  // pages are those of the depth then, none of them read yet.
  void AddKeyword(const QString& Keyword);
  void ReadPage(const QString& Keyword, int PageIndex, const TResultPage& Page);
  void ListPage();
  void AddRow(const TResultRow& Row);

  const TSearchInputs& Inputs;
  std::vector<TKeywordAnswer> Latest;
  // What the page in hand was, until its rows are listed.
  TPageState PageInHand = TPageState::Results;
};
