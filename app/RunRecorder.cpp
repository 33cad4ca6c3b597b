#include "app/RunRecorder.h"

#include <algorithm>

#include "app/SearchHost.h"

namespace {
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

// The history's row for a row of the result list.
THistoryRow HistoryRow(const TResultRow& Row) {
  return {Row.Keyword.toLocal8Bit(),
          Row.CaptionBytes,
          Row.Link,
          Row.Position.toInt(),
          Row.Page.toInt(),
          Row.Rank.isEmpty() ? std::nullopt : std::optional<int>(Row.Rank.toInt())};
}
}  // namespace

TRunRecorder::TRunRecorder(TSearchRun& Run, const TSearchInputs& Client, QObject* Parent)
    : QObject(Parent), Inputs(Client) {
  connect(&Run, &TSearchRun::Started, this, &TRunRecorder::Begin);
  connect(&Run, &TSearchRun::PageStarted, this, &TRunRecorder::BeginPage);
  connect(&Run, &TSearchRun::RowFound, this, &TRunRecorder::AddRow);
  connect(&Run, &TSearchRun::PageListed, this, [this] { Listed = true; });
  connect(&Run, &TSearchRun::Ended, this, &TRunRecorder::End);
}

void TRunRecorder::Begin() {
  Latest = THistoryRun{};
  Latest.Start = Clock();
  Latest.SearchHost = SearchHost;
  Listed = false;
}

// The run reads the site, the keyword and the depth as a keyword pass begins; so does this.
void TRunRecorder::BeginPage(const QString& Keyword, int PageIndex) {
  if (PageIndex != 0) return;
  if (Latest.Keywords.isEmpty()) Latest.SiteText = QByteArray::fromStdString(Inputs.SiteText());
  Latest.Keywords << Keyword.toLocal8Bit();
  // A depth changed during the run counts from the next keyword on; the deepest is kept.
  Latest.Depth = std::max(Latest.Depth, Depth(Inputs.DepthIndex()));
}

void TRunRecorder::AddRow(const TResultRow& Row) { Latest.Rows.push_back(HistoryRow(Row)); }

void TRunRecorder::End(TSearchRun::TEnd How) {
  Latest.End = Clock();
  const std::optional<TRunEnding> Ended = Ending(How);
  if (!Ended || !Listed) return;
  Latest.Ending = *Ended;
  const THistoryResult<qint64> Result = History.Store(Latest);
  if (Result.Ok()) {
    emit Stored(Result.Value);
  } else {
    emit NotStored(
        QStringLiteral("The results of this search are shown, but they were not saved in the "
                       "history. %1")
            .arg(Result.Error));
  }
}
