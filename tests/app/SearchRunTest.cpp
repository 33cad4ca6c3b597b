// The rank search run driven through the real main window: against the fake search service
// through the browser, or, where the browser has no part in what a test shows, with a scripted page
// source.
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>

#include "app/RunRecorder.h"
#include "app/Unit1.h"
#include "google/SearchHost.h"
#include "platform/WebBrowser.h"
#include "search/ResultsModel.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/RunMessages.h"
#include "tests/support/WindowFixture.h"

namespace {

class SearchRunTest : public WindowFixture {
 protected:
  // Serves the first result page of "cats" with one link of the site at its second place.
  void ServeFirstPage() {
    Serve("cats", 0, {"http://other.test/", "http://site.test/first.html", "http://more.test/"});
  }
  static QStringList FirstPageRow() {
    return {QStringLiteral("/first.html"), QStringLiteral("cats"), QStringLiteral("2"),
            QStringLiteral("1")};
  }
};

struct DepthCase {
  QRadioButton* TForm1::*Button;
  int Pages;
};

class SearchDepthTest : public SearchRunTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(SearchDepthTest, RequestsEachResultPageWithTheKeywordEncoded) {
  UseScriptedPages();
  StartProgram();
  const QByteArray Keyword = "red%20shoes%20%26%20socks%20%23%2B%25";
  QList<QByteArray> Expected;
  for (int Page = 0; Page < GetParam().Pages; ++Page) {
    Serve(Keyword, Page, {"http://site.test/p" + QByteArray::number(Page)});
    Expected << Target(Keyword, Page);
  }
  const QString Typed = QStringLiteral("red shoes & socks #+%");
  Form1->Edit2->setText(Typed);
  (Form1->*GetParam().Button)->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(SearchTargets(), Expected);
  EXPECT_TRUE(Catcher.Boxes().empty());
  const QList<QStringList> Found = Rows();
  ASSERT_EQ(Found.size(), GetParam().Pages);
  const int LastIndex = GetParam().Pages - 1;
  const QString LastPage = QString::number(LastIndex + 1);
  EXPECT_EQ(Found.last(), (QStringList{QStringLiteral("/p") + QString::number(LastIndex), Typed,
                                       QString::number(10 * LastIndex + 1), LastPage}));
  EXPECT_EQ(Form1->Label4->text(), QStringLiteral("Scanning the links found in page ") + LastPage);
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, SearchDepthTest,
                         ::testing::Values(DepthCase{&TForm1::RadioButton1, 1},
                                           DepthCase{&TForm1::RadioButton10, 10}));

TEST_F(SearchRunTest, ListsTheSitesLinksWithTheirPositionsAcrossPagesAndKeywords) {
  UseScriptedPages();
  StartProgram("http://site.test/\r\n");
  Serve("cats", 0,
        {"http://other.test/", "http://site.test/a.html", "http://site.test/a.html",
         "http://Site.test/b.html"});
  Serve("cats", 1, {"http://site.test/", "http://x.test/?from=http://site.test/"});
  Serve("dogs", 0, {"http://site.test/dogs.html"});
  Serve("dogs", 1, {"http://a.test/", "http://b.test/", "http://site.test/b"});
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit4->setText(QStringLiteral("dogs"));
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(SearchTargets(), (QList<QByteArray>{Target("cats", 0), Target("cats", 1),
                                                Target("dogs", 0), Target("dogs", 1)}));
  EXPECT_EQ(Rows(), (QList<QStringList>{{"/a.html", "cats", "2", "1"},
                                        {"/a.html", "cats", "3", "1"},
                                        {"/", "cats", "11", "2"},
                                        {"rom=http://site.test/", "cats", "12", "2"},
                                        {"/dogs.html", "dogs", "1", "1"},
                                        {"/b", "dogs", "13", "2"}}));
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();
}

// A result page as today's service writes it: an ad, organic results whose links hold their
// headings, and links inside a result (a deeper page, the result's address again).
FakeResponse TodaysPage(const QByteArray& Results) {
  FakeResponse Page;
  Page.Body = "<html><head><title>cats</title></head><body><div id=\"search\">" + Results +
              "</div></body></html>";
  return Page;
}

QByteArray Organic(const QByteArray& Link, const QByteArray& Inside = {}) {
  return "<div class=\"g\"><div><a href=\"" + Link + "\"><h3>A result</h3></a></div>" + Inside +
         "</div>";
}

TEST_F(SearchRunTest, RankCountsTheOrganicResultsOfTheKeywordsPagesOnly) {
  UseScriptedPages();
  StartProgram();
  const QByteArray Ad =
      R"(<div id="tads"><div data-text-ad="1"><a href="https://site.test/offer.html">)"
      R"(<div role="heading">Site offer</div></a></div></div>)";
  Serve("cats", 0,
        TodaysPage(Ad + Organic("https://other.test/") +
                   Organic("https://site.test/a.html",
                           R"(<div><table><tr><td><a href="https://site.test/deep.html">Deep)"
                           R"(</a></td></tr></table><a href="https://site.test/a.html">Again</a>)"
                           R"(</div>)") +
                   Organic("https://site.test/b.html")));
  Serve("cats", 1, TodaysPage(Organic("https://x.test/") + Organic("https://site.test/c.html")));
  Serve("dogs", 0, TodaysPage(Organic("https://site.test/d.html")));
  Serve("dogs", 1, TodaysPage(Organic("https://y.test/")));
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit3->setText(QStringLiteral("dogs"));
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(Rows(), (QList<QStringList>{{"/offer.html", "cats", "1", "1"},
                                        {"/a.html", "cats", "3", "1"},
                                        {"/deep.html", "cats", "4", "1"},
                                        {"/a.html", "cats", "5", "1"},
                                        {"/b.html", "cats", "6", "1"},
                                        {"/c.html", "cats", "12", "2"},
                                        {"/d.html", "dogs", "1", "1"}}));
  // No rank for the ad, the deeper page and the result's address again: only the result's own
  // title link has its rank.
  EXPECT_EQ(Ranks(), (QStringList{"", "2", "", "", "3", "5", "1"}));
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// A link inside a result whose address is a later result's is no organic result: the later
// result's own title link has the rank, in the list and in the history's rows.
TEST_F(SearchRunTest, ALinkInsideAResultToALaterResultHasNoRank) {
  UseScriptedPages();
  StartProgram();
  Serve("cats", 0,
        FakeSearchService::ResultResponse({{"http://site.test/one.html", {"http://site.test/four"}},
                                           {"http://x.test/", {}},
                                           {"http://y.test/", {}},
                                           {"http://site.test/four", {}}}));
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();

  EXPECT_EQ(Rows(), (QList<QStringList>{{"/one.html", "cats", "1", "1"},
                                        {"/four", "cats", "2", "1"},
                                        {"/four", "cats", "5", "1"}}));
  EXPECT_EQ(Ranks(), (QStringList{"1", "", "4"}));
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), QStringLiteral("cats: rank 1, page 1"));
}

