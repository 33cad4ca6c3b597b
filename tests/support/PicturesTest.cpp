#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QMovie>

namespace {

// The frame times as the file stores them (a running movie shortens its next delay by the time
// it took to get there).
TEST(Pictures, BusyPictureIsSixFramesOf20MsRepeated1000Times) {
  QImageReader Busy(QStringLiteral(":/assets/busy.gif"));
  EXPECT_EQ(Busy.imageCount(), 6);
  EXPECT_EQ(Busy.loopCount(), 1000);
  for (int Frame = 0; Frame < 6; ++Frame) {
    EXPECT_EQ(Busy.read().size(), QSize(36, 36)) << Frame;
    EXPECT_EQ(Busy.nextImageDelay(), 20) << Frame;
  }
  EXPECT_TRUE(QMovie(QStringLiteral(":/assets/busy.gif")).isValid());
}

TEST(Pictures, IdlePictureIsOneStill36By36Frame) {
  QMovie Idle(QStringLiteral(":/assets/idle.gif"));
  ASSERT_TRUE(Idle.isValid());
  EXPECT_EQ(Idle.frameCount(), 1);
  ASSERT_TRUE(Idle.jumpToFrame(0));
  EXPECT_EQ(Idle.currentImage().size(), QSize(36, 36));
}

TEST(Pictures, ButtonPicturesAre16By16WithTransparency) {
  for (const char* Name : {"check.png", "cross.png", "walk.png", "double-check.png"}) {
    const QImage Picture(QStringLiteral(":/assets/") + QLatin1String(Name));
    EXPECT_EQ(Picture.size(), QSize(16, 16)) << Name;
    EXPECT_TRUE(Picture.hasAlphaChannel()) << Name;
    EXPECT_EQ(Picture.pixelColor(0, 15).alpha(), 0) << Name;
  }
}

}  // namespace
