// The History window's views of what the runs kept: the runs' answers, the pages a run read with
// their pictures and HTML, and a keyword's top results run after run.
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "history/HistoryWindow.h"
#include "history/PageLineItem.h"
#include "history/RunPagesView.h"
#include "history/ScreenshotView.h"
#include "history/TopResultsModel.h"
#include "history/TopResultsView.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/MessageBoxCatcher.h"

namespace {

const QByteArray Site = "http://site.test/";
const QColor Paper(60, 120, 200);  // the screenshots' colour
const QRect Mark(20, 40, 100, 30);

QByteArray Picture(const char* Format) {
  QImage Image(200, 400, QImage::Format_RGB32);
  Image.fill(Paper);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(Image.save(&Buffer, Format));
  return Bytes;
}

// A run of Site for "cats" and "dogs" at Start, with its answers and Pages.
THistoryRun RunWithPages(const QDateTime& Start, std::vector<THistoryPage> Pages) {
  THistoryRun Run = MakeRun(Site, {"cats", "dogs"}, Start, {});
  Run.Answers = {QStringLiteral("cats: rank 2, page 1"),
                 QStringLiteral("dogs: not in the first 30")};
  Run.Pages = std::move(Pages);
  return Run;
}

QStringList Line(const QAbstractItemModel* Model, int Row, int Role = Qt::DisplayRole) {
  QStringList Shown;
  for (int Column = 0; Column < Model->columnCount(); ++Column)
    Shown << Model->index(Row, Column).data(Role).toString();
  return Shown;
}

QStringList ListLine(const QTreeWidget* List, int Row) {
  QStringList Shown;
  for (int Column = 0; Column < List->columnCount(); ++Column)
    Shown << List->topLevelItem(Row)->text(Column);
  return Shown;
}

bool Near(const QColor& Left, const QColor& Right) {
  return std::abs(Left.red() - Right.red()) + std::abs(Left.green() - Right.green()) +
             std::abs(Left.blue() - Right.blue()) <
         40;
}

// Three runs of "cats": one stored before pages were kept, one whose pages' evidence was dropped,
// and the latest, which read a page of results (a JPEG picture with the site's result boxed), a
// robot check (a PNG picture, no box) and a page for "dogs".
class HistoryPagesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    THistoryStore Store;
    Store.SetEvidenceRuns(1);
    StoreRun(Store, MakeRun(Site, {"cats"}, Day(1), {MakeRow("cats", "/a.html", 1, 1)}));
    StoreRun(Store, RunWithPages(Day(2), {{"cats", 1, "robot-check", {}, THistoryEvidence{}}}));
    StoreRun(
        Store,
        RunWithPages(Day(3),
                     {{"cats",
                       1,
                       "results",
                       {{1, "http://a.test/", "A", false},
                        {2, "http://site.test/a.html", "Ours", true},
                        {3, "http://b.test/", "B", false}},
                       THistoryEvidence{Html, Picture("JPG"), {Mark}}},
                      {"cats", 2, "robot-check", {}, THistoryEvidence{"<p>", Picture("PNG"), {}}},
                      {"dogs", 1, "no-match", {}, THistoryEvidence{}}}));
    Window = std::make_unique<THistoryWindow>();
    Window->show();
    Window->OpenOn(Site, "cats", {});
    Window->Views->setCurrentWidget(Window->PagesView);
  }

  const QByteArray Html = "<html>caf\xe9\r\n<p>r\xc3\xa9sultats</html>";
  std::unique_ptr<THistoryWindow> Window;
};

