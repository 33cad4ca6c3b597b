#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "htmlparser/StringList.h"
#include "search/OrganicResult.h"
#include "search/PageState.h"
#include "search/SearchSettings.h"

struct TNavigationResult;

// The texts of a search service that name it, as the run and the windows show them.
struct TSearchEngineTexts {
  // The service's name, as the command line's usage gives it.
  QString Name;
  // The run's messages: no connection; a question nobody can answer here; no answer within the
  // time limit (%1: "30 seconds"); an error status (%1: the status).
  QString NoConnection;
  QString Unanswered;
  QString NoAnswerWithin;
  QString Refused;
  // A page that is no result page and that nobody can answer here: %1 what the service showed
  // (TSearchEngine::PageShown), %2 the keyword, %3 the page number.
  QString NotResults;
  // The main window's status while a page is awaited: %1 the keyword, %2 the page number.
  QString Searching;
  // The main window's status, and the question window's title and prompt, while the service asks
  // a question before its results.
  QString QuestionStatus;
  QString QuestionTitle;
  QString QuestionPrompt;
};

// What a page of the search service was, and its organic results in page order, each address
// once.
struct TResultPage {
  std::vector<TOrganicResult> Organic;
  TPageState State;
};

// Reads a page of the search service from the run's one parse of it: the reader follows the
// parser's tags and text runs as the parse reaches them and, once the parse has ended, tells what
// the page was and holds.
class TResultPageReader {
 public:
  virtual ~TResultPageReader() = default;
  // One tag text, everything between "<" and ">", in page order.
  virtual void Tag(std::string_view Text) = 0;
  // One text run, in page order.
  virtual void Text(std::string_view Text) = 0;
  // The page, Navigation being how the browser arrived at it.
  virtual TResultPage Read(const TNavigationResult& Navigation) const = 0;
};

// A search service as the search run uses it: its query addresses, how its pages are told apart,
// which links of a result page are results, the settings it takes, and its texts. The run gets one
// from its client; each engine has a folder of its own, found by cmake/SearchEngines.cmake.
class TSearchEngine {
 public:
  virtual ~TSearchEngine() = default;

  // The host (and ":PORT", if any) that the query addresses name, and the one the program was
  // built with. Tests and the command line point it at a service of their own.
  virtual QString Host() const = 0;
  virtual QString BuiltInHost() const = 0;
  virtual void SetHost(const QString& Host) = 0;

  // The address of the result page PageIndex (0 to 9) for Keyword, searched with Settings'
  // country, language and location (the device is the browser's).
  virtual QString QueryAddress(const QString& Keyword, int PageIndex,
                               const TSearchSettings& Settings) const = 0;
  // Whether a navigation ended at a page that the service puts before its results (a consent
  // page, a check for unusual traffic), which a person may answer.
  virtual bool AsksQuestion(const TNavigationResult& Navigation) const = 0;
  // Whether a navigation ended at one of the service's result pages.
  virtual bool IsResultsPage(const TNavigationResult& Navigation) const = 0;
  // The result links of a result page: Hyperlinks, the parser's list, with every link that is no
  // result set to empty text in place, and the links left, in page order.
  virtual StringList ResultLinks(StringList& Hyperlinks) const = 0;
  // A reader for one result page.
  virtual std::unique_ptr<TResultPageReader> NewPageReader() const = 0;

  // Which countries, languages and locations the service takes, in the form the settings keep
  // them, and its messages for those it refuses: the site settings, their dialog and the command
  // line check what is typed with them.
  virtual const TSearchSettingsRules& SettingsRules() const = 0;

  virtual const TSearchEngineTexts& Texts() const = 0;
  // What the service showed, for a page of a state other than a result page: "its consent
  // page", ... as the run's message names it.
  virtual QString PageShown(TPageState State) const = 0;
};
