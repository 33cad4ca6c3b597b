#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>
#include <memory>

#include "history/HistoryWindow.h"
#include "history/PageLineItem.h"
#include "history/RunPagesView.h"
#include "history/TopResultsView.h"
#include "tests/history/HistoryFixture.h"

namespace {

const QByteArray Site = "http://site.test/";
const QByteArray OtherSite = "http://caf\xe9.test/";

QStringList Texts(const QComboBox* Box) {
  QStringList Shown;
  for (int Index = 0; Index < Box->count(); ++Index) Shown << Box->itemText(Index);
  return Shown;
}

QStringList RunTableLine(const QTableView* Table, int Row) {
  QStringList Shown;
  for (int Column = 0; Column < Table->model()->columnCount(); ++Column)
    Shown << Table->model()->index(Row, Column).data().toString();
  return Shown;
}

double At(int DayOfMarch) { return static_cast<double>(Day(DayOfMarch).toMSecsSinceEpoch()); }

// The segments of a page's line, as their points.
QList<QList<QPointF>> Segments(const THistoryWindow& Window, const QByteArray& Caption) {
  const TPageLineItem* Line = Window.PageLine(Caption);
  if (Line == nullptr) return {};
  return {Line->Segments().begin(), Line->Segments().end()};
}

// The lines drawn on the chart.
int LinesDrawn(const THistoryWindow& Window) {
  int Count = 0;
  for (const QGraphicsItem* Item : Window.Chart->childItems())
    Count += dynamic_cast<const TPageLineItem*>(Item) != nullptr ? 1 : 0;
  return Count;
}

// The chart as the window draws it, once laid out.
QImage ChartPicture(const THistoryWindow& Window) {
  QCoreApplication::sendPostedEvents();
  return Window.ChartView->grab().toImage();
}

// Where the chart draws the run at Time (milliseconds since the epoch) and Place, in the chart
// view, from the plot area and the axes' ranges.
QPoint ChartPosition(const THistoryWindow& Window, double Time, double Place) {
  const QRectF Area = Window.Chart->plotArea();
  const auto* Times = qobject_cast<QDateTimeAxis*>(Window.Chart->axes(Qt::Horizontal).value(0));
  const auto* Places = qobject_cast<QValueAxis*>(Window.Chart->axes(Qt::Vertical).value(0));
  const auto First = static_cast<double>(Times->min().toMSecsSinceEpoch());
  const auto Last = static_cast<double>(Times->max().toMSecsSinceEpoch());
  const QPointF InChart(
      Area.left() + (Time - First) / (Last - First) * Area.width(),
      Area.top() + (Place - Places->min()) / (Places->max() - Places->min()) * Area.height());
  return Window.ChartView->mapFromScene(Window.Chart->mapToScene(InChart));
}

// Whether Picture shows Colour within two pixels of Position.
bool ShowsColourNear(const QImage& Picture, const QPoint& Position, const QColor& Colour) {
  for (int Dx = -2; Dx <= 2; ++Dx) {
    for (int Dy = -2; Dy <= 2; ++Dy) {
      const QColor Pixel = Picture.pixelColor(Position + QPoint(Dx, Dy));
      if (std::abs(Pixel.red() - Colour.red()) + std::abs(Pixel.green() - Colour.green()) +
              std::abs(Pixel.blue() - Colour.blue()) <
          60)
        return true;
    }
  }
  return false;
}

// Four runs for "cats": "/a.html" in each, "/b.html" missing from the second, "/ad.html" (an ad,
// no rank) only in the first; a run for "dogs", and a run of another site.
class HistoryWindowTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    const THistoryStore Store;
    StoreRun(Store, MakeRun(Site, {"cats"}, Day(1),
                            {MakeRow("cats", "/ad.html", 1, std::nullopt),
                             MakeRow("cats", "/a.html", 3, 2), MakeRow("cats", "/b.html", 5, 4)}));
    StoreRun(Store, MakeRun(Site, {"cats", "dogs"}, Day(2),
                            {MakeRow("cats", "/a.html", 4, 3), MakeRow("dogs", "/c.html", 9, 8)}));
    StoreRun(Store, MakeRun(Site, {"cats"}, Day(3),
                            {MakeRow("cats", "/a.html", 2, 1), MakeRow("cats", "/b.html", 6, 5)}));
    StoreRun(Store, MakeRun(Site, {"cats"}, Day(4),
                            {MakeRow("cats", "/a.html", 2, 1), MakeRow("cats", "/b.html", 7, 6)}));
    StoreRun(Store, MakeRun(OtherSite, {"cats"}, Day(2), {MakeRow("cats", "/x.html", 1, 1)}));
    Window = std::make_unique<THistoryWindow>();
    Window->show();
  }

  std::unique_ptr<THistoryWindow> Window;
};

