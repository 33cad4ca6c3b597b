// The atomic writing of a file, as the CSV files are written, in a data folder of the test's own
// (with the history's fixture, which can make the folder read-only for any user).
#include "platform/FileWriting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/history/HistoryFixture.h"

namespace {

TEST_F(HistoryTest, CsvFileIsWrittenWholeOrNotAtAll) {
  const QString Path = DataPath(QStringLiteral("ranks.csv"));
  EXPECT_EQ(WriteFileAtomically(Path, "first\r\n").Error(), QString());
  EXPECT_EQ(WriteFileAtomically(Path, "second, longer\r\n").Error(), QString());
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "second, longer\r\n");

  SetFolderWritable(false);
  {
    const PermissionsEnforced AsAnyUser;
    const QString Error = WriteFileAtomically(Path, "third\r\n").Error();
    EXPECT_TRUE(Error.startsWith(QStringLiteral("Cannot write \"%1\". ").arg(Path)))
        << Error.toStdString();
  }
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "second, longer\r\n");
  EXPECT_EQ(DataNames(), QStringList{"ranks.csv"});

  SetFolderWritable(true);
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("folder.csv")));
  EXPECT_FALSE(WriteFileAtomically(DataPath(QStringLiteral("folder.csv")), "x").Error().isEmpty());
  EXPECT_EQ(DataNames(), (QStringList{"folder.csv", "ranks.csv"}));
}

TEST_F(HistoryTest, CsvFileSavedThroughALinkWritesTheFileItLeadsTo) {
  WriteData(QStringLiteral("ranks.csv"), "old\r\n");
  ASSERT_TRUE(QFile::link(QStringLiteral("ranks.csv"), DataPath(QStringLiteral("link.csv"))));
  EXPECT_EQ(WriteFileAtomically(DataPath(QStringLiteral("link.csv")), "new\r\n").Error(),
            QString());
  EXPECT_TRUE(QFileInfo(DataPath(QStringLiteral("link.csv"))).isSymLink());
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "new\r\n");
}

}  // namespace
