#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QtEndian>
#include <functional>

#include "history/HistoryDatabase.h"
#include "history/HistoryLayout.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

const QByteArray Site = "http://site.test/";

// The two runs of the history of layout 1 below.
THistoryRun FirstRun() {
  return MakeRun(Site, {"cats"}, Day(1),
                 {MakeRow("cats", "/a.html", 1, 1), MakeRow("cats", "/b.html", 12, std::nullopt)});
}

THistoryRun SecondRun() {
  THistoryRun Run = MakeRun(Site, {"cats", "dogs"}, Day(2), {MakeRow("dogs", "/a.html", 3, 2)});
  Run.Ending = TRunEnding::Stopped;
  return Run;
}

// A history as the program of layout 1 writes it: its tables, and the two runs above.
const QStringList LayoutOneHistory{
    R"(CREATE TABLE runs (
         id INTEGER PRIMARY KEY,
         started TEXT NOT NULL,
         ended TEXT NOT NULL,
         site BLOB NOT NULL,
         depth INTEGER NOT NULL CHECK (depth BETWEEN 10 AND 100),
         ending TEXT NOT NULL CHECK (ending IN ('finished', 'stopped', 'failed')),
         host TEXT NOT NULL))",
    "CREATE INDEX runs_by_site ON runs (site, started)",
    R"(CREATE TABLE run_keywords (
         run INTEGER NOT NULL REFERENCES runs (id),
         ordinal INTEGER NOT NULL,
         keyword BLOB NOT NULL,
         PRIMARY KEY (run, ordinal)) WITHOUT ROWID)",
    R"(CREATE TABLE result_rows (
         run INTEGER NOT NULL REFERENCES runs (id),
         ordinal INTEGER NOT NULL,
         keyword BLOB NOT NULL,
         caption BLOB NOT NULL,
         link BLOB NOT NULL,
         position INTEGER NOT NULL,
         page INTEGER NOT NULL,
         rank INTEGER,
         PRIMARY KEY (run, keyword, ordinal)) WITHOUT ROWID)",
    "PRAGMA application_id = 1366649196",
    "PRAGMA user_version = 1",
    R"(INSERT INTO runs VALUES
         (1, '2025-03-01T06:00:00.000Z', '2025-03-01T06:01:30.000Z',
          CAST('http://site.test/' AS BLOB), 30, 'finished', 'www.google.com'),
         (2, '2025-03-02T06:00:00.000Z', '2025-03-02T06:01:30.000Z',
          CAST('http://site.test/' AS BLOB), 30, 'stopped', 'www.google.com'))",
    R"(INSERT INTO run_keywords VALUES
         (1, 0, CAST('cats' AS BLOB)), (2, 0, CAST('cats' AS BLOB)), (2, 1, CAST('dogs' AS BLOB)))",
    R"(INSERT INTO result_rows VALUES
         (1, 0, CAST('cats' AS BLOB), CAST('/a.html' AS BLOB),
          CAST('http://site.test/a.html' AS BLOB), 1, 1, 1),
         (1, 1, CAST('cats' AS BLOB), CAST('/b.html' AS BLOB),
          CAST('http://site.test/b.html' AS BLOB), 12, 2, NULL),
         (2, 0, CAST('dogs' AS BLOB), CAST('/a.html' AS BLOB),
          CAST('http://site.test/a.html' AS BLOB), 3, 1, 2))",
};

// A run as the program of layout 2 stores it, with its answer and its page's organic result.
const QStringList LayoutTwoRun{
    R"(INSERT INTO runs VALUES
         (3, '2025-03-03T06:00:00.000Z', '2025-03-03T06:01:30.000Z',
          CAST('http://site.test/' AS BLOB), 30, 'finished', 'www.google.com'))",
    "INSERT INTO run_keywords VALUES (3, 0, CAST('cats' AS BLOB), 'cats: rank 3, page 1')",
    R"(INSERT INTO result_rows VALUES
         (3, 0, CAST('cats' AS BLOB), CAST('/c.html' AS BLOB),
          CAST('http://site.test/c.html' AS BLOB), 4, 1, 3))",
    "INSERT INTO run_pages VALUES (3, 0, CAST('cats' AS BLOB), 1, 'results')",
    R"(INSERT INTO page_results VALUES
         (3, 0, 0, 1, CAST('http://site.test/c.html' AS BLOB), 'C', 1))",
};