TEST_F(HistoryWindowTest, EachPageHasALineBrokenWhereARunDidNotFindIt) {
  Window->OpenOn(Site, "cats", {});
  EXPECT_EQ(Window->Plotted(), TPlotted::Rank);
  // The ad has no rank, so no line of ranks.
  EXPECT_EQ(Window->PlottedPages(), (QList<QByteArray>{"/a.html", "/b.html"}));
  EXPECT_EQ(Segments(*Window, "/a.html"),
            (QList<QList<QPointF>>{{{At(1), 2}, {At(2), 3}, {At(3), 1}, {At(4), 1}}}));
  EXPECT_EQ(Segments(*Window, "/b.html"),
            (QList<QList<QPointF>>{{{At(1), 4}}, {{At(3), 5}, {At(4), 6}}}));
  EXPECT_EQ(LinesDrawn(*Window), 2);  // one a page, its gaps included

  const QColor B = Window->PageLine("/b.html")->Colour();
  EXPECT_NE(B, Window->PageLine("/a.html")->Colour());
  const QImage Picture = ChartPicture(*Window);
  EXPECT_TRUE(ShowsColourNear(Picture, ChartPosition(*Window, At(1), 4), B));     // a run's point
  EXPECT_FALSE(ShowsColourNear(Picture, ChartPosition(*Window, At(2), 4.5), B));  // the gap
  EXPECT_TRUE(ShowsColourNear(Picture, ChartPosition(*Window, (At(3) + At(4)) / 2, 5.5), B));
  const auto* Places = qobject_cast<QValueAxis*>(Window->Chart->axes(Qt::Vertical).value(0));
  ASSERT_NE(Places, nullptr);
  EXPECT_TRUE(Places->isReverse());  // the best place at the top
  EXPECT_EQ(Places->min(), 1);

  Window->PlotBox->setCurrentIndex(Window->PlotBox->findText(QStringLiteral("Position")));
  EXPECT_EQ(Window->Plotted(), TPlotted::Position);
  EXPECT_EQ(Window->PlottedPages(), (QList<QByteArray>{"/a.html", "/ad.html", "/b.html"}));
  EXPECT_EQ(Segments(*Window, "/ad.html"), (QList<QList<QPointF>>{{{At(1), 1}}}));
  EXPECT_EQ(Segments(*Window, "/b.html"),
            (QList<QList<QPointF>>{{{At(1), 5}}, {{At(3), 6}, {At(4), 7}}}));
}

TEST_F(HistoryWindowTest, ChoicesAreTheSitesAndKeywordsTheHistoryHolds) {
  Window->OpenOn("http://unknown.test/", "cats", {});
  EXPECT_EQ(Texts(Window->SiteBox), (QStringList{QString::fromLocal8Bit(OtherSite), Site}));
  EXPECT_EQ(Window->ChosenSite(), OtherSite);
  EXPECT_EQ(Texts(Window->KeywordBox), QStringList{"cats"});
  EXPECT_EQ(Window->PlottedPages(), QList<QByteArray>{"/x.html"});

  Window->SiteBox->setCurrentIndex(1);
  EXPECT_EQ(Texts(Window->KeywordBox), (QStringList{"cats", "dogs"}));
  EXPECT_EQ(Window->ChosenKeyword(), "cats");  // kept, since the site has it too
  EXPECT_EQ(Window->RunTable->model()->rowCount(), 4);

  Window->KeywordBox->setCurrentIndex(1);
  EXPECT_EQ(Window->PlottedPages(), QList<QByteArray>{"/c.html"});
  ASSERT_EQ(Window->RunTable->model()->rowCount(), 1);
  EXPECT_EQ(RunTableLine(Window->RunTable, 0),
            (QStringList{Day(2).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         "finished", "30", "1", ""}));  // stored without an answer
}

