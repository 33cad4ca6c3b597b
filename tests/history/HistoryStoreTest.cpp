/*
 * Tests for the history store: runs written through THistoryStore read back unchanged, and the
 * sites, keywords, ranks and result lists are derived from what was stored. The HistoryTest
 * fixture supplies the data folder, HistoryPath, StoreRun, MakeRun, MakeRow and Day. RunSql and
 * direct byte writes then change the file behind the store's back to stand for damage, faults and
 * unknown values. Each fault must give a "Cannot write" or "Cannot read" message naming the file
 * and must leave the file's bytes and the folder's names as they were. Half-written histories
 * check that an interrupted write is undone on the next read that can write the folder.
 */
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "history/HistoryStore.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

// A run whose texts hold every kind of byte the program's 8-bit texts may hold.
THistoryRun AwkwardRun() {
  // The times carry milliseconds and fall on either side of midnight UTC, and one keyword is
  // empty. The texts hold commas, quotes, tabs, line breaks and bytes above 127. One row's last
  // field is std::nullopt. Any loss in how the store encodes these would break the equality checks
  // that use this run.
  return {QDateTime(QDate(2025, 3, 1), QTime(23, 59, 58, 123), Qt::UTC),
          QDateTime(QDate(2025, 3, 2), QTime(0, 1, 2, 7), Qt::UTC),
          "http://caf\xe9.test/",
          {"na\xefve", "a,b \"c\"\tq", ""},
          100,
          TRunEnding::Stopped,
          QStringLiteral("127.0.0.1:8080"),
          {{"na\xefve", "/caf\xe9,\"x\".html", "http://caf\xe9.test/caf\xe9,\"x\".html", 1, 1, 1},
           {"na\xefve", "/\x01\xff\tline\r\nnext", "http://caf\xe9.test/\x01\xff\tline\r\nnext", 12,
            2, std::nullopt},
           {"a,b \"c\"\tq", "/", "http://caf\xe9.test/", 100, 10, 87}}};
}

// A run that was never stored reads as an empty value with an empty error, so its absence is not
// reported as a fault.
TEST_F(HistoryTest, StoredRunsReadBackExactly) {
  const THistoryStore Store;
  // A failed ending and a depth other than MakeRun's must also survive the round trip.
  THistoryRun Failed = MakeRun("http://site.test/", {"cats"}, Day(3), {});
  Failed.Ending = TRunEnding::Failed;
  Failed.Depth = 10;
  const THistoryRun Finished =
      MakeRun("http://site.test/", {"cats", "dogs"}, Day(4), {MakeRow("dogs", "/a.html", 3, 2)});

  const qint64 First = StoreRun(Store, AwkwardRun());
  const qint64 Second = StoreRun(Store, Failed);
  const qint64 Third = StoreRun(Store, Finished);
  EXPECT_EQ(Store.Run(First).Value(), AwkwardRun());
  EXPECT_EQ(Store.Run(Second).Value(), Failed);
  EXPECT_EQ(Store.Run(Third).Value(), Finished);
  EXPECT_EQ(Store.Run(Third + 1).Value(), std::nullopt);
  EXPECT_EQ(Store.Run(Third + 1).Error(), QString());
}

