// How the navigation watcher tells each navigation's end from the browser's events, in the orders
// the browser gives them, without a browser: every order is played exactly.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <functional>
#include <string>
#include <vector>

#include "platform/NavigationWatcher.h"
#include "tests/support/CoreTestSupport.h"

namespace {

const QString MainFrame = QStringLiteral("F");

QUrl At(const char* Path) { return QUrl(QStringLiteral("http://site.test") + QLatin1String(Path)); }

// The browser's events of a document of the frame Frame, whose loader (and request) is Loader.
void Requested(TNavigationWatcher& Watcher, const char* Loader, const char* Path,
               const QString& Frame = MainFrame) {
  Watcher.Handle(
      QStringLiteral("Network.requestWillBeSent"),
      {{QStringLiteral("requestId"), QLatin1String(Loader)},
       {QStringLiteral("loaderId"), QLatin1String(Loader)},
       {QStringLiteral("type"), QStringLiteral("Document")},
       {QStringLiteral("frameId"), Frame},
       {QStringLiteral("request"), QJsonObject{{QStringLiteral("url"), At(Path).toString()}}}});
}

void Responded(TNavigationWatcher& Watcher, const char* Loader, int Status, const char* Path) {
  Watcher.Handle(
      QStringLiteral("Network.responseReceived"),
      {{QStringLiteral("requestId"), QLatin1String(Loader)},
       {QStringLiteral("response"), QJsonObject{{QStringLiteral("status"), Status},
                                                {QStringLiteral("url"), At(Path).toString()}}}});
}

void FailedToLoad(TNavigationWatcher& Watcher, const char* Loader) {
  Watcher.Handle(QStringLiteral("Network.loadingFailed"),
                 {{QStringLiteral("requestId"), QLatin1String(Loader)}});
}

// The main frame shows Loader's document at Path, and its load event comes.
void Shown(TNavigationWatcher& Watcher, const char* Loader, const char* Path) {
  Watcher.Handle(
      QStringLiteral("Page.frameNavigated"),
      {{QStringLiteral("frame"), QJsonObject{{QStringLiteral("id"), MainFrame},
                                             {QStringLiteral("loaderId"), QLatin1String(Loader)},
                                             {QStringLiteral("url"), At(Path).toString()}}}});
}

void LoadEventFired(TNavigationWatcher& Watcher) {
  Watcher.Handle(QStringLiteral("Page.loadEventFired"), {});
}

// A whole load of Loader's document at Path with Status.
void Loads(TNavigationWatcher& Watcher, const char* Loader, const char* Path, int Status = 200) {
  Requested(Watcher, Loader, Path);
  Responded(Watcher, Loader, Status, Path);
  Shown(Watcher, Loader, Path);
  LoadEventFired(Watcher);
}

// What a report said: outcome, status and path.
std::string Told(const TNavigationResult& Result) {
  static const char* const Outcomes[] = {"Loaded", "HttpError", "LoadFailed"};
  return std::string(Outcomes[Result.Outcome]) + ' ' + std::to_string(Result.HttpStatus) + ' ' +
         Result.Address.path().toStdString();
}

struct WatchCase : coretest::TNamedCase {
  // Plays the browser's side on a watcher of the frame F.
  std::function<void(TNavigationWatcher&)> Play;
  std::vector<std::string> Reports;
};

class NavigationWatcherTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(NavigationWatcherTest, ReportsEachNavigationsEndOnce) {
  std::vector<std::string> Reports;
  TNavigationWatcher Watcher(
      [&](const TNavigationResult& Result) { Reports.push_back(Told(Result)); });
  Watcher.Restart(MainFrame);
  GetParam().Play(Watcher);
  EXPECT_EQ(Reports, GetParam().Reports);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, NavigationWatcherTest,
    ::testing::Values(
        WatchCase{"APage",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Loads(Watcher, "A", "/asked");
                  },
                  {"Loaded 0 /asked"}},
        // The browser may tell the whole load before its answer names the loader.
        WatchCase{"EndedBeforeTheAnswer",
                  [](TNavigationWatcher& Watcher) {
                    const quint64 Ticket = Watcher.Begin();
                    Loads(Watcher, "A", "/asked");
                    Watcher.Answered(Ticket, QStringLiteral("A"), At("/asked"));
                  },
                  {"Loaded 0 /asked"}},
        WatchCase{"ARedirect",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Requested(Watcher, "A", "/asked");
                    Loads(Watcher, "A", "/landed");
                  },
                  {"Loaded 0 /landed"}},
        WatchCase{"AnErrorWithAPage",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Loads(Watcher, "A", "/asked", 429);
                  },
                  {"HttpError 429 /asked"}},
        WatchCase{"AnErrorWithoutAPage",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Requested(Watcher, "A", "/asked");
                    Responded(Watcher, "A", 503, "/asked");
                    FailedToLoad(Watcher, "A");
                  },
                  {"HttpError 503 /asked"}},
        WatchCase{"NoAnswerOfTheServer",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Requested(Watcher, "A", "/asked");
                    FailedToLoad(Watcher, "A");
                  },
                  {"LoadFailed 0 /asked"}},
        WatchCase{
            "AnAddressTheBrowserRefuses",
            [](TNavigationWatcher& Watcher) { Watcher.Refused(Watcher.Begin(), At("/asked")); },
            {"LoadFailed 0 /asked"}},
        // A stopped load is not reported, whatever the browser says of it afterwards.
        WatchCase{"AStoppedLoadThenTheNext",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/stopped"));
                    Requested(Watcher, "A", "/stopped");
                    Watcher.Stop();
                    Responded(Watcher, "A", 200, "/stopped");
                    Shown(Watcher, "A", "/stopped");
                    LoadEventFired(Watcher);
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("B"), At("/next"));
                    Loads(Watcher, "B", "/next");
                  },
                  {"Loaded 0 /next"}},
        // An older load's late events and its late answer come between the next navigation's
        // start and its answer: none of them is the next navigation's.
        WatchCase{"LateEventsAndAnswerOfAnOlderLoad",
                  [](TNavigationWatcher& Watcher) {
                    const quint64 Older = Watcher.Begin();
                    const quint64 Newer = Watcher.Begin();
                    Requested(Watcher, "OLD", "/old");
                    FailedToLoad(Watcher, "OLD");
                    Watcher.Answered(Older, QStringLiteral("OLD"), At("/old"));
                    Watcher.Answered(Newer, QStringLiteral("NEW"), At("/new"));
                    Requested(Watcher, "OLD", "/old");
                    FailedToLoad(Watcher, "OLD");
                    Loads(Watcher, "NEW", "/new");
                  },
                  {"Loaded 0 /new"}},
        // The load event of the document the frame still shows is not the new navigation's.
        WatchCase{"TheLoadEventOfTheDocumentShownBefore",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/first"));
                    Loads(Watcher, "A", "/first");
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("B"), At("/second"));
                    Requested(Watcher, "B", "/second");
                    LoadEventFired(Watcher);
                  },
                  {"Loaded 0 /first"}},
        // A click or a script's redirect on the page is followed as the navigation from then on.
        WatchCase{"ANavigationThePageStarts",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/first"));
                    Loads(Watcher, "A", "/first");
                    Loads(Watcher, "C", "/clicked");
                  },
                  {"Loaded 0 /first", "Loaded 0 /clicked"}},
        // A frame's document and a document of the browser before are no navigation's.
        WatchCase{"DocumentsOfOtherFramesAndBrowsers",
                  [](TNavigationWatcher& Watcher) {
                    Watcher.Answered(Watcher.Begin(), QStringLiteral("A"), At("/asked"));
                    Requested(Watcher, "A", "/asked");
                    Requested(Watcher, "I", "/frame", QStringLiteral("OTHER"));
                    FailedToLoad(Watcher, "I");
                    Watcher.Restart(QStringLiteral("G"));
                    Responded(Watcher, "A", 200, "/asked");
                    Shown(Watcher, "A", "/asked");
                    LoadEventFired(Watcher);
                  },
                  {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(NavigationWatcherAddressTest, IsTheMainFramesDocument) {
  TNavigationWatcher Watcher([](const TNavigationResult&) {});
  Watcher.Restart(MainFrame);
  Shown(Watcher, "A", "/shown");
  Watcher.FrameNavigated(
      {{QStringLiteral("frame"), QJsonObject{{QStringLiteral("id"), QStringLiteral("I")},
                                             {QStringLiteral("parentId"), MainFrame},
                                             {QStringLiteral("url"), At("/frame").toString()}}}});
  EXPECT_EQ(Watcher.Address(), At("/shown"));
  Watcher.Restart(MainFrame);
  EXPECT_TRUE(Watcher.Address().isEmpty());
}

}  // namespace
