// Link extraction by our parser against well-known generic HTML parsers.
//
// Each contender takes the same ~50 MB document and gives the href of every A element:
//   ours          TVornel::Parse with no handler assigned, then Parsed().Hyperlinks read; the
//                 same component parses again and again, as the search run's component does
//   ours_page     what a result page costs the search run, its whole scan: the same component
//                 empties its lines (Clear), cuts the text into them (SetText), then as ours
//   ours_fresh    the same, on a fresh component each time (its results allocated anew and
//                 freed at the end, inside the timing)
//   ours_split    a fresh component that also cuts the document's text into lines (SetText)
//   htmlcxx_sax   htmlcxx's ParserSax, href read from each A start tag
//   htmlcxx_dom   htmlcxx's ParserDom tree, then a walk over it
//   gumbo         gumbo_parse, then a walk over the tree (gumbo has no streaming interface)
//   libxml2_sax   libxml2's HTML parser with only a startElement callback
//   libxml2_dom   htmlReadMemory, then a walk over the tree
// A contender whose library pkg-config did not find at build time is not built in. The inputs:
//   result_doc    copies of a generated search-result-like page (long lines, inline script and
//                 style, many A tags with absolute addresses)
//   link_list     a long list of links, one short line each, like a directory or site map
// Every run of a contender is made in a child process of its own, which sets it up, runs it once
// untimed (a warm-up) and once timed by its CPU clock; glibc's malloc is told to keep freed
// memory in the process (see main).
// Unless --benchmark_repetitions is given, each runs three times in a random order and the
// summary takes the medians. After the run it prints MB/s of each and the ratios ours/theirs, with
// the targets: ours at least 5 times htmlcxx and 50 times gumbo, and ours_page at least 5 times
// htmlcxx's SAX parser, on both inputs. Run:
// build/bench/compare/compare_bench (QUILLON_COMPARE_MB=5 for a quick try on ~5 MB)

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/parser/BenchInputs.h"
#include "htmlparser/Vornel.h"

#ifdef QUILLON_HAVE_HTMLCXX
#include <htmlcxx/html/ParserDom.h>
#include <htmlcxx/html/ParserSax.h>
#endif
#ifdef QUILLON_HAVE_GUMBO
#include <gumbo.h>
#endif
#ifdef QUILLON_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#endif

namespace {

constexpr size_t MB = 1 << 20;

// About 50 MB; the environment variable QUILLON_COMPARE_MB sets another size (for a quick try).
size_t DocumentBytes() {
  const char* Size = std::getenv("QUILLON_COMPARE_MB");
  const long Megabytes = Size ? std::strtol(Size, nullptr, 10) : 0;
  return (Megabytes > 0 ? static_cast<size_t>(Megabytes) : 50) * MB;
}

using Links = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Inputs.

const std::string& Document(const std::string& Name) {
  static std::map<std::string, std::string> Cache;
  std::string& Text = Cache[Name];
  if (Text.empty()) {
    Text = Name == "result_doc"
               ? benchinputs::Repeated(benchinputs::ResultPage(1 << 20), DocumentBytes())
               : benchinputs::LinkList(DocumentBytes());
  }
  return Text;
}

// ---------------------------------------------------------------------------------------------
// Contenders: each parses Text and appends the href of every A element to Found.

struct Ours {
  TVornel V;
  explicit Ours(const std::string& Text) { V.HTML().SetText(Text); }
};

// Our Parse has already put the addresses into a list of strings, as the others' extraction
// below does into Found: reading them is touching each one.
size_t ReadHyperlinks(TVornel& V) {
  const StringList& Hyperlinks = V.Parsed().Hyperlinks;
  size_t Bytes = 0;
  for (int I = 0; I < Hyperlinks.Count(); ++I) Bytes += Hyperlinks[I].size();
  benchmark::DoNotOptimize(Bytes);
  return static_cast<size_t>(Hyperlinks.Count());
}

#ifdef QUILLON_HAVE_HTMLCXX
class HtmlcxxLinks : public htmlcxx::HTML::ParserSax {
 public:
  explicit HtmlcxxLinks(Links& Into) : Found(Into) {}

 protected:
  void foundTag(htmlcxx::HTML::Node Node, bool IsEnd) override {
    if (IsEnd || strcasecmp(Node.tagName().c_str(), "a") != 0) return;
    Node.parseAttributes();
    std::pair<bool, std::string> Href = Node.attribute("href");
    if (Href.first) Found.push_back(std::move(Href.second));
  }

