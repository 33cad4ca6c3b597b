#pragma once

#include <string>

// One organic result of a page: its link, written as the parser's Hyperlinks writes it, where its
// title link stands among the page's links, and its title as the page shows it (text runs of the
// title element joined, entities decoded, UTF-8, white space collapsed and trimmed). Qt-free, for
// the engines' Qt-free recognition.
struct TOrganicResult {
  std::string Link;
  std::string Title;
  // Which of the page's links to Link (its A tags whose href the parser lists in Hyperlinks, in
  // page order) is the result's own title link, counted from 1; 0 when none is (the title link is
  // a redirect of the search service, which its target stands for). The other links to the
  // same address (a deeper link inside another result, a repeat in a feature) are not the
  // result.
  int LinkOrdinal = 1;
  friend bool operator==(const TOrganicResult&, const TOrganicResult&) = default;
};