TEST_F(HistoryPagesTest, RunsTableShowsEachRunsAnswerForTheKeyword) {
  const QAbstractItemModel* Runs = Window->RunTable->model();
  ASSERT_EQ(Runs->rowCount(), 3);
  EXPECT_EQ(Runs->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Answer"));
  EXPECT_EQ(Line(Runs, 0).value(4), QString());  // stored before answers were kept
  EXPECT_EQ(Line(Runs, 2).value(4), QStringLiteral("cats: rank 2, page 1"));
  Window->KeywordBox->setCurrentIndex(Window->KeywordBox->findText(QStringLiteral("dogs")));
  EXPECT_EQ(Line(Runs, 0).value(4), QStringLiteral("dogs: not in the first 30"));
}

// The latest run is chosen: its pages of the keyword are listed, the first shown with the site's
// result boxed where its mark says.
TEST_F(HistoryPagesTest, PagesSeenShowsTheChosenRunsPagesWithTheSitesResultsBoxed) {
  const TRunPagesView* Pages = Window->PagesView;
  ASSERT_EQ(Pages->PageList->topLevelItemCount(), 2);
  EXPECT_EQ(ListLine(Pages->PageList, 0), (QStringList{"1", "results, 3 organic", "yes"}));
  EXPECT_EQ(ListLine(Pages->PageList, 1), (QStringList{"2", "robot check", "yes"}));
  EXPECT_FALSE(Pages->NoteLabel->isVisibleTo(Window.get()));

  QCoreApplication::sendPostedEvents();
  const TScreenshotView* View = Pages->Screenshot;
  QImage Drawn = View->viewport()->grab().toImage();
  // Scaled to the view's width.
  EXPECT_EQ(View->InView({200, 0}).x(), View->viewport()->width());
  const QPoint OnFrame = View->InView(QPoint(Mark.left(), Mark.center().y()));
  EXPECT_TRUE(Near(Drawn.pixelColor(OnFrame), TScreenshotView::MarkColour()))
      << Drawn.pixelColor(OnFrame).name().toStdString();
  const QColor Within = Drawn.pixelColor(View->InView(Mark.center()));
  EXPECT_FALSE(Near(Within, Paper));  // tinted
  EXPECT_TRUE(Near(Drawn.pixelColor(View->InView({150, 90})), Paper));
  EXPECT_TRUE(Near(Drawn.pixelColor(View->InView({Mark.right() + 10, Mark.top()})), Paper));

  // The robot check's picture has no box.
  Pages->PageList->setCurrentItem(Pages->PageList->topLevelItem(1));
  QCoreApplication::sendPostedEvents();
  Drawn = View->viewport()->grab().toImage();
  EXPECT_TRUE(Near(Drawn.pixelColor(OnFrame), Paper));
}

TEST_F(HistoryPagesTest, PagesSeenSaysWhyARunsPagesAreNotShown) {
  const std::vector<std::pair<int, QString>> Cases = {
      {0, QStringLiteral("Runs before this version kept no pages.")},
      {1,
       QStringLiteral(
           "This page was not kept: only the latest 20 runs of each keyword keep their pages.")}};
  for (const auto& [Row, Note] : Cases) {
    SCOPED_TRACE(Row);
    Window->RunTable->selectRow(Row);
    const TRunPagesView* Pages = Window->PagesView;
    EXPECT_TRUE(Pages->NoteLabel->isVisibleTo(Window.get()));
    EXPECT_FALSE(Pages->Screenshot->isVisibleTo(Window.get()));
    EXPECT_EQ(Pages->NoteLabel->text(), Note);
    EXPECT_FALSE(Pages->SaveButton->isEnabled());
  }
  EXPECT_EQ(ListLine(Window->PagesView->PageList, 0), (QStringList{"1", "robot check", "no"}));

  // The choice of run stays through a reload that brings a new run.
  StoreRun(THistoryStore(), RunWithPages(Day(4), {}));
  Window->Reload();
  EXPECT_EQ(Window->RunTable->currentIndex().row(), 1);
  EXPECT_EQ(Window->PagesView->PageList->topLevelItemCount(), 1);
}

// The views show what the keyword and the run chosen hold, whichever is chosen first.
TEST_F(HistoryPagesTest, ViewsFollowTheKeywordAndTheRunActivated) {
  Window->Views->setCurrentIndex(0);
  Window->RunTable->selectRow(1);
  QTest::keyClick(Window->RunTable, Qt::Key_Return);
  EXPECT_EQ(Window->Views->currentWidget(), Window->PagesView);
  EXPECT_EQ(ListLine(Window->PagesView->PageList, 0), (QStringList{"1", "robot check", "no"}));

  Window->Views->setCurrentWidget(Window->TopView);
  EXPECT_EQ(Window->TopView->Table->model()->rowCount(), 3);
  EXPECT_FALSE(Window->TopView->NoteLabel->isVisibleTo(Window.get()));
  Window->KeywordBox->setCurrentIndex(Window->KeywordBox->findText(QStringLiteral("dogs")));
  EXPECT_EQ(Window->TopView->Table->model()->rowCount(), 0);
  EXPECT_TRUE(Window->TopView->NoteLabel->isVisibleTo(Window.get()));

  Window->Views->setCurrentWidget(Window->PagesView);
  EXPECT_EQ(Window->RunTable->currentIndex().row(), 0);  // the run chosen, among the dogs' runs
  EXPECT_EQ(Window->PagesView->PageList->topLevelItemCount(), 0);
  EXPECT_EQ(Window->PagesView->NoteLabel->text(),
            QStringLiteral("The run read no page for this keyword."));
}

TEST_F(HistoryPagesTest, SaveHtmlWritesThePagesHtmlOrSaysWhyItCannot) {
  QStringList Asked;
  QString Answer = DataPath(QStringLiteral("page.html"));
  Window->PagesView->AskFileName = [&](QWidget*, const QString& Caption, const QString&,
                                       const QString&) {
    Asked << Caption;
    return Answer;
  };
  Window->PagesView->SaveButton->click();
  EXPECT_EQ(Asked, QStringList{"Save HTML"});
  EXPECT_EQ(ReadData(QStringLiteral("page.html")), Html);

  const QString Folder = DataPath(QStringLiteral("saved"));
  ASSERT_TRUE(QDir().mkpath(Folder));
  ASSERT_TRUE(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
  Answer = Folder + QStringLiteral("/page.html");
  {
    const PermissionsEnforced AsAnyUser;
    const MessageBoxCatcher Catcher;
    Window->PagesView->SaveButton->click();
    ASSERT_EQ(Catcher.Boxes().size(), 1u);
    EXPECT_EQ(Catcher.Boxes().front().Icon, QMessageBox::Critical);
    EXPECT_TRUE(Catcher.Boxes().front().Text.startsWith(
        QStringLiteral("Cannot write \"%1\". ").arg(Answer)))
        << Catcher.Boxes().front().Text.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Answer));
  ASSERT_TRUE(
      QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

  // An empty answer saves nothing.
  Answer.clear();
  Window->PagesView->SaveButton->click();
  EXPECT_EQ(DataNames(), (QStringList{"history.sqlite", "page.html", "saved"}));
}

// A tall page shown before its view is laid out opens at its highest box, which stays in sight
// as the view's width changes.
TEST(HistoryScreenshotView, OpensAtTheHighestBoxAndKeepsItInSight) {
  QImage Tall(200, 3000, QImage::Format_RGB32);
  Tall.fill(Paper);
  const QRect Highest(10, 1500, 50, 20);
  TScreenshotView View;
  View.Show(Tall, {QRect(10, 2500, 50, 20), Highest});
  View.show();
  for (const int Width : {300, 500, 250}) {
    View.resize(Width, 200);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(View.viewport()->rect().contains(View.InView(Highest.topLeft()))) << Width;
    EXPECT_TRUE(View.viewport()->rect().contains(View.InView(Highest.bottomRight()))) << Width;
  }
}

// A tall page's picture as a JPEG of Width by Height, Paper with Block filled in green.
QByteArray TallPicture(int Width, int Height, const QRect& Block, const QColor& Green) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Paper);
  QPainter(&Image).fillRect(Block, Green);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(Image.save(&Buffer, "JPG", 60));
  return Bytes;
}

