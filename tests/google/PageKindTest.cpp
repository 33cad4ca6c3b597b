// What a page of Google's is, on small pages built the way the browser engine writes the bodies
// of Google's pages: every results page shape of ResultPages.h, the "no results" page in English
// and in other languages, the consent page, the robot check, the pages for outdated browsers and
// for browsers without JavaScript, error pages, and pages that only look like one of these.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "google/PageKind.h"
#include "htmlparser/Vornel.h"
#include "tests/google/ResultPages.h"

// Tests that PageKindOf tells a Google page's kind from its HTML body and a navigation of status,
// host and path. Small builders write the body of each kind as a string, and lambdas splice marks
// into a results body at a spot found with find. A table of named cases runs as a parameterised
// suite, next to tests for every results shape of ResultPages.h, for a TPageKindReader fed by a
// TVornel parse with the organic count given apart, and for generated inputs. PrintTo lets gtest
// print a kind by name, indexing its seven names by the enum's integer value, so their order
// follows the enum's.
void PrintTo(TPageKind Kind, std::ostream* Out) {
  static const char* const Names[] = {"Results",    "NoMatch",         "Consent",
                                      "RobotCheck", "OutdatedBrowser", "NeedsJavaScript",
                                      "ErrorPage"};
  *Out << Names[static_cast<int>(Kind)];
}

