/*
 * Checks how MatchResultRow turns a link found on a results page into a row for a site, and how
 * EightBitText turns page text into bytes. Each case gives the link, the site text, the zero-based
 * page index and the place on that page, then whether a row comes back and what it holds.
 */
#include "search/ResultRow.h"

#include <gtest/gtest.h>

#include "search/ByteText.h"
#include "search/ResultColumns.h"
#include "tests/support/QStringPrinter.h"

namespace {

// Position is PageIndex times ten plus Place, and Page is PageIndex plus one: index 2 and place 3
// give position 23 on page 3. Caption and both numbers are ignored when Listed is false.
struct RowCase {
  const char* Link;
  const char* Site;
  int PageIndex;
  int Place;
  bool Listed;
  const char* Caption;
  int Position;
  int Page;
};

class MatchResultRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(MatchResultRowTest, GivesTheRowOfALinkHoldingTheSite) {
  const RowCase& Case = GetParam();
  const std::optional<TResultRow> Row =
      MatchResultRow(Case.Link, Case.Site, QStringLiteral("blue cats"), Case.PageIndex, Case.Place);
  ASSERT_EQ(Row.has_value(), Case.Listed);
  if (!Row) return;
  // The shown caption is the stored bytes read as UTF-8, so a caption of bytes that are no UTF-8
  // is compared the same way.
  EXPECT_EQ(ResultColumnText(*Row, TResultColumn::Caption), QString::fromUtf8(Case.Caption));
  EXPECT_EQ(Row->Keyword, QByteArray("blue cats"));
  EXPECT_EQ(Row->Position, Case.Position);
  EXPECT_EQ(Row->Page, Case.Page);
  EXPECT_EQ(Row->Rank, std::nullopt);
  // The bytes as found, for the history.
  EXPECT_EQ(Row->Caption, QByteArray(Case.Caption));
  EXPECT_EQ(Row->Link, QByteArray(Case.Link));
}

// The caption keeps the link from one character before the site text's length: a 17-character site
// keeps "/dir/page.html". Matching is case-sensitive, an empty site matches nothing, and an ftp
// site is not tried as https.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchResultRowTest,
    ::testing::Values(
        RowCase{"http://site.test/dir/page.html", "http://site.test/", 0, 1, true, "/dir/page.html",
                1, 1},
        RowCase{"http://site.test/", "http://site.test/", 0, 10, true, "/", 10, 1},
        RowCase{"http://site.test/a", "http://site.test/", 1, 1, true, "/a", 11, 2},
        RowCase{"http://site.test/a", "http://site.test/", 2, 3, true, "/a", 23, 3},
        // The caption is cut at the site text's length wherever the site text stands.
        RowCase{"http://x.test/?u=http://site.test/", "http://site.test/", 0, 2, true,
                "=http://site.test/", 2, 1},
        RowCase{"http://SITE.test/a", "http://site.test/", 0, 1, false, "", 0, 0},
        RowCase{"http://other.test/", "http://site.test/", 0, 1, false, "", 0, 0},
        RowCase{"http://site.test/", "", 0, 1, false, "", 0, 0},
        // Either scheme of the site: the caption is cut at the length of the form found.
        RowCase{"https://site.test/a.html", "http://site.test/", 0, 4, true, "/a.html", 4, 1},
        RowCase{"http://site.test/a.html", "https://site.test/", 0, 4, true, "/a.html", 4, 1},
        RowCase{"http://x.test/?u=https://site.test/", "http://site.test/", 0, 1, true,
                "https://site.test/", 1, 1},
        RowCase{"https://site.test/?u=http://site.test/", "http://site.test/", 0, 1, true,
                "t/?u=http://site.test/", 1, 1},
        RowCase{"https://site.test/a", "site.test/", 0, 1, true, "ite.test/a", 1, 1},
        RowCase{"https://other.test/", "https://site.test/", 0, 1, false, "", 0, 0},
        RowCase{"https://site.test/", "ftp://site.test/", 0, 1, false, "", 0, 0},
        // Bytes that are no UTF-8 are kept as they are.
        RowCase{"http://site.test/caf\xe9 \xff.html", "http://site.test/", 0, 5, true,
                "/caf\xe9 \xff.html", 5, 1}));

TEST(EightBitTextTest, EndsAtTheFirstNulCharacter) {
  EXPECT_EQ(EightBitText(QStringLiteral("<body>caf\u00e9</body>")),
            QStringLiteral("<body>caf\u00e9</body>").toLocal8Bit());
  // The length of 16 keeps the NUL and what follows inside the QString, so the cut comes from
  // EightBitText and not from the literal.
  EXPECT_EQ(EightBitText(QString::fromUtf16(u"<body>a\0b</body>", 16)), QByteArray("<body>a"));
  EXPECT_EQ(EightBitText(QString()), QByteArray());
}

}  // namespace