// The test's steps after the program's: one as a program's next layout might be, and one
// that fails half way, after it has changed the file.
const QString NoteColumn =
    QStringLiteral("ALTER TABLE runs ADD COLUMN note TEXT NOT NULL DEFAULT ''");
const QStringList FailingHalfWay{QStringLiteral("CREATE TABLE half_made (x)"),
                                 QStringLiteral("INSERT INTO no_such_table VALUES (1)")};

// What another program sees of the file while a step runs.
struct TSeenAside {
  qint64 Version = 0;        // the version committed
  bool WriteLocked = false;  // another program holds the write lock

  friend bool operator==(const TSeenAside&, const TSeenAside&) = default;
};

void PrintTo(const TSeenAside& Seen, std::ostream* Out) {
  *Out << "version " << Seen.Version << (Seen.WriteLocked ? ", write-locked" : ", free");
}

// Looks at the file at Path as another program does: what version it may read, and whether it
// could take the write lock at once.
TSeenAside LookAside(const QString& Path) {
  TSeenAside Seen;
  {
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "aside");
    Database.setDatabaseName(Path);
    Database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    EXPECT_TRUE(Database.open());
    QSqlQuery Query(Database);
    EXPECT_TRUE(Query.exec(QStringLiteral("PRAGMA user_version")) && Query.next());
    Seen.Version = Query.value(0).toLongLong();
    Query.finish();
    Seen.WriteLocked = !Query.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!Seen.WriteLocked) Query.exec(QStringLiteral("ROLLBACK"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("aside"));
  return Seen;
}

// The first column of the first row of Sql on the file at Path, read as another program does.
QVariant ValueAside(const QString& Path, const QString& Sql) {
  QVariant Value;
  {
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "aside");
    Database.setDatabaseName(Path);
    Database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    EXPECT_TRUE(Database.open());
    QSqlQuery Query(Database);
    EXPECT_TRUE(Query.exec(Sql) && Query.next()) << Sql.toStdString();
    Value = Query.value(0);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("aside"));
  return Value;
}

class HistoryLayoutTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    RunSql(HistoryPath(), LayoutOneHistory);
  }

  // A step that notes its number and what another program sees, then runs Body.
  THistoryUpgrade Step(int Number, THistoryUpgrade Body) {
    return [this, Number, Body = std::move(Body)](THistoryConnection& Connection) {
      Ran.push_back(Number);
      SeenAside.push_back(LookAside(HistoryPath()));
      Body(Connection);
    };
  }
  THistoryUpgrade Step(int Number, const QStringList& Statements) {
    return Step(Number, [Statements](THistoryConnection& Connection) {
      for (const QString& Statement : Statements) Connection.Run(Statement);
    });
  }
  // The program's steps, numbered from 1: the first makes the table of a run's pages, the second
  // keeps each run's search settings.
  std::vector<THistoryUpgrade> ProgramSteps() {
    std::vector<THistoryUpgrade> Steps;
    for (const THistoryUpgrade& Program : HistoryUpgrades())
      Steps.push_back(Step(static_cast<int>(Steps.size()) + 1, Program));
    return Steps;
  }
  // The program's steps followed by Last, numbered 3.
  THistoryLayout ProgramLayoutAnd(const QStringList& Last) {
    std::vector<THistoryUpgrade> Steps = ProgramSteps();
    Steps.push_back(Step(3, Last));
    return THistoryLayout(std::move(Steps));
  }
  // A store of the test's layout: the first layout followed by the program's steps and the test's
  // good step.
  THistoryStore StoreOfLayoutFour() {
    THistoryStore Store;
    Store.SetLayout(ProgramLayoutAnd({NoteColumn}));
    return Store;
  }

  qint64 FileVersion() const {
    return qFromBigEndian<quint32>(ReadData(QStringLiteral("history.sqlite")).mid(60, 4).data());
  }
  bool HasTable(const QString& Name) const {
    return ValueAside(
               HistoryPath(),
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(Name))
               .toInt() == 1;
  }
  // The history holds the runs of layout 1 exactly as they were.
  void ExpectRunsKept(const THistoryStore& Store) const {
    EXPECT_EQ(Store.Run(1).Value(), FirstRun());
    EXPECT_EQ(Store.Run(2).Value(), SecondRun());
  }

  std::vector<int> Ran;               // the steps run, in order
  std::vector<TSeenAside> SeenAside;  // what another program saw while each ran
};