TEST_F(HistoryWindowTest, OpensOnASitesKeywordWithThePageHighlighted) {
  Window->OpenOn(Site, "cats", "/b.html");
  EXPECT_EQ(Window->ChosenSite(), Site);
  EXPECT_EQ(Window->ChosenKeyword(), "cats");
  EXPECT_EQ(Window->HighlightedPage(), "/b.html");
  EXPECT_EQ(Window->PageList->currentItem()->text(), QStringLiteral("/b.html"));
  const TPageLineItem* A = Window->PageLine("/a.html");
  const TPageLineItem* B = Window->PageLine("/b.html");
  EXPECT_GT(B->Pen().widthF(), A->Pen().widthF());
  EXPECT_EQ(B->Pen().color().alpha(), 255);
  EXPECT_GT(B->zValue(), A->zValue());
  EXPECT_LT(A->Pen().color().alpha(), 255);

  // The highlight stays through a change of what is plotted and a reload with a new run.
  Window->PlotBox->setCurrentIndex(1);
  StoreRun(THistoryStore(), MakeRun(Site, {"cats"}, Day(5), {MakeRow("cats", "/b.html", 1, 1)}));
  Window->Reload();
  EXPECT_EQ(Window->HighlightedPage(), "/b.html");
  EXPECT_EQ(Window->RunTable->model()->rowCount(), 5);

  Window->PageList->setCurrentRow(0);
  EXPECT_EQ(Window->HighlightedPage(), "/a.html");
  EXPECT_GT(Window->PageLine("/a.html")->Pen().widthF(),
            Window->PageLine("/b.html")->Pen().widthF());

  // A click on a line highlights its page; a click away from every line changes nothing.
  Window->PlotBox->setCurrentIndex(0);
  QTest::mouseClick(Window->ChartView->viewport(), Qt::LeftButton, {},
                    ChartPosition(*Window, (At(3) + At(4)) / 2, 5.5));
  EXPECT_EQ(Window->HighlightedPage(), "/b.html");
  QTest::mouseClick(Window->ChartView->viewport(), Qt::LeftButton, {},
                    ChartPosition(*Window, At(2), 9));
  EXPECT_EQ(Window->HighlightedPage(), "/b.html");
}

TEST_F(HistoryTest, HistoryWindowSaysWhyTheHistoryCannotBeRead) {
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("history.sqlite")));
  THistoryWindow Window;
  Window.OpenOn(Site, "cats", {});
  EXPECT_TRUE(Window.FaultLabel->isVisibleTo(&Window));
  EXPECT_EQ(Window.FaultLabel->text(),
            QStringLiteral("Cannot read \"%1\". It is a folder, not a file.").arg(HistoryPath()));
  EXPECT_EQ(Window.SiteBox->count(), 0);
  EXPECT_EQ(Window.KeywordBox->count(), 0);
  EXPECT_EQ(LinesDrawn(Window), 0);
}

TEST_F(HistoryTest, HistoryWindowShowsTheWholeRunsOfAHistoryLeftHalfWritten) {
  LeaveHistoryHalfWritten(Site);
  THistoryWindow Window;
  Window.OpenOn(Site, "cats", {});
  EXPECT_FALSE(Window.FaultLabel->isVisibleTo(&Window));
  EXPECT_EQ(Window.ChosenSite(), Site);
  EXPECT_EQ(Window.RunTable->model()->rowCount(), 2);
  EXPECT_EQ(Segments(Window, "/a.html"), (QList<QList<QPointF>>{{{At(1), 1}, {At(2), 2}}}));
}

TEST_F(HistoryTest, HistoryWindowListsThePagesAsAPersonReadsThem) {
  std::vector<THistoryRow> Rows;
  for (const char* Caption : {"/page-10", "/Page-3", "/page-2", "/page-1.html", "/about",
                              "/page-02", "/page-2/x", "/10", "/9"})
    Rows.push_back(MakeRow("cats", QByteArray(Caption), static_cast<int>(Rows.size()) + 1, 1));
  StoreRun(THistoryStore(), MakeRun(Site, {"cats"}, Day(1), Rows));
  THistoryWindow Window;
  Window.OpenOn(Site, "cats", {});
  EXPECT_EQ(Window.PlottedPages(),
            (QList<QByteArray>{"/9", "/10", "/about", "/page-1.html", "/page-02", "/page-2",
                               "/page-2/x", "/Page-3", "/page-10"}));
}