// Each run keeps the settings it searched with, apart from those of the site's other runs; the
// lists of runs carry them too.
TEST_F(HistoryTest, EachRunsSearchSettingsReadBackWithIt) {
  using TDevice = TSearchSettings::TDevice;
  // The rows cover default settings, a phone with nothing else set, every field set, a language
  // alone, and a location with non-ASCII letters.
  const std::vector<TSearchSettings> Table{
      {},
      {TDevice::Phone, {}, {}, {}},
      {TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
       QStringLiteral("Munich,Bavaria,Germany")},
      {TDevice::Desktop, QStringLiteral("BR"), QStringLiteral("pt-BR"), {}},
      {TDevice::Desktop, {}, {}, QStringLiteral("Z\u00fcrich,Zurich,Switzerland")},
  };
  const THistoryStore Store;
  std::vector<qint64> Ids;
  for (size_t Index = 0; Index < Table.size(); ++Index) {
    // Each run gets its own later day, and Ranks lists runs in order of time, so Ranked[Index]
    // lines up with Table[Index] and Ids[Index].
    THistoryRun Run = MakeRun("http://site.test/", {"cats"}, Day(static_cast<int>(Index) + 1),
                              {MakeRow("cats", "/a.html", 1, 1)});
    Run.Settings = Table[Index];
    Ids.push_back(StoreRun(Store, Run));
    EXPECT_EQ(Store.Run(Ids.back()).Value(), Run) << Index;
  }
  const std::vector<THistoryRunSummary> Ranked =
      Store.Ranks("http://site.test/", "cats").Value().Runs;
  const std::vector<THistoryRunSummary> Listed =
      Store.Serps("http://site.test/", "cats").Value().Runs;
  // These asserts stop the test before the loop below indexes past a shorter list.
  ASSERT_EQ(Ranked.size(), Table.size());
  ASSERT_EQ(Listed.size(), Table.size());
  for (size_t Index = 0; Index < Table.size(); ++Index) {
    EXPECT_EQ(Ranked[Index].Id, Ids[Index]);
    EXPECT_EQ(Ranked[Index].Settings, Table[Index]) << Index;
    EXPECT_EQ(Listed[Index].Settings, Table[Index]) << Index;
  }
}

// A device that this program does not know is a damaged history, not a desktop's run.
TEST_F(HistoryTest, ARunOfAnUnknownDeviceIsReadAsDamaged) {
  const THistoryStore Store;
  const qint64 Id = StoreRun(Store, MakeRun("http://site.test/", {"cats"}, Day(1), {}));
  RunSql(HistoryPath(),
         {"PRAGMA ignore_check_constraints = ON", "UPDATE runs SET device = 'tablet'"});
  EXPECT_EQ(Store.Run(Id).Error(),
            QStringLiteral("Cannot read \"%1\". The database is damaged.").arg(HistoryPath()));
  // Listing ranks reports the same damage as reading the single run.
  EXPECT_EQ(Store.Ranks("http://site.test/", "cats").Error(),
            QStringLiteral("Cannot read \"%1\". The database is damaged.").arg(HistoryPath()));
}

// Reading a history that does not exist gives empty results with no error and creates no file; the
// first store writes one.
TEST_F(HistoryTest, AMissingFileReadsAsEmptyAndTheFirstStoreCreatesItWithItsVersion) {
  const THistoryStore Store;
  EXPECT_EQ(Store.FilePath(), HistoryPath());
  const TResult<QList<QByteArray>> Sites = Store.Sites();
  EXPECT_EQ(Sites.Error(), QString());
  EXPECT_TRUE(Sites.Value().isEmpty());
  EXPECT_TRUE(Store.Ranks("http://site.test/", "cats").Value().Runs.empty());
  EXPECT_EQ(DataNames(), QStringList());  // reading created nothing

  StoreRun(Store, MakeRun("http://site.test/", {"cats"}, Day(1), {}));
  EXPECT_EQ(DataNames(), QStringList{"history.sqlite"});
  // The first 100 bytes of an SQLite file are its header.
  const QByteArray Header = ReadData("history.sqlite").left(100);
  EXPECT_TRUE(Header.startsWith(QByteArray("SQLite format 3\0", 16)));
  // Offset 60 holds SQLite's user_version and offset 68 its application id, both big-endian. The
  // store stamps both, and the NewerVersion and OtherProgramsDatabase faults rely on these stamps.
  EXPECT_EQ(qFromBigEndian<quint32>(Header.mid(60, 4).data()),
            THistoryLayout().Version());  // the layout's version
  EXPECT_EQ(Header.mid(68, 4), "Quil");   // this program's history
}