namespace {

using resultpages::Body;
using resultpages::PageCases;
using resultpages::Result;

const TPageNavigation AtSearch{200, "www.google.com", "/search"};
// Two distinct result addresses; the results pages here hold two results each, built with
// Result(A) and Result(B).
const std::string A = "https://a.example/", B = "https://b.example/";

// Google's page for a search that matched nothing: the results column with an empty list, and
// the card above it that names the search (Query) and suggests what to try (Sayings: the words
// before the query, after it, the heading of the suggestions and the suggestions).
std::string NoMatchPage(const std::string& Before, const std::string& Query,
                        const std::string& After, const std::vector<std::string>& Suggestions) {
  // Suggestions must hold at least one string, since front() is read: element 0 becomes the
  // paragraph above the list and the rest become its items, so the English page gets
  // "Suggestions:" and three items.
  std::string Card =
      "<div id=\"topstuff\"><div class=\"card-section\"><p style=\"padding-top:.33em\" "
      "role=\"heading\" aria-level=\"1\">" +
      Before + "<span><em>" + Query + "</em></span>" + After + "</p><p style=\"margin-top:1em\">" +
      Suggestions.front() + "</p><ul style=\"margin-left:1.3em;margin-bottom:2em\">";
  // Starts at 1 because element 0 is already the heading paragraph.
  for (size_t At = 1; At < Suggestions.size(); ++At) Card += "<li>" + Suggestions[At] + "</li>";
  Card += "</ul></div></div>";
  // Body("") is a results page with an empty list; the card goes right before the search div, so
  // it sits above the empty results column as on the real page.
  std::string Html = Body("");
  Html.insert(Html.find("<div id=\"search\">"), Card);
  return Html;
}

std::string EnglishNoMatch() {
  return NoMatchPage("Your search - ", "qzxv wplk", " - did not match any documents.",
                     {"Suggestions:", "Make sure that all words are spelled correctly.",
                      "Try different keywords.", "Try more general keywords."});
}

std::string GermanNoMatch() {
  return NoMatchPage("Die Suche nach ", "qzxv wplk", " ergab keine Treffer.",
                     {"Vorschläge:", "Achte darauf, dass alle Wörter richtig geschrieben sind.",
                      "Probiere andere Suchbegriffe."});
}

// The page that the search service shows in place of results until its scripts ran: a NOSCRIPT
// that sends a browser without them to the page that turns them on, and a link for a person.
std::string EnableJsNoscript() {
  // The style hides tables, divs, spans and paragraphs in a browser without scripts, the meta
  // refresh leaves at once for the enablejs address, and the link carries the same address for a
  // person.
  return "<noscript><style>table,div,span,p{display:none}</style><meta "
         "content=\"0;url=/httpservice/retry/enablejs?sei=Xy1\" http-equiv=\"refresh\"><div "
         "style=\"display:block\">Please click <a href=\"/httpservice/retry/enablejs?sei=Xy1\">"
         "here</a> if you are not redirected within a few seconds.</div></noscript>";
}

// Unlike the NOSCRIPT alone, this page has no results column at all: only the redirecting script
// and a hidden help link follow it.
std::string NeedsJavaScriptPage() {
  return "<body>" + EnableJsNoscript() +
         "<script nonce=\"n1\">(function(){document.location.replace('/search?q=x')})();"
         "</script><div style=\"display:none\">If you're having trouble accessing Google Search, "
         "please <a href=\"/search?q=x&amp;emsg=SG_REL&amp;sei=Xy1\">click here</a>, or send "
         "<a href=\"https://support.google.com/websearch\">feedback</a>.</div></body>";
}

// A heading and text with a "Learn more" link, and no results column, so nothing here but the
// words can mark it.
std::string OutdatedBrowserPage() {
  return "<body><div class=\"main\"><div><img src=\"/images/branding/logo.png\" alt=\"Google\">"
         "</div><h1>Update your browser</h1><p>Your browser isn't supported anymore. To "
         "continue your search, upgrade to a recent version.</p><a "
         "href=\"https://support.google.com/websearch/answer/181196\">Learn more</a></div></body>";
}

// Google's consent page ("Before you continue"): its form posts the choice to Action.
std::string ConsentPage(const std::string& Action) {
  // Both forms post to Action, one to reject and one to accept, each with the hidden set_eom
  // field; the consent cases change only Action to show which hosts make a consent form.
  return "<body><div class=\"KxvlWc\"><h1>Before you continue to Google</h1><div>We use cookies "
         "and data to deliver and maintain Google services.</div><form action=\"" +
         Action +
         "\" method=\"POST\"><input type=\"hidden\" name=\"set_eom\" value=\"true\"><button "
         "aria-label=\"Reject all\">Reject all</button></form><form action=\"" +
         Action +
         "\" method=\"POST\"><input type=\"hidden\" name=\"set_eom\" value=\"false\"><button>"
         "Accept all</button></form></div></body>";
}

// The unusual-traffic check with what each of its marks is given as Marks.
std::string RobotCheckPage(const std::string& Marks) {
  // Marks go between the two rules above the unusual-traffic note; the cases put there a captcha
  // form, a reCAPTCHA frame or a g-recaptcha class.
  return "<body onload=\"e=document.getElementById('captcha');if(e){e.focus();}\"><div "
         "style=\"max-width:400px;\"><hr noshade=\"\" size=\"1\"><br>" +
         Marks +
         "<hr noshade=\"\" size=\"1\"><div style=\"font-size:13px;\"><b>About this page</b><br>"
         "Our systems have detected unusual traffic from your computer network.</div></div>"
         "</body>";
}

// Google's own error page.
std::string GoogleErrorPage(const std::string& Status) {
  // Status is the bold text before "That’s an error."; the case with "200." shows a bold number
  // only counts when it is an error status.
  return "<body><a href=\"//www.google.com/\"><span id=\"logo\" aria-label=\"Google\"></span></a>"
         "<p><b>" +
         Status +
         "</b> <ins>That’s an error.</ins></p><p>The requested URL was not found on this server. "
         "<ins>That’s all we know.</ins></p></body>";
}

// ---------------------------------------------------------------------------------------------
// Every results page that the organic recognition's tests build is a results page.

TEST(PageKind, EveryResultsPageShapeIsResults) {
  // Cases whose Expected list is empty are skipped, so only shapes that are meant to yield results
  // must read as Results.
  for (const resultpages::PageCase& Case : PageCases()) {
    if (Case.Expected.empty()) continue;
    // Names the failing shape in the message, since every shape runs inside one test.
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(PageKindOf(Case.Html, AtSearch), TPageKind::Results);
  }
}

// ---------------------------------------------------------------------------------------------
// Pages of each kind, and pages that only look like one.

struct KindCase : coretest::TNamedCase {
  // The body handed to PageKindOf as is, without any wrapping.
  std::string Html;
  // Status, host and path; most cases use AtSearch so the body alone decides.
  TPageNavigation Navigation;
  TPageKind Expected;
};

// Each entry is name, body, navigation and expected kind; the name becomes the test's name, so
// each name must be unique and made of letters only.
std::vector<KindCase> KindCases() {
  const std::string TwoResults = Body(Result(A) + Result(B));
  // The form that the robot check carries at /sorry; reused with a 429, a 403 and cut short, so
  // each case changes one thing around the same marks.
  const std::string Captcha =
      "<form id=\"captcha-form\" action=\"index\" method=\"post\"><script "
      "src=\"https://www.google.com/recaptcha/api.js\" async defer></script><div id=\"recaptcha\" "
      "class=\"g-recaptcha\" data-sitekey=\"k1\"></div><input type=\"hidden\" name=\"q\" "
      "value=\"EgS\"></form>";
  // The enablejs NOSCRIPT is put right before the main div of a two-result page, to show that this
  // NOSCRIPT on a page with results still reads as Results.
  const std::string Results2025 = [] {
    std::string Html = Body(Result(A) + Result(B));
    return Html.insert(Html.find("<div class=\"main\""), EnableJsNoscript());
  }();
  // The same NOSCRIPT before the main div of the English no-match page, which must still read as
  // NoMatch.
  const std::string NoMatch2025 = [] {
    std::string Html = EnglishNoMatch();
    return Html.insert(Html.find("<div class=\"main\""), EnableJsNoscript());
  }();
  return {
      // Results, whatever words they hold.
      {"ResultsPage", TwoResults, AtSearch, TPageKind::Results},
      {"ResultsPageInGerman",
       Body("<div id=\"result-stats\">Ungefähr 1.230 Ergebnisse (0,31 Sekunden)</div>" + Result(A) +
            Result(B)),
       AtSearch, TPageKind::Results},
      {"ResultsPageFromACountrysGoogle",
       TwoResults,
       {200, "www.google.de", "/search"},
       TPageKind::Results},
      {"NoMatchWordsInAResultsSnippetStayResults",
       Body(Result(A,
                   "<span>Your search - <em>x</em> - did not match any documents.</span><ul>"
                   "<li>Try different keywords.</li></ul>") +
            Result(B)),
       AtSearch, TPageKind::Results},
      {"ErrorPageMarksInAResultsSnippetStayResults",
       Body(Result(A, "<p><b>404.</b> <ins>That’s an error.</ins></p>") + Result(B)), AtSearch,
       TPageKind::Results},
      {"ShowingResultsForAnotherSearchIsResults",
       [] {
         // The two results go just after the opening tag of the rso list, so the no-match card
         // stays but the list below it is no longer empty.
         std::string Html = EnglishNoMatch();
         const std::string List = "<div id=\"rso\">";
         // Adding List.size() moves past the opening tag, so the results land inside the list, not
         // before it.
         return Html.insert(Html.find(List) + List.size(), Result(A) + Result(B));
       }(),
       AtSearch, TPageKind::Results},
      {"ResultsPageWithoutRecognisedResultsAndNoCardIsResults",
       Body("<div><span>Something new</span></div>"), AtSearch, TPageKind::Results},
      {"CardWithAQueryAndAListInsideTheResultsListIsNoNoMatch",
       Body("<div class=\"card-section\"><p>About <em>x</em></p><ul><li>One</li></ul></div>"),
       AtSearch, TPageKind::Results},
      {"QueryAndListInDifferentCardsAreNoNoMatch",
       [] {
         // The query sits in topstuff but the list is in a sibling div, so no single card holds
         // both, and the page stays Results.
         std::string Html = Body("");
         return Html.insert(Html.find("<div id=\"search\">"),
                            "<div id=\"topstuff\"><p>About <em>x</em></p></div><div><ul><li>One"
                            "</li></ul></div>");
       }(),
       AtSearch, TPageKind::Results},
      {"Results2025HoldTheEnableJsNoscript", Results2025, AtSearch, TPageKind::Results},

      // No match.
      {"NoMatchInEnglish", EnglishNoMatch(), AtSearch, TPageKind::NoMatch},
      {"NoMatchInGermanByItsCard", GermanNoMatch(), AtSearch, TPageKind::NoMatch},
      {"NoMatchInJapaneseByItsCard",
       NoMatchPage("", "qzxv wplk", " に一致する情報は見つかりませんでした。",
                   {"検索のヒント:", "キーワードに誤字・脱字がないか確認します。"}),
       AtSearch, TPageKind::NoMatch},
      {"NoMatchByItsEnglishWordsInAnotherCard",
       Body("<div class=\"v3jTId\"><div>Your search -  <b>qzxv</b>  - did not\nmatch any "
            "documents.</div></div>"),
       AtSearch, TPageKind::NoMatch},
      {"NoMatchOnAPhonesPageWithTheCardAboveTheList",
       "<body><div id=\"main\"><div id=\"center_col\"><div class=\"mnr-c\"><div "
       "class=\"card-section\"><p>Es wurden keine mit deiner Suchanfrage - <em>qzxv</em> - "
       "übereinstimmenden Dokumente gefunden.</p><div>Vorschläge:</div><ul><li>Andere "
       "Suchbegriffe</li></ul></div></div><div id=\"rso\"></div></div></div></body>",
       AtSearch, TPageKind::NoMatch},
      {"NoMatch2025WithTheEnableJsNoscript", NoMatch2025, AtSearch, TPageKind::NoMatch},

      // Consent.
      {"ConsentPageByItsHost",
       ConsentPage("https://consent.google.de/save"),
       {200, "consent.google.de", "/ml"},
       TPageKind::Consent},
      {"ConsentHostDecidesEvenWithoutItsForm",
       "<body><div>Loading</div></body>",
       {200, "CONSENT.google.com", "/"},
       TPageKind::Consent},
      {"ConsentFormOnGooglesOwnHost", ConsentPage("https://consent.google.com/save"), AtSearch,
       TPageKind::Consent},
      {"ConsentFormWithASchemeRelativeAddress", ConsentPage("//consent.google.fr/s"), AtSearch,
       TPageKind::Consent},
      {"ConsentDialogOverResultsStaysResults",
       [] {
         // The whole consent page goes inside a dialog just before the closing body tag of a
         // two-result page; with results present its form does not make the page Consent.
         std::string Html = Body(Result(A) + Result(B));
         return Html.insert(Html.find("</body>"),
                            "<div id=\"lb\"><div role=\"dialog\">" +
                                ConsentPage("https://consent.google.com/save") + "</div></div>");
       }(),
       AtSearch, TPageKind::Results},
      {"FormPostingToAHostBeneathTheConsentNameIsNoConsent",
       ConsentPage("https://consent.google.example.invalid/save"), AtSearch, TPageKind::Results},
      {"ConsentFormOfACountryWithATwoPartDomain", ConsentPage("https://consent.google.co.uk/save"),
       AtSearch, TPageKind::Consent},
      {"FormPostingToGoogleItselfIsNoConsent", ConsentPage("https://www.google.com/consent/save"),
       AtSearch, TPageKind::Results},

      // Robot check.
      {"RobotCheckAtSorry",
       RobotCheckPage(Captcha),
       {429, "www.google.com", "/sorry/index"},
       TPageKind::RobotCheck},
      {"SorryPathDecidesEvenWithoutItsMarks",
       "<body></body>",
       {200, "www.google.com", "/sorry/index"},
       TPageKind::RobotCheck},
      {"RobotCheckByItsCaptchaFormAtSearch",
       RobotCheckPage("<form id=\"captcha-form\" action=\"index\" method=\"post\"></form>"),
       AtSearch, TPageKind::RobotCheck},
      {"RobotCheckByReCaptchaFrame",
       RobotCheckPage("<div><iframe src=\"https://www.google.com/recaptcha/api2/anchor?k=1\">"
                      "</iframe></div>"),
       AtSearch, TPageKind::RobotCheck},
      {"RobotCheckByReCaptchaClass", RobotCheckPage("<div class=\"x g-recaptcha y\"></div>"),
       AtSearch, TPageKind::RobotCheck},
      {"RobotCheckWithAnErrorStatus",
       RobotCheckPage(Captcha),
       {403, "www.google.com", "/search"},
       TPageKind::RobotCheck},
      {"RecaptchaInAResultsAddressIsNoRobotCheck",
       Body(Result("https://www.google.com/recaptcha/about/") + Result(B)), AtSearch,
       TPageKind::Results},

      // The pages a person cannot answer.
      {"OutdatedBrowser", OutdatedBrowserPage(), AtSearch, TPageKind::OutdatedBrowser},
      {"OutdatedBrowserWithTheEnableJsNoscript",
       [] {
         std::string Html = OutdatedBrowserPage();
         // Six is the length of "<body>", so the NOSCRIPT becomes the first thing inside the body,
         // ahead of the outdated-browser heading.
         return Html.insert(6, EnableJsNoscript());
       }(),
       AtSearch, TPageKind::OutdatedBrowser},
      {"OutdatedBrowserWordsSplitByMarkupAndLines",
       "<body><div><h1>Update <span>your</span>\n  brow<!-- x -->ser</h1></div></body>", AtSearch,
       TPageKind::OutdatedBrowser},
      {"OutdatedWordsAboveAnEmptyResultsColumnAreNoOutdatedBrowser",
       Body("<div>Update your browser for the best experience</div>"), AtSearch,
       TPageKind::Results},
      {"NeedsJavaScript", NeedsJavaScriptPage(), AtSearch, TPageKind::NeedsJavaScript},
      {"NeedsJavaScriptByItsLinkAlone",
       "<body><div>Please click <a href=\"/httpservice/retry/enablejs?sei=1\">here</a>.</div>"
       "</body>",
       AtSearch, TPageKind::NeedsJavaScript},
      {"NeedsJavaScriptByItsRedirectAlone",
       "<body><noscript><meta content=\"0;url=/httpservice/retry/enablejs?sei=1\" "
       "http-equiv=\"refresh\"></noscript></body>",
       AtSearch, TPageKind::NeedsJavaScript},

      // Errors.
      {"HttpErrorStatus",
       "<body><div>Service unavailable</div></body>",
       {503, "www.google.com", "/search"},
       TPageKind::ErrorPage},
      {"HttpErrorStatusOfAResultsLookingPage",
       TwoResults,
       {500, "www.google.com", "/search"},
       TPageKind::ErrorPage},
      {"StatusBelow400IsNoError",
       EnglishNoMatch(),
       {399, "www.google.com", "/search"},
       TPageKind::NoMatch},
      {"GooglesErrorPageWithItsStatus",
       GoogleErrorPage("404."),
       {404, "www.google.com", "/x"},
       TPageKind::ErrorPage},
      {"GooglesErrorPageWithoutAStatus",
       GoogleErrorPage("400."),
       {0, "www.google.com", "/search"},
       TPageKind::ErrorPage},
      {"BoldNumberThatIsNoErrorStatus", GoogleErrorPage("200."), AtSearch, TPageKind::Results},

      // Broken markup, and markup that a browser does not read as markup.
      {"NoMatchCardAfterStrayEndTags",
       [] {
         // Stray end tags close nothing that is open; the card after them must still be found, so
         // the reading cannot stop on an unmatched closing tag.
         std::string Html = EnglishNoMatch();
         return Html.insert(Html.find("<div id=\"topstuff\">"), "</div></div></p></b></ul>");
       }(),
       AtSearch, TPageKind::NoMatch},
      {"RobotCheckCutShort", RobotCheckPage(Captcha).substr(0, 300), AtSearch,
       TPageKind::RobotCheck},
      {"UnclosedElementsBeforeTheNoMatchCard",
       [] {
         // Four elements left open before the card make the card their child; the German card must
         // still be found inside them.
         std::string Html = GermanNoMatch();
         return Html.insert(Html.find("<div id=\"topstuff\">"), "<b><p><span><em>");
       }(),
       AtSearch, TPageKind::NoMatch},
      {"MarksInsideScriptsAndStylesAreNotRead",
       Body("<script>var s='<form id=\"captcha-form\"></form>did not match any documents';"
            "</script><style>.g-recaptcha{}</style>"),
       AtSearch, TPageKind::Results},
      {"EmptyPage", "", AtSearch, TPageKind::Results},
  };
}

// The fixture only carries a KindCase as its parameter; every check is in the one test below.
class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, AreToldByStructureAndStatus) {
  // Each case is judged by its body and navigation alone, with no organic count passed in.
  EXPECT_EQ(PageKindOf(GetParam().Html, GetParam().Navigation), GetParam().Expected);
}

