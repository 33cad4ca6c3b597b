// Speed and memory of TVornel::Parse, and of a result page's whole scan.
//
// Parse/...: every benchmark parses one input, with no handler assigned ("none") or with all five
// trivial handlers assigned ("all"). The timed runs are the same component parsing the input
// again and again, as the search run's one component parses page after page; they give MB/s
// (bytes: every line and its line break) and lines/s. Before them, the first Parse of a fresh
// component (which allocates its results) is timed and measured on its own, counting heap bytes:
//   first_parse_ms  how long that first Parse took
//   input_MB        the bytes held in the parser's lines
//   heap_peak_MB    the most heap that Parse had in use at once, results included
//   results_MB      the heap that it still holds when it returns: the results
//   peak_x_input    (input + heap_peak - results) / input: the target is below 3
//   links           the number of A tags found
// Inputs: a generated search-result-like page of about 1 MB, a ~50 MB document made of copies
// of it, a ~50 MB list of links, and the shapes that must stay linear, each at two sizes (equal
// MB/s shows linearity).
//
// WholeScan/...: what a result page costs the search run, which keeps one component: the held
// lines emptied (Clear), the page's text cut into them (SetText), then Parse with no handler; MB/s
// of the text. The first scan is left out of the timing, as it allocates what later ones reuse.
// Run: build/bench/parser/parser_bench [--benchmark_filter=REGEX]

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "BenchInputs.h"
#include "htmlparser/Vornel.h"

// ---------------------------------------------------------------------------------------------
// Heap accounting: every operator new and delete of the program goes through these.

// Only while Tracking: the net bytes allocated since tracking began (blocks from before that
// are freed count negative) and the most that this net figure reached.
namespace {
bool Tracking = false;
long long LiveBytes = 0;
long long PeakBytes = 0;
}  // namespace

void* operator new(size_t Size) {
  void* Block = std::malloc(Size ? Size : 1);
  if (!Block) throw std::bad_alloc();
  if (Tracking) {
    LiveBytes += static_cast<long long>(malloc_usable_size(Block));
    if (LiveBytes > PeakBytes) PeakBytes = LiveBytes;
  }
  return Block;
}
void* operator new[](size_t Size) { return operator new(Size); }
void operator delete(void* Block) noexcept {
  if (!Block) return;
  if (Tracking) LiveBytes -= static_cast<long long>(malloc_usable_size(Block));
  std::free(Block);  // NOLINT: pairs with the malloc of operator new above
}
void operator delete[](void* Block) noexcept { operator delete(Block); }
void operator delete(void* Block, size_t) noexcept { operator delete(Block); }
void operator delete[](void* Block, size_t) noexcept { operator delete(Block); }

namespace {

// ---------------------------------------------------------------------------------------------
// Inputs, built once each on first use.

struct Input {
  std::string Text;
  StringList Lines;  // of Text
  size_t Bytes = 0;  // every line plus one byte for its line break
};

Input Make(std::string Text) {
  Input In;
  In.Text = std::move(Text);
  In.Lines.SetText(In.Text);
  for (int I = 0; I < In.Lines.Count(); ++I) In.Bytes += In.Lines[I].size() + 1;
  return In;
}

const std::string& Page() {
  static const std::string Text = benchinputs::ResultPage(1 << 20);
  return Text;
}

std::string WithoutLineBreaks(std::string Text) {
  std::erase(Text, '\n');
  return Text;
}

constexpr size_t MB = 1 << 20;

using Builder = std::function<std::string(size_t Size)>;

const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> Map = {
      {"page", [](size_t) { return Page(); }},
      {"document", [](size_t Size) { return benchinputs::Repeated(Page(), Size); }},
      {"link_list", [](size_t Size) { return benchinputs::LinkList(Size); }},
      // The page's content as one single line.
      {"one_line",
       [](size_t Size) { return WithoutLineBreaks(benchinputs::Repeated(Page(), Size)); }},
      // One tag that is never closed.
      {"open_tag", [](size_t Size) { return "<" + std::string(Size - 1, 'x'); }},
      // Nothing but "<".
      {"lt_run", [](size_t Size) { return std::string(Size, '<'); }},
      // Nothing but text, on one line.
      {"plain_text",
       [](size_t Size) {
         benchinputs::Random R = benchinputs::Generator(7);
         std::string T;
         while (T.size() < Size) T += benchinputs::Word(R) + ' ';
         return T;
       }},
      // One long text run, then a tag and a little text, on one line.
      {"long_run", [](size_t Size) { return std::string(Size - 7, 'x') + "<b>tail"; }},
      // Size empty lines.
      {"empty_lines", [](size_t Size) { return std::string(Size, '\n'); }},
      // Size A tags with absolute addresses, ten to a line.
      {"a_tags",
       [](size_t Size) {
         std::string T;
         for (size_t I = 0; I < Size; ++I) {
           T += "<a href=\"http://www.example" + std::to_string(I % 1000) + ".com/dir/page" +
                std::to_string(I) + ".html\">" + std::to_string(I) + "</a>";
           if (I % 10 == 9) T += '\n';
         }
         return T;
       }},
  };
  return Map;
}

