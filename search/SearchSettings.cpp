/*
 * Turns typed search settings into the form they are kept in, tests country and language codes
 * against the code tables of QLocale, maps devices to and from their written names, and describes
 * settings in words. CheckedSettings runs an engine's three virtual checks over a copy of the
 * settings and stops at the first refusal. The Form and Is functions are what such checks are
 * built from.
 */
#include "search/SearchSettings.h"

#include <QLocale>
#include <QStringList>

namespace {
// Looks a code up only when it has two or three characters, as an ISO 639-1 or ISO 639-2 code; any
// other length gives AnyLanguage without a lookup.
QLocale::Language LanguageOfCode(const QString& Code) {
  if (Code.size() < 2 || Code.size() > 3) return QLocale::AnyLanguage;
  return QLocale::codeToLanguage(Code, QLocale::ISO639Part1 | QLocale::ISO639Part2);
}

// A language code and its region: "pt-BR" gives "pt" and "BR"; "de" gives "de" and nothing.
QStringList LanguageParts(const QString& Code) { return Code.split(QLatin1Char('-')); }
}  // namespace

QString DeviceName(TSearchSettings::TDevice Device) {
  return Device == TSearchSettings::TDevice::Phone ? QStringLiteral("phone")
                                                   : QStringLiteral("desktop");
}

std::optional<TSearchSettings::TDevice> DeviceNamed(const QString& Name) {
  // Tries each device by its written name, so "PHONE" gives Phone; a name that matches neither
  // gives nullopt.
  for (const auto Device : {TSearchSettings::TDevice::Desktop, TSearchSettings::TDevice::Phone})
    if (Name.compare(DeviceName(Device), Qt::CaseInsensitive) == 0) return Device;
  return std::nullopt;
}

TResult<TSearchSettings> TSearchSettingsRules::CheckedSettings(const TSearchSettings& Typed) const {
  TSearchSettings Settings = Typed;
  // Pairs each text member of the copy with its check; Device is in no pair and so keeps its typed
  // value.
  for (const auto& [Value, Check] :
       {std::pair{&Settings.Country, &TSearchSettingsRules::CheckedCountry},
        std::pair{&Settings.Language, &TSearchSettingsRules::CheckedLanguage},
        std::pair{&Settings.Location, &TSearchSettingsRules::CheckedLocation}}) {
    // Calls the engine's override through the member-function pointer; on a refusal its failure is
    // returned and the later checks are not run.
    const TResult<QString> Checked = (this->*Check)(*Value);
    if (!Checked) return Checked.Failure();
    *Value = *Checked;
  }
  return Settings;
}

QString CountryForm(const QString& Typed) { return Typed.trimmed().toUpper(); }

QString LanguageForm(const QString& Typed) {
  // Split always gives at least one part, so Parts[0] exists even for an empty text; " PT-br "
  // gives "pt-BR".
  QStringList Parts = LanguageParts(Typed.trimmed());
  Parts[0] = Parts[0].toLower();
  for (qsizetype Part = 1; Part < Parts.size(); ++Part) Parts[Part] = Parts[Part].toUpper();
  return Parts.join(QLatin1Char('-'));
}

QString LocationForm(const QString& Typed) {
  // Trims every part, not only the ends: " Munich , Bavaria" gives "Munich,Bavaria".
  QStringList Parts = Typed.split(QLatin1Char(','));
  for (QString& Part : Parts) Part = Part.trimmed();
  return Parts.join(QLatin1Char(','));
}

bool IsCountryCode(const QString& Code) {
  return Code.size() == 2 && QLocale::codeToTerritory(Code) != QLocale::AnyTerritory;
}

bool IsLanguageCode(const QString& Code) {
  const QStringList Parts = LanguageParts(Code);
  // The language part must have exactly two characters, although LanguageOfCode also takes three;
  // "de-DE-x" fails for its third part.
  if (Parts.size() > 2 || Parts[0].size() != 2 || LanguageOfCode(Parts[0]) == QLocale::AnyLanguage)
    return false;
  if (Parts.size() == 1) return true;
  const QString& Region = Parts[1];
  return (Region.size() == 2 || Region.size() == 3) &&
         QLocale::codeToTerritory(Region) != QLocale::AnyTerritory;
}

QString SettingsDescription(const TSearchSettings& Settings) {
  QStringList Where;
  if (Settings.Device == TSearchSettings::TDevice::Phone) Where << QStringLiteral("as a phone");
  // A location wins over the country: Location "Munich,Bavaria,Germany" gives "Munich", and only
  // an empty location lets Country "DE" give the territory's name.
  const QString Place =
      Settings.Location.isEmpty()
          ? (Settings.Country.isEmpty()
                 ? QString()
                 : QLocale::territoryToString(QLocale::codeToTerritory(Settings.Country)))
          : Settings.Location.section(QLatin1Char(','), 0, 0);
  if (!Place.isEmpty()) Where << QStringLiteral("in ") + Place;
  if (Settings.Language.isEmpty()) return Where.join(QLatin1Char(' '));
  const QStringList Parts = LanguageParts(Settings.Language);
  QString Language = QLocale::languageToString(LanguageOfCode(Parts[0]));
  // Only a second part is named as the region; Language "pt-BR" with device Phone and nothing else
  // gives "as a phone, in Portuguese (Brazil)".
  if (Parts.size() == 2)
    Language +=
        QStringLiteral(" (%1)").arg(QLocale::territoryToString(QLocale::codeToTerritory(Parts[1])));
  Language.prepend(QStringLiteral("in "));
  return Where.isEmpty() ? Language
                         : Where.join(QLatin1Char(' ')) + QStringLiteral(", ") + Language;
}
