#pragma once

#include <QLockFile>

// Whether a lock file was taken.
enum class TLockTaken {
  Taken,     // this process holds it
  InUse,     // another living process holds it
  Unusable,  // it cannot be made: its folder is missing or cannot be written to
};

// Takes Lock for this process at once, without waiting. A living holder keeps it until it lets go,
// however long that is; one that has died (killed, crashed) holds nothing, and its lock file is
// taken over.
TLockTaken TakeLock(QLockFile& Lock);
