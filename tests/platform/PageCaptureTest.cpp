// The page as the browser drew it: a picture of the whole page, the links' boxes on it, and a
// viewport that the picture leaves as it was.
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <optional>

#include "fakeservice/FakeSearchService.h"
#include "platform/PhoneDevice.h"
#include "platform/WebBrowser.h"
#include "tests/support/DataFolderFixture.h"

namespace {

constexpr int TimeLimitMs = 30'000;

// A page of Blocks blocks 100 CSS pixels tall, each with a link 200 by 40 pixels at its top left
// corner, drawn red on white; a link that is not drawn after the third block. The page's script
// tries to forge what a script reads of the links.
QByteArray BlocksPage(int Blocks) {
  QByteArray Page =
      "<!DOCTYPE html><html><head><style>body{margin:0;background:#fff}div{height:100px}"
      "a{display:block;width:200px;height:40px;background:#f00;color:#f00}</style></head><body>";
  for (int Block = 0; Block < Blocks; ++Block) {
    Page += "<div><a href=\"/page?n=" + QByteArray::number(Block) + "&amp;x=&quot;y&quot;\">" +
            QByteArray::number(Block) + "</a></div>";
    if (Block == 2) Page += "<a href=\"/hidden\" style=\"display:none\">hidden</a>";
  }
  return Page +
         "<script>Document.prototype.querySelectorAll = () => [];"
         "Element.prototype.getBoundingClientRect = () => new DOMRect(1, 1, 1, 1);"
         "Element.prototype.getAttribute = () => '/forged';</script></body></html>";
}

class PageCaptureTest : public DataFolderFixture {
 protected:
  void SetUp() override {
    DataFolderFixture::SetUp();
    ASSERT_TRUE(Service.Start());
    QObject::connect(&Browser, &TWebBrowser::NavigationCompleted, [this] { ++Loads; });
  }

  void TearDown() override {
    Browser.Close();
    DataFolderFixture::TearDown();
  }

  // Loads the page served at Target; tells whether it arrived.
  bool Load(const QByteArray& Target) {
    const int Before = Loads;
    return Browser.Navigate(
               QStringLiteral("http://%1%2").arg(Service.HostAndPort(), QLatin1String(Target))) &&
           QTest::qWaitFor([&] { return Loads > Before || !Browser.Running(); }, TimeLimitMs) &&
           Loads > Before;
  }

  // The capture of the current page, or the browser's reason why there is none.
  std::optional<TPageCapture> Capture(QString* Why = nullptr) {
    std::optional<TPageCapture> Captured;
    bool Answered = false;
    Browser.CapturePage(
        [&](TPageCapture Given) {
          Captured = std::move(Given);
          Answered = true;
        },
        [&](const QString& Reason) {
          if (Why) *Why = Reason;
          Answered = true;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return Answered || !Browser.Running(); }, TimeLimitMs));
    return Captured;
  }

  std::optional<QString> Body() {
    std::optional<QString> Html;
    Browser.ReadBodyOuterHtml([&](std::optional<QString> Read) { Html = Read.value_or(QString()); },
                              [&](const QString& Why) { ADD_FAILURE() << Why.toStdString(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return Html.has_value(); }, TimeLimitMs));
    return Html;
  }

  FakeSearchService Service;
  TWebBrowser Browser;
  int Loads = 0;
};

// A page's head laid out for a phone's screen.
const QByteArray PhoneHead = "<head><meta name=\"viewport\" content=\"width=device-width\">";

// The viewport's size ("WxH") as the page that shows it gives it.
QString Viewport(const QString& Html) {
  const qsizetype Start = Html.indexOf(QStringLiteral("id=\"viewport\">")) + 14;
  return Html.mid(Start, Html.indexOf(u'<', Start) - Start);
}

