// The history of runs through the real main window, against the fake search service or with a
// scripted page source: what a run stores, which runs are stored and how they ended, and the faults
// of the history's file, which never cost the user the rows on screen.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "app/RunRecorder.h"
#include "app/SearchEngines.h"
#include "app/Unit1.h"
#include "google/SearchHost.h"
#include "history/HistoryStore.h"
#include "htmlparser/Vornel.h"
#include "search/ResultsModel.h"
#include "tests/app/RunHistoryFixture.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/RunEndings.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScriptedPageSource.h"

namespace {

class RunRecorderTest : public RunHistoryFixture {};

TEST_F(RunRecorderTest, ARunStoresWhatTheListShows) {
  UseScriptedPages();
  StartProgram();
  // An ad and a deeper link inside a result (no rank), organic results, a comma in a caption.
  FakeResponse FirstPage;
  FirstPage.Body = FakeSearchService::ResultPageOf(
      {{"http://other.test/", {}}, {"http://site.test/a.html", {"http://site.test/deep.html"}}},
      {"http://site.test/offer.html"});
  Serve("cats", 0, FirstPage);
  Serve("cats", 1, {"http://other.test/b", "https://site.test/b,c.html"});
  Serve("caf%C3%A9%20dogs", 0, {"http://site.test/dogs.html"});
  Serve("caf%C3%A9%20dogs", 1, {"http://other.test/"});
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit4->setText(QStringLiteral("caf\u00e9 dogs"));
  Form1->RadioButton2->setChecked(true);
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  const QDateTime Before = QDateTime::currentDateTimeUtc();
  Form1->Button1Click();
  const QDateTime After = QDateTime::currentDateTimeUtc();

  EXPECT_TRUE(Catcher.Boxes().empty());
  ASSERT_EQ(Stored.size(), 1);
  const THistoryRun Run = StoredRun(Stored.at(0).at(0).toLongLong());
  EXPECT_EQ(RowTexts(Run.Rows), ShownRows());
  EXPECT_EQ(ShownRows().size(), 5);
  QList<QByteArray> Links;
  for (const THistoryRow& Row : Run.Rows) Links << Row.Link;
  EXPECT_EQ(Links, (QList<QByteArray>{"http://site.test/offer.html", "http://site.test/a.html",
                                      "http://site.test/deep.html", "https://site.test/b,c.html",
                                      "http://site.test/dogs.html"}));
  EXPECT_EQ(Run.SiteText, "http://site.test/");
  EXPECT_EQ(Run.Keywords, (QList<QByteArray>{"cats", "caf\xc3\xa9 dogs"}));
  EXPECT_EQ(Run.Answers, (QStringList{QStringLiteral("cats: rank 2, page 1"),
                                      QStringLiteral("caf\u00e9 dogs: rank 1, page 1")}));
  // What each page was, with its organic results: ranked on from page to page, those of the site
  // marked.
  const auto Result = [](int Rank, const QByteArray& Address, int Place, bool OnSite) {
    return THistoryResult{Rank, Address, QStringLiteral("Result %1 about query").arg(Place),
                          OnSite};
  };
  // Each page keeps its HTML and its picture, with the rows' links marked where it drew them:
  // the ad, the result and the link inside it on the first page, one on each of two others.
  std::vector<THistoryPage> Pages = Run.Pages;
  const std::vector<qsizetype> MarksPerPage{3, 1, 1, 0};
  ASSERT_EQ(Pages.size(), MarksPerPage.size());
  for (size_t Index = 0; Index < Pages.size(); ++Index) {
    ASSERT_TRUE(Pages[Index].Evidence) << Index;
    const THistoryEvidence& Evidence = *Pages[Index].Evidence;
    EXPECT_TRUE(Evidence.Html.contains(Pages[Index].Results.front().Address)) << Index;
    const QImage Picture = QImage::fromData(Evidence.Screenshot, "JPEG");
    EXPECT_FALSE(Picture.isNull()) << Index;
    EXPECT_EQ(Evidence.Marks.size(), MarksPerPage[Index]) << Index;
    for (const QRect& Mark : Evidence.Marks) EXPECT_TRUE(Picture.rect().contains(Mark)) << Index;
    Pages[Index].Evidence.reset();
  }
  EXPECT_EQ(
      Pages,
      (std::vector<THistoryPage>{
          {"cats",
           1,
           "results",
           {Result(1, "http://other.test/", 1, false),
            Result(2, "http://site.test/a.html", 2, true)}},
          {"cats",
           2,
           "results",
           {Result(3, "http://other.test/b", 1, false),
            Result(4, "https://site.test/b,c.html", 2, true)}},
          {"caf\xc3\xa9 dogs", 1, "results", {Result(1, "http://site.test/dogs.html", 1, true)}},
          {"caf\xc3\xa9 dogs", 2, "results", {Result(2, "http://other.test/", 1, false)}}}));
  EXPECT_EQ(Run.Depth, 20);
  EXPECT_EQ(Run.Ending, TRunEnding::Finished);
  EXPECT_EQ(Run.SearchHost, Service.HostAndPort());
  EXPECT_EQ(Run.Start.timeSpec(), Qt::UTC);
  EXPECT_TRUE(Before <= Run.Start && Run.Start < Run.End && Run.End <= After)
      << Run.Start.toString(Qt::ISODateWithMs).toStdString() << " "
      << Run.End.toString(Qt::ISODateWithMs).toStdString();
  EXPECT_EQ(Run.End.timeSpec(), Qt::UTC);
}

// The inputs of a run of "cats" over one page of results for the site, searched with Searched.
struct SettingsInputs : TSearchInputs {
  TSearchSettings Searched;