// Once the run has ended, each keyword's answer stands beneath the status bar: its best rank,
// that every page of the depth was a result page without the site, or which pages could not be
// checked. A page of links without any recognised result is no proof that the site is not there;
// the service's page for a search that matched nothing is.
TEST_F(SearchRunTest, EachKeywordsAnswerIsShownOnceTheRunHasEnded) {
  UseScriptedPages();
  StartProgram();
  Serve("cats", 0, TodaysPage(Organic("https://x.test/") + Organic("https://site.test/a.html")));
  Serve("cats", 1, TodaysPage(Organic("https://site.test/b.html")));
  Serve("dogs", 0, TodaysPage(Organic("https://x.test/")));
  Serve("dogs", 1, QList<QByteArray>{});
  Serve("mice", 0, TodaysPage(R"(<a href="https://site.test/m.html">Mice</a>)"));
  Serve("mice", 1, TodaysPage(Organic("https://x.test/")));
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit3->setText(QStringLiteral("dogs"));
  Form1->Edit4->setText(QStringLiteral("mice"));
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();

  const QString Answers = QStringLiteral(
      "cats: rank 2, page 1\n"
      "dogs: not in the first 20 results\n"
      "mice: could not be checked (page 1: no result recognised)");
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), Answers);
  EXPECT_TRUE(Form1->AnswersLabel->text().startsWith(QStringLiteral("cats: rank 2, page 1  ")));
  EXPECT_TRUE(Catcher.Boxes().empty());

  // The next run starts without them; stopped on its first page, it answers for every keyword:
  // the one it began with and the two it did not reach, none of whose pages were read.
  const QString NothingRead = QStringLiteral(
      "cats: could not be checked (page 1: not read; page 2: not read)\n"
      "dogs: could not be checked (page 1: not read; page 2: not read)\n"
      "mice: could not be checked (page 1: not read; page 2: not read)");
  Serve("cats", 0, FakeSearchService::Hanging());
  AtRequest(7, [] { Form1->Button3Click(); });
  Form1->Button1Click();
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), NothingRead);

  // Stopped in the pause after its first page's load, the page is read but none of its rows is
  // listed: it tells nothing of where the site stands.
  Serve("cats", 0, TodaysPage(Organic("https://x.test/")));
  AtFirstLoad([] { QTimer::singleShot(0, [] { Form1->Button3Click(); }); });
  Form1->Button1Click();
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), NothingRead);
}