TEST_F(HistoryTest, SitesAndKeywordsAreTheOnesSearched) {
  const THistoryStore Store;
  StoreRun(Store, MakeRun("http://b.test/", {"cats"}, Day(1), {}));
  StoreRun(Store, MakeRun("http://a.test/", {"dogs", "cats"}, Day(2), {}));
  // a.test is stored twice and dogs is searched twice, yet each comes back once.
  StoreRun(Store, MakeRun("http://a.test/", {"caf\xe9", "dogs"}, Day(3), {}));

  // Sites and keywords are sorted by their bytes: the keyword starting "caf" comes before "cats"
  // because f precedes t, whatever its last byte.
  EXPECT_EQ(Store.Sites().Value(), (QList<QByteArray>{"http://a.test/", "http://b.test/"}));
  EXPECT_EQ(Store.Keywords("http://a.test/").Value(),
            (QList<QByteArray>{"caf\xe9", "cats", "dogs"}));
  EXPECT_EQ(Store.Keywords("http://b.test/").Value(), QList<QByteArray>{"cats"});
  // A site with no runs gives an empty list, not an error.
  EXPECT_TRUE(Store.Keywords("http://c.test/").Value().isEmpty());
}

// Only runs of Site that searched "cats" count. The Day(2) run of dogs only and the other.test run
// are left out, while the Day(4) run with no rows is still listed.
TEST_F(HistoryTest, RanksGiveEachPagesBestPlaceInEveryRunInTheOrderOfTime) {
  const QByteArray Site = "http://site.test/";
  const THistoryStore Store;
  // Stored out of the order of time; other keywords and sites around them.
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(3),
                          {MakeRow("cats", "/a.html", 2, 1), MakeRow("cats", "/b.html", 6, 5)}));
  StoreRun(Store, MakeRun(Site, {"cats", "dogs"}, Day(1),
                          {MakeRow("cats", "/ad.html", 1, std::nullopt),
                           MakeRow("cats", "/a.html", 3, 2), MakeRow("cats", "/b.html", 5, 4),
                           MakeRow("dogs", "/a.html", 1, 1), MakeRow("cats", "/b.html", 12, 9)}));
  StoreRun(Store, MakeRun(Site, {"dogs"}, Day(2), {MakeRow("dogs", "/b.html", 1, 1)}));
  StoreRun(Store,
           MakeRun("http://other.test/", {"cats"}, Day(2), {MakeRow("cats", "/a.html", 1, 1)}));
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(2), {MakeRow("cats", "/a.html", 4, 3)}));
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(4), {}));

  const TResult<TRankHistory> Ranks = Store.Ranks(Site, "cats");
  ASSERT_EQ(Ranks.Error(), QString());
  std::vector<std::tuple<QDateTime, int>> Runs;
  // Rows counts only the keyword's rows. The Day(1) run has five rows, but its dogs row is
  // skipped, which leaves 4.
  for (const THistoryRunSummary& Run : Ranks.Value().Runs) Runs.emplace_back(Run.Start, Run.Rows);
  EXPECT_EQ(Runs, (std::vector<std::tuple<QDateTime, int>>{
                      {Day(1), 4}, {Day(2), 1}, {Day(3), 2}, {Day(4), 0}}));

  using Place = std::tuple<int, std::optional<int>, int>;  // run, rank, position
  // Place.Run is an index into Runs, not a stored id. For example, /a.html's {1, 3, 4} is the
  // Day(2) run, its second in time. /b.html appears twice on Day(1), at (5, 4) and (12, 9), and
  // keeps rank 4 at position 5. Pages are sorted by caption, so "/ad.html" falls between "/a.html"
  // and "/b.html".
  std::vector<std::pair<QByteArray, std::vector<Place>>> Pages;
  for (const TPageHistory& Page : Ranks.Value().Pages) {
    Pages.emplace_back(Page.Caption, std::vector<Place>{});
    for (const TPagePlace& At : Page.Places)
      Pages.back().second.emplace_back(At.Run, At.Rank, At.Position);
  }
  EXPECT_EQ(Pages, (std::vector<std::pair<QByteArray, std::vector<Place>>>{
                       {"/a.html", {{0, 2, 3}, {1, 3, 4}, {2, 1, 2}}},
                       {"/ad.html", {{0, std::nullopt, 1}}},
                       {"/b.html", {{0, 4, 5}, {2, 5, 6}}}}));
}

