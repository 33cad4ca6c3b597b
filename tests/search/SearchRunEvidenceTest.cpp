// The evidence of a run's pages: each page that arrived as the run parsed it, its picture as the
// browser drew it, and its result links' boxes on the picture, against the installed browser and
// the fake search service; with a scripted page source, a run that keeps no evidence and a capture
// that fails, which leaves the page without picture and the run going on.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMetaEnum>
#include <array>
#include <string>
#include <vector>

#include "app/SearchEngines.h"
#include "htmlparser/Vornel.h"
#include "platform/WebBrowser.h"
#include "search/PageEvidence.h"
#include "search/SearchRun.h"
#include "tests/support/ScriptedPageSource.h"
#include "tests/support/WindowFixture.h"

namespace {

// One keyword, "cats", over two result pages, for the site http://site.test/.
struct TwoPages : TSearchInputs {
  QString Keyword(int Box) const override { return Box == 0 ? QStringLiteral("cats") : QString(); }
  int DepthIndex() const override { return 1; }
  std::string SiteText() const override { return "http://site.test/"; }
};

// The result links of the drawn page, as the page writes them and as the parser's Hyperlinks
// writes them from the body's outer HTML.
const QList<QByteArray> Served{
    "http://site.test/a?x=1&y=2", "http://other.test/1", "http://other.test/2?q=&quot;quoted&quot;",
    "http://other.test/3",        "http://other.test/4", "http://other.test/5",
    "http://other.test/6",        "http://other.test/7", "http://other.test/8",
    "http://site.test/b"};
const std::vector<std::string> Written{"http://site.test/a?x=1&amp;y=2",
                                       "http://other.test/1",
                                       "http://other.test/2?q=&quot;quoted&quot;",
                                       "http://other.test/3",
                                       "http://other.test/4",
                                       "http://other.test/5",
                                       "http://other.test/6",
                                       "http://other.test/7",
                                       "http://other.test/8",
                                       "http://site.test/b"};

// A run over Source that keeps its pages' evidence, with its reports written down as lines, in
// order, and the evidence kept.
template <class TSource>
struct EvidenceRun {
  EvidenceRun() {
    Run.KeepEvidence = true;
    QObject::connect(&Run, &TSearchRun::PageRead, [this](const QString&, int Page) {
      Reports << QStringLiteral("Read %1").arg(Page);
    });
    QObject::connect(&Run, &TSearchRun::PageKept,
                     [this](const QString& Keyword, int Page, const TPageEvidence& Evidence) {
                       Reports << QStringLiteral("Kept %1 %2").arg(Keyword).arg(Page);
                       Kept.push_back(Evidence);
                     });
    QObject::connect(&Run, &TSearchRun::RowFound, [this](const TResultRow& Row) {
      Reports << QStringLiteral("Row %1").arg(Row.Rank.value_or(0));
    });
    QObject::connect(&Run, &TSearchRun::Ended, [this](TSearchRun::TEnd How) {
      Reports << QString::fromLatin1(
          QMetaEnum::fromType<TSearchRun::TEnd>().valueToKey(static_cast<int>(How)));
    });
  }

