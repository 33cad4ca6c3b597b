#pragma once

#include "search/SearchSettings.h"

// The search settings that Google takes (TGoogle::SettingsRules): a country by its two-letter
// code, a language by its two-letter code with its region if any, and a location by a name of
// printable parts separated by commas, none of them empty ("Munich,Bavaria,Germany"), of at most
// LongestLocation bytes as UTF-8. Its messages name Google.
class TGoogleSettingsRules : public TSearchSettingsRules {
 public:
  // The longest location name taken, in bytes of UTF-8; Google's own names are far shorter.
  static constexpr qsizetype LongestLocation = 200;

  TResult<QString> CheckedCountry(const QString& Typed) const override;
  TResult<QString> CheckedLanguage(const QString& Typed) const override;
  TResult<QString> CheckedLocation(const QString& Typed) const override;
};
