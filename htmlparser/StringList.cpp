#include "htmlparser/StringList.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "htmlparser/ByteBlocks.h"

namespace {

// The path as the user would read it in a message: absolute and without "." or "..".
std::string FullPath(const std::string& Path) {
  std::error_code Error;
  std::filesystem::path Absolute = std::filesystem::absolute(Path, Error);
  if (Error) return Path;
  return Absolute.lexically_normal().string();
}

std::string FileErrorText(const char* What, const std::string& Path, int ErrorCode) {
  return std::string(What) + " \"" + Path + "\". " + std::strerror(ErrorCode);
}

// A file descriptor that is closed when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int Opened) : Descriptor(Opened) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (Descriptor >= 0) ::close(Descriptor);
  }
  int Get() const { return Descriptor; }
  // Closes now and tells whether the close succeeded; errno is set when it did not.
  bool Close() {
    int Result = ::close(std::exchange(Descriptor, -1));
    return Result == 0;
  }
  // Hands the descriptor over, open, to the caller.
  int Release() { return std::exchange(Descriptor, -1); }

 private:
  int Descriptor;
};

// Reads the whole file; returns 0 or the errno value of the failure.
int ReadWholeFile(const std::string& Path, std::string& Content) {
  FileHandle File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
  if (File.Get() < 0) return errno;
  struct stat Info {};
  if (::fstat(File.Get(), &Info) != 0) return errno;
  if (S_ISDIR(Info.st_mode)) return EISDIR;
  if (S_ISREG(Info.st_mode)) Content.reserve(static_cast<size_t>(Info.st_size));
  char Buffer[1 << 16];
  for (;;) {
    ssize_t Got = ::read(File.Get(), Buffer, sizeof Buffer);
    if (Got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (Got == 0) return 0;
    Content.append(Buffer, static_cast<size_t>(Got));
  }
}

int WriteAll(int Descriptor, std::string_view Data) {
  while (!Data.empty()) {
    ssize_t Written = ::write(Descriptor, Data.data(), Data.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Data.remove_prefix(static_cast<size_t>(Written));
  }
  return 0;
}

// The file that a save to Path writes: Path itself or, when Path is a symbolic link, the file
// that its chain of links ends in (which need not exist yet), so that the links stay links.
// Returns 0 or the errno value of the failure.
int ResolveLinks(const std::string& Path, std::string& Resolved) {
  std::filesystem::path Current(Path);
  for (int Hop = 0; Hop < 40; ++Hop) {
    struct stat Info {};
    if (::lstat(Current.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) {
      Resolved = Current.string();
      return 0;
    }
    std::error_code Error;
    const std::filesystem::path Next = std::filesystem::read_symlink(Current, Error);
    if (Error) return Error.value();
    Current = Next.is_absolute() ? Next : Current.parent_path() / Next;
  }
  return ELOOP;
}

// A save's temporary file beside Target is named "." + Target's name + "." + the saving process's
// id + "." + a count + ".tmp"; this is the part before the process's id.
std::string TemporaryPrefix(const std::filesystem::path& Target) {
  return "." + Target.filename().string() + ".";
}

// The id of the process that made the temporary file Name of a save of Target, or 0 when Name is
// no such file's.
pid_t TemporaryOwner(const std::string& Name, const std::filesystem::path& Target) {
  const std::string Prefix = TemporaryPrefix(Target);
  const std::string Suffix = ".tmp";
  if (Name.size() <= Prefix.size() + Suffix.size() || Name.compare(0, Prefix.size(), Prefix) != 0 ||
      Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) != 0) {
    return 0;
  }
  const std::string Middle =
      Name.substr(Prefix.size(), Name.size() - Prefix.size() - Suffix.size());
  const size_t Dot = Middle.find('.');
  const auto AllDigits = [](std::string_view Text) {
    return !Text.empty() && Text.size() <= 9 &&
           Text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (Dot == std::string::npos || !AllDigits(std::string_view(Middle).substr(0, Dot)) ||
      !AllDigits(std::string_view(Middle).substr(Dot + 1))) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(Middle.substr(0, Dot)));
}

bool ProcessRuns(pid_t Process) {
  return Process == ::getpid() || ::kill(Process, 0) == 0 || errno == EPERM;
}

// Creates a new, empty file beside Target whose name no other file has; returns its descriptor
// (or -1 with errno set) and its path.
int CreateTemporaryBeside(const std::string& Target, std::string& TemporaryPath) {
  static std::atomic<unsigned> Counter{0};
  std::filesystem::path TargetPath(Target);
  for (int Attempt = 0; Attempt < 100; ++Attempt) {
    TemporaryPath =
        (TargetPath.parent_path() / (TemporaryPrefix(TargetPath) + std::to_string(::getpid()) +
                                     "." + std::to_string(Counter++) + ".tmp"))
            .string();
    int Descriptor = ::open(TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Descriptor >= 0 || errno != EEXIST) return Descriptor;
  }
  errno = EEXIST;
  return -1;
}

// Whether a file of this kind takes the bytes written into it, where a regular file is replaced:
// a character device, a pipe or a socket.
bool TakesWrittenBytes(const struct stat& Info) {
  return S_ISCHR(Info.st_mode) || S_ISFIFO(Info.st_mode) || S_ISSOCK(Info.st_mode);
}

// A connection to the socket at Path, as a descriptor (or -1 with errno set).
int ConnectToSocket(const std::string& Path) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof Address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(Address.sun_path, Path.c_str(), Path.size() + 1);
  FileHandle Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (Socket.Get() < 0 ||
      ::connect(Socket.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof Address) != 0)
    return -1;
  return Socket.Release();
}

// Writes Content into the existing device, pipe or socket Path (Info is its status), as a program
// writes to its standard output; returns 0 or the errno value of the failure.
int WriteInto(const std::string& Path, const struct stat& Info, std::string_view Content) {
  FileHandle File(S_ISSOCK(Info.st_mode) ? ConnectToSocket(Path)
                                         : ::open(Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (File.Get() < 0) return errno;
  int Error = WriteAll(File.Get(), Content);
  if (!File.Close() && Error == 0) Error = errno;
  return Error;
}

// Saves Content to Path as ReplaceFileAtomically does; without Content, only finds whether that
// save could be made now (see CheckFileReplaceable). Returns 0 or the errno value of the failure.
int Save(const std::string& Path, std::optional<std::string_view> Content) {
  struct stat Existing {};
  const bool Exists = ::stat(Path.c_str(), &Existing) == 0;
  if (Exists && TakesWrittenBytes(Existing)) {
    if (Content) return WriteInto(Path, Existing, *Content);
    return ::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }
  if (Exists && S_ISDIR(Existing.st_mode)) return EISDIR;
  if (Exists && !S_ISREG(Existing.st_mode)) return ENOTSUP;
  std::string Target;
  if (int Error = ResolveLinks(Path, Target)) return Error;

  std::string TemporaryPath;
  FileHandle File(CreateTemporaryBeside(Target, TemporaryPath));
  if (File.Get() < 0) return errno;
  if (!Content) {
    ::unlink(TemporaryPath.c_str());
    return 0;
  }
  int Error = 0;
  if (Exists && ::fchmod(File.Get(), Existing.st_mode & 07777) != 0) Error = errno;
  if (Error == 0) Error = WriteAll(File.Get(), *Content);
  if (Error == 0 && ::fsync(File.Get()) != 0) Error = errno;
  if (!File.Close() && Error == 0) Error = errno;
  if (Error == 0 && ::rename(TemporaryPath.c_str(), Target.c_str()) != 0) Error = errno;
  if (Error != 0) {
    ::unlink(TemporaryPath.c_str());
    return Error;
  }
  // Make the rename itself durable; a failure here no longer endangers either version.
  FileHandle Folder(::open(std::filesystem::path(Target).parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (Folder.Get() >= 0) ::fsync(Folder.Get());
  return 0;
}

}  // namespace

int ReplaceFileAtomically(const std::string& Path, std::string_view Content) {
  return Save(Path, Content);
}

int CheckFileReplaceable(const std::string& Path) { return Save(Path, std::nullopt); }

EListError::EListError(int Index)
    : std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")") {}

EFOpenError::EFOpenError(const std::string& Path, int ErrorCode)
    : std::runtime_error(FileErrorText("Cannot open file", Path, ErrorCode)) {}

EFCreateError::EFCreateError(const std::string& Path, int ErrorCode)
    : std::runtime_error(FileErrorText("Cannot create file", Path, ErrorCode)) {}

StringList::StringList(const StringList& Other) { Assign(Other); }

StringList& StringList::operator=(const StringList& Other) {
  Assign(Other);
  return *this;
}

StringList::StringList(StringList&& Other) noexcept
    : Strings(std::move(Other.Strings)), Used(std::exchange(Other.Used, 0)) {
  Other.Strings.clear();
}

StringList& StringList::operator=(StringList&& Other) noexcept {
  if (&Other != this) {
    Strings = std::move(Other.Strings);
    Used = std::exchange(Other.Used, 0);
    Other.Strings.clear();
  }
  return *this;
}

int StringList::Count() const { return static_cast<int>(Used); }

void StringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Index);
}

const std::string& StringList::operator[](int Index) const {
  CheckIndex(Index);
  return Strings[static_cast<size_t>(Index)];
}

std::string& StringList::operator[](int Index) {
  CheckIndex(Index);
  return Strings[static_cast<size_t>(Index)];
}

void StringList::Add(std::string Entry) {
  if (Used < Strings.size()) {
    Strings[Used] = std::move(Entry);
  } else {
    Strings.push_back(std::move(Entry));
  }
  ++Used;
}

void StringList::AddCopy(std::string_view Entry) {
  if (Used < Strings.size()) {
    std::string& Kept = Strings[Used];
    Kept.clear();
    Kept.append(Entry);  // a copy into the memory kept, with no test for overlapping bytes
  } else {
    Strings.emplace_back(Entry);
  }
  ++Used;
}

void StringList::Delete(int Index) {
  CheckIndex(Index);
  // The deleted string goes behind the entries, where its memory is kept.
  const auto Entry = Strings.begin() + Index;
  std::rotate(Entry, Entry + 1, Strings.begin() + static_cast<std::ptrdiff_t>(Used));
  --Used;
}

void StringList::Clear() { Used = 0; }

void StringList::Assign(const StringList& Other) {
  if (&Other == this) return;
  Used = 0;
  for (size_t Index = 0; Index < Other.Used; ++Index) AddCopy(Other.Strings[Index]);
}

// Whether Text lies in the memory of one of this list's strings.
bool StringList::HoldsBytesOf(std::string_view Text) const {
  const std::less<const char*> Before;
  for (const std::string& String : Strings)
    if (!Before(Text.data(), String.data()) &&
        Before(Text.data(), String.data() + String.capacity() + 1))
      return true;
  return false;
}

void StringList::SetText(std::string_view Text) {
  // The entries are written over the strings of the list, so a text that lies in one of them is
  // copied first.
  if (HoldsBytesOf(Text)) {
    SetText(std::string(Text));
    return;
  }
  Used = 0;
  const char* const Begin = Text.data();
  const char* End = Begin + Text.size();  // at the first NUL, once it is found
  const char* Start = Begin;              // of the entry being read
  bool AfterCr = false;                   // the last break was a CR, just before Start
  byteblocks::ForEachOf(
      Begin, Begin, End,
      [&](const char* Break) {
        if (*Break == '\0') {
          End = Break;
          return true;
        }
        if (*Break == '\n' && AfterCr && Break == Start) {
          ++Start;  // the LF of a CR LF
          AfterCr = false;
        } else {
          AddCopy(std::string_view(Start, static_cast<size_t>(Break - Start)));
          Start = Break + 1;
          AfterCr = *Break == '\r';
        }
        return false;
      },
      '\r', '\n', '\0');
  if (Start < End) AddCopy(std::string_view(Start, static_cast<size_t>(End - Start)));
}

std::string StringList::Text() const {
  size_t Size = 0;
  for (size_t Index = 0; Index < Used; ++Index) Size += Strings[Index].size() + 2;
  std::string Result;
  Result.reserve(Size);
  for (size_t Index = 0; Index < Used; ++Index) {
    Result += Strings[Index];
    Result += "\r\n";
  }
  return Result;
}

void StringList::LoadFromFile(const std::string& Path) {
  std::string Content;
  if (int Error = ReadWholeFile(Path, Content)) throw EFOpenError(FullPath(Path), Error);
  SetText(Content);
}

void StringList::SaveToFile(const std::string& Path) const {
  std::string Target = FullPath(Path);
  if (int Error = ReplaceFileAtomically(Target, Text())) throw EFCreateError(Target, Error);
}

void RemoveStaleTemporaryFiles(const std::string& Path) {
  std::string Resolved;
  if (ResolveLinks(FullPath(Path), Resolved) != 0) return;
  const std::filesystem::path Target(Resolved);
  std::error_code Error;
  for (std::filesystem::directory_iterator Entry(Target.parent_path(), Error), End;
       !Error && Entry != End; Entry.increment(Error)) {
    const pid_t Owner = TemporaryOwner(Entry->path().filename().string(), Target);
    std::error_code Ignored;
    if (Owner > 0 && !ProcessRuns(Owner) && Entry->is_regular_file(Ignored)) {
      std::filesystem::remove(Entry->path(), Ignored);
    }
  }
}