 private:
  Links& Found;
};

void HtmlcxxSax(const std::string& Text, Links& Found) {
  HtmlcxxLinks Parser(Found);
  Parser.parse(Text);
}

void HtmlcxxDom(const std::string& Text, Links& Found) {
  htmlcxx::HTML::ParserDom Parser;
  const tree<htmlcxx::HTML::Node>& Dom = Parser.parseTree(Text);
  for (auto It = Dom.begin(); It != Dom.end(); ++It) {
    if (!It->isTag() || strcasecmp(It->tagName().c_str(), "a") != 0) continue;
    It->parseAttributes();
    std::pair<bool, std::string> Href = It->attribute("href");
    if (Href.first) Found.push_back(std::move(Href.second));
  }
}
#endif

#ifdef QUILLON_HAVE_GUMBO
void Gumbo(const std::string& Text, Links& Found) {
  GumboOutput* Output = gumbo_parse_with_options(&kGumboDefaultOptions, Text.data(), Text.size());
  std::vector<const GumboNode*> Stack = {Output->root};
  while (!Stack.empty()) {
    const GumboNode* Node = Stack.back();
    Stack.pop_back();
    if (Node->type != GUMBO_NODE_ELEMENT && Node->type != GUMBO_NODE_TEMPLATE) continue;
    const GumboElement& Element = Node->v.element;
    if (Element.tag == GUMBO_TAG_A) {
      if (const GumboAttribute* Href = gumbo_get_attribute(&Element.attributes, "href"))
        Found.emplace_back(Href->value);
    }
    for (unsigned I = Element.children.length; I > 0; --I)
      Stack.push_back(static_cast<const GumboNode*>(Element.children.data[I - 1]));
  }
  gumbo_destroy_output(&kGumboDefaultOptions, Output);
}
#endif

#ifdef QUILLON_HAVE_LIBXML2
// A text as libxml2's character type (what its BAD_CAST does, without the C cast).
const xmlChar* XmlText(const char* Text) { return reinterpret_cast<const xmlChar*>(Text); }

constexpr int LibxmlOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | XML_PARSE_HUGE;

void LibxmlStart(void* Context, const xmlChar* Name, const xmlChar** Attributes) {
  if (xmlStrcasecmp(Name, XmlText("a")) != 0 || !Attributes) return;
  auto* Parser = static_cast<htmlParserCtxtPtr>(Context);
  for (const xmlChar** A = Attributes; A[0]; A += 2) {
    if (xmlStrcasecmp(A[0], XmlText("href")) == 0) {
      static_cast<Links*>(Parser->_private)
          ->emplace_back(A[1] ? reinterpret_cast<const char*>(A[1]) : "");
      return;
    }
  }
}

void LibxmlSax(const std::string& Text, Links& Found) {
  htmlParserCtxtPtr Parser = htmlCreateMemoryParserCtxt(Text.data(), static_cast<int>(Text.size()));
  htmlCtxtUseOptions(Parser, LibxmlOptions);
  // Only the start-element callback: no tree is built.
  xmlSAXHandler Handler{};
  Handler.startElement = LibxmlStart;
  Handler.initialized = 1;
  *Parser->sax = Handler;
  Parser->userData = Parser;
  Parser->_private = &Found;
  htmlParseDocument(Parser);
  if (Parser->myDoc) xmlFreeDoc(Parser->myDoc);
  htmlFreeParserCtxt(Parser);
}

void LibxmlDom(const std::string& Text, Links& Found) {
  htmlDocPtr Doc =
      htmlReadMemory(Text.data(), static_cast<int>(Text.size()), nullptr, nullptr, LibxmlOptions);
  std::vector<xmlNodePtr> Stack;
  if (Doc && Doc->children) Stack.push_back(Doc->children);
  while (!Stack.empty()) {
    xmlNodePtr Node = Stack.back();
    Stack.pop_back();
    for (; Node; Node = Node->next) {
      if (Node->type != XML_ELEMENT_NODE) continue;
      if (xmlStrcasecmp(Node->name, XmlText("a")) == 0) {
        if (xmlChar* Href = xmlGetProp(Node, XmlText("href"))) {
          Found.emplace_back(reinterpret_cast<const char*>(Href));
          xmlFree(Href);
        }
      }
      if (Node->children) Stack.push_back(Node->children);
    }
  }
  if (Doc) xmlFreeDoc(Doc);
}
#endif

// ---------------------------------------------------------------------------------------------
// Benchmarks.

// One contender, ready to run on a text: each call extracts the links once and tells how many.
using Runner = std::function<size_t()>;
using Setup = std::function<Runner(const std::string& Text)>;

// Runs a contender in a child process, so that every contender starts from the same state of the
// process (the heap above all, which otherwise favours whoever runs after a big one): it is set
// up, runs once untimed (a warm-up, as our component's first parse allocates its results), then
// once timed by the child's CPU clock. False if the child failed.
bool RunInChild(const std::string& Text, const Setup& Make, double& Seconds, size_t& Found) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return false;
  const pid_t Child = ::fork();
  if (Child < 0) {
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    return false;
  }
  if (Child == 0) {
    ::close(Pipe[0]);
    Runner Run = Make(Text);
    Run();
    timespec Start{}, End{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Start);
    const size_t Count = Run();
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &End);
    const double Result[2] = {static_cast<double>(End.tv_sec - Start.tv_sec) +
                                  static_cast<double>(End.tv_nsec - Start.tv_nsec) * 1e-9,
                              static_cast<double>(Count)};
    const bool Written = ::write(Pipe[1], Result, sizeof Result) == sizeof Result;
    ::_exit(Written ? 0 : 1);
  }
  ::close(Pipe[1]);
  double Result[2] = {0, 0};
  const ssize_t Got = ::read(Pipe[0], Result, sizeof Result);
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  if (Got != static_cast<ssize_t>(sizeof Result) || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    return false;
  Seconds = Result[0];
  Found = static_cast<size_t>(Result[1]);
  return true;
}

