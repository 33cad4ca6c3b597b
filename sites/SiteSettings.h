#pragma once

#include <QByteArray>

#include "platform/Result.h"
#include "search/SearchSettings.h"

// The search settings of the sites, kept in the settings file (SettingsFilePath()) beside the data
// files, one entry for each site whose settings are not the default, named by the site's entry
// as the site list keeps it. The site list itself knows nothing of them.

// The settings of Site: the default ones for a site without an entry, and for an entry whose
// values the settings no longer take (a file edited by hand: a value Rules refuse, a device of
// another name), so that no search is made with a value the search engine would refuse. Values
// Rules take are given in the form the settings keep ("de" as the country "DE"). Rules are the
// search engine's (TSearchEngine::SettingsRules).
TSearchSettings SiteSettings(const QByteArray& Site, const TSearchSettingsRules& Rules);
// Keeps Settings for Site; the default settings remove its entry, and leave the file untouched
// when there is none. Fails, saying why, when the file cannot be written.
TResult<void> SetSiteSettings(const QByteArray& Site, const TSearchSettings& Settings);
