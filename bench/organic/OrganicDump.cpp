// The organic results of saved Google result pages, as the program recognises them, and the time
// the recognition takes.
//
//   organic_dump FILE...         loads each saved page into the browser, as a search run loads a
//                                result page, and recognises the body that the browser writes
//                                (what the program sees)
//   organic_dump --body FILE...  takes each file as such a body, written out already
//   organic_dump                 a generated result page of about 1 MB
//   --titles (first)             also prints each result's title, after a tab beside its link
//
// For each page it prints the body's size, the organic links in order and the time of one
// recognition beside the time of the parse that a search run makes of the page anyway (each the
// least of repeated runs).
//
// Run without a screen:
//   QT_QPA_PLATFORM=offscreen build/bench/organic/organic_dump FILE...
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "google/OrganicResults.h"
#include "htmlparser/Vornel.h"
#include "platform/Pause.h"
#include "platform/WebBrowser.h"
#include "search/ByteText.h"

namespace {

// The least time of Work over repeated runs: at least five, and for at least half a second.
double LeastMilliseconds(const std::function<void()>& Work) {
  using Clock = std::chrono::steady_clock;
  double Least = 1e300;
  const Clock::time_point Start = Clock::now();
  for (int Run = 0; Run < 5 || Clock::now() - Start < std::chrono::milliseconds(500); ++Run) {
    const Clock::time_point Before = Clock::now();
    Work();
    Least =
        std::min(Least, std::chrono::duration<double, std::milli>(Clock::now() - Before).count());
  }
  return Least;
}

void Report(const std::string& Name, const std::string& Body, bool Titles) {
  const std::vector<TOrganicResult> Results = OrganicResultsOf(Body);
  std::printf("%s: %.0f KB, %zu organic results\n", Name.c_str(),
              static_cast<double>(Body.size()) / 1024.0, Results.size());
  for (size_t Place = 0; Place < Results.size(); ++Place) {
    std::printf("%4zu  %s", Place + 1, Results[Place].Link.c_str());
    if (Titles) std::printf("\t%s", Results[Place].Title.c_str());
    std::printf("\n");
  }
  const double Recognition = LeastMilliseconds([&] { OrganicResultLinks(Body); });
  TVornel Parser;
  const double Parse = LeastMilliseconds([&] {
    Parser.HTML().Clear();
    Parser.HTML().SetText(Body);
    Parser.Parse();
  });
  std::printf("      recognition %.2f ms (%.0f MB/s); the search run's own parse %.2f ms\n",
              Recognition, static_cast<double>(Body.size()) / 1e3 / Recognition, Parse);
}

std::optional<std::string> FileText(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray Bytes = File.readAll();
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

// The body of a saved page as the browser writes it after the page's scripts ran, read the way a
// search run reads a result page: loaded, half a second's pause, then the body's outer HTML.
std::optional<std::string> EngineBody(TWebBrowser& Browser, const QString& Path) {
  bool Loaded = false;
  Browser.OnNavigateComplete2 = [&](TWebBrowser*, const TNavigationResult&) { Loaded = true; };
  Browser.Navigate(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()).toString());
  if (!WaitWithMessages([&] { return Loaded; }, QDeadlineTimer(60000))) return std::nullopt;
  PauseWithMessages(500);
  bool Arrived = false;
  std::optional<QString> Html;
  Browser.ReadBodyOuterHtml(
      [&](std::optional<QString> Body) {
        Arrived = true;
        Html = std::move(Body);
      },
      [&](const QString&) { Arrived = true; });
  if (!WaitWithMessages([&] { return Arrived; }, QDeadlineTimer(60000)) || !Html)
    return std::nullopt;
  const QByteArray Bytes = EightBitText(*Html);
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

// A page of about Bytes bytes in the shape of the engine's body of a 2023 result page: about as
// many tags per megabyte, style sheets, scripts (whose text holds "<" and ">" now and then),
// pictures written into the page, blocks of nested elements with many attributes, and between
// them ten results, each with its favicon, its menu button and a row of sitelinks.
std::string GeneratedResultPage(size_t Bytes) {
  std::string Style = "<style>";
  while (Style.size() < 15000)
    Style += ".x" + std::to_string(Style.size()) + "{display:flex;margin:0 4px 0 4px}";
  Style += "</style>";
  std::string Script = "<script nonce=\"q1\">";
  while (Script.size() < 40000)
    Script += "(function(){var a=" + std::to_string(Script.size()) +
              ",b=window.google||{};b.c=b.c||{};b.c.e=function(d,e){return d&&e};if(a<b.n)"
              "{b.c.e('load',a)}var f=document.querySelector('#rso');f&&f.setAttribute('data-x',"
              "String(a));})();(function(){google.ldi={};google.pim={};})();"
              "(function(){var c=[1,2,3].map(function(x){return x*2});})();"
              "(function(){window.jsl=window.jsl||{};window.jsl.dh=function(a,b,c){try{var "
              "d=document.getElementById(a);if(d){d.innerHTML=b}}catch(e){google.ml(e)}};})();";
  Script += "</script>";
  const std::string Picture = "<img class=\"YQ4gaf\" src=\"data:image/jpeg;base64," +
                              std::string(5000, 'Q') + "\" height=\"83\" width=\"148\" alt=\"\">";
  std::string Filler;
  for (int Block = 0; Block < 60; ++Block)
    Filler +=
        "<div class=\"wDYxhc\" data-md=\"50\" data-hveid=\"CBIQAA\" data-ved=\"2ahUKEwjR_"
        "JGr1rv-AhWZ_mEKHbS3BAIQkCl6BAgSEAE\" jsaction=\"rcuQ6b:npT2md\"><div "
        "jsname=\"xQjRM\"><span class=\"hgKElc\">Text of a block beside the results."
        "</span></div></div>";
  for (int Count = 0; Count < 5; ++Count) Filler += Picture;
  std::string Page = "<body class=\"srp\" id=\"gsr\"><div id=\"main\"><div id=\"rso\">";
  int Result = 0;
  while (Page.size() < Bytes || Result < 10) {
    Page += Style + Script + Filler;
    if (Result >= 10) continue;
    const std::string Site = "https://www.site" + std::to_string(++Result) + ".example";
    Page +=
        "<div class=\"MjjYud\"><div class=\"g Ww4FFb\" data-hveid=\"CAQQAA\"><div><div "
        "class=\"yuRUbf\"><a href=\"" +
        Site + "/page\" data-ved=\"2ahUKEw\" ping=\"/url?sa=t&amp;source=web&amp;url=" + Site +
        "/page\"><br><h3 class=\"LC20lb\">Result " + std::to_string(Result) +
        "</h3><div class=\"TbwUpd\"><img src=\"data:image/png;base64,iVBORw0KGgo\" "
        "alt=\"\"><cite role=\"text\">" +
        Site +
        "</cite></div></a><div role=\"button\" aria-label=\"About this result\"><svg "
        "viewBox=\"0 0 24 24\"><path d=\"M12 8c1.1 0 2-.9 2-2\"></path></svg></div></div>"
        "<div class=\"VwiC3b\">A snippet of the page, with <em>words</em> &amp; more.</div>"
        "<div class=\"HiHjCd\"><a href=\"" +
        Site + "/a\">A</a> · <a href=\"" + Site + "/b\">B</a></div></div></div></div>";
  }
  return Page + "</div></div></body>";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<QString> Paths;
  for (int Index = 1; Index < argc; ++Index) Paths.push_back(QString::fromLocal8Bit(argv[Index]));
  const bool Titles = !Paths.empty() && Paths.front() == QStringLiteral("--titles");
  if (Titles) Paths.erase(Paths.begin());
  const bool Bodies = !Paths.empty() && Paths.front() == QStringLiteral("--body");
  if (Bodies) Paths.erase(Paths.begin());
  if (Paths.empty()) {
    Report("generated result page", GeneratedResultPage(1000000), Titles);
    return 0;
  }
  // Only the engine needs the application and its windowing system.
  std::optional<QApplication> App;
  std::optional<TWebBrowser> Browser;
  if (!Bodies) {
    App.emplace(argc, argv);
    Browser.emplace();
  }
  int Failures = 0;
  for (const QString& Path : Paths) {
    const std::optional<std::string> Body = Bodies ? FileText(Path) : EngineBody(*Browser, Path);
    if (!Body) {
      std::fprintf(stderr, "%s: could not be read\n", qPrintable(Path));
      ++Failures;
      continue;
    }
    Report(Path.toStdString(), *Body, Titles);
  }
  return Failures ? 1 : 0;
}
