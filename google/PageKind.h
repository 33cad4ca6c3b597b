#pragma once

// What a page of Google's that the browser ended at is: a results page, or one of the pages that
// Google shows in its place. Told from what the navigation said and from the structure of the
// page as the browser engine serialises it (document.body.outerHTML), with the words of a page
// only as a last resort. Depends only on the parser and the standard library.
//
// The checks, in the order they apply (the first that holds decides):
//  1. Consent: the page's host is consent.google.TLD (Google's consent page, at any country's
//     domain: TLD is one or two labels of two or three letters, "de", "com", "co.uk").
//  2. RobotCheck: the page's path starts with "/sorry/" (the unusual-traffic check).
//  3. When the page holds no organic result (as TOrganicResults recognised them), its marks:
//     a. RobotCheck: a FORM with the id "captcha-form", an element of the class "g-recaptcha",
//        or a SCRIPT or IFRAME loaded from a "/recaptcha/" path.
//     b. Consent: a FORM that posts to, or an IFRAME loaded from, consent.google.TLD. With
//        organic results, such a form is a dialog over a results page, which stays Results.
//     c. OutdatedBrowser: no results column (an element with the id "search", "rso",
//        "center_col" or "res") and the words "Update your browser" in the page's text.
//     d. ErrorPage: Google's own error page, a B element holding a status of 400 to 599 and a
//        dot ("404.") followed later by an INS element ("That's an error.").
//     e. NeedsJavaScript: no results column and an A (its href) or a META (its content: the
//        refresh that the page writes in a NOSCRIPT) leading to "/httpservice/retry/enablejs".
//        Every results page since 2025 holds such a NOSCRIPT too, so the missing column is what
//        tells the two apart.
//  4. ErrorPage: the HTTP status is 400 or more.
//  5. NoMatch: no organic result, a results column, and either the "no results" card (a DIV
//     with the id "topstuff", or of the class "card-section" outside the list of results "rso",
//     holding a P with an EM in it, the search's words, and after that P a list item, the first
//     suggestion) or, failing that card, the English words "did not match any documents".
//  6. Results: anything else, with or without organic results.
//
// Words are compared ignoring case and white space (the parser drops a text's line breaks), also
// over several text runs. Text runs and tags inside SCRIPT and STYLE are not read; those inside
// NOSCRIPT are (the enablejs redirect is there). Stray end tags close nothing. The work is linear
// in the length of the page, and what is kept does not grow with it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum class TPageKind : uint8_t {
  Results,          // a results page; how many organic results is TOrganicResults' to say
  NoMatch,          // the results page of a search that matched nothing
  Consent,          // Google's consent page
  RobotCheck,       // its unusual-traffic check
  OutdatedBrowser,  // its page for outdated browsers
  NeedsJavaScript,  // its page asking for JavaScript
  ErrorPage,        // an HTTP error, or Google's own error page
};

// What the navigation to the page said.
struct TPageNavigation {
  int HttpStatus = 0;  // 0 when there was none (a page from the cache, a file)
  std::string Host;    // of the address the browser ended at, without port
  std::string Path;    // of that address
};

// The reading of one page, fed in page order with the tags (as the parser hands them to
// OnFoundTag) and the text runs (OnFoundText) of one parse of the page's body.
class TPageKindReader {
 public:
  TPageKindReader();
  ~TPageKindReader();
  TPageKindReader(const TPageKindReader&) = delete;
  TPageKindReader& operator=(const TPageKindReader&) = delete;

  void Tag(std::string_view Text);
  void Text(std::string_view Text);
  // What the page is, given the navigation and the number of organic results recognised on it.
  TPageKind Kind(const TPageNavigation& Navigation, size_t OrganicResults) const;

 private:
  struct TScan;
  std::unique_ptr<TScan> Scan;
};

// The same for a page of which only the text is at hand (the tools and the tests): parses
// BodyHtml once, recognising its organic results and its kind together.
TPageKind PageKindOf(std::string_view BodyHtml, const TPageNavigation& Navigation);
