/*
 * Table-driven checks of the search rules. QueryAddress builds a result page's address from the
 * global SearchHost, a keyword and a page index. IsRejectedLink decides which links are dropped,
 * and ResultLinks applies that decision to a whole list. MatchResultRow turns a link that holds
 * the site into a list row, and EightBitText converts text to bytes.
 */
#include "app/SearchRules.h"

#include <gtest/gtest.h>

#include "app/SearchHost.h"

namespace {

struct AddressCase {
  const char* Keyword;
  int PageIndex;
  const char* Address;
};

class QueryAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(QueryAddressTest, NamesTheResultPageWithTheKeywordEncoded) {
  // SearchHost is global, so it is saved and restored around the check. EXPECT_EQ does not return
  // early, so the restore always runs.
  const QString SavedHost = SearchHost;
  SearchHost = QStringLiteral("search.test:8080");
  const AddressCase& Case = GetParam();
  EXPECT_EQ(QueryAddress(QString::fromUtf8(Case.Keyword), Case.PageIndex),
            QString::fromUtf8(Case.Address));
  SearchHost = SavedHost;
}

// Page index 0 puts q last with no start. A later index n puts q first and adds start=10*n and
// sa=N, e.g. index 9 gives start=90. The keyword is percent-encoded, space as %20 and non-ASCII as
// its UTF-8 bytes, so & and = cannot form a new parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryAddressTest,
    ::testing::Values(
        AddressCase{"cats", 0, "http://search.test:8080/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=cats"},
        AddressCase{"cats", 1,
                    "http://search.test:8080/search?q=cats&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10"
                    "&sa=N"},
        AddressCase{"cats", 9,
                    "http://search.test:8080/search?q=cats&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=90"
                    "&sa=N"},
        // Nothing in a keyword can add, cut or change a query parameter.
        AddressCase{"red shoes", 0,
                    "http://search.test:8080/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=red%20shoes"},
        AddressCase{"a&start=90", 0,
                    "http://search.test:8080/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=a%26start%3D90"},
        AddressCase{"c# c++ 100%", 2,
                    "http://search.test:8080/search?q=c%23%20c%2B%2B%20100%25&hl=en&lr=&ie=UTF-8"
                    "&oe=UTF-8&start=20&sa=N"},
        AddressCase{
            "café Ü", 0,
            "http://search.test:8080/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=caf%C3%A9%20%C3%9C"},
        AddressCase{"", 0, "http://search.test:8080/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q="}));

struct LinkCase {
  const char* Link;
  bool Rejected;
};

class LinkFilterTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkFilterTest, RejectsTheServicesOwnLinksAndNonWebAddresses) {
  EXPECT_EQ(IsRejectedLink(GetParam().Link), GetParam().Rejected) << GetParam().Link;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFilterTest,
    ::testing::Values(LinkCase{"http://site.test/page.html", false},
                      LinkCase{"http://www.google.com/intl/en/about.html", true},
                      LinkCase{"http://site.test/google.html", true},
                      // The tests respect case.
                      LinkCase{"http://Google.site.test/", false},
                      LinkCase{"HTTP://site.test/", true}, LinkCase{"HTTPS://site.test/", true},
                      LinkCase{"https://site.test/", false},
                      LinkCase{"https://site.test/?u=http://other.test/", false},
                      LinkCase{"https://www.google.com/maps", true},
                      LinkCase{"https://site.test/search?q=more", true},
                      LinkCase{"/url?q=https://site.test/", true},
                      LinkCase{"ftp://site.test/", true}, LinkCase{"page.html", true},
                      LinkCase{"", true}, LinkCase{"http://site.test/search?q=more", true},
                      LinkCase{"/url?q=http://site.test/", true}));

// Rejected entries are blanked in Hyperlinks itself rather than removed, so positions stay
// aligned. The returned list keeps the survivors in order, duplicates included, and Text() ends
// every entry with CRLF.
TEST(ResultLinksTest, BlanksRejectedLinksInPlaceAndKeepsTheRestInOrder) {
  StringList Hyperlinks;
  for (const char* Link : {"/search?q=cats", "http://b.test/", "http://www.google.com/",
                           "http://a.test/", "", "http://b.test/"}) {
    Hyperlinks.Add(Link);
  }
  const StringList Links = ResultLinks(Hyperlinks);
  EXPECT_EQ(Links.Text(), "http://b.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n");
  EXPECT_EQ(Hyperlinks.Text(),
            "\r\nhttp://b.test/\r\n\r\nhttp://a.test/\r\n\r\nhttp://b.test/\r\n");
}