// Pages seen shows a tall page's picture whole, with its box on the result it marks: a phone's
// page of 20,000 CSS pixels as an older Quillon kept it, in device pixels (1082 by 52,500, more
// than Qt's image reader takes whole; taller still where a newer Qt's reader takes that), and the
// largest picture taken now.
TEST(HistoryPagesSeen, ShowsATallPictureWithItsBoxesOnItsResults) {
  const qint64 ReaderLimit = qint64{QImageReader::allocationLimit()} << 20;
  const int Older = std::max(52'500, static_cast<int>(ReaderLimit / (4 * 1082)) + 1);
  const QColor Green(20, 160, 40);
  for (const QSize Size : {QSize(1082, Older), QSize(1280, 16'384)}) {
    SCOPED_TRACE(Size.height());
    // The result's block, near the page's end; the box marks its upper part.
    const QRect Block(100, Size.height() - 8000, 500, 400);
    const QRect Box(Block.topLeft(), QSize(500, 150));
    TRunPagesView Pages;
    Pages.resize(900, 700);
    Pages.show();
    THistoryPage Page{"cats", 1, QStringLiteral("results")};
    Page.Evidence =
        THistoryEvidence{"<p>", TallPicture(Size.width(), Size.height(), Block, Green), {Box}};
    Pages.ShowRun(RunWithPages(Day(1), {Page}), "cats");
    QCoreApplication::sendPostedEvents();

    EXPECT_FALSE(Pages.NoteLabel->isVisibleTo(&Pages)) << Pages.NoteLabel->text().toStdString();
    ASSERT_TRUE(Pages.Screenshot->isVisibleTo(&Pages));
    const TScreenshotView* View = Pages.Screenshot;
    const QImage Drawn = View->viewport()->grab().toImage();
    const auto ColourAt = [&](const QPoint& Point) {
      const QPoint Shown = View->InView(Point);
      EXPECT_TRUE(View->viewport()->rect().contains(Shown)) << Point.y();
      return Drawn.pixelColor(Shown);
    };
    EXPECT_TRUE(Near(ColourAt({Block.center().x(), Block.top() - 25}), Paper));
    EXPECT_TRUE(Near(ColourAt({Box.left(), Box.center().y()}), TScreenshotView::MarkColour()));
    const QColor Marked = ColourAt(Box.center());
    EXPECT_FALSE(Near(Marked, Green) || Near(Marked, Paper));  // the block, tinted
    EXPECT_TRUE(Near(ColourAt({Block.center().x(), Box.bottom() + 60}), Green));
    EXPECT_TRUE(Near(ColourAt({Block.right() + 60, Box.center().y()}), Paper));
  }
}

// A page of "cats" listing Addresses in rank order from 1; those on "site.test" are the site's,
// each titled after its address.
THistoryPage ResultPage(const std::vector<QByteArray>& Addresses) {
  THistoryPage Page{"cats", 1, QStringLiteral("results")};
  for (const QByteArray& Address : Addresses) {
    Page.Results.push_back({static_cast<int>(Page.Results.size()) + 1, Address,
                            QStringLiteral("Title of ") + QString::fromLatin1(Address),
                            Address.contains("site.test")});
  }
  return Page;
}

double At(int DayOfMarch) { return static_cast<double>(Day(DayOfMarch).toMSecsSinceEpoch()); }

// Four runs: the first stored before the results were kept, then three that kept them: "a" goes
// up, "d" comes in and goes up, the site's "x" goes down, "e" is new, "c" and "b" left, and the
// latest run lists twelve results, of which the chart draws the top ten.
TEST_F(HistoryTest, TopResultsShowEachAddressRunAfterRunAndWhoMoved) {
  const THistoryStore Store;
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(1), {MakeRow("cats", "/x", 1, 1)}));
  const QByteArray X = "http://site.test/x";
  StoreRun(Store, RunWithPages(Day(2), {ResultPage({"a", X, "b", "c"})}));
  StoreRun(Store, RunWithPages(Day(3), {ResultPage({X, "a", "c", "d"})}));
  std::vector<QByteArray> Latest = {"a", "d", X, "e"};
  for (int Filler = 5; Filler <= 12; ++Filler) Latest.push_back("f" + QByteArray::number(Filler));
  StoreRun(Store, RunWithPages(Day(4), {ResultPage(Latest)}));

  THistoryWindow Window;
  Window.show();
  Window.OpenOn(Site, "cats", {});
  Window.Views->setCurrentWidget(Window.TopView);
  const QAbstractItemModel* Table = Window.TopView->Table->model();

  const auto RunHeader = [](int DayOfMarch) {
    return Day(DayOfMarch).toLocalTime().toString(QStringLiteral("yyyy-MM-dd\nHH:mm"));
  };
  QStringList Header;
  for (int Column = 0; Column < Table->columnCount(); ++Column)
    Header << Table->headerData(Column, Qt::Horizontal).toString();
  EXPECT_EQ(Header, (QStringList{"Address", "Move", RunHeader(4), RunHeader(3), RunHeader(2)}));

  ASSERT_EQ(Table->rowCount(), 14);
  const std::vector<std::pair<int, QStringList>> Lines = {
      {0, {"a", "+1", "1", "2", "1"}},
      {1, {"d", "+2", "2", "4", ""}},
      {2, {QString::fromLatin1(X), "-2", "3", "1", "2"}},
      {3, {"e", "new", "4", "", ""}},
      {4, {"f5", "new", "5", "", ""}},
      {12, {"c", "gone", "", "3", "4"}},  // left last
      {13, {"b", "", "", "", "3"}}};
  for (const auto& [Row, Shown] : Lines) EXPECT_EQ(Line(Table, Row), Shown) << Row;

  // The site's own address stands out; every address has its title as its tool tip.
  const QModelIndex Ours = Table->index(2, 0);
  EXPECT_TRUE(Ours.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(Ours.data(Qt::ForegroundRole).value<QColor>(), TTopResultsModel::SiteColour());
  EXPECT_FALSE(Table->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(Table->index(0, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(Table->index(13, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Title of b"));

  // The chart: a line for each of the latest run's top ten, by rank over the runs.
  const TRankChart* Chart = Window.TopView->Chart;
  using TSegments = std::vector<QList<QPointF>>;
  EXPECT_EQ(Chart->Line("a")->Segments(), (TSegments{{{At(2), 1}, {At(3), 2}, {At(4), 1}}}));
  EXPECT_EQ(Chart->Line("d")->Segments(), (TSegments{{{At(3), 4}, {At(4), 2}}}));
  EXPECT_EQ(Chart->Line(X)->Segments(), (TSegments{{{At(2), 2}, {At(3), 1}, {At(4), 3}}}));
  EXPECT_EQ(Chart->Line("f10")->Segments(), (TSegments{{{At(4), 10}}}));
  for (const char* Missing : {"f11", "c", "b"}) EXPECT_EQ(Chart->Line(Missing), nullptr);
  EXPECT_GT(Chart->Line(X)->Pen().widthF(), Chart->Line("a")->Pen().widthF());
  EXPECT_GT(Chart->Line(X)->zValue(), Chart->Line("a")->zValue());
  EXPECT_NE(Chart->Line("a")->Colour(), Chart->Line("d")->Colour());
  // The table's top ten carry their line's colour.
  const QImage Swatch =
      Table->index(1, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(4, 4).toImage();
  EXPECT_EQ(Swatch.pixel(1, 1), Chart->Line("d")->Colour().rgb());
  EXPECT_TRUE(Table->index(10, 0).data(Qt::DecorationRole).isNull());
}

}  // namespace
