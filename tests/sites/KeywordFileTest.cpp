// The keyword file on its own, without the main window: the lines it gives, and the bytes it
// writes for the boxes' texts.
#include "htmlparser/StringList.h"
#include "sites/KeywordFile.h"
#include "tests/sites/SitesFixture.h"

namespace {

const QString KeyFile = QStringLiteral("keys.dat");

TEST_F(SitesTest, KeywordFileGivesBackTheBytesOfEveryLineWhoseTextIsUnchanged) {
  WriteData(KeyFile, "caf\xe9\nold\n");
  TKeywordFile Keywords;
  ASSERT_TRUE(Keywords.Load());
  EXPECT_EQ(Keywords.Keyword(0), QString::fromLocal8Bit("caf\xe9"));
  EXPECT_EQ(Keywords.Keyword(1), "old");
  try {
    Keywords.Keyword(2);
    ADD_FAILURE() << "a third line was given";
  } catch (const EListError& Error) {
    EXPECT_STREQ(Error.what(), "List index out of bounds (2)");
  }

  // Unchanged: the bytes read. Edited, or a line the file lacked: the text as local 8-bit text.
  Keywords.Save(
      {Keywords.Keyword(0), Keywords.Keyword(1) + "s", "", QString::fromUtf8("th\u00e9")});
  EXPECT_EQ(ReadData(KeyFile), "caf\xe9\r\nolds\r\n\r\nth\xc3\xa9\r\n");
}

TEST_F(SitesTest, KeywordFileWithoutAFileGivesNothingAndSavesFourLines) {
  TKeywordFile Keywords;
  EXPECT_FALSE(Keywords.Load());
  Keywords.Save({"one", "", " three ", ""});
  EXPECT_EQ(ReadData(KeyFile), "one\r\n\r\n three \r\n\r\n");
}

TEST_F(SitesTest, KeywordFileThatCouldNotBeReadIsWrittenOnlyWithAKeyword) {
  BlockData(KeyFile);
  TKeywordFile Keywords;
  EXPECT_THROW(Keywords.Load(), EFOpenError);
  EXPECT_FALSE(Keywords.ReadInPart());
  UnblockData(KeyFile, "kept\r\n");
  Keywords.Save({"", "", "", ""});
  EXPECT_EQ(ReadData(KeyFile), "kept\r\n");
  Keywords.Save({"typed", "", "", ""});
  EXPECT_EQ(ReadData(KeyFile), "typed\r\n\r\n\r\n\r\n");
}

// Lines up to the NUL byte are given; the file is written only for texts other than they were.
TEST_F(SitesTest, KeywordFileCutAtANulByteIsWrittenOnlyWithAChangedKeyword) {
  const QByteArray File("one\r\n\0two\r\n\r\n\r\n", 15);
  WriteData(KeyFile, File);
  TKeywordFile Keywords;
  ASSERT_TRUE(Keywords.Load());
  EXPECT_TRUE(Keywords.ReadInPart());
  EXPECT_EQ(Keywords.Keyword(0), "one");
  EXPECT_THROW(Keywords.Keyword(1), EListError);
  Keywords.Save({"one", "", "", ""});
  EXPECT_EQ(ReadData(KeyFile), File);
  Keywords.Save({"one", "", "", "four"});
  EXPECT_EQ(ReadData(KeyFile), "one\r\n\r\n\r\nfour\r\n");
}

}  // namespace