  QStringList Reports;
  std::vector<TPageEvidence> Kept;
  TSource Source;
  TVornel Parser;
  TwoPages Inputs;
  TSearchRun Run{Source, Parser, Inputs, SearchEngine()};
};

// Against the installed browser and the fake service.
class SearchRunEvidenceTest : public WindowFixture, public EvidenceRun<TWebBrowser> {
 protected:
  using EvidenceRun::Run;
};

// With a scripted page source.
class ScriptedEvidenceTest : public ::testing::Test, public EvidenceRun<TScriptedPageSource> {
 protected:
  using EvidenceRun::Run;
  // Answers the result page PageIndex of "cats" with these result links.
  void Serve(int PageIndex, const QList<QByteArray>& Links) {
    Source.Answer(Address(PageIndex), TScriptedAnswer::Page(FakeSearchService::ResultPage(Links)));
  }
  static QString Address(int PageIndex) {
    return SearchEngine().QueryAddress(QStringLiteral("cats"), PageIndex, {});
  }
};

FakeResponse Page(const QByteArray& Body) {
  FakeResponse Response;
  Response.Body = Body;
  return Response;
}

QImage Picture(const TPageEvidence& Evidence) {
  return QImage::fromData(Evidence.Screenshot, "JPEG");
}

bool IsRed(const QColor& Colour) { return Colour.red() > 200 && Colour.green() < 60; }
bool IsWhite(const QColor& Colour) { return Colour.red() > 200 && Colour.green() > 200; }

TEST_F(SearchRunEvidenceTest, KeepsEachPageAsParsedAndAsDrawnWithItsResultsBoxes) {
  Serve("cats", 0, Page(FakeSearchService::DrawnResultPage(Served)));
  Serve("cats", 1, FakeSearchService::AsksForJavaScript());
  // A receiver of another thread gets the evidence queued.
  QObject Receiver;
  QList<TPageEvidence> Queued;
  QObject::connect(
      &Run, &TSearchRun::PageKept, &Receiver,
      [&](const QString&, int, const TPageEvidence& Evidence) { Queued << Evidence; },
      Qt::QueuedConnection);
  Run.Run();
  QCoreApplication::processEvents();

  // The page that is no result page is kept too, before the run ends at it.
  EXPECT_EQ(Reports, (QStringList{"Read 0", "Kept cats 0", "Row 1", "Row 10", "Read 1",
                                  "Kept cats 1", "Failed"}));
  ASSERT_EQ(Kept.size(), 2u);
  EXPECT_TRUE(Kept[0].Html.startsWith("<body")) << Kept[0].Html.left(80).toStdString();
  EXPECT_TRUE(Kept[0].Html.contains("href=\"http://site.test/a?x=1&amp;y=2\""));
  EXPECT_TRUE(Kept[1].Html.contains("send feedback"));
  EXPECT_FALSE(Picture(Kept[1]).isNull());
  ASSERT_EQ(Queued.size(), 2);
  EXPECT_EQ(Queued[1].Screenshot, Kept[1].Screenshot);

  // The whole page, three times the viewport's height, down to its last result.
  const QImage Drawn = Picture(Kept[0]);
  ASSERT_FALSE(Drawn.isNull());
  const std::vector<QRect> Boxes = BoxesOf(Kept[0], Written);
  ASSERT_EQ(Boxes.size(), Written.size());
  EXPECT_GE(Drawn.height(), Boxes.back().bottom());
  EXPECT_GT(Boxes.back().top(), 3 * 960 / 2);
  for (size_t Result = 0; Result < Boxes.size(); ++Result) {
    const QRect& Box = Boxes[Result];
    EXPECT_EQ(Box.size(),
              QSize(FakeSearchService::DrawnLinkWidth, FakeSearchService::DrawnLinkHeight))
        << Result;
    if (Result > 0) {
      EXPECT_EQ(Box.top() - Boxes[Result - 1].top(), FakeSearchService::DrawnBlockHeight) << Result;
    }
    EXPECT_TRUE(IsRed(Drawn.pixelColor(Box.center()))) << Result;
    EXPECT_TRUE(IsWhite(Drawn.pixelColor(Box.center() + QPoint(0, Box.height())))) << Result;
  }
}

TEST_F(ScriptedEvidenceTest, ARunThatKeepsNoEvidenceKeepsNoPage) {
  Run.KeepEvidence = false;
  Serve(0, {"http://site.test/a"});
  Serve(1, {"http://site.test/b"});
  Run.Run();
  EXPECT_EQ(Reports, (QStringList{"Read 0", "Row 1", "Read 1", "Row 2", "Finished"}));
}

TEST_F(ScriptedEvidenceTest, ACaptureThatTheBrowserEndingBreaksLeavesThePageWithoutPicture) {
  // The browser ends as it draws the first page.
  TScriptedAnswer Breaking = TScriptedAnswer::Page(FakeSearchService::DrawnResultPage(Served));
  Breaking.Kind = TScriptedAnswer::CrashesInCapture;
  Source.Answer(Address(0), Breaking);
  Serve(1, {"http://site.test/b"});
  Run.Run();

  // The browser starts again for the next page.
  EXPECT_EQ(Source.Starts(), 2);
  EXPECT_EQ(Reports, (QStringList{"Read 0", "Kept cats 0", "Row 1", "Row 10", "Read 1",
                                  "Kept cats 1", "Row 11", "Finished"}));
  ASSERT_EQ(Kept.size(), 2u);
  EXPECT_TRUE(Kept[0].Html.contains("href=\"http://site.test/b\""));
  EXPECT_TRUE(Kept[0].Screenshot.isEmpty());
  EXPECT_TRUE(Kept[0].Links.empty());
  EXPECT_FALSE(Picture(Kept[1]).isNull());
  EXPECT_EQ(BoxesOf(Kept[1], {"http://site.test/b"}).size(), 1u);
}

}  // namespace
