/*
 * Provides the shared helpers of the history tests: a guard that makes file permissions bind even
 * for root, the fixture's teardown and folder permissions, a runner for raw SQL, builders of runs
 * and rows, and a way to leave a history as an interrupted write leaves it. PermissionsEnforced
 * saves the thread's capabilities on construction and restores them on destruction, so it must
 * wrap only the calls under test. Each raw SQLite connection opened here is removed before its
 * function returns, because TearDown expects no connection names left.
 */
#include "tests/history/HistoryFixture.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Version 3 with pid 0 makes capget and capset act on the calling thread only.
__user_cap_header_struct ThisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
}  // namespace

PermissionsEnforced::PermissionsEnforced() {
  __user_cap_header_struct Header = ThisThread();
  EXPECT_EQ(syscall(SYS_capget, &Header, Saved), 0);
  __user_cap_data_struct Reduced[_LINUX_CAPABILITY_U32S_3];
  std::copy(std::begin(Saved), std::end(Saved), std::begin(Reduced));
  // Both capabilities are below 32, so they sit in the first word; only the effective set is
  // cleared, which keeps the permitted set and lets the destructor raise them again.
  Reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  EXPECT_EQ(syscall(SYS_capset, &Header, Reduced), 0);
}

PermissionsEnforced::~PermissionsEnforced() {
  __user_cap_header_struct Header = ThisThread();
  EXPECT_EQ(syscall(SYS_capset, &Header, Saved), 0);
}

void HistoryTest::TearDown() {
  // Every connection to the history was closed and removed.
  EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList());
  // Write permission is given back before the base teardown, since a test may leave the folder
  // read-only.
  SetFolderWritable(true);
  DataFolderFixture::TearDown();
}

void HistoryTest::SetFolderWritable(bool Writable) const {
  // Owner read and execute keep the folder listable and enterable while new entries cannot be made
  // in it.
  const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ExeOwner;
  ASSERT_TRUE(
      QFile::setPermissions(DataFolder.path(), Writable ? ReadOnly | QFile::WriteOwner : ReadOnly));
}

void RunSql(const QString& Path, const QStringList& Statements) {
  {
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "test");
    Database.setDatabaseName(Path);
    ASSERT_TRUE(Database.open());
    for (const QString& Statement : Statements) {
      QSqlQuery Query(Database);
      ASSERT_TRUE(Query.exec(Statement)) << Statement.toStdString();
    }
  }
  QSqlDatabase::removeDatabase("test");
}

qint64 StoreRun(const THistoryStore& Store, const THistoryRun& Run) {
  const TResult<qint64> Stored = Store.Store(Run);
  EXPECT_EQ(Stored.Error(), QString());
  // A failed store answers 0, alongside the expectation failure.
  return Stored.ValueOr(0);
}

THistoryRun MakeRun(const QByteArray& Site, const QList<QByteArray>& Keywords,
                    const QDateTime& Start, std::vector<THistoryRow> Rows) {
  return {Start,
          Start.addSecs(90),
          Site,
          Keywords,
          30,
          TRunEnding::Finished,
          QStringLiteral("www.google.com"),
          std::move(Rows)};
}

THistoryRow MakeRow(const QByteArray& Keyword, const QByteArray& Caption, int Position,
                    std::optional<int> Rank) {
  // The page is the position's block of ten, rounded up: position 1 gives (1+9)/10 = 1, 10 gives
  // 1, 12 gives 21/10 = 2.
  return {Keyword, Caption, "http://site.test" + Caption, Position, (Position + 9) / 10, Rank};
}

QDateTime Day(int DayOfMarch) {
  return QDateTime(QDate(2025, 3, DayOfMarch), QTime(6, 0), Qt::UTC);
}

namespace {

// Runs Sql on Database, expecting it to succeed.
void Execute(QSqlQuery& Query, const QString& Sql) {
  ASSERT_TRUE(Query.exec(Sql)) << Sql.toStdString();
}

}  // namespace

void HistoryTest::LeaveHistoryHalfWritten(const QByteArray& Site) const {
  // The history is written in a folder of its own, and copied into the data folder as it is on
  // disk while the third run is stored: as a program that stops then leaves it.
  const QString Writing = DataPath(QStringLiteral("writing"));
  ASSERT_TRUE(QDir().mkpath(Writing));
  const QString WritingPath = Writing + QStringLiteral("/history.sqlite");
  const THistoryStore Store(WritingPath);
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(1), {MakeRow("cats", "/a.html", 1, 1)}));
  StoreRun(Store, MakeRun(Site, {"cats"}, Day(2), {MakeRow("cats", "/a.html", 2, 2)}));
  {
    QSqlDatabase Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "half-written");
    Database.setDatabaseName(WritingPath);
    ASSERT_TRUE(Database.open());
    QSqlQuery Query(Database);
    // A small page cache, so that rows reach the file before the run is whole.
    Execute(Query, QStringLiteral("PRAGMA cache_size = 10"));
    // IMMEDIATE takes the write lock at once, so the page copies that follow go into the rollback
    // journal beside the file.
    Execute(Query, QStringLiteral("BEGIN IMMEDIATE"));
    Execute(Query, QStringLiteral("INSERT INTO runs (started, ended, site, depth, ending, host) "
                                  "VALUES ('2025-03-03T06:00:00.000Z', '2025-03-03T06:01:00.000Z', "
                                  "X'%1', 30, 'finished', 'www.google.com')")
                       .arg(QString::fromLatin1(Site.toHex())));
    Execute(Query, QStringLiteral(
                       "INSERT INTO run_keywords (run, ordinal, keyword) VALUES (3, 0, 'cats')"));
    // 3000 rows carrying 200 hex characters each overflow the 10-page cache, forcing changed pages
    // into the main file before the commit.
    Execute(Query, QStringLiteral(
                       "WITH RECURSIVE Numbers(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM Numbers "
                       "WHERE N < 3000) INSERT INTO result_rows SELECT 3, N, 'cats', "
                       "'/page-' || N || '-' || hex(randomblob(100)), 'http://x.test/', N, 1, N "
                       "FROM Numbers"));
    const QString HalfWritten = HistoryPath();
    // The file and its journal are copied together while the transaction is open, so the copy
    // holds both half-written pages and what they replaced.
    ASSERT_TRUE(QFile::copy(WritingPath, HalfWritten));
    ASSERT_TRUE(QFile::copy(WritingPath + QStringLiteral("-journal"),
                            HalfWritten + QStringLiteral("-journal")));
    Execute(Query, QStringLiteral("ROLLBACK"));
    // The query is released before close so no statement keeps the connection busy.
    Query = QSqlQuery();
    Database.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("half-written"));
}