// The case table is built once when the suite is instantiated; each instance takes its case's
// name.
INSTANTIATE_TEST_SUITE_P(PageKind, Kinds, ::testing::ValuesIn(KindCases()),
                         [](const ::testing::TestParamInfo<KindCase>& Info) {
                           // gtest takes this string as the instance's name, so it must stay
                           // unique across the table.
                           return std::string(Info.param.Name);
                         });

// ---------------------------------------------------------------------------------------------
// The reader as the search run feeds it: the organic results are counted by another reader of
// the same parse.

TEST(PageKind, TheOrganicCountDecidesBetweenAMarkAndAResultsPage) {
  // The reader is fed by the parser's callbacks, each tag and each text as found, and is asked for
  // a kind only after the parse, with the organic count given apart.
  TPageKindReader Reader;
  TVornel Parser;
  Parser.OnFoundTag = [&Reader](TVornel&, const std::string& Tag) { Reader.Tag(Tag); };
  Parser.OnFoundText = [&Reader](TVornel&, const std::string& Text) { Reader.Text(Text); };
  // One body holding both a consent form and a no-match card, so the count and the status decide
  // between them.
  Parser.HTML().SetText(ConsentPage("https://consent.google.com/save") + EnglishNoMatch());
  Parser.Parse();
  // With no organic results the consent form decides, ahead of the no-match card that follows it.
  EXPECT_EQ(Reader.Kind(AtSearch, 0), TPageKind::Consent);
  // Three organic results make it a results page whatever marks the body holds.
  EXPECT_EQ(Reader.Kind(AtSearch, 3), TPageKind::Results);
  // A 404 status makes it an error page even with three organic results, so the status is weighed
  // before the count.
  EXPECT_EQ(Reader.Kind({404, "www.google.com", "/search"}, 3), TPageKind::ErrorPage);
}

