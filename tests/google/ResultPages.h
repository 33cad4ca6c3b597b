#pragma once

// Small result pages built the way the browser engine writes the bodies of real result pages,
// for the tests of what Google's pages hold: the result, ad, sitelink, carousel, video, map and
// question blocks of the pages of 2018, 2019 to 2023 and 2025, results indented beneath a site's
// first or wrapped in a second block, what stands beside the main column, and phones' pages;
// and, for each whole page, its organic results in order. Each result built here is titled
// TitleFor(its address), so that a title given for the wrong result shows.

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "search/OrganicResult.h"
#include "tests/support/CoreTestSupport.h"

inline void PrintTo(const TOrganicResult& Result, std::ostream* Out) {
  *Out << "{" << Result.Link << ", \"" << Result.Title << "\", link " << Result.LinkOrdinal << "}";
}

namespace resultpages {

using Links = std::vector<std::string>;
using Results = std::vector<TOrganicResult>;

// The title of the result for Address in the pages built here, as markup and as shown.
inline std::string TitleFor(const std::string& Address) { return "About " + Address; }

// The results for Organic, each with the title built here.
inline Results Titled(const Links& Organic) {
  Results Titled;
  for (const std::string& Address : Organic) Titled.push_back({Address, TitleFor(Address)});
  return Titled;
}

// Found with the result at Index's title link being the Ordinal-th link to its address.
inline Results WithTitleLink(Results Found, size_t Index, int Ordinal) {
  Found.at(Index).LinkOrdinal = Ordinal;
  return Found;
}

// ---------------------------------------------------------------------------------------------
// Pieces of pages.

// The body around the main column, with the column's usual containers.
inline std::string Body(const std::string& Column, const std::string& Side = "") {
  return "<body class=\"srp\" id=\"gsr\"><div class=\"main\" id=\"main\"><div id=\"rcnt\">"
         "<div id=\"center_col\"><div id=\"search\"><h1>Search Results</h1><div id=\"rso\">" +
         Column + "</div></div></div>" + Side + "</div></div></body>";
}

// A result of the pages since 2019: the A holds the H3 (Title, its markup) and the address line;
// the snippet and what else belongs to the result (Below) follow it.
inline std::string TitledResult(const std::string& Address, const std::string& Title,
                                const std::string& Below = "") {
  return "<div class=\"MjjYud\"><div class=\"g Ww4FFb\" lang=\"en\" data-hveid=\"CAQQAA\">"
         "<div class=\"kvH3mc\"><div class=\"yuRUbf\"><a href=\"" +
         Address + "\" data-ved=\"2ahUKEw\" ping=\"/url?sa=t&amp;source=web&amp;url=" + Address +
         "\"><br><h3 class=\"LC20lb MBeuO\">" + Title +
         "</h3><div class=\"TbwUpd\"><span "
         "class=\"H9lube\"><img class=\"XNo5Ab\" src=\"data:image/png;base64,iVBO\" alt=\"\">"
         "</span><cite class=\"qLRx3b\" role=\"text\">" +
         Address +
         "</cite></div></a><div role=\"button\" tabindex=\"0\" aria-label=\"About this result\">"
         "<svg viewBox=\"0 0 24 24\"><path d=\"M12 8c1.1 0 2-.9 2-2\"></path></svg></div></div>"
         "<div class=\"VwiC3b\" style=\"-webkit-line-clamp:2\"><span>A snippet with <em>words"
         "</em> &amp; more.</span></div>" +
         Below + "</div></div></div>";
}

inline std::string Result(const std::string& Address, const std::string& Below = "") {
  return TitledResult(Address, TitleFor(Address), Below);
}

// A result of 2018: the H3 holds the A; the address line with its action menu (a cached copy, a
// further search) and a translation link, then the snippet and Below.
inline std::string Result2018(const std::string& Address, const std::string& Below = "") {
  return "<div class=\"g\"><!--m--><div data-hveid=\"136\"><div class=\"rc\"><h3 class=\"r\">"
         "<a href=\"" +
         Address + "\" ping=\"/url?sa=t&amp;url=" + Address + "\">" + TitleFor(Address) +
         "</a></h3><div class=\"s\"><div><div class=\"f hJND5c\"><cite class=\"iUh30\">" + Address +
         "</cite><div class=\"action-menu ab_ctl\"><a class=\"GHDvEf ab_button\" href=\"#\" "
         "aria-label=\"Détails du résultat\" aria-expanded=\"false\" aria-haspopup=\"true\" "
         "role=\"button\"><span class=\"mn-dwn-arw\"></span></a><div class=\"action-menu-panel\" "
         "role=\"menu\" tabindex=\"-1\"><ol><li role=\"menuitem\"><a class=\"fl\" "
         "href=\"http://webcache.googleusercontent.com/search?q=cache:x:" +
         Address +
         "\">En&nbsp;cache</a></li><li role=\"menuitem\"><a class=\"fl\" "
         "href=\"/search?q=related:" +
         Address +
         "&amp;tbo=1\">Pages similaires</a></li></ol></div></div><a class=\"fl\" "
         "href=\"https://translate.google.co.uk/translate?hl=fr&amp;u=" +
         Address + "\">Traduire cette page</a></div><span class=\"st\">A snippet.</span>" + Below +
         "</div></div></div></div><!--n--></div>";
}

// A text ad of 2018: a hidden link to the ad's click address and the advertiser's address, both
// inside the H3, the visible one with the ad click handler.
inline std::string Ad2018(const std::string& Address) {
  return "<li class=\"ads-ad\" data-hveid=\"48\"><div class=\"ad_cclk\"><h3><a "
         "style=\"display:none\" href=\"/aclk?sa=l&amp;ai=DChcSEw&amp;sig=AOD64&amp;adurl=\" "
         "id=\"n1s0p1c0\"></a><a class=\"V0MxL\" href=\"" +
         Address +
         "\" id=\"vn1s0p1c0\" onmousedown=\"return google.arwt(this)\" "
         "ontouchstart=\"return google.arwt(this)\" data-preconnect-urls=\"" +
         Address +
         "\">An ad‎</a></h3></div><div class=\"ads-visurl\"><span class=\"Z98Wse\">Annonce</span>"
         "<cite>" +
         Address + "</cite></div><div class=\"ellip ads-creative\">Call now!</div></li>";
}

// A question of a "People also ask" box: the question is an expander that names the part where
// its answer goes; Answer is what that part holds (empty until the question is opened).
inline std::string Question(const std::string& Id, const std::string& Answer) {
  return "<div jsname=\"yEVEwb\"><div class=\"related-question-pair\" data-q=\"Why?\"><div "
         "jsname=\"YrZdPb\"><div><div role=\"button\" tabindex=\"0\" aria-controls=\"" +
         Id + "\" aria-expanded=\"" + (Answer.empty() ? "false" : "true") +
         "\"><div><span>Why?</span></div></div></div><div jsname=\"NRdf4c\" id=\"" + Id + "\">" +
         Answer + "</div></div></div></div>";
}

// The answer of a question or of a featured snippet: the answer's text, then its source built
// exactly like a result.
inline std::string Answer(const std::string& Source) {
  return "<div class=\"wDYxhc\" data-md=\"61\"><div class=\"LGOjhe\"><span class=\"hgKElc\">The "
         "answer.</span></div></div><div class=\"g\"><div class=\"tF2Cxc\"><div "
         "class=\"yuRUbf\"><a href=\"" +
         Source + "\"><br><h3 class=\"LC20lb\">" + TitleFor(Source) + "</h3></a></div></div></div>";
}

// A question box of the pages of 2019 to 2021 as a block among the results: every answer written
// out, hidden by the service's style sheet, and no expander marks.
inline std::string QuestionBoxWithoutMarks(const Links& Sources) {
  std::string Box =
      "<div class=\"MjjYud\"><div class=\"AuVD\"><div role=\"heading\" aria-level=\"2\">People "
      "also ask</div><div class=\"cUnQKe\"><div>";
  for (const std::string& Source : Sources)
    Box +=
        "<div class=\"related-question-pair\"><g-accordion-expander><div class=\"cbphWd\" "
        "role=\"button\"><div>Why?</div></div><div class=\"gy6Qzb kno-ahide\"><div><div>" +
        Answer(Source) + "</div></div></div></g-accordion-expander></div>";
  return Box + "</div></div></div></div>";
}

// A featured snippet: the answer in a block of its own, its source built like a result.
inline std::string FeaturedSnippet(const std::string& Source) {
  return "<div class=\"MjjYud\"><div class=\"g mnr-c g-blk\"><div class=\"kp-blk\"><div "
         "class=\"xpdopen\"><div class=\"ifM9O\"><div>" +
         Answer(Source) + "</div></div></div></div></div></div>";
}

// ---------------------------------------------------------------------------------------------
// Whole pages of each kind.

struct PageCase : coretest::TNamedCase {
  std::string Html;
  Results Expected;
};

// A page of 2023: an inline sitelink of the third result and the knowledge panel's link repeat
// the fourth result's address; the main column is marked aria-hidden while a dialog is open.
inline std::string Page2023() {
  const std::string Column =
      Result(
          "https://www.imdb.com/title/tt0133093/",
          "<div class=\"HiHjCd\">‎<a href=\"https://www.imdb.com/title/tt0133093/fullcredits\">"
          "Full Cast &amp; Crew</a> · ‎<a href=\"https://m.imdb.com/title/tt0133093/trivia/"
          "?ref_=ttnw_ql_3\">Trivia</a></div>") +
      Result("https://www.imdb.com/title/tt10838180/") +
      Result("https://en.wikipedia.org/wiki/The_Matrix",
             "<div class=\"HiHjCd\"><a href=\"https://en.wikipedia.org/wiki/"
             "The_Matrix_(franchise)\">The Matrix (franchise)</a> · <a "
             "href=\"http://en.wikipedia.org/wiki/The_Wachowskis\">The Wachowskis</a></div>") +
      Result("https://en.wikipedia.org/wiki/The_Matrix_(franchise)");
  const std::string Panel =
      "<div id=\"rhs\" role=\"complementary\"><h2 data-attrid=\"title\">The Matrix</h2><div "
      "role=\"heading\" aria-level=\"2\">About</div><h3 class=\"bNg8Rb\">Description</h3><span>A "
      "film series.</span><a href=\"https://en.wikipedia.org/wiki/The_Matrix_(franchise)\">"
      "Wikipedia</a></div>";
  std::string Html = Body(Column, Panel);
  Html.replace(Html.find("id=\"main\""), 9, "id=\"main\" aria-hidden=\"true\"");
  return Html;
}

// A page of 2018 in French: text ads above and below the results (the lower ones with the ad's
// click address in both links), a map block whose entries link to web sites, and results of
// both schemes with inline sitelinks.
inline std::string Page2018() {
  const std::string TopAds =
      "<div id=\"tvcap\"><div class=\"C4eCVc c\" id=\"tads\" aria-label=\"Annonces\" "
      "role=\"region\"><h2 class=\"hd\">Annonces</h2><ol>" +
      Ad2018("https://www.plumber.direct/") +
      Ad2018("http://www.thelocalplumbers.co.uk/thomsonlocal/plumbing") + "</ol></div></div>";
  const std::string MapBlock =
      "<div class=\"g\"><div class=\"AEprdc\"><div role=\"heading\" aria-level=\"2\">Plombiers"
      "</div><div class=\"VkpGBb\"><a class=\"yYlJEf L48Cpd\" href=\"https://www.my-plumber.co"
      ".uk/\">Site Web</a><a href=\"/search?q=plumber+london&amp;tbm=lcl\"><div "
      "class=\"dbg0pd\" aria-level=\"3\" role=\"heading\">My Plumber</div><span>London · +44 20"
      "</span></a></div><div class=\"VkpGBb\"><a class=\"yYlJEf L48Cpd\" "
      "href=\"http://www.aspect.co.uk/\">Site Web</a><a href=\"/search?q=aspect&amp;tbm=lcl\">"
      "<div class=\"dbg0pd\" aria-level=\"3\" role=\"heading\">Aspect</div></a></div></div></div>";
  const std::string Organic =
      "<div class=\"bkWMgd\"><div class=\"srg\">" +
      Result2018("http://www.pimlicoplumbers.com/",
                 "<div class=\"osl\">‎<a class=\"fl\" href=\"http://www.pimlicoplumbers.com/"
                 "services/plumbing\">Plumbing</a></div>") +
      Result2018("https://www.plumbforcedirect.co.uk/") +
      Result2018("https://www.my-plumber.co.uk/") + "</div></div>";
  const std::string BottomAds =
      "<div id=\"bottomads\"><div class=\"C4eCVc c\" id=\"tadsb\" aria-label=\"Annonces\" "
      "role=\"region\"><ol><li class=\"ads-ad\"><div class=\"ad_cclk\"><h3><a "
      "style=\"display:none\" href=\"/aclk?sa=l&amp;ai=DCh\"></a><a class=\"V0MxL\" "
      "href=\"/aclk?sa=l&amp;ai=DCh&amp;adurl=\" onmousedown=\"return google.arwt(this)\">Post a "
      "task</a></h3></div></li>" +
      Ad2018("http://www.central-london-plumbers.co.uk/") + "</ol></div></div>";
  return "<body id=\"gsr\"><div id=\"main\"><div id=\"cnt\"><div id=\"rcnt\"><div "
         "id=\"center_col\">" +
         TopAds + "<div id=\"res\"><div id=\"search\"><div id=\"ires\"><div id=\"rso\">" +
         MapBlock + Organic + "</div></div></div></div>" + BottomAds +
         "</div></div></div></div></body>";
}

// A page of 2025: each result wrapped in a span, its address given twice in a row (the heading's
// link and a translation link), PDF results, a question box with nothing opened and a link to
// more searches of the service written as an absolute address.
inline std::string Page2025() {
  auto Result2025 = [](const std::string& Address, bool Pdf) {
    return "<div class=\"A6K0A\" data-rpos=\"53\"><div jsname=\"xQjRM\"><div><div "
           "class=\"wHYlTd\" lang=\"en\"><div class=\"N54PNb\"><div class=\"kb0PBd\"><div "
           "class=\"yuRUbf\"><div class=\"b8lM7\"><span jscontroller=\"msmzHf\" "
           "class=\"V9tjod\"><a jsname=\"UWckNb\" class=\"zReHs\" href=\"" +
           Address + "\"><h3 class=\"LC20lb MBeuO DKV0Md\">" + TitleFor(Address) +
           "</h3><br><div class=\"notranslate\">"
           "<cite role=\"text\">" +
           Address + "</cite></div></a></span><div class=\"B6fmyf\"><cite>" + Address +
           "</cite><div class=\"eFM0qc\">" +
           (Pdf ? std::string("<div class=\"ZGwO7\"><span>PDF</span></div>")
                : "<span> · </span><a class=\"fl\" href=\"" + Address +
                      "\" hreftranslate=\"ja\"><span>このページを訳す</span></a>") +
           "</div></div></div></div></div><div class=\"kb0PBd\"><div class=\"VwiC3b\">A "
           "snippet.</div><div role=\"list\"><a class=\"dM1Yyd\" role=\"listitem\" "
           "href=\"https://en.wikipedia.org/wiki/Field_(physics)\">Field</a></div></div></div>"
           "</div></div></div></div>";
  };
  const std::string Questions =
      "<div class=\"cUnQKe\" data-initq=\"quantum field theory\"><div class=\"LQCGqc\">" +
      Question("_6h8zaJTZ_61", "") + Question("_6h8zaJTZ_70", "") + "</div></div>";
  const std::string MoreSearches =
      "<div class=\"bQwQK\"><a class=\"jRKCUd\" href=\"https://www.google.com/search?"
      "sca_esv=c2e9&amp;udm=7&amp;q=quantum+field+theory\"><h3 class=\"RVQdVd\">もっと見る</h3>"
      "</a></div>";
  return Body(Result2025("https://en.wikipedia.org/wiki/Quantum_field_theory", false) +
              Result2025("https://plato.stanford.edu/entries/quantum-field-theory/", false) +
              Questions + Result2025("https://web.physics.ucsb.edu/~mark/ms-qft-DRAFT.pdf", true) +
              MoreSearches + Result2025("https://www.damtp.cam.ac.uk/user/tong/qft/qft.pdf", true));
}

// Further results of a site indented beneath its first result, as a list of items inside the
// first result's block.
inline std::string IndentedList(const Links& Further) {
  std::string List = "<div class=\"d4rhi\"><ul class=\"FxLDp\">";
  for (const std::string& Address : Further)
    List +=
        "<li class=\"MYVUIe\"><div class=\"XN9cAe\"><div>" + Result(Address) + "</div></div></li>";
  return List + "</ul></div>";
}

// A result that the page wraps in a second block of the same kind.
inline std::string Wrapped(const std::string& Inner) {
  return "<div class=\"hlcw0c\"><div class=\"g\"><div>" + Inner + "</div></div></div>";
}

// The sitelinks of 2019: a table of the site's sections beneath its result, each section's
// title an H3 holding its link, hardly deeper than the results' titles.
inline std::string SitelinksTable(const Links& Sections) {
  std::string Table = "<table class=\"nrgt\"><tbody><tr class=\"mslg\">";
  for (const std::string& Address : Sections)
    Table += "<td><h3 class=\"r\"><a class=\"l\" href=\"" + Address +
             "\">A section</a></h3><div class=\"st\">About it.</div></td>";
  return Table + "</tr></tbody></table>";
}

// A carousel of posts among the results: its title (the account's address, an H3 holding its
// link or a link holding its H3) above cards whose titles are role="heading" elements.
inline std::string Carousel(const std::string& Account, bool TitleHoldsLink) {
  const std::string Title = TitleHoldsLink ? "<h3 class=\"r\"><g-link><a href=\"" + Account +
                                                 "\">An account · Posts</a>"
                                                 "</g-link></h3>"
                                           : "<g-link><a href=\"" + Account +
                                                 "\"><h3>An account · Posts</h3></a></g-link>";
  std::string Cards;
  for (const char* Post : {"1", "2", "3"})
    Cards += std::string("<g-inner-card><div role=\"heading\" aria-level=\"3\">A post <a href=\"") +
             Account + "/status/" + Post + "/photo/1\">pic</a></div><div><a href=\"" + Account +
             "/status/" + Post + "\">2 hours ago</a></div></g-inner-card>";
  return "<div class=\"g\"><g-section-with-header><div>" + Title + "<cite>" + Account +
         "</cite></div><div><g-scrolling-carousel><div>" + Cards +
         "</div></g-scrolling-carousel></div></g-section-with-header></div>";
}

// A result of a phone's page: its title is no H3 but an element with role="heading" inside its
// link (Title, its markup); Nested wraps the title's text once more (2023) or not (2018 to 2021).
inline std::string PhoneResult(const std::string& Address, bool Nested, const std::string& Title) {
  const std::string Heading =
      "<div class=\"oewGkc\" role=\"heading\" aria-level=\"3\">" +
      (Nested ? "<div class=\"A9xod\" role=\"link\">" + Title + "</div>" : Title) + "</div>";
  return "<div class=\"MjjYud\"><div class=\"mnr-c\"><div class=\"Ww4FFb\"><div class=\"P8ujBc\">"
         "<a class=\"cz3goc\" href=\"" +
         Address + "\" role=\"presentation\">" +
         (Nested ? "<div class=\"y0NFKc\">" + Heading + "</div>" : Heading) + "<span>" + Address +
         "</span></a></div><div class=\"VwiC3b\">A snippet.</div></div></div></div>";
}

// A phone's page of 2021 to 2023: a text ad above and below the results, a knowledge panel and
// a local block whose titles are role="heading" elements without a result link, a carousel of
// news cards (role="heading" titles inside absolute links) and a question box between them, and
// the link to more results, an H3.
inline std::string PhonePage(const Links& Organic, bool Nested) {
  const auto Ad = [](const std::string& Address) {
    return "<div class=\"uEierd\"><div class=\"mnr-c\"><a class=\"C8nzq\" href=\"" + Address +
           "\"><div role=\"heading\" aria-level=\"3\">An ad</div></a></div></div>";
  };
  const std::string Panel =
      "<div class=\"MjjYud\"><div class=\"kp-wholepage\"><div><div role=\"heading\" "
      "aria-level=\"2\">A film</div><div role=\"tablist\"><a href=\"/search?q=film+cast\">"
      "<div role=\"heading\">Cast</div></a></div><div class=\"kno-rdesc\"><h3>Description</h3>"
      "<span>A film.</span><a href=\"https://en.m.wikipedia.org/wiki/Film\">Wikipedia</a></div>"
      "</div></div></div>";
  const std::string Local =
      "<div class=\"MjjYud\"><div><div role=\"heading\">Places</div><div><div><div><a "
      "href=\"/search?q=a+place&amp;ludocid=1\"><div role=\"heading\">A place</div></a></div>"
      "</div></div></div></div>";
  std::string News =
      "<div class=\"MjjYud\"><div><div role=\"heading\">Top stories</div><div><div>"
      "<g-scrolling-carousel><div role=\"list\">";
  for (const char* Story : {"https://news.example/1", "https://news.example/2"})
    News += std::string("<div role=\"listitem\"><div><div><a href=\"") + Story +
            "\"><div><div><div role=\"heading\">A story</div></div></div></a></div></div></div>";
  News += "</div></g-scrolling-carousel></div></div></div></div>";
  std::string Column = Panel;
  for (size_t Place = 0; Place < Organic.size(); ++Place) {
    Column += PhoneResult(Organic[Place], Nested, TitleFor(Organic[Place]));
    if (Place == 0) Column += Local + Question("_Qp1", "") + News;
  }
  return "<body><div class=\"main\" id=\"main\"><div id=\"cnt\"><div id=\"center_col\"><div "
         "id=\"taw\"><div id=\"tvcap\"><div id=\"tads\" role=\"region\">" +
         Ad("https://ad.example/") + "</div></div></div><div><div id=\"rso\">" + Column +
         "</div></div><div id=\"tadsb\" role=\"region\">" + Ad("https://bottom-ad.example/") +
         "</div><div id=\"botstuff\"><div><a href=\"/search?q=x&amp;start=10\"><h3>More results"
         "</h3></a></div></div></div></div></div></body>";
}

// A phone's text ad: its title a role="heading" element inside its link, as a result's.
inline std::string PhoneAd(const std::string& Address) {
  return "<div class=\"uEierd\"><div class=\"mnr-c\"><div class=\"d5oMvf\"><a class=\"C8nzq\" "
         "href=\"" +
         Address + "\"><div role=\"heading\" aria-level=\"3\">An ad</div></a></div></div></div>";
}

// A phone's page of 2018: the ads a list in the ad block (one through the click address on
// Google's host, one through the relative one, one straight to the advertiser's site), a local
// pack whose places are role="heading" titles inside links to further searches, the results of
// the list at two depths (two wrappers more or fewer around the link), a text ad below, and the
// link to more results, an H3 without a link.
inline std::string PhonePage2018(const Links& Organic) {
  const auto Listed = [](const std::string& Address) {
    return "<li class=\"ads-fr\"><div><div class=\"O9g5cc\"><div class=\"d5oMvf\"><a "
           "class=\"C8nzq\" href=\"" +
           Address +
           "\"><div class=\"cfxYMc\" role=\"heading\" aria-level=\"3\">Appelez le 02 99</div>"
           "</a></div><div>Une annonce.</div></div></div></li>";
  };
  std::string Places;
  for (const char* Place : {"1", "2", "3"})
    Places += std::string(
                  "<div class=\"BEARy\"><div class=\"dBGFtb\" role=\"link\"><a class="
                  "\"rllt__text\" href=\"/search?q=plombier&amp;ludocid=") +
              Place +
              "\"><div class=\"rllt__details\"><div role=\"heading\" aria-level=\"3\">Un "
              "plombier</div><div>Nantes</div></div></a></div></div>";
  const std::string Local =
      "<div><div class=\"fp-w\"><div class=\"QMle0e\"><span role=\"heading\" aria-level=\"2\">"
      "Plombier</span></div><div class=\"DFuDod\"><div class=\"pgq0Yb\">" +
      Places + "</div></div></div></div>";
  std::string Column;
  for (size_t Place = 0; Place < Organic.size(); ++Place) {
    const std::string Heading = "<a class=\"C8nzq\" href=\"" + Organic[Place] +
                                "\"><div class=\"MUxGbd\" role=\"heading\" aria-level=\"3\">" +
                                TitleFor(Organic[Place]) + "</div><div>" + Organic[Place] +
                                "</div></a>";
    Column += "<div><div class=\"O9g5cc\">" +
              (Place % 2 ? "<div>" + Heading + "</div>"
                         : "<div class=\"U3THc\"><div><div>" + Heading + "</div></div></div>") +
              "<div class=\"MUxGbd\">Un extrait.</div></div></div>";
  }
  return "<body><div id=\"cnt\"><div id=\"center_col\"><div class=\"main\" id=\"main\"><div "
         "id=\"taw\"><div><div id=\"tvcap\"><div id=\"tads\" role=\"region\"><ol>" +
         Listed("https://www.google.fr/aclk?sa=L&amp;ai=DCh&amp;sig=AOD") +
         Listed("/aclk?sa=l&amp;ai=DCi&amp;ae=1") + Listed("http://plombier-annonce.example/") +
         "</ol></div></div></div></div><div><div id=\"ires\"><div id=\"rso\">" + Local +
         "<div class=\"srg\">" + Column +
         "</div></div></div></div><div id=\"tadsb\" role=\"region\"><ol>" +
         Listed("http://autre-annonce.example/") +
         "</ol></div><div id=\"extrares\"><div id=\"botstuff\"><div><div><h3>Plus de "
         "résultats</h3></div></div></div></div></div></div></div></body>";
}

// A phone's page of 2021: a text ad with sitelinks (click addresses) beside its link, a hotel
// pack of priced pins (buttons, no headings), and the results at three depths: the first two
// each in a second card, most wrapped twice around their link, one not at all.
inline std::string PhonePage2021(const Links& Organic) {
  const auto Titled = [](const std::string& Address, const std::string& Title) {
    return "<div class=\"d5oMvf\"><a class=\"C8nzq\" href=\"" + Address +
           "\"><div class=\"PpBGzd\" role=\"heading\" aria-level=\"3\">" + Title + "</div><span>" +
           Address + "</span></a></div>";
  };
  const std::string Ad =
      "<div class=\"uEierd\"><div class=\"U3THc\"><div class=\"jGGQ5e\"><div><div "
      "class=\"mnr-c\">" +
      Titled("https://hotel-ad.example/", "A hotel") +
      "</div></div></div><div class=\"Lgnr0e\"><div class=\"MUxGbd\"><a href=\"https://"
      "www.googleadservices.com/pagead/aclk?sa=L&amp;ai=a\">Suites</a></div><div "
      "class=\"MUxGbd\"><a href=\"https://www.googleadservices.com/pagead/aclk?sa=L&amp;ai=b\">"
      "Offers</a></div></div></div></div>";
  std::string Pins;
  for (const char* Price : {"$121", "$60", "$88"})
    Pins += std::string("<div><div role=\"button\" style=\"position:absolute\"><div>") + Price +
            "</div></div></div>";
  const std::string Hotels =
      "<div><div><div class=\"HOslld\"><div><span>Top Hotels | London, UK</span></div><div "
      "class=\"sPLMud\"><div role=\"button\">" +
      Pins + "</div></div></div></div></div>";
  std::string Column = Hotels;
  for (size_t Place = 0; Place < Organic.size(); ++Place) {
    const std::string Heading = Titled(Organic[Place], TitleFor(Organic[Place]));
    const std::string Card =
        Place < 2 ? "<div>" + ("<div class=\"mnr-c\">" + Heading + "</div>") + "</div>"
        : Place + 1 == Organic.size()
            ? Heading
            : "<div class=\"U3THc\"><div class=\"jGGQ5e\">" + Heading + "</div></div>";
    Column += "<div><div class=\"mnr-c\">" + Card + "<div>A snippet.</div></div></div>";
  }
  return "<body><div id=\"main\"><div id=\"cnt\"><div id=\"center_col\"><div id=\"taw\"><div>"
         "<div id=\"tvcap\"><div id=\"tads\" role=\"region\">" +
         Ad + "</div></div></div></div><div><h1>Search Results</h1><div id=\"rso\">" + Column +
         "</div></div></div></div></div></body>";
}

// A phone's page of 2023 whose results all stand inside a knowledge panel's container, in its
// first tab: the panel's own headings (no link), sections titled by role="heading" elements
// without a link, a video list whose titles stand beside their links, a carousel of videos
// whose titles lie inside their links between two results (nested deeper than the results),
// and the H3 of a button without an address.
inline std::string PhonePageInAPanel(const Links& Organic) {
  const auto Section = [](const std::string& Title) {
    return "<div class=\"JNkvid\"><div class=\"HnYYW\"><div class=\"SlP8xc\" role=\"heading\" "
           "aria-level=\"2\">" +
           Title + "</div></div></div>";
  };
  std::string Videos = Section("Trailers &amp; clips") + "<div class=\"uVMCKf\"><div>";
  for (const char* Video : {"v1", "v2", "v3"})
    Videos += std::string("<div class=\"RzdJxc\"><a href=\"https://www.youtube.com/watch?v=") +
              Video +
              "\"><div class=\"FCZPQb\"><div>2:20</div></div></a><div><div class=\"BycXVc\" "
              "role=\"heading\" aria-level=\"3\">A trailer</div><span>YouTube</span></div></div>";
  Videos += "</div></div>";
  std::string Clips = "<div><g-scrolling-carousel><div role=\"list\">";
  for (const char* Video : {"c1", "c2", "c3"})
    Clips +=
        std::string("<div role=\"listitem\"><div><div><div><div><a href=\"https://m.youtube.com/") +
        Video +
        "\"><div><div><div role=\"heading\" aria-level=\"3\">A clip</div></div></div>"
        "</a></div></div></div></div></div>";
  Clips += "</div></g-scrolling-carousel></div>";
  std::string Tab =
      "<div class=\"sATSHe\"><div><h3>Images</h3></div></div><div class=\"sATSHe\"><div><div "
      "class=\"kno-rdesc\"><h3>Description</h3><span>A film.</span></div></div></div>";
  for (size_t Place = 0; Place < Organic.size(); ++Place) {
    Tab += "<div class=\"sATSHe\"><div><div>" +
           PhoneResult(Organic[Place], true, TitleFor(Organic[Place])) + "</div></div></div>";
    if (Place == 0) Tab += "<div class=\"sATSHe\">" + Section("People also ask") + "</div>";
    if (Place == 1) Tab += "<div class=\"sATSHe\">" + Videos + "</div>";
    if (Place == 2) Tab += "<div class=\"sATSHe\">" + Clips + "</div>";
  }
  return "<body class=\"srp\"><div id=\"main\"><div id=\"cnt\"><div id=\"center_col\"><div><div "
         "id=\"rso\"><div class=\"MjjYud\"><div class=\"kp-wholepage\"><div><div><div "
         "class=\"PZPZlf\" role=\"heading\" aria-level=\"1\">The Matrix</div><div "
         "role=\"tablist\"><a href=\"/search?q=matrix+cast\"><span>Cast</span></a></div></div>"
         "<div role=\"tabpanel\" id=\"kp-wp-tab-cont-overview\"><div><div id=\"kp-wp-tab-"
         "overview\"><div class=\"TzHB6b\">" +
         Tab +
         "<div class=\"sATSHe\"><a class=\"VknLRd\" role=\"button\"><h3>Try again</h3></a></div>"
         "</div></div></div></div></div></div></div></div></div></div></div></body>";
}

// A phone's page of 2023 with a site's results grouped: a carousel of shopping ads and text ads
// in the ad block, news cards with role="heading" titles inside their links above the list
// (nested deeper than the results), a site's first results each in its own block inside one
// card (every other result in such a card alone), a block titled by an H3 of the role of a
// heading without a link, and a stores block of offers.
inline std::string PhonePageOfGroups(const std::string& Site, const Links& Organic) {
  std::string Shopping =
      "<div class=\"ptJHdc\"><div role=\"heading\">Sponsored</div><g-"
      "scrolling-carousel>";
  for (const char* Offer : {"1", "2"})
    Shopping += std::string("<a href=\"https://www.googleadservices.com/pagead/aclk?sa=L&amp;ai=") +
                Offer + "\"><div><span>A laptop</span><span>$999</span></div></a>";
  Shopping += "</g-scrolling-carousel></div>";
  std::string News =
      "<div class=\"MjjYud\"><div><div role=\"heading\">Top stories</div><div>"
      "<g-scrolling-carousel><div role=\"list\">";
  for (const char* Story : {"https://news.example/1", "https://news.example/2"})
    News += std::string("<div role=\"listitem\"><div><div><div><div><a href=\"") + Story +
            "\"><div><div><div role=\"heading\">A story</div></div></div></a></div></div></div>"
            "</div></div>";
  News += "</div></g-scrolling-carousel></div></div></div>";
  const auto InBlock = [](const std::string& Address) {
    return "<div class=\"xpd\">" + PhoneResult(Address, true, TitleFor(Address)) + "</div>";
  };
  const auto Card = [](const std::string& Blocks) {
    return "<div class=\"MjjYud\"><div><div class=\"Ww4FFb\">" + Blocks + "</div></div></div>";
  };
  const std::string Group = Card(InBlock(Site) + InBlock(Site + "2") + InBlock(Site + "3"));
  const std::string Considerations =
      "<div class=\"MjjYud\"><div class=\"XbtRGb\"><div><h3 role=\"heading\" "
      "aria-level=\"2\">Top considerations</h3></div><div>Weight. <a "
      "href=\"https://www.notebookcheck.example/review\">NotebookCheck</a></div></div></div>";
  std::string Stores = "<div class=\"MjjYud\"><div><div role=\"heading\">Stores</div>";
  for (const char* Store : {"https://shop.example/a", "https://shop.example/b"})
    Stores += std::string("<div><a href=\"") + Store +
              "\"><div><span>Shop</span></div><div><span>$999</span></div></a></div>";
  Stores += "</div></div>";
  std::string Column = News + Group + Considerations;
  for (size_t Place = 0; Place < Organic.size(); ++Place) {
    Column += Card(InBlock(Organic[Place]));
    if (Place == 0) Column += Stores;
  }
  return "<body class=\"srp\"><div id=\"main\"><div id=\"cnt\"><div id=\"center_col\"><div "
         "id=\"taw\"><div><div id=\"tvcap\"><div id=\"tads\" role=\"region\">" +
         Shopping + PhoneAd("https://www.dell.example/shop") +
         PhoneAd("https://www.amazon.example/s?k=laptop") +
         "</div></div></div></div><div><div id=\"rso\">" + Column +
         "</div></div></div></div></div></body>";
}

// A desktop's block of Count news cards, each titled by a role="heading" element inside its link.
inline std::string NewsCards(int Count) {
  std::string Cards =
      "<div class=\"MjjYud\"><g-section-with-header><div role=\"heading\" "
      "aria-level=\"2\">Top stories</div><g-scrolling-carousel>";
  for (int Card = 0; Card < Count; ++Card)
    Cards += "<g-inner-card><a href=\"https://news.example/" + std::to_string(Card) +
             "\"><div role=\"heading\" aria-level=\"3\">A story</div></a></g-inner-card>";
  return Cards + "</g-scrolling-carousel></g-section-with-header></div>";
}

inline std::vector<PageCase> PageCases() {
  const std::string A = "https://a.example/", B = "https://b.example/", C = "https://c.example/";
  return {
      {"Page2023ResultsHoldTheirHeadingAndRepeatedAddressesCountOnce", Page2023(),
       // The fourth result's own link follows the third's sitelink to its address.
       WithTitleLink(Titled({"https://www.imdb.com/title/tt0133093/",
                             "https://www.imdb.com/title/tt10838180/",
                             "https://en.wikipedia.org/wiki/The_Matrix",
                             "https://en.wikipedia.org/wiki/The_Matrix_(franchise)"}),
                     3, 2)},
      // The third result's own link follows the map block's link to its site.
      {"Page2018HeadingsHoldTheirLinksAmongTextAdsAndAMapBlock", Page2018(),
       WithTitleLink(
           Titled({"http://www.pimlicoplumbers.com/", "https://www.plumbforcedirect.co.uk/",
                   "https://www.my-plumber.co.uk/"}),
           2, 2)},
      {"Page2025AddressesTwiceInARowAndPdfResults", Page2025(),
       Titled({"https://en.wikipedia.org/wiki/Quantum_field_theory",
               "https://plato.stanford.edu/entries/quantum-field-theory/",
               "https://web.physics.ucsb.edu/~mark/ms-qft-DRAFT.pdf",
               "https://www.damtp.cam.ac.uk/user/tong/qft/qft.pdf"})},
      {"CardSitelinksUnderTheFirstResultAreNoResults",
       Body("<div class=\"g\"><div class=\"tF2Cxc\"><div class=\"yuRUbf\"><a "
            "href=\"https://www.google.com/\"><br><h3 class=\"LC20lb\">Google</h3></a></div><div "
            "class=\"IsZvec\">Search the world's information.</div><div><table class=\"jmjoTe\">"
            "<tbody><tr class=\"mslg\"><td><div class=\"usJj9c\"><h3 class=\"r\"><a class=\"l\" "
            "href=\"https://www.google.com/imghp\">Google Images</a></h3><div class=\"s\">Images"
            "</div></div></td><td><div class=\"usJj9c\"><h3 class=\"r\"><a class=\"l\" "
            "href=\"https://docs.google.com/\">Google Docs</a></h3></div></td></tr></tbody>"
            "</table></div></div></div>" +
            Result("https://www.google.com/search/howsearchworks/")),
       {{"https://www.google.com/", "Google"},
        {"https://www.google.com/search/howsearchworks/",
         TitleFor("https://www.google.com/search/howsearchworks/")}}},
      {"VideoAndNewsCardsWithRoleHeadingsAreNoResults",
       Body(Result(A) +
            "<div class=\"MjjYud\"><div class=\"XmmGVd\" aria-level=\"2\" role=\"heading\"><a "
            "role=\"link\" tabindex=\"0\">Trailers &amp; clips</a></div><g-scrolling-carousel>"
            "<div class=\"mLmaBd\"><a class=\"X5OiLe\" href=\"https://www.youtube.com/watch?v="
            "vKQi3bBA1y8\"><div class=\"sI5x9c\"><g-img><img src=\"data:image/png;base64,x\">"
            "</g-img></div><div class=\"WZIVy\" aria-level=\"3\" role=\"heading\">Trailer</div>"
            "</a></div></g-scrolling-carousel></div>" +
            "<div class=\"MjjYud\"><g-section-with-header><div role=\"heading\" "
            "aria-level=\"2\">Top stories</div><g-inner-card><a href=\"https://www.vox.com/2019/"
            "keanu\"><div role=\"heading\" aria-level=\"3\">From John Wick to The Matrix</div>"
            "</a></g-inner-card></g-section-with-header></div>" +
            Result(B)),
       Titled({A, B})},
      {"AnOpenedQuestionsAnswerIsNoResultEvenAboveTheResults",
       Body(Question("_Z99_57", Answer(C)) + Question("_Z99_64", "") + Result(A) + Result(B)),
       Titled({A, B})},
      {"QuestionBoxAnswersWithoutExpanderMarksAmongTheResultsAreNestedDeeper",
       Body(Result(A) + QuestionBoxWithoutMarks({C, "https://d.example/"}) + Result(B)),
       Titled({A, B})},
      {"SeveralAnswersAboveTheFirstResultAreABlockNotResults",
       Body(QuestionBoxWithoutMarks({C, "https://d.example/"}) + Result(A) + Result(B)),
       Titled({A, B})},
      {"AFeaturedSnippetsSourceAboveTheResultsIsTheFirstResultAndCountsOnce",
       Body(FeaturedSnippet(A) + QuestionBoxWithoutMarks({C}) + Result(A) + Result(B)),
       Titled({A, B})},
      {"ResultsAtSlightlyDifferentDepthsAllCount",
       Body(Result(A) + "<div class=\"hlcw0c\"><div>" + Result(B) + "</div></div>" + Result(C)),
       Titled({A, B, C})},
      {"ResultsFurtherDownInADeeperPartOfThePageCount",
       Body(Result(A) + Result(B) + "<div id=\"botstuff\"><div><div><div>" + Result(C) +
            Result("https://d.example/") + "</div></div></div></div>"),
       Titled({A, B, C, "https://d.example/"})},
      {"AnAddressUnderSeveralHeadingsCountsAtItsFirst", Body(Result(A) + Result(B) + Result(A)),
       Titled({A, B})},
      {"RecaptchaPageHasNoResults",
       "<body><div style=\"max-width:400px;\"><hr noshade size=\"1\" style=\"color:#ccc; "
       "background-color:#ccc;\"><br><form id=\"captcha-form\" action=\"index\" method=\"post\">"
       "<script src=\"https://www.google.com/recaptcha/api.js\" async defer></script><div "
       "id=\"recaptcha\" class=\"g-recaptcha\"></div><input type=\"hidden\" name=\"q\" "
       "value=\"EgS\"></form><hr noshade size=\"1\"><div id=\"infoDiv\">This page appears when "
       "Google automatically detects requests coming from your computer network.<a "
       "href=\"https://www.google.com/policies/terms/\">Terms of Service</a></div></div></body>",
       {}},
      {"IndentedResultsAsAListBeneathTheFirstEachCount",
       Body(Result(A, IndentedList({A + "2", A + "3"})) + Result(B) + Result(C)),
       Titled({A, A + "2", A + "3", B, C})},
      {"IndentedResultAsABlockNestedInTheFirstCounts",
       Body(Result(A) + Result(B, "<div><div><div>" + Result(B + "2") + "</div></div></div>") +
            Result(C)),
       Titled({A, B, B + "2", C})},
      {"TwoSitesWithIndentedResultsAtTheTopOfTheList",
       Body(Wrapped(Result(A, IndentedList({A + "2", A + "3"}))) +
            Result(B, IndentedList({B + "2"})) + Result(C) + Result("https://d.example/")),
       Titled({A, A + "2", A + "3", B, B + "2", C, "https://d.example/"})},
      {"IndentedResultsOfTheLastSiteCount",
       Body(Result(A) + Result(B) + Result(C, IndentedList({C + "2", C + "3"}))),
       Titled({A, B, C, C + "2", C + "3"})},
      {"SitelinksTableWithHeadingsHoldingTheirLinksAreNoResults",
       Body(Result(A, SitelinksTable({A + "docs", A + "news", A + "images"})) + Result(B) +
            Result(C)),
       Titled({A, B, C})},
      {"CarouselTitledByAHeadingThatHoldsItsLinkIsNoResult",
       Body(Result(A) + Carousel("https://social.example/a", true) + Result(B) + Result(C)),
       Titled({A, B, C})},
      {"CarouselTitledLikeAResultIsNoResult",
       Body(Result(A) + Carousel("https://social.example/a", false) + Result(B) + Result(C)),
       Titled({A, B, C})},
      {"AResultWrappedInASecondResultBlockCounts", Body(Result(A) + Wrapped(Result(B)) + Result(C)),
       Titled({A, B, C})},
      {"AWrappedResultFirstCounts", Body(Wrapped(Result(A)) + Result(B) + Result(C)),
       Titled({A, B, C})},
      {"AFeaturedSnippetBesideTheColumnIsTheFirstResult",
       Body(Result(A) + Result(B) + Result(C),
            "<div id=\"rhs\" role=\"complementary\"><div>" + FeaturedSnippet(B) + "</div></div>"),
       // The source's own link is the one beside the column, after the column's link to it.
       WithTitleLink(Titled({B, A, C}), 0, 2)},
      {"SeveralResultLinksOfAPanelBesideTheColumnAreNoResults",
       Body(Result(A) + Result(B),
            "<div id=\"rhs\" role=\"complementary\"><a href=\"https://x.example/\"><h3>x</h3></a>"
            "<a href=\"https://y.example/\"><h3>y</h3></a></div>"),
       Titled({A, B})},
      {"AShallowResultBesideTheColumnDoesNotHideTheList",
       Body(Result(A) + Result(B) + Result(C),
            "<div><a href=\"https://side.example/\"><h3>A snippet's source</h3></a></div>"),
       {{A, TitleFor(A)},
        {B, TitleFor(B)},
        {C, TitleFor(C)},
        {"https://side.example/", "A snippet's source"}}},
      {"PhonePageOf2023WithTitlesNestedInTheirLinks", PhonePage({A, B, C}, true),
       Titled({A, B, C})},
      {"PhonePageOf2018To2021WithTitlesInTheirLinks",
       PhonePage({A, B, C, "https://d.example/"}, false), Titled({A, B, C, "https://d.example/"})},
      {"PhonePageOf2018WithListedAdsALocalPackAndResultsAtTwoDepths",
       PhonePage2018({A, B, C, "https://d.example/"}), Titled({A, B, C, "https://d.example/"})},
      {"PhonePageOf2021WithAnAdsSitelinksAHotelPackAndResultsAtThreeDepths",
       PhonePage2021({A, B, C, "https://d.example/", "https://e.example/"}),
       Titled({A, B, C, "https://d.example/", "https://e.example/"})},
      {"PhonePageWithItsResultsInsideAKnowledgePanelsContainer",
       PhonePageInAPanel({A, B, C, "https://d.example/"}), Titled({A, B, C, "https://d.example/"})},
      {"PhonePageWithASitesResultsGroupedInOneCard", PhonePageOfGroups(A, {B, C}),
       Titled({A, A + "2", A + "3", B, C})},
      {"PhonePageWithAnH3TitledSourceAboveTheListKeepsItsPhoneTitles",
       [&] {
         std::string Html = PhonePage({A, B, C, "https://d.example/"}, true);
         return Html.insert(Html.find("<div id=\"rso\">") + 15,
                            "<div class=\"MjjYud\"><div class=\"mnr-c\"><div><a href=\"" +
                                std::string("https://source.example/\"><h3>") +
                                TitleFor("https://source.example/") +
                                "</h3></a></div><div>The answer.</div></div></div>");
       }(),
       Titled({"https://source.example/", A, B, C, "https://d.example/"})},
      // Eight card titles are no more than four times the two H3 titles: a desktop's page.
      {"CardTitlesBesideFewH3ResultsAreNoResults", Body(Result(A) + NewsCards(8) + Result(B)),
       Titled({A, B})},
      {"EmptyPage", "", {}},
  };
}

// ---------------------------------------------------------------------------------------------
// Pages of anything: 2000 of them, each of arbitrary bytes (every second one) or of Pieces in
// arbitrary order, up to 200 of either; the same for the same Seed on every run.
inline std::vector<std::string> ArbitraryPages(const std::vector<std::string>& Pieces,
                                               unsigned Seed) {
  std::mt19937 Random(Seed);
  std::vector<std::string> Pages;
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Input;
    const int Length = static_cast<int>(Random() % 200);
    for (int Item = 0; Item < Length; ++Item) {
      if (Round % 2) {
        Input += static_cast<char>(Random() % 256);
      } else {
        Input += Pieces[Random() % Pieces.size()];
      }
    }
    Pages.push_back(std::move(Input));
  }
  return Pages;
}

}  // namespace resultpages
