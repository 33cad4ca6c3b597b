/*
 * Turns the program's arguments into either one search to run or a text to print with an exit
 * status. ReadCommandLine parses them with QCommandLineParser, lets Fault reject structural
 * mistakes, then converts and checks each value in turn, stopping at the first refusal.
 * CheckOutputs is a separate later step that tests the output paths before anything is searched.
 * SearchedWith lays the settings given over the site's own, and UsageText fills the built-in host
 * and the engine's name into the usage.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <tuple>

#include "platform/FileWriting.h"
#include "search/ByteText.h"
#include "search/HostName.h"
#include "search/SearchEngine.h"
#include "search/SearchRun.h"
#include "sites/SiteAddress.h"

namespace {

// %1 is the engine's built-in host and %2 its name; UsageText fills both through a single
// QString::arg call, which replaces every occurrence of each.
const QString Usage = QStringLiteral(
    "Usage: quillon --site ADDRESS --keyword TEXT [--keyword TEXT]... [--depth 10..100]\n"
    "               [--csv FILE] [--serp FILE] [--evidence FOLDER] [--host HOST]\n"
    "               [--device desktop|phone] [--country CC] [--language LL]\n"
    "               [--location NAME]\n"
    "       quillon --help\n"
    "\n"
    "Searches once, without a window, for the site's pages in the results for each keyword,\n"
    "keeps the run in the history (history.sqlite beside the data files) and writes the rows\n"
    "as CSV, with a header line of the result list's column captions and the search\n"
    "settings' (Device, Country, Language, Location), to standard output.\n"
    "Started without arguments, Quillon opens its window.\n"
    "\n"
    "  --site ADDRESS   the site, as the Add new site dialog takes it\n"
    "                   (for example https://www.example.com/)\n"
    "  --keyword TEXT   a keyword or phrase; up to four, searched in the order given\n"
    "  --depth N        the results searched per keyword: 10, 20, ... 100 (default 40)\n"
    "  --csv FILE       writes the rows to FILE instead, whole or not at all; a pipe or a\n"
    "                   device (/dev/stdout) is written into as it is\n"
    "  --serp FILE      writes every page's organic results to FILE as CSV: keyword, page,\n"
    "                   rank, address, title, whether the address is on the site, and\n"
    "                   the search settings\n"
    "  --evidence FOLDER  writes each page read into FOLDER (made, with the folders above\n"
    "                   it, if missing): its HTML (keywordK-pageP.html), its screenshot\n"
    "                   (keywordK-pageP.jpg) and pages.csv, what each page was and where\n"
    "                   the site's results are on its screenshot\n"
    "  --host HOST      the search service's host, as HOST or HOST:PORT\n"
    "                   (default: QUILLON_SEARCH_HOST, else %1)\n"
    "  --device desktop|phone  searches as a desktop browser or as a phone\n"
    "  --country CC     searches from the country of the two-letter code CC (DE, US, ...)\n"
    "  --language LL    searches for result pages in the language LL (de, fr, pt-BR, ...)\n"
    "  --location NAME  searches from the town or region NAME, as %2's locations\n"
    "                   name it (Munich,Bavaria,Germany)\n"
    "                   These four replace the site's search settings (its Settings in the\n"
    "                   Site Manager) for this search; an empty value sets no country,\n"
    "                   language or location.\n"
    "  --help           shows this text\n"
    "\n"
    "Each FILE and FOLDER is checked before anything is searched: one that cannot be\n"
    "written (a folder given as FILE, a file given as FOLDER, a missing folder above FILE,\n"
    "a folder that may not be written to) is a usage error, and nothing is searched. They\n"
    "are written once the search has ended.\n"
    "\n"
    "Messages go to standard error, and once the search has ended a line per keyword: its\n"
    "best rank and page, \"not in the first N results\", or \"could not be checked\" and\n"
    "what each page that could not be checked was. Exit status: 0 when the search finished,\n"
    "every page was checked and the run was kept in the history; 1 when it failed (no\n"
    "connection, a refusal, a question from %2 that needs an answer in Quillon's window\n"
    "first, a page that is no result page, no browser, or the browser folder in use by\n"
    "another Quillon search for 10 minutes), a page could not be checked, its rows, results\n"
    "or pages could not be written, or the history could not be written (the rows are\n"
    "written all the same); 2 for a usage error.\n"
    "\n"
    "Environment, for the window too: QUILLON_SEARCH_HOST, the search service's host;\n"
    "QUILLON_DATA_DIR, the folder of the data files, the history and the browser folder\n"
    "(default: the program's folder); QUILLON_BROWSER, the Chromium-based browser that\n"
    "searches (default: chromium, else another Chromium-based browser on the PATH). A\n"
    "question that a run cannot answer is answered in the window started with the same\n"
    "variables, as the run's message says, for example\n"
    "QUILLON_DATA_DIR=$HOME/ranks-data quillon.\n");

// A refusal carries no search: the message after "quillon: ", a blank line, then the whole usage,
// with exit status 2.
TCommandLineReading UsageError(const QString& Why, const TSearchEngine& Engine) {
  return {std::nullopt,
          QStringLiteral("quillon: ") + Why + QStringLiteral("\n\n") + UsageText(Engine),
          UsageErrorStatus};
}

// What is wrong with the options of a search; empty when nothing is.
QString Fault(const QCommandLineParser& Parser, const QList<QCommandLineOption>& Single,
              const QCommandLineOption& Site, const QCommandLineOption& Keyword) {
  // The checks run in this order and the first one that fails is the only one reported; any
  // positional argument is refused outright.
  if (!Parser.positionalArguments().isEmpty())
    return QStringLiteral("Unexpected argument \"%1\".").arg(Parser.positionalArguments().first());
  // Single lists the options that may appear only once; --keyword is left out because it repeats,
  // and --help is left out too.
  for (const QCommandLineOption& Option : Single) {
    if (Parser.values(Option).size() > 1)
      return QStringLiteral("--%1 is given more than once.").arg(Option.names().first());
  }
  if (!Parser.isSet(Site)) return QStringLiteral("--site ADDRESS is missing.");
  // The value is tested as typed; the normalised form is built later in ReadCommandLine.
  if (!IsSiteAddress(Parser.value(Site)))
    return QStringLiteral(
               "--site \"%1\" is no web address: it begins with http:// or https:// and holds a "
               "dot, as in https://www.example.com/.")
        .arg(Parser.value(Site));
  const QStringList Keywords = Parser.values(Keyword);
  if (Keywords.isEmpty()) return QStringLiteral("--keyword TEXT is missing.");
  // With KeywordBoxCount boxes, giving one more --keyword than that is refused rather than cut
  // short.
  if (Keywords.size() > TSearchInputs::KeywordBoxCount)
    return QStringLiteral("At most %1 keywords are searched at once.")
        .arg(TSearchInputs::KeywordBoxCount);
  // QString compares null and empty as equal, so "--keyword=" is caught here.
  if (Keywords.contains(QString())) return QStringLiteral("A --keyword is empty.");
  return {};
}

// The depth that Text gives, or none when it is no depth.
std::optional<int> DepthOf(const QString& Text) {
  // For example, "40" gives 40, while "45" fails the multiple-of-ten test, "110" fails the range
  // and "forty" fails toInt.
  bool IsNumber = false;
  const int Depth = Text.toInt(&IsNumber);
  if (!IsNumber || Depth < 10 || Depth > 100 || Depth % 10 != 0) return std::nullopt;
  return Depth;
}

}  // namespace

TCommandLineReading ReadCommandLine(const QStringList& Arguments, const TSearchEngine& Engine) {
  // Binds Engine so that every refusal below ends with the usage that names its host.
  const auto Refused = [&Engine](const QString& Why) { return UsageError(Why, Engine); };
  QCommandLineParser Parser;
  // Lets a single dash introduce a whole option name, so "-site" reads as "--site".
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption Site(QStringLiteral("site"), {}, QStringLiteral("ADDRESS"));
  const QCommandLineOption Keyword(QStringLiteral("keyword"), {}, QStringLiteral("TEXT"));
  const QCommandLineOption Depth(QStringLiteral("depth"), {}, QStringLiteral("N"));
  const QCommandLineOption Csv(QStringLiteral("csv"), {}, QStringLiteral("FILE"));
  const QCommandLineOption Serp(QStringLiteral("serp"), {}, QStringLiteral("FILE"));
  const QCommandLineOption Evidence(QStringLiteral("evidence"), {}, QStringLiteral("FOLDER"));
  const QCommandLineOption Host(QStringLiteral("host"), {}, QStringLiteral("HOST"));
  const QCommandLineOption Device(QStringLiteral("device"), {}, QStringLiteral("DEVICE"));
  const QCommandLineOption Country(QStringLiteral("country"), {}, QStringLiteral("CC"));
  const QCommandLineOption Language(QStringLiteral("language"), {}, QStringLiteral("LL"));
  const QCommandLineOption Location(QStringLiteral("location"), {}, QStringLiteral("NAME"));
  // With long-option mode on, "-h" matches because "h" is a name of its own.
  const QCommandLineOption Help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
  Parser.addOptions(
      {Site, Keyword, Depth, Csv, Serp, Evidence, Host, Device, Country, Language, Location, Help});

  // Fails on an unknown option or on an option missing its value, and the parser's own text
  // explains which.
  if (!Parser.parse(Arguments)) return Refused(Parser.errorText());
  // Once parsing succeeds, --help wins over every other check and prints the usage to standard
  // output with status 0.
  if (Parser.isSet(Help)) return {std::nullopt, UsageText(Engine), 0};
  if (const QString Why = Fault(
          Parser, {Site, Depth, Csv, Serp, Evidence, Host, Device, Country, Language, Location},
          Site, Keyword);
      !Why.isEmpty())
    return Refused(Why);

  TCommandLine Search;
  // Normalised by SiteAddress, then reduced to bytes, which is the form in which the site list
  // keeps a site.
  Search.Site = BytesOfText(SiteAddress(Parser.value(Site))).toStdString();
  Search.Keywords = Parser.values(Keyword);
  // When --depth is absent, the struct's default of 40 stays.
  if (Parser.isSet(Depth)) {
    const std::optional<int> Given = DepthOf(Parser.value(Depth));
    if (!Given) return Refused(QStringLiteral("--depth is 10, 20, 30, ... or 100."));
    Search.Depth = *Given;
  }
  // An option that is not given has an empty value, so its path stays empty and means standard
  // output or no output. "--csv=" is given but empty and is refused, as in "--csv FILE names no
  // file."
  for (const auto& [Option, Path] :
       {std::pair{&Csv, &Search.CsvPath}, std::pair{&Serp, &Search.SerpPath},
        std::pair{&Evidence, &Search.EvidenceFolder}}) {
    *Path = QFile::decodeName(BytesOfText(Parser.value(*Option)));
    if (Parser.isSet(*Option) && Path->isEmpty())
      return Refused(
          QStringLiteral("--%1 %2 names no %3.")
              .arg(Option->names().first(), Option->valueName(), Option->valueName().toLower()));
  }
  // Empty when not given, so that RunCommandLine later falls back to QUILLON_SEARCH_HOST or the
  // built-in host.
  Search.Host = Parser.value(Host);
  if (Parser.isSet(Host) && !IsSearchHost(Search.Host))
    return Refused(
        QStringLiteral("--host \"%1\" names no host (HOST or HOST:PORT).").arg(Search.Host));
  // DeviceNamed yields no value for a name it does not know, and that is refused.
  if (Parser.isSet(Device)) {
    Search.Device = DeviceNamed(Parser.value(Device));
    if (!Search.Device)
      return Refused(QStringLiteral("--device \"%1\" is neither desktop nor phone.")
                         .arg(Parser.value(Device)));
  }
  const TSearchSettingsRules& Rules = Engine.SettingsRules();
  // Each entry pairs an option with a rules member function and a field to fill. Options that are
  // not given leave the field empty, so SearchedWith uses the site's value for it.
  for (const auto& [Option, Check, Setting] :
       {std::tuple{&Country, &TSearchSettingsRules::CheckedCountry, &Search.Country},
        std::tuple{&Language, &TSearchSettingsRules::CheckedLanguage, &Search.Language},
        std::tuple{&Location, &TSearchSettingsRules::CheckedLocation, &Search.Location}}) {
    if (!Parser.isSet(*Option)) continue;
    // Calls the member function through its pointer; success carries the value in the form the
    // settings keep.
    const TResult<QString> Checked = (Rules.*Check)(Parser.value(*Option));
    if (!Checked)
      return Refused(QStringLiteral("--%1: ").arg(Option->names().first()) + Checked.Error());
    *Setting = *Checked;
  }
  // Success: the search, no text, and exit status 0.
  return {Search, {}, 0};
}

// Nothing is created or written here. Empty paths are skipped, and the first path that fails is
// reported after its option, as in "--serp: …".
TResult<void> CheckOutputs(const TCommandLine& Search) {
  for (const auto& [Option, Check, Path] :
       {std::tuple{"csv", &CheckFileWritable, &Search.CsvPath},
        std::tuple{"serp", &CheckFileWritable, &Search.SerpPath},
        std::tuple{"evidence", &CheckFolderWritable, &Search.EvidenceFolder}}) {
    if (Path->isEmpty()) continue;
    if (const TResult<void> Checked = Check(*Path); !Checked)
      return TFailure{QStringLiteral("--%1: ").arg(QLatin1String(Option)) + Checked.Error()};
  }
  return {};
}

// Each setting that was not given falls back to the site's. For example, with only --country DE
// the search uses the site's device, language and location, with the country DE. A setting given
// as empty replaces the site's value with empty.
TSearchSettings TCommandLine::SearchedWith(const TSearchSettings& SiteSettings) const {
  return {Device.value_or(SiteSettings.Device), Country.value_or(SiteSettings.Country),
          Language.value_or(SiteSettings.Language), Location.value_or(SiteSettings.Location)};
}

// Fills the usage's %1 with the built-in host and %2 with the engine's name.
QString UsageText(const TSearchEngine& Engine) {
  return Usage.arg(Engine.BuiltInHost(), Engine.Texts().Name);
}
