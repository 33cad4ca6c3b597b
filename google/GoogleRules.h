#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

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