void RegisterContenders(const std::string& Input) {
  auto Add = [&Input](const std::string& Name, Setup Make) {
    const bool Ours = Name.rfind("ours", 0) == 0;
    benchmark::RegisterBenchmark(
        ("Links/" + Input + "/" + Name).c_str(),
        [Input, Make](benchmark::State& State) {
          const std::string& Text = Document(Input);
          size_t Found = 0;
          for (auto _ : State) {
            double Seconds = 0;
            if (!RunInChild(Text, Make, Seconds, Found)) {
              State.SkipWithError("the child process failed");
              break;
            }
            State.SetIterationTime(Seconds);
          }
          State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                                  static_cast<int64_t>(Text.size()));
          State.counters["links"] = static_cast<double>(Found);
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(Ours ? 5 : 2);
  };
  Add("ours", [](const std::string& Text) -> Runner {
    auto O = std::make_shared<Ours>(Text);
    return [O] {
      O->V.Parse();
      return ReadHyperlinks(O->V);
    };
  });
  Add("ours_page", [](const std::string& Text) -> Runner {
    auto O = std::make_shared<Ours>(Text);
    return [O, &Text] {
      O->V.HTML().Clear();
      O->V.HTML().SetText(Text);
      O->V.Parse();
      return ReadHyperlinks(O->V);
    };
  });
  Add("ours_fresh", [](const std::string& Text) -> Runner {
    auto Lines = std::make_shared<StringList>();
    Lines->SetText(Text);
    return [Lines] {
      TVornel V;
      V.HTML() = std::move(*Lines);
      V.Parse();
      const size_t Found = ReadHyperlinks(V);
      *Lines = std::move(V.HTML());
      return Found;
    };
  });
  Add("ours_split", [](const std::string& Text) -> Runner {
    return [&Text] {
      TVornel V;
      V.HTML().SetText(Text);
      V.Parse();
      return ReadHyperlinks(V);
    };
  });
  auto AddPlain = [&Add](const std::string& Name, void (*Parse)(const std::string&, Links&)) {
    Add(Name, [Parse](const std::string& Text) -> Runner {
      auto Found = std::make_shared<Links>();
      return [Parse, Found, &Text] {
        Found->clear();
        Parse(Text, *Found);
        return Found->size();
      };
    });
  };
#ifdef QUILLON_HAVE_HTMLCXX
  AddPlain("htmlcxx_sax", HtmlcxxSax);
  AddPlain("htmlcxx_dom", HtmlcxxDom);
#endif
#ifdef QUILLON_HAVE_GUMBO
  AddPlain("gumbo", Gumbo);
#endif
#ifdef QUILLON_HAVE_LIBXML2
  AddPlain("libxml2_sax", LibxmlSax);
  AddPlain("libxml2_dom", LibxmlDom);
#endif
  (void)AddPlain;
}

// Shows the usual table and keeps each benchmark's MB/s for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> MBps;  // input -> contender -> MB/s
  std::map<std::string, std::map<std::string, double>> Found;

  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      // With repetitions, the median of each; without, the single run.
      if (R.error_occurred) continue;
      if (R.run_type == Run::RT_Aggregate ? R.aggregate_name != "median" : R.repetitions > 1)
        continue;
      const std::string Name = R.benchmark_name();  // Links/<input>/<contender>[/min_time...]
      const size_t A = Name.find('/'), B = Name.find('/', A + 1), C = Name.find('/', B + 1);
      const std::string Input = Name.substr(A + 1, B - A - 1);
      const std::string Who = Name.substr(B + 1, C == std::string::npos ? C : C - B - 1);
      auto Rate = R.counters.find("bytes_per_second");
      auto Count = R.counters.find("links");
      if (Rate != R.counters.end()) MBps[Input][Who] = Rate->second.value / MB;
      if (Count != R.counters.end()) Found[Input][Who] = Count->second.value;
    }
  }
};

