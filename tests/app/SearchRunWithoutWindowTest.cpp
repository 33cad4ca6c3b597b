// The search run as an object of its own, with no window: a browser control, a parser and inputs
// that the test sets, against the fake search service. What it reads live, where Stop and a close
// take effect, how every run ends, and what a Run() during a run does.
#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/SearchEngines.h"
#include "google/SearchHost.h"
#include "htmlparser/Vornel.h"
#include "platform/WebBrowser.h"
#include "search/ResultColumns.h"
#include "search/SearchRun.h"
#include "tests/support/WindowFixture.h"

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

// A run with nothing but its browser control and parser; every report of the run is written down
// as a line, in order. The fixture's service answers; no window is created.
class SearchRunWithoutWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Browser.OnNavigateComplete2 = [this](TWebBrowser*, const TNavigationResult&) {
      if (AtLoad) QTimer::singleShot(0, std::exchange(AtLoad, nullptr));
    };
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

  // Called once, from the event loop, right after the browser has reported a page as loaded:
  // during the half-second pause that follows.
  std::function<void()> AtLoad;
  QStringList Reports;
  TWebBrowser Browser;
  TVornel Parser;
  TestInputs Inputs;
  TSearchRun Run{Browser, Parser, Inputs, SearchEngine()};
};

const QString ConnectionFailed =
    QStringLiteral("Unable to connect to google, check your internet connection and try again");

TEST_F(SearchRunWithoutWindowTest, ReadsTheBoxesTheDepthAndTheSiteEachAtItsMoment) {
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
  QObject::connect(&Run, &TSearchRun::RowFound,
                   [this] { Inputs.Site = "http://other.test/"; });  // from the next link on
  Run.Run();

  EXPECT_EQ(Reports, (QStringList{"Started", "Page cats 0", "Row /a cats 1 1", "Row /x cats 2 1",
                                  "Page cats 1", "Row /y cats 11 2", "Page mice 0",
                                  "Row /z mice 1 1", "Ended Finished"}));
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 1), Target("mice", 0)}));
}

class SearchRunEndTest;

// How a run ends, and what it reports on the way there.
struct EndCase {
  const char* Name;
  std::function<void(SearchRunEndTest*, TestInputs&)> SetUp;
  QStringList Reports;
  int Requests;
  bool Closed = false;  // the run was closed: no run begins after it
};

class SearchRunEndTest : public SearchRunWithoutWindowTest,
                         public ::testing::WithParamInterface<EndCase> {
 public:
  // Gives the test's own members to a case's set-up.
  using WindowFixture::Serve;
  void Stop() { Run.Stop(); }
  void AtFirstRequest(std::function<void()> Action) { AtRequest(1, std::move(Action)); }
  void AtFirstLoad(std::function<void()> Action) { AtLoad = std::move(Action); }
  void Close() { Run.Close(); }
  void AskForConsent() { Service.AskForConsent(true); }
  void CheckTraffic() { Service.CheckTraffic(true); }
};

const QString Unanswered = QStringLiteral(
    "Message Google wants an answer before it shows results (its consent page or a check that "
    "you are not a robot), and it cannot be given here. Answer it once in Quillon's window: the "
    "answer is kept for later searches.");

TEST_P(SearchRunEndTest, EndsOnceAndSaysHow) {
  GetParam().SetUp(this, Inputs);
  Run.Run();
  EXPECT_EQ(Reports, GetParam().Reports);
  EXPECT_EQ(Service.SearchTargets().size(), GetParam().Requests);

  // A Run() after a close does nothing; after any other end, a new run begins (and is refused
  // at once here).
  Reports.clear();
  Inputs.Keywords[0].clear();
  Run.Run();
  EXPECT_EQ(Reports.isEmpty(), GetParam().Closed);
}

using Fixture = SearchRunEndTest;

INSTANTIATE_TEST_SUITE_P(
    Ends, SearchRunEndTest,
    ::testing::Values(
        EndCase{"InputRefused",
                [](Fixture*, TestInputs& Inputs) {
                  Inputs.Keywords[0].clear();
                  Inputs.Site.clear();
                },
                {"Started", "Message You must have atlest 1 keyword(s) to search for",
                 "Message You must have added a site to search for", "Ended InputRefused"},
                0},
        EndCase{"ConnectionFailed",
                [](Fixture*, TestInputs&) {
                  SearchHost =
                      QStringLiteral("127.0.0.1:") + QString::number(WindowFixture::ClosedPort());
                },
                {"Started", "Page cats 0", "Message " + ConnectionFailed, "Ended Failed"},
                0},
        EndCase{"ServiceRefused",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, FakeSearchService::Refused(503));
                },
                {"Started", "Page cats 0",
                 "Message Google refused the search (HTTP 503). Try again later.", "Ended Failed"},
                1},
        // The service's questions are never read as results; with no window nobody answers them.
        EndCase{"ConsentAsked",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, {"http://site.test/a"});
                  Test->AskForConsent();
                },
                {"Started", "Page cats 0", Unanswered, "Ended Failed"},
                1},
        EndCase{"TrafficChecked",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, {"http://site.test/a"});
                  Test->CheckTraffic();
                },
                {"Started", "Page cats 0", Unanswered, "Ended Failed"},
                1},
        EndCase{"Forbidden",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, FakeSearchService::Refused(403));
                },
                {"Started", "Page cats 0", Unanswered, "Ended Failed"},
                1},
        EndCase{
            "DocumentWithoutBody",
            [](Fixture* Test, TestInputs&) {
              Test->Serve("cats", 0, FakeSearchService::DocumentWithoutBody());
            },
            {"Started", "Page cats 0", "Ended Failed", "Failure The loaded document has no body"},
            1},
        // Stop while the page is awaited ends the wait: nothing is read.
        EndCase{"StopDuringTheWait",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, FakeSearchService::Hanging());
                  Test->AtFirstRequest([Test] { Test->Stop(); });
                },
                {"Started", "Page cats 0", "Ended Stopped"},
                1},
        // Stop in the pause after the load: the page is still read (here: found without a body)
        // and parsed, and none of its rows is listed.
        EndCase{
            "StopDuringThePauseStillReads",
            [](Fixture* Test, TestInputs&) {
              Test->Serve("cats", 0, FakeSearchService::DocumentWithoutBody());
              Test->AtFirstLoad([Test] { Test->Stop(); });
            },
            {"Started", "Page cats 0", "Ended Failed", "Failure The loaded document has no body"},
            1},
        EndCase{"StopDuringThePauseListsNoRow",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, {"http://site.test/a"});
                  Test->AtFirstLoad([Test] { Test->Stop(); });
                },
                {"Started", "Page cats 0", "Ended Stopped"},
                1},
        // A close in the pause: nothing more is read.
        EndCase{"CloseDuringThePause",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, FakeSearchService::DocumentWithoutBody());
                  Test->AtFirstLoad([Test] { Test->Close(); });
                },
                {"Started", "Page cats 0", "Ended Stopped"},
                1,
                true},
        EndCase{"CloseDuringTheWait",
                [](Fixture* Test, TestInputs&) {
                  Test->Serve("cats", 0, FakeSearchService::Hanging());
                  Test->AtFirstRequest([Test] { Test->Close(); });
                },
                {"Started", "Page cats 0", "Ended Stopped"},
                1,
                true}),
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
  EXPECT_EQ(Service.SearchTargets().size(), 2);
}

}  // namespace
