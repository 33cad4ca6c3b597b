// Draws the main window after a search against the demo search service, without a screen, and
// saves it as a PNG picture; given more files, draws the History window there too, after a week
// of daily searches: its ranks, the pages the latest run saw, and the top results; and last the
// Site Manager beside the search settings of the demo's site:
// Screenshot MAIN.png [RANKS.png [PAGES.png [TOP.png [SITES.png]]]]
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <algorithm>

#include "app/Forms.h"
#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "demo/DemoPages.h"
#include "fakeservice/FakeSearchService.h"
#include "google/SearchHost.h"
#include "history/HistoryWindow.h"
#include "platform/DataPaths.h"
#include "sites/SiteListBox.h"
#include "sites/SiteSettingsDialog.h"
#include "sites/Unit2.h"

namespace {

// The days searched before today for the History window's picture.
constexpr int DaysBefore = 7;
// The History window's views, one picture each.
constexpr int HistoryViewCount = 3;
// The title bar drawn above each window of the Site Manager's picture, and the space around them.
constexpr int TitleHeight = 22;
constexpr int Margin = 12;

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

// Window as the desktop shows it, its title in a bar above it, at Left, Top of Painter.
void DrawWindow(QPainter& Painter, QWidget* Window, int Left, int Top) {
  const QRect TitleBar(Left, Top, Window->width(), TitleHeight);
  Painter.fillRect(TitleBar, QColor(0x2b, 0x57, 0x97));
  Painter.setPen(Qt::white);
  QFont Font = Window->font();
  Font.setBold(true);
  Painter.setFont(Font);
  Painter.drawText(TitleBar.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   Window->windowTitle());
  Painter.drawPixmap(Left, Top + TitleHeight, Window->grab());
}

// The Site Manager, its site selected, beside that site's search settings as a phone in Munich
// with German pages.
bool SaveSiteManagerPicture(const QString& Path) {
  Form2->show();
  Form2->ListBox1->setCurrentRow(0);
  Form2->SettingsButton->click();
  TSiteSettingsDialog* Dialog = Form2->SettingsDialog;
  Dialog->DeviceBox->setCurrentIndex(static_cast<int>(TSearchSettings::TDevice::Phone));
  Dialog->CountryBox->setText(QStringLiteral("DE"));
  Dialog->LanguageBox->setText(QStringLiteral("de"));
  Dialog->LocationBox->setText(QStringLiteral("Munich,Bavaria,Germany"));
  const QSize Size(Form2->width() + Dialog->width() + 3 * Margin,
                   std::max(Form2->height(), Dialog->height()) + TitleHeight + 2 * Margin);
  QPixmap Picture(Size);
  Picture.fill(QColor(0xe8, 0xe8, 0xe8));
  QPainter Painter(&Picture);
  DrawWindow(Painter, Form2, Margin, Margin);
  DrawWindow(Painter, Dialog, 2 * Margin + Form2->width(), Margin);
  Painter.end();
  Dialog->CancelClick();
  return Picture.save(Path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QTextStream Err(stderr);
  const QString Output = QCoreApplication::arguments().value(1);
  const QStringList HistoryOutputs = QCoreApplication::arguments().mid(2, HistoryViewCount);
  const QString SitesOutput = QCoreApplication::arguments().value(2 + HistoryViewCount);
  if (Output.isEmpty()) {
    Err << "Usage: quillon_screenshot MAIN.png [RANKS.png [PAGES.png [TOP.png [SITES.png]]]]\n";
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
  else if (!SitesOutput.isEmpty() && !SaveSiteManagerPicture(SitesOutput))
    Failure = QStringLiteral("Cannot save ") + SitesOutput;
  DestroyForms();
  if (!Failure.isEmpty()) {
    Err << Failure << '\n';
    return 1;
  }
  return 0;
}
