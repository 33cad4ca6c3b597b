#include "app/RunRecorder.h"

#include <QSettings>
#include <algorithm>

#include "platform/DataPaths.h"
#include "search/ByteText.h"
#include "search/ResultsModel.h"
#include "search/SearchEngine.h"

namespace {
// The settings file's key for the runs of each site and keyword that keep their pages.
const QString EvidenceRunsKey = QStringLiteral("EvidenceRuns");

// The runs of each site and keyword that keep their pages, as the settings file says; the
// history's default when it says nothing or no whole number from 0 on.
int EvidenceRunsSetting() {
  bool IsNumber = false;
  const int Runs = QSettings(SettingsFilePath(), QSettings::IniFormat)
                       .value(EvidenceRunsKey)
                       .toString()
                       .toInt(&IsNumber);
  return IsNumber && Runs >= 0 ? Runs : THistoryStore::DefaultEvidenceRuns;
}

const QString NotSavedText = QStringLiteral(
    "The results of this search are shown, but they were not saved in the history. %1");

// The search depth of a depth index: the results searched per keyword.
int Depth(int DepthIndex) { return 10 * (DepthIndex + 1); }

std::optional<TRunEnding> Ending(TSearchRun::TEnd How) {
  switch (How) {
    case TSearchRun::TEnd::Finished:
      return TRunEnding::Finished;
    case TSearchRun::TEnd::Stopped:
      return TRunEnding::Stopped;
    case TSearchRun::TEnd::Failed:
      return TRunEnding::Failed;
    case TSearchRun::TEnd::InputRefused:
      break;
  }
  return std::nullopt;
}

// The history's rows for the rows of a run.
std::vector<THistoryRow> HistoryRows(const std::vector<TResultRow>& Rows) {
  std::vector<THistoryRow> Kept;
  Kept.reserve(Rows.size());
  for (const TResultRow& Row : Rows)
    Kept.push_back({Row.Keyword, Row.Caption, Row.Link, Row.Position, Row.Page, Row.Rank});
  return Kept;
}
}  // namespace

TRunRecorder::TRunRecorder(TSearchRun& Run, const TSearchInputs& Client, const TResultsModel& Rows,
                           QObject* Parent)
    : QObject(Parent), Search(Run), Inputs(Client), Model(Rows), KeywordAnswers(Run, Client) {
  History.SetEvidenceRuns(EvidenceRunsSetting());
  Run.KeepEvidence = true;
  connect(&Run, &TSearchRun::Started, this, &TRunRecorder::Begin);
  connect(&Run, &TSearchRun::PageStarted, this, &TRunRecorder::BeginPage);
  connect(&Run, &TSearchRun::RowFound, this, &TRunRecorder::AddRow);
  connect(&Run, &TSearchRun::PageRead, this, &TRunRecorder::ReadPage);
  connect(&Run, &TSearchRun::PageKept, this, &TRunRecorder::KeepPage);
  connect(&Run, &TSearchRun::PageListed, this, &TRunRecorder::EndPage);
  connect(&Run, &TSearchRun::Failing, this, [this] { FailedAt = Clock(); });
  connect(&Run, &TSearchRun::KeywordNotReached, this, &TRunRecorder::AddKeyword);
  connect(&Run, &TSearchRun::Ended, this, &TRunRecorder::End);
}

void TRunRecorder::Begin() {
  Latest = THistoryRun{};
  Latest.Start = Clock();
  Latest.SearchHost = Search.Engine().Host();
  Telling = false;
  FailedAt.reset();
}

// The run reads the keyword and the depth as a keyword pass begins; so does this. The run's site
// and settings are fixed right before its first page is requested, for the whole run: the site
// chosen then is the run's.
void TRunRecorder::BeginPage(const QString& Keyword, int PageIndex) {
  if (Latest.Keywords.isEmpty()) {
    Latest.SiteText = QByteArray::fromStdString(Inputs.SiteText());
    Latest.Settings = Search.Settings();
  }
  if (PageIndex != 0) return;
  AddKeyword(Keyword);
  // A depth changed during the run counts from the next keyword on; the deepest is kept.
  Latest.Depth = std::max(Latest.Depth, Depth(Inputs.DepthIndex()));
}

void TRunRecorder::ReadPage(const QString& Keyword, int PageIndex, const TResultPage& Page,
                            int OrganicBefore) {
  THistoryPage Read{BytesOfText(Keyword), PageIndex + 1, PageStateName(Page.State)};
  int Rank = OrganicBefore;
  for (const TOrganicResult& Result : Page.Organic) {
    Read.Results.push_back({++Rank, QByteArray::fromStdString(Result.Link),
                            QString::fromStdString(Result.Title),
                            HoldsSite(Result.Link, Latest.SiteText.toStdString())});
  }
  Latest.Pages.push_back(std::move(Read));
  if (!IsResultPage(Page.State)) Telling = true;
}

// The run keeps each page right after reading it: the page in hand is the last one recorded.
void TRunRecorder::KeepPage(const QString&, int, const TPageEvidence& Evidence) {
  if (Latest.Pages.empty()) return;
  Latest.Pages.back().Evidence = THistoryEvidence{Evidence.Html, Evidence.Screenshot, {}};
  PageLinksDrawn = Evidence.Links;
  PageRowLinks.clear();
}

void TRunRecorder::AddRow(const TResultRow& Row) { PageRowLinks.push_back(Row.Link.toStdString()); }

// Once the page's rows are listed, they are marked where the page drew them.
void TRunRecorder::EndPage() {
  Telling = true;
  if (!Latest.Pages.empty() && Latest.Pages.back().Evidence) {
    const std::vector<QRect> Marks = BoxesOf({{}, {}, PageLinksDrawn}, PageRowLinks);
    Latest.Pages.back().Evidence->Marks = QList<QRect>(Marks.begin(), Marks.end());
  }
  PageLinksDrawn.clear();
  PageRowLinks.clear();
}

void TRunRecorder::AddKeyword(const QString& Keyword) { Latest.Keywords << BytesOfText(Keyword); }

void TRunRecorder::End(TSearchRun::TEnd How) {
  Latest.End = FailedAt.value_or(Clock());
  Latest.Rows = HistoryRows(Model.Rows());
  for (const TKeywordAnswer& Answer : KeywordAnswers.Answers())
    Latest.Answers << TKeywordAnswers::Text(Answer, Search.Engine());
  const std::optional<TRunEnding> Ended = Ending(How);
  if (!Ended || !Telling) return;
  Latest.Ending = *Ended;
  const TResult<qint64> Result = History.Store(Latest);
  if (Result) {
    emit Stored(*Result);
  } else {
    emit NotStored(NotSavedText.arg(Result.Error()));
  }
}
