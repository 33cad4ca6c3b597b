/*
 * Checks the text exports of result rows. CsvText writes fields with commas and CRLF line ends,
 * and TsvText with tabs and LF line ends. Each quotes a field only when it holds its own
 * separator, a quote or a line break. RunCsvText, RowsCsvText and RowsClipboardText write the
 * list's columns; the CSV ones add the search settings, and RunCsvText also adds the run's date
 * and site.
 */
#include "search/RowsExport.h"

#include <gtest/gtest.h>

#include "tests/support/CoreTestSupport.h"

namespace {

// Csv is the expected UTF-8 bytes of Field and Tsv its expected text.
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
  EXPECT_EQ(CsvText(Lines), "a," + Case.Csv + ",b\r\nc,d,e\r\n");
  EXPECT_EQ(TsvText(Lines), "a\t" + Case.Tsv + "\tb\nc\td\te\n");
}

// Quotes inside a field are doubled and the field is quoted in both formats, so a lone quote
// becomes four. A tab is quoted only in TSV and a comma only in CSV, while spaces or an empty
// field stay bare.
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

// The 900 milliseconds are dropped in the export, not rounded up, so the seconds stay at 58 and
// the day does not change.
const QDateTime RunStart(QDate(2025, 3, 1), QTime(23, 59, 58, 900), Qt::UTC);
// The site bytes are UTF-8 and are written to the CSV as they are.
const QByteArray RunSite = "http://caf\xc3\xa9.test/";

// The captions hold a comma with quotes, a tab and a byte that is no UTF-8. The keyword holds a
// comma, and the second row has no rank.
std::vector<TResultRow> RowsWithAwkwardCaptions() {
  return {{"/a,b \"c\".html", "cats, dogs", 3, 1, 2, "http://caf\xc3\xa9.test/a,b \"c\".html"},
          {"/tab\there", "cats, dogs", 11, 2, std::nullopt, "http://caf\xc3\xa9.test/tab\there"},
          {"/caf\xe9.html", "cats, dogs", 20, 2, 17, "http://caf\xc3\xa9.test/caf\xe9.html"}};
}

TEST(RowsExportTest, CsvFileHoldsTheListsColumnsThenTheRunsDateSiteAndSettings) {
  // Settings are device, country, language and location. The phone device is written as "phone",
  // and each empty setting as an empty field.
  EXPECT_EQ(
      RunCsvText(RowsWithAwkwardCaptions(), RunStart, RunSite,
                 {TSearchSettings::TDevice::Phone, {}, QStringLiteral("fr"), {}}),
      "Page Listed,Keyword used,Position,Page,Rank,Date (UTC),Site,Device,Country,Language,"
      "Location\r\n"
      "\"/a,b \"\"c\"\".html\",\"cats, dogs\",3,1,2,2025-03-01 23:59:58,"
      "http://caf\xc3\xa9.test/,phone,,fr,\r\n"
      "/tab\there,\"cats, dogs\",11,2,,2025-03-01 23:59:58,http://caf\xc3\xa9.test/,phone,,fr,"
      "\r\n"
      // A byte that is not UTF-8 reads as the list shows it: the replacement character.
      "/caf\xef\xbf\xbd.html,\"cats, dogs\",20,2,17,2025-03-01 23:59:58,"
      "http://caf\xc3\xa9.test/,phone,,fr,\r\n");
}

TEST(RowsExportTest, ClipboardTextHoldsTheListsColumns) {
  EXPECT_EQ(RowsClipboardText(RowsWithAwkwardCaptions()),
            QString::fromUtf8("Page Listed\tKeyword used\tPosition\tPage\tRank\n"
                              "\"/a,b \"\"c\"\".html\"\tcats, dogs\t3\t1\t2\n"
                              "\"/tab\there\"\tcats, dogs\t11\t2\t\n"
                              "/caf\uFFFD.html\tcats, dogs\t20\t2\t17\n"));
  // With no rows, the clipboard text is only the header line.
  EXPECT_EQ(RowsClipboardText({}),
            QStringLiteral("Page Listed\tKeyword used\tPosition\tPage\tRank\n"));
}

TEST(RowsExportTest, RowsCsvTextHoldsTheListsColumnsThenTheSearchSettings) {
  const TSearchSettings Phone{TSearchSettings::TDevice::Phone, QStringLiteral("DE"),
                              QStringLiteral("de"), QStringLiteral("Munich,Bavaria,Germany")};
  EXPECT_EQ(
      RowsCsvText(RowsWithAwkwardCaptions(), Phone),
      "Page Listed,Keyword used,Position,Page,Rank,Device,Country,Language,Location\r\n"
      "\"/a,b \"\"c\"\".html\",\"cats, dogs\",3,1,2,phone,DE,de,\"Munich,Bavaria,Germany\"\r\n"
      "/tab\there,\"cats, dogs\",11,2,,phone,DE,de,\"Munich,Bavaria,Germany\"\r\n"
      "/caf\xef\xbf\xbd.html,\"cats, dogs\",20,2,17,phone,DE,de,\"Munich,Bavaria,Germany\"\r\n");
  // Default settings write the desktop device and empty country, language and location.
  EXPECT_EQ(RowsCsvText({RowsWithAwkwardCaptions().front()}, {}),
            "Page Listed,Keyword used,Position,Page,Rank,Device,Country,Language,Location\r\n"
            "\"/a,b \"\"c\"\".html\",\"cats, dogs\",3,1,2,desktop,,,\r\n");
  EXPECT_EQ(RowsCsvText({}, Phone),
            "Page Listed,Keyword used,Position,Page,Rank,Device,Country,Language,Location\r\n");
}

}  // namespace
