#include "tests/support/RunEndings.h"

#include <QUrl>

#include "app/SearchEngines.h"
#include "search/SearchEngine.h"
#include "tests/support/RunMessages.h"
#include "tests/support/WindowFixture.h"

namespace runendings {

namespace {

using TInterruption = TScenario::TInterruption;

QString Message(const QString& Text) { return QStringLiteral("Message ") + Text; }
QString Failure(const QString& Text) { return QStringLiteral("Failure ") + Text; }

// The reports of a run that listed the first page's two rows.
const QStringList FirstPageListed{"Started", "Page cats 0", "Row /a.html cats 1 1",
                                  "Row /b.html cats 2 1"};
// What the command line writes of them.
// The answers of a run that found the site first on page 1, and of one that read no page.
const QString FirstPageRank = QStringLiteral("cats: rank 1, page 1");
const QString NothingRead =
    QStringLiteral("cats: could not be checked (page 1: not read; page 2: not read)");
const QByteArray FirstPageRows = "/a.html,cats,1,1,1\r\n/b.html,cats,2,1,2\r\n";

std::vector<TEndingCase> Table() {
  return {
      // The command line finishes its runs in CommandLineRunTest, beside the window's.
      {{"Finished"},
       {},
       TReports{.Lines = FirstPageListed +
                         QStringList{"Page cats 1", "Row /c.html cats 11 2", "Ended Finished"},
                .Requests = 2},
       TRecord{.Stored = TRunEnding::Finished, .Rows = 3},
       std::nullopt},

      // Refused inputs. The command line refuses them before any run begins (UsageErrorTest).
      {{"NoKeywordAndNoSite"},
       {.NoKeyword = true, .NoSite = true},
       TReports{.Lines = {"Started", Message(runmessages::NoKeyword), Message(runmessages::NoSite),
                          "Ended InputRefused"}},
       TRecord{.Boxes = 2},
       std::nullopt},
      {{"NoSite"},
       {.NoSite = true},
       TReports{.Lines = {"Started", Message(runmessages::NoSite), "Ended InputRefused"}},
       TRecord{.Boxes = 1},
       std::nullopt},

      {{"ConnectionFailed"},
       {.Unreachable = true},
       TReports{
           .Lines = {"Started", "Page cats 0", Message(runmessages::NoConnection), "Ended Failed"}},
       TRecord{.Boxes = 1},
       TExit{.Status = 1, .Errors = {runmessages::NoConnection}, .Answers = {NothingRead}}},

      // No page's rows listed: nothing to keep. The command line's refusal is the one on the
      // second page, which also writes rows.
      {{"RefusedOnTheFirstPage"},
       {.FirstPage = FakeSearchService::Refused(503)},
       TReports{
           .Lines = {"Started", "Page cats 0", Message(runmessages::Refused(503)), "Ended Failed"},
           .Requests = 1},
       TRecord{.Boxes = 1},
       std::nullopt},
      {{"RefusedOnTheSecondPage"},
       {.SecondPage = FakeSearchService::Refused(503)},
       TReports{
           .Lines = FirstPageListed +
                    QStringList{"Page cats 1", Message(runmessages::Refused(503)), "Ended Failed"},
           .Requests = 2},
       TRecord{.Stored = TRunEnding::Failed, .Rows = 2, .Boxes = 1},
       TExit{.Status = 1,
             .Rows = FirstPageRows,
             .Errors = {runmessages::Refused(503)},
             .Answers = {FirstPageRank},
             .Stored = TRunEnding::Failed}},

      // A page that is no result page and that nobody can answer is never read as results. The
      // run is kept all the same: the keyword could not be checked, and the history tells why.
      {{"FirstPageAsksForJavaScript"},
       {.FirstPage = FakeSearchService::AsksForJavaScript()},
       TReports{.Lines = {"Started", "Page cats 0",
                          Message(runmessages::NotResults(
                              QStringLiteral("its page asking for JavaScript"), 1)),
                          "Ended Failed"},
                .Requests = 1},
       TRecord{.Stored = TRunEnding::Failed, .Boxes = 1},
       TExit{
           .Status = 1,
           .Errors = {runmessages::NotResults(QStringLiteral("its page asking for JavaScript"), 1)},
           .Answers = {QStringLiteral("cats: could not be checked (page 1: its page asking for "
                                      "JavaScript; page 2: not read)")},
           .Stored = TRunEnding::Failed}},
      {{"SecondPageAsksForJavaScript"},
       {.SecondPage = FakeSearchService::AsksForJavaScript()},
       TReports{.Lines = FirstPageListed +
                         QStringList{"Page cats 1",
                                     Message(runmessages::NotResults(
                                         QStringLiteral("its page asking for JavaScript"), 2)),
                                     "Ended Failed"},
                .Requests = 2},
       TRecord{.Stored = TRunEnding::Failed, .Rows = 2, .Boxes = 1},
       TExit{
           .Status = 1,
           .Rows = FirstPageRows,
           .Errors = {runmessages::NotResults(QStringLiteral("its page asking for JavaScript"), 2)},
           .Answers = {FirstPageRank},
           .Stored = TRunEnding::Failed}},

      // The service's questions are never read as results; with no window nobody answers them.
      // The window asks the user instead (QuestionTest); the command line says the same of each,
      // so one is enough there. The question's page is the page met there, and the run is kept.
      {{"ConsentAsked"},
       {.AsksConsent = true},
       TReports{
           .Lines = {"Started", "Page cats 0", Message(runmessages::Unanswered), "Ended Failed"},
           .Requests = 1},
       std::nullopt,
       TExit{.Status = 1,
             .Errors = {runmessages::Unanswered},
             .AnswerInWindow = true,
             .Answers = {QStringLiteral(
                 "cats: could not be checked (page 1: its consent page; page 2: not read)")},
             .Stored = TRunEnding::Failed}},
      {{"TrafficChecked"},
       {.ChecksTraffic = true},
       TReports{
           .Lines = {"Started", "Page cats 0", Message(runmessages::Unanswered), "Ended Failed"},
           .Requests = 1},
       std::nullopt,
       std::nullopt},
      {{"Forbidden"},
       {.FirstPage = FakeSearchService::Refused(403)},
       TReports{
           .Lines = {"Started", "Page cats 0", Message(runmessages::Unanswered), "Ended Failed"},
           .Requests = 1},
       std::nullopt,
       std::nullopt},

      // The browser finds no body in the page. The command line's failures are tested with the
      // service's answers.
      {{"FirstPageWithoutBody"},
       {.FirstPage = FakeSearchService::DocumentWithoutBody()},
       TReports{.Lines = {"Started", "Page cats 0", "Ended Failed", Failure(runmessages::NoBody)},
                .Requests = 1},
       TRecord{.Boxes = 1},
       std::nullopt},
      {{"SecondPageWithoutBody"},
       {.SecondPage = FakeSearchService::DocumentWithoutBody()},
       TReports{.Lines = FirstPageListed +
                         QStringList{"Page cats 1", "Ended Failed", Failure(runmessages::NoBody)},
                .Requests = 2},
       TRecord{.Stored = TRunEnding::Failed, .Rows = 2, .Boxes = 1},
       std::nullopt},

      // Nobody stops or closes a run of the command line; closing the window ends the program
      // (ProgramExitTest).
      //
      // Stop while the page is awaited ends the wait: nothing is read.
      {{"StoppedOnTheFirstPage"},
       {.FirstPage = FakeSearchService::Hanging(),
        .Interruption = TInterruption::Stop,
        .InterruptionAtRequest = 1},
       TReports{.Lines = {"Started", "Page cats 0", "Ended Stopped"}, .Requests = 1},
       TRecord{},
       std::nullopt},
      {{"StoppedOnTheSecondPage"},
       {.SecondPage = FakeSearchService::Hanging(),
        .Interruption = TInterruption::Stop,
        .InterruptionAtRequest = 2},
       TReports{.Lines = FirstPageListed + QStringList{"Page cats 1", "Ended Stopped"},
                .Requests = 2},
       TRecord{.Stored = TRunEnding::Stopped, .Rows = 2},
       std::nullopt},
      // Stop in the pause after the load: the page is still read (here: found without a body)
      // and parsed, and none of its rows is listed.
      {{"StopDuringThePauseStillReads"},
       {.FirstPage = FakeSearchService::DocumentWithoutBody(), .Interruption = TInterruption::Stop},
       TReports{.Lines = {"Started", "Page cats 0", "Ended Failed", Failure(runmessages::NoBody)},
                .Requests = 1},
       TRecord{.Boxes = 1},
       std::nullopt},
      {{"StopDuringThePauseListsNoRow"},
       {.Interruption = TInterruption::Stop},
       TReports{.Lines = {"Started", "Page cats 0", "Ended Stopped"}, .Requests = 1},
       TRecord{},
       std::nullopt},
      // A close in the pause: nothing more is read.
      {{"CloseDuringThePause"},
       {.FirstPage = FakeSearchService::DocumentWithoutBody(),
        .Interruption = TInterruption::Close},
       TReports{
           .Lines = {"Started", "Page cats 0", "Ended Stopped"}, .Requests = 1, .Closed = true},
       std::nullopt,
       std::nullopt},
      {{"CloseDuringTheWait"},
       {.FirstPage = FakeSearchService::Hanging(),
        .Interruption = TInterruption::Close,
        .InterruptionAtRequest = 1},
       TReports{
           .Lines = {"Started", "Page cats 0", "Ended Stopped"}, .Requests = 1, .Closed = true},
       std::nullopt,
       std::nullopt},
  };
}

}  // namespace

FakeResponse ResultsOf(const QList<QByteArray>& Links) {
  FakeResponse Response;
  Response.Body = FakeSearchService::ResultPage(Links);
  return Response;
}

const std::vector<TEndingCase>& AllEndings() {
  static const std::vector<TEndingCase> Endings = Table();
  return Endings;
}

void ServeScenario(const TScenario& Scenario, FakeSearchService& Service) {
  Service.SetResponse(FakeSearchService::SearchTarget("cats", 0), Scenario.FirstPage);
  Service.SetResponse(FakeSearchService::SearchTarget("cats", 1), Scenario.SecondPage);
  Service.AskForConsent(Scenario.AsksConsent);
  Service.CheckTraffic(Scenario.ChecksTraffic);
}

QString SearchHostOf(const TScenario& Scenario, const FakeSearchService& Service) {
  if (!Scenario.Unreachable) return Service.HostAndPort();
  return QStringLiteral("127.0.0.1:") + QString::number(WindowFixture::ClosedPort());
}

namespace {
// A question of the service, as its page holds it.
const QByteArray QuestionPage =
    "<body><form><button id=\"accept\">Accept all</button></form></body>";

QString Address(int PageIndex) {
  return SearchEngine().QueryAddress(QStringLiteral("cats"), PageIndex, {});
}

// Where the service sends a search without consent: its consent page, which asks for it.
TScriptedAnswer ConsentAsked(const QString& Search) {
  TScriptedAnswer Consent = TScriptedAnswer::Page(QuestionPage);
  QUrl Page(Search);
  Page.setQuery(QStringLiteral("continue=") + QUrl::toPercentEncoding(Search));
  Page.setPath(QStringLiteral("/consent"));
  Consent.Result.Address = Page;
  return Consent;
}
}  // namespace

void ScriptScenario(const TScenario& Scenario, TScriptedPageSource& Source) {
  if (Scenario.Unreachable) return;
  const FakeResponse* Pages[] = {&Scenario.FirstPage, &Scenario.SecondPage};
  for (int PageIndex = 0; PageIndex < 2; ++PageIndex) {
    const QString Search = Address(PageIndex);
    if (Scenario.AsksConsent)
      Source.Answer(Search, ConsentAsked(Search));
    else if (Scenario.ChecksTraffic)
      Source.Answer(Search, TScriptedAnswer::Status(429, QuestionPage));
    else
      Source.Answer(Search, WindowFixture::ScriptedAnswerOf(*Pages[PageIndex]));
  }
}

}  // namespace runendings
