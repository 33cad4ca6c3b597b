#include "search/SearchSettings.h"

#include <QLocale>
#include <QStringList>

namespace {
// The longest location name taken, in bytes of UTF-8; Google's own names are far shorter.
constexpr qsizetype LongestLocation = 200;

QLocale::Language LanguageOfCode(const QString& Code) {
  if (Code.size() < 2 || Code.size() > 3) return QLocale::AnyLanguage;
  return QLocale::codeToLanguage(Code, QLocale::ISO639Part1 | QLocale::ISO639Part2);
}

// A language code and its region: "pt-BR" gives "pt" and "BR"; "de" gives "de" and nothing.
QStringList LanguageParts(const QString& Code) { return Code.split(QLatin1Char('-')); }

bool IsPrintable(const QString& Text) {
  for (const QChar Char : Text)
    if (!Char.isPrint()) return false;
  return true;
}
}  // namespace

QString DeviceName(TSearchSettings::TDevice Device) {
  return Device == TSearchSettings::TDevice::Phone ? QStringLiteral("phone")
                                                   : QStringLiteral("desktop");
}

std::optional<TSearchSettings::TDevice> DeviceNamed(const QString& Name) {
  for (const auto Device : {TSearchSettings::TDevice::Desktop, TSearchSettings::TDevice::Phone})
    if (Name.compare(DeviceName(Device), Qt::CaseInsensitive) == 0) return Device;
  return std::nullopt;
}

TResult<QString> CheckedCountry(const QString& Typed) {
  const QString Code = Typed.trimmed().toUpper();
  if (Code.isEmpty()) return Code;
  if (Code.size() == 2 && QLocale::codeToTerritory(Code) != QLocale::AnyTerritory) return Code;
  return TFailure{QStringLiteral("\"%1\" is not a country that Google takes: give the country's "
                                 "two-letter code, such as DE or US.")
                      .arg(Typed.trimmed())};
}

TResult<QString> CheckedLanguage(const QString& Typed) {
  const QStringList Parts = LanguageParts(Typed.trimmed());
  if (Parts.size() == 1 && Parts[0].isEmpty()) return QString();
  const QString Language = Parts[0].toLower();
  const QString Region = Parts.size() == 2 ? Parts[1].toUpper() : QString();
  const bool RegionTaken =
      Parts.size() == 1 || (Parts.size() == 2 && (Region.size() == 2 || Region.size() == 3) &&
                            QLocale::codeToTerritory(Region) != QLocale::AnyTerritory);
  if (Language.size() == 2 && LanguageOfCode(Language) != QLocale::AnyLanguage && RegionTaken)
    return Region.isEmpty() ? Language : Language + QLatin1Char('-') + Region;
  return TFailure{QStringLiteral("\"%1\" is not a language that Google takes: give the language's "
                                 "two-letter code, such as de or fr, and its region if any, such "
                                 "as pt-BR.")
                      .arg(Typed.trimmed())};
}

TResult<QString> CheckedLocation(const QString& Typed) {
  QStringList Parts = Typed.split(QLatin1Char(','));
  for (QString& Part : Parts) Part = Part.trimmed();
  const QString Name = Parts.join(QLatin1Char(','));
  if (Name.isEmpty()) return Name;
  if (Name.toUtf8().size() > LongestLocation)
    return TFailure{QStringLiteral("The location's name is too long for Google: at most %1 "
                                   "letters, fewer with accented letters or other scripts.")
                        .arg(LongestLocation)};
  if (Parts.contains(QString()) || !IsPrintable(Name))
    return TFailure{QStringLiteral("\"%1\" is not a location that Google takes: give the town or "
                                   "region with its region and country, separated by commas, such "
                                   "as Munich,Bavaria,Germany.")
                        .arg(Typed.trimmed())};
  return Name;
}

TResult<TSearchSettings> CheckedSettings(const TSearchSettings& Typed) {
  TSearchSettings Settings = Typed;
  for (const auto& [Value, Check] : {std::pair{&Settings.Country, &CheckedCountry},
                                     std::pair{&Settings.Language, &CheckedLanguage},
                                     std::pair{&Settings.Location, &CheckedLocation}}) {
    const TResult<QString> Checked = Check(*Value);
    if (!Checked) return Checked.Failure();
    *Value = *Checked;
  }
  return Settings;
}

QString SettingsDescription(const TSearchSettings& Settings) {
  QStringList Where;
  if (Settings.Device == TSearchSettings::TDevice::Phone) Where << QStringLiteral("as a phone");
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
  if (Parts.size() == 2)
    Language +=
        QStringLiteral(" (%1)").arg(QLocale::territoryToString(QLocale::codeToTerritory(Parts[1])));
  Language.prepend(QStringLiteral("in "));
  return Where.isEmpty() ? Language
                         : Where.join(QLatin1Char(' ')) + QStringLiteral(", ") + Language;
}
