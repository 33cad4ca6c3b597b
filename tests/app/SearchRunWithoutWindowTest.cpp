// The search run as an object of its own, with no window: a scripted page source, a parser and
// inputs that the test sets; no browser, no service. What it reads live, where Stop and a close
// take effect, how every run ends, what a Run() during a run does, and what each answer of the
// page source makes of a page: one that arrives, fails, is refused, never comes, or that the
// browser's end breaks, a late answer of a load given up, and how the browser folder is taken and
// the browser started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/SearchEngines.h"
#include "fakeservice/FakeSearchService.h"
#include "htmlparser/Vornel.h"
#include "search/ResultColumns.h"
#include "search/SearchRun.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RunEndings.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScriptedPageSource.h"

namespace {

// The inputs of a run, as a test sets and changes them while the run reads them.
struct TestInputs : TSearchInputs {
  std::array<QString, KeywordBoxCount> Keywords{QStringLiteral("cats")};
  int Depth = 0;
  std::string Site = "http://site.test/";

  QString Keyword(int Box) const override { return Keywords.at(static_cast<size_t>(Box)); }
  int DepthIndex() const override { return Depth; }
  std::string SiteText() const override { return Site; }
};

// The address of the result page PageIndex for Keyword, as the run asks for it.
QString Address(const QString& Keyword, int PageIndex) {
  return SearchEngine().QueryAddress(Keyword, PageIndex, {});
}

// A run with nothing but its page source and parser; every report of the run is written down as a
// line, in order. The source answers as the test scripts it; no window is created.
class SearchRunWithoutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // After the run's own handler of the event, which connected first.
    QObject::connect(&Source.Events(), &TPageSourceEvents::NavigationCompleted, [this] {
      if (AtLoad) QTimer::singleShot(0, std::exchange(AtLoad, nullptr));
    });
    QObject::connect(&Run, &TSearchRun::Started, [this] { Reports << "Started"; });
    QObject::connect(&Run, &TSearchRun::PageStarted, [this](const QString& Keyword, int Page) {
      Reports << QStringLiteral("Page %1 %2").arg(Keyword).arg(Page);
    });
    QObject::connect(&Run, &TSearchRun::RowFound, [this](const TResultRow& Row) {
      Reports << (QStringList{"Row"} + ResultRowTexts(Row).mid(0, 4)).join(' ');
    });
    QObject::connect(&Run, &TSearchRun::ErrorMessage,
                     [this](const QString& Text) { Reports << "Message " + Text; });
    QObject::connect(&Run, &TSearchRun::Ended, [this](TSearchRun::TEnd How) {
      Reports << QStringLiteral("Ended ") +
                     QString::fromLatin1(
                         QMetaEnum::fromType<TSearchRun::TEnd>().valueToKey(static_cast<int>(How)));
    });
    QObject::connect(&Run, &TSearchRun::Failure,
                     [this](const QString& Text) { Reports << QStringLiteral("Failure ") + Text; });
  }

  // Serves a result page with these result links at the address of that page.
  void Serve(const QString& Keyword, int PageIndex, const QList<QByteArray>& Links) {
    Source.Answer(Address(Keyword, PageIndex),
                  TScriptedAnswer::Page(FakeSearchService::ResultPage(Links)));
  }

  // Called once, from the event loop, right after the source has reported a page as loaded:
  // during the half-second pause that follows.
  std::function<void()> AtLoad;
  QStringList Reports;
  TScriptedPageSource Source;
  TVornel Parser;
  TestInputs Inputs;
  TSearchRun Run{Source, Parser, Inputs, SearchEngine()};
};

