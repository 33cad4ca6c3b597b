#pragma once

// What the address of a result heading's link stands for.

#include <string>
#include <string_view>

enum class TAddressKind {
  Result,  // an absolute http or https address of a page on the web
  Ad,      // the click address of an ad
  Other,   // a further search, a link on the search service, a relative or script link, ...
};

struct TResultAddress {
  TAddressKind Kind = TAddressKind::Other;
  // For a Result: the address as the markup writes it (the href value as it stands, which is
  // also what the parser's Hyperlinks holds for it). A redirect of the search service
  // ("/url?q=ADDRESS&...", "/url?...&url=ADDRESS&...") stands for its target, written the way
  // the markup writes an address: with "&amp;" for "&" and "&quot;" for a double quote.
  std::string Link;
};

// The kind of Href, an href value as the markup writes it (entities not decoded).
TResultAddress ClassifyResultAddress(std::string_view Href);

// Whether an A tag's text bears the mark of an ad's click address: "/aclk?", a link to
// googleadservices or the ad click handler google.arwt. Ads carry it on the heading's own link
// or on a hidden link beside it.
bool HoldsAdClickMark(std::string_view TagText);
