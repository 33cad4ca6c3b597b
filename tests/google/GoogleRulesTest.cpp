/*
 * Checks the Google rules that turn a keyword into a result page's address and that sift a result
 * page's links. QueryAddress reads the host from the global SearchHost, so each address test sets
 * a test host first and puts the old one back after its check. LocationParameter gives the encoded
 * location that the settings add to that address. IsRejectedLink judges one link, and ResultLinks
 * applies it across a parser's list. The last test feeds the engine's page reader from the HTML
 * parser's tag and text callbacks before asking it for the page.
 */
#include "google/GoogleRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "google/GoogleEngine.h"
#include "google/SearchHost.h"
#include "htmlparser/Vornel.h"
#include "platform/PageSource.h"
#include "tests/google/ResultPages.h"
#include "tests/support/QStringPrinter.h"

namespace {

// One address case: the keyword as UTF-8, the zero-based result page, and the whole address
// expected for it. The cases show where the page goes in the address. Page 0 puts q last and sends
// no start. Page N puts q first and appends start=10×N and sa=N, so page 1 gives start=10 and page
// 9 gives start=90.
struct AddressCase {
  const char* Keyword;
  int PageIndex;
  const char* Address;
};

class QueryAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(QueryAddressTest, NamesTheResultPageWithTheKeywordEncoded) {
  // SearchHost is shared by every test in the program, so it is saved here and restored at the
  // end. EXPECT_EQ does not return early, so the restore is reached even when the comparison
  // fails.
  const QString SavedHost = SearchHost;
  SearchHost = QStringLiteral("search.test:8080");
  const AddressCase& Case = GetParam();
  // The empty braces give default settings with no country, language or location, so only the
  // keyword and the page shape the address.
  EXPECT_EQ(QueryAddress(QString::fromUtf8(Case.Keyword), Case.PageIndex, {}),
            QString::fromUtf8(Case.Address));
  SearchHost = SavedHost;
}

// The port in the test host stays in the address as given. The escaping cases pin that "&", "=",
// "#", "+", "%" and spaces are percent-encoded and that non-ASCII letters go as their UTF-8 bytes,
// so "é" becomes %C3%A9. An empty keyword still sends "q=".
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

// The settings' parameters follow the default address's, each encoded: the language replaces
// "en", the country and the location come last.
struct SettingsCase {
  // Built as {device, country, language, location}. The cases show that the device leaves the
  // address unchanged, so a phone with nothing else set gives the default address.
  TSearchSettings Settings;
  int PageIndex;
  // The address expected for the keyword "bier" on the host "search.test", which has no port.
  const char* Address;
};

class SettingsAddressTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsAddressTest, CarriesTheCountryLanguageAndLocation) {
  const QString SavedHost = SearchHost;
  SearchHost = QStringLiteral("search.test");
  EXPECT_EQ(QueryAddress(QStringLiteral("bier"), GetParam().PageIndex, GetParam().Settings),
            QString::fromUtf8(GetParam().Address));
  SearchHost = SavedHost;
}

// A language with no country, as with "pt-BR", adds no gl. When both are set, gl comes before
// uule. The uule value equals what the LocationParameterTest cases give for the same name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAddressTest,
    ::testing::Values(
        SettingsCase{{TSearchSettings::TDevice::Phone, {}, {}, {}},
                     0,
                     "http://search.test/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=bier"},
        SettingsCase{{TSearchSettings::TDevice::Desktop, "DE", "de", {}},
                     0,
                     "http://search.test/search?hl=de&lr=&ie=UTF-8&oe=UTF-8&q=bier&gl=DE"},
        SettingsCase{{TSearchSettings::TDevice::Desktop, {}, "pt-BR", {}},
                     1,
                     "http://search.test/search?q=bier&hl=pt-BR&lr=&ie=UTF-8&oe=UTF-8&start=10"
                     "&sa=N"},
        SettingsCase{{TSearchSettings::TDevice::Phone, "DE", "de", "Munich,Bavaria,Germany"},
                     2,
                     "http://search.test/search?q=bier&hl=de&lr=&ie=UTF-8&oe=UTF-8&start=20"
                     "&sa=N&gl=DE&uule=w+CAIQICIWTXVuaWNoLEJhdmFyaWEsR2VybWFueQ%3D%3D"}));

// Google's location parameter, checked against encodings known from Google's own result pages and
// from the location tools that site owners use; base64's padding and any "+" or "/" in it are
// percent-encoded.
struct LocationCase {
  // The location name as typed, in UTF-8.
  const char* Name;
  // The value exactly as it goes into the address, escapes included.
  const char* Parameter;
};

class LocationParameterTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationParameterTest, EncodesTheNameAsGoogleDoes) {
  // The expected value is read as Latin-1, which is enough because each expected value here is
  // ASCII: letters, digits, "+" and percent escapes.
  EXPECT_EQ(LocationParameter(QString::fromUtf8(GetParam().Name)),
            QString::fromLatin1(GetParam().Parameter));
}

INSTANTIATE_TEST_SUITE_P(
    Known, LocationParameterTest,
    ::testing::Values(
        // As Google's own links on a result page for San Francisco write it.
        LocationCase{"San Francisco, USA", "w+CAIQICISU2FuIEZyYW5jaXNjbywgVVNB"},
        LocationCase{"London,England,United Kingdom",
                     "w+CAIQICIdTG9uZG9uLEVuZ2xhbmQsVW5pdGVkIEtpbmdkb20%3D"},
        LocationCase{"West New York,New Jersey,United States",
                     "w+CAIQICImV2VzdCBOZXcgWW9yayxOZXcgSmVyc2V5LFVuaXRlZCBTdGF0ZXM%3D"},
        LocationCase{"Munich,Bavaria,Germany", "w+CAIQICIWTXVuaWNoLEJhdmFyaWEsR2VybWFueQ%3D%3D"},
        // The length is the name's UTF-8 bytes.
        LocationCase{"Zürich,Zurich,Switzerland",
                     "w+CAIQICIaWsO8cmljaCxadXJpY2gsU3dpdHplcmxhbmQ%3D"},
        // A name of 64 bytes or more changes the character after "w+CAIQIC".
        LocationCase{
            "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,Bavaria",
            "w+CAIQICJNQWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFh"
            "YWFhYWFhYWFhYWFhYWFhYWFhLEJhdmFyaWE%3D"}));

// Rejected is what IsRejectedLink must return for Link.
struct LinkCase {
  const char* Link;
  bool Rejected;
};

class LinkFilterTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkFilterTest, RejectsTheServicesOwnLinksAndNonWebAddresses) {
  // Streaming the link names the failing case in gtest's message.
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

// ResultLinks returns a new list of the kept links in page order, keeping a repeated link each
// time. It also blanks each rejected entry of its argument instead of removing it, so the argument
// keeps all six entries in their positions.
TEST(ResultLinksTest, BlanksRejectedLinksInPlaceAndKeepsTheRestInOrder) {
  StringList Hyperlinks;
  for (const char* Link : {"/search?q=cats", "http://b.test/", "http://www.google.com/",
                           "http://a.test/", "", "http://b.test/"}) {
    Hyperlinks.Add(Link);
  }
  const StringList Links = ResultLinks(Hyperlinks);
  // Text ends every entry with "\r\n", so three kept links give three line ends. In the second
  // check, the three blanked entries show as empty lines.
  EXPECT_EQ(Links.Text(), "http://b.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n");
  EXPECT_EQ(Hyperlinks.Text(),
            "\r\nhttp://b.test/\r\n\r\nhttp://a.test/\r\n\r\nhttp://b.test/\r\n");
}

// The engine's page reader, fed by a parse of the page as a search run feeds it (tags and text
// runs), tells a results page and gives its organic results with their titles.
TEST(GooglePageReaderTest, GivesTheOrganicResultsWithTheirTitles) {
  const std::string A = "https://a.test/", B = "https://b.test/";
  // Reader is captured by reference in both callbacks, so it must live until Parse returns.
  const std::unique_ptr<TResultPageReader> Reader = TGoogle().NewPageReader();
  TVornel Parser;
  // Tags and text runs reach the reader in the order the parser finds them, as in a search run.
  Parser.OnFoundTag = [&Reader](TVornel&, const std::string& Tag) { Reader->Tag(Tag); };
  Parser.OnFoundText = [&Reader](TVornel&, const std::string& Text) { Reader->Text(Text); };
  Parser.HTML().SetText(resultpages::Body(resultpages::Result(A) + resultpages::Result(B)));
  Parser.Parse();
  // Read gets the navigation outcome: the page loaded with HTTP status 200 at a Google search
  // address. With this, and the two results fed before, the page must count as a results page.
  const TResultPage Page = Reader->Read(
      {TNavigationResult::Loaded, 200, QUrl(QStringLiteral("https://www.google.com/search?q=x"))});
  EXPECT_EQ(Page.State, TPageState::Results);
  // Titled pairs each address with the title ResultPages writes for it, so the reader must give
  // both results, in order, with those titles.
  EXPECT_EQ(Page.Organic, resultpages::Titled({A, B}));
}

}  // namespace
