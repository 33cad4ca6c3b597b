#pragma once

#include <QDeadlineTimer>
#include <functional>

// Handles window messages until Done() holds or Deadline passes, and tells whether Done() held.
// Pending messages are handled once before Done() is first tested; after that each pass blocks
// until the next message arrives (or the deadline comes), so the wait never keeps a processor busy.
bool WaitWithMessages(const std::function<bool()>& Done, QDeadlineTimer Deadline);

// Handles window messages for Milliseconds and returns no earlier; for 0 or less it handles the
// pending messages once.
void PauseWithMessages(int Milliseconds);
