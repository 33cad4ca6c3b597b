#include "tests/history/HistoryFixture.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QSqlDatabase>

namespace {
__user_cap_header_struct ThisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
}  // namespace

PermissionsEnforced::PermissionsEnforced() {
  __user_cap_header_struct Header = ThisThread();
  EXPECT_EQ(syscall(SYS_capget, &Header, Saved), 0);
  __user_cap_data_struct Reduced[_LINUX_CAPABILITY_U32S_3];
  std::copy(std::begin(Saved), std::end(Saved), std::begin(Reduced));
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
  SetFolderWritable(true);
  DataFolderFixture::TearDown();
}

void HistoryTest::SetFolderWritable(bool Writable) const {
  const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ExeOwner;
  ASSERT_TRUE(
      QFile::setPermissions(DataFolder.path(), Writable ? ReadOnly | QFile::WriteOwner : ReadOnly));
}

qint64 StoreRun(const THistoryStore& Store, const THistoryRun& Run) {
  const THistoryResult<qint64> Stored = Store.Store(Run);
  EXPECT_EQ(Stored.Error, QString());
  return Stored.Value;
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
  return {Keyword, Caption, "http://site.test" + Caption, Position, (Position + 9) / 10, Rank};
}

QDateTime Day(int DayOfMarch) {
  return QDateTime(QDate(2025, 3, DayOfMarch), QTime(6, 0), Qt::UTC);
}
