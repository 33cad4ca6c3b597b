#include "platform/Pause.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {
// The time left until Deadline, rounded up to whole milliseconds.
int RemainingMilliseconds(const QDeadlineTimer& Deadline) {
  return static_cast<int>((Deadline.remainingTimeNSecs() + 999'999) / 1'000'000);
}
}  // namespace

bool WaitWithMessages(const std::function<bool()>& Done, QDeadlineTimer Deadline) {
  QCoreApplication::processEvents();
  if (Done()) return true;
  // Its only task is to wake the blocked pass when the deadline comes.
  QTimer Waker;
  Waker.setSingleShot(true);
  Waker.setTimerType(Qt::PreciseTimer);
  while (!Deadline.hasExpired()) {
    if (!Deadline.isForever() && !Waker.isActive()) Waker.start(RemainingMilliseconds(Deadline));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Done()) return true;
  }
  return false;
}

void PauseWithMessages(int Milliseconds) {
  // A deadline of -1 would never pass: every count below 1 is an expired deadline.
  const QDeadlineTimer Deadline(std::max(Milliseconds, 0), Qt::PreciseTimer);
  WaitWithMessages([] { return false; }, Deadline);
}
