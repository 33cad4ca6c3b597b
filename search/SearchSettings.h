#pragma once

#include <QString>
#include <optional>

#include "platform/Result.h"

// How a site is searched: as which device, from which country and place, in which language. A
// site without settings has the default ones, and is searched as a desktop browser with English
// pages, from wherever the computer is.
struct TSearchSettings {
  enum class TDevice { Desktop, Phone };

  TDevice Device = TDevice::Desktop;
  // The country the results are for, as an ISO 3166-1 code in capitals ("DE"); empty: the one
  // the search service takes the computer to be in.
  QString Country;
  // The language of the result pages, as a language code with the region, if any ("de",
  // "pt-BR"); empty: English.
  QString Language;
  // The town or region the search is made from, by its name as the search engine's locations
  // write it ("Munich,Bavaria,Germany"); empty: none.
  QString Location;

  bool IsDefault() const { return *this == TSearchSettings(); }
  bool operator==(const TSearchSettings& Other) const = default;
};

// The device's name as the settings file, the history and the command line write it: "desktop"
// or "phone"; and the device of such a name, ignoring case.
QString DeviceName(TSearchSettings::TDevice Device);
std::optional<TSearchSettings::TDevice> DeviceNamed(const QString& Name);

// The values of the settings that a search engine takes (TSearchEngine::SettingsRules), and its
// messages for those it refuses. Each check takes a setting as the user typed it and gives the
// value in the form the settings keep (CountryForm, LanguageForm, LocationForm), or why the
// engine does not take it. An empty text is the default and is always taken.
class TSearchSettingsRules {
 public:
  virtual ~TSearchSettingsRules() = default;
  virtual TResult<QString> CheckedCountry(const QString& Typed) const = 0;
  virtual TResult<QString> CheckedLanguage(const QString& Typed) const = 0;
  virtual TResult<QString> CheckedLocation(const QString& Typed) const = 0;
  // The settings checked together, the device as it is; the first refusal is the result's.
  TResult<TSearchSettings> CheckedSettings(const TSearchSettings& Typed) const;
};

// The building blocks of the engines' checks, which name no engine and refuse nothing. A typed
// setting in the form the settings keep: the country with the white space around it gone, in
// capitals ("DE"); the language likewise, in lower case and the region after its "-" in capitals
// ("pt-BR"); the location with the white space around each of its comma-separated parts gone
// ("Munich,Bavaria,Germany").
QString CountryForm(const QString& Typed);
QString LanguageForm(const QString& Typed);
QString LocationForm(const QString& Typed);
// Whether Code is the ISO 3166-1 two-letter code of a country ("DE").
bool IsCountryCode(const QString& Code);
// Whether Code is an ISO 639-1 two-letter language code, alone or with a region after a "-": a
// country's two-letter code or a three-digit UN M.49 region ("de", "pt-BR", "es-419").
bool IsLanguageCode(const QString& Code);

// How the settings search, in words that follow "Searched": "as a phone in Munich, in German", "in
// Germany", "in French"; empty for the default settings. The place is the location's first part,
// or else the country's name; the language is given by its name.
QString SettingsDescription(const TSearchSettings& Settings);