// The program's own layout reads a history of layout 1 and stores in it, at its version.
TEST_F(HistoryLayoutTest, TheProgramsLayoutKeepsTheRunsOfAHistoryOfLayoutOne) {
  const THistoryStore Store;
  ExpectRunsKept(Store);
  EXPECT_EQ(Store.Keywords(Site).Value(), (QList<QByteArray>{"cats", "dogs"}));
  THistoryRun Third = MakeRun(Site, {"cats"}, Day(3), {MakeRow("cats", "/c.html", 4, 3)});
  // Since layout 2: the answer and what each page was, its results and its evidence.
  Third.Answers = {
      QStringLiteral("cats: could not be checked (page 2: its check for unusual "
                     "traffic)")};
  Third.Pages = {{"cats",
                  1,
                  QStringLiteral("results"),
                  {{1, "http://a.test/", QStringLiteral("A"), false},
                   {2, "http://site.test/c.html", QStringLiteral("C \u00e9"), true}},
                  THistoryEvidence{"<body>1</body>", "\xff\xd8jpeg", {QRect(1, 2, 3, 4)}}},
                 {"cats", 2, QStringLiteral("robot-check")}};
  EXPECT_EQ(Store.Run(StoreRun(Store, Third)).Value(), Third);
  EXPECT_TRUE(Store.Run(1).Value()->Pages.empty());
  EXPECT_EQ(Store.Ranks(Site, "cats").Value().Runs.size(), 3u);
  EXPECT_EQ(FileVersion(), THistoryLayout().Version());
}

// A history of layout 2, as the program that kept no settings left it, brought up to date by the
// program's layout: its runs read as searched with the default settings, as they were, and the
// runs stored after them keep theirs.
TEST_F(HistoryLayoutTest, TheRunsOfAHistoryOfLayoutTwoReadAsSearchedWithTheDefaultSettings) {
  {
    THistoryConnection Connection(HistoryPath(), THistoryConnection::Writing);
    THistoryLayout({HistoryUpgrades().front()}).Begin(Connection);
    Connection.Run(QStringLiteral("COMMIT"));
  }
  RunSql(HistoryPath(), LayoutTwoRun);
  ASSERT_EQ(FileVersion(), 2);
  THistoryRun Third = MakeRun(Site, {"cats"}, Day(3), {MakeRow("cats", "/c.html", 4, 3)});
  Third.Answers = {QStringLiteral("cats: rank 3, page 1")};
  Third.Pages = {{"cats",
                  1,
                  QStringLiteral("results"),
                  {{1, "http://site.test/c.html", QStringLiteral("C"), true}}}};

  const THistoryStore Store;
  EXPECT_EQ(Store.Run(3).Value(), Third);
  EXPECT_TRUE(Store.Run(3).Value()->Settings.IsDefault());
  ExpectRunsKept(Store);
  EXPECT_EQ(FileVersion(), 3);
  const TRankHistory Ranks = Store.Ranks(Site, "cats").Value();
  ASSERT_EQ(Ranks.Runs.size(), 3u);
  for (const THistoryRunSummary& Run : Ranks.Runs) EXPECT_TRUE(Run.Settings.IsDefault()) << Run.Id;

  THistoryRun Phone = MakeRun(Site, {"cats"}, Day(4), {MakeRow("cats", "/c.html", 2, 2)});
  Phone.Settings = {TSearchSettings::TDevice::Phone, QStringLiteral("DE"), QStringLiteral("de"),
                    QStringLiteral("Munich,Bavaria,Germany")};
  EXPECT_EQ(Store.Run(StoreRun(Store, Phone)).Value(), Phone);
  EXPECT_EQ(Store.Run(3).Value(), Third);
}

// The first call that opens an older history, storing or reading.
struct OpeningCase : coretest::TNamedCase {
  std::function<void(const THistoryStore&)> Open;
};