// Every keyword of a run has its answer, in the window, in the history and on the command line,
// whether the run finished, was stopped or failed; a keyword typed in two boxes (whatever its
// case and spacing) is searched and answered once.
TEST_F(SearchRunTest, EveryKeywordIsAnsweredOnceAlsoWhenTheRunEndsEarly) {
  UseScriptedPages();
  StartProgram();
  ServeFirstPage();
  Serve("cats", 1, FakeSearchService::Hanging());
  Serve("dogs", 0, {"http://site.test/dogs.html"});
  Serve("dogs", 1, {"http://x.test/"});
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit3->setText(QStringLiteral(" Cats "));
  Form1->Edit4->setText(QStringLiteral("dogs"));
  Form1->Edit5->setText(QStringLiteral("mice"));
  Form1->RadioButton2->setChecked(true);
  AtRequest(2, [] { Form1->Button3Click(); });
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  Form1->Button1Click();

  const QStringList Answers{
      QStringLiteral("cats: rank 2, page 1"),
      QStringLiteral("dogs: could not be checked (page 1: not read; page 2: not read)"),
      QStringLiteral("mice: could not be checked (page 1: not read; page 2: not read)")};
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), Answers.join(u'\n'));
  ASSERT_EQ(Stored.size(), 1);
  const THistoryRun& Run = Form1->RunRecorder->LatestRun();
  EXPECT_EQ(Run.Keywords, (QList<QByteArray>{"cats", "dogs", "mice"}));
  EXPECT_EQ(Run.Answers, Answers);

  // Searched to the end, the duplicate is still searched once.
  Serve("cats", 1, {"http://x.test/"});
  Serve("mice", 0, {"http://x.test/"});
  Serve("mice", 1, {"http://x.test/"});
  Form1->Button1Click();
  EXPECT_EQ(SearchTargets().size(), 2 + 6);
  EXPECT_EQ(Form1->AnswersLabel->toolTip(), QStringLiteral("cats: rank 2, page 1\n"
                                                           "dogs: rank 1, page 1\n"
                                                           "mice: not in the first 20 results"));
}

TEST_F(SearchRunTest, StopDuringTheWaitForAPageEndsTheRunAtOnceKeepingTheRows) {
  StartProgram();
  ServeFirstPage();
  Serve("cats", 1, FakeSearchService::Hanging());
  bool IdleAtStop = false;
  AtRequest(2, [&] {
    Form1->Button3->click();
    IdleAtStop = Form1->Button1->isEnabled() && !Form1->Button3->isEnabled();
  });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton3->setChecked(true);
  Form1->Button1Click();

  EXPECT_TRUE(IdleAtStop);
  EXPECT_EQ(Service.SearchTargets().size(), 2);
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();

  // The abandoned load does not end the waits of a search started right after.
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();
  EXPECT_EQ(Service.SearchTargets().size(), 3);
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  EXPECT_TRUE(Catcher.Boxes().empty());
}