// Runs seconds, minutes, days, months and years apart: the time axis spans the runs with little
// to spare, so that the lines between them keep their length, and its labels tell every tick
// from its neighbours.
TEST_F(HistoryTest, HistoryWindowTimeAxisFitsRunsNearAndFarApart) {
  const QDateTime First(QDate(2025, 3, 1), QTime(6, 0), Qt::UTC);
  const std::vector<std::pair<const char*, qint64>> Spacings = {{"seconds", 10},
                                                                {"minutes", 5 * 60},
                                                                {"days", 86'400},
                                                                {"months", 60 * 86'400},
                                                                {"years", 400 * 86'400}};
  for (const auto& [Name, Seconds] : Spacings) {
    SCOPED_TRACE(Name);
    const QByteArray SpacedSite = QByteArray("http://") + Name + ".test/";
    std::vector<QDateTime> Starts;
    for (int Run = 0; Run < 4; ++Run) {
      Starts.push_back(First.addSecs(Run * Seconds));
      StoreRun(THistoryStore(), MakeRun(SpacedSite, {"cats"}, Starts.back(),
                                        {MakeRow("cats", "/a.html", 1 + Run % 2, 1 + Run % 2)}));
    }
    THistoryWindow Window;
    Window.show();
    Window.OpenOn(SpacedSite, "cats", {});
    const auto* Times = qobject_cast<QDateTimeAxis*>(Window.Chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(Times, nullptr);
    EXPECT_LT(Times->min(), Starts.front());
    EXPECT_GT(Times->max(), Starts.back());
    const qint64 Shown = Times->min().msecsTo(Times->max());
    EXPECT_GE(static_cast<double>(Starts.front().msecsTo(Starts.back())),
              0.9 * static_cast<double>(Shown));

    QStringList Labels;
    for (int Tick = 0; Tick < Times->tickCount(); ++Tick)
      Labels << Times->min()
                    .addMSecs(Shown * Tick / (Times->tickCount() - 1))
                    .toString(Times->format());
    EXPECT_EQ(Labels.removeDuplicates(), 0) << Labels.join(QLatin1Char(' ')).toStdString();

    // The line between the first two runs is drawn all along.
    const QImage Picture = ChartPicture(Window);
    const QColor Colour = Window.PageLine("/a.html")->Colour();
    const auto Start = [&Starts](size_t Run) {
      return static_cast<double>(Starts[Run].toMSecsSinceEpoch());
    };
    EXPECT_TRUE(
        ShowsColourNear(Picture, ChartPosition(Window, (Start(0) + Start(1)) / 2, 1.5), Colour));
    EXPECT_GT(ChartPosition(Window, Start(1), 2).x() - ChartPosition(Window, Start(0), 1).x(), 100);
  }
}

TEST_F(HistoryTest, HistoryWindowOpensCentredOnItsOpenerAndEscClosesIt) {
  StoreRun(THistoryStore(), MakeRun(Site, {"cats"}, Day(1), {MakeRow("cats", "/a.html", 1, 1)}));
  const QByteArray Stored = ReadData(QStringLiteral("history.sqlite"));
  QWidget Opener;
  Opener.setGeometry(100, 80, 600, 440);
  Opener.show();
  auto* Window = new THistoryWindow(THistoryStore(), &Opener);
  const QPointer<THistoryWindow> Alive(Window);
  Window->resize(400, 300);
  Window->OpenOn(Site, "cats", {});
  Window->show();
  EXPECT_EQ(Window->frameGeometry().center(), Opener.frameGeometry().center());

  // Esc hides the window, wherever the focus is in it; nothing is deleted.
  QTest::keyClick(Window->PageList, Qt::Key_Escape);
  EXPECT_FALSE(Window->isVisible());
  ASSERT_FALSE(Alive.isNull());
  EXPECT_EQ(Window->PlottedPages(), QList<QByteArray>{"/a.html"});
  EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), Stored);

  // Opened again on an opener that moved near the screen's edge: centred on it as far as the
  // screen has room.
  Opener.move(Opener.screen()->availableGeometry().right() - 300, 80);
  Window->OpenOn(Site, "cats", {});
  Window->show();
  EXPECT_EQ(Window->frameGeometry().center().y(), Opener.frameGeometry().center().y());
  EXPECT_EQ(Window->frameGeometry().right(), Opener.screen()->availableGeometry().right());
  // A window already open stays where it is.
  Opener.move(100, 80);
  Window->OpenOn(Site, "cats", {});
  EXPECT_EQ(Window->frameGeometry().right(), Opener.screen()->availableGeometry().right());
}

// Thousands of runs, a few to each pixel of the chart: a run where the page stood out still
// shows, and the line stays whole on both sides of it.
TEST_F(HistoryTest, HistoryWindowShowsARunThatStandsOutAmongThousands) {
  StoreRun(THistoryStore(), MakeRun(Site, {"cats"}, Day(1), {}));
  {
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "many-runs");
    Database.setDatabaseName(HistoryPath());
    ASSERT_TRUE(Database.open());
    QSqlQuery Query(Database);
    const QString Runs = QStringLiteral(
        "WITH RECURSIVE Numbers(N) AS (SELECT 2 UNION ALL SELECT N + 1 FROM Numbers "
        "WHERE N < 3001) ");
    for (const QString& Sql :
         {QStringLiteral("BEGIN"),
          Runs +
              QStringLiteral("INSERT INTO runs (id, started, ended, site, depth, ending, host) "
                             "SELECT N, strftime('%Y-%m-%dT%H:%M:%fZ', "
                             "'2025-03-01 06:00:00', '+' || N || ' minutes'), "
                             "strftime('%Y-%m-%dT%H:%M:%fZ', '2025-03-01 06:00:00', '+' || N "
                             "|| ' minutes'), X'%1', 30, 'finished', 'www.google.com' FROM Numbers")
                  .arg(QString::fromLatin1(Site.toHex())),
          Runs + QStringLiteral("INSERT INTO run_keywords (run, ordinal, keyword) "
                                "SELECT N, 0, X'63617473' FROM Numbers"),
          Runs +
              QStringLiteral("INSERT INTO result_rows SELECT N, 0, X'63617473', X'2F612E68746D6C', "
                             "X'', 9, 1, CASE WHEN N = 1500 THEN 1 ELSE 9 END FROM Numbers"),
          QStringLiteral("COMMIT")})
      ASSERT_TRUE(Query.exec(Sql)) << Sql.toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("many-runs"));

  THistoryWindow Window;
  Window.show();
  Window.OpenOn(Site, "cats", "/a.html");  // highlighted: drawn wide, so that its pixels show
  ASSERT_EQ(Window.RunTable->model()->rowCount(), 3001);
  const QImage Picture = ChartPicture(Window);
  ASSERT_LT(Window.Chart->plotArea().width(), 1500);  // more than two runs to a pixel
  const QColor Colour = Window.PageLine("/a.html")->Colour();
  const auto Run = [](int Number) {
    return static_cast<double>(QDateTime(QDate(2025, 3, 1), QTime(6, 0), Qt::UTC)
                                   .addSecs(60 * Number)
                                   .toMSecsSinceEpoch());
  };
  EXPECT_TRUE(ShowsColourNear(Picture, ChartPosition(Window, Run(1500), 1), Colour));
  EXPECT_TRUE(ShowsColourNear(Picture, ChartPosition(Window, Run(750), 9), Colour));
  EXPECT_TRUE(ShowsColourNear(Picture, ChartPosition(Window, Run(2250), 9), Colour));
  EXPECT_FALSE(ShowsColourNear(Picture, ChartPosition(Window, Run(750), 5), Colour));
}

const TSearchSettings Desktop;
const TSearchSettings Phone{TSearchSettings::TDevice::Phone, {}, {}, {}};
const TSearchSettings Munich{TSearchSettings::TDevice::Phone, QStringLiteral("DE"),
                             QStringLiteral("de"), QStringLiteral("Munich,Bavaria,Germany")};

// The times of the runs in the table of runs, as it shows them.
QStringList RunTimes(const QTableView* Table) {
  QStringList Shown;
  for (int Row = 0; Row < Table->model()->rowCount(); ++Row) Shown << RunTableLine(Table, Row)[0];
  return Shown;
}

// The times of runs on days of March, as the table of runs shows them.
QStringList RunTimesOn(const std::vector<int>& DaysOfMarch) {
  QStringList Shown;
  for (const int DayOfMarch : DaysOfMarch)
    Shown << Day(DayOfMarch).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return Shown;
}

// The first column of the top results' table: the addresses listed.
QStringList TopAddresses(const THistoryWindow& Window) {
  QStringList Shown;
  const QAbstractItemModel* Table = Window.TopView->Table->model();
  for (int Row = 0; Row < Table->rowCount(); ++Row) Shown << Table->index(Row, 0).data().toString();
  return Shown;
}

// A run of "cats" at the day with Settings and Rows, whose first page listed Top alone; the run
// read one page more for each setting that is not the default.
THistoryRun RunWith(int DayOfMarch, const TSearchSettings& Settings, std::vector<THistoryRow> Rows,
                    const QByteArray& Top) {
  THistoryRun Run = MakeRun(Site, {"cats"}, Day(DayOfMarch), std::move(Rows));
  Run.Settings = Settings;
  Run.Pages.push_back(
      {"cats", 1, QStringLiteral("results"), {{1, Top, QStringLiteral("T"), false}}});
  const int More = (Settings.Device == TSearchSettings::TDevice::Phone ? 1 : 0) +
                   (Settings.Location.isEmpty() ? 0 : 1);
  for (int Page = 2; Page <= 1 + More; ++Page)
    Run.Pages.push_back({"cats", Page, QStringLiteral("no-match")});
  return Run;
}

// Runs of "cats" with three settings: on a desktop on March 1 and 3, as a phone on March 2 and 5
// (the latest), as a phone in Munich on March 4; and a desktop run for "dogs".
class HistorySettingsTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    const THistoryStore Store;
    StoreRun(Store, RunWith(1, Desktop,
                            {MakeRow("cats", "/a.html", 2, 2), MakeRow("cats", "/b.html", 4, 4)},
                            "http://desk1.test/"));
    StoreRun(Store,
             RunWith(2, Phone, {MakeRow("cats", "/a.html", 5, 5), MakeRow("cats", "/m.html", 1, 1)},
                     "http://phone2.test/"));
    StoreRun(Store, RunWith(3, Desktop, {MakeRow("cats", "/a.html", 1, 1)}, "http://desk3.test/"));
    StoreRun(Store, RunWith(4, Munich, {MakeRow("cats", "/a.html", 7, 7)}, "http://munich4.test/"));
    StoreRun(Store,
             RunWith(5, Phone, {MakeRow("cats", "/a.html", 3, 3), MakeRow("cats", "/m.html", 2, 2)},
                     "http://phone5.test/"));
    StoreRun(Store, MakeRun(Site, {"dogs"}, Day(6), {MakeRow("dogs", "/d.html", 1, 1)}));
    Window = std::make_unique<THistoryWindow>();
    Window->show();
  }

  bool ChoiceShown() const {
    return Window->SettingsBox->isVisibleTo(Window.get()) &&
           Window->SettingsLabel->isVisibleTo(Window.get());
  }

  std::unique_ptr<THistoryWindow> Window;
};