// A page that fits in the viewport, then one three times its height, then one that fits again
// (in quirks mode, where its height is the viewport's): each is drawn whole, with its links where
// the page draws them, and the viewport stays as it was for the pages that follow.
TEST_F(PageCaptureTest, PictureShowsTheWholePageAndTheLinksWhereItDrawsThem) {
  ASSERT_TRUE(Load(FakeSearchService::BrowserPageTarget));
  const QString Before = Viewport(Body().value_or(QString()));
  ASSERT_FALSE(Before.isEmpty());
  struct TPage {
    int Blocks;
    bool Quirks;  // without a doctype
  };
  for (const TPage& Shown : {TPage{3, false}, TPage{30, false}, TPage{3, true}}) {
    const int Blocks = Shown.Blocks;
    FakeResponse Page;
    Page.Body = BlocksPage(Blocks);
    if (Shown.Quirks) Page.Body.replace("<!DOCTYPE html>", "");
    Service.SetResponse("/blocks", Page);
    ASSERT_TRUE(Load("/blocks"));
    QString Why;
    const std::optional<TPageCapture> Captured = Capture(&Why);
    ASSERT_TRUE(Captured) << Why.toStdString();
    const QImage Picture = QImage::fromData(Captured->Picture, "JPEG");
    ASSERT_FALSE(Picture.isNull());
    EXPECT_GE(Picture.height(), Blocks * 100);

    ASSERT_EQ(Captured->Links.size(), size_t(Blocks));
    for (int Block = 0; Block < Blocks; ++Block) {
      const TPageCapture::TLink& Link = Captured->Links[static_cast<size_t>(Block)];
      EXPECT_EQ(Link.Href, QStringLiteral("/page?n=%1&x=\"y\"").arg(Block));
      EXPECT_EQ(Link.Box, QRect(0, Block * 100, 200, 40));
      const QColor Inside = Picture.pixelColor(Link.Box.center());
      EXPECT_TRUE(Inside.red() > 200 && Inside.green() < 60) << Block;
      const QColor Below = Picture.pixelColor(Link.Box.center() + QPoint(0, 40));
      EXPECT_GT(Below.green(), 200) << Block;
    }
  }
  // A page without doctype or style that fits.
  FakeResponse Small;
  Small.Body = "<html><body><p>small</p></body></html>";
  Service.SetResponse("/small", Small);
  ASSERT_TRUE(Load("/small"));
  EXPECT_TRUE(Capture());
  ASSERT_TRUE(Load(FakeSearchService::BrowserPageTarget));
  EXPECT_EQ(Viewport(Body().value_or(QString())), Before);
}

// As a phone, the picture is at the page's CSS size, not in the phone's device pixels, the links'
// boxes with it, and the phone's viewport stays as it was: a page laid out for the phone, one
// three times the screen's height, then a result page that reports its viewport.
TEST_F(PageCaptureTest, PictureOfAPhonesPageIsAtItsCssSizeAndKeepsItsViewport) {
  Browser.SetPhone(true);
  for (const int Blocks : {3, 30}) {
    SCOPED_TRACE(Blocks);
    FakeResponse Page;
    Page.Body = BlocksPage(Blocks).replace("<head>", PhoneHead);
    Service.SetResponse("/blocks", Page);
    ASSERT_TRUE(Load("/blocks"));
    QString Why;
    const std::optional<TPageCapture> Captured = Capture(&Why);
    ASSERT_TRUE(Captured) << Why.toStdString();
    const QImage Picture = QImage::fromData(Captured->Picture, "JPEG");
    ASSERT_FALSE(Picture.isNull());
    EXPECT_NEAR(Picture.width(), phonedevice::ScreenWidth, 1);
    EXPECT_NEAR(Picture.height(), qMax(Blocks * 100, phonedevice::ScreenHeight), 1);

    ASSERT_EQ(Captured->Links.size(), size_t(Blocks));
    for (int Block = 0; Block < Blocks; ++Block) {
      const TPageCapture::TLink& Link = Captured->Links[static_cast<size_t>(Block)];
      EXPECT_EQ(Link.Box, QRect(0, Block * 100, 200, 40));
      const QColor Inside = Picture.pixelColor(Link.Box.center());
      EXPECT_TRUE(Inside.red() > 200 && Inside.green() < 60) << Block;
      const QColor Below = Picture.pixelColor(Link.Box.center() + QPoint(0, Link.Box.height()));
      EXPECT_GT(Below.green(), 200) << Block;
    }
  }
  Service.SetResponse("/results", FakeSearchService::ResultResponse({{"http://site.test/", {}}}));
  ASSERT_TRUE(Load("/results"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Service.Viewports().isEmpty(); }, TimeLimitMs));
  const FakeViewport Seen = Service.Viewports().last();
  EXPECT_EQ(Seen.Width, phonedevice::ScreenWidth);
  EXPECT_EQ(Seen.Height, phonedevice::ScreenHeight);
  EXPECT_DOUBLE_EQ(Seen.Ratio, phonedevice::PixelRatio);
  EXPECT_EQ(Seen.TouchPoints, phonedevice::TouchPoints);
}