// A result page that never arrives is a failed request, and the browser's own page about the
// trouble is never read as a result page. A page that does not come within the time limit says so.
struct FailedLoadCase : coretest::TNamedCase {
  FakeResponse Response;
  bool ServiceGoesAway;  // the service stops while the page is awaited
  QString Message = runmessages::NoConnection;
};

class FailedLoadTest : public SearchRunTest,
                       public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, ShowsItsMessageAndKeepsTheRowsFound) {
  StartProgram();
  // A page that never comes is given up after a second; the first page has all the time it needs.
  AtFirstLoad([] { Form1->SearchRun->PageTimeLimitMs = 1000; });
  ServeFirstPage();
  Serve("cats", 1, GetParam().Response);
  if (GetParam().ServiceGoesAway) AtRequest(2, [this] { Service.Stop(); });
  SearchTwoPages();

  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  const CaughtBox& Box = Catcher.Boxes().front();
  EXPECT_EQ(Box.Title, QStringLiteral("Error"));
  EXPECT_EQ(Box.Text, GetParam().Message);
  EXPECT_EQ(Box.Icon, QMessageBox::Critical);
  EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  // A redirect loop asks for its page again and again.
  EXPECT_EQ(Service.SearchTargets().mid(0, 2),
            (QList<QByteArray>{Target("cats", 0), Target("cats", 1)}));
  ExpectIdle();
}

FakeResponse RedirectTo(const QByteArray& Location) {
  FakeResponse Redirect;
  Redirect.Status = 302;
  Redirect.Location = Location;
  return Redirect;
}

FakeResponse ClosedHalfWay() {
  FakeResponse Broken;
  Broken.Body = FakeSearchService::ResultPage({"http://site.test/x"});
  Broken.CloseHalfWay = true;
  return Broken;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedLoadTest,
    ::testing::Values(FailedLoadCase{"ConnectionRefused",
                                     RedirectTo("http://127.0.0.1:" +
                                                QByteArray::number(WindowFixture::ClosedPort()) +
                                                "/search?q=cats"),
                                     false},
                      FailedLoadCase{"ServiceStopped", FakeSearchService::Hanging(), true},
                      FailedLoadCase{"ClosedHalfWay", ClosedHalfWay(), false},
                      FailedLoadCase{"TimeLimit", FakeSearchService::Hanging(), false,
                                     QStringLiteral("Google did not answer within 1 second")},
                      FailedLoadCase{"RedirectLoop", RedirectTo(WindowFixture::Target("cats", 1)),
                                     false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SearchRunTest, AServiceThatCannotBeReachedAtAllGivesOneMessage) {
  SearchHost = QStringLiteral("127.0.0.1:") + QString::number(ClosedPort());
  StartProgram();
  SearchTwoPages();

  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Catcher.Boxes().front().Text, runmessages::NoConnection);
  EXPECT_TRUE(Rows().isEmpty());
  ExpectIdle();
}

class RefusedSearchTest : public SearchRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedSearchTest, NamesTheStatusAndIgnoresTheServicesPage) {
  UseScriptedPages();
  StartProgram();
  ServeFirstPage();
  Serve("cats", 1, FakeSearchService::Refused(GetParam()));
  SearchTwoPages();

  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Catcher.Boxes().front().Title, QStringLiteral("Error"));
  EXPECT_EQ(Catcher.Boxes().front().Text, runmessages::Refused(GetParam()));
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Statuses, RefusedSearchTest, ::testing::Values(500, 503));

TEST_F(SearchRunTest, ADocumentWithoutABodyGoesToTheErrorReportAndEndsTheRun) {
  UseScriptedPages();
  StartProgram();
  ServeFirstPage();
  Serve("cats", 1, FakeSearchService::DocumentWithoutBody());
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton3->setChecked(true);
  Form1->Button1Click();

  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Catcher.Boxes().front().Title, QStringLiteral("Quillon"));
  EXPECT_EQ(Catcher.Boxes().front().Text, runmessages::NoBody + u'.');
  EXPECT_EQ(Catcher.Boxes().front().Icon, QMessageBox::Critical);
  EXPECT_EQ(SearchTargets().size(), 2);
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  ExpectIdle();
}

struct InputCase {
  const char* Keyword;
  const char* SiteList;
  QStringList Messages;
};

