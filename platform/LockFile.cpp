#include "platform/LockFile.h"

TLockTaken TakeLock(QLockFile& Lock) {
  // Only a holder that has died leaves a stale lock, not one that holds it long.
  Lock.setStaleLockTime(0);
  if (Lock.tryLock(0)) return TLockTaken::Taken;
  return Lock.error() == QLockFile::LockFailedError ? TLockTaken::InUse : TLockTaken::Unusable;
}