// What the window shows for each choice of settings.
struct SettingsShownCase {
  QString Choice;
  TSearchSettings Settings;
  std::vector<int> RunDays;       // of the runs table, the latest chosen
  QList<QByteArray> Pages;        // with a line
  QList<QList<QPointF>> LineOfA;  // "/a.html"'s
  QStringList TopAddresses;       // the latest run's first
  int PagesSeen;                  // of the latest run
};

TEST_F(HistorySettingsTest, EachSettingsRunsAreShownApartAsChosenTheLatestRunsFirst) {
  Window->OpenOn(Site, "cats", "/a.html");
  Window->Views->setCurrentWidget(Window->TopView);
  EXPECT_TRUE(ChoiceShown());
  EXPECT_EQ(Texts(Window->SettingsBox),
            (QStringList{"desktop", "as a phone", "as a phone in Munich, in German"}));

  const std::vector<SettingsShownCase> Cases{
      {"as a phone",
       Phone,
       {2, 5},
       {"/a.html", "/m.html"},
       {{{At(2), 5}, {At(5), 3}}},
       {"http://phone5.test/", "http://phone2.test/"},
       2},
      {"desktop",
       Desktop,
       {1, 3},
       {"/a.html", "/b.html"},
       {{{At(1), 2}, {At(3), 1}}},
       {"http://desk3.test/", "http://desk1.test/"},
       1},
      {"as a phone in Munich, in German",
       Munich,
       {4},
       {"/a.html"},
       {{{At(4), 7}}},
       {"http://munich4.test/"},
       3},
  };
  for (const SettingsShownCase& Case : Cases) {
    SCOPED_TRACE(Case.Choice.toStdString());
    // The first is the latest run's, chosen as the window opens.
    if (&Case != &Cases.front())
      Window->SettingsBox->setCurrentIndex(Window->SettingsBox->findText(Case.Choice));
    EXPECT_EQ(Window->SettingsBox->currentText(), Case.Choice);
    EXPECT_EQ(Window->ChosenSettings(), Case.Settings);
    EXPECT_EQ(RunTimes(Window->RunTable), RunTimesOn(Case.RunDays));
    EXPECT_EQ(Window->RunTable->currentIndex().row(), static_cast<int>(Case.RunDays.size()) - 1);
    EXPECT_EQ(Window->PlottedPages(), Case.Pages);
    EXPECT_EQ(Segments(*Window, "/a.html"), Case.LineOfA);
    EXPECT_EQ(Window->HighlightedPage(), "/a.html");
    EXPECT_EQ(TopAddresses(*Window), Case.TopAddresses);
    Window->Views->setCurrentWidget(Window->PagesView);
    EXPECT_EQ(Window->PagesView->PageList->topLevelItemCount(), Case.PagesSeen);
    Window->Views->setCurrentWidget(Window->TopView);
  }
}

