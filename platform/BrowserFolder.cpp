#include "platform/BrowserFolder.h"

#include <QDir>

#include "platform/DataPaths.h"
#include "platform/LockFile.h"

QString TBrowserFolder::Path() { return QDir(DataDirectory()).filePath(QStringLiteral("browser")); }

TResult<TPageSource::TProfile> TBrowserFolder::Take() {
  if (Lock) return TPageSource::TProfile::Taken;
  const QString Folder = Path();
  const QString Shown = QDir::toNativeSeparators(Folder);
  if (!QDir().mkpath(Folder))
    return TFailure{QStringLiteral("The browser folder %1 cannot be made.").arg(Shown)};
  auto Taking = std::make_unique<QLockFile>(QDir(Folder).filePath(QStringLiteral("Quillon.lock")));
  switch (TakeLock(*Taking)) {
    case TLockTaken::Taken:
      Lock = std::move(Taking);
      return TPageSource::TProfile::Taken;
    case TLockTaken::InUse:
      return TPageSource::TProfile::InUse;
    case TLockTaken::Unusable:
      break;
  }
  return TFailure{
      QStringLiteral("The browser folder %1 cannot be used: it cannot be written to.").arg(Shown)};
}

void TBrowserFolder::LetGo() { Lock.reset(); }
