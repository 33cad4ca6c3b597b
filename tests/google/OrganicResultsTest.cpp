// The recognition of a result page's organic results and their titles, on small pages built the
// way the browser engine writes the bodies of real result pages: the result, ad, sitelink,
// carousel, video, map and question blocks of the pages of 2018, 2019 to 2023 and 2025, results
// indented beneath a site's first or wrapped in a second block, what stands beside the main
// column, phones' pages, the markup of titles, and pages that are broken, deep or made of
// arbitrary bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "google/OrganicResults.h"
#include "htmlparser/Vornel.h"
#include "tests/google/ResultPages.h"
#include "tests/support/CoreTestSupport.h"

namespace {

using resultpages::Body;
using resultpages::Carousel;
using resultpages::IndentedList;
using resultpages::Links;
using resultpages::PageCase;
using resultpages::PageCases;
using resultpages::PhoneResult;
using resultpages::Result;
using resultpages::Results;
using resultpages::TitledResult;
using resultpages::TitleFor;

// The links of the parser's Hyperlinks for Html, as a search run reads a result page.
Links Hyperlinks(const std::string& Html) {
  // Parses the page with the same HTML parser a search run uses and returns its hyperlink list as
  // plain strings, in order and with repeats. The tests below use it as the reference that the
  // recognition's links must match.
  TVornel Parser;
  Parser.HTML().SetText(Html);
  Parser.Parse();
  return coretest::Entries(Parser.Parsed().Hyperlinks);
}

// ---------------------------------------------------------------------------------------------
// Whole pages of each kind (ResultPages.h).

class WholePages : public ::testing::TestWithParam<PageCase> {};

// Each page case from ResultPages carries the results expected with their titles, so the
// comparison covers order, links and titles together.
TEST_P(WholePages, GiveTheOrganicResultsInOrderWithTheirTitles) {
  EXPECT_EQ(OrganicResultsOf(GetParam().Html), GetParam().Expected);
}

// What the program compares: every link given is the parser's Hyperlinks entry of an A tag of
// the same page, written the same way.
TEST_P(WholePages, GiveLinksAsTheParserReadsThem) {
  const Links All = Hyperlinks(GetParam().Html);
  // A link is found only when an entry equals it byte for byte, so a link given with "&amp;"
  // decoded, or in other capitals, would fail here.
  for (const std::string& Link : OrganicResultLinks(GetParam().Html))
    EXPECT_NE(std::find(All.begin(), All.end(), Link), All.end()) << Link;
}

// Each result's title link is among the parser's links to its address, at its ordinal.
TEST_P(WholePages, GiveTitleLinksAmongTheParsersLinks) {
  const Links All = Hyperlinks(GetParam().Html);
  for (const TOrganicResult& Found : OrganicResultsOf(GetParam().Html)) {
    // LinkOrdinal counts from 1 among the parser's links equal to the result's link, so an ordinal
    // of 2 needs at least two such entries. The check against 0 catches a result left without a
    // title link, which is what TitleLinkCases expects for a redirect.
    EXPECT_GE(std::count(All.begin(), All.end(), Found.Link), Found.LinkOrdinal) << Found.Link;
    EXPECT_GT(Found.LinkOrdinal, 0) << Found.Link;
  }
}

// The case's Name becomes the test's name, so it must be a valid gtest name made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OrganicResults, WholePages, ::testing::ValuesIn(PageCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Titles: the text of the heading element as the page shows it, between two results of the same
// page whose titles stay their own.

struct TitleCase : coretest::TNamedCase {
  // Builds the results placed before and after the titled one in the same page style. Title text
  // leaking in or out of the middle result then shows in their titles.
  std::string (*Neighbour)(const std::string& Link);  // the results around it
  // The full markup of the result at TitledAddress, heading included.
  std::string Result;                                 // for TitledAddress
  std::string Expected;
};

const std::string TitledAddress = "https://titled.example/";

// Named wrappers let each case store a plain function pointer. The phone wrapper nests its heading
// and uses the default title.
std::string DesktopResult(const std::string& Link) { return Result(Link); }

std::string ResultOf2018(const std::string& Link) { return resultpages::Result2018(Link); }

std::string PhonePageResult(const std::string& Link) {
  return PhoneResult(Link, true, TitleFor(Link));
}

std::vector<TitleCase> TitleCases() {
  // Each numeric reference in the case below that names no character (zero, a surrogate, one past
  // the Unicode range, or a twenty-digit number) becomes this one character, in UTF-8.
  const std::string Replaced = "\xEF\xBF\xBD";  // U+FFFD
  // Named and numeric references decode, decimal and hexadecimal alike, so "&#233;" and "&#xE9;"
  // both give é, which is C3 A9 in UTF-8. An unknown name, a reference without its semicolon, or a
  // number with a letter in it stays as written. White space, the no-break space included,
  // collapses to one space and is trimmed, and inner tags add no space of their own. Script, style
  // and hidden parts give no text, a heading left open ends with its link or its block, and an
  // empty heading still gives a result.
  return {
      {"ReferencesDecoded", DesktopResult,
       TitledResult(TitledAddress,
                    "Fish &amp; Chips &lt;3 &quot;Q&quot; &#39;s&apos; &#233;&#xE9;&#X2014;"
                    "&middot;&hellip;&rsaquo;&#128512;"),
       "Fish & Chips <3 \"Q\" 's' \xC3\xA9\xC3\xA9\xE2\x80\x94\xC2\xB7\xE2\x80\xA6\xE2\x80\xBA"
       "\xF0\x9F\x98\x80"},
      {"UnknownAndUnfinishedReferencesStayAsWritten", DesktopResult,
       TitledResult(TitledAddress,
                    "AT&amp;T &bogus; &amp &#; &#x; &#12a; a & b &notareferenceatall;"),
       "AT&T &bogus; &amp &#; &#x; &#12a; a & b &notareferenceatall;"},
      {"NumbersThatNameNoCharacterAreReplaced", DesktopResult,
       TitledResult(TitledAddress, "a&#0;b&#xD800;c&#x110000;d&#99999999999999999999;"),
       "a" + Replaced + "b" + Replaced + "c" + Replaced + "d" + Replaced},
      {"NestedSpansJoined", DesktopResult,
       TitledResult(TitledAddress,
                    "<span><span>The </span><span class=\"x\">Matrix</span></span><span> "
                    "(1999)</span>"),
       "The Matrix (1999)"},
      {"EmphasisInsideJoinedWithoutSpacesOfItsOwn", DesktopResult,
       TitledResult(TitledAddress, "Buy <b>cheap</b> <em>shoes</em>: Dell<b>XPS</b>13"),
       "Buy cheap shoes: DellXPS13"},
      {"WhiteSpaceCollapsedAndTrimmed", DesktopResult,
       TitledResult(TitledAddress,
                    " \t<span> Two&nbsp;&nbsp; words</span>\t\t and\f\xC2\xA0more  &nbsp;"),
       "Two words and more"},
      {"ScriptAndStyleInsideAreNoTitle", DesktopResult,
       TitledResult(TitledAddress,
                    "Shown<script>var t = '<b>x</b>' + a<b;</script><style>.a>.b{}</style> text"),
       "Shown text"},
      {"HiddenPartInsideIsNoTitle", DesktopResult,
       TitledResult(TitledAddress, "Shown<span style=\"display:none\">Hidden</span> text"),
       "Shown text"},
      {"HeadingHoldingItsLinkWithTextAroundTheLink", ResultOf2018,
       "<div class=\"g\"><h3 class=\"r\">The <a href=\"" + TitledAddress +
           "\">linked <b>part</b></a> and after</h3><div class=\"s\">A snippet.</div></div>",
       "The linked part and after"},
      {"PhoneHeading", PhonePageResult,
       PhoneResult(TitledAddress, true, "<span>The Matrix</span> &amp; <b>more</b>"),
       "The Matrix & more"},
      {"PhoneHeadingWithoutNesting", PhonePageResult,
       PhoneResult(TitledAddress, false, "Plombier &middot; Nantes"), "Plombier \xC2\xB7 Nantes"},
      {"UnclosedHeadingEndsWithItsLink", DesktopResult,
       "<div class=\"g\"><a href=\"" + TitledAddress +
           "\"><h3>Cut <span>short</a><div>A snippet.</div></div>",
       "Cut short"},
      {"UnclosedHeadingEndsWithItsBlock", DesktopResult,
       "<div class=\"g\"><div><a href=\"" + TitledAddress +
           "\"><h3>No end</div><div>A snippet.</div></div>",
       "No end"},
      {"EmptyHeading", DesktopResult, TitledResult(TitledAddress, "<span></span> "), ""},
  };
}

class Titles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Titles, AreTheHeadingsTextAsShown) {
  // The neighbours keep their default titles, so text that spilled between the middle title and
  // either neighbour breaks the comparison.
  const std::string Before = "https://before.example/", After = "https://after.example/";
  const TitleCase& Case = GetParam();
  const std::string Html = Body(Case.Neighbour(Before) + Case.Result + Case.Neighbour(After));
  EXPECT_EQ(OrganicResultsOf(Html), Results({{Before, TitleFor(Before)},
                                             {TitledAddress, Case.Expected},
                                             {After, TitleFor(After)}}));
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, Titles, ::testing::ValuesIn(TitleCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A page that ends inside a result's heading: the title is the text up to there.
TEST(OrganicResults, TitleOfAHeadingThatThePageCutsIsItsTextSoFar) {
  const std::string A = "https://a.example/", B = "https://b.example/";
  // Html is appended after Body(""), so the page ends in the middle of B's title text with its
  // heading, link and block all still open.
  const std::string Html = Result(A) + "<div class=\"g\"><a href=\"" + B + "\"><h3>Half &amp; a ti";
  // The "&amp;" in the cut text is still decoded, giving "Half & a ti".
  EXPECT_EQ(OrganicResultsOf(Body("") + Html), Results({{A, TitleFor(A)}, {B, "Half & a ti"}}));
}

// ---------------------------------------------------------------------------------------------
// Ads: each mark on its own makes the heading an ad; the result after it still counts.

struct AdCase : coretest::TNamedCase {
  // The markup of one ad, placed right before an organic result.
  std::string Ad;
};

std::vector<AdCase> AdCases() {
  // A link with no text, hidden by style, pointing to a relative ad-click address. It marks the
  // heading it sits in or beside as an ad.
  const std::string Hidden = "<a style=\"display:none\" href=\"/aclk?sa=l&amp;ai=DCh\"></a>";
  return {
      {"HiddenClickLinkBeforeTheLinkInTheHeading",
       "<div><h3>" + Hidden + "<a href=\"https://ad.example/\">An ad</a></h3></div>"},
      {"HiddenClickLinkAfterTheLinkInTheHeading",
       "<div><h3><a href=\"https://ad.example/\">An ad</a>" + Hidden + "</h3></div>"},
      {"HiddenClickLinkBesideTheLinkThatHoldsTheHeading",
       "<div class=\"ad_cclk\">" + Hidden +
           "<a href=\"https://ad.example/\"><h3 class=\"sA5rQ\">An ad</h3></a></div>"},
      {"AdClickHandlerOnTheHeadingsLink",
       "<div><a href=\"https://ad.example/\" onmousedown=\"return google.arwt(this)\"><h3>An ad"
       "</h3></a></div>"},
      {"ClickAddressOfTheAdServiceInADataAttribute",
       "<div><a class=\"sVXRqc\" data-rw=\"https://www.googleadservices.com/pagead/aclk?sa=L\" "
       "href=\"https://ad.example/\"><h3>An ad</h3></a></div>"},
      {"AddressOfTheAdService",
       "<div><a href=\"https://www.googleadservices.com/pagead/aclk?sa=L&amp;ai=x\"><h3>An ad"
       "</h3></a></div>"},
      {"RelativeClickAddress", "<div><a href=\"/aclk?sa=l&amp;ai=x\"><h3>An ad</h3></a></div>"},
      {"InsideABlockMarkedAsTextAd",
       "<div data-text-ad=\"1\"><div><a href=\"https://ad.example/\"><h3>An ad</h3></a></div>"
       "</div>"},
      {"InsideTheTopAdBlock",
       "<div id=\"tads\"><div><a href=\"https://ad.example/\"><h3>An ad</h3></a></div></div>"},
      {"InsideTheLowerAdBlock",
       "<div id=\"tadsb\"><div><a href=\"https://ad.example/\"><h3>An ad</h3></a></div></div>"},
      {"InsideTheBottomAdBlock",
       "<div id=\"bottomads\"><div><a href=\"https://ad.example/\"><h3>An ad</h3></a></div>"
       "</div>"},
      {"HeadingThatIsNoH3",
       "<div><a data-pcu=\"https://ad.example/\" href=\"https://ad.example/\"><div "
       "role=\"heading\" aria-level=\"3\"><span>An ad</span></div></a></div>"},
  };
}

class Ads : public ::testing::TestWithParam<AdCase> {};

TEST_P(Ads, AreNoResults) {
  const std::string Organic = "https://www.organic.example/";
  // Only the organic address may come out. Both an ad taken as a result and an ad that swallowed
  // the organic result change this list.
  EXPECT_EQ(OrganicResultLinks(Body(GetParam().Ad + Result(Organic))), Links{Organic});
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, Ads, ::testing::ValuesIn(AdCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The address of a heading's link.

struct AddressCase : coretest::TNamedCase {
  std::string Href;  // as the markup writes it
  // Empty when the heading's link gives no result.
  Links Expected;
};

std::vector<AddressCase> AddressCases() {
  // Direct http and https links come out exactly as written, with "&amp;" and capitals kept. A
  // "/url" redirect, relative or absolute, gives its percent-decoded q, or its url when q is
  // empty, with "&" written back as "&amp;". For example, "a%3Fb%3D1%26c%3D2" gives
  // "a?b=1&amp;c=2". Redirects to searches or without a target, further searches on any country's
  // service, image results and scholar searches give nothing. The service's home page, its pages
  // below /search/ and other hosts of the company are kept.
  return {
      {"HttpAsWritten",
       "http://www.example.com/a?b=1&amp;c=2",
       {"http://www.example.com/a?b=1&amp;c=2"}},
      {"HttpsInCapitals", "HTTPS://EXAMPLE.COM/", {"HTTPS://EXAMPLE.COM/"}},
      {"RedirectWithQ",
       "/url?q=https://www.example.com/a%3Fb%3D1%26c%3D2&amp;sa=U&amp;ved=x",
       {"https://www.example.com/a?b=1&amp;c=2"}},
      {"RedirectWithUrlAndEmptyQ",
       "/url?sa=t&amp;rct=j&amp;q=&amp;esrc=s&amp;url=https%3A%2F%2Fwww.example.com%2F&amp;usg=x",
       {"https://www.example.com/"}},
      {"AbsoluteRedirect",
       "https://www.google.co.uk/url?q=http://example.org/&amp;sa=U",
       {"http://example.org/"}},
      {"RedirectToAFurtherSearch", "/url?q=/search%3Fq%3Dx&amp;sa=U", {}},
      {"RedirectToAnAbsoluteFurtherSearch", "/url?q=https://www.google.com/search%3Fq%3Dx", {}},
      {"RedirectWithoutTarget", "/url?sa=t&amp;rct=j", {}},
      {"FurtherSearch", "/search?q=x&amp;tbm=isch", {}},
      {"AbsoluteFurtherSearch", "https://www.google.com/search?q=x&amp;tbm=isch", {}},
      {"FurtherSearchOnACountrysService", "https://google.com.br/search", {}},
      {"ImageResultOfTheService", "https://www.google.de/imgres?imgurl=x", {}},
      {"ScholarSearch", "https://scholar.google.com/scholar?q=x", {}},
      {"ServiceHomePage", "https://www.google.com/", {"https://www.google.com/"}},
      {"PageOfTheServiceBelowSearch",
       "https://www.google.com/search/howsearchworks/",
       {"https://www.google.com/search/howsearchworks/"}},
      {"OtherHostOfTheCompany",
       "https://books.google.com/books?id=x",
       {"https://books.google.com/books?id=x"}},
      {"VideoSite", "https://www.youtube.com/watch?v=x", {"https://www.youtube.com/watch?v=x"}},
      {"Relative", "/wiki/x", {}},
      {"Fragment", "#", {}},
      {"Script", "javascript:void(0)", {}},
      {"Ftp", "ftp://ftp.example.com/", {}},
      {"Empty", "", {}},
  };
}

class Addresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, OfTheHeadingsLink) {
  // A single result, so the list holds at most the one link.
  const std::string Html =
      Body("<div class=\"g\"><a href=\"" + GetParam().Href + "\"><h3>A title</h3></a></div>");
  EXPECT_EQ(OrganicResultLinks(Html), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, Addresses, ::testing::ValuesIn(AddressCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// What a person does not see, and markup that only looks like it.

struct SurroundingCase : coretest::TNamedCase {
  std::string Before, After;  // around the second of three results
  // Whether the wrapped second result must be found.
  bool Counts;
};

std::vector<SurroundingCase> SurroundingCases() {
  // Hiding by style matches in any case and alongside other rules, and a hidden attribute or a
  // template hides too. A part whose id is one of the space-separated tokens in a collapsed
  // expander's aria-controls is hidden, so "x y" covers "y", but "x" does not cover "xy". Neither
  // aria-hidden, a shown style nor a tab's controls hide anything. A hidden part closed before the
  // result leaves the result counted.
  return {
      {"HiddenByStyle", "<div style=\"display: none\">", "</div>", false},
      {"HiddenByStyleInCapitals", "<div style=\"color:red;DISPLAY:NONE\">", "</div>", false},
      {"HiddenAttribute", "<div hidden>", "</div>", false},
      {"Template", "<template>", "</template>", false},
      {"PartOfAnExpander",
       "<div role=\"button\" aria-expanded=\"false\" aria-controls=\"x y\"></div><div id=\"y\">",
       "</div>", false},
      {"AriaHidden", "<div aria-hidden=\"true\">", "</div>", true},
      {"ShownByStyle", "<div style=\"display:block\">", "</div>", true},
      {"PartNamedByATabNotAnExpander",
       "<div role=\"tab\" aria-controls=\"p\" aria-selected=\"true\"></div><div id=\"p\" "
       "role=\"tabpanel\">",
       "</div>", true},
      {"PartOfAnExpanderWithAnotherId",
       "<div aria-expanded=\"false\" aria-controls=\"x\"></div><div id=\"xy\">", "</div>", true},
      {"ClosedHiddenPartBefore", "<div style=\"display:none\"><a href=\"#\">x</a></div>", "", true},
  };
}

class Surroundings : public ::testing::TestWithParam<SurroundingCase> {};

TEST_P(Surroundings, DecideWhetherAResultCounts) {
  const std::string A = "https://a.example/", B = "https://b.example/", C = "https://c.example/";
  const std::string Html =
      Body(Result(A) + GetParam().Before + Result(B) + GetParam().After + Result(C));
  // A and C are expected in every case, so a surrounding that hid more than its own result fails
  // as well.
  EXPECT_EQ(OrganicResultLinks(Html), GetParam().Counts ? Links({A, B, C}) : Links({A, C}));
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, Surroundings, ::testing::ValuesIn(SurroundingCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Markup inside scripts, style sheets and the like is text to a browser: a result written there
// is none, and what follows it still counts.
TEST(OrganicResults, MarkupInsideRawTextIsNoResult) {
  // A link with a heading inside it, placed where a browser shows only text.
  const std::string Fake = "<a href=\"https://fake.example/\"><h3>x</h3></a>";
  const std::string A = "https://a.example/", B = "https://b.example/";
  // The script holds "<", ">" and "&&" in its code, and the noscript wraps the fake link in a div.
  // A raw-text element written in capitals counts as raw text too, and B must still be found after
  // all of them.
  const std::string Html =
      Body(Result(A) + "<script nonce=\"x\">var s='" + Fake + "';if(a<b&&c>d){}</script>" +
           "<style>.a>.b{color:red}</style><noscript><div>" + Fake + "</div></noscript>" +
           "<textarea>" + Fake + "</textarea><SCRIPT>" + Fake + "</SCRIPT>" + Result(B));
  EXPECT_EQ(OrganicResultLinks(Html), Links({A, B}));
}

// ---------------------------------------------------------------------------------------------
// The title link among the page's links to the same address: which of them is the result's own,
// as the parser lists them (every A tag, the ones in raw text included); none for a redirect.

struct TitleLinkCase : coretest::TNamedCase {
  std::string Html;
  // The LinkOrdinal of each result found, in page order.
  std::vector<int> Ordinals;  // of the results found, in order
};

std::vector<TitleLinkCase> TitleLinkCases() {
  const std::string A = "https://a.example/", B = "https://b.example/";
  const std::string LinkToB = "<a href=\"" + B + "\">More</a>";
  // B's ordinal counts the parser's links to B up to and including its own. A "More" link to B
  // inside A's result, or inside a script before B, makes it 2, while a repeat after B leaves it
  // 1. A phone result after a bare link to its address is 2 as well. A redirect to B gets 0 even
  // though a direct link to B came before it.
  return {
      {"EachTheFirstLinkToItsAddress", Body(Result(A) + Result(B)), {1, 1}},
      {"ADeeperLinkInsideAnEarlierResult", Body(Result(A, LinkToB) + Result(B)), {1, 2}},
      {"ALinkInsideAScriptBefore",
       Body(Result(A) + "<script>var s='" + LinkToB + "';</script>" + Result(B)),
       {1, 2}},
      {"ARepeatAfterTheResult", Body(Result(A) + Result(B) + "<div>" + LinkToB + "</div>"), {1, 1}},
      {"APhonesResultAfterALinkToItsAddress",
       Body(PhoneResult(A, true, TitleFor(A)) + LinkToB + PhoneResult(B, true, TitleFor(B))),
       {1, 2}},
      {"ARedirectsTargetAfterADirectLink",
       Body(Result(A, LinkToB) + Result("/url?q=" + B + "&amp;sa=U")),
       {1, 0}},
  };
}

class TitleLinks : public ::testing::TestWithParam<TitleLinkCase> {};

TEST_P(TitleLinks, AreTheResultsOwnAmongTheLinksToTheirAddress) {
  std::vector<int> Ordinals;
  for (const TOrganicResult& Found : OrganicResultsOf(GetParam().Html))
    Ordinals.push_back(Found.LinkOrdinal);
  EXPECT_EQ(Ordinals, GetParam().Ordinals);
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, TitleLinks, ::testing::ValuesIn(TitleLinkCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Broken markup: each fault costs at most what it touches.

struct BrokenCase : coretest::TNamedCase {
  std::string Html;
  Links Expected;
};

std::vector<BrokenCase> BrokenCases() {
  const std::string A = "https://a.example/", B = "https://b.example/", C = "https://c.example/";
  const std::string Three = Result(A) + Result(B) + Result(C);
  // Cut keeps the page up to five bytes into C's address, so C's link tag never ends and only A
  // and B are expected. CutAfterHeading ends 30 bytes past the last "<h3", within C's heading, and
  // C still counts.
  const std::string Cut = Body(Three).substr(0, Body(Three).find(C) + 5);
  const std::string CutAfterHeading = Body(Three).substr(0, Body(Three).rfind("<h3") + 30);
  // The remaining cases leave every result found. They cover stray or missing end tags, ">" or "<"
  // inside quoted values, tags in capitals, and single-quoted or unquoted href values. They also
  // cover comments and an attribute whose name only contains "href". A heading with no link, or a
  // link with no href, gives no result, and a second heading in one link adds no second result.
  return {
      {"CutInsideTheLastResultsLinkTag", Cut, {A, B}},
      {"CutInsideTheLastResultsHeading", CutAfterHeading, {A, B, C}},
      {"StrayEndTags",
       Body(Result(A) + "</div></span></a></h3></div>" + Result(B) + Result(C)),
       {A, B, C}},
      {"UnclosedElements",
       Body("<div><b><span>" + Result(A) + "<p><i>" + Result(B) + Result(C)),
       {A, B, C}},
      {"GreaterThanInsideAnAttributeValue",
       Body(Result(A) + "<div title=\"a > b\" class=\"x\">" + Result(B) + "</div>" + Result(C)),
       {A, B, C}},
      {"LessThanInsideAnAttributeValue",
       Body(Result(A) + "<div data-x=\"<b>\" class=\"x\">" + Result(B) + "</div>" + Result(C)),
       {A, B, C}},
      {"TagsInCapitals", Body("<DIV CLASS=\"g\"><A HREF=\"" + A + "\"><H3>x</H3></A></DIV>"), {A}},
      {"AnotherAttributeWithHrefInItsNameBeforeTheAddress",
       Body("<div><a data-href=\"https://wrong.example/\" href=\"" + A + "\"><h3>x</h3></a></div>"),
       {A}},
      {"UnquotedAddressFollowedByAnotherAttribute",
       Body("<div><a href=" + A + " data-ved=x><h3>x</h3></a></div>"),
       {A}},
      {"SingleQuotedAddress", Body("<div><a href='" + A + "'><h3>x</h3></a></div>"), {A}},
      {"HeadingWithoutLinkAndLinkWithoutAddress",
       Body("<h3>Related searches</h3><a><h3>x</h3></a>" + Result(A)),
       {A}},
      {"StrayEndTagInsideAResultsLink",
       Body("<div class=\"g\"><a href=\"" + A + "\"></span><h3>x</h3></a></div>"),
       {A}},
      {"SecondHeadingInOneLinkAddsNothing",
       Body("<div><a href=\"" + A + "\"><h3>x</h3><h3>y</h3></a></div>" + Result(B)),
       {A, B}},
      {"CommentsAroundAndInside",
       Body("<!--m-->" + Result(A) + "<!-- <div> -->" + Result(B) + "<!--n-->"),
       {A, B}},
  };
}

class Broken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(Broken, MarkupCostsAtMostWhatItTouches) {
  // The lists are compared whole, so an extra link fails as surely as a missing one.
  EXPECT_EQ(OrganicResultLinks(GetParam().Html), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(OrganicResults, Broken, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Deep and long pages.

TEST(OrganicResults, ResultsInsideVeryDeepNesting) {
  // Wraps the results in 100000 levels of nesting.
  const int Depth = 100000;
  std::string Open, Close;
  for (int Level = 0; Level < Depth; ++Level) {
    Open += "<div>";
    Close += "</div>";
  }
  const std::string A = "https://a.example/", B = "https://b.example/";
  EXPECT_EQ(OrganicResultLinks(Body(Open + Result(A) + Result(B) + Close)), Links({A, B}));
  // Never closed, or closed too often.
  EXPECT_EQ(OrganicResultLinks(Body(Open + Result(A) + Result(B))), Links({A, B}));
  // Close before and between the results holds end tags with nothing open for them to close.
  EXPECT_EQ(OrganicResultLinks(Body(Close + Result(A) + Close + Result(B))), Links({A, B}));
}

TEST(OrganicResults, ManyResultsInPageOrder) {
  Links Expected;
  std::string Column;
  for (int Place = 1; Place <= 100; ++Place) {
    // Builds site1 to site100, one result each, in the order they are written.
    Expected.push_back("https://site" + std::to_string(Place) + ".example/");
    Column += Result(Expected.back());
  }
  EXPECT_EQ(OrganicResultLinks(Body(Column)), Expected);
}

// A page of 100 results: blocks of ten, every other one wrapped, a site with results indented
// beneath its first and a carousel among them.
TEST(OrganicResults, PageOfAHundredResults) {
  Links Expected;
  std::string Column;
  for (int Block = 0; Block < 10; ++Block) {
    std::string Ten;
    for (int Place = 1; Place <= 10; ++Place) {
      // Block*10+Place numbers the sites 1 to 100 across the blocks, so block 4, place 5 is
      // site45.
      const std::string Address = "https://site" + std::to_string(Block * 10 + Place) + ".example/";
      Expected.push_back(Address);
      // site45 gets one result indented beneath it. Its address follows site45's in Expected,
      // making 101 links in all.
      if (Block == 4 && Place == 5) {
        Expected.push_back(Address + "more");
        Ten += Result(Address, IndentedList({Address + "more"}));
      } else {
        Ten += Result(Address);
      }
    }
    // Odd blocks (1, 3, 5, 7 and 9) are wrapped in a second block, and even ones stand bare.
    Column += Block % 2 ? "<div class=\"hlcw0c\">" + Ten + "</div>" : Ten;
    // The carousel after block 6, following site70, adds no link to the expected list.
    if (Block == 6) Column += Carousel("https://social.example/a", false);
  }
  EXPECT_EQ(OrganicResultLinks(Body(Column)), Expected);
}

// Arbitrary bytes, and arbitrary mixtures of the pieces of result pages, never break the
// recognition, and every link it gives is an absolute http or https address or a redirect's.
TEST(OrganicResults, ArbitraryInputNeverBreaksIt) {
  // The pieces include unbalanced brackets, a lone quote, a NUL byte, unclosed comments and
  // scripts, ad and hidden blocks, and an expander with the part it controls, so random mixtures
  // reach the recognition's edge cases.
  const std::vector<std::string> Pieces = {"<a href=\"https://x.example/\">",
                                           "</a>",
                                           "<h3>",
                                           "</h3>",
                                           "<div id=\"tads\">",
                                           "<div aria-expanded=\"1\" aria-controls=\"q\">",
                                           "<div id=\"q\">",
                                           "</div>",
                                           "<script>",
                                           "</script>",
                                           "<div style=\"display:none\">",
                                           "<a href=\"/url?q=http://y.example/\">",
                                           "<",
                                           ">",
                                           "\"",
                                           "\n",
                                           "<!--",
                                           "-->",
                                           "<br/>",
                                           "text",
                                           "&amp;",
                                           std::string(1, '\0'),
                                           "<title>"};
  for (const std::string& Input : resultpages::ArbitraryPages(Pieces, 20250525)) {
    for (const std::string& Link : OrganicResultLinks(Input))
      EXPECT_TRUE(Link.starts_with("http://") || Link.starts_with("https://")) << Link;
  }
}

}  // namespace