TEST_F(HistorySettingsTest, TheChoiceStaysThroughAReloadAndOpeningChoosesTheLatestRunsAgain) {
  Window->OpenOn(Site, "cats", {});
  Window->SettingsBox->setCurrentIndex(Window->SettingsBox->findText("desktop"));
  StoreRun(THistoryStore(),
           RunWith(7, Munich, {MakeRow("cats", "/a.html", 6, 6)}, "http://m.test/"));
  Window->Reload();
  EXPECT_EQ(Window->ChosenSettings(), Desktop);
  EXPECT_EQ(Window->RunTable->model()->rowCount(), 2);

  // A keyword searched with one settings has no choice; back on one that has, the settings chosen
  // stay where it has them.
  Window->KeywordBox->setCurrentIndex(Window->KeywordBox->findText("dogs"));
  EXPECT_FALSE(ChoiceShown());
  EXPECT_EQ(Window->PlottedPages(), QList<QByteArray>{"/d.html"});
  Window->KeywordBox->setCurrentIndex(Window->KeywordBox->findText("cats"));
  EXPECT_TRUE(ChoiceShown());
  EXPECT_EQ(Window->ChosenSettings(), Desktop);

  Window->OpenOn(Site, "cats", {});
  EXPECT_EQ(Window->ChosenSettings(), Munich);
  EXPECT_EQ(Segments(*Window, "/a.html"), (QList<QList<QPointF>>{{{At(4), 7}, {At(7), 6}}}));
}