TEST_F(HistoryTest, APageListedTwiceInARunStandsAtItsBestRankAndPosition) {
  const THistoryStore Store;
  StoreRun(Store, MakeRun("http://site.test/", {"cats"}, Day(1),
                          {MakeRow("cats", "/a.html", 1, std::nullopt),
                           MakeRow("cats", "/b.html", 2, 1), MakeRow("cats", "/a.html", 7, 6),
                           MakeRow("cats", "/b.html", 9, std::nullopt)}));
  const std::vector<TPageHistory> Pages = Store.Ranks("http://site.test/", "cats").Value().Pages;
  ASSERT_EQ(Pages.size(), 2u);
  ASSERT_EQ(Pages[0].Places.size(), 1u);
  EXPECT_EQ(Pages[0].Places[0].Rank, 6);
  EXPECT_EQ(Pages[0].Places[0].Position, 1);
  ASSERT_EQ(Pages[1].Places.size(), 1u);
  EXPECT_EQ(Pages[1].Places[0].Rank, 1);
  EXPECT_EQ(Pages[1].Places[0].Position, 2);
}

// The faults of the history's file, each made on a data folder that already holds a history
// (or, where the fault needs it, none).
enum class Fault {
  FolderInItsPlace,
  ReadOnlyFolderWithoutFile,
  ReadOnlyFolder,
  ReadOnlyFile,
  NotADatabase,
  DamagedDatabase,
  DiskFull,
  OtherProgramsDatabase,
  NewerVersion,
};

// Gives one parameter of HistoryFaultTest. Its Name, from TNamedCase, also names the generated
// test.
struct FaultCase : coretest::TNamedCase {
  Fault Made;
  QString StoreWhy;  // why a store fails
  QString ReadWhy;   // why reading fails; empty when it works
};

class HistoryFaultTest : public HistoryTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // Every fault except the two that need no file first stores one run. That run gives the file
  // real content to damage and something for Run(1) to read.
  void Make(Fault Made, THistoryStore& Store) {
    if (Made != Fault::FolderInItsPlace && Made != Fault::ReadOnlyFolderWithoutFile)
      StoreRun(Store,
               MakeRun("http://site.test/", {"cats"}, Day(1), {MakeRow("cats", "/a.html", 1, 1)}));
    switch (Made) {
      case Fault::FolderInItsPlace:
        // A folder takes the history file's name, so the store finds a path it cannot open as a
        // file.
        ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("history.sqlite")));
        break;
      case Fault::ReadOnlyFolderWithoutFile:
      case Fault::ReadOnlyFolder:
        SetFolderWritable(false);
        break;
      case Fault::ReadOnlyFile:
        ASSERT_TRUE(QFile::setPermissions(HistoryPath(), QFile::ReadOwner));
        break;
      case Fault::NotADatabase:
        // 8192 bytes with no SQLite header.
        WriteData(QStringLiteral("history.sqlite"), QByteArray(8192, '\x5a'));
        break;
      case Fault::DamagedDatabase: {
        // Every page but the first, which holds the header and the list of tables.
        const QByteArray File = ReadData(QStringLiteral("history.sqlite"));
        // Filling the rest with 0xff keeps the file's length the same.
        WriteData(QStringLiteral("history.sqlite"),
                  File.left(4096) + QByteArray(File.size() - 4096, '\xff'));
        break;
      }
      case Fault::DiskFull:
        // The limit is the file's current size, so any store that needs the file to grow fails.
        // LargeRun is built to need that growth.
        Store.SetSizeLimit(QFileInfo(HistoryPath()).size());
        break;
      case Fault::OtherProgramsDatabase:
        ASSERT_TRUE(QFile::remove(HistoryPath()));
        // A valid SQLite file whose tables and header stamps belong to some other program.
        RunSql(HistoryPath(), {"CREATE TABLE notes (note TEXT)", "INSERT INTO notes VALUES ('x')"});
        break;
      case Fault::NewerVersion:
        RunSql(HistoryPath(),
               {QStringLiteral("PRAGMA user_version = %1").arg(THistoryLayout().Version() + 1)});
        break;
    }
  }
};

