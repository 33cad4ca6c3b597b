#include "google/GoogleRules.h"

#include <QUrl>

#include "google/SearchHost.h"
#include "search/ByteText.h"
#include "search/HostName.h"

QString QueryAddress(const QString& Keyword, int PageIndex) {
  const QString Query = QString::fromLatin1(BytesOfText(Keyword).toPercentEncoding());
  const QString Start = QStringLiteral("http://") + SearchHost;
  if (PageIndex == 0)
    return Start + QStringLiteral("/search?hl=en&lr=&ie=UTF-8&oe=UTF-8&q=") + Query;
  return Start + QStringLiteral("/search?q=") + Query +
         QStringLiteral("&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=") + QString::number(10 * PageIndex) +
         QStringLiteral("&sa=N");
}

bool AsksQuestion(const TNavigationResult& Navigation) {
  if (Navigation.Outcome == TNavigationResult::HttpError)
    return Navigation.HttpStatus == 429 || Navigation.HttpStatus == 403;
  return Navigation.Outcome == TNavigationResult::Loaded &&
         Navigation.Address.path() != QLatin1String("/search");
}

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
}  // namespace

bool IsRejectedLink(std::string_view Link) {
  return Holds(Link, "google") || (!Holds(Link, Http) && !Holds(Link, Https)) ||
         Holds(Link, "search?q=") || Link.starts_with('/');
}

StringList ResultLinks(StringList& Hyperlinks) {
  StringList Links;
  for (int Index = 0; Index < Hyperlinks.Count(); ++Index) {
    std::string& Link = Hyperlinks[Index];
    if (IsRejectedLink(Link)) Link.clear();
    if (!Link.empty()) Links.Add(Link);
  }
  return Links;
}
