/*
 * Tests the text built from a run's result rows and the atomic file write that saves it. CsvText
 * and TsvText turn lines of fields into text, quoting only the fields that need it. RunCsvText,
 * RowsCsvText and RowsClipboardText build on these, each putting a header line first.
 * WriteFileAtomically returns an empty string on success and an error message on failure. On
 * failure it leaves the old file and the folder as they were, and through a link it writes the
 * file the link leads to.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "history/RowsText.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/CoreTestSupport.h"

namespace {

// One field with the CSV bytes and TSV text it must become; the inherited Name gives each instance
// its test name.
struct FieldCase : coretest::TNamedCase {
  QString Field;
  QByteArray Csv;
  QString Tsv;
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

// Each field stands between two plain ones, so that a quoting fault shows as a wrong number of
// fields or lines.
TEST_P(FieldTest, IsQuotedOnlyWhereItMustBe) {
  const FieldCase& Case = GetParam();
  const QList<QStringList> Lines{{"a", Case.Field, "b"}, {"c", "d", "e"}};
  // CSV ends every line with CR LF and gives bytes, while TSV ends lines with LF alone and gives a
  // QString.
  EXPECT_EQ(CsvText(Lines), "a," + Case.Csv + ",b\r\nc,d,e\r\n");
  EXPECT_EQ(TsvText(Lines), "a\t" + Case.Tsv + "\tb\nc\td\te\n");
}

// CSV quotes a field that holds a comma, quote, CR or LF, and TSV one that holds a tab, quote, CR
// or LF. Quotes inside are doubled, so a lone quote becomes four characters. Spaces, empty fields
// and non-ASCII text stay bare, with CSV giving the text as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldTest,
    ::testing::Values(FieldCase{"Plain", "/page.html", "/page.html", "/page.html"},
                      FieldCase{"Empty", "", "", ""},
                      FieldCase{"Spaces", " two words ", " two words ", " two words "},
                      FieldCase{"Comma", "/a,b.html", "\"/a,b.html\"", "/a,b.html"},
                      FieldCase{"Quotes", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"OnlyAQuote", "\"", "\"\"\"\"", "\"\"\"\""},
                      FieldCase{"Tab", "a\tb", "a\tb", "\"a\tb\""},
                      FieldCase{"LineFeed", "a\nb", "\"a\nb\"", "\"a\nb\""},
                      FieldCase{"CarriageReturnLineFeed", "a\r\nb", "\"a\r\nb\"", "\"a\r\nb\""},
                      FieldCase{"CarriageReturn", "a\rb", "\"a\rb\"", "\"a\rb\""},
                      FieldCase{"NotAscii", QString::fromUtf8("caf\u00e9 \u65e5"),
                                "caf\xc3\xa9 \xe6\x97\xa5", QString::fromUtf8("caf\u00e9 \u65e5")}),
    [](const ::testing::TestParamInfo<FieldCase>& Info) { return std::string(Info.param.Name); });

// Each row reads caption, address, then Position, Page and Rank. The second row has no rank, so
// its Rank field comes out empty. The start time has 900 ms past 23:59:58, which the date column
// cuts off rather than rounds up.
THistoryRun RunWithAwkwardCaptions() {
  return {QDateTime(QDate(2025, 3, 1), QTime(23, 59, 58, 900), Qt::UTC),
          QDateTime(QDate(2025, 3, 2), QTime(0, 1), Qt::UTC),
          "http://caf\xc3\xa9.test/",
          {"cats, dogs"},
          20,
          TRunEnding::Finished,
          QStringLiteral("www.google.com"),
          {{"cats, dogs", "/a,b \"c\".html", "http://caf\xc3\xa9.test/a,b \"c\".html", 3, 1, 2},
           {"cats, dogs", "/tab\there", "http://caf\xc3\xa9.test/tab\there", 11, 2, std::nullopt},
           {"cats, dogs", "/caf\xe9.html", "http://caf\xc3\xa9.test/caf\xe9.html", 20, 2, 17}}};
}

TEST(RowsTextTest, CsvFileHoldsTheListsColumnsThenTheRunsDateAndSite) {
  EXPECT_EQ(RunCsvText(RunWithAwkwardCaptions()),
            "Page Listed,Keyword used,Position,Page,Rank,Date (UTC),Site\r\n"
            "\"/a,b \"\"c\"\".html\",\"cats, dogs\",3,1,2,2025-03-01 23:59:58,"
            "http://caf\xc3\xa9.test/\r\n"
            "/tab\there,\"cats, dogs\",11,2,,2025-03-01 23:59:58,http://caf\xc3\xa9.test/\r\n"
            // A byte that is not UTF-8 reads as the list shows it: the replacement character.
            "/caf\xef\xbf\xbd.html,\"cats, dogs\",20,2,17,2025-03-01 23:59:58,"
            "http://caf\xc3\xa9.test/\r\n");
}

TEST(RowsTextTest, ClipboardTextHoldsTheListsColumns) {
  // For the clipboard, a tab in a caption forces quotes, while a comma alone does not.
  EXPECT_EQ(RowsClipboardText(RunWithAwkwardCaptions().Rows),
            QString::fromUtf8("Page Listed\tKeyword used\tPosition\tPage\tRank\n"
                              "\"/a,b \"\"c\"\".html\"\tcats, dogs\t3\t1\t2\n"
                              "\"/tab\there\"\tcats, dogs\t11\t2\t\n"
                              "/caf\uFFFD.html\tcats, dogs\t20\t2\t17\n"));
  // With no rows there is still a header line.
  EXPECT_EQ(RowsClipboardText({}),
            QStringLiteral("Page Listed\tKeyword used\tPosition\tPage\tRank\n"));
}

TEST(RowsTextTest, RowsCsvTextHoldsTheListsColumnsOnly) {
  EXPECT_EQ(RowsCsvText(RunWithAwkwardCaptions().Rows),
            "Page Listed,Keyword used,Position,Page,Rank\r\n"
            "\"/a,b \"\"c\"\".html\",\"cats, dogs\",3,1,2\r\n"
            "/tab\there,\"cats, dogs\",11,2,\r\n"
            "/caf\xef\xbf\xbd.html,\"cats, dogs\",20,2,17\r\n");
  EXPECT_EQ(RowsCsvText({}), "Page Listed,Keyword used,Position,Page,Rank\r\n");
}

TEST_F(HistoryTest, CsvFileIsWrittenWholeOrNotAtAll) {
  const QString Path = DataPath(QStringLiteral("ranks.csv"));
  // Each successful write replaces the whole file, so the shorter earlier text leaves no trailing
  // bytes.
  EXPECT_EQ(WriteFileAtomically(Path, "first\r\n"), QString());
  EXPECT_EQ(WriteFileAtomically(Path, "second, longer\r\n"), QString());
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "second, longer\r\n");

  SetFolderWritable(false);
  {
    const PermissionsEnforced AsAnyUser;
    // Inside this scope the folder's read-only permission stops the write, which reports the path
    // in its error.
    const QString Error = WriteFileAtomically(Path, "third\r\n");
    EXPECT_TRUE(Error.startsWith(QStringLiteral("Cannot write \"%1\". ").arg(Path)))
        << Error.toStdString();
  }
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "second, longer\r\n");
  // The failed write leaves neither a changed file nor any temporary file behind in the folder.
  EXPECT_EQ(DataNames(), QStringList{"ranks.csv"});

  SetFolderWritable(true);
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("folder.csv")));
  // A folder where the file should go makes the write fail without touching that folder.
  EXPECT_FALSE(WriteFileAtomically(DataPath(QStringLiteral("folder.csv")), "x").isEmpty());
  EXPECT_EQ(DataNames(), (QStringList{"folder.csv", "ranks.csv"}));
}

TEST_F(HistoryTest, CsvFileSavedThroughALinkWritesTheFileItLeadsTo) {
  WriteData(QStringLiteral("ranks.csv"), "old\r\n");
  // The link's target is relative, so link.csv leads to ranks.csv in the same folder.
  ASSERT_TRUE(QFile::link(QStringLiteral("ranks.csv"), DataPath(QStringLiteral("link.csv"))));
  EXPECT_EQ(WriteFileAtomically(DataPath(QStringLiteral("link.csv")), "new\r\n"), QString());
  // The link stays a link after the write rather than being replaced by a plain file.
  EXPECT_TRUE(QFileInfo(DataPath(QStringLiteral("link.csv"))).isSymLink());
  EXPECT_EQ(ReadData(QStringLiteral("ranks.csv")), "new\r\n");
}

}  // namespace