TEST(PageKind, ArbitraryInputNeverBreaksIt) {
  // Each piece is a mark one rule looks for or a character that markup reading depends on: lone
  // angle brackets, a quote, a newline, comment openers and closers, and a NUL byte.
  const std::vector<std::string> Pieces = {"<div id=\"topstuff\">",
                                           "<div class=\"card-section\">",
                                           "<div id=\"rso\">",
                                           "</div>",
                                           "<p>",
                                           "</p>",
                                           "<em>",
                                           "<li>",
                                           "<b>",
                                           "</b>",
                                           "404.",
                                           "<ins>",
                                           "<script>",
                                           "</script>",
                                           "<form action=\"//consent.google.com/s\">",
                                           "<a href=\"/httpservice/retry/enablejs\">",
                                           "<",
                                           ">",
                                           "\"",
                                           "\n",
                                           "<!--",
                                           "-->",
                                           "did not match any documents",
                                           std::string(1, '\0')};
  // Each generated input from these pieces must be classified without the call failing.
  for (const std::string& Input : resultpages::ArbitraryPages(Pieces, 20261217)) {
    const TPageKind Kind = PageKindOf(Input, AtSearch);
    // The kind must be no higher than ErrorPage, the last of the seven names PrintTo knows.
    EXPECT_LE(static_cast<int>(Kind), static_cast<int>(TPageKind::ErrorPage));
  }
}

}  // namespace
