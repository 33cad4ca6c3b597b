/*
 * Tests StringList, which cuts text into entries at CR, LF or CRLF and writes each entry back with
 * CRLF, together with its index checks, its reuse of memory and its file layer. StringListFileTest
 * gives each file test a fresh folder made by mkdtemp and removed in TearDown, so the tests that
 * count a folder's entries see only what they made themselves. SaveToFile is expected to replace a
 * regular file without leaving a temporary file, to follow links to their target, to write into
 * pipes, sockets and character devices as they are, and to fail with the full path and the
 * system's reason. CheckFileReplaceable is held to ReplaceFileAtomically: for each case both give
 * the same error number and the check leaves the folder unchanged. RemoveStaleTemporaryFiles is
 * checked against names of the form ".name.pid.n.tmp".
 */
#include "htmlparser/StringList.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/CoreTestSupport.h"
#include "tests/support/DeviceNodes.h"

namespace fs = std::filesystem;

namespace {

using coretest::Entries;
using coretest::ListOf;

std::string ReadBytes(const fs::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), {});
}

// trunc and binary make the file hold exactly Bytes, with no line-end translation.
void WriteBytes(const fs::path& Path, const std::string& Bytes) {
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  File << Bytes;
}

// A folder of its own for each test, removed afterwards.
class StringListFileTest : public ::testing::Test {
 protected:
  // mkdtemp writes its unique suffix into Template in place, which is why a writable buffer is
  // passed; ASSERT_NE stops the test if no folder was made.
  void SetUp() override {
    std::string Template = (fs::temp_directory_path() / "stringlist-XXXXXX").string();
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Folder = Template;
  }
  void TearDown() override { fs::remove_all(Folder); }

  fs::path Folder;
};

// Name comes from TNamedCase and names the generated test; Expected is the entries after SetText.
struct SetTextCase : coretest::TNamedCase {
  std::string Text;
  std::vector<std::string> Expected;
};

class SetTextTest : public ::testing::TestWithParam<SetTextCase> {};

// The list starts with an entry, so every case also shows that SetText replaces the entries rather
// than adding to them.
TEST_P(SetTextTest, CutsEntriesByTheTextFileRules) {
  StringList List;
  List.Add("old entry");
  List.SetText(GetParam().Text);
  EXPECT_EQ(Entries(List), GetParam().Expected);
}

using namespace std::string_literals;

// Worked: CR LF is one break, but LF CR and CR CR are two, with an empty entry between; a final
// break adds no empty entry; a NUL ends the text, so "b\0c" keeps "b" and drops the rest; the ""s
// literals keep the NUL inside the string.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, SetTextTest,
    ::testing::Values(
        SetTextCase{"Empty", "", {}}, SetTextCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        SetTextCase{"CrAlone", "a\rb\r", {"a", "b"}}, SetTextCase{"LfAlone", "a\nb\n", {"a", "b"}},
        SetTextCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        SetTextCase{"CrCrIsTwoBreaks", "a\r\rb", {"a", "", "b"}},
        SetTextCase{"NoFinalBreak", "a\r\nb", {"a", "b"}}, SetTextCase{"OnlyABreak", "\r\n", {""}},
        SetTextCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
        SetTextCase{"NothingTrimmed", "  a \t\r\n", {"  a \t"}},
        SetTextCase{"NulEndsTheText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
        SetTextCase{"NulAtTheStart", "\0a"s, {}},
        SetTextCase{"OtherBytesKept", "\xff\xfe\x01\x7f\r\n", {"\xff\xfe\x01\x7f"}},
        SetTextCase{"MixedBreaks", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}}),
    [](const ::testing::TestParamInfo<SetTextCase>& Info) { return Info.param.Name; });

// An empty entry still gets its CRLF, so three entries give three breaks, and an empty list gives
// no bytes at all.
TEST(StringListTest, TextEndsEveryEntryWithCrLf) {
  EXPECT_EQ(ListOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(StringList().Text(), "");
}

// Delete moves later entries down; Assign drops the target's own entries ("x"), and the copy
// outlives a Clear of its source.
TEST(StringListTest, EditingOperations) {
  StringList List = ListOf({"a", "b", "c"});
  List[1] = "B";
  List.Delete(0);
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"B", "c"}));

  StringList Copy;
  Copy.Add("x");
  Copy.Assign(List);
  List.Clear();
  EXPECT_EQ(Entries(Copy), (std::vector<std::string>{"B", "c"}));
  EXPECT_EQ(List.Count(), 0);
}

