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
#include <QValueAxis>
#include <memory>

#include "history/HistoryWindow.h"
#include "history/PageLineItem.h"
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
              QStringLiteral("INSERT INTO runs SELECT N, strftime('%Y-%m-%dT%H:%M:%fZ', "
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

}  // namespace
