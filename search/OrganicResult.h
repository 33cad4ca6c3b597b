#pragma once

#include <string>

// One organic result of a page: its link, written as the parser's Hyperlinks writes it, and its
// title as the page shows it (text runs of the title element joined, entities decoded, UTF-8,
// white space collapsed and trimmed). Qt-free, for the engines' Qt-free recognition.
struct TOrganicResult {
  std::string Link;
  std::string Title;
  friend bool operator==(const TOrganicResult&, const TOrganicResult&) = default;
};
