// A ten-page search against the fake search service, through the real main window and browser,
// then a wait for a result page that never comes. Prints the time from the Search click to the
// first request (the browser starts with each search), for each result page the time it took
// beyond the half-second pause, the CPU time of the whole program as a share of the wall time,
// during the search and during the wait, and the memory of the whole program during the search
// (its proportional set size, PSS, at its highest): all threads of this process and all processes
// started under it (the browser's processes), read from /proc. The fake service, which stands in
// for the search service's machines, runs on a thread of its own that is not counted.
//
// Run it as a user's machine runs the program, on an X display without a GPU, e.g. as root:
//   xvfb-run -a build/bench/search/search_bench
// (QT_QPA_PLATFORM=offscreen runs it without a display, but draws nothing as a screen would.)
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "fakeservice/FakeSearchService.h"
#include "google/SearchHost.h"
#include "platform/DataPaths.h"
#include "platform/PageView.h"
#include "platform/Pause.h"
#include "platform/WebBrowser.h"

namespace {

constexpr int Pages = 10;
constexpr double PauseMs = 500;
constexpr int WaitMs = 10'000;

// The fields of a process's or thread's stat file after its command's name: state, parent, ...
QList<QByteArray> StatFields(const QString& StatPath) {
  QFile Stat(StatPath);
  if (!Stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray Line = Stat.readAll();
  return Line.mid(Line.lastIndexOf(')') + 2).split(' ');
}

// Its user and system time, in clock ticks: the 12th and 13th of those fields.
qint64 CpuTicks(const QList<QByteArray>& Fields) {
  return Fields.size() < 13 ? 0 : Fields[11].toLongLong() + Fields[12].toLongLong();
}

// The thread of the fake service, whose time is not the program's.
std::atomic<long> ServiceThreadId{0};

struct TProcess {
  qint64 Parent = 0;
  qint64 Ticks = 0;
};

// This process and every process started under it, by process id.
QHash<qint64, TProcess> ProgramProcesses() {
  QHash<qint64, TProcess> Processes;
  for (const QString& Id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool IsProcess = false;
    const qint64 Process = Id.toLongLong(&IsProcess);
    if (!IsProcess) continue;
    const QList<QByteArray> Fields = StatFields(QStringLiteral("/proc/%1/stat").arg(Id));
    if (Fields.size() >= 13) Processes[Process] = {Fields[1].toLongLong(), CpuTicks(Fields)};
  }
  const qint64 Self = ::getpid();
  QHash<qint64, TProcess> Program;
  for (auto Entry = Processes.cbegin(); Entry != Processes.cend(); ++Entry) {
    for (qint64 Process = Entry.key(); Process > 1; Process = Processes.value(Process).Parent) {
      if (Process == Self) {
        Program.insert(Entry.key(), Entry.value());
        break;
      }
    }
  }
  return Program;
}

// The CPU time, in seconds, of this process's threads (but the fake service's) and of every
// process started under it.
double ProgramCpuSeconds() {
  qint64 Ticks =
      -CpuTicks(StatFields(QStringLiteral("/proc/self/task/%1/stat").arg(ServiceThreadId.load())));
  for (const TProcess& Process : ProgramProcesses()) Ticks += Process.Ticks;
  return static_cast<double>(Ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The proportional set size of the whole program, in MB: each page of memory shared by N of its
// processes (or with other programs) counts 1/N.
double ProgramMemoryMb() {
  qint64 Kilobytes = 0;
  const QList<qint64> Processes = ProgramProcesses().keys();
  for (const qint64 Process : Processes) {
    QFile Rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(Process));
    if (!Rollup.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& Line : Rollup.readAll().split('\n')) {
      if (Line.startsWith("Pss:"))
        Kilobytes += Line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
  }
  return static_cast<double>(Kilobytes) / 1024;
}

// Ten result links to a page; the site stands at the third place of every page.
void ServeResultPages(FakeSearchService& Service, const QByteArray& Keyword) {
  for (int Page = 0; Page < Pages; ++Page) {
    QList<QByteArray> Links;
    for (int Place = 1; Place <= 10; ++Place) {
      Links << (Place == 3 ? "http://site.test/page" + QByteArray::number(Page) + ".html"
                           : "http://result" + QByteArray::number(Page * 10 + Place) + ".test/");
    }
    FakeResponse Response;
    Response.Body = FakeSearchService::ResultPage(Links);
    Service.SetResponse(FakeSearchService::SearchTarget(Keyword, Page), Response);
  }
}

// The frames a second that a view of the browser's page (as the question window shows it) gets
// over Seconds while the browser shows Page, a page that moves or one that does not.
double FramesASecond(TWebBrowser& Browser, const QString& Page, int Seconds) {
  bool Loaded = false;
  Browser.OnNavigateComplete2 = [&](TWebBrowser*, const TNavigationResult&) { Loaded = true; };
  Browser.Navigate(Page);
  WaitWithMessages([&] { return Loaded; }, QDeadlineTimer(30'000));
  TPageView View;
  View.resize(880, 640);
  View.show();
  View.Follow(Browser);
  // The first frame shows the page as it is; from then on only changes bring frames.
  PauseWithMessages(1000);
  int Frames = 0;
  const QMetaObject::Connection Counting =
      QObject::connect(&Browser, &TWebBrowser::FrameDrawn, [&] { ++Frames; });
  PauseWithMessages(Seconds * 1000);
  QObject::disconnect(Counting);
  View.Leave();
  return static_cast<double>(Frames) / Seconds;
}

void Search(const QString& Keyword, QRadioButton* Depth) {
  Form1->Edit2->setText(Keyword);
  Depth->setChecked(true);
  Form1->Button1Click();
}

// The share of a core that the program used from CpuBefore on, over Wall nanoseconds.
double Share(double CpuBefore, qint64 Wall) {
  return (ProgramCpuSeconds() - CpuBefore) / (static_cast<double>(Wall) / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));

  QTemporaryDir DataFolder;
  SetDataDirectory(DataFolder.path());
  QFile SiteList(DataFolder.filePath(QStringLiteral("sitelist.dat")));
  if (!SiteList.open(QIODevice::WriteOnly)) return 1;
  SiteList.write("http://site.test/\r\n");
  SiteList.close();

  FakeSearchService Service;
  ServeResultPages(Service, "warm");
  ServeResultPages(Service, "cats");
  Service.SetResponse(FakeSearchService::SearchTarget("dogs", 0), FakeSearchService::Hanging());
  QThread ServiceThread;
  Service.moveToThread(&ServiceThread);
  ServiceThread.start();
  bool Started = false;
  QMetaObject::invokeMethod(
      &Service,
      [&] {
        ServiceThreadId = static_cast<long>(::gettid());
        Started = Service.Start();
      },
      Qt::BlockingQueuedConnection);
  if (!Started) return 1;
  SearchHost = Service.HostAndPort();

  CreateForms();
  Form1->show();
  // The browser engine starts with the first page: that run is not measured.
  Search(QStringLiteral("warm"), Form1->RadioButton1);

  QList<qint64> Requested;
  QElapsedTimer Clock;
  // The service's signals are handled on this thread, as they come.
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Application,
                   [&](const QByteArray& Line) {
                     if (Line.contains("q=cats")) Requested << Clock.nsecsElapsed();
                   });
  // The memory is looked at every 100 ms while the search runs.
  double MemoryMb = 0;
  QTimer MemoryWatch;
  QObject::connect(&MemoryWatch, &QTimer::timeout,
                   [&] { MemoryMb = std::max(MemoryMb, ProgramMemoryMb()); });
  MemoryWatch.start(100);
  // The last page ends when its rows are listed, before the run closes the browser.
  qint64 LastListed = 0;
  QObject::connect(Form1->SearchRun.get(), &TSearchRun::PageListed,
                   [&] { LastListed = Clock.nsecsElapsed(); });
  double CpuBefore = ProgramCpuSeconds();
  Clock.start();
  Search(QStringLiteral("cats"), Form1->RadioButton10);
  const qint64 Wall = Clock.nsecsElapsed();
  const double SearchShare = Share(CpuBefore, Wall);
  MemoryWatch.stop();

  const int Rows = Form1->ListView1->model()->rowCount();
  if (Requested.size() != Pages || Rows != Pages) {
    std::fprintf(stderr, "the run did not complete: %lld requests, %d rows\n",
                 static_cast<long long>(Requested.size()), Rows);
    return 1;
  }

  // A search whose first page never comes: measured from its request for WaitMs, and again for
  // the WaitMs after that (the browser, started with the search, has settled by then), then
  // stopped.
  double WaitShare = 0;
  double SettledWaitShare = 0;
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Application,
                   [&](const QByteArray& Line) {
                     if (!Line.contains("q=dogs")) return;
                     CpuBefore = ProgramCpuSeconds();
                     Clock.start();
                     QTimer::singleShot(WaitMs, [&] {
                       WaitShare = Share(CpuBefore, Clock.nsecsElapsed());
                       CpuBefore = ProgramCpuSeconds();
                       Clock.start();
                     });
                     QTimer::singleShot(2 * WaitMs, [&] {
                       SettledWaitShare = Share(CpuBefore, Clock.nsecsElapsed());
                       Form1->Button3->click();
                     });
                   });
  Search(QStringLiteral("dogs"), Form1->RadioButton1);

  // The question window's live picture of the page.
  FakeResponse Moving;
  Moving.Body =
      "<html><head><style>div{width:200px;height:200px;background:#36c;"
      "animation:spin 1s linear infinite}@keyframes spin{to{transform:rotate(360deg)}}</style>"
      "</head><body><div></div></body></html>";
  FakeResponse Still;
  Still.Body = "<html><body><h1>Still</h1><p>Nothing moves here.</p></body></html>";
  QMetaObject::invokeMethod(
      &Service,
      [&] {
        Service.SetResponse("/moving", Moving);
        Service.SetResponse("/still", Still);
      },
      Qt::BlockingQueuedConnection);
  TWebBrowser& Browser = *Form1->WebBrowser1;
  // The stopped search's browser holds the folder until it has ended.
  WaitWithMessages([&] { return !Browser.Closing(); }, QDeadlineTimer(30'000));
  Browser.TakeProfile();
  const QString Base = QStringLiteral("http://") + Service.HostAndPort();
  const double MovingFrames = FramesASecond(Browser, Base + QStringLiteral("/moving"), 3);
  const double StillFrames = FramesASecond(Browser, Base + QStringLiteral("/still"), 3);
  Browser.Close();

  Requested << LastListed;
  std::printf("Search to first request: %7.1f ms\n", static_cast<double>(Requested[0]) / 1e6);
  double Beyond = 0;
  for (int Page = 0; Page < Pages; ++Page) {
    const double Ms = static_cast<double>(Requested[Page + 1] - Requested[Page]) / 1e6 - PauseMs;
    Beyond += Ms;
    std::printf("page %2d: %7.1f ms beyond the pause\n", Page + 1, Ms);
  }
  std::printf("mean:    %7.1f ms beyond the pause (target <= 50)\n", Beyond / Pages);
  std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
  std::printf(
      "CPU of the whole program, share of a core: %.3f during the search (%.1f s; "
      "target <= 0.1), %.3f while a page is awaited (the first %d s from its request; "
      "target <= 0.02), %.3f in the %d s after them\n",
      SearchShare, static_cast<double>(Wall) / 1e9, WaitShare, WaitMs / 1000, SettledWaitShare,
      WaitMs / 1000);
  std::printf("memory of the whole program during the search (PSS, highest): %.0f MB\n", MemoryMb);
  std::printf(
      "the question window's picture: %.1f frames a second while the page moves (target >= 10), "
      "%.1f while it does not (target 0)\n",
      MovingFrames, StillFrames);
  DestroyForms();
  SetDataDirectory(QString());
  QMetaObject::invokeMethod(
      &Service,
      [&] {
        Service.Stop();
        Service.moveToThread(Application.thread());
      },
      Qt::BlockingQueuedConnection);
  ServiceThread.quit();
  ServiceThread.wait();
  return 0;
}
