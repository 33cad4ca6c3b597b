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
#include "tests/support/RunEndings.h"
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
  EXPECT_EQ(Service.SearchTargets(),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 1), Target("mice", 0)}));
}

// How a run ends, and what it reports on the way there.
class SearchRunEndTest : public SearchRunWithoutWindowTest,
                         public ::testing::WithParamInterface<runendings::TEndingCase> {
 protected:
  // Sets the inputs and the service as the scenario has them, and who ends the run early.
  void Make(const runendings::TScenario& Scenario) {
    runendings::ServeScenario(Scenario, Service);
    SearchHost = runendings::SearchHostOf(Scenario, Service);
    Inputs.Depth = 1;  // two result pages
    if (Scenario.NoKeyword) Inputs.Keywords[0].clear();
    if (Scenario.NoSite) Inputs.Site.clear();
    using TInterruption = runendings::TScenario::TInterruption;
    if (Scenario.Interruption == TInterruption::None) return;
    std::function<void()> Interrupt = [this] { Run.Stop(); };
    if (Scenario.Interruption == TInterruption::Close) Interrupt = [this] { Run.Close(); };
    if (Scenario.InterruptionAtRequest > 0)
      AtRequest(Scenario.InterruptionAtRequest, Interrupt);
    else
      AtLoad = Interrupt;
  }
};

TEST_P(SearchRunEndTest, EndsOnceAndSaysHow) {
  const runendings::TReports& Expected = *GetParam().WithoutWindow;
  Make(GetParam().Scenario);
  Run.Run();
  EXPECT_EQ(Reports, Expected.Lines);
  EXPECT_EQ(Service.SearchTargets().size(), Expected.Requests);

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
  EXPECT_EQ(Service.SearchTargets().size(), 2);
}

}  // namespace