// However the runs searched, all with the same settings they are all shown, with no choice.
TEST_F(HistoryTest, HistoryWindowOfRunsOfOneSettingsShowsThemAllWithoutAChoice) {
  for (const TSearchSettings& Settings : {Desktop, Munich}) {
    SCOPED_TRACE(SettingsDescription(Settings).toStdString());
    const QByteArray OneSite = Settings.IsDefault() ? "http://desk.test/" : "http://munich.test/";
    for (int DayOfMarch = 1; DayOfMarch <= 2; ++DayOfMarch) {
      THistoryRun Run = MakeRun(OneSite, {"cats"}, Day(DayOfMarch),
                                {MakeRow("cats", "/a.html", DayOfMarch, DayOfMarch)});
      Run.Settings = Settings;
      StoreRun(THistoryStore(), Run);
    }
    THistoryWindow Window;
    Window.show();
    Window.OpenOn(OneSite, "cats", {});
    EXPECT_FALSE(Window.SettingsBox->isVisibleTo(&Window));
    EXPECT_FALSE(Window.SettingsLabel->isVisibleTo(&Window));
    EXPECT_EQ(Window.ChosenSettings(), Settings);
    EXPECT_EQ(Window.RunTable->model()->rowCount(), 2);
    EXPECT_EQ(Segments(Window, "/a.html"), (QList<QList<QPointF>>{{{At(1), 1}, {At(2), 2}}}));
  }
}

}  // namespace