Input& Get(const std::string& Shape, size_t Size) {
  static std::map<std::pair<std::string, size_t>, std::unique_ptr<Input>> Cache;
  std::unique_ptr<Input>& Slot = Cache[{Shape, Size}];
  if (!Slot) Slot = std::make_unique<Input>(Make(Builders().at(Shape)(Size)));
  return *Slot;
}

// ---------------------------------------------------------------------------------------------
// Trivial handlers.

size_t Seen = 0;

void AssignAll(TVornel& V) {
  V.OnParsing = [](TVornel&, int Lines, int) { Seen += static_cast<size_t>(Lines); };
  V.OnFoundHyperlink = [](TVornel&, const std::string& Link) { Seen += Link.size(); };
  V.OnFoundTag = [](TVornel&, const std::string& Tag) { Seen += Tag.size(); };
  V.OnFoundText = [](TVornel&, const std::string& Text) { Seen += Text.size(); };
  V.OnFoundComment = [](TVornel&, const std::string& Comment) { Seen += Comment.size(); };
}

void ParseBench(benchmark::State& State, const std::string& Shape, size_t Size, bool Handlers) {
  Input& In = Get(Shape, Size);
  const size_t InputBytes = In.Bytes - static_cast<size_t>(In.Lines.Count());
  TVornel V;
  V.HTML().Assign(In.Lines);
  if (Handlers) AssignAll(V);

  // The first Parse of a fresh component, which allocates its results: timed on its own and
  // measured for memory.
  LiveBytes = PeakBytes = 0;
  Tracking = true;
  const auto Start = std::chrono::steady_clock::now();
  V.Parse();
  const auto End = std::chrono::steady_clock::now();
  Tracking = false;
  const double HeapPeak = static_cast<double>(PeakBytes);
  const double Results = static_cast<double>(LiveBytes);
  State.counters["first_parse_ms"] = std::chrono::duration<double, std::milli>(End - Start).count();
  State.counters["input_MB"] = static_cast<double>(InputBytes) / MB;
  State.counters["heap_peak_MB"] = HeapPeak / MB;
  State.counters["results_MB"] = Results / MB;
  if (InputBytes > 0)
    State.counters["peak_x_input"] =
        (static_cast<double>(InputBytes) + HeapPeak - Results) / static_cast<double>(InputBytes);
  State.counters["links"] = V.Parsed().Hyperlinks.Count();

  // The timed runs: the same component parsing again, as the search run's component does page
  // after page.
  for (auto _ : State) {
    V.InTitle = false;  // no title state carried from the previous run
    V.Parse();
    benchmark::DoNotOptimize(V.Parsed().Hyperlinks.Count());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(In.Bytes));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * In.Lines.Count());
}

void WholeScanBench(benchmark::State& State, const std::string& Shape, size_t Size) {
  const std::string& Text = Get(Shape, Size).Text;
  TVornel V;
  auto Scan = [&V, &Text] {
    V.HTML().Clear();
    V.HTML().SetText(Text);
    V.Parse();
  };
  Scan();
  State.counters["links"] = V.Parsed().Hyperlinks.Count();
  for (auto _ : State) {
    Scan();
    benchmark::DoNotOptimize(V.Parsed().Hyperlinks.Count());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Text.size()));
}

void Register(const std::string& Shape, size_t Size, const std::string& SizeName) {
  for (bool Handlers : {false, true}) {
    const std::string Name = "Parse/" + Shape + "/" + SizeName + "/" + (Handlers ? "all" : "none");
    benchmark::RegisterBenchmark(
        Name.c_str(), [=](benchmark::State& State) { ParseBench(State, Shape, Size, Handlers); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  }
}

void RegisterWholeScan(const std::string& Shape, size_t Size, const std::string& SizeName) {
  benchmark::RegisterBenchmark(("WholeScan/" + Shape + "/" + SizeName).c_str(),
                               [=](benchmark::State& State) { WholeScanBench(State, Shape, Size); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.5);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterWholeScan("page", 1 * MB, "1MB");
  RegisterWholeScan("document", 50 * MB, "50MB");
  RegisterWholeScan("link_list", 50 * MB, "50MB");
  Register("page", 1 * MB, "1MB");
  Register("document", 50 * MB, "50MB");
  Register("link_list", 50 * MB, "50MB");
  for (size_t Size : {2 * MB, 20 * MB}) {
    const std::string SizeName = std::to_string(Size / MB) + "MB";
    Register("one_line", Size, SizeName);
    Register("open_tag", Size, SizeName);
    Register("lt_run", Size, SizeName);
    Register("plain_text", Size, SizeName);
    Register("long_run", Size, SizeName);
  }
  Register("empty_lines", 100000, "100k");
  Register("empty_lines", 1000000, "1M");
  Register("a_tags", 100000, "100k");
  Register("a_tags", 1000000, "1M");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Seen == 42 ? 1 : 0;
}
