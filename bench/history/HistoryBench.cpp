// The history's queries and the opening of the History window, on a database of 10,000 runs of
// 100 rows each, built once in a temporary folder when the program starts.
//
// The runs: ten sites, searched in turn once a day each (1,000 runs a site), each run with four
// keywords and 25 rows a keyword. A site has 30 pages; a page comes and goes from the results
// run by run (it drops out with a chance of 2 in 100 and comes back with 8 in 100, so that a
// page's line has about 16 segments), three of the pages are ads and never have a rank.
// Opening the window on one site and keyword reads 1,000 runs and 25,000 rows.
//
//   Sites, Keywords, Ranks  the store's queries for the window
//   OpenWindow              a new window opened on a site, keyword and page, up to its first
//                           picture drawn (offscreen)
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/history/history_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"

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

// Which pages of each site and keyword the results hold, changing run by run.
class TResults {
 public:
  TResults() : Present(Sites * KeywordsPerRun * PagesPerSite, true) {}

  std::vector<THistoryRow> Rows(int Site, int KeywordIndex) {
    std::vector<int> Found;
    for (int Page = 0; Page < PagesPerSite; ++Page) {
      auto Shown = Present[static_cast<size_t>(
          (Site * KeywordsPerRun + KeywordIndex) * PagesPerSite + Page)];
      Shown = Chance(Shown ? 0.98 : 0.08);
      if (Shown) Found.push_back(Page);
    }
    while (!Found.empty() && Found.size() < RowsPerKeyword)
      Found.push_back(Found[Next(Found.size())]);
    Found.resize(RowsPerKeyword, 0);
    std::vector<int> Positions;
    while (Positions.size() < RowsPerKeyword) {
      const int Position = 1 + static_cast<int>(Next(100));
      if (std::find(Positions.begin(), Positions.end(), Position) == Positions.end())
        Positions.push_back(Position);
    }
    std::sort(Positions.begin(), Positions.end());
    std::vector<THistoryRow> Made;
    for (size_t Index = 0; Index < RowsPerKeyword; ++Index) {
      const int Page = Found[Index];
      const int Position = Positions[Index];
      Made.push_back({Keyword(Site * KeywordsPerRun + KeywordIndex), Caption(Page),
                      SiteText(Site).chopped(1) + Caption(Page), Position, (Position + 9) / 10,
                      Page < Ads ? std::nullopt : std::optional<int>(std::max(1, Position - 3))});
    }
    return Made;
  }

 private:
  bool Chance(double Probability) {
    return std::uniform_real_distribution<>()(Random) < Probability;
  }
  size_t Next(size_t Below) { return std::uniform_int_distribution<size_t>(0, Below - 1)(Random); }

  std::vector<bool> Present;
  std::mt19937 Random{20250301};
};

QTemporaryDir* Folder;
THistoryStore* Store;

void BuildHistory() {
  Folder = new QTemporaryDir;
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
    const THistoryResult<qint64> Stored = Store->Store(Run);
    if (!Stored.Ok()) {
      std::fprintf(stderr, "%s\n", qPrintable(Stored.Error));
      std::exit(1);
    }
  }
  std::printf("Built a history of %d runs of %d rows: %.1f MB in %.1f s\n", Runs,
              KeywordsPerRun * RowsPerKeyword,
              static_cast<double>(QFileInfo(Store->FilePath()).size()) / 1e6,
              static_cast<double>(Timer.elapsed()) / 1e3);
}

const QByteArray ChosenSite = SiteText(3);
const QByteArray ChosenKeyword = Keyword(3 * KeywordsPerRun + 1);

void BM_Sites(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(Store->Sites());
}

void BM_Keywords(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(Store->Keywords(ChosenSite));
}

void BM_Ranks(benchmark::State& State) {
  for (auto _ : State) {
    const THistoryResult<TRankHistory> Ranks = Store->Ranks(ChosenSite, ChosenKeyword);
    State.counters["runs"] = static_cast<double>(Ranks.Value.Runs.size());
    State.counters["pages"] = static_cast<double>(Ranks.Value.Pages.size());
  }
}

void BM_OpenWindow(benchmark::State& State) {
  for (auto _ : State) {
    THistoryWindow Window(*Store);
    Window.OpenOn(ChosenSite, ChosenKeyword, Caption(5));
    Window.show();
    benchmark::DoNotOptimize(Window.grab());
    State.PauseTiming();
    int Segments = 0;
    for (const QByteArray& Page : Window.PlottedPages())
      Segments += static_cast<int>(Window.PageSeries(Page).size());
    State.counters["segments"] = Segments;
    Window.close();
    State.ResumeTiming();
  }
}

BENCHMARK(BM_Sites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keywords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ranks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BuildHistory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete Store;
  delete Folder;
}
