/*
 * Splits a site's run history by the search settings each run used, so the runs of one settings
 * can be shown apart. SettingsSearched gives the distinct settings and SettingsNames labels them.
 * RanksSearchedWith and SerpsSearchedWith cut the rank and result histories down to the runs of
 * one settings, keeping run numbers consistent with the shortened list.
 */
#include "history/RunSettings.h"

#include <algorithm>

namespace {

QString SettingsName(const TSearchSettings& Settings) {
  // The default settings are named "desktop" instead of by their description.
  return Settings.IsDefault() ? QStringLiteral("desktop") : SettingsDescription(Settings);
}

// What Settings set, as they are kept: "phone, DE, de, Munich,Bavaria,Germany".
QString SettingsValues(const TSearchSettings& Settings) {
  // The device always leads; country, language and location follow only when set.
  QStringList Values{DeviceName(Settings.Device)};
  for (const QString& Value : {Settings.Country, Settings.Language, Settings.Location})
    if (!Value.isEmpty()) Values << Value;
  return Values.join(QStringLiteral(", "));
}

}  // namespace

std::vector<TSearchSettings> SettingsSearched(const std::vector<THistoryRunSummary>& Runs) {
  std::vector<TSearchSettings> Searched;
  // A linear search by equality, so the first run with each settings fixes where it is listed.
  for (const THistoryRunSummary& Run : Runs)
    if (std::find(Searched.begin(), Searched.end(), Run.Settings) == Searched.end())
      Searched.push_back(Run.Settings);
  return Searched;
}

QStringList SettingsNames(const std::vector<TSearchSettings>& Settings) {
  QStringList Names;
  for (const TSearchSettings& Each : Settings) Names << SettingsName(Each);
  // Plain keeps the names before any suffix, so counts are taken on bare names: two settings both
  // described "as a phone in Munich" each get their values in brackets, while a name met once
  // stays bare.
  const QStringList Plain = Names;
  for (qsizetype Index = 0; Index < Names.size(); ++Index)
    if (Plain.count(Plain[Index]) > 1)
      Names[Index] +=
          QStringLiteral(" (%1)").arg(SettingsValues(Settings[static_cast<size_t>(Index)]));
  return Names;
}

TRankHistory RanksSearchedWith(const TRankHistory& History, const TSearchSettings& Settings) {
  TRankHistory Kept;
  // Each run's index among the runs kept; -1 for a run left out.
  std::vector<int> KeptIndex(History.Runs.size(), -1);
  for (size_t Index = 0; Index < History.Runs.size(); ++Index) {
    if (History.Runs[Index].Settings != Settings) continue;
    // Runs A, B, C where only A and C match give KeptIndex {0, -1, 1}, so a place in run 2 moves
    // to run 1.
    KeptIndex[Index] = static_cast<int>(Kept.Runs.size());
    Kept.Runs.push_back(History.Runs[Index]);
  }
  for (const TPageHistory& Page : History.Pages) {
    TPageHistory Seen{Page.Caption, {}};
    for (const TPagePlace& Place : Page.Places) {
      // Place.Run has to be an index of History.Runs, since it indexes KeptIndex directly.
      const int Run = KeptIndex[static_cast<size_t>(Place.Run)];
      if (Run >= 0) Seen.Places.push_back({Run, Place.Rank, Place.Position});
    }
    if (!Seen.Places.empty()) Kept.Pages.push_back(std::move(Seen));
  }
  return Kept;
}

TSerpHistory SerpsSearchedWith(const TSerpHistory& History, const TSearchSettings& Settings) {
  TSerpHistory Kept;
  // Runs and Results are parallel by index, so both are pushed together to stay aligned.
  for (size_t Index = 0; Index < History.Runs.size(); ++Index) {
    if (History.Runs[Index].Settings != Settings) continue;
    Kept.Runs.push_back(History.Runs[Index]);
    Kept.Results.push_back(History.Results[Index]);
  }
  return Kept;
}