class InputCheckTest : public SearchRunTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputCheckTest, RefusesTheRunWithItsMessagesInOrder) {
  StartProgram(GetParam().SiteList);
  Form1->Results->Append({"/old", "", 0, 0});
  Form1->Edit2->setText(QString::fromUtf8(GetParam().Keyword));
  Form1->Edit3->setText(QStringLiteral("dogs"));
  Form1->Button1Click();

  QStringList Shown;
  for (const CaughtBox& Box : Catcher.Boxes()) {
    EXPECT_EQ(Box.Title, QStringLiteral("Error"));
    Shown << Box.Text;
  }
  EXPECT_EQ(Shown, GetParam().Messages);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(Service.RequestLines().isEmpty());
  ExpectIdle();
}

using runmessages::NoKeyword;
using runmessages::NoSite;

INSTANTIATE_TEST_SUITE_P(Inputs, InputCheckTest,
                         ::testing::Values(InputCase{"", "", {NoKeyword, NoSite}},
                                           InputCase{"", "http://site.test/\r\n", {NoKeyword}},
                                           InputCase{"cats", "", {NoSite}}));

TEST_F(SearchRunTest, ASearchClickWhileAStoppedRunEndsStartsAfterThatRun) {
  StartProgram();
  ServeFirstPage();
  // Stop and Search are clicked during the half-second pause after the first page has loaded.
  bool Clicked = false;
  AtFirstLoad([&Clicked] {
    Clicked = true;
    QTimer::singleShot(0, [] {
      Form1->Button3->click();
      Form1->Button1->click();
    });
  });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();

  ASSERT_TRUE(Clicked);
  EXPECT_EQ(Service.SearchTargets().size(), 1);
  EXPECT_TRUE(Rows().isEmpty());
  // The search clicked is still to come: the window stays busy, so that Stop can cancel it.
  ExpectBusy();

  ASSERT_TRUE(Service.WaitForRequests(2));
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();
}

// Search, Stop and Search again while the stopped run ends, then Stop: the second Stop cancels
// the search that was to begin once the stopped run had ended.
TEST_F(SearchRunTest, AStopCancelsASearchClickedWhileAStoppedRunEnds) {
  UseScriptedPages();
  StartProgram();
  ServeFirstPage();
  bool StopEnabled = false;
  AtFirstLoad([&StopEnabled] {
    QTimer::singleShot(0, [&StopEnabled] {
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
      QTest::mouseClick(Form1->Button1, Qt::LeftButton);
      StopEnabled = Form1->Button3->isEnabled();
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    });
  });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();
  // A search still queued would begin, and end, among these events.
  QCoreApplication::processEvents();

  EXPECT_TRUE(StopEnabled);
  EXPECT_EQ(SearchTargets().size(), 1);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();

  // The next search runs as usual.
  Form1->Button1Click();
  EXPECT_EQ(SearchTargets().size(), 2);
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
}

TEST_F(SearchRunTest, ClosingTheWindowDuringARunSavesTheFilesAndEndsTheRunAtOnce) {
  UseScriptedPages();
  StartProgram("http://site.test/\n");
  Serve("cats", 0, FakeSearchService::Hanging());
  AtRequest(1, [] { Form1->close(); });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit5->setText(QStringLiteral("dogs"));
  Form1->Button1Click();

  EXPECT_TRUE(Form1->isHidden());
  EXPECT_EQ(SearchTargets().size(), 1);
  EXPECT_TRUE(Catcher.Boxes().empty());
  EXPECT_EQ(DataFile("sitelist.dat"), QByteArray("http://site.test/\r\n"));
  EXPECT_EQ(DataFile("keys.dat"), QByteArray("cats\r\n\r\n\r\ndogs\r\n"));
}

// The browser the search runs in: each way it fails ends the run with a message that says what
// happened, keeping the rows found; the next Search starts it anew.
class BrowserFailureTest : public SearchRunTest {
 protected:
  void ExpectOneBoxSaying(const QStringList& Parts) {
    ASSERT_EQ(Catcher.Boxes().size(), 1u);
    for (const QString& Part : Parts) {
      EXPECT_TRUE(Catcher.Boxes().front().Text.contains(Part))
          << Catcher.Boxes().front().Text.toStdString();
    }
  }
};

