#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "htmlparser/StringList.h"
#include "platform/WebBrowser.h"

// The address of the result page PageIndex (0 to 9) for Keyword at SearchHost. The keyword is
// percent-encoded as its bytes (BytesOfText: UTF-8, and the bytes that a command-line keyword
// kept as they were given), so that no keyword can add, cut or change a query parameter.
QString QueryAddress(const QString& Keyword, int PageIndex);

// Whether a navigation ended at a page that the search service puts before its results (a
// consent page, a check for unusual traffic): the status 429 or 403, or an address whose path
// is not "/search".
bool AsksQuestion(const TNavigationResult& Navigation);
// Whether a navigation ended at a results page of SearchHost: loaded with HTTP 200, path
// "/search".
bool IsResultsPage(const TNavigationResult& Navigation);

// Whether a hyperlink of a result page is no result: a link of the search service itself, a link
// that is no absolute http or https address, a further search or a path on the service.
bool IsRejectedLink(std::string_view Link);

// The result links of a result page: Hyperlinks with every rejected entry set to empty text in
// place, and the entries left, in page order.
StringList ResultLinks(StringList& Hyperlinks);

// One row of the result list, in the order of its columns.
struct TResultRow {
  QString Caption;  // "Page Listed"
  QString Keyword;  // "Keyword used"
  QString Position;
  QString Page;
  // The link's place among the organic results for the keyword, counted from the first result
  // page on; empty when the link is no organic result's (an ad, a link inside a result, ...).
  QString Rank = {};
  // The caption's bytes and the whole result link, exactly as found on the page.
  QByteArray CaptionBytes = {};
  QByteArray Link = {};
};

// The row for the result link at Place (counted from 1) on the result page PageIndex, when the
// link holds SiteText, or holds it with the other of the schemes "http://" and "https://" (a site
// moves between them, and the service lists it either way); the caption is the link from the last
// character of the form found on (the site text itself when the link holds both).
std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place);

// The rank of Link among the organic results of a keyword: its place in PageOrganic, the organic
// result links of its page in page order, after the OrganicBefore results of the earlier pages;
// empty text when PageOrganic does not hold it.
QString RankText(const std::string& Link, const std::vector<std::string>& PageOrganic,
                 int OrganicBefore);

// A document's text as the program's 8-bit text: up to its first NUL character, if it holds one.
QByteArray EightBitText(const QString& Text);