// Listed says whether a row is expected; Caption, Position and Page are its expected texts.
struct RowCase {
  const char* Link;
  const char* Site;
  int PageIndex;
  int Place;
  bool Listed;
  const char* Caption;
  const char* Position;
  const char* Page;
};

class MatchResultRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(MatchResultRowTest, GivesTheRowOfALinkHoldingTheSite) {
  const RowCase& Case = GetParam();
  const std::optional<TResultRow> Row =
      MatchResultRow(Case.Link, Case.Site, QStringLiteral("blue cats"), Case.PageIndex, Case.Place);
  ASSERT_EQ(Row.has_value(), Case.Listed);
  if (!Row) return;
  EXPECT_EQ(Row->Caption, QString::fromUtf8(Case.Caption));
  EXPECT_EQ(Row->Keyword, QStringLiteral("blue cats"));
  EXPECT_EQ(Row->Position, QString::fromUtf8(Case.Position));
  EXPECT_EQ(Row->Page, QString::fromUtf8(Case.Page));
  // The bytes as found, for the history.
  EXPECT_EQ(Row->CaptionBytes, QByteArray(Case.Caption));
  EXPECT_EQ(Row->Link, QByteArray(Case.Link));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchResultRowTest,
    ::testing::Values(
        RowCase{"http://site.test/dir/page.html", "http://site.test/", 0, 1, true, "/dir/page.html",
                "1", "1"},
        RowCase{"http://site.test/", "http://site.test/", 0, 10, true, "/", "10", "1"},
        RowCase{"http://site.test/a", "http://site.test/", 1, 1, true, "/a", "11", "2"},
        RowCase{"http://site.test/a", "http://site.test/", 2, 3, true, "/a", "23", "3"},
        // The caption is cut at the site text's length wherever the site text stands.
        RowCase{"http://x.test/?u=http://site.test/", "http://site.test/", 0, 2, true,
                "=http://site.test/", "2", "1"},
        RowCase{"http://SITE.test/a", "http://site.test/", 0, 1, false, "", "", ""},
        RowCase{"http://other.test/", "http://site.test/", 0, 1, false, "", "", ""},
        RowCase{"http://site.test/", "", 0, 1, false, "", "", ""},
        // Either scheme of the site: the caption is cut at the length of the form found.
        RowCase{"https://site.test/a.html", "http://site.test/", 0, 4, true, "/a.html", "4", "1"},
        RowCase{"http://site.test/a.html", "https://site.test/", 0, 4, true, "/a.html", "4", "1"},
        RowCase{"http://x.test/?u=https://site.test/", "http://site.test/", 0, 1, true,
                "https://site.test/", "1", "1"},
        RowCase{"https://site.test/?u=http://site.test/", "http://site.test/", 0, 1, true,
                "t/?u=http://site.test/", "1", "1"},
        RowCase{"https://site.test/a", "site.test/", 0, 1, true, "ite.test/a", "1", "1"},
        RowCase{"https://other.test/", "https://site.test/", 0, 1, false, "", "", ""},
        RowCase{"https://site.test/", "ftp://site.test/", 0, 1, false, "", "", ""},
        // Bytes that are no UTF-8 are kept as they are.
        RowCase{"http://site.test/caf\xe9 \xff.html", "http://site.test/", 0, 5, true,
                "/caf\xe9 \xff.html", "5", "1"}));

TEST(EightBitTextTest, EndsAtTheFirstNulCharacter) {
  EXPECT_EQ(EightBitText(QStringLiteral("<body>caf\u00e9</body>")),
            QStringLiteral("<body>caf\u00e9</body>").toLocal8Bit());
  // The length 16 keeps the embedded NUL inside the QString, and the result holds only the bytes
  // before it.
  EXPECT_EQ(EightBitText(QString::fromUtf16(u"<body>a\0b</body>", 16)), QByteArray("<body>a"));
  EXPECT_EQ(EightBitText(QString()), QByteArray());
}

}  // namespace