void PrintSummary(const Collector& C) {
  // How many times as fast as each contender ours (Parse) and ours_page (the whole scan) must be.
  const std::map<std::string, std::pair<double, double>> Targets = {
      {"htmlcxx_sax", {5, 5}}, {"htmlcxx_dom", {5, 0}}, {"gumbo", {50, 0}}};
  std::printf(
      "\nLink extraction: MB/s of each, and how many times as fast ours is (ours: Parse alone,\n"
      "the same component parsing again, as in the search run; page: a result page's whole\n"
      "scan, Clear, SetText and Parse on the same component; fresh: Parse on a new component\n"
      "each time; split: SetText and Parse on a new component each time).\n");
  bool AllMet = true;
  auto Check = [&AllMet](const char* What, double Target, bool Met) {
    AllMet = AllMet && Met;
    std::printf("   %s %.0fx: %s", What, Target, Met ? "met" : "NOT MET");
  };
  for (const auto& Entry : C.MBps) {
    const std::string& Input = Entry.first;
    const std::map<std::string, double>& Rates = Entry.second;
    std::printf("\n%s (%.1f MB)\n", Input.c_str(),
                static_cast<double>(Document(Input).size()) / MB);
    std::printf("  %-12s %9s %8s %9s %9s %9s %9s\n", "contender", "MB/s", "links", "ours/x",
                "page/x", "fresh/x", "split/x");
    auto Get = [&Rates](const char* Who) {
      auto It = Rates.find(Who);
      return It == Rates.end() ? 0.0 : It->second;
    };
    const double Ours = Get("ours"), Page = Get("ours_page"), Fresh = Get("ours_fresh"),
                 Split = Get("ours_split");
    auto Ratio = [](double Mine, double Theirs) {
      char Text[32] = "-";
      if (Mine > 0 && Theirs > 0) std::snprintf(Text, sizeof Text, "%.1f", Mine / Theirs);
      return std::string(Text);
    };
    for (const auto& [Who, Rate] : Rates) {
      std::printf("  %-12s %9.1f %8.0f", Who.c_str(), Rate, C.Found.at(Input).at(Who));
      if (Who.rfind("ours", 0) != 0 && Rate > 0) {
        std::printf(" %9s %9s %9s %9s", Ratio(Ours, Rate).c_str(), Ratio(Page, Rate).c_str(),
                    Ratio(Fresh, Rate).c_str(), Ratio(Split, Rate).c_str());
        auto Target = Targets.find(Who);
        if (Target != Targets.end()) {
          const auto [ForParse, ForPage] = Target->second;
          if (Ours > 0) Check("ours", ForParse, Ours / Rate >= ForParse);
          if (Page > 0 && ForPage > 0) Check("page", ForPage, Page / Rate >= ForPage);
        }
      }
      std::printf("\n");
    }
  }
  std::printf("\n%s\n", AllMet ? "All targets checked were met." : "Some target was not met.");
}

}  // namespace

int main(int argc, char** argv) {
  // Every contender allocates and frees much memory in each run. glibc would hand freed memory
  // back to the system and fault it in again in the next run, which on this virtual machine
  // costs more than the parsing itself; keep it in the process instead, for all alike.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  RegisterContenders("result_doc");
  RegisterContenders("link_list");
  // The machine may be busy with other work: by default every contender runs three times, in a
  // random order, and the summary takes the medians.
  std::vector<char*> Arguments(argv, argv + argc);
  std::string Repetitions = "--benchmark_repetitions=3";
  std::string Interleaving = "--benchmark_enable_random_interleaving=true";
  std::string AggregatesOnly = "--benchmark_report_aggregates_only=true";
  bool RepetitionsGiven = false;
  for (int I = 1; I < argc; ++I)
    RepetitionsGiven =
        RepetitionsGiven || std::string(argv[I]).rfind("--benchmark_repetitions", 0) == 0;
  if (!RepetitionsGiven) {
    Arguments.insert(Arguments.begin() + 1,
                     {Repetitions.data(), Interleaving.data(), AggregatesOnly.data()});
  }
  argc = static_cast<int>(Arguments.size());
  argv = Arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  PrintSummary(Reporter);
  return 0;
}
