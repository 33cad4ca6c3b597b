// The history's queries and the opening of the History window, on two databases built once in a
// temporary folder when the program starts.
//
// The history of ten sites: 10,000 runs of 100 rows. Ten sites, searched in turn once a day each
// (1,000 runs a site), each run with four keywords and 25 rows a keyword. A site has 30 pages; a
// page drifts a few places up or down from run to run, and comes and goes from the results (it
// drops out with a chance of 2 in 100 and comes back with 8 in 100, so that a page's line has about
// 16 segments); pages listed twice fill the rows up to 25; three of the pages are ads and never
// have a rank. Opening the window on one site and keyword reads 1,000 runs and 25,000 rows.
//
//   Sites, Keywords, Ranks  the store's queries for the window
//   OpenWindow              a new window opened on a site, keyword and page, up to its first
//                           picture drawn (offscreen): open_ms the reading and plotting,
//                           draw_ms the first picture, segments the pieces of the lines shown
//   SwitchKeyword           the open window switched to another keyword and drawn again
//
// The long history: one site searched for one keyword 10,000 times, once an hour, each run
// finding up to 100 pages. A page is found in a run with a chance of about 3 in 4 (it drops out
// with 1 in 10 and comes back with 3 in 10), and one time in 20 it is found without a rank, so
// that the line of ranks of each page breaks into about 1,000 segments.
//
//   OpenLongHistory         a new window opened on it and closed: open_ms up to its first
//                           picture drawn (the reading, the plotting and the drawing), close_ms
//                           the window destroyed, peak_mb the most memory the program has held
//                           (resident), segments the pieces of the pages' lines
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/history/history_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include <QComboBox>
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "history/PageLineItem.h"

namespace {

constexpr int Runs = 10'000;
constexpr int Sites = 10;
constexpr int KeywordsPerRun = 4;
constexpr int RowsPerKeyword = 25;
constexpr int PagesPerSite = 30;
constexpr int Ads = 3;

QByteArray SiteText(int Site) { return "https://www.site" + QByteArray::number(Site) + ".test/"; }

QByteArray Keyword(int Number) { return "keyword number " + QByteArray::number(Number); }

QByteArray Caption(int Page) {
  return "/section-" + QByteArray::number(Page % 7) + "/page-" + QByteArray::number(Page) + ".html";
}

// Where the pages of each site and keyword stand, changing run by run: a page drifts a few
// places up or down, drops out of the results with a chance of 2 in 100 and comes back with 8.
class TResults {
 public:
  std::vector<THistoryRow> Rows(int Site, int KeywordIndex) {
    const int Searched = Site * KeywordsPerRun + KeywordIndex;
    std::vector<TPageState>& States = Pages[Searched];
    if (States.empty()) States.resize(PagesPerSite, {true, 1.0 + 99.0 * Uniform()});
    std::vector<std::pair<double, int>> Found;  // place and page
    for (int Page = 0; Page < PagesPerSite; ++Page) {
      TPageState& State = States[static_cast<size_t>(Page)];
      State.Present = Uniform() < (State.Present ? 0.98 : 0.08);
      State.Place = std::clamp(State.Place + 2.0 * (Uniform() - 0.5) * 4.0, 1.0, 100.0);
      if (State.Present) Found.emplace_back(State.Place, Page);
    }
    // Pages listed twice make up the rows that the pages found leave missing.
    for (size_t Distinct = Found.size(); Distinct > 0 && Found.size() < RowsPerKeyword;)
      Found.emplace_back(1.0 + 99.0 * Uniform(), Found[Below(Distinct)].second);
    Found.resize(std::min<size_t>(Found.size(), RowsPerKeyword));
    std::sort(Found.begin(), Found.end());

    std::vector<THistoryRow> Made;
    int Position = 0;
    for (size_t Index = 0; Index < Found.size(); ++Index) {
      const int Page = Found[Index].second;
      const int Last = 100 - static_cast<int>(Found.size() - 1 - Index);
      Position = std::min(Last, std::max(Position + 1, static_cast<int>(Found[Index].first)));
      Made.push_back({Keyword(Searched), Caption(Page), SiteText(Site).chopped(1) + Caption(Page),
                      Position, (Position + 9) / 10,
                      Page < Ads ? std::nullopt : std::optional<int>(std::max(1, Position - 3))});
    }
    return Made;
  }

