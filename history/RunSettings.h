#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "history/HistoryStore.h"
#include "search/SearchSettings.h"

// The runs of a site and keyword by the settings they searched with. Ranks found as a phone and
// as a desktop, or in two places or languages, are not ranks of one page through time: the
// History window shows the runs of one settings at a time.

// The settings that Runs searched with, each once, in the order of the first run of each.
std::vector<TSearchSettings> SettingsSearched(const std::vector<THistoryRunSummary>& Runs);

// The names of Settings as the History window lists them: "desktop" for the default settings,
// else their description ("as a phone in Munich, in German"). Two settings that read the same are
// told apart by what they set, in brackets after the description.
QStringList SettingsNames(const std::vector<TSearchSettings>& Settings);

// The runs of History that searched with Settings, and where each page stood in them; a page that
// none of them found is left out.
TRankHistory RanksSearchedWith(const TRankHistory& History, const TSearchSettings& Settings);
// The runs of History that searched with Settings, and their organic results.
TSerpHistory SerpsSearchedWith(const TSerpHistory& History, const TSearchSettings& Settings);
