// A frame of the screencast as the view is given it, from the browser's message, without a
// browser.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <memory>

#include "platform/ScreencastFrame.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/WhitePicture.h"

namespace {

// The parameters of Page.screencastFrame: a JPEG picture of Size, and the screen it shows.
QJsonObject FrameMessage(const QSize& Size, double DeviceWidth, double DeviceHeight,
                         double PageScale) {
  return {
      {QStringLiteral("data"), QString::fromLatin1(WhitePicture(Size).toBase64())},
      {QStringLiteral("sessionId"), 7},
      {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("deviceWidth"), DeviceWidth},
                                               {QStringLiteral("deviceHeight"), DeviceHeight},
                                               {QStringLiteral("pageScaleFactor"), PageScale}}}};
}

struct ViewportCase : coretest::TNamedCase {
  double DeviceWidth, DeviceHeight, PageScale;
  QSizeF Viewport;
};

class ScreencastViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ScreencastViewportTest, IsTheScreenInCssPixels) {
  const ViewportCase& Case = GetParam();
  const TPageFrame Frame = ScreencastFrame(
      FrameMessage({40, 30}, Case.DeviceWidth, Case.DeviceHeight, Case.PageScale), [] {});
  EXPECT_EQ(Frame.Picture.size(), QSize(40, 30));
  EXPECT_EQ(Frame.Viewport, Case.Viewport);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreencastViewportTest,
    ::testing::Values(ViewportCase{"Desktop", 1280, 817, 1.0, QSizeF(1280, 817)},
                      // A page laid out wider than the phone's screen is shown scaled down.
                      ViewportCase{"APhoneShowingAWidePage", 412, 915, 0.5, QSizeF(824, 1830)},
                      ViewportCase{"NoScaleGiven", 412, 915, 0.0, QSizeF(412, 915)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The browser hears of a frame once, when the last copy of its receipt goes, and of one whose
// picture cannot be read all the same.
TEST(ScreencastFrameTest, IsAcknowledgedOnceItsLastReceiptGoes) {
  for (const bool Readable : {true, false}) {
    int Acknowledged = 0;
    QJsonObject Message = FrameMessage({40, 30}, 412, 915, 1.0);
    if (!Readable) Message.insert(QStringLiteral("data"), QStringLiteral("bm90IGEgcGljdHVyZQ=="));
    std::shared_ptr<const TFrameReceipt> Kept;
    {
      const TPageFrame Frame = ScreencastFrame(Message, [&] { ++Acknowledged; });
      EXPECT_EQ(Frame.Picture.isNull(), !Readable);
      Kept = Frame.Receipt;
    }
    EXPECT_EQ(Acknowledged, 0);
    Kept.reset();
    EXPECT_EQ(Acknowledged, 1);
  }
}

}  // namespace