  QString Keyword(int Box) const override { return Box == 0 ? QStringLiteral("cats") : QString(); }
  int DepthIndex() const override { return 0; }
  std::string SiteText() const override { return "http://site.test/"; }
  TSearchSettings Settings() const override { return Searched; }
};

// Each run is stored with the settings it searched with: a phone's in a place and language, then
// the default ones of the next run.
TEST_F(RunRecorderTest, EachRunIsStoredWithTheSettingsItSearchedWith) {
  TScriptedPageSource Source;
  TVornel Parser;
  SettingsInputs Inputs;
  TSearchRun Run(Source, Parser, Inputs, SearchEngine());
  TResultsModel Rows;
  QObject::connect(&Run, &TSearchRun::Started, &Rows, &TResultsModel::Clear);
  QObject::connect(&Run, &TSearchRun::RowFound, &Rows, &TResultsModel::Append);
  TRunRecorder Recorder(Run, Inputs, Rows);
  QSignalSpy Stored(&Recorder, &TRunRecorder::Stored);

  const TSearchSettings Phone{TSearchSettings::TDevice::Phone, QStringLiteral("DE"),
                              QStringLiteral("de"), QStringLiteral("Munich,Bavaria,Germany")};
  for (const TSearchSettings& Settings : {Phone, TSearchSettings{}}) {
    SCOPED_TRACE(SettingsDescription(Settings).toStdString());
    Source.Answer(
        SearchEngine().QueryAddress(QStringLiteral("cats"), 0, Settings),
        TScriptedAnswer::Page(FakeSearchService::ResultPage({"http://site.test/a.html"})));
    Inputs.Searched = Settings;
    Run.Run();

    // The pages were asked for as the settings say.
    EXPECT_EQ(Source.IsPhone(), Settings.Device == TSearchSettings::TDevice::Phone);
    EXPECT_EQ(Source.Language(), Settings.Language);

    ASSERT_EQ(Stored.size(), 1);
    EXPECT_EQ(Recorder.LatestRun().Settings, Settings);
    const THistoryRun Kept = StoredRun(Stored.takeFirst().at(0).toLongLong());
    EXPECT_EQ(Kept.Settings, Settings);
    ASSERT_EQ(Kept.Rows.size(), 1u);
    EXPECT_EQ(Kept.Rows[0].Link, "http://site.test/a.html");
  }
}

// The settings file says how many runs of a site and keyword keep their pages.
TEST_F(RunRecorderTest, TheSettingsFileSetsHowManyRunsKeepTheirPages) {
  UseScriptedPages();
  WriteData(QStringLiteral("quillon.ini"), "[General]\nEvidenceRuns=1\n");
  StartProgram();
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, {"http://site.test/b.html"});
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  SearchTwoPages(QStringLiteral("cats"));
  SearchTwoPages(QStringLiteral("cats"));