TEST_F(SearchRunWithoutWindowTest, ReadsTheBoxesAndTheDepthEachAtItsMomentAndKeepsItsSite) {
  Serve("cats", 0, {"http://site.test/a", "http://other.test/x", "http://site.test/b"});
  Serve("cats", 1, {"http://other.test/y"});
  Serve("mice", 0, {"http://other.test/z"});
  Inputs.Keywords = {"cats", "", "dogs", ""};
  Inputs.Depth = 1;
  QObject::connect(&Run, &TSearchRun::PageStarted, [this](const QString&, int Page) {
    if (Page != 0 || Inputs.Keywords[2] != "dogs") return;
    Inputs.Keywords[1] = "birds";  // empty when the run started: not searched
    Inputs.Keywords[2] = "mice";   // its pass has not begun: searched as it is now
    Inputs.Depth = 0;              // from the next keyword pass on
  });
  // Another site chosen during the run changes nothing of it.
  QObject::connect(&Run, &TSearchRun::RowFound, [this] { Inputs.Site = "http://other.test/"; });
  Run.Run();

  EXPECT_EQ(Reports, (QStringList{"Started", "Page cats 0", "Row /a cats 1 1", "Row /b cats 3 1",
                                  "Page cats 1", "Page mice 0", "Ended Finished"}));
  EXPECT_EQ(Run.SiteText(), "http://site.test/");
  EXPECT_EQ(Source.Requests(),
            (QStringList{Address("cats", 0), Address("cats", 1), Address("mice", 0)}));
}

// How a run ends, and what it reports on the way there.
class SearchRunEndTest : public SearchRunWithoutWindowTest,
                         public ::testing::WithParamInterface<runendings::TEndingCase> {
 protected:
  // Sets the inputs and the source's answers as the scenario has them, and who ends the run early.
  void Make(const runendings::TScenario& Scenario) {
    runendings::ScriptScenario(Scenario, Source);
    Inputs.Depth = 1;  // two result pages
    if (Scenario.NoKeyword) Inputs.Keywords[0].clear();
    if (Scenario.NoSite) Inputs.Site.clear();
    using TInterruption = runendings::TScenario::TInterruption;
    if (Scenario.Interruption == TInterruption::None) return;
    std::function<void()> Interrupt = [this] { Run.Stop(); };
    if (Scenario.Interruption == TInterruption::Close) Interrupt = [this] { Run.Close(); };
    if (Scenario.InterruptionAtRequest > 0)
      Source.AtRequest(Scenario.InterruptionAtRequest, Interrupt);
    else
      AtLoad = Interrupt;
  }
};

TEST_P(SearchRunEndTest, EndsOnceAndSaysHow) {
  const runendings::TReports& Expected = *GetParam().WithoutWindow;
  Make(GetParam().Scenario);
  Run.Run();
  EXPECT_EQ(Reports, Expected.Lines);
  EXPECT_EQ(Source.Requests().size(), Expected.Requests);

  // A Run() after a close does nothing; after any other end, a new run begins (and is refused
  // at once here).
  Reports.clear();
  Inputs.Keywords[0].clear();
  Run.Run();
  EXPECT_EQ(Reports.isEmpty(), Expected.Closed);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SearchRunEndTest,
    ::testing::ValuesIn(runendings::EndingsWith(&runendings::TEndingCase::WithoutWindow)),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SearchRunWithoutWindowTest, ARunCalledDuringARunBeginsOnceThatRunHasEnded) {
  Serve("cats", 0, {"http://site.test/a"});
  QObject::connect(&Run, &TSearchRun::PageStarted, [this] {
    if (Reports.count("Started") == 1) {
      Run.Run();
      Run.Run();
    }
  });
  QSignalSpy Ends(&Run, &TSearchRun::Ended);
  Run.Run();
  EXPECT_EQ(Reports, (QStringList{"Started", "Page cats 0", "Row /a cats 1 1", "Ended Finished"}));

  ASSERT_TRUE(Ends.wait());
  QCoreApplication::processEvents();
  EXPECT_EQ(Reports.mid(4),
            (QStringList{"Started", "Page cats 0", "Row /a cats 1 1", "Ended Finished"}));
  EXPECT_EQ(Source.Requests().size(), 2);
}

