#pragma once

// The organic results of a Google result page, recognised by the structure of the page as the
// browser engine serialises it (document.body.outerHTML), not by the service's class names,
// which change from year to year. Depends only on the parser and the standard library.
//
// The rules, in the order they apply:
//  1. A result's title is an H3 element. Its link is the A element that holds it (the pages
//     since 2019), or else the first A element inside it with an address as in rule 2 (the
//     pages of 2018 and before). Of these two forms, the one fewer titles of a page use (if
//     fewer) marks the titles of other blocks there (a carousel's account, 2019). On a page
//     with more than four times as many elements with role="heading" inside a result link as
//     H3s with one (a phone's page, 2018 to 2023: none, or a stray H3), those elements are
//     titles too; on other pages they belong to ads, video, news and map blocks, and are not
//     looked at.
//  2. Its address must be an absolute http or https address. A redirect of the search service
//     ("/url?q=...", "/url?...&url=...") stands for its target. Further searches on the service
//     (google.TLD/search, /imgres, /scholar) and relative or script links make no result.
//  3. No ad: a heading is an ad when its link bears an ad click mark (the click address
//     "/aclk?" or the click handler google.arwt), when an A beside its link (a child of the same
//     parent) bears one, or when it lies in an ad block (an element with the id "tads", "tadsb"
//     or "bottomads", or with a data-text-ad attribute).
//  4. Nothing a person does not see among the results: no heading inside an element hidden by
//     style="display:none", a hidden attribute or a TEMPLATE; inside the part that an expander
//     shows and hides (the element that an earlier element with aria-expanded names in
//     aria-controls: the answers of a "People also ask" box); or inside SCRIPT, STYLE, NOSCRIPT
//     and the like. No heading inside a TABLE either: the sections of a site set out beneath its
//     result (sitelinks, each section's title an H3 holding its link).
//     aria-hidden="true" hides nothing here: the whole main column carries it while a dialog is
//     open over the page.
//  5. A heading's block is what holds it and neither the heading before nor the one after it
//     (the element below the innermost one they share). A title among the results whose block
//     holds two or more card titles after it (role="heading") is a carousel's (posts, stories,
//     videos), on a page other than a phone's: no result.
//  6. Results form a list: a heading nested at least three elements deeper than a result
//     before it and one after it belongs to a block inside the list. It is a result indented
//     beneath the list's result before it when it lies in that result's block (one to six
//     further results of the same site, as a list of items or a block nested in the first
//     one's); a result wrapped in a second block when it stands alone between two results of
//     the list with no title before it in its block; otherwise it is part of another block
//     (the answers of a question box). Before the list's first result, several headings that
//     deep are a block above the list (cards, answers), unless results are indented beneath
//     them (the first sites of the list) or they are more than the results after them (then
//     they are the list, and the heading after them lies beside it); a single one is a result
//     shown above the others (the source of a featured snippet).
//  7. A complementary part beside the main column (role="complementary") holds no result of
//     the list. When its headings all have one address, that is a featured snippet's source
//     placed beside the column: the first result. Several addresses are a panel's links.
//  8. Each address once, in page order: a later heading with the same address is dropped.
//
// A result's title is the text of its heading element up to that element's end (TitleText.h),
// without what SCRIPT, STYLE and the like inside it hold, nor what an element hidden there
// (rule 4) holds. Where a heading stands inside the title of another, it has no title.
//
// The element nesting is tracked from the parser's tags, so that markup the scanner cuts
// differently from a browser (a ">" or "<" inside an attribute value, stray end tags) costs at
// most the element concerned. The work is linear in the length of the page.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/OrganicResult.h"

// The recognition of one page, fed with the tags and the text runs of a parse of the page's body
// as the parser hands them to OnFoundTag and OnFoundText, in order. The text runs give only the
// titles: a recognition fed with the tags alone finds the same results, untitled.
class TOrganicResults {
 public:
  TOrganicResults();
  ~TOrganicResults();
  TOrganicResults(const TOrganicResults&) = delete;
  TOrganicResults& operator=(const TOrganicResults&) = delete;

  void Tag(std::string_view Text);
  // The text runs of the same parse, in order with the tags, as the parser hands them to
  // OnFoundText.
  void Text(std::string_view Text);
  // The page's organic results, in page order (a featured snippet's source placed beside the
  // main column first), each address once (with the title of its first heading). Each link is
  // the value of the href attribute as the markup writes it (entities such as "&amp;" stay as
  // written), which is what the parser's Hyperlinks holds for the same A tag of a body that the
  // browser wrote; a redirect's target is written the same way.
  std::vector<TOrganicResult> Results() const;
  // The links of Results(), in the same order.
  std::vector<std::string> Links() const;

 private:
  struct TScan;
  std::unique_ptr<TScan> Scan;
};

// The same for a page of which only the text is at hand (the tools and the tests): parses
// BodyHtml and gives its organic results, or their links.
std::vector<TOrganicResult> OrganicResultsOf(std::string_view BodyHtml);
std::vector<std::string> OrganicResultLinks(std::string_view BodyHtml);
