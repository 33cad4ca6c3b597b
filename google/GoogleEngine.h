#pragma once

#include "search/SearchEngine.h"

// Google's web search: its query addresses and pages (GoogleRules.h), the recognition of its
// organic results (OrganicResults.h), the settings it takes (GoogleSettingsRules.h) and its texts.
class TGoogle : public TSearchEngine {
 public:
  QString Host() const override;
  QString BuiltInHost() const override;
  void SetHost(const QString& Host) override;
  QString QueryAddress(const QString& Keyword, int PageIndex,
                       const TSearchSettings& Settings) const override;
  bool AsksQuestion(const TNavigationResult& Navigation) const override;
  bool IsResultsPage(const TNavigationResult& Navigation) const override;
  StringList ResultLinks(StringList& Hyperlinks) const override;
  std::unique_ptr<TResultPageReader> NewPageReader() const override;
  const TSearchSettingsRules& SettingsRules() const override;
  const TSearchEngineTexts& Texts() const override;
  QString PageShown(TPageState State) const override;
};
