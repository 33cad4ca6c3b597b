#pragma once

// What the address of a result heading's link stands for.

#include <optional>
#include <string>
#include <string_view>

// The address of a result whose heading's link has the address Href, as the markup writes it
// (entities not decoded), if it is an absolute http or https address that is no further search
// of the service: Href as it stands, which is also what the parser's Hyperlinks holds for it. A
// redirect of the service ("/url?q=ADDRESS&...", "/url?...&url=ADDRESS&...") gives its target,
// written the way the markup writes an address: "&amp;" for "&", "&quot;" for a double quote.
std::optional<std::string> ResultAddress(std::string_view Href);

// Whether an A tag's text bears the mark of an ad: the ad click address "/aclk?" (relative, on
// the service or on googleadservices.com; in the href or in a data attribute) or the ad click
// handler google.arwt. Ads carry it on the heading's own link or on a hidden link beside it.
bool HoldsAdClickMark(std::string_view TagText);
