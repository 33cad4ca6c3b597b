#include "google/ResultAddress.h"

#include <algorithm>
#include <optional>

#include "htmlparser/TagText.h"

namespace {
using vornel::EqualsIgnoringCase;
using vornel::Lower;

using vornel::NotFound;

bool StartsWithIgnoringCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() && EqualsIgnoringCase(Text.substr(0, Prefix.size()), Prefix);
}

// The part of an absolute http or https address after the scheme's "//".
std::optional<std::string_view> AfterScheme(std::string_view Address) {
  if (StartsWithIgnoringCase(Address, "http://")) return Address.substr(7);
  if (StartsWithIgnoringCase(Address, "https://")) return Address.substr(8);
  return std::nullopt;
}

struct THostAndPath {
  std::string_view Host;  // without user name and port
  std::string_view Path;  // from the "/", "?" or "#" after the host on; may be empty
};

THostAndPath SplitHost(std::string_view AfterSchemePart) {
  const size_t End = AfterSchemePart.find_first_of("/?#");
  std::string_view Host = AfterSchemePart.substr(0, End);
  if (const size_t At = Host.rfind('@'); At != NotFound) Host.remove_prefix(At + 1);
  if (const size_t Colon = Host.find(':'); Colon != NotFound) Host = Host.substr(0, Colon);
  return {Host, End == NotFound ? std::string_view() : AfterSchemePart.substr(End)};
}

// Whether Host is one of the search service's own: google.TLD, www.google.TLD or
// scholar.google.TLD, where TLD is made of letters and dots ("com", "co.uk", "com.br"). Other
// hosts of the company (support.google.com, books.google.com, youtube.com, ...) are web sites
// like any other.
bool IsSearchServiceHost(std::string_view Host) {
  for (const std::string_view Prefix : {"www.", "scholar."})
    if (StartsWithIgnoringCase(Host, Prefix)) Host.remove_prefix(Prefix.size());
  if (!StartsWithIgnoringCase(Host, "google.")) return false;
  const std::string_view Tld = Host.substr(7);
  if (Tld.empty() || Tld.size() > 10 || Tld.front() == '.' || Tld.back() == '.') return false;
  for (const char C : Tld) {
    const char L = Lower(C);
    if (!((L >= 'a' && L <= 'z') || L == '.')) return false;
  }
  return true;
}

// Whether Path is Target, followed by nothing, a query or a fragment.
bool PathIs(std::string_view Path, std::string_view Target) {
  return Path.starts_with(Target) &&
         (Path.size() == Target.size() || Path[Target.size()] == '?' || Path[Target.size()] == '#');
}

// The value of the parameter Name in Query (the text after "?"), as written; parameters are
// separated by "&", written "&amp;" in markup.
std::string_view QueryParameter(std::string_view Query, std::string_view Name) {
  Query = Query.substr(0, Query.find('#'));
  size_t At = 0;
  while (true) {
    const size_t End = std::min(Query.find('&', At), Query.size());
    std::string_view Part = Query.substr(At, End - At);
    if (Part.starts_with("amp;")) Part.remove_prefix(4);
    if (Part.size() > Name.size() && Part.starts_with(Name) && Part[Name.size()] == '=')
      return Part.substr(Name.size() + 1);
    if (End == Query.size()) return {};
    At = End + 1;
  }
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  const char L = Lower(C);
  if (L >= 'a' && L <= 'f') return L - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view Text) {
  std::string Result;
  Result.reserve(Text.size());
  for (size_t At = 0; At < Text.size(); ++At) {
    if (Text[At] == '%' && At + 2 < Text.size() && HexValue(Text[At + 1]) >= 0 &&
        HexValue(Text[At + 2]) >= 0) {
      Result += static_cast<char>(HexValue(Text[At + 1]) * 16 + HexValue(Text[At + 2]));
      At += 2;
    } else {
      Result += Text[At];
    }
  }
  return Result;
}

std::string AsMarkupWritesIt(std::string_view Address) {
  std::string Result;
  Result.reserve(Address.size());
  for (const char C : Address) {
    if (C == '&') {
      Result += "&amp;";
    } else if (C == '"') {
      Result += "&quot;";
    } else {
      Result += C;
    }
  }
  return Result;
}

// The query of a redirect of the search service, if Href is one.
std::optional<std::string_view> RedirectQuery(std::string_view Href) {
  if (Href.starts_with("/url?")) return Href.substr(5);
  const std::optional<std::string_view> Rest = AfterScheme(Href);
  if (!Rest) return std::nullopt;
  const THostAndPath Parts = SplitHost(*Rest);
  if (IsSearchServiceHost(Parts.Host) && Parts.Path.starts_with("/url?"))
    return Parts.Path.substr(5);
  return std::nullopt;
}

// Whether an address that is no redirect is a result's: absolute, http or https, and no search
// of the service.
bool IsResultAddress(std::string_view Address) {
  const std::optional<std::string_view> Rest = AfterScheme(Address);
  if (!Rest) return false;
  const THostAndPath Parts = SplitHost(*Rest);
  return !Parts.Host.empty() && !(IsSearchServiceHost(Parts.Host) &&
                                  (PathIs(Parts.Path, "/search") || PathIs(Parts.Path, "/imgres") ||
                                   PathIs(Parts.Path, "/scholar")));
}

}  // namespace

std::optional<std::string> ResultAddress(std::string_view Href) {
  const std::optional<std::string_view> Query = RedirectQuery(Href);
  if (!Query) return IsResultAddress(Href) ? std::optional(std::string(Href)) : std::nullopt;
  // The first parameter that holds an absolute address is the target.
  for (const std::string_view Name : {"url", "q"}) {
    const std::string Target = PercentDecoded(QueryParameter(*Query, Name));
    if (AfterScheme(Target))
      return IsResultAddress(Target) ? std::optional(AsMarkupWritesIt(Target)) : std::nullopt;
  }
  return std::nullopt;
}

bool HoldsAdClickMark(std::string_view TagText) {
  return TagText.find("/aclk?") != NotFound || TagText.find("google.arwt(") != NotFound;
}