// The message is in the program's words, with what to do; what the browser wrote itself is kept
// in a file the message names. While the message is shown, the status says that the search
// failed, and the run is kept as it ended then, not when the message was closed.
TEST_F(BrowserFailureTest, KilledDuringARunEndsItKeepingTheRowsAndTheNextSearchWorks) {
  StartProgram();
  ServeFirstPage();
  Serve("cats", 1, FakeSearchService::Hanging());
  AtRequest(2, [] { ::kill(static_cast<pid_t>(Form1->WebBrowser1->ProcessId()), SIGKILL); });
  QDateTime Now = QDateTime(QDate(2026, 12, 1), QTime(6, 30), Qt::UTC);
  Form1->RunRecorder->Clock = [&Now] { return Now; };
  // Right before the message comes up; the user then reads it for four minutes.
  QString StatusAtBox;
  QObject::connect(Form1->SearchRun.get(), &TSearchRun::Failing, [&] {
    StatusAtBox = Form1->Label3->text();
    Now = Now.addSecs(240);
  });
  SearchTwoPages();

  ExpectOneBoxSaying({QStringLiteral("The browser ended unexpectedly"),
                      QStringLiteral("Search again"),
                      QDir::toNativeSeparators(DataPath(QStringLiteral("browser/browser.log")))});
  EXPECT_EQ(StatusAtBox, QStringLiteral("The search failed"));
  EXPECT_EQ(Form1->RunRecorder->LatestRun().End,
            QDateTime(QDate(2026, 12, 1), QTime(6, 30), Qt::UTC));
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  ExpectIdle();

  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();
  EXPECT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
}

TEST_F(BrowserFailureTest, NoBrowserInstalledSaysWhatToInstall) {
  StartProgram();
  qputenv("QUILLON_BROWSER", DataPath(QStringLiteral("no-such-browser")).toLocal8Bit());
  SearchTwoPages();

  ExpectOneBoxSaying(
      {QStringLiteral("apt-get install chromium"), QStringLiteral("QUILLON_BROWSER")});
  EXPECT_TRUE(Service.SearchTargets().isEmpty());
  ExpectIdle();
}

TEST_F(BrowserFailureTest, ABrowserThatDoesNotAnswerIsGivenUpAtTheTimeLimit) {
  StartProgram();
  UseBrowserScript("exec sleep 60");
  Form1->SearchRun->BrowserStartLimitMs = 1000;
  SearchTwoPages();

  ExpectOneBoxSaying({QStringLiteral("The browser did not start within 1 second.")});
  ExpectIdle();
}

TEST_F(BrowserFailureTest, ABrowserFolderThatCannotBeMadeEndsTheRunAtOnce) {
  StartProgram();
  WriteData(QStringLiteral("browser"), "a file where the folder would be");
  SearchTwoPages();

  ExpectOneBoxSaying({QStringLiteral("The browser folder"), QStringLiteral("cannot be made")});
  EXPECT_TRUE(Service.SearchTargets().isEmpty());
  ExpectIdle();
}

// Another Quillon search holds the browser folder: the run waits, and says so, until it is free.
TEST_F(BrowserFailureTest, AFolderInUseIsAwaitedAndStopEndsTheWait) {
  StartProgram();
  ServeFirstPage();
  TWebBrowser Other;
  ASSERT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
  QString Status;
  QTimer::singleShot(500, [&] {
    Status = Form1->Label4->text();
    Form1->Button3->click();
  });
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->RadioButton1->setChecked(true);
  Form1->Button1Click();
  EXPECT_EQ(Status, QStringLiteral("Waiting for another Quillon search to end"));
  EXPECT_TRUE(Service.SearchTargets().isEmpty());
  EXPECT_TRUE(Catcher.Boxes().empty());
  ExpectIdle();

  // Once the other lets go of it, the search goes on.
  QTimer::singleShot(500, [&] { Other.Close(); });
  Form1->Button1Click();
  EXPECT_EQ(Rows(), QList<QStringList>{FirstPageRow()});
  EXPECT_TRUE(Catcher.Boxes().empty());
}

}  // namespace