  ASSERT_EQ(Stored.size(), 2);
  const auto PagesKept = [this](const QVariant& Id) {
    int Kept = 0;
    for (const THistoryPage& Page : StoredRun(Id.toLongLong()).Pages) Kept += Page.Evidence ? 1 : 0;
    return Kept;
  };
  EXPECT_EQ(PagesKept(Stored.at(0).at(0)), 0);
  EXPECT_EQ(PagesKept(Stored.at(1).at(0)), 2);
}

// The run keeps the site it started with: another site chosen during it changes neither its rows
// nor the site it is stored under.
TEST_F(RunRecorderTest, ARunDuringWhichAnotherSiteWasChosenIsStoredAsItsSitesRun) {
  UseScriptedPages();
  StartProgram("http://other.test/\r\nhttp://site.test/\r\n");
  Form1->ComboBox1->setCurrentIndex(1);
  Serve("cats", 0, {"http://site.test/a.html", "http://other.test/a.html"});
  Serve("cats", 1, {"http://site.test/b.html", "http://other.test/b.html"});
  AtRequest(2, [] { Form1->ComboBox1->setCurrentIndex(0); });
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  SearchTwoPages(QStringLiteral("cats"));

  ASSERT_EQ(Stored.size(), 1);
  EXPECT_TRUE(Catcher.Boxes().empty());
  const THistoryRun Run = StoredRun(Stored.at(0).at(0).toLongLong());
  EXPECT_EQ(Run.SiteText, "http://site.test/");
  EXPECT_EQ(RowTexts(Run.Rows), ShownRows());
  EXPECT_EQ(ShownRows().size(), 2);
  for (const THistoryRow& Row : Run.Rows) EXPECT_TRUE(Row.Link.startsWith("http://site.test/"));
}

// How a run ended, and whether it was stored.
class RunEndingTest : public RunHistoryFixture,
                      public ::testing::WithParamInterface<runendings::TEndingCase> {
 protected:
  void SetUp() override {
    RunHistoryFixture::SetUp();
    UseScriptedPages();
  }

  // Scripts the pages and sets the window's inputs as the scenario has them, and who stops the
  // run, then searches two pages as the user does.
  void Search(const runendings::TScenario& Scenario) {
    runendings::ScriptScenario(Scenario, Scripted);
    if (Scenario.NoSite) Form1->ComboBox1->setCurrentIndex(-1);
    // Nobody closes the window during a run here.
    ASSERT_NE(Scenario.Interruption, runendings::TScenario::TInterruption::Close);
    if (Scenario.Interruption == runendings::TScenario::TInterruption::Stop) {
      if (Scenario.InterruptionAtRequest > 0)
        AtRequest(Scenario.InterruptionAtRequest, [] { Form1->Button3Click(); });
      else  // in the pause that follows the load
        AtFirstLoad([] { QTimer::singleShot(0, [] { Form1->Button3Click(); }); });
    }
    SearchTwoPages(Scenario.NoKeyword ? QString() : QStringLiteral("cats"));
  }
};