// A list filled again holds only its new entries, in the memory of the entries it held before
// (as the parser's lines are filled page after page), whatever emptied it.
TEST(StringListTest, AListFilledAgainHoldsOnlyItsNewEntriesInTheMemoryItKept) {
  const std::string Long(100, 'x');
  StringList List;
  List.SetText(Long + "\r\n" + Long + "\r\n" + Long + "\r\n");
  // Where the first entry's characters lie; after Clear and a shorter SetText, the new first entry
  // must use that same memory.
  const char* const Memory = List[0].data();
  List.Clear();
  List.SetText("short\nnext");
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"short", "next"}));
  EXPECT_EQ(List[0].data(), Memory);

  List.Delete(0);
  List.Add("added");
  List.AddCopy("copied");
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"next", "added", "copied"}));
  // The copy constructor, an empty SetText, Assign and the move constructor must all carry the
  // same three entries.
  StringList Copy(List);
  List.SetText("");
  EXPECT_EQ(List.Count(), 0);
  List.Assign(Copy);
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"next", "added", "copied"}));
  StringList Moved(std::move(Copy));
  EXPECT_EQ(Entries(Moved), (std::vector<std::string>{"next", "added", "copied"}));
  EXPECT_EQ(Copy.Count(), 0);  // NOLINT(bugprone-use-after-move): a moved list is empty
}

// The argument lies inside the list that SetText rewrites, so SetText must finish reading it
// before changing entries; worked: entry 1 is 40 "d", CR, 40 "e", and the view from index 20 gives
// 20 "d" and 40 "e".
TEST(StringListTest, SetTextOfOneOfItsOwnEntries) {
  StringList List = ListOf({"a\r\nb\nc", std::string(40, 'd') + "\r" + std::string(40, 'e')});
  List.SetText(List[0]);
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"a", "b", "c"}));
  List = ListOf({"x", std::string(40, 'd') + "\r" + std::string(40, 'e')});
  List.SetText(std::string_view(List[1]).substr(20));
  EXPECT_EQ(Entries(List), (std::vector<std::string>{std::string(20, 'd'), std::string(40, 'e')}));
}

// -1, the count 2 and a larger 7 all throw EListError naming the index, whether read through a
// const list, assigned or deleted, and the entries stay as they were.
TEST(StringListTest, IndexOutsideTheListThrows) {
  StringList List = ListOf({"a", "b"});
  const StringList& Constant = List;
  for (int Index : {-1, 2, 7}) {
    try {
      (void)Constant[Index];
      FAIL() << "no failure for index " << Index;
    } catch (const EListError& Error) {
      EXPECT_EQ(std::string(Error.what()),
                "List index out of bounds (" + std::to_string(Index) + ")");
    }
    EXPECT_THROW(List[Index] = "x", EListError);
    EXPECT_THROW(List.Delete(Index), EListError);
  }
  EXPECT_EQ(Entries(List), (std::vector<std::string>{"a", "b"}));
}

// Bytes above 0x7F and leading or trailing blanks pass unchanged, each entry ends with CRLF in the
// file, and loading gives the same entries back.
TEST_F(StringListFileTest, SaveAndLoadRoundTripTheBytes) {
  StringList List = ListOf({"http://site.test/", "", "\xe9t\xe9 \xff", "  blanks  "});
  fs::path File = Folder / "sitelist.dat";
  List.SaveToFile(File.string());
  EXPECT_EQ(ReadBytes(File), "http://site.test/\r\n\r\n\xe9t\xe9 \xff\r\n  blanks  \r\n");

  StringList Loaded;
  Loaded.LoadFromFile(File.string());
  EXPECT_EQ(Entries(Loaded), Entries(List));
}