class HistoryUpgradeTest : public HistoryLayoutTest,
                           public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(HistoryUpgradeTest, RunsEachStepInOrderInATransactionOfItsOwnAndKeepsTheRuns) {
  const THistoryStore Store = StoreOfLayoutFour();
  GetParam().Open(Store);

  EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3}));
  // Each step ran holding the write lock, and after the step before it was committed with its
  // version.
  EXPECT_EQ(SeenAside, (std::vector<TSeenAside>{{1, true}, {2, true}, {3, true}}));
  EXPECT_EQ(FileVersion(), 4);
  EXPECT_TRUE(HasTable(QStringLiteral("run_pages")));
  ExpectRunsKept(Store);
  EXPECT_EQ(Store.Ranks(Site, "cats").Value().Runs.size(), 2u);

  // Opened again, by the same store or another of the layout, nothing more runs.
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(4), {}));
  EXPECT_EQ(StoreOfLayoutFour().Sites().Value(), QList<QByteArray>{Site});
  EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FileVersion(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, HistoryUpgradeTest,
    ::testing::Values(
        OpeningCase{"Storing",
                    [](const THistoryStore& Store) {
                      const qint64 Id = StoreRun(Store, MakeRun(Site, {"birds"}, Day(3), {}));
                      EXPECT_EQ(Id, 3);
                    }},
        OpeningCase{"Reading",
                    [](const THistoryStore& Store) {
                      EXPECT_EQ(Store.Keywords(Site).Value(), (QList<QByteArray>{"cats", "dogs"}));
                    }}),
    [](const ::testing::TestParamInfo<OpeningCase>& Info) { return std::string(Info.param.Name); });

TEST_F(HistoryLayoutTest, ANewHistoryIsMadeAtTheNewestLayoutWithoutRunningTheStepsAsUpgrades) {
  ASSERT_TRUE(QFile::remove(HistoryPath()));
  const THistoryStore Store = StoreOfLayoutFour();
  const THistoryRun Run = MakeRun(Site, {"cats"}, Day(1), {MakeRow("cats", "/a.html", 1, 1)});
  const qint64 Id = StoreRun(Store, Run);
  EXPECT_EQ(FileVersion(), 4);
  EXPECT_TRUE(HasTable(QStringLiteral("run_pages")));
  EXPECT_EQ(Store.Run(Id).Value(), Run);
  // The steps made the new file's tables, within the store's own transaction.
  EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SeenAside, (std::vector<TSeenAside>{{0, true}, {0, true}, {0, true}}));
}

// The faults that keep an older history from being brought up to date.
enum class UpgradeFault { FailingStep, ReadOnlyFile, ReadOnlyFolder, DiskFull, NewerLayout };

struct UpgradeFaultCase : coretest::TNamedCase {
  UpgradeFault Made;
  QString StoreWhy;  // why a store fails
  QString ReadWhy;   // why reading fails
  qint64 VersionLeft;
  std::vector<int> StepsRun;  // by the store and the reading
};

class HistoryUpgradeFaultTest : public HistoryLayoutTest,
                                public ::testing::WithParamInterface<UpgradeFaultCase> {};

const QString CannotBeUpdated = QStringLiteral(
    "It was written by an older version of Quillon, and cannot be brought up to date. ");