// A run large enough to need new pages.
THistoryRun LargeRun() {
  std::vector<THistoryRow> Rows;
  // 100 rows, each with a path of 201 bytes, make over 20,000 bytes of paths alone.
  for (int Position = 1; Position <= 100; ++Position)
    Rows.push_back(MakeRow("cats", "/" + QByteArray(200, 'p'), Position, Position));
  return MakeRun("http://site.test/", {"cats"}, Day(2), Rows);
}

TEST_P(HistoryFaultTest, TellsWhyAndLeavesTheFileAsItWas) {
  const FaultCase& Case = GetParam();
  THistoryStore Store;
  Make(Case.Made, Store);
  // Created after Make, so setting up the fault and taking the snapshot below are done before it
  // takes effect.
  const PermissionsEnforced AsAnyUser;
  const QStringList NamesBefore = DataNames();
  const bool WasFile = QFileInfo(HistoryPath()).isFile();
  const QByteArray Before = WasFile ? ReadData(QStringLiteral("history.sqlite")) : "";

  // Store is called directly, not through StoreRun, so that its failing TResult can be checked.
  const TResult<qint64> Stored = Store.Store(LargeRun());
  EXPECT_EQ(Stored.Error(),
            QStringLiteral("Cannot write \"%1\". %2").arg(HistoryPath(), Case.StoreWhy));
  // A failed store creates and deletes no names in the folder and changes none of the file's
  // bytes.
  EXPECT_EQ(DataNames(), NamesBefore);
  if (WasFile) {
    EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), Before);
  }

  // When the fault leaves no file, Run(1) reads the missing file as empty, so an empty ReadWhy
  // still holds.
  const QString ReadError = Store.Run(1).Error();
  if (Case.ReadWhy.isEmpty()) {
    EXPECT_EQ(ReadError, QString());
  } else {
    EXPECT_EQ(ReadError, QStringLiteral("Cannot read \"%1\". %2").arg(HistoryPath(), Case.ReadWhy));
  }
  if (WasFile) {
    // A failed read must not change the file either.
    EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), Before);
  }
}

// Faults in the file's content or stamps also break reading. Faults in permissions or size break
// only storing.
INSTANTIATE_TEST_SUITE_P(
    Faults, HistoryFaultTest,
    ::testing::Values(FaultCase{"FolderInItsPlace", Fault::FolderInItsPlace,
                                "It is a folder, not a file.", "It is a folder, not a file."},
                      FaultCase{"ReadOnlyFolderWithoutFile", Fault::ReadOnlyFolderWithoutFile,
                                "Its folder cannot be written to: Permission denied.", ""},
                      FaultCase{"ReadOnlyFolder", Fault::ReadOnlyFolder,
                                "Its folder cannot be written to: Permission denied.", ""},
                      FaultCase{"ReadOnlyFile", Fault::ReadOnlyFile,
                                "It cannot be opened: Permission denied.", ""},
                      FaultCase{"NotADatabase", Fault::NotADatabase, "It is not a database.",
                                "It is not a database."},
                      FaultCase{"DamagedDatabase", Fault::DamagedDatabase,
                                "The database is damaged.", "The database is damaged."},
                      FaultCase{"DiskFull", Fault::DiskFull,
                                "The disk is full, or the history has reached its size limit.", ""},
                      FaultCase{"OtherProgramsDatabase", Fault::OtherProgramsDatabase,
                                "It is not a history of Quillon.",
                                "It is not a history of Quillon."},
                      FaultCase{"NewerVersion", Fault::NewerVersion,
                                "It was written by a newer version of Quillon.",
                                "It was written by a newer version of Quillon."}),
    [](const ::testing::TestParamInfo<FaultCase>& Info) { return std::string(Info.param.Name); });

