#include "tests/history/HistoryFixture.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include "platform/DataPaths.h"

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

void HistoryTest::SetUp() {
  ASSERT_TRUE(Data.isValid());
  SetDataDirectory(Data.path());
}

void HistoryTest::TearDown() {
  // Every connection to the history was closed and removed.
  EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList());
  SetFolderWritable(true);
  SetDataDirectory(QString());
}

QString HistoryTest::DataPath(const QString& Name) const {
  return QDir(Data.path()).filePath(Name);
}

void HistoryTest::WriteData(const QString& Name, const QByteArray& Bytes) const {
  QFile File(DataPath(Name));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(Bytes), Bytes.size());
}

QByteArray HistoryTest::ReadData(const QString& Name) const {
  QFile File(DataPath(Name));
  EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name.toStdString();
  return File.readAll();
}

QStringList HistoryTest::DataNames() const {
  return QDir(Data.path())
      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void HistoryTest::SetFolderWritable(bool Writable) const {
  const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ExeOwner;
  ASSERT_TRUE(
      QFile::setPermissions(Data.path(), Writable ? ReadOnly | QFile::WriteOwner : ReadOnly));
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