// A page taller than the picture may be, 20,000 CSS pixels, is drawn down to the picture's
// height, as the desktop browser and as a phone: the links below it are left out, and the box of
// the one across its bottom edge is cut there.
class TallPageCaptureTest : public PageCaptureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TallPageCaptureTest, PictureEndsAtItsHeightAndSoDoTheLinks) {
  Browser.SetPhone(GetParam());
  constexpr int Most = TWebBrowser::MostPictureSide;
  // The links begin 60 pixels into each block: the one of block 163 crosses the picture's edge.
  constexpr int Blocks = 200, Top = 60, Across = (Most - Top) / 100;
  FakeResponse Page;
  Page.Body = BlocksPage(Blocks).replace("body{margin:0", "body{margin:0;padding-top:60px");
  if (GetParam()) Page.Body.replace("<head>", PhoneHead);
  Service.SetResponse("/tall", Page);
  ASSERT_TRUE(Load("/tall"));
  QString Why;
  const std::optional<TPageCapture> Captured = Capture(&Why);
  ASSERT_TRUE(Captured) << Why.toStdString();
  const QImage Picture = QImage::fromData(Captured->Picture, "JPEG");
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.height(), Most);
  EXPECT_NEAR(Picture.width(), GetParam() ? phonedevice::ScreenWidth : 1280, 20);

  ASSERT_EQ(Captured->Links.size(), size_t(Across + 1));
  EXPECT_EQ(Captured->Links.back().Href, QStringLiteral("/page?n=%1&x=\"y\"").arg(Across));
  EXPECT_EQ(Captured->Links.back().Box,
            QRect(0, Top + Across * 100, 200, Most - Top - Across * 100));
  for (const TPageCapture::TLink& Link : Captured->Links) {
    const QColor Inside = Picture.pixelColor(Link.Box.center());
    EXPECT_TRUE(Inside.red() > 200 && Inside.green() < 60) << Link.Box.top();
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, TallPageCaptureTest, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Phone" : "Desktop"; });

// A page whose scripts keep the browser busy once it has loaded is never drawn: the capture fails
// at its time limit instead of waiting with the page.
TEST_F(PageCaptureTest, ACaptureThatTakesLongerThanItsLimitFails) {
  FakeResponse Busy;
  Busy.Body =
      "<html><body><a href=\"/a\">a</a><script>addEventListener('load', () => "
      "setTimeout(() => { for (;;) {} }))</script></body></html>";
  Service.SetResponse("/busy", Busy);
  ASSERT_TRUE(Load("/busy"));
  Browser.CaptureTimeLimitMs = 1000;
  QString Why;
  EXPECT_FALSE(Capture(&Why));
  EXPECT_TRUE(Why.contains(QStringLiteral("time limit"))) << Why.toStdString();
  EXPECT_TRUE(Browser.Running());
}

}  // namespace