 private:
  struct TPageState {
    bool Present;
    double Place;
  };

  double Uniform() { return std::uniform_real_distribution<>()(Random); }
  size_t Below(size_t Count) { return std::uniform_int_distribution<size_t>(0, Count - 1)(Random); }

  std::map<int, std::vector<TPageState>> Pages;
  std::mt19937 Random{20250301};
};

QTemporaryDir* Folder;
THistoryStore* Store;
THistoryStore* LongStore;

void StoreOrExit(const THistoryStore& History, const THistoryRun& Run) {
  const TResult<qint64> Stored = History.Store(Run);
  if (Stored.Ok()) return;
  std::fprintf(stderr, "%s\n", qPrintable(Stored.Error()));
  std::exit(1);
}

void ReportBuilt(const THistoryStore& History, const char* What, const QElapsedTimer& Timer) {
  std::printf("Built %s: %.1f MB in %.1f s\n", What,
              static_cast<double>(QFileInfo(History.FilePath()).size()) / 1e6,
              static_cast<double>(Timer.elapsed()) / 1e3);
}

void BuildHistory() {
  Store = new THistoryStore(Folder->filePath(QStringLiteral("history.sqlite")));
  TResults Results;
  const QDateTime First(QDate(2022, 1, 1), QTime(6, 0), Qt::UTC);
  QElapsedTimer Timer;
  Timer.start();
  for (int Index = 0; Index < Runs; ++Index) {
    const int Site = Index % Sites;
    THistoryRun Run{First.addDays(Index / Sites).addSecs(60 * Site),
                    {},
                    SiteText(Site),
                    {},
                    100,
                    TRunEnding::Finished,
                    QStringLiteral("www.google.com"),
                    {}};
    Run.End = Run.Start.addSecs(70);
    for (int KeywordIndex = 0; KeywordIndex < KeywordsPerRun; ++KeywordIndex) {
      Run.Keywords << Keyword(Site * KeywordsPerRun + KeywordIndex);
      const std::vector<THistoryRow> Rows = Results.Rows(Site, KeywordIndex);
      Run.Rows.insert(Run.Rows.end(), Rows.begin(), Rows.end());
    }
    StoreOrExit(*Store, Run);
  }
  ReportBuilt(*Store, "a history of 10,000 runs of 100 rows", Timer);
}

constexpr int LongPages = 100;
const QByteArray LongSite = SiteText(0);
const QByteArray LongKeyword = Keyword(0);

void BuildLongHistory() {
  LongStore = new THistoryStore(Folder->filePath(QStringLiteral("long-history.sqlite")));
  std::mt19937 Random{20250302};
  std::uniform_real_distribution<> Uniform;
  std::vector<bool> Present(LongPages, true);
  const QDateTime First(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
  QElapsedTimer Timer;
  Timer.start();
  for (int Index = 0; Index < Runs; ++Index) {
    THistoryRun Run{
        First.addSecs(3600 * Index), First.addSecs(3600 * Index + 70), LongSite, {LongKeyword}, 100,
        TRunEnding::Finished,        QStringLiteral("www.google.com"), {}};
    for (int Page = 0; Page < LongPages; ++Page) {
      const auto Listed = static_cast<size_t>(Page);
      Present[Listed] = Uniform(Random) < (Present[Listed] ? 0.9 : 0.3);
      if (!Present[Listed]) continue;
      const int Position = static_cast<int>(Run.Rows.size()) + 1;
      const bool Ranked = Uniform(Random) >= 0.05;
      Run.Rows.push_back({LongKeyword, Caption(Page), LongSite.chopped(1) + Caption(Page), Position,
                          (Position + 9) / 10,
                          Ranked ? std::optional<int>(Position) : std::nullopt});
    }
    StoreOrExit(*LongStore, Run);
  }
  ReportBuilt(*LongStore, "a history of one keyword searched 10,000 times on 100 pages", Timer);
}

const QByteArray ChosenSite = SiteText(3);
const QByteArray ChosenKeyword = Keyword(3 * KeywordsPerRun + 1);

// The pieces of the lines the window shows.
int SegmentsShown(const THistoryWindow& Window) {
  int Segments = 0;
  for (const QByteArray& Page : Window.PlottedPages())
    Segments += static_cast<int>(Window.PageLine(Page)->Segments().size());
  return Segments;
}

void BM_Sites(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(Store->Sites());
}

void BM_Keywords(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(Store->Keywords(ChosenSite));
}

void BM_Ranks(benchmark::State& State) {
  for (auto _ : State) {
    const TResult<TRankHistory> Ranks = Store->Ranks(ChosenSite, ChosenKeyword);
    State.counters["runs"] = static_cast<double>(Ranks.Value().Runs.size());
    State.counters["pages"] = static_cast<double>(Ranks.Value().Pages.size());
  }
}

void BM_OpenWindow(benchmark::State& State) {
  for (auto _ : State) {
    QElapsedTimer Timer;
    Timer.start();
    auto Window = std::make_unique<THistoryWindow>(*Store);
    Window->OpenOn(ChosenSite, ChosenKeyword, Caption(5));
    const qint64 Opened = Timer.nsecsElapsed();
    Window->show();
    benchmark::DoNotOptimize(Window->grab());
    const qint64 Drawn = Timer.nsecsElapsed();
    State.PauseTiming();
    State.counters["open_ms"] = static_cast<double>(Opened) / 1e6;
    State.counters["draw_ms"] = static_cast<double>(Drawn - Opened) / 1e6;
    State.counters["segments"] = SegmentsShown(*Window);
    Window.reset();
    State.ResumeTiming();
  }
}

// The open window changed to another keyword of the site and drawn again, back and forth.
void BM_SwitchKeyword(benchmark::State& State) {
  THistoryWindow Window(*Store);
  Window.OpenOn(ChosenSite, ChosenKeyword, Caption(5));
  Window.show();
  Window.grab();
  int Next = 0;
  for (auto _ : State) {
    Window.KeywordBox->setCurrentIndex(Next);
    benchmark::DoNotOptimize(Window.grab());
    Next = (Next + 1) % 2;
  }
}

// The memory the program has held at most, in MB.
double PeakMemoryMb() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

void BM_OpenLongHistory(benchmark::State& State) {
  double Opening = 0;
  double Closing = 0;
  for (auto _ : State) {
    QElapsedTimer Timer;
    Timer.start();
    auto Window = std::make_unique<THistoryWindow>(*LongStore);
    Window->OpenOn(LongSite, LongKeyword, {});
    Window->show();
    benchmark::DoNotOptimize(Window->grab());
    const qint64 Opened = Timer.nsecsElapsed();
    Window.reset();
    Opening += static_cast<double>(Opened) / 1e6;
    Closing += static_cast<double>(Timer.nsecsElapsed() - Opened) / 1e6;
  }
  const auto Iterations = static_cast<double>(State.iterations());
  State.counters["open_ms"] = Opening / Iterations;
  State.counters["close_ms"] = Closing / Iterations;
  State.counters["peak_mb"] = PeakMemoryMb();
  THistoryWindow Window(*LongStore);
  Window.OpenOn(LongSite, LongKeyword, {});
  const int Segments = SegmentsShown(Window);
  State.counters["segments"] = Segments;
  State.counters["pages"] = static_cast<double>(Window.PlottedPages().size());
  std::printf(
      "History window on 10,000 runs of 100 pages (%d segments): opened in %.0f ms, closed in "
      "%.0f ms, at most %.0f MB of memory\n",
      Segments, Opening / Iterations, Closing / Iterations, PeakMemoryMb());
}

BENCHMARK(BM_Sites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keywords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ranks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SwitchKeyword)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenLongHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // In memory where the system has such a folder, so that 10,000 commits take seconds, not
  // minutes; the queries read from the page cache either way.
  const QString Memory = QStringLiteral("/dev/shm");
  Folder = QFileInfo(Memory).isWritable()
               ? new QTemporaryDir(Memory + QStringLiteral("/quillon-history-bench-XXXXXX"))
               : new QTemporaryDir;
  BuildHistory();
  BuildLongHistory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete LongStore;
  delete Store;
  delete Folder;
}