// After a store fails at the size limit, the same store object stores again once the limit is
// lifted. Setting the limit to 0 lifts it here, because the store that follows succeeds.
TEST_F(HistoryTest, StoresAgainOnceTheFaultIsGone) {
  THistoryStore Store;
  const qint64 First = StoreRun(Store, MakeRun("http://site.test/", {"cats"}, Day(1), {}));
  Store.SetSizeLimit(QFileInfo(HistoryPath()).size());
  EXPECT_FALSE(Store.Store(LargeRun()).Ok());
  Store.SetSizeLimit(0);
  const qint64 Second = StoreRun(Store, LargeRun());
  EXPECT_EQ(Store.Run(Second).Value(), LargeRun());
  EXPECT_EQ(Store.Ranks("http://site.test/", "cats").Value().Runs.size(), 2u);
  EXPECT_NE(First, Second);
}

// The starts of the runs that the history holds for "cats" on Site, or why it cannot tell.
QList<QDateTime> RunStarts(const THistoryStore& Store, const QByteArray& Site) {
  const TResult<TRankHistory> Ranks = Store.Ranks(Site, "cats");
  EXPECT_EQ(Ranks.Error(), QString());
  QList<QDateTime> Starts;
  for (const THistoryRunSummary& Run : Ranks.Value().Runs) Starts << Run.Start;
  return Starts;
}

// LeaveHistoryHalfWritten leaves two whole runs and a third interrupted mid-write, with its
// rollback journal next to the file.
TEST_F(HistoryTest, AHistoryLeftHalfWrittenReadsAsItsWholeRunsAndStoresAgain) {
  const QByteArray Site = "http://site.test/";
  LeaveHistoryHalfWritten(Site);
  const QString Journal = HistoryPath() + QStringLiteral("-journal");
  ASSERT_GT(QFileInfo(Journal).size(), 0);
  const qint64 HalfWrittenSize = QFileInfo(HistoryPath()).size();

  const THistoryStore Store;
  EXPECT_EQ(RunStarts(Store, Site), (QList<QDateTime>{Day(1), Day(2)}));
  // The first read undoes the interrupted write: it deletes the journal and shrinks the file.
  EXPECT_FALSE(QFileInfo::exists(Journal));
  // The pages that the third run had added to the file are gone with it.
  EXPECT_LT(QFileInfo(HistoryPath()).size(), HalfWrittenSize);
  EXPECT_EQ(Store.Sites().Value(), QList<QByteArray>{Site});
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(4), {}));
  EXPECT_EQ(RunStarts(Store, Site), (QList<QDateTime>{Day(1), Day(2), Day(4)}));
}

// When the folder cannot be written, the journal cannot be undone. Reading then names both the
// half-done write and the folder's fault, and leaves the file and journal byte for byte as they
// were.
TEST_F(HistoryTest, AHistoryLeftHalfWrittenThatCannotBeWrittenSaysSoAndStaysAsItWas) {
  const QByteArray Site = "http://site.test/";
  LeaveHistoryHalfWritten(Site);
  const QString JournalName = QStringLiteral("history.sqlite-journal");
  const QByteArray File = ReadData(QStringLiteral("history.sqlite"));
  const QByteArray Journal = ReadData(JournalName);
  SetFolderWritable(false);
  {
    const PermissionsEnforced AsAnyUser;
    EXPECT_EQ(THistoryStore().Sites().Error(),
              QStringLiteral("Cannot read \"%1\". A program stopped while it wrote the history; "
                             "what it left half done is undone as soon as the history can be "
                             "written. Its folder cannot be written to: Permission denied.")
                  .arg(HistoryPath()));
  }
  EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), File);
  EXPECT_EQ(ReadData(JournalName), Journal);

  SetFolderWritable(true);
  // Once the folder is writable again, a fresh store undoes the interrupted write and reads only
  // the two whole runs.
  EXPECT_EQ(RunStarts(THistoryStore(), Site), (QList<QDateTime>{Day(1), Day(2)}));
}

}  // namespace
