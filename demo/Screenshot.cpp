// Draws the main window after a search against the demo search service, without a screen, and
// saves it as a PNG picture; given more files, draws the History window there too, after a week
// of daily searches: its ranks, the pages the latest run saw, and the top results:
// Screenshot MAIN.png [RANKS.png [PAGES.png [TOP.png]]]
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

#include "app/Forms.h"
#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "demo/DemoPages.h"
#include "fakeservice/FakeSearchService.h"
#include "google/SearchHost.h"
#include "history/HistoryWindow.h"
#include "platform/DataPaths.h"

namespace {

// The days searched before today for the History window's picture.
constexpr int DaysBefore = 7;

bool WriteFile(const QString& Path, const QByteArray& Content) {
  QFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Content) == Content.size();
}

// The program's windows over a data folder of the demo's own, as after a search for two keywords;
// with History, after a search on each of the days before too, each kept in the history on its
// day.
bool SearchTheDemo(const QTemporaryDir& DataFolder, FakeSearchService& Service, bool History) {
  SetDataDirectory(DataFolder.path());
  if (!WriteFile(DataFolder.filePath(QStringLiteral("sitelist.dat")),
                 QByteArray(DemoSite) + "\r\n") ||
      !WriteFile(DataFolder.filePath(QStringLiteral("keys.dat")),
                 "desk lamps\r\nreading lamp\r\n\r\n\r\n"))
    return false;
  CreateForms();
  Form1->RadioButton4->setChecked(true);
  Form1->show();
  for (int Day = History ? -DaysBefore : 0; Day <= 0; ++Day) {
    SetDemoDay(Service, Day);
    Form1->RunRecorder->Clock = [Day] { return QDateTime::currentDateTimeUtc().addDays(Day); };
    Form1->Button1Click();
  }
  Form1->ListView1->setCurrentIndex(Form1->ListView1->model()->index(0, 0));
  return Form1->ListView1->model()->rowCount() > 0;
}

// The History window on the first keyword, with the page of the list's first row highlighted,
// drawn on each of its views that Paths name, in the order of its tabs.
bool SaveHistoryPictures(const QStringList& Paths) {
  const THistoryRun& Latest = Form1->RunRecorder->LatestRun();
  THistoryWindow Window;
  Window.OpenOn(Latest.SiteText, Latest.Keywords.value(0), Latest.Rows.at(0).Caption);
  Window.show();
  for (int View = 0; View < Paths.size(); ++View) {
    Window.Views->setCurrentIndex(View);
    if (!Window.grab().save(Paths[View])) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QTextStream Err(stderr);
  const QString Output = QCoreApplication::arguments().value(1);
  const QStringList HistoryOutputs = QCoreApplication::arguments().mid(2);
  if (Output.isEmpty()) {
    Err << "Usage: quillon_screenshot MAIN.png [RANKS.png [PAGES.png [TOP.png]]]\n";
    return 2;
  }
  FakeSearchService Service;
  QTemporaryDir DataFolder;
  if (!Service.Start() || !DataFolder.isValid()) {
    Err << "Cannot start the demo search service or make a data folder\n";
    return 1;
  }
  ServeDemoPages(Service);
  SearchHost = Service.HostAndPort();
  const bool Found = SearchTheDemo(DataFolder, Service, !HistoryOutputs.isEmpty());
  QString Failure;
  if (!Found)
    Failure = QStringLiteral("The search listed no rows");
  else if (!Form1->grab().save(Output))
    Failure = QStringLiteral("Cannot save ") + Output;
  else if (!HistoryOutputs.isEmpty() && !SaveHistoryPictures(HistoryOutputs))
    Failure = QStringLiteral("Cannot save ") + HistoryOutputs.join(QStringLiteral(", "));
  DestroyForms();
  if (!Failure.isEmpty()) {
    Err << Failure << '\n';
    return 1;
  }
  return 0;
}
