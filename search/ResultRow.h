#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "search/OrganicResult.h"

// One row of a run's results: a result link on the site, as found. The texts are the program's
// 8-bit bytes, kept exactly as they were found; the texts shown are made from them where they are
// shown (ResultColumns.h).
struct TResultRow {
  QByteArray Caption;  // "Page Listed": the link from the last character of the site text on
  QByteArray Keyword;  // "Keyword used": the bytes of the keyword searched
  int Position = 0;    // among the result links that passed the filter, counted from 1
  int Page = 0;        // the result page, counted from 1
  // The link's place among the organic results for the keyword, counted from the first result
  // page on; none when the link is no organic result's (an ad, a link inside a result, ...).
  std::optional<int> Rank = {};
  QByteArray Link = {};  // the whole result link, as found on the result page

  friend bool operator==(const TResultRow&, const TResultRow&) = default;
};

// The row for the result link at Place (counted from 1) on the result page PageIndex, when the
// link holds SiteText, or holds it with the other of the schemes "http://" and "https://" (a site
// moves between them, and the service lists it either way); the caption is the link from the last
// character of the form found on (the site text itself when the link holds both). The row has no
// rank yet.
std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place);

// Whether Link holds SiteText as MatchResultRow finds it.
bool HoldsSite(const std::string& Link, const std::string& SiteText);

// The rank of a link among the organic results of a keyword: the place of its result in
// PageOrganic, the organic results of its page in page order, after the OrganicBefore results of
// the earlier pages. Link is the LinkOrdinal-th link to its address on the page; only the result's
// own title link has its rank (TOrganicResult::LinkOrdinal): none for any other link.
std::optional<int> OrganicRank(const std::string& Link, int LinkOrdinal,
                               const std::vector<TOrganicResult>& PageOrganic, int OrganicBefore);
