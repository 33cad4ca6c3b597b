/*
 * Turns the byte-level file checks and writes, and std::filesystem's folder making, into TResult
 * failures whose text names the path as the caller gave it, with the system's own words for the
 * error. Each path is made absolute and encoded as the system's file names are before it is used.
 */
#include "platform/FileWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "htmlparser/StringList.h"

namespace {

// A relative path is resolved against the current working folder here, once, before any system
// call sees it.
std::string FileSystemPath(const QString& Path) {
  return QFile::encodeName(QFileInfo(Path).absoluteFilePath()).toStdString();
}

QString ErrorText(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

TFailure CannotWrite(const QString& Path, int Error) {
  return {QStringLiteral("Cannot write \"%1\". %2.").arg(Path, ErrorText(Error))};
}

TFailure CannotMakeFolder(const QString& Folder, int Error) {
  return {QStringLiteral("Cannot make the folder \"%1\". %2.").arg(Folder, ErrorText(Error))};
}

}  // namespace

TResult<void> WriteFileAtomically(const QString& Path, const QByteArray& Bytes) {
  const int Error = ReplaceFileAtomically(
      FileSystemPath(Path), std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
  // Zero means the write succeeded; any other value is an errno code.
  if (Error == 0) return {};
  return CannotWrite(Path, Error);
}

TResult<void> CheckFileWritable(const QString& Path) {
  const int Error = CheckFileReplaceable(FileSystemPath(Path));
  if (Error == 0) return {};
  return CannotWrite(Path, Error);
}

TResult<void> MakeFolder(const QString& Folder) {
  std::error_code Error;
  // A folder that exists already is no error; the error code's value is read as an errno code for
  // its words.
  std::filesystem::create_directories(FileSystemPath(Folder), Error);
  if (!Error) return {};
  return CannotMakeFolder(Folder, Error.value());
}

TResult<void> CheckFolderWritable(const QString& Folder) {
  // The folder, or else the nearest folder above it that exists (the root folder at the latest).
  std::filesystem::path Existing(FileSystemPath(QDir::cleanPath(Folder)));
  bool Missing = false;
  struct stat Info {};
  // Climbs until a folder exists: for "/a/b/c" with only "/a" present, it tries "/a/b/c", then
  // "/a/b", then stops at "/a". Any error other than a missing entry fails at once.
  while (::stat(Existing.c_str(), &Info) != 0) {
    if (errno != ENOENT) return CannotMakeFolder(Folder, errno);
    Existing = Existing.parent_path();
    Missing = true;
  }
  int Error = 0;
  if (!S_ISDIR(Info.st_mode)) {
    Error = ENOTDIR;
  } else if (::faccessat(AT_FDCWD, Existing.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    Error = errno;
  }
  if (Error == 0) return {};
  // A missing folder is worded as MakeFolder's failure would be.
  if (Missing) return CannotMakeFolder(Folder, Error);
  return TFailure{
      QStringLiteral("Cannot write into the folder \"%1\". %2.").arg(Folder, ErrorText(Error))};
}
