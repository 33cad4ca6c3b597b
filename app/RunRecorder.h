#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "search/KeywordAnswers.h"
#include "search/PageEvidence.h"
#include "search/SearchRun.h"

class TResultsModel;

// Keeps the history of a search run's results. It follows what the run reports and, when a run
// that listed the rows of at least one result page, or read a page that was no result page, ends
// (finished, stopped or failed), stores the run, with the settings it searched with and the rows
// that its client's model holds then (the client fills the model with the run's rows and empties it
// when a run starts), each keyword's answer, and each page read: what it was, its organic results,
// and the page itself as the run parsed it and the browser drew it, with the rows marked on its
// picture. A run whose first page was a robot check is kept so: it tells that the keyword could not
// be checked, and what the service showed instead. A history that cannot be written stops nothing
// and takes nothing from the result list: NotStored says so and why. The keywords that the run
// did not reach are kept with it, each with its answer. A run's end is when it ended, or when it
// failed (before its message was read).
class TRunRecorder : public QObject {
  Q_OBJECT

 public:
  // Follows Run, whose inputs are Client's and whose rows Rows holds, and has the run keep each
  // page read as evidence.
  TRunRecorder(TSearchRun& Run, const TSearchInputs& Client, const TResultsModel& Rows,
               QObject* Parent = nullptr);

  // Where the runs are stored: the history of the data folder set when the recorder was made.
  THistoryStore History;
  // The time now, in UTC, at a run's start and end.
  std::function<QDateTime()> Clock = &QDateTime::currentDateTimeUtc;

  // The latest run as far as it has come: its start, site, settings, keywords and depth; its end
  // and its rows (those of the model, in order) once it has ended (its keywords not reached
  // included).
  const THistoryRun& LatestRun() const { return Latest; }
  // Each keyword's answer in the latest run, as the recorder keeps them; Answered comes before
  // the run is stored.
  const TKeywordAnswers& Answers() const { return KeywordAnswers; }

 signals:
  // The run was stored as the run Id of the history.
  void Stored(qint64 Id);
  // The run could not be stored: Message says so and why, in words for the user.
  void NotStored(const QString& Message);

 private:
  void Begin();
  void BeginPage(const QString& Keyword, int PageIndex);
  void ReadPage(const QString& Keyword, int PageIndex, const TResultPage& Page, int OrganicBefore);
  void KeepPage(const QString& Keyword, int PageIndex, const TPageEvidence& Evidence);
  void AddRow(const TResultRow& Row);
  void EndPage();
  void AddKeyword(const QString& Keyword);
  void End(TSearchRun::TEnd How);

  const TSearchRun& Search;
  const TSearchInputs& Inputs;
  const TResultsModel& Model;
  // Made before the recorder follows the run, so that the answers are whole when the run ends.
  TKeywordAnswers KeywordAnswers;
  THistoryRun Latest;
  // The links drawn on the page in hand, and the links of its rows, for the marks on its picture.
  std::vector<TLinkBox> PageLinksDrawn;
  std::vector<std::string> PageRowLinks;
  // Whether the latest run has listed a page's rows or read a page that was no result page.
  bool Telling = false;
  // When the latest run failed, if it did.
  std::optional<QDateTime> FailedAt;
};
