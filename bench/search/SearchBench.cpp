// A ten-page search against the fake search service, through the real main window and browser
// engine: prints for each result page the time it took beyond the half-second pause, and the
// CPU time of this process as a share of the wall time of the run.
//
// Run without a screen, e.g. as root:
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 bench/search/search_bench
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

#include "app/Forms.h"
#include "app/SearchHost.h"
#include "app/Unit1.h"
#include "platform/DataPaths.h"
#include "fakeservice/FakeSearchService.h"

namespace {

constexpr int Pages = 10;
constexpr double PauseMs = 500;

double CpuSeconds() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  auto Seconds = [](const timeval& Time) { return Time.tv_sec + Time.tv_usec / 1e6; };
  return Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime);
}

// Ten result links to a page; the site stands at the third place of every page.
void ServeResultPages(FakeSearchService& Service, const QByteArray& Keyword) {
  for (int Page = 0; Page < Pages; ++Page) {
    QList<QByteArray> Links;
    for (int Place = 1; Place <= 10; ++Place) {
      Links << (Place == 3 ? "http://site.test/page" + QByteArray::number(Page) + ".html"
                           : "http://result" + QByteArray::number(Page * 10 + Place) + ".test/");
    }
    const QByteArray Target = Page == 0
                                  ? "/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=" + Keyword
                                  : "/search?q=" + Keyword + "&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=" +
                                        QByteArray::number(10 * Page) + "&sa=N";
    FakeResponse Response;
    Response.Body = FakeSearchService::ResultPage(Links);
    Service.SetResponse(Target, Response);
  }
}

void Search(const QString& Keyword, QRadioButton* Depth) {
  Form1->Edit2->setText(Keyword);
  Depth->setChecked(true);
  Form1->Button1Click();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));

  QTemporaryDir DataFolder;
  SetDataDirectory(DataFolder.path());
  QFile SiteList(DataFolder.filePath(QStringLiteral("sitelist.dat")));
  if (!SiteList.open(QIODevice::WriteOnly)) return 1;
  SiteList.write("http://site.test/\r\n");
  SiteList.close();

  FakeSearchService Service;
  if (!Service.Start()) return 1;
  SearchHost = Service.HostAndPort();
  ServeResultPages(Service, "warm");
  ServeResultPages(Service, "cats");

  CreateForms();
  Form1->show();
  // The browser engine starts with the first page: that run is not measured.
  Search(QStringLiteral("warm"), Form1->RadioButton1);

  QList<qint64> Requested;
  QElapsedTimer Clock;
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Service,
                   [&](const QByteArray& Line) {
                     if (Line.contains("q=cats")) Requested << Clock.nsecsElapsed();
                   });
  const double CpuBefore = CpuSeconds();
  Clock.start();
  Search(QStringLiteral("cats"), Form1->RadioButton10);
  const qint64 Wall = Clock.nsecsElapsed();
  const double Cpu = CpuSeconds() - CpuBefore;

  const int Rows = Form1->ListView1->topLevelItemCount();
  if (Requested.size() != Pages || Rows != Pages) {
    std::fprintf(stderr, "the run did not complete: %lld requests, %d rows\n",
                 static_cast<long long>(Requested.size()), Rows);
    return 1;
  }
  Requested << Wall;
  double Beyond = 0;
  for (int Page = 0; Page < Pages; ++Page) {
    const double Ms = (Requested[Page + 1] - Requested[Page]) / 1e6 - PauseMs;
    Beyond += Ms;
    std::printf("page %2d: %7.1f ms beyond the pause\n", Page + 1, Ms);
  }
  std::printf("mean:    %7.1f ms beyond the pause (target <= 250)\n", Beyond / Pages);
  std::printf("CPU share of the wall time: %.3f (%.2f s CPU in %.2f s; target <= 0.3)\n",
              Cpu / (Wall / 1e9), Cpu, Wall / 1e9);
  DestroyForms();
  SetDataDirectory(QString());
  return 0;
}