// What one answer of the page source to the second result page makes of the run, after the
// first page's row.
struct TAnswerCase : coretest::TNamedCase {
  TScriptedAnswer Answer;
  QStringList Lines;  // the reports after the second page began
  int Stops = 0;      // the loads that the run stopped
};

class PageAnswerTest : public SearchRunWithoutWindowTest,
                       public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(PageAnswerTest, EndsThePageAsTheSourceAnswered) {
  Inputs.Depth = 1;
  Run.PageTimeLimitMs = 1000;
  Serve("cats", 0, {"http://site.test/a"});
  Source.Answer(Address("cats", 1), GetParam().Answer);
  Run.Run();

  EXPECT_EQ(Reports, QStringList({"Started", "Page cats 0", "Row /a cats 1 1", "Page cats 1"}) +
                         GetParam().Lines);
  EXPECT_EQ(Source.Stops(), GetParam().Stops);
  EXPECT_EQ(Source.Requests().size(), 2);
  EXPECT_FALSE(Source.Running());
}

TScriptedAnswer Late(TScriptedAnswer Given, int AfterMs) {
  Given.AfterMs = AfterMs;
  return Given;
}

const QString Crashed = TScriptedPageSource::CrashFault;

INSTANTIATE_TEST_SUITE_P(
    Answers, PageAnswerTest,
    ::testing::Values(
        TAnswerCase{{"Arrives"},
                    TScriptedAnswer::Page(FakeSearchService::ResultPage({"http://site.test/b"})),
                    {"Row /b cats 11 2", "Ended Finished"}},
        // A page that takes its time is waited for.
        TAnswerCase{
            {"ArrivesLater"},
            Late(TScriptedAnswer::Page(FakeSearchService::ResultPage({"http://site.test/b"})), 200),
            {"Row /b cats 11 2", "Ended Finished"}},
        TAnswerCase{{"Fails"},
                    TScriptedAnswer::Failure(),
                    {"Message " + runmessages::NoConnection, "Ended Failed"}},
        TAnswerCase{
            {"IsRefused"},
            TScriptedAnswer::Status(503, FakeSearchService::ResultPage({"http://site.test/x"})),
            {"Message " + runmessages::Refused(503), "Ended Failed"}},
        // A load that never ends is stopped at the time limit.
        TAnswerCase{
            {"NeverComes"},
            TScriptedAnswer::Of(TScriptedAnswer::NoAnswer),
            {QStringLiteral("Message Google did not answer within 1 second"), "Ended Failed"},
            1},
        TAnswerCase{{"BrowserEndsBeforeThePageArrives"},
                    TScriptedAnswer::Of(TScriptedAnswer::Crashes),
                    {"Message " + Crashed, "Ended Failed"}},
        TAnswerCase{{"BrowserEndsWhileThePageIsRead"},
                    TScriptedAnswer::Of(TScriptedAnswer::CrashesInRead),
                    {"Message " + Crashed, "Ended Failed"}},
        TAnswerCase{{"HasNoBody"},
                    [] {
                      TScriptedAnswer NoBody = TScriptedAnswer::Page({});
                      NoBody.Body.reset();
                      return NoBody;
                    }(),
                    {"Ended Failed", "Failure " + runmessages::NoBody}},
        TAnswerCase{{"AsksAQuestionNobodyAnswers"},
                    TScriptedAnswer::Status(429, "<body><form></form></body>"),
                    {"Message " + runmessages::Unanswered, "Ended Failed"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A question shown in a view, which the user answers there: the page the answer leads to is the
// page asked for.
struct AnsweringView : TQuestionView {
  explicit AnsweringView(TScriptedPageSource& Answered) : Source(Answered) {}
  void ShowQuestion() override {
    Shown << "Shown";
    QTimer::singleShot(0, [this] {
      Source.PageNavigates(
          TScriptedAnswer::Page(FakeSearchService::ResultPage({"http://site.test/answered"})));
    });
  }
  void EndQuestion() override { Shown << "Ended"; }

  TScriptedPageSource& Source;
  QStringList Shown;
};

TEST_F(SearchRunWithoutWindowTest, AQuestionAnsweredInItsViewGivesThePageItLeadsTo) {
  Source.Answer(Address("cats", 0), TScriptedAnswer::Status(429, "<body><form></form></body>"));
  AnsweringView View(Source);
  Run.SetQuestionView(&View);
  Run.Run();

  EXPECT_EQ(View.Shown, (QStringList{"Shown", "Ended"}));
  EXPECT_EQ(Reports,
            (QStringList{"Started", "Page cats 0", "Row /answered cats 1 1", "Ended Finished"}));
}

// The load of a stopped run answers late, refused, once the run has ended: the next run waits for
// its own page all the same.
TEST_F(SearchRunWithoutWindowTest, ALateAnswerOfAStoppedLoadIsNotTheNextRunsPage) {
  TScriptedAnswer Stopped = TScriptedAnswer::Status(503);
  Stopped.Kind = TScriptedAnswer::Held;
  Source.Answer(Address("cats", 0), Stopped);
  Source.AtRequest(1, [this] { Run.Stop(); });
  Run.Run();
  ASSERT_EQ(Reports, (QStringList{"Started", "Page cats 0", "Ended Stopped"}));

  Source.Release();
  Reports.clear();
  Source.Answer(
      Address("cats", 0),
      Late(TScriptedAnswer::Page(FakeSearchService::ResultPage({"http://site.test/a"})), 100));
  Run.Run();
  EXPECT_EQ(Reports, (QStringList{"Started", "Page cats 0", "Row /a cats 1 1", "Ended Finished"}));
}

// How the run takes the browser folder and starts the browser: a folder that another Quillon search
// holds is awaited until it is free or the run is stopped, one that cannot be made fails the run,
// and so does a browser that cannot be started.
struct TBrowserCase : coretest::TNamedCase {
  TPageSource::TProfile Profile;
  QString StartFault;
  bool StopWhileWaiting;  // otherwise the folder is let go while the run waits for it
  QStringList Lines;
};

class BrowserStartTest : public SearchRunWithoutWindowTest,
                         public ::testing::WithParamInterface<TBrowserCase> {};

TEST_P(BrowserStartTest, TakesTheFolderAndStartsTheBrowserOrSaysWhy) {
  Serve("cats", 0, {"http://site.test/a"});
  Source.ProfileAnswer = GetParam().Profile;
  Source.StartFault = GetParam().StartFault;
  QObject::connect(&Run, &TSearchRun::WaitingForBrowser, [this] {
    Reports << "Waiting";
    if (GetParam().StopWhileWaiting) return Run.Stop();
    QTimer::singleShot(0, [this] { Source.ProfileAnswer = TPageSource::TProfile::Taken; });
  });
  Run.Run();

  EXPECT_EQ(Reports, GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, BrowserStartTest,
    ::testing::Values(
        TBrowserCase{{"FolderInUseUntilStopped"},
                     TPageSource::TProfile::InUse,
                     {},
                     true,
                     {"Started", "Waiting", "Ended Stopped"}},
        TBrowserCase{{"FolderInUseUntilLetGo"},
                     TPageSource::TProfile::InUse,
                     {},
                     false,
                     {"Started", "Waiting", "Page cats 0", "Row /a cats 1 1", "Ended Finished"}},
        TBrowserCase{{"FolderUnusable"},
                     TPageSource::TProfile::Unusable,
                     {},
                     false,
                     {"Started", "Message " + TScriptedPageSource::FolderFault, "Ended Failed"}},
        TBrowserCase{
            {"BrowserCannotStart"},
            TPageSource::TProfile::Taken,
            QStringLiteral("No browser is installed."),
            false,
            {"Started", "Page cats 0", "Message No browser is installed.", "Ended Failed"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
