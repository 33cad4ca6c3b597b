// The result list's context menu through the real main window, against the fake search service
// where what the browser gives of a page counts, or with a scripted page source: Copy and Save as
// CSV... with captions that hold commas, quotes, tabs and bytes that are no UTF-8, and History...
// on the pages of a few runs.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>

#include "app/ResultListMenu.h"
#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "history/PageLineItem.h"
#include "tests/app/RunHistoryFixture.h"

namespace {

const QString Header = QStringLiteral("Page Listed\tKeyword used\tPosition\tPage\tRank\n");
const QByteArray CsvHeader =
    "Page Listed,Keyword used,Position,Page,Rank,Date (UTC),Site,Device,Country,Language,"
    "Location\r\n";

// What the file dialog was asked, and what it answers.
struct FileDialog {
  QWidget* Parent = nullptr;
  QString Suggested;
  QString Filter;
  QString Answer;
  int Asked = 0;
};

class ResultListMenuTest : public RunHistoryFixture {
 protected:
  void StartWithDialog() {
    StartProgram();
    Form1->ResultListMenu->AskFileName = [this](QWidget* Parent, const QString&,
                                                const QString& Suggested, const QString& Filter) {
      Dialog.Parent = Parent;
      Dialog.Suggested = Suggested;
      Dialog.Filter = Filter;
      ++Dialog.Asked;
      return Dialog.Answer;
    };
  }

  QByteArray Saved(const char* Name) const {
    QFile File(DataPath(QLatin1String(Name)));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(none)");
  }
  // The run's date as the CSV file writes it.
  static QByteArray RunDate() {
    return Form1->RunRecorder->LatestRun()
        .Start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toUtf8();
  }

  FileDialog Dialog;
};

TEST_F(ResultListMenuTest, CopiesTheSelectedRowOrAllRowsAndSavesAllRowsAsCsv) {
  StartWithDialog();
  // The browser keeps a tab and a quote in an address as they are; a double quote reaches the
  // program as the page's markup writes it.
  Serve("cats%2C%20%22dogs%22", 0,
        {"http://site.test/a,b.html", "http://site.test/tab\there.html",
         "http://site.test/it's.html"});
  Serve("cats%2C%20%22dogs%22", 1, {"http://other.test/"});
  SearchTwoPages(QStringLiteral("cats, \"dogs\""));
  ASSERT_EQ(ShownRows(), (QList<QStringList>{{"/a,b.html", "cats, \"dogs\"", "1", "1", "1"},
                                             {"/tab\there.html", "cats, \"dogs\"", "2", "1", "2"},
                                             {"/it's.html", "cats, \"dogs\"", "3", "1", "3"}}));

  ChooseFromMenu(RowSpot(1), QStringLiteral("Copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            Header + QStringLiteral("\"/tab\there.html\"\t\"cats, \"\"dogs\"\"\"\t2\t1\t2\n"));

  ChooseFromMenu(EmptySpot(), QStringLiteral("Copy"));
  EXPECT_FALSE(Form1->ListView1->selectionModel()->hasSelection());
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            Header + QStringLiteral("/a,b.html\t\"cats, \"\"dogs\"\"\"\t1\t1\t1\n"
                                    "\"/tab\there.html\"\t\"cats, \"\"dogs\"\"\"\t2\t1\t2\n"
                                    "/it's.html\t\"cats, \"\"dogs\"\"\"\t3\t1\t3\n"));

  Dialog.Answer = DataPath("ranks.csv");
  ChooseFromMenu(RowSpot(0), QStringLiteral("Save as CSV..."));
  EXPECT_EQ(Dialog.Parent, Form1);
  EXPECT_TRUE(Dialog.Suggested.endsWith(
      QStringLiteral("/quillon-%1.csv").arg(QString::fromUtf8(RunDate().left(10)))))
      << Dialog.Suggested.toStdString();
  EXPECT_EQ(Dialog.Filter, QStringLiteral("CSV files (*.csv)"));
  const QByteArray RunFields = "," + RunDate() + ",http://site.test/,desktop,,,\r\n";
  EXPECT_EQ(Saved("ranks.csv"), CsvHeader + "\"/a,b.html\",\"cats, \"\"dogs\"\"\",1,1,1" +
                                    RunFields + "/tab\there.html,\"cats, \"\"dogs\"\"\",2,1,2" +
                                    RunFields + "/it's.html,\"cats, \"\"dogs\"\"\",3,1,3" +
                                    RunFields);
  EXPECT_TRUE(Catcher.Boxes().empty());
}

TEST_F(ResultListMenuTest, SavingNothingOrWhereNoFileCanBeWritten) {
  UseScriptedPages();
  StartWithDialog();
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, {"http://other.test/"});
  SearchTwoPages(QStringLiteral("cats"));

  // The dialog cancelled.
  ChooseFromMenu(RowSpot(0), QStringLiteral("Save as CSV..."));
  EXPECT_EQ(Dialog.Asked, 1);
  EXPECT_TRUE(Catcher.Boxes().empty());

  Dialog.Answer = DataPath("no-such-folder/ranks.csv");
  ChooseFromMenu(RowSpot(0), QStringLiteral("Save as CSV..."));
  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Catcher.Boxes()[0].Title, QStringLiteral("Quillon"));
  EXPECT_TRUE(Catcher.Boxes()[0].Text.startsWith(
      QStringLiteral("Cannot write \"%1\". ").arg(Dialog.Answer)))
      << Catcher.Boxes()[0].Text.toStdString();
  EXPECT_EQ(QDir(DataFolder.path()).entryList({QStringLiteral("*.csv")}, QDir::AllEntries),
            QStringList());
}