TEST_P(HistoryUpgradeFaultTest, LeavesTheLastWholeVersionAndSaysWhy) {
  const UpgradeFaultCase& Case = GetParam();
  THistoryStore Store;
  Store.SetLayout(ProgramLayoutAnd(
      Case.Made == UpgradeFault::FailingStep ? FailingHalfWay : QStringList{NoteColumn}));
  switch (Case.Made) {
    case UpgradeFault::FailingStep:
      break;
    case UpgradeFault::ReadOnlyFile:
      ASSERT_TRUE(QFile::setPermissions(HistoryPath(), QFile::ReadOwner));
      break;
    case UpgradeFault::ReadOnlyFolder:
      SetFolderWritable(false);
      break;
    case UpgradeFault::DiskFull:
      Store.SetSizeLimit(QFileInfo(HistoryPath()).size());
      break;
    case UpgradeFault::NewerLayout:
      RunSql(HistoryPath(), {"PRAGMA user_version = 5"});
      break;
  }
  const QByteArray Before = ReadData(QStringLiteral("history.sqlite"));
  {
    const PermissionsEnforced AsAnyUser;
    EXPECT_EQ(
        Store.Store(MakeRun(Site, {"cats"}, Day(3), {})).Error().toStdString(),
        QStringLiteral("Cannot write \"%1\". %2").arg(HistoryPath(), Case.StoreWhy).toStdString());
    EXPECT_EQ(
        Store.Run(1).Error().toStdString(),
        QStringLiteral("Cannot read \"%1\". %2").arg(HistoryPath(), Case.ReadWhy).toStdString());
  }
  EXPECT_EQ(Ran, Case.StepsRun);
  EXPECT_EQ(FileVersion(), Case.VersionLeft);
  EXPECT_FALSE(HasTable(QStringLiteral("half_made")));
  // The program's steps ran, and the test's failed, or none ran.
  EXPECT_EQ(HasTable(QStringLiteral("run_pages")), Case.VersionLeft == 3);
  if (Case.VersionLeft != 3) {
    EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), Before);
  }

  // Once the fault is gone, the steps that are left run, and the runs are all there.
  if (Case.Made == UpgradeFault::NewerLayout) return;
  SetFolderWritable(true);
  ASSERT_TRUE(QFile::setPermissions(HistoryPath(), QFile::ReadOwner | QFile::WriteOwner));
  Ran.clear();
  const THistoryStore Mended = StoreOfLayoutFour();
  ExpectRunsKept(Mended);
  EXPECT_EQ(FileVersion(), 4);
  EXPECT_EQ(Ran, (Case.VersionLeft == 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{3}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HistoryUpgradeFaultTest,
    ::testing::Values(
        UpgradeFaultCase{"FailingStep",
                         UpgradeFault::FailingStep,
                         CannotBeUpdated + "no such table: no_such_table.",
                         CannotBeUpdated + "no such table: no_such_table.",
                         3,
                         {1, 2, 3, 3}},
        // Both are found read-only when the first step writes.
        UpgradeFaultCase{"ReadOnlyFile",
                         UpgradeFault::ReadOnlyFile,
                         CannotBeUpdated + "It cannot be opened: Permission denied.",
                         CannotBeUpdated + "It cannot be opened: Permission denied.",
                         1,
                         {1}},
        UpgradeFaultCase{"ReadOnlyFolder",
                         UpgradeFault::ReadOnlyFolder,
                         CannotBeUpdated + "Its folder cannot be written to: Permission denied.",
                         CannotBeUpdated + "Its folder cannot be written to: Permission denied.",
                         1,
                         {1}},
        UpgradeFaultCase{
            "DiskFull",
            UpgradeFault::DiskFull,
            CannotBeUpdated + "The disk is full, or the history has reached its size limit.",
            CannotBeUpdated + "The disk is full, or the history has reached its size limit.",
            1,
            {1, 1}},
        UpgradeFaultCase{"NewerLayout",
                         UpgradeFault::NewerLayout,
                         "It was written by a newer version of Quillon.",
                         "It was written by a newer version of Quillon.",
                         5,
                         {}}),
    [](const ::testing::TestParamInfo<UpgradeFaultCase>& Info) {
      return std::string(Info.param.Name);
    });

// The History window reads an older history as it is brought up to date; one that cannot be
// written cannot be read, and the window says so.
TEST_F(HistoryLayoutTest, HistoryWindowShowsTheRunsOfAnOlderHistoryBroughtUpToDate) {
  THistoryWindow Window(StoreOfLayoutFour());
  Window.OpenOn(Site, "cats", {});
  EXPECT_FALSE(Window.FaultLabel->isVisibleTo(&Window));
  EXPECT_EQ(Window.RunTable->model()->rowCount(), 2);
  EXPECT_EQ(Ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FileVersion(), 4);
}

TEST_F(HistoryLayoutTest, HistoryWindowSaysWhyAnOlderHistoryThatCannotBeWrittenIsNotShown) {
  ASSERT_TRUE(QFile::setPermissions(HistoryPath(), QFile::ReadOwner));
  const QByteArray Before = ReadData(QStringLiteral("history.sqlite"));
  THistoryWindow Window(StoreOfLayoutFour());
  {
    const PermissionsEnforced AsAnyUser;
    Window.OpenOn(Site, "cats", {});
  }
  EXPECT_TRUE(Window.FaultLabel->isVisibleTo(&Window));
  EXPECT_EQ(Window.FaultLabel->text().toStdString(),
            QStringLiteral("Cannot read \"%1\". %2It cannot be opened: Permission denied.")
                .arg(HistoryPath(), CannotBeUpdated)
                .toStdString());
  EXPECT_EQ(Window.SiteBox->count(), 0);
  EXPECT_EQ(Window.RunTable->model()->rowCount(), 0);
  EXPECT_EQ(ReadData(QStringLiteral("history.sqlite")), Before);
}

}  // namespace
