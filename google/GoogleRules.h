#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "htmlparser/StringList.h"
#include "platform/PageSource.h"
#include "search/SearchSettings.h"

// The address of the result page PageIndex (0 to 9) for Keyword at SearchHost. The keyword is
// percent-encoded as its bytes (BytesOfText: UTF-8, and the bytes that a command-line keyword
// kept as they were given), so that no keyword can add, cut or change a query parameter.
// Settings' language is the "hl" parameter ("en" without one), its country "gl" and its location
// "uule" (LocationParameter), each percent-encoded; the last two only when they are set.
QString QueryAddress(const QString& Keyword, int PageIndex, const TSearchSettings& Settings);

// Google's location parameter for a location's name, as Google's own links write it: "w+" and
// the name in a small record of Google's (its kind, its purpose and the name as UTF-8), in base64.
// Everything but "w+" is percent-encoded, so that base64's "+", "/" and "=" reach Google as they
// are.
QString LocationParameter(const QString& Name);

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
