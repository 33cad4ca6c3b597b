/*
 * Checks the country, language and location a user types for Google. Each first brings the input
 * to its normal form, takes an empty result as no setting, and otherwise returns the form or a
 * TFailure whose message quotes the trimmed input.
 */
#include "google/GoogleSettingsRules.h"

#include <QStringList>

namespace {
bool IsPrintable(const QString& Text) {
  // Empty text counts as printable.
  for (const QChar Char : Text)
    if (!Char.isPrint()) return false;
  return true;
}
}  // namespace

TResult<QString> TGoogleSettingsRules::CheckedCountry(const QString& Typed) const {
  const QString Code = CountryForm(Typed);
  // An empty form is accepted and clears the setting.
  if (Code.isEmpty() || IsCountryCode(Code)) return Code;
  return TFailure{QStringLiteral("\"%1\" is not a country that Google takes: give the country's "
                                 "two-letter code, such as DE or US.")
                      .arg(Typed.trimmed())};
}

TResult<QString> TGoogleSettingsRules::CheckedLanguage(const QString& Typed) const {
  const QString Code = LanguageForm(Typed);
  if (Code.isEmpty() || IsLanguageCode(Code)) return Code;
  return TFailure{QStringLiteral("\"%1\" is not a language that Google takes: give the language's "
                                 "two-letter code, such as de or fr, and its region if any, such "
                                 "as pt-BR.")
                      .arg(Typed.trimmed())};
}

TResult<QString> TGoogleSettingsRules::CheckedLocation(const QString& Typed) const {
  const QString Name = LocationForm(Typed);
  if (Name.isEmpty()) return Name;
  // The limit counts UTF-8 bytes: 200 ASCII letters fit, but only 100 letters such as "ü", which
  // take two bytes each.
  if (Name.toUtf8().size() > LongestLocation)
    return TFailure{QStringLiteral("The location's name is too long for Google: at most %1 "
                                   "letters, fewer with accented letters or other scripts.")
                        .arg(LongestLocation)};
  // An empty part between, before or after the commas rejects the name: "Munich,,Germany" or
  // "Munich,". An empty name never reaches this test.
  if (Name.split(QLatin1Char(',')).contains(QString()) || !IsPrintable(Name))
    return TFailure{QStringLiteral("\"%1\" is not a location that Google takes: give the town or "
                                   "region with its region and country, separated by commas, such "
                                   "as Munich,Bavaria,Germany.")
                        .arg(Typed.trimmed())};
  return Name;
}
