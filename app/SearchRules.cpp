/*
 * Builds the query address for a keyword's result page, judges where a navigation ended, and turns
 * a result page's hyperlinks into rows for the chosen site. The search run fetches the page at
 * QueryAddress and keeps the links that ResultLinks lets through. It then asks MatchResultRow
 * about each kept link and sets a matched row's rank with RankText.
 */
#include "app/SearchRules.h"

#include <QUrl>
#include <algorithm>

#include "app/ByteText.h"
#include "app/SearchHost.h"

// Page 0 uses the plain form; PageIndex 2 asks for start=20, the results after the first twenty.
QString QueryAddress(const QString& Keyword, int PageIndex) {
  const QString Query = QString::fromLatin1(BytesOfText(Keyword).toPercentEncoding());
  const QString Start = QStringLiteral("http://") + SearchHost;
  if (PageIndex == 0)
    return Start + QStringLiteral("/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=") + Query;
  return Start + QStringLiteral("/search?q=") + Query +
         QStringLiteral("&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=") + QString::number(10 * PageIndex) +
         QStringLiteral("&sa=N");
}

// Among errors, only statuses 429 and 403 count; a loaded page counts whenever its path is not
// exactly /search, whatever its host.
bool AsksQuestion(const TNavigationResult& Navigation) {
  if (Navigation.Outcome == TNavigationResult::HttpError)
    return Navigation.HttpStatus == 429 || Navigation.HttpStatus == 403;
  return Navigation.Outcome == TNavigationResult::Loaded &&
         Navigation.Address.path() != QLatin1String("/search");
}

// The host must match SearchHost, case aside, so another host's /search is no results page.
bool IsResultsPage(const TNavigationResult& Navigation) {
  return Navigation.Outcome == TNavigationResult::Loaded &&
         Navigation.Address.path() == QLatin1String("/search") &&
         HostAndPort(Navigation.Address).compare(SearchHost, Qt::CaseInsensitive) == 0;
}

namespace {
constexpr std::string_view Http = "http://";
constexpr std::string_view Https = "https://";

bool Holds(std::string_view Text, std::string_view Part) {
  return Text.find(Part) != std::string_view::npos;
}

// The site text with the other of the two web schemes, or empty text when it begins with neither.
std::string OtherSchemeForm(const std::string& SiteText) {
  const std::string_view Site = SiteText;
  if (Site.starts_with(Http)) return std::string(Https) + SiteText.substr(Http.size());
  if (Site.starts_with(Https)) return std::string(Http) + SiteText.substr(Https.size());
  return {};
}

// The form of the site text that Link holds: the site text itself, else its form with the other
// scheme; empty text when it holds neither.
std::string FoundSiteForm(const std::string& Link, const std::string& SiteText) {
  if (SiteText.empty()) return {};
  if (Holds(Link, SiteText)) return SiteText;
  const std::string Other = OtherSchemeForm(SiteText);
  if (!Other.empty() && Holds(Link, Other)) return Other;
  return {};
}
}  // namespace

// Any one test rejects: google anywhere (case-sensitive), neither scheme anywhere, a search?q=
// part, or a leading slash.
bool IsRejectedLink(std::string_view Link) {
  return Holds(Link, "google") || (!Holds(Link, Http) && !Holds(Link, Https)) ||
         Holds(Link, "search?q=") || Link.starts_with('/');
}

StringList ResultLinks(StringList& Hyperlinks) {
  StringList Links;
  for (int Index = 0; Index < Hyperlinks.Count(); ++Index) {
    std::string& Link = Hyperlinks[Index];
    // The caller's list is changed in place, so its rejected entries read as empty afterwards.
    if (IsRejectedLink(Link)) Link.clear();
    if (!Link.empty()) Links.Add(Link);
  }
  return Links;
}

std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place) {
  const std::string Found = FoundSiteForm(Link, SiteText);
  if (Found.empty()) return std::nullopt;
  const QByteArray Caption = QByteArray::fromStdString(Link.substr(Found.size() - 1));
  return TResultRow{
      QString::fromLocal8Bit(Caption), Keyword, QString::number(10 * PageIndex + Place),
      QString::number(PageIndex + 1),  {},      Caption,
      QByteArray::fromStdString(Link)};
}

QString RankText(const std::string& Link, const std::vector<std::string>& PageOrganic,
                 int OrganicBefore) {
  // Only an exact, whole match counts, and the first equal entry wins: with OrganicBefore 10 and
  // the link at index 2, the rank is 13.
  const auto Found = std::find(PageOrganic.begin(), PageOrganic.end(), Link);
  if (Found == PageOrganic.end()) return {};
  return QString::number(OrganicBefore + static_cast<int>(Found - PageOrganic.begin()) + 1);
}

QByteArray EightBitText(const QString& Text) {
  // With no NUL, indexOf gives -1 and left(-1) keeps the whole text.
  return Text.left(Text.indexOf(QChar(u'\0'))).toLocal8Bit();
}