// An empty list truncates the old file to zero bytes rather than leaving or deleting it.
TEST_F(StringListFileTest, EmptyListGivesAnEmptyFileAndReplacesTheOldOne) {
  fs::path File = Folder / "keys.dat";
  WriteBytes(File, "old content\r\n");
  StringList().SaveToFile(File.string());
  EXPECT_TRUE(fs::exists(File));
  EXPECT_EQ(fs::file_size(File), 0u);
}

// One entry in the folder means no temporary file stayed, and the old mode (owner read and write,
// group read) is carried over to the saved file.
TEST_F(StringListFileTest, SaveLeavesNoTemporaryFileAndKeepsThePermissions) {
  fs::path File = Folder / "keys.dat";
  WriteBytes(File, "x\r\n");
  fs::permissions(File, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ListOf({"a"}).SaveToFile(File.string());
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
  EXPECT_EQ(fs::status(File).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Relative paths are resolved from the current folder, set here to the test folder, and the
// message shows the normalized full path, so "./sub/../missing.dat" is reported as
// Folder/missing.dat although "sub" does not exist.
TEST_F(StringListFileTest, LoadFailureNamesTheFullPathAndKeepsTheList) {
  fs::current_path(Folder);
  StringList List = ListOf({"kept"});
  struct Case {
    std::string Path;
    std::string Reason;
  };
  fs::create_directory(Folder / "folder.dat");
  for (const Case& Each :
       {Case{"missing.dat", "No such file or directory"}, Case{"folder.dat", "Is a directory"},
        Case{"./sub/../missing.dat", "No such file or directory"}}) {
    try {
      List.LoadFromFile(Each.Path);
      FAIL() << "no failure for " << Each.Path;
    } catch (const EFOpenError& Error) {
      // lexically_normal drops "." and "sub/.." without touching the disk, matching the path the
      // message must show.
      std::string Full = (Folder / fs::path(Each.Path)).lexically_normal().string();
      EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Full + "\". " + Each.Reason);
    }
    EXPECT_EQ(Entries(List), (std::vector<std::string>{"kept"}));
  }
}

TEST_F(StringListFileTest, SaveFailureNamesTheFullPathAndKeepsTheOldFile) {
  fs::create_directory(Folder / "folder.dat");
  struct Case {
    fs::path Path;
    std::string Reason;
  };
  for (const Case& Each :
       {Case{Folder / "folder.dat", "Is a directory"},
        Case{Folder / "no-such-folder" / "keys.dat", "No such file or directory"}}) {
    try {
      ListOf({"a"}).SaveToFile(Each.Path.string());
      FAIL() << "no failure for " << Each.Path;
    } catch (const EFCreateError& Error) {
      EXPECT_EQ(std::string(Error.what()),
                "Cannot create file \"" + Each.Path.string() + "\". " + Each.Reason);
    }
  }
  // The folder still holds only "folder.dat", so neither failed save left a temporary file.
  EXPECT_TRUE(fs::is_directory(Folder / "folder.dat"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

// A save through a symbolic link replaces the file the link leads to, and the link stays a link:
// an absolute link, a relative one, a chain of two, and one whose file does not exist yet.
TEST_F(StringListFileTest, SaveThroughALinkWritesTheFileItLeadsTo) {
  fs::create_directory(Folder / "real");
  WriteBytes(Folder / "real" / "sites.txt", "old\r\n");
  fs::create_symlink(Folder / "real" / "sites.txt", Folder / "absolute.dat");
  // A relative target is read from the link's own folder, so "real/sites.txt" and the chain
  // through "relative.dat" lead to the same file as the absolute link.
  fs::create_symlink("real/sites.txt", Folder / "relative.dat");
  fs::create_symlink("relative.dat", Folder / "chain.dat");
  // This target does not exist yet, so the save must create real/new.txt through the link.
  fs::create_symlink("real/new.txt", Folder / "dangling.dat");
  const struct {
    const char* Link;
    fs::path Written;
  } Cases[] = {{"absolute.dat", Folder / "real" / "sites.txt"},
               {"relative.dat", Folder / "real" / "sites.txt"},
               {"chain.dat", Folder / "real" / "sites.txt"},
               {"dangling.dat", Folder / "real" / "new.txt"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Link);
    ListOf({Case.Link}).SaveToFile((Folder / Case.Link).string());
    EXPECT_TRUE(fs::is_symlink(Folder / Case.Link));
    EXPECT_EQ(ReadBytes(Case.Written), std::string(Case.Link) + "\r\n");
  }
  // real holds only sites.txt and new.txt, so no temporary file stayed beside the targets.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder / "real"), fs::directory_iterator()), 2);
}

// A pipe or a socket is written into, not replaced: its reader gets the bytes, and the file stays
// what it was; through a link too. No temporary file is made beside it.
TEST_F(StringListFileTest, SaveWritesIntoAPipeOrASocketAsItIs) {
  devicenodes::TFifoReader Pipe((Folder / "pipe").string());
  ASSERT_TRUE(Pipe.IsMade());
  fs::create_symlink("pipe", Folder / "link.dat");
  ListOf({"a", "b"}).SaveToFile((Folder / "link.dat").string());
  EXPECT_EQ(Pipe.Received(), "a\r\nb\r\n");
  EXPECT_TRUE(fs::is_fifo(Folder / "pipe"));
  EXPECT_TRUE(fs::is_symlink(Folder / "link.dat"));

  const std::string SocketPath = (Folder / "socket").string();
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  // sun_path has a fixed size; the path must fit with room for its terminating NUL, which the
  // zeroed Address supplies, as copy writes none.
  ASSERT_LT(SocketPath.size(), sizeof Address.sun_path);
  SocketPath.copy(Address.sun_path, SocketPath.size());
  // Not waiting: the save has connected, or it never will.
  const int Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_EQ(::bind(Listener, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
  ASSERT_EQ(::listen(Listener, 1), 0);
  // ReplaceFileAtomically returns 0 on success and an error number otherwise, as the device cases
  // below show.
  EXPECT_EQ(ReplaceFileAtomically(SocketPath, "rows\r\n"), 0);
  const int Connection = ::accept(Listener, nullptr, nullptr);
  ASSERT_GE(Connection, 0);
  char Received[16] = {};
  // MSG_WAITALL returns 6 rather than 16 only when the peer has closed after sending "rows\r\n".
  EXPECT_EQ(::recv(Connection, Received, sizeof Received, MSG_WAITALL), 6);
  EXPECT_EQ(std::string(Received), "rows\r\n");
  ::close(Connection);
  ::close(Listener);
  EXPECT_TRUE(fs::is_socket(SocketPath));
  // Pipe, link and socket, and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 3);
}

// Device nodes of the test's own: one that swallows what is written (as /dev/null), one that is
// full (as /dev/full), and a block device, which is refused without being opened (its numbers
// are of no device: 240 is kept for local use).
TEST_F(StringListFileTest, SaveWritesIntoACharacterDeviceAndRefusesABlockDevice) {
  // Making device nodes needs root, so other users skip this test.
  if (!devicenodes::RunsAsRoot()) GTEST_SKIP() << "only root makes device nodes";
  const fs::path Null = Folder / "null", Full = Folder / "full", Block = Folder / "block";
  ASSERT_TRUE(devicenodes::MakeCharacterDevice(Null.string(), 1, 3));
  ASSERT_TRUE(devicenodes::MakeCharacterDevice(Full.string(), 1, 7));
  ASSERT_EQ(::mknod(Block.c_str(), S_IFBLK | 0600, ::makedev(240, 0)), 0);

  EXPECT_EQ(ReplaceFileAtomically(Null.string(), "rows\r\n"), 0);
  // The full device rejects every write with ENOSPC; SaveToFile reports that with the system's own
  // message.
  EXPECT_EQ(ReplaceFileAtomically(Full.string(), "rows\r\n"), ENOSPC);
  try {
    ListOf({"a"}).SaveToFile(Full.string());
    FAIL() << "no failure for " << Full;
  } catch (const EFCreateError& Error) {
    EXPECT_EQ(std::string(Error.what()),
              "Cannot create file \"" + Full.string() + "\". No space left on device");
  }
  // A block device gives ENOTSUP.
  EXPECT_EQ(ReplaceFileAtomically(Block.string(), "rows\r\n"), ENOTSUP);

  EXPECT_TRUE(fs::is_character_file(Null));
  EXPECT_TRUE(fs::is_character_file(Full));
  EXPECT_TRUE(fs::is_block_file(Block));
  // The three nodes remain as they were, with no temporary file beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 3);
}

// The check of a save finds what the save would meet, and leaves the folder as it was: a new name
// and an old file are fine, as is a pipe that nobody reads (which is not opened); a folder, a
// missing folder above the file, a file in place of that folder, a loop of links and (for all but
// root) a folder or a pipe that cannot be written to are refused with the save's own reason.
struct CheckCase : coretest::TNamedCase {
  // Each case builds its own files in the fresh folder through Make; Path names the target within
  // it.
  void (*Make)(const fs::path& Folder);  // what the folder holds
  const char* Path;                      // in the folder
  // The error number that both the check and the save must give, 0 where both succeed.
  int Error;
  // Set where only permissions stop the save; root is not stopped by them, so those cases are
  // skipped for root.
  bool StopsOnlyOthersThanRoot = false;
};

class CheckFileReplaceableTest : public StringListFileTest,
                                 public ::testing::WithParamInterface<CheckCase> {};

// Every entry under the folder with the bytes of each regular file, sorted, so two snapshots are
// equal only if nothing was added, removed or rewritten.
std::vector<std::pair<fs::path, std::string>> FolderTree(const fs::path& Folder) {
  std::vector<std::pair<fs::path, std::string>> Tree;
  std::error_code NoFile;  // a loop of links is none
  for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Folder))
    Tree.emplace_back(Entry.path(), Entry.is_regular_file(NoFile) ? ReadBytes(Entry.path()) : "");
  std::sort(Tree.begin(), Tree.end());
  return Tree;
}

TEST_P(CheckFileReplaceableTest, FindsWhatTheSaveWouldMeetAndChangesNothing) {
  if (GetParam().StopsOnlyOthersThanRoot && devicenodes::RunsAsRoot())
    GTEST_SKIP() << "permissions stop no root";
  GetParam().Make(Folder);
  const std::string Path = (Folder / GetParam().Path).string();
  const auto Before = FolderTree(Folder);
  EXPECT_EQ(CheckFileReplaceable(Path), GetParam().Error) << std::strerror(GetParam().Error);
  EXPECT_EQ(FolderTree(Folder), Before);
  if (std::error_code NoPipe; fs::is_fifo(Path, NoPipe)) return;  // a save would wait for a reader
  // The real save must give the same error as the check, and whether it failed or succeeded it
  // must leave no ".tmp" file.
  EXPECT_EQ(ReplaceFileAtomically(Path, "rows\r\n"), GetParam().Error);
  for (const auto& [Name, Bytes] : FolderTree(Folder))
    EXPECT_FALSE(Name.filename().string().ends_with(".tmp")) << Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFileReplaceableTest,
    ::testing::Values(
        CheckCase{{"NewName"}, [](const fs::path&) {}, "new.csv", 0},
        CheckCase{
            {"OldFile"}, [](const fs::path& F) { WriteBytes(F / "old.csv", "old"); }, "old.csv", 0},
        CheckCase{{"PipeWithoutReader"},
                  [](const fs::path& F) { ::mkfifo((F / "pipe").c_str(), 0600); },
                  "pipe",
                  0},
        CheckCase{{"Folder"},
                  [](const fs::path& F) { fs::create_directory(F / "folder.csv"); },
                  "folder.csv",
                  EISDIR},
        CheckCase{{"LinkToAFolder"},
                  [](const fs::path& F) {
                    // A link to a folder is refused like the folder itself, with EISDIR.
                    fs::create_directory(F / "folder");
                    fs::create_symlink("folder", F / "link.csv");
                  },
                  "link.csv",
                  EISDIR},
        CheckCase{{"MissingFolder"}, [](const fs::path&) {}, "missing/new.csv", ENOENT},
        CheckCase{{"FileInPlaceOfTheFolder"},
                  [](const fs::path& F) { WriteBytes(F / "file", "x"); },
                  "file/new.csv",
                  ENOTDIR},
        CheckCase{{"LoopOfLinks"},
                  [](const fs::path& F) {
                    // a.csv and b.csv lead to each other, so resolving either gives ELOOP.
                    fs::create_symlink("b.csv", F / "a.csv");
                    fs::create_symlink("a.csv", F / "b.csv");
                  },
                  "a.csv",
                  ELOOP},
        CheckCase{{"FolderNotWritable"},
                  [](const fs::path& F) {
                    fs::create_directory(F / "locked");
                    // Reading and entering are allowed but not writing, which creating new.csv
                    // inside would need.
                    fs::permissions(F / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  "locked/new.csv",
                  EACCES,
                  true},
        CheckCase{{"PipeNotWritable"},
                  [](const fs::path& F) { ::mkfifo((F / "pipe").c_str(), 0400); },
                  "pipe",
                  EACCES,
                  true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The save fails with EFCreateError and a.dat remains a link rather than being replaced by a
// regular file.
TEST_F(StringListFileTest, SaveThroughALoopOfLinksFails) {
  fs::create_symlink("b.dat", Folder / "a.dat");
  fs::create_symlink("a.dat", Folder / "b.dat");
  EXPECT_THROW(ListOf({"a"}).SaveToFile((Folder / "a.dat").string()), EFCreateError);
  EXPECT_TRUE(fs::is_symlink(Folder / "a.dat"));
}

// Only the temporary files of saves of that file by processes that have ended are removed; also
// beside the file that a link leads to.
TEST_F(StringListFileTest, RemovesTheStaleTemporaryFilesOfInterruptedSaves) {
  // Ended is the process id the test treats as ended; Running is this process.
  const std::string Ended = std::to_string(coretest::EndedProcess());
  const std::string Running = std::to_string(::getpid());
  fs::create_directory(Folder / "real");
  fs::create_symlink("real/keys.txt", Folder / "keys.dat");
  // Removed: a dot, the file name, the ended id, a number and ".tmp".
  const std::vector<std::string> Stale{".sitelist.dat." + Ended + ".0.tmp",
                                       ".sitelist.dat." + Ended + ".17.tmp"};
  // Kept: the file itself, temporaries of the running process or of process 1, names without a
  // number or with a non-number, with text after ".tmp", without the leading dot, of another file,
  // and those named after keys.dat, which is a link whose temporaries lie beside real/keys.txt
  // under that file's name.
  const std::vector<std::string> Kept{"sitelist.dat",
                                      ".sitelist.dat." + Running + ".0.tmp",
                                      ".sitelist.dat.1.0.tmp",  // init runs
                                      ".sitelist.dat." + Ended + ".tmp",
                                      ".sitelist.dat." + Ended + ".x.tmp",
                                      ".sitelist.dat." + Ended + ".0.tmp.bak",
                                      "sitelist.dat." + Ended + ".0.tmp",
                                      ".other.dat." + Ended + ".0.tmp",
                                      ".keys.dat." + Ended + ".0.tmp"};
  for (const std::string& Name : Stale) WriteBytes(Folder / Name, "half");
  for (const std::string& Name : Kept) WriteBytes(Folder / Name, "x");
  // The stale temporary of the link's target, named after keys.txt in real, must go.
  WriteBytes(Folder / "real" / (".keys.txt." + Ended + ".3.tmp"), "half");
  WriteBytes(Folder / "real" / "keys.txt", "x");

  RemoveStaleTemporaryFiles((Folder / "sitelist.dat").string());
  RemoveStaleTemporaryFiles((Folder / "keys.dat").string());
  for (const std::string& Name : Stale) EXPECT_FALSE(fs::exists(Folder / Name)) << Name;
  for (const std::string& Name : Kept) EXPECT_TRUE(fs::exists(Folder / Name)) << Name;
  EXPECT_FALSE(fs::exists(Folder / "real" / (".keys.txt." + Ended + ".3.tmp")));
  EXPECT_TRUE(fs::exists(Folder / "real" / "keys.txt"));

  // Without a folder there is nothing to remove.
  RemoveStaleTemporaryFiles((Folder / "no-such-folder" / "keys.dat").string());
}

}  // namespace
