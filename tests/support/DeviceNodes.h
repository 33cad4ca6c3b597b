#pragma once

// Files that are no regular files, made by a test in a folder of its own: a named pipe with a
// reader, and (as root only) character devices. Tests never write to the machine's own devices.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace devicenodes {

// Whether the test may make device nodes.
inline bool RunsAsRoot() { return ::geteuid() == 0; }

// Makes a character device at Path with the numbers of a device of the machine: 1:3 behaves as
// /dev/null, 1:7 as /dev/full. Root only; false when it could not be made.
inline bool MakeCharacterDevice(const std::string& Path, unsigned Major, unsigned Minor) {
  return ::mknod(Path.c_str(), S_IFCHR | 0666, ::makedev(Major, Minor)) == 0;
}

// A named pipe at Path and a reader that takes all that is written into it, from the first
// writer's opening to the last one's close.
class TFifoReader {
 public:
  explicit TFifoReader(std::string FifoPath) : Path(std::move(FifoPath)) {
    Made = ::mkfifo(Path.c_str(), 0600) == 0;
    if (!Made) return;
    Pipe = ::open(Path.c_str(), O_PATH | O_CLOEXEC);
    Reader = std::thread([this] { ReadAll(); });
  }
  TFifoReader(const TFifoReader&) = delete;
  TFifoReader& operator=(const TFifoReader&) = delete;
  ~TFifoReader() {
    Finish();
    if (Pipe >= 0) ::close(Pipe);
  }

  bool IsMade() const { return Made; }

  // What the reader got. Call once the writers are done: a reader still waiting for a writer is
  // let go first.
  const std::string& Received() {
    Finish();
    return Bytes;
  }

 private:
  void ReadAll() {
    const int Read = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Read < 0) return;
    char Buffer[4096];
    for (ssize_t Got; (Got = ::read(Read, Buffer, sizeof Buffer)) > 0;)
      Bytes.append(Buffer, static_cast<size_t>(Got));
    ::close(Read);
  }

  void Finish() {
    if (!Reader.joinable()) return;
    // Opening for reading and writing never waits, and ends a reader's wait for a writer; the pipe
    // is reopened through its own descriptor, in case its name now names another file.
    const std::string Reopened = "/proc/self/fd/" + std::to_string(Pipe);
    const int LetGo = ::open(Reopened.c_str(), O_RDWR | O_CLOEXEC);
    if (LetGo >= 0) ::close(LetGo);
    Reader.join();
  }

  std::string Path;
  bool Made = false;
  int Pipe = -1;  // the pipe itself (O_PATH): neither reader nor writer
  std::string Bytes;
  std::thread Reader;
};

}  // namespace devicenodes
