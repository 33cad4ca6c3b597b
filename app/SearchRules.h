#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "htmlparser/StringList.h"

// The address of the result page PageIndex (0 to 9) for Keyword at SearchHost. The keyword is
// percent-encoded as UTF-8, so that no keyword can add, cut or change a query parameter.
QString QueryAddress(const QString& Keyword, int PageIndex);

// Whether a hyperlink of a result page is no result: a link of the search service itself, a link
// that is not an absolute http address, a further search or a path on the service.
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
};

// The row for the result link at Place (counted from 1) on the result page PageIndex, when the
// link holds SiteText; the caption is the link from the last character of the site text on.
std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place);

// A document's text as the program's 8-bit text: up to its first NUL character, if it holds one.
QByteArray EightBitText(const QString& Text);
