/*
 * Tests that PauseWithMessages and WaitWithMessages run pending Qt timer callbacks while they
 * wait, and when each returns.
 */
#include "platform/Pause.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace {

TEST(PauseWithMessagesTest, ZeroOrLessHandlesThePendingMessagesOnce) {
  // Zero and negative lengths are treated alike: each must still run the already posted callback
  // once.
  for (int Milliseconds : {0, -1, -500}) {
    int Handled = 0;
    // Posted before the pause, so it is pending when the pause begins.
    QTimer::singleShot(0, [&] { ++Handled; });
    PauseWithMessages(Milliseconds);
    EXPECT_EQ(Handled, 1) << Milliseconds;
  }
}

TEST(PauseWithMessagesTest, HandlesMessagesAndEndsNoEarlierThanAsked) {
  bool Handled = false;
  QTimer::singleShot(10, [&] { Handled = true; });
  QElapsedTimer Clock;
  Clock.start();
  // The 10 ms timer fires inside the 120 ms pause, so Handled shows messages run during the wait.
  PauseWithMessages(120);
  EXPECT_GE(Clock.elapsed(), 120);
  EXPECT_TRUE(Handled);
}

TEST(WaitWithMessagesTest, EndsWhenAMessageFulfilsTheCondition) {
  bool Done = false;
  QTimer::singleShot(20, [&] { Done = true; });
  EXPECT_TRUE(WaitWithMessages([&] { return Done; }, QDeadlineTimer(QDeadlineTimer::Forever)));
}

TEST(WaitWithMessagesTest, GivesUpAtTheDeadline) {
  QElapsedTimer Clock;
  Clock.start();
  EXPECT_FALSE(WaitWithMessages([] { return false; }, QDeadlineTimer(50)));
  EXPECT_GE(Clock.elapsed(), 50);
}

TEST(WaitWithMessagesTest, AConditionAlreadyMetStillHandlesThePendingMessages) {
  bool Handled = false;
  QTimer::singleShot(0, [&] { Handled = true; });
  // Even with a zero deadline and a condition already met, the pending callback runs before true
  // returns.
  EXPECT_TRUE(WaitWithMessages([] { return true; }, QDeadlineTimer(0)));
  EXPECT_TRUE(Handled);
}

}  // namespace
