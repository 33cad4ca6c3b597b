#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "fakeservice/FakeSearchService.h"
#include "history/HistoryRecord.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/ScriptedPageSource.h"

// How a search run ends, scenario by scenario, and what each of the run's clients shows of it:
// the run with no window (its reports), the window (its list, its boxes and its history) and the
// program run from the command line (its exit status, its output and its history). Every
// scenario searches the keyword "cats" over two result pages for the site http://site.test/.
namespace runendings {

// A result page of these result links.
FakeResponse ResultsOf(const QList<QByteArray>& Links);

// What a scenario does to the run: the fake service's answers and questions, the inputs, and
// who ends the run early.
struct TScenario {
  enum class TInterruption { None, Stop, Close };

  FakeResponse FirstPage = ResultsOf({"http://site.test/a.html", "http://site.test/b.html"});
  FakeResponse SecondPage = ResultsOf({"http://site.test/c.html"});
  bool AsksConsent = false;
  bool ChecksTraffic = false;
  bool Unreachable = false;  // nothing listens where the run looks for the service
  bool NoKeyword = false;
  bool NoSite = false;
  TInterruption Interruption = TInterruption::None;
  // The interruption comes once the service has received this many search requests (the run
  // waits for that page); 0: in the pause right after the browser has loaded the first page.
  int InterruptionAtRequest = 0;
};

// The run's reports with no window, a line each and in order ("Started", "Page cats 0",
// "Row /a.html cats 1 1", "Message TEXT", "Failure TEXT", "Ended HOW"), and the search requests
// the service received.
struct TReports {
  QStringList Lines = {};
  int Requests = 0;
  bool Closed = false;  // the run was closed: no run begins after it
};

// What the window shows and what its history keeps.
struct TRecord {
  std::optional<TRunEnding> Stored = std::nullopt;  // none: not stored
  int Rows = 0;                                     // on screen, and stored
  int Boxes = 0;
};

// How the program run from the command line ends.
struct TExit {
  int Status = 0;
  QByteArray Rows = {};         // standard output after the CSV header
  QStringList Errors = {};      // standard error, a line each
  bool AnswerInWindow = false;  // the errors end with how to start the window that answers
  QStringList Answers = {};     // then the answer for each keyword, a line each
  // The ending the rows written are stored with; none: nothing is stored.
  std::optional<TRunEnding> Stored = std::nullopt;
};

// A scenario, and what each client expects of it. A client whose field is empty cannot make the
// scenario, or has no more to show of it than of another one: the table says which.
struct TEndingCase : coretest::TNamedCase {
  TScenario Scenario;
  std::optional<TReports> WithoutWindow;
  std::optional<TRecord> Window;
  std::optional<TExit> CommandLine;
};

// Every scenario, in the order of the table.
const std::vector<TEndingCase>& AllEndings();

// The scenarios a client expects something of, for INSTANTIATE_TEST_SUITE_P.
template <class TExpected>
std::vector<TEndingCase> EndingsWith(std::optional<TExpected> TEndingCase::*Expected) {
  std::vector<TEndingCase> Cases;
  for (const TEndingCase& Case : AllEndings())
    if (Case.*Expected) Cases.push_back(Case);
  return Cases;
}

// Sets the service's answers to the scenario's pages and its questions.
void ServeScenario(const TScenario& Scenario, FakeSearchService& Service);
// Where the run looks for the service: at Service, or where nothing listens.
QString SearchHostOf(const TScenario& Scenario, const FakeSearchService& Service);

// Scripts Source to answer the run's addresses as the service answers in the scenario: its pages,
// its questions (a consent page the search is sent to, a check of traffic with HTTP 429), or,
// where nothing listens, a load that fails.
void ScriptScenario(const TScenario& Scenario, TScriptedPageSource& Source);

}  // namespace runendings
