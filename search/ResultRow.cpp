#include "search/ResultRow.h"

#include <algorithm>
#include <string_view>

#include "search/ByteText.h"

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

std::optional<TResultRow> MatchResultRow(const std::string& Link, const std::string& SiteText,
                                         const QString& Keyword, int PageIndex, int Place) {
  const std::string Found = FoundSiteForm(Link, SiteText);
  if (Found.empty()) return std::nullopt;
  return TResultRow{QByteArray::fromStdString(Link.substr(Found.size() - 1)),
                    BytesOfText(Keyword),
                    10 * PageIndex + Place,
                    PageIndex + 1,
                    std::nullopt,
                    QByteArray::fromStdString(Link)};
}

bool HoldsSite(const std::string& Link, const std::string& SiteText) {
  return !FoundSiteForm(Link, SiteText).empty();
}

std::optional<int> OrganicRank(const std::string& Link, int LinkOrdinal,
                               const std::vector<TOrganicResult>& PageOrganic, int OrganicBefore) {
  const auto Found =
      std::find_if(PageOrganic.begin(), PageOrganic.end(), [&](const TOrganicResult& Result) {
        return Result.Link == Link && Result.LinkOrdinal == LinkOrdinal;
      });
  if (Found == PageOrganic.end()) return std::nullopt;
  return OrganicBefore + static_cast<int>(Found - PageOrganic.begin()) + 1;
}
