#include "sites/SiteSettings.h"

#include <QDir>
#include <QSettings>
#include <optional>
#include <vector>

#include "platform/DataPaths.h"

namespace {
const QString SitesKey = QStringLiteral("SiteSettings");
const QString SiteKey = QStringLiteral("Site");
const QString DeviceKey = QStringLiteral("Device");
const QString CountryKey = QStringLiteral("Country");
const QString LanguageKey = QStringLiteral("Language");
const QString LocationKey = QStringLiteral("Location");

struct TSiteEntry {
  QByteArray Site;
  TSearchSettings Settings;
  // Whether the file names a device the settings know (or none, which is the desktop).
  bool DeviceKnown = true;
};

// A value of the file as text. A value written by hand without quotes reads as a list when it
// holds commas, as a location's name does: its parts are joined by commas again.
QString TextOf(const QVariant& Value) {
  return Value.typeId() == QMetaType::QStringList ? Value.toStringList().join(u',')
                                                  : Value.toString();
}

// The entries as the file holds them, whatever their values.
std::vector<TSiteEntry> ReadEntries(QSettings& File) {
  std::vector<TSiteEntry> Entries;
  const int Count = File.beginReadArray(SitesKey);
  for (int Index = 0; Index < Count; ++Index) {
    File.setArrayIndex(Index);
    const QString Device = File.value(DeviceKey).toString();
    const std::optional<TSearchSettings::TDevice> Named = DeviceNamed(Device);
    TSearchSettings Settings;
    Settings.Device = Named.value_or(TSearchSettings::TDevice::Desktop);
    Settings.Country = TextOf(File.value(CountryKey));
    Settings.Language = TextOf(File.value(LanguageKey));
    Settings.Location = TextOf(File.value(LocationKey));
    Entries.push_back({File.value(SiteKey).toByteArray(), Settings, Named || Device.isEmpty()});
  }
  File.endArray();
  return Entries;
}

void WriteEntries(QSettings& File, const std::vector<TSiteEntry>& Entries) {
  File.remove(SitesKey);
  File.beginWriteArray(SitesKey, static_cast<int>(Entries.size()));
  for (int Index = 0; Index < static_cast<int>(Entries.size()); ++Index) {
    const TSiteEntry& Entry = Entries[static_cast<size_t>(Index)];
    File.setArrayIndex(Index);
    File.setValue(SiteKey, Entry.Site);
    File.setValue(DeviceKey, DeviceName(Entry.Settings.Device));
    File.setValue(CountryKey, Entry.Settings.Country);
    File.setValue(LanguageKey, Entry.Settings.Language);
    File.setValue(LocationKey, Entry.Settings.Location);
  }
  File.endArray();
}
}  // namespace

TSearchSettings SiteSettings(const QByteArray& Site, const TSearchSettingsRules& Rules) {
  QSettings File(SettingsFilePath(), QSettings::IniFormat);
  for (const TSiteEntry& Entry : ReadEntries(File)) {
    if (Entry.Site != Site) continue;
    if (!Entry.DeviceKnown) return {};
    return Rules.CheckedSettings(Entry.Settings).ValueOr(TSearchSettings());
  }
  return {};
}

TResult<void> SetSiteSettings(const QByteArray& Site, const TSearchSettings& Settings) {
  QSettings File(SettingsFilePath(), QSettings::IniFormat);
  std::vector<TSiteEntry> Entries = ReadEntries(File);
  const size_t Removed =
      std::erase_if(Entries, [&Site](const TSiteEntry& Entry) { return Entry.Site == Site; });
  // A site without an entry keeps the default settings without a write.
  if (Settings.IsDefault() && Removed == 0) return {};
  if (!Settings.IsDefault()) Entries.push_back({Site, Settings});
  WriteEntries(File, Entries);
  File.sync();
  if (File.status() == QSettings::NoError) return {};
  return TFailure{QStringLiteral("The search settings could not be saved in %1.")
                      .arg(QDir::toNativeSeparators(SettingsFilePath()))};
}
