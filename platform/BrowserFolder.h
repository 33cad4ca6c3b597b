#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/PageSource.h"
#include "platform/Result.h"

// The browser folder, "browser" beside the data files, where the browser keeps its profile (its
// cookies and site data), and the lock by which one Quillon process at a time uses it.
class TBrowserFolder {
 public:
  // Where the folder is.
  static QString Path();

  // Takes the folder unless another Quillon process holds it (a holder that has died holds
  // nothing); a folder held already stays Taken. A folder that cannot be made or locked is
  // Unusable, and the failure says why.
  TResult<TPageSource::TProfile> Take();
  // Lets go of the folder, if held.
  void LetGo();

 private:
  std::unique_ptr<QLockFile> Lock;
};
