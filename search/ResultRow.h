#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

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