TEST_P(RunEndingTest, IsStoredWhenItListedRowsOrReadAPageWithoutResults) {
  const runendings::TRecord& Expected = *GetParam().Window;
  StartProgram();
  QSignalSpy Stored(Form1->RunRecorder, &TRunRecorder::Stored);
  Search(GetParam().Scenario);

  EXPECT_EQ(Catcher.Boxes().size(), static_cast<size_t>(Expected.Boxes));
  EXPECT_EQ(ShownRows().size(), Expected.Rows);
  if (!Expected.Stored) {
    EXPECT_TRUE(Stored.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(HistoryPath()));
    return;
  }
  ASSERT_EQ(Stored.size(), 1);
  const THistoryRun Run = StoredRun(Stored.at(0).at(0).toLongLong());
  EXPECT_EQ(Run.Ending, *Expected.Stored);
  EXPECT_EQ(RowTexts(Run.Rows), ShownRows());
  EXPECT_EQ(Run.Keywords, QList<QByteArray>{"cats"});
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RunEndingTest,
    ::testing::ValuesIn(runendings::EndingsWith(&runendings::TEndingCase::Window)),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The faults of the history's file. Each run lists twenty rows with long captions, more than the
// history's pages have room for.
enum class Fault { ReadOnlyFolder, FolderInItsPlace, NotADatabase, DamagedDatabase, DiskFull };

struct FaultCase : coretest::TNamedCase {
  Fault Made;
  QString Why;
};

class RunHistoryFaultTest : public RunHistoryFixture,
                            public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    RunHistoryFixture::SetUp();
    UseScriptedPages();
    for (int Page = 0; Page < 2; ++Page) {
      QList<QByteArray> Links;
      for (int Place = 1; Place <= 10; ++Place)
        Links << "http://site.test/" + QByteArray(300, 'p') + QByteArray::number(10 * Page + Place);
      Serve("cats", Page, Links);
    }
  }

  void Make(Fault Made) {
    switch (Made) {
      case Fault::ReadOnlyFolder:
        ASSERT_TRUE(QFile::setPermissions(DataFolder.path(), QFile::ReadOwner | QFile::ExeOwner));
        break;
      case Fault::FolderInItsPlace:
        ASSERT_TRUE(QFile::remove(HistoryPath()));
        ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("history.sqlite")));
        break;
      case Fault::NotADatabase:
        WriteHistory(QByteArray(8192, 'Z'));
        break;
      case Fault::DamagedDatabase:
        // Every page but the first, which holds the header and the list of tables.
        WriteHistory(DataFile("history.sqlite").left(4096) +
                     QByteArray(DataFile("history.sqlite").size() - 4096, '\xff'));
        break;
      case Fault::DiskFull:
        Form1->RunRecorder->History.SetSizeLimit(QFileInfo(HistoryPath()).size());
        break;
    }
  }

  void WriteHistory(const QByteArray& Bytes) {
    QFile File(HistoryPath());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
  }

  void TearDown() override {
    QFile::setPermissions(DataFolder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunHistoryFixture::TearDown();
  }
};

TEST_P(RunHistoryFaultTest, KeepsTheRowsOnScreenSaysWhyAndLeavesTheFileAsItWas) {
  StartProgram();
  // A first run makes the history.
  SearchTwoPages(QStringLiteral("cats"));
  ASSERT_TRUE(Catcher.Boxes().empty());
  ASSERT_TRUE(QFileInfo(HistoryPath()).isFile());
  Make(GetParam().Made);
  const QByteArray Before = DataFile("history.sqlite");
  const QStringList NamesBefore =
      QDir(DataFolder.path()).entryList(QDir::AllEntries | QDir::Hidden);

  {
    const PermissionsEnforced AsAnyUser;
    SearchTwoPages(QStringLiteral("cats"));
  }

  EXPECT_EQ(SearchTargets().size(), 4);
  const QList<QStringList> Shown = ShownRows();
  ASSERT_EQ(Shown.size(), 20);
  EXPECT_EQ(Shown.last().mid(1), (QStringList{"cats", "20", "2", "20"}));
  ASSERT_EQ(Catcher.Boxes().size(), 1u);
  EXPECT_EQ(Catcher.Boxes()[0].Title, QStringLiteral("Quillon"));
  EXPECT_EQ(Catcher.Boxes()[0].Text,
            runmessages::NotSaved(
                QStringLiteral("Cannot write \"%1\". %2").arg(HistoryPath(), GetParam().Why)));
  EXPECT_EQ(DataFile("history.sqlite"), Before);
  EXPECT_EQ(QDir(DataFolder.path()).entryList(QDir::AllEntries | QDir::Hidden), NamesBefore);
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RunHistoryFaultTest,
    ::testing::Values(
        FaultCase{"ReadOnlyFolder", Fault::ReadOnlyFolder,
                  "Its folder cannot be written to: Permission denied."},
        FaultCase{"FolderInItsPlace", Fault::FolderInItsPlace, "It is a folder, not a file."},
        FaultCase{"NotADatabase", Fault::NotADatabase, "It is not a database."},
        FaultCase{"DamagedDatabase", Fault::DamagedDatabase, "The database is damaged."},
        FaultCase{"DiskFull", Fault::DiskFull,
                  "The disk is full, or the history has reached its size limit."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
