#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/Result.h"
#include "search/SearchSettings.h"

class TSearchEngine;

// One search as the command line asks for it.
struct TCommandLine {
  std::string Site;        // as the site list keeps it (see SiteAddress)
  QStringList Keywords;    // one to four, in the order they are searched
  int Depth = 40;          // results per keyword: 10, 20, ... 100
  QString CsvPath;         // the file for the rows; empty: standard output
  QString SerpPath;        // the file for every page's organic results; empty: none
  QString EvidenceFolder;  // the folder for the pages' HTML and screenshots; empty: none
  QString Host;  // the search service's host; empty: QUILLON_SEARCH_HOST's or the built-in
  // The search settings given, each checked and in the form the settings keep (an empty text
  // being the default); those not given are the site's (SearchedWith).
  std::optional<TSearchSettings::TDevice> Device;
  std::optional<QString> Country;
  std::optional<QString> Language;
  std::optional<QString> Location;

  // The settings the search is made with: SiteSettings, those given replacing theirs.
  TSearchSettings SearchedWith(const TSearchSettings& SiteSettings) const;
};

// What the command line asks for: a search, or else a text to print and the exit status (the
// usage for --help; for a usage error, what is wrong and the usage).
struct TCommandLineReading {
  std::optional<TCommandLine> Search;
  QString Text;
  int ExitStatus = 0;
};

// The exit status of a usage error.
inline constexpr int UsageErrorStatus = 2;

// Reads the program's arguments, its name first, each made by TextKeepingBytes from the
// argument's bytes, so that the keywords keep them (the site too; the file's name is decoded as
// file names are), for a search with Engine, whose rules check the settings given
// (TSearchEngine::SettingsRules) and whose texts the usage names (UsageText):
//   quillon --site ADDRESS --keyword TEXT [--keyword TEXT]... [--depth 10..100] [--csv FILE]
//           [--serp FILE] [--evidence FOLDER] [--host HOST] [--device desktop|phone]
//           [--country CC] [--language LL] [--location NAME]
//   quillon --help
// Each option may also be written with one dash, and its value after "=".
TCommandLineReading ReadCommandLine(const QStringList& Arguments, const TSearchEngine& Engine);

// Whether the files and the folder that Search writes once it has searched can be written, found
// before anything is searched and without making or writing anything (CheckFileWritable,
// CheckFolderWritable): the failure names the first option whose path cannot be, and says why.
TResult<void> CheckOutputs(const TCommandLine& Search);

// How to use the command line to search with Engine: its built-in host, its name.
QString UsageText(const TSearchEngine& Engine);
