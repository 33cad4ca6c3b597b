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
  // The town or region the search is made from, by its name as Google's advertising locations
  // write it ("Munich,Bavaria,Germany"); empty: none.
  QString Location;

  bool IsDefault() const { return *this == TSearchSettings(); }
  bool operator==(const TSearchSettings& Other) const = default;
};

// The device's name as the settings file, the history and the command line write it: "desktop"
// or "phone"; and the device of such a name, ignoring case.
QString DeviceName(TSearchSettings::TDevice Device);
std::optional<TSearchSettings::TDevice> DeviceNamed(const QString& Name);

// Each setting as the user typed it, checked: the value in the form the settings keep (white
// space around it gone; the country in capitals; the language in lower case, its region in
// capitals), or why the search service does not take it. An empty text is the default and is
// always taken.
TResult<QString> CheckedCountry(const QString& Typed);
TResult<QString> CheckedLanguage(const QString& Typed);
TResult<QString> CheckedLocation(const QString& Typed);
// The four settings checked together; the first refusal is the result's.
TResult<TSearchSettings> CheckedSettings(const TSearchSettings& Typed);

// How the settings search, in words that follow "Searched": "as a phone in Munich, in German", "in
// Germany", "in French"; empty for the default settings. The place is the location's first part,
// or else the country's name; the language is given by its name.
QString SettingsDescription(const TSearchSettings& Settings);