// The engine reads every page as Unicode, so no link it gives holds bytes that are no UTF-8;
// the run reports such a row here itself, as it reports any row.
TEST_F(ResultListMenuTest, BytesThatAreNoUtf8ReadAsTheListShowsThemAndAreStoredAsFound) {
  StartWithDialog();
  const QByteArray Link = "http://site.test/caf\xe9,\"x\"\t\xff.html";
  TSearchRun& Run = *Form1->SearchRun;
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  emit Run.Started();
  emit Run.PageStarted(QStringLiteral("cats"), 0);
  emit Run.RowFound(
      *MatchResultRow(Link.toStdString(), "http://site.test/", QStringLiteral("cats"), 0, 4));
  emit Run.PageListed(QStringLiteral("cats"), 0);
  emit Run.Ended(TSearchRun::TEnd::Finished);

  const QString Caption = QStringLiteral("/caf\uFFFD,\"x\"\t\uFFFD.html");
  EXPECT_EQ(ShownRows(), (QList<QStringList>{{Caption, "cats", "4", "1", ""}}));
  ChooseFromMenu(RowSpot(0), QStringLiteral("Copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            Header + QStringLiteral("\"/caf\uFFFD,\"\"x\"\"\t\uFFFD.html\"\tcats\t4\t1\t\n"));
  Dialog.Answer = DataPath("ranks.csv");
  ChooseFromMenu(RowSpot(0), QStringLiteral("Save as CSV..."));
  EXPECT_EQ(Saved("ranks.csv"), CsvHeader +
                                    "\"/caf\xef\xbf\xbd,\"\"x\"\"\t\xef\xbf\xbd.html\",cats,4,1,," +
                                    RunDate() + ",http://site.test/,desktop,,,\r\n");

  ASSERT_EQ(Stored.size(), 1);
  const THistoryRun Kept = StoredRun(Stored.at(0).at(0).toLongLong());
  ASSERT_EQ(Kept.Rows.size(), 1u);
  EXPECT_EQ(Kept.Rows[0].Caption, "/caf\xe9,\"x\"\t\xff.html");
  EXPECT_EQ(Kept.Rows[0].Link, Link);
}

TEST_F(ResultListMenuTest, CopyAndSaveWaitForRows) {
  StartWithDialog();
  QWidget* Viewport = Form1->ListView1->viewport();
  QContextMenuEvent Click(QContextMenuEvent::Mouse, EmptySpot(),
                          Viewport->mapToGlobal(EmptySpot()));
  QApplication::sendEvent(Viewport, &Click);
  EXPECT_TRUE(Form1->ResultListMenu->Menu->isVisible());
  EXPECT_FALSE(Form1->ResultListMenu->CopyAction->isEnabled());
  EXPECT_FALSE(Form1->ResultListMenu->SaveAction->isEnabled());
  EXPECT_TRUE(Form1->ResultListMenu->HistoryAction->isEnabled());
  Form1->ResultListMenu->Menu->hide();
}

// Three runs for "cats": "/a.html" in each, "/b.html" not found by the second.
TEST_F(ResultListMenuTest, HistoryShowsTheRowsPageThroughTheRuns) {
  UseScriptedPages();
  StartProgram();
  const QList<QList<QByteArray>> RunLinks{
      {"http://other.test/", "http://site.test/a.html", "http://site.test/b.html"},
      {"http://site.test/a.html", "http://other.test/"},
      {"http://site.test/b.html", "http://site.test/a.html"}};
  QList<QStringList> RanksOfRuns;
  for (const QList<QByteArray>& Links : RunLinks) {
    Serve("cats", 0, Links);
    Serve("cats", 1, {"http://other.test/more"});
    SearchTwoPages(QStringLiteral("cats"));
    RanksOfRuns << Ranks();
  }
  ASSERT_EQ(RanksOfRuns, (QList<QStringList>{{"2", "3"}, {"1"}, {"1", "2"}}));
  const std::vector<THistoryRunSummary> Runs =
      THistoryStore().Ranks("http://site.test/", "cats").Value().Runs;
  ASSERT_EQ(Runs.size(), 3u);
  auto At = [&Runs](size_t Run) {
    return static_cast<double>(Runs[Run].Start.toMSecsSinceEpoch());
  };

  ChooseFromMenu(RowSpot(0), QStringLiteral("History..."));
  THistoryWindow* Window = Form1->ResultListMenu->HistoryWindow;
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Window->ChosenSite(), "http://site.test/");
  EXPECT_EQ(Window->ChosenKeyword(), "cats");
  EXPECT_EQ(Window->HighlightedPage(), "/b.html");
  EXPECT_EQ(Window->PlottedPages(), (QList<QByteArray>{"/a.html", "/b.html"}));
  const std::vector<QList<QPointF>> B = Window->PageLine("/b.html")->Segments();
  EXPECT_EQ(B, (std::vector<QList<QPointF>>{{{At(0), 3}}, {{At(2), 1}}}));
  const std::vector<QList<QPointF>> A = Window->PageLine("/a.html")->Segments();
  EXPECT_EQ(A, (std::vector<QList<QPointF>>{{{At(0), 2}, {At(1), 1}, {At(2), 2}}}));

  // Another row shows that row's page in the same window.
  ChooseFromMenu(RowSpot(1), QStringLiteral("History..."));
  EXPECT_EQ(Form1->ResultListMenu->HistoryWindow, Window);
  EXPECT_EQ(Window->HighlightedPage(), "/a.html");

  // The open window shows a new run as soon as it is stored, on the page it showed.
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, {"http://other.test/more"});
  SearchTwoPages(QStringLiteral("cats"));
  EXPECT_EQ(Window->RunTable->model()->rowCount(), 4);
  EXPECT_EQ(Window->ChosenKeyword(), "cats");
  EXPECT_EQ(Window->HighlightedPage(), "/a.html");
}

}  // namespace
