// What the browser is asked for a page's picture, from the drawing its script read, without a
// browser.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <utility>
#include <vector>

#include "platform/PageDrawing.h"
#include "tests/support/CoreTestSupport.h"

namespace {

// The longest side a picture may have here; a page longer than this on either side is cut to it.
constexpr int MostSide = 1000;

// A drawing as the script reads it: the page's size, its viewport and its pixel ratio, and its
// links, each as its href and its box in CSS pixels.
QJsonObject Drawing(int Width, int Height, double Ratio, const QJsonArray& Links = {}) {
  // The viewport is always 400 by 300, so a page of that size fits it, and a larger one needs the
  // browser to draw beyond it.
  return {{QStringLiteral("links"), Links},       {QStringLiteral("ratio"), Ratio},
          {QStringLiteral("viewportWidth"), 400}, {QStringLiteral("viewportHeight"), 300},
          {QStringLiteral("width"), Width},       {QStringLiteral("height"), Height}};
}

// A link in the array form the script gives: href, then left, top, width and height.
QJsonArray Link(const char* Href, double Left, double Top, double Width, double Height) {
  return {QLatin1String(Href), Left, Top, Width, Height};
}

// A request without a clip gives an empty object, whose fields then read as zero.
QJsonObject Clip(const TPictureRequest& Request) {
  return Request.Screenshot.value(QStringLiteral("clip")).toObject();
}

struct DrawingCase : coretest::TNamedCase {
  int Width, Height;
  double Ratio;
  // What the picture is: its size, whether the browser draws beyond the viewport, and the clip's
  // scale.
  int PictureWidth, PictureHeight;
  bool Beyond;
  double Scale;
};

class PictureRequestTest : public ::testing::TestWithParam<DrawingCase> {};

// The clip always starts at the page's corner; only its size, its scale and the drawing beyond the
// viewport vary with the case.
TEST_P(PictureRequestTest, IsTheWholePageAtItsCssSizeWithinTheMostSide) {
  const DrawingCase& Case = GetParam();
  const TResult<TPictureRequest> Request =
      PictureRequest(Drawing(Case.Width, Case.Height, Case.Ratio), MostSide);
  ASSERT_TRUE(Request);
  const QJsonObject Area = Clip(*Request);
  EXPECT_EQ(Area.value(QStringLiteral("x")).toInt(), 0);
  EXPECT_EQ(Area.value(QStringLiteral("y")).toInt(), 0);
  EXPECT_EQ(Area.value(QStringLiteral("width")).toInt(), Case.PictureWidth);
  EXPECT_EQ(Area.value(QStringLiteral("height")).toInt(), Case.PictureHeight);
  EXPECT_DOUBLE_EQ(Area.value(QStringLiteral("scale")).toDouble(), Case.Scale);
  EXPECT_EQ(Request->Screenshot.value(QStringLiteral("captureBeyondViewport")).toBool(),
            Case.Beyond);
  EXPECT_EQ(Request->Screenshot.value(QStringLiteral("format")).toString(), QStringLiteral("jpeg"));
}

// The scale undoes the pixel ratio, so the picture is in CSS pixels: at ratio 2.5 the scale is 1 /
// 2.5 = 0.4. A page of 400 by 5000 is drawn beyond the viewport but clipped at 1000 tall.
INSTANTIATE_TEST_SUITE_P(
    Pages, PictureRequestTest,
    ::testing::Values(DrawingCase{"FitsItsViewport", 400, 300, 1.0, 400, 300, false, 1.0},
                      DrawingCase{"TallerThanItsViewport", 400, 800, 1.0, 400, 800, true, 1.0},
                      DrawingCase{"APhonesAtItsCssSize", 400, 300, 2.5, 400, 300, false, 0.4},
                      DrawingCase{"TallerThanThePicture", 400, 5000, 1.0, 400, MostSide, true, 1.0},
                      DrawingCase{"WiderThanThePicture", 3000, 300, 1.0, MostSide, 300, true, 1.0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With the picture 1000 tall, /across (990 to 1010) is cut to 10 tall, /beyond starts at 1000 and
// is dropped, and /above is kept whole though it starts above the page.
TEST(PictureRequestLinksTest, AreCutWhereThePictureEnds) {
  const TResult<TPictureRequest> Request =
      PictureRequest(Drawing(400, 5000, 1.0,
                             {Link("/inside", 10, 20, 100, 18), Link("/across", 10, 990, 100, 20),
                              Link("/beyond", 10, 1000, 100, 20), Link("/above", 10, -30, 100, 20),
                              Link("/fraction", 10.5, 40.25, 99.75, 17.5)}),
                     MostSide);
  ASSERT_TRUE(Request);
  std::vector<std::pair<QString, QRect>> Links;
  for (const TPageCapture::TLink& Each : Request->Capture.Links)
    Links.emplace_back(Each.Href, Each.Box);
  // A fractional box grows to the whole pixels that cover it: 10.5 to 110.25 across becomes 10 to
  // 111, width 101; 40.25 to 57.75 down becomes 40 to 58, height 18.
  const std::vector<std::pair<QString, QRect>> Expected{
      {QStringLiteral("/inside"), QRect(10, 20, 100, 18)},
      {QStringLiteral("/across"), QRect(10, 990, 100, 10)},
      {QStringLiteral("/above"), QRect(10, -30, 100, 20)},
      {QStringLiteral("/fraction"), QRect(10, 40, 101, 18)}};
  EXPECT_EQ(Links, Expected);
  // Only the links are filled in; the capture's picture is still empty.
  EXPECT_TRUE(Request->Capture.Picture.isEmpty());
}

TEST(PictureRequestLinksTest, APageWithoutSizeHasNoPicture) {
  // A zero on either side is enough to refuse the request.
  for (const auto& [Width, Height] : {std::pair{0, 300}, std::pair{400, 0}}) {
    const TResult<TPictureRequest> Request = PictureRequest(Drawing(Width, Height, 1.0), MostSide);
    ASSERT_FALSE(Request);
    EXPECT_EQ(Request.Error(), QStringLiteral("The page has no size."));
  }
}

}  // namespace
