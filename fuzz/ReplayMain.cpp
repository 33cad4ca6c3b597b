// The main of a fuzz target outside libFuzzer: runs LLVMFuzzerTestOneInput once on every file
// given and on every file of every folder given, in the order of their names, so that a fixed
// corpus is replayed by any compiler. A check of the target that fails aborts the program; a
// folder with no file in it fails too, since a corpus that went missing would pass unseen.
//
//   NAME_replay FOLDER|FILE...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& Folder) {
  std::vector<fs::path> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
    if (Entry.is_regular_file()) Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

void Replay(const fs::path& File) {
  std::ifstream Stream(File, std::ios::binary);
  const std::string Bytes(std::istreambuf_iterator<char>(Stream), {});
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER|FILE...\n", argv[0]);
    return 2;
  }
  size_t Replayed = 0;
  for (int I = 1; I < argc; ++I) {
    const fs::path Path(argv[I]);
    const std::vector<fs::path> Files =
        fs::is_directory(Path) ? FilesIn(Path) : std::vector<fs::path>{Path};
    if (Files.empty() || !fs::is_regular_file(Files.front())) {
      std::fprintf(stderr, "%s: no input in %s\n", argv[0], argv[I]);
      return 1;
    }
    for (const fs::path& File : Files) Replay(File);
    Replayed += Files.size();
  }
  std::printf("%zu inputs replayed\n", Replayed);
  return 0;
}
