// The capture of a page as the browser drew it: for the fake service's result page and for each
// saved Google page given on the command line, the picture's size in pixels, its JPEG bytes and
// the links with a box, and the time of a capture (the median of five), after the page has loaded;
// then the page's HTML as the history keeps it (the body's outer HTML, compressed) and the bytes
// the page takes in the history, picture and HTML together.
// The saved pages are served by the fake service with a policy that lets them load nothing from
// elsewhere. Run it without a display:
//   QT_QPA_PLATFORM=offscreen build/bench/search/capture_bench ../shared/serp-samples/*.html
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "fakeservice/FakeSearchService.h"
#include "platform/DataPaths.h"
#include "platform/WebBrowser.h"

namespace {

constexpr int TimeLimitMs = 60'000;
constexpr int Captures = 5;

// A saved page that loads nothing but itself.
QByteArray SelfContained(QByteArray Page) {
  const QByteArray Policy =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; img-src data:\">";
  const qsizetype Head = Page.indexOf("<head");
  const qsizetype Inside = Head < 0 ? -1 : Page.indexOf('>', Head);
  return Inside < 0 ? Policy + Page : Page.insert(Inside + 1, Policy);
}

bool Load(TWebBrowser& Browser, const QString& Address, int& Loads) {
  const int Before = Loads;
  return Browser.Navigate(Address) &&
         QTest::qWaitFor([&] { return Loads > Before || !Browser.Running(); }, TimeLimitMs) &&
         Loads > Before;
}

std::optional<TPageCapture> Capture(TWebBrowser& Browser) {
  std::optional<TPageCapture> Captured;
  bool Answered = false;
  Browser.CapturePage(
      [&](TPageCapture Given) {
        Captured = std::move(Given);
        Answered = true;
      },
      [&](const QString& Why) {
        std::fprintf(stderr, "capture failed: %s\n", qPrintable(Why));
        Answered = true;
      });
  if (!QTest::qWaitFor([&] { return Answered; }, TimeLimitMs)) return std::nullopt;
  return Captured;
}

// The body's outer HTML as the history keeps it: compressed; empty when it cannot be read.
QByteArray KeptHtml(TWebBrowser& Browser) {
  QByteArray Html;
  bool Answered = false;
  Browser.ReadBodyOuterHtml(
      [&](std::optional<QString> Body) {
        if (Body) Html = qCompress(Body->toUtf8());
        Answered = true;
      },
      [&](const QString&) { Answered = true; });
  return QTest::qWaitFor([&] { return Answered; }, TimeLimitMs) ? Html : QByteArray();
}

void Measure(TWebBrowser& Browser, const QString& Address, const char* Name, int& Loads) {
  if (!Load(Browser, Address, Loads)) {
    std::printf("%-40s did not load\n", Name);
    return;
  }
  QTest::qWait(500);  // as the run's pause after a load
  std::vector<qint64> Times;
  std::optional<TPageCapture> Last;
  for (int Round = 0; Round < Captures; ++Round) {
    QElapsedTimer Timer;
    Timer.start();
    Last = Capture(Browser);
    Times.push_back(Timer.elapsed());
    if (!Last) break;
  }
  if (!Last) {
    std::printf("%-40s no capture\n", Name);
    return;
  }
  std::sort(Times.begin(), Times.end());
  const QImage Picture = QImage::fromData(Last->Picture, "JPEG");
  const qint64 Html = KeptHtml(Browser).size();
  std::printf("%-40s %5d x %5d px  %8lld bytes  %4zu links  %5lld ms  html %7lld  kept %8lld\n",
              Name, Picture.width(), Picture.height(), static_cast<long long>(Last->Picture.size()),
              Last->Links.size(), static_cast<long long>(Times[Times.size() / 2]),
              static_cast<long long>(Html), static_cast<long long>(Last->Picture.size() + Html));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QTemporaryDir Data;
  SetDataDirectory(Data.path());
  FakeSearchService Service;
  if (!Service.Start()) return 1;
  TWebBrowser Browser;
  int Loads = 0;
  QObject::connect(&Browser, &TWebBrowser::NavigationCompleted, [&] { ++Loads; });
  const QString Base = QStringLiteral("http://%1").arg(Service.HostAndPort());

  QList<QByteArray> Links;
  for (int Result = 1; Result <= 10; ++Result)
    Links << "http://result" + QByteArray::number(Result) + ".test/page.html";
  FakeResponse Fake;
  Fake.Body = FakeSearchService::ResultPage(Links);
  Service.SetResponse("/fake", Fake);
  Measure(Browser, Base + QStringLiteral("/fake"), "fake service's result page", Loads);

  for (int Argument = 1; Argument < argc; ++Argument) {
    QFile File(QString::fromLocal8Bit(argv[Argument]));
    if (!File.open(QIODevice::ReadOnly)) continue;
    FakeResponse Saved;
    Saved.Body = SelfContained(File.readAll());
    const QByteArray Target = "/saved" + QByteArray::number(Argument);
    Service.SetResponse(Target, Saved);
    const QByteArray Name = QFileInfo(File).fileName().toLocal8Bit();
    Measure(Browser, Base + QString::fromLatin1(Target), Name.constData(), Loads);
  }
  Browser.Close();
  return 0;
}
