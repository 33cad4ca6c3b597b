// The command line: how it is read, and the real program run as a child process against the fake
// search service, with a data folder of its own.
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/CommandLine.h"
#include "app/RunRecorder.h"
#include "app/SearchEngines.h"
#include "app/Unit1.h"
#include "google/GoogleRules.h"
#include "google/SearchHost.h"
#include "history/HistoryStore.h"
#include "platform/DataPaths.h"
#include "platform/WebBrowser.h"
#include "search/ByteText.h"
#include "search/HostName.h"
#include "search/ResultsModel.h"
#include "search/RowsExport.h"
#include "sites/SiteSettings.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/DeviceNodes.h"
#include "tests/support/RunEndings.h"
#include "tests/support/RunMessages.h"
#include "tests/support/StoredRows.h"
#include "tests/support/StubEngine.h"
#include "tests/support/WindowFixture.h"

namespace {

QStringList Line(const QStringList& Arguments) { return QStringList{"quillon"} + Arguments; }

TEST(CommandLineTest, ReadsASearch) {
  const TCommandLineReading Full =
      ReadCommandLine(Line({"--site", "https://www.example.com", "--keyword", "blue shoes",
                            "--keyword=socks", "--keyword", "a, \"b\"", "--keyword", "d", "--depth",
                            "100", "--csv", "out.csv", "--host", "www.google.de:8080"}),
                      SearchEngine());
  ASSERT_TRUE(Full.Search) << Full.Text.toStdString();
  EXPECT_EQ(Full.Search->Site, "https://www.example.com/");
  EXPECT_EQ(Full.Search->Keywords, (QStringList{"blue shoes", "socks", "a, \"b\"", "d"}));
  EXPECT_EQ(Full.Search->Depth, 100);
  EXPECT_EQ(Full.Search->CsvPath, QStringLiteral("out.csv"));
  EXPECT_EQ(Full.Search->Host, QStringLiteral("www.google.de:8080"));

  // The site as the Add new site dialog keeps it; one dash is enough; the depth is 40 unless
  // given, rows go to standard output, the host is the environment's or the built-in one.
  const TCommandLineReading Least = ReadCommandLine(
      Line({"-site", "http://site.test/shop/shoes.html", "-keyword", "cats"}), SearchEngine());
  ASSERT_TRUE(Least.Search) << Least.Text.toStdString();
  EXPECT_EQ(Least.Search->Site, "http://site.test/shop/");
  EXPECT_EQ(Least.Search->Keywords, QStringList{"cats"});
  EXPECT_EQ(Least.Search->Depth, 40);
  EXPECT_EQ(Least.Search->CsvPath, QString());
  EXPECT_EQ(Least.Search->Host, QString());
}

TEST(CommandLineTest, HelpGivesTheUsage) {
  for (const QStringList& Arguments :
       {QStringList{"--help"}, {"-h"}, {"--site", "http://site.test/", "--help"}}) {
    const TCommandLineReading Help = ReadCommandLine(Line(Arguments), SearchEngine());
    EXPECT_FALSE(Help.Search);
    EXPECT_EQ(Help.ExitStatus, 0);
    EXPECT_EQ(Help.Text, UsageText(SearchEngine()));
  }
  EXPECT_TRUE(UsageText(SearchEngine())
                  .startsWith(QStringLiteral("Usage: quillon --site ADDRESS --keyword TEXT "
                                             "[--keyword TEXT]... [--depth 10..100]\n")));
  EXPECT_TRUE(UsageText(SearchEngine())
                  .contains(QStringLiteral(
                      "  --location NAME  searches from the town or region NAME, as Google's "
                      "locations\n                   name it (Munich,Bavaria,Germany)\n")));
}

struct UsageCase {
  QStringList Arguments;
  QString Why;
};

void PrintTo(const UsageCase& Case, std::ostream* Out) {
  *Out << Case.Arguments.join(u' ').toStdString();
}

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, SaysWhyAndGivesTheUsage) {
  const TCommandLineReading Reading = ReadCommandLine(Line(GetParam().Arguments), SearchEngine());
  EXPECT_FALSE(Reading.Search);
  EXPECT_EQ(Reading.ExitStatus, 2);
  EXPECT_EQ(Reading.Text, QStringLiteral("quillon: ") + GetParam().Why + QStringLiteral("\n\n") +
                              UsageText(SearchEngine()));
}

const QStringList Searching{"--site", "http://site.test/", "--keyword", "cats"};

INSTANTIATE_TEST_SUITE_P(
    Errors, UsageErrorTest,
    ::testing::Values(
        UsageCase{{"--keyword", "cats"}, "--site ADDRESS is missing."},
        UsageCase{{"--site", "http://site.test/"}, "--keyword TEXT is missing."},
        UsageCase{{"--site", "site.test", "--keyword", "cats"},
                  "--site \"site.test\" is no web address: it begins with http:// or https:// "
                  "and holds a dot, as in https://www.example.com/."},
        UsageCase{{"--site", "ftp://site.test/", "--keyword", "cats"},
                  "--site \"ftp://site.test/\" is no web address: it begins with http:// or "
                  "https:// and holds a dot, as in https://www.example.com/."},
        UsageCase{Searching + QStringList{"--site", "http://other.test/"},
                  "--site is given more than once."},
        UsageCase{Searching + QStringList{"--keyword", "b", "--keyword", "c", "--keyword", "d",
                                          "--keyword", "e"},
                  "At most 4 keywords are searched at once."},
        UsageCase{Searching + QStringList{"--keyword", ""}, "A --keyword is empty."},
        UsageCase{Searching + QStringList{"--depth", "45"}, "--depth is 10, 20, 30, ... or 100."},
        UsageCase{Searching + QStringList{"--depth", "110"}, "--depth is 10, 20, 30, ... or 100."},
        UsageCase{Searching + QStringList{"--depth", "0"}, "--depth is 10, 20, 30, ... or 100."},
        UsageCase{Searching + QStringList{"--depth", "forty"},
                  "--depth is 10, 20, 30, ... or 100."},
        UsageCase{Searching + QStringList{"--depth", "20", "--depth", "30"},
                  "--depth is given more than once."},
        UsageCase{Searching + QStringList{"--csv", ""}, "--csv FILE names no file."},
        UsageCase{Searching + QStringList{"--serp", ""}, "--serp FILE names no file."},
        UsageCase{Searching + QStringList{"--evidence", ""}, "--evidence FOLDER names no folder."},
        UsageCase{Searching + QStringList{"--serp", "a.csv", "--serp", "b.csv"},
                  "--serp is given more than once."},
        UsageCase{Searching + QStringList{"--host", "www.google.de/x"},
                  "--host \"www.google.de/x\" names no host (HOST or HOST:PORT)."},
        UsageCase{Searching + QStringList{"--host", "user@www.google.de"},
                  "--host \"user@www.google.de\" names no host (HOST or HOST:PORT)."},
        UsageCase{Searching + QStringList{"--host", "www.google.de?q=x"},
                  "--host \"www.google.de?q=x\" names no host (HOST or HOST:PORT)."},
        UsageCase{Searching + QStringList{"--device", "tablet"},
                  "--device \"tablet\" is neither desktop nor phone."},
        UsageCase{Searching + QStringList{"--device", "phone", "--device", "desktop"},
                  "--device is given more than once."},
        UsageCase{Searching + QStringList{"--country", "Germany"},
                  "--country: \"Germany\" is not a country that Google takes: give the country's "
                  "two-letter code, such as DE or US."},
        UsageCase{Searching + QStringList{"--language", "xx"},
                  "--language: \"xx\" is not a language that Google takes: give the language's "
                  "two-letter code, such as de or fr, and its region if any, such as pt-BR."},
        UsageCase{Searching + QStringList{"--location", "Munich,,Germany"},
                  "--location: \"Munich,,Germany\" is not a location that Google takes: give the "
                  "town or region with its region and country, separated by commas, such as "
                  "Munich,Bavaria,Germany."},
        UsageCase{Searching + QStringList{"--keyword"}, "Missing value after '--keyword'."},
        UsageCase{Searching + QStringList{"--verbose"}, "Unknown option 'verbose'."},
        UsageCase{Searching + QStringList{"cats"}, "Unexpected argument \"cats\"."}));

// The settings given replace the site's, each on its own; an empty value sets none.
TEST(CommandLineTest, TheSettingsGivenReplaceTheSites) {
  const TSearchSettings Site{TSearchSettings::TDevice::Phone, "FR", "fr",
                             "Lyon,Auvergne-Rhone-Alpes,France"};
  const struct {
    QStringList Given;
    TSearchSettings SearchedWith;
  } Cases[] = {
      {{}, Site},
      {{"--device", "Desktop", "--country", " de", "--language", "DE", "--location",
        "Munich, Bavaria, Germany"},
       {TSearchSettings::TDevice::Desktop, "DE", "de", "Munich,Bavaria,Germany"}},
      {{"--location", ""}, {TSearchSettings::TDevice::Phone, "FR", "fr", ""}},
      {{"--country=", "--language="}, {TSearchSettings::TDevice::Phone, "", "", Site.Location}},
  };
  for (const auto& Case : Cases) {
    const TCommandLineReading Reading =
        ReadCommandLine(Line(Searching + Case.Given), SearchEngine());
    ASSERT_TRUE(Reading.Search) << Reading.Text.toStdString();
    EXPECT_EQ(Reading.Search->SearchedWith(Site), Case.SearchedWith)
        << Case.Given.join(u' ').toStdString();
  }
}

// The settings given are checked by the rules of the engine that the command line is read for,
// with their messages, and the usage names that engine: here a stub engine, which takes a country
// that Google refuses and refuses one that Google takes.
TEST(CommandLineTest, ChecksTheSettingsByTheEnginesRules) {
  const TStubEngine Stub;
  const TCommandLineReading Taken =
      ReadCommandLine(Line(Searching + QStringList{"--country", "xx", "--language", "QQ",
                                                   "--location", "Nowhere , Stubland"}),
                      Stub);
  ASSERT_TRUE(Taken.Search) << Taken.Text.toStdString();
  EXPECT_EQ(Taken.Search->Country, QStringLiteral("XX"));
  EXPECT_EQ(Taken.Search->Language, QStringLiteral("qq"));
  EXPECT_EQ(Taken.Search->Location, QStringLiteral("Nowhere,Stubland"));

  const TCommandLineReading Refused =
      ReadCommandLine(Line(Searching + QStringList{"--country", "DE"}), Stub);
  EXPECT_FALSE(Refused.Search);
  EXPECT_EQ(
      Refused.Text,
      QStringLiteral("quillon: --country: Stub takes XX alone, not \"DE\".\n\n") + UsageText(Stub));
  EXPECT_TRUE(UsageText(Stub).contains(QStringLiteral("as Stub's locations\n")));
  EXPECT_FALSE(UsageText(Stub).contains(QStringLiteral("Google")));
}

// Every byte comes back as it was given; UTF-8 reads as UTF-8, and every byte of what is not
// valid UTF-8 (a lone byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF) is
// kept as one code unit of its own.
TEST(ByteTextTest, KeepsEveryByte) {
  const struct {
    QByteArray Bytes;
    QString Text;
  } Cases[] = {
      {"caf\xc3\xa9 lamp", QString::fromUtf8("caf\xc3\xa9 lamp")},
      {"\xf0\x9f\x92\xa1 \xf0\x90\x82\x80", QString::fromUtf8("\xf0\x9f\x92\xa1 \xf0\x90\x82\x80")},
      {"caf\xe9 lamp", QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(" lamp")},
      {"\xc3", QString(QChar(0xDCC3))},
      {"\xe2\x82x", QString(QChar(0xDCE2)) + QChar(0xDC82) + u'x'},
      {"\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
      {"\xed\xb3\xa9", QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA9)},
      {"\xf4\x90\x80\x80", QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
      {"\xff\x80", QString(QChar(0xDCFF)) + QChar(0xDC80)},
      {"", QString()},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Bytes.toHex(' ').toStdString());
    EXPECT_EQ(TextKeepingBytes(Case.Bytes), Case.Text);
    EXPECT_EQ(BytesOfText(TextKeepingBytes(Case.Bytes)), Case.Bytes);
  }
  // Text typed or decoded holds no kept byte: it is its UTF-8.
  const QString Typed = QString::fromUtf8("na\xc3\xafve \xef\xbf\xbd \xf0\x90\x82\x80");
  EXPECT_EQ(BytesOfText(Typed), Typed.toUtf8());
}

TEST(SearchHostTest, IsAHostWithOrWithoutAPortAndNothingElse) {
  for (const char* Host : {"www.google.com", "WWW.Google.DE", "127.0.0.1:8931", "localhost"})
    EXPECT_TRUE(IsSearchHost(QString::fromLatin1(Host))) << Host;
  for (const char* Host :
       {"", "www.google.de/", "www.google.de:", "www.google.de:99999", "user:pass@www.google.de",
        "www.google.de?x", "www.google.de#x", "www google.de", "http://www.google.de"})
    EXPECT_FALSE(IsSearchHost(QString::fromLatin1(Host))) << Host;
}

TEST(SearchHostTest, TheEnvironmentSetsItWhenItNamesAHost) {
  const QString BuiltIn = SearchHost;
  qputenv("QUILLON_SEARCH_HOST", "www.google.de");
  EXPECT_EQ(UseSearchHostOfEnvironment(SearchEngine()).Error(), QString());
  EXPECT_EQ(SearchHost, QStringLiteral("www.google.de"));

  qputenv("QUILLON_SEARCH_HOST", "other.test/search?q=x#");
  EXPECT_EQ(UseSearchHostOfEnvironment(SearchEngine()).Error(),
            QStringLiteral("QUILLON_SEARCH_HOST is \"other.test/search?q=x#\", which names no "
                           "host (HOST or HOST:PORT)."));
  EXPECT_EQ(SearchHost, QStringLiteral("www.google.de"));

  qunsetenv("QUILLON_SEARCH_HOST");
  SearchHost = BuiltIn;
  EXPECT_EQ(UseSearchHostOfEnvironment(SearchEngine()).Error(), QString());
  EXPECT_EQ(SearchHost, BuiltIn);
}

// How the child process ended.
struct TFinished {
  int Status = -1;  // the exit status; -1 when it crashed or did not end
  QByteArray Out;
  QByteArray Err;
};

// The real program as the scheduler starts it, searching the fake service (QUILLON_SEARCH_HOST),
// with the test's data folder (QUILLON_DATA_DIR).
class CommandLineRunTest : public WindowFixture {
 protected:
  QProcessEnvironment Environment() const {
    QProcessEnvironment Variables = QProcessEnvironment::systemEnvironment();
    Variables.insert(QStringLiteral("QUILLON_SEARCH_HOST"), Service.HostAndPort());
    Variables.insert(QStringLiteral("QUILLON_DATA_DIR"), DataFolder.path());
    return Variables;
  }

  // Runs the program with Arguments until it ends, serving its requests meanwhile; its standard
  // output goes to the file Output when one is given.
  static TFinished Quillon(const QStringList& Arguments, const QProcessEnvironment& Variables,
                           const QString& Output = {}) {
    QProcess Program;
    Program.setProcessEnvironment(Variables);
    if (!Output.isEmpty()) Program.setStandardOutputFile(Output);
    QEventLoop Loop;
    QObject::connect(&Program, &QProcess::finished, &Loop, &QEventLoop::quit);
    QObject::connect(&Program, &QProcess::errorOccurred, &Loop,
                     [&Loop](QProcess::ProcessError Error) {
                       if (Error == QProcess::FailedToStart) Loop.quit();
                     });
    // Only against a hang: a run against the fake service takes a few seconds.
    QTimer::singleShot(120'000, &Loop, &QEventLoop::quit);
    Program.start(QStringLiteral(QUILLON_BINARY), Arguments);
    Loop.exec();
    if (Program.state() != QProcess::NotRunning) {
      ADD_FAILURE() << "quillon did not end";
      Program.kill();
      Program.waitForFinished();
    }
    const bool Ended =
        Program.error() != QProcess::FailedToStart && Program.exitStatus() == QProcess::NormalExit;
    return {Ended ? Program.exitCode() : -1, Program.readAllStandardOutput(),
            Program.readAllStandardError()};
  }
  TFinished Quillon(const QStringList& Arguments) const {
    return Quillon(Arguments, Environment());
  }

  THistoryRun StoredRun(qint64 Id) const {
    const TResult<std::optional<THistoryRun>> Read =
        THistoryStore(DataPath("history.sqlite")).Run(Id);
    EXPECT_EQ(Read.Error(), QString());
    return Read.ValueOr(std::nullopt).value_or(THistoryRun{});
  }

  void ServeCatsAndDogs() {
    Serve("cats", 0, {"http://other.test/", "http://site.test/a,b.html", "http://site.test/c"});
    Serve("cats", 1, {"https://site.test/d.html"});
    Serve("dogs", 0, {"http://site.test/dogs.html"});
    Serve("dogs", 1, {"http://other.test/"});
  }
};

const QStringList CatsAndDogs{"--site", "http://site.test/", "--keyword", "cats", "--keyword",
                              "dogs",   "--depth",           "20"};
const QByteArray CsvHeader =
    "Page Listed,Keyword used,Position,Page,Rank,Device,Country,Language,Location\r\n";
// Rows of the result list's columns, each followed by the default settings' columns.
QByteArray DesktopRows(QByteArray Rows) { return Rows.replace("\r\n", ",desktop,,,\r\n"); }
const QByteArray CatsAndDogsCsv = CsvHeader + DesktopRows(
                                                  "\"/a,b.html\",cats,2,1,2\r\n"
                                                  "/c,cats,3,1,3\r\n"
                                                  "/d.html,cats,11,2,4\r\n"
                                                  "/dogs.html,dogs,1,1,1\r\n");
// The answer for each keyword, on standard error once the run has ended.
const QByteArray CatsAndDogsAnswers = "cats: rank 2, page 1\ndogs: rank 1, page 1\n";

TEST_F(CommandLineRunTest, WritesTheWindowsRowsAndStoresTheWindowsRecord) {
  ServeCatsAndDogs();
  const TFinished Run = Quillon(CatsAndDogs);
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
  EXPECT_EQ(Run.Err, CatsAndDogsAnswers);
  const THistoryRun Stored = StoredRun(1);
  EXPECT_EQ(RowsCsvText(ResultRows(Stored.Rows), {}), Run.Out);
  EXPECT_EQ(Stored.SiteText, "http://site.test/");
  EXPECT_EQ(Stored.Keywords, (QList<QByteArray>{"cats", "dogs"}));
  EXPECT_EQ(Stored.Depth, 20);
  EXPECT_EQ(Stored.Ending, TRunEnding::Finished);
  EXPECT_EQ(Stored.SearchHost, Service.HostAndPort());

  // The window, searching the same, lists the same rows and stores the same record.
  StartProgram();
  Form1->Edit2->setText(QStringLiteral("cats"));
  Form1->Edit3->setText(QStringLiteral("dogs"));
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();
  EXPECT_EQ(RowsCsvText(Form1->Results->Rows(), {}), Run.Out);
  THistoryRun InTheWindow = StoredRun(2);
  InTheWindow.Start = Stored.Start;
  InTheWindow.End = Stored.End;
  EXPECT_EQ(InTheWindow, Stored);
}

TEST_F(CommandLineRunTest, WritesTheRowsToAFileWholeInstead) {
  ServeCatsAndDogs();
  QFile Old(DataPath("ranks.csv"));
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write(QByteArray(100'000, 'x'));
  Old.close();

  const TFinished Run = Quillon(CatsAndDogs + QStringList{"--csv", DataPath("ranks.csv")});
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, QByteArray());
  EXPECT_EQ(DataFile("ranks.csv"), CatsAndDogsCsv);
}

// Asked for, every page's organic results are written as CSV, and each page read into a folder.
TEST_F(CommandLineRunTest, WritesEveryPagesResultsAndThePagesWhereAsked) {
  ServeCatsAndDogs();
  const TFinished Run = Quillon(
      CatsAndDogs + QStringList{"--serp", DataPath("serp.csv"), "--evidence", DataPath("pages")});
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
  EXPECT_EQ(DataFile("serp.csv"),
            "Keyword,Page,Rank,Address,Title,On site,Device,Country,Language,Location\r\n" +
                DesktopRows("cats,1,1,http://other.test/,Result 1 about query,no\r\n"
                            "cats,1,2,\"http://site.test/a,b.html\",Result 2 about query,yes\r\n"
                            "cats,1,3,http://site.test/c,Result 3 about query,yes\r\n"
                            "cats,2,4,https://site.test/d.html,Result 1 about query,yes\r\n"
                            "dogs,1,1,http://site.test/dogs.html,Result 1 about query,yes\r\n"
                            "dogs,2,2,http://other.test/,Result 1 about query,no\r\n"));
  EXPECT_TRUE(DataFile("pages/keyword1-page1.html").contains("http://site.test/a,b.html"));
  EXPECT_TRUE(DataFile("pages/keyword2-page2.html").contains("http://other.test/"));
  EXPECT_FALSE(QImage::fromData(DataFile("pages/keyword2-page2.jpg"), "JPEG").isNull());
  EXPECT_EQ(DataFile("pages/pages.csv").count("\r\n"), 5);
}

// A file that takes what is written into it is written into, not replaced: standard output named
// as a file, a named pipe whose reader gets the rows, and as root devices of the test's own.
TEST_F(CommandLineRunTest, WritesTheRowsIntoAPipeOrADeviceAsItIs) {
  ServeCatsAndDogs();
  const TFinished ToStandardOutput = Quillon(CatsAndDogs + QStringList{"--csv", "/dev/stdout"});
  EXPECT_EQ(ToStandardOutput.Status, 0) << ToStandardOutput.Err.toStdString();
  EXPECT_EQ(ToStandardOutput.Out, CatsAndDogsCsv);

  devicenodes::TFifoReader Pipe(DataPath("pipe.csv").toStdString());
  ASSERT_TRUE(Pipe.IsMade());
  const TFinished ToPipe = Quillon(CatsAndDogs + QStringList{"--csv", DataPath("pipe.csv")});
  EXPECT_EQ(ToPipe.Status, 0) << ToPipe.Err.toStdString();
  EXPECT_EQ(QByteArray::fromStdString(Pipe.Received()), CatsAndDogsCsv);
  EXPECT_EQ(QFileInfo(DataPath("pipe.csv")).isFile(), false);

  if (!devicenodes::RunsAsRoot()) GTEST_SKIP() << "only root makes device nodes";
  ASSERT_TRUE(devicenodes::MakeCharacterDevice(DataPath("null.csv").toStdString(), 1, 3));
  ASSERT_TRUE(devicenodes::MakeCharacterDevice(DataPath("full.csv").toStdString(), 1, 7));
  const TFinished ToNull = Quillon(CatsAndDogs + QStringList{"--csv", DataPath("null.csv")});
  EXPECT_EQ(ToNull.Status, 0) << ToNull.Err.toStdString();
  const TFinished ToFull = Quillon(CatsAndDogs + QStringList{"--csv", DataPath("full.csv")});
  EXPECT_EQ(ToFull.Status, 1);
  EXPECT_EQ(ToFull.Err, CatsAndDogsAnswers + "Cannot write \"" + DataPath("full.csv").toUtf8() +
                            "\". No space left on device.\n");
  const TFinished OutputFull = Quillon(CatsAndDogs, Environment(), DataPath("full.csv"));
  EXPECT_EQ(OutputFull.Status, 1);
  EXPECT_EQ(OutputFull.Err, CatsAndDogsAnswers +
                                "Cannot write the rows to standard output. No space left on "
                                "device.\n");
  for (const char* Device : {"null.csv", "full.csv"}) {
    struct stat Info {};
    EXPECT_EQ(::stat(DataPath(QLatin1String(Device)).toLocal8Bit().constData(), &Info), 0);
    EXPECT_TRUE(S_ISCHR(Info.st_mode)) << Device;
  }
}

// A file or folder to write that cannot be written, in the test's data folder, and why not.
struct TBadOutput : coretest::TNamedCase {
  const char* Option;
  void (*Make)(const QDir& Folder);  // what the data folder holds
  const char* Path;                  // in the data folder
  const char* Message;               // %1: the path
  // Permission bits stop no root; only root makes device nodes.
  enum { Anyone, OthersThanRoot, Root } RunsFor = Anyone;
};

class BadOutputTest : public CommandLineRunTest,
                      public ::testing::WithParamInterface<TBadOutput> {};

// Found before the browser starts: the run says which option, the path and why, exits as for a
// usage error, and nothing is requested, made or written.
TEST_P(BadOutputTest, IsAUsageErrorFoundBeforeAnythingIsSearched) {
  const TBadOutput& Case = GetParam();
  if (Case.RunsFor == TBadOutput::OthersThanRoot && devicenodes::RunsAsRoot())
    GTEST_SKIP() << "permissions stop no root";
  if (Case.RunsFor == TBadOutput::Root && !devicenodes::RunsAsRoot())
    GTEST_SKIP() << "only root makes device nodes";
  ServeCatsAndDogs();
  Case.Make(QDir(DataFolder.path()));
  const QStringList Before = DataNames();
  const QString Path = DataPath(QLatin1String(Case.Path));
  const QString Option = QStringLiteral("--") + QLatin1String(Case.Option);
  const TFinished Run = Quillon(CatsAndDogs + QStringList{Option, Path});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_EQ(Run.Out, QByteArray());
  EXPECT_EQ(Run.Err, "quillon: " + Option.toUtf8() + ": " +
                         QString::fromLatin1(Case.Message).arg(Path).toUtf8() + "\n");
  EXPECT_TRUE(Service.RequestLines().isEmpty());
  EXPECT_EQ(DataNames(), Before);
}

void MakeSubfolder(const QDir& Folder, const char* Name) {
  ASSERT_TRUE(Folder.mkdir(QLatin1String(Name)));
}

void MakeEmptyFile(const QDir& Folder, const char* Name) {
  QFile File(Folder.filePath(QLatin1String(Name)));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
}

void MakeLockedFolder(const QDir& Folder) {
  MakeSubfolder(Folder, "locked");
  ASSERT_TRUE(QFile::setPermissions(Folder.filePath(QStringLiteral("locked")),
                                    QFile::ReadOwner | QFile::ExeOwner));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadOutputTest,
    ::testing::Values(
        TBadOutput{{"FolderAsCsv"},
                   "csv",
                   [](const QDir& F) { MakeSubfolder(F, "folder.csv"); },
                   "folder.csv",
                   "Cannot write \"%1\". Is a directory."},
        TBadOutput{{"FolderAsSerp"},
                   "serp",
                   [](const QDir& F) { MakeSubfolder(F, "folder.csv"); },
                   "folder.csv",
                   "Cannot write \"%1\". Is a directory."},
        TBadOutput{{"FileAsEvidence"},
                   "evidence",
                   [](const QDir& F) { MakeEmptyFile(F, "serp.csv"); },
                   "serp.csv",
                   "Cannot write into the folder \"%1\". Not a directory."},
        TBadOutput{{"CsvInAMissingFolder"},
                   "csv",
                   [](const QDir&) {},
                   "no-such-folder/ranks.csv",
                   "Cannot write \"%1\". No such file or directory."},
        TBadOutput{{"EvidenceBelowAFile"},
                   "evidence",
                   [](const QDir& F) { MakeEmptyFile(F, "serp.csv"); },
                   "serp.csv/pages",
                   "Cannot make the folder \"%1\". Not a directory."},
        TBadOutput{{"SerpInAFolderWithoutWritePermission"},
                   "serp",
                   &MakeLockedFolder,
                   "locked/serp.csv",
                   "Cannot write \"%1\". Permission denied.",
                   TBadOutput::OthersThanRoot},
        TBadOutput{{"EvidenceInAFolderWithoutWritePermission"},
                   "evidence",
                   &MakeLockedFolder,
                   "locked/pages",
                   "Cannot make the folder \"%1\". Permission denied.",
                   TBadOutput::OthersThanRoot},
        // Its numbers are of no device: 240 is kept for local use.
        TBadOutput{{"BlockDeviceAsCsv"},
                   "csv",
                   [](const QDir& F) {
                     ASSERT_EQ(
                         ::mknod(
                             QFile::encodeName(F.filePath(QStringLiteral("block.csv"))).constData(),
                             S_IFBLK | 0600, ::makedev(240, 0)),
                         0);
                   },
                   "block.csv",
                   "Cannot write \"%1\". Operation not supported.",
                   TBadOutput::Root}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// What can be written is, once searched: the rows over an old file, and the pages into a folder
// made with the folders above it.
TEST_F(CommandLineRunTest, AnOldFileAndAFolderStillToMakeAreWrittenOnceSearched) {
  ServeCatsAndDogs();
  WriteData("ranks.csv", "old rows");
  const TFinished Run = Quillon(CatsAndDogs + QStringList{"--csv", DataPath("ranks.csv"),
                                                          "--evidence", DataPath("new/pages")});
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Service.SearchTargets().size(), 4);
  EXPECT_EQ(DataFile("ranks.csv"), CatsAndDogsCsv);
  EXPECT_EQ(DataFile("new/pages/pages.csv").count("\r\n"), 5);
}

// A keyword that is not UTF-8 is searched and kept with the argument's bytes, as the shell gave
// them; the CSV file, UTF-8 text, shows the byte as a replacement character.
TEST_F(CommandLineRunTest, AKeywordThatIsNotUtf8IsSearchedAndKeptWithItsBytes) {
  Serve("caf%E9%20lamp", 0, {"http://site.test/lamp.html"});
  QProcess Shell;
  Shell.setProcessEnvironment(Environment());
  Shell.start(
      QStringLiteral("/bin/sh"),
      {"-c",
       "exec \"$0\" --site http://site.test/ --depth 10 --keyword \"$(printf 'caf\\351 lamp')\"",
       QStringLiteral(QUILLON_BINARY)});
  ASSERT_TRUE(Shell.waitForStarted());
  QEventLoop Loop;
  QObject::connect(&Shell, &QProcess::finished, &Loop, &QEventLoop::quit);
  QTimer::singleShot(120'000, &Loop, &QEventLoop::quit);
  if (Shell.state() != QProcess::NotRunning) Loop.exec();
  ASSERT_EQ(Shell.state(), QProcess::NotRunning);
  EXPECT_EQ(Shell.exitCode(), 0) << Shell.readAllStandardError().toStdString();

  EXPECT_EQ(Service.SearchTargets(), QList<QByteArray>{Target("caf%E9%20lamp", 0)});
  const THistoryRun Stored = StoredRun(1);
  EXPECT_EQ(Stored.Keywords, QList<QByteArray>{"caf\xe9 lamp"});
  ASSERT_EQ(Stored.Rows.size(), 1u);
  EXPECT_EQ(Stored.Rows[0].Keyword, "caf\xe9 lamp");
  EXPECT_EQ(Shell.readAllStandardOutput(),
            CsvHeader + DesktopRows("/lamp.html,caf\xef\xbf\xbd lamp,1,1,1\r\n"));
}

// How a run of the program ends: its exit status, the rows written and stored, and the window's
// messages on standard error.
class CommandLineEndingTest : public CommandLineRunTest,
                              public ::testing::WithParamInterface<runendings::TEndingCase> {
 protected:
  // What the program writes to standard error when it ends as Expected.
  QByteArray ExpectedErrors(const runendings::TExit& Expected) const {
    QByteArray Errors;
    for (const QString& Line : Expected.Errors) Errors += Line.toUtf8() + '\n';
    // How to start the window that answers the question: for this folder and this host.
    if (Expected.AnswerInWindow)
      Errors += "To answer it, start the window for this data folder: QUILLON_SEARCH_HOST=" +
                Service.HostAndPort().toUtf8() + " QUILLON_DATA_DIR=" + DataFolder.path().toUtf8() +
                " " + QFileInfo(QStringLiteral(QUILLON_BINARY)).canonicalFilePath().toUtf8() + "\n";
    for (const QString& Line : Expected.Answers) Errors += Line.toUtf8() + '\n';
    return Errors;
  }
};

const QStringList Cats{"--site", "http://site.test/", "--keyword", "cats", "--depth", "20"};

TEST_P(CommandLineEndingTest, EndsWithTheWindowsMessages) {
  const runendings::TScenario& Scenario = GetParam().Scenario;
  const runendings::TExit& Expected = *GetParam().CommandLine;
  runendings::ServeScenario(Scenario, Service);
  QProcessEnvironment Variables = Environment();
  Variables.insert(QStringLiteral("QUILLON_SEARCH_HOST"),
                   runendings::SearchHostOf(Scenario, Service));
  const TFinished Run = Quillon(Cats, Variables);
  EXPECT_EQ(Run.Status, Expected.Status);
  EXPECT_EQ(Run.Out, CsvHeader + DesktopRows(Expected.Rows));
  EXPECT_EQ(Run.Err, ExpectedErrors(Expected)) << Run.Err.toStdString();

  // Runs that listed no rows are not stored.
  const THistoryStore History(DataPath("history.sqlite"));
  const size_t Runs = History.Ranks("http://site.test/", "cats").Value().Runs.size();
  if (!Expected.Stored) {
    EXPECT_EQ(Runs, 0u);
    return;
  }
  EXPECT_EQ(Runs, 1u);
  EXPECT_EQ(StoredRun(1).Ending, *Expected.Stored);
  EXPECT_EQ(RowsCsvText(ResultRows(StoredRun(1).Rows), {}), Run.Out);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CommandLineEndingTest,
    ::testing::ValuesIn(runendings::EndingsWith(&runendings::TEndingCase::CommandLine)),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --host is taken before the environment.
TEST_F(CommandLineRunTest, TheHostGivenIsTakenBeforeTheEnvironments) {
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, {"http://other.test/"});
  QProcessEnvironment Unreachable = Environment();
  Unreachable.insert(QStringLiteral("QUILLON_SEARCH_HOST"),
                     QStringLiteral("127.0.0.1:%1").arg(ClosedPort()));
  const TFinished Given = Quillon(Cats + QStringList{"--host", Service.HostAndPort()}, Unreachable);
  EXPECT_EQ(Given.Status, 0) << Given.Err.toStdString();
  EXPECT_EQ(THistoryStore(DataPath("history.sqlite"))
                .Ranks("http://site.test/", "cats")
                .Value()
                .Runs.size(),
            1u);
}

// The processes of the browsers that run with the browser folder Folder: their command lines.
QList<QByteArray> BrowsersOf(const QString& Folder) {
  QList<QByteArray> Browsers;
  for (const QString& Id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile Command(QStringLiteral("/proc/%1/cmdline").arg(Id));
    if (!Command.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> Arguments = Command.readAll().split('\0');
    if (Arguments.contains("--remote-debugging-pipe") &&
        Arguments.contains("--user-data-dir=" + Folder.toLocal8Bit()))
      Browsers << Arguments.join(' ');
  }
  return Browsers;
}

// The program's end waits for the browser it closed: once it has exited, no browser of its data
// folder runs any more.
TEST_F(CommandLineRunTest, NoBrowserOutlivesTheProgram) {
  Serve("cats", 0, {"http://site.test/a.html"});
  Serve("cats", 1, {"http://other.test/"});
  const QString Folder = DataPath(QStringLiteral("browser"));
  bool SeenRunning = false;
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Service,
                   [&] { SeenRunning = SeenRunning || !BrowsersOf(Folder).isEmpty(); });
  const TFinished Run = Quillon(Cats);
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_TRUE(SeenRunning);
  EXPECT_EQ(BrowsersOf(Folder), QList<QByteArray>());
}

// The rows are written all the same; the exit status tells a scheduler that the run is not kept.
TEST_F(CommandLineRunTest, AHistoryThatCannotBeWrittenStopsNothing) {
  ServeCatsAndDogs();
  ASSERT_TRUE(QDir(DataFolder.path()).mkdir(QStringLiteral("history.sqlite")));
  const TFinished Run = Quillon(CatsAndDogs);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
  EXPECT_EQ(Run.Err, runmessages::NotSaved("Cannot write \"" + DataPath("history.sqlite") +
                                           "\". It is a folder, not a file.")
                             .toUtf8() +
                         '\n' + CatsAndDogsAnswers);
}

// The target of the result page PageIndex for cats searched with Settings, as the program asks.
QByteArray CatsTarget(int PageIndex, const TSearchSettings& Settings) {
  return QUrl(QueryAddress(QStringLiteral("cats"), PageIndex, Settings))
      .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded)
      .toLatin1();
}

// The site's settings, as the Site Manager keeps them, are searched with unless the command line
// replaces them: here a phone in Munich becomes a desktop in Munich, and a phone searching
// from Munich keeps the phone.
TEST_F(CommandLineRunTest, SearchesWithTheSitesSettingsOrTheOnesGiven) {
  const TSearchSettings Munich{TSearchSettings::TDevice::Phone, "DE", "de",
                               "Munich,Bavaria,Germany"};
  ASSERT_TRUE(SetSiteSettings("http://site.test/", Munich));
  const struct {
    QStringList Given;
    TSearchSettings SearchedWith;
    QByteArray Mobile;       // the client hint sent
    QByteArray SettingsCsv;  // the settings' columns of the row
  } Cases[] = {
      {{}, Munich, "?1", "phone,DE,de,\"Munich,Bavaria,Germany\""},
      {{"--device", "desktop"},
       {TSearchSettings::TDevice::Desktop, "DE", "de", Munich.Location},
       "?0",
       "desktop,DE,de,\"Munich,Bavaria,Germany\""},
      {{"--country", "AT", "--location", "Vienna,Vienna,Austria", "--language", ""},
       {TSearchSettings::TDevice::Phone, "AT", "", "Vienna,Vienna,Austria"},
       "?1",
       "phone,AT,,\"Vienna,Vienna,Austria\""},
  };
  const QStringList OnePage{"--site", "http://site.test/", "--keyword", "cats", "--depth", "10"};
  for (const auto& Case : Cases) {
    Service.SetResponse(CatsTarget(0, Case.SearchedWith),
                        FakeSearchService::ResultResponse({{"http://site.test/a.html", {}}}));
    const qsizetype Before = Service.SearchTargets().size();
    const TFinished Run = Quillon(OnePage + Case.Given);
    EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
    EXPECT_EQ(Run.Out, CsvHeader + "/a.html,cats,1,1,1," + Case.SettingsCsv + "\r\n");
    ASSERT_EQ(Service.SearchTargets().value(Before), CatsTarget(0, Case.SearchedWith));
    const qsizetype Request =
        Service.RequestLines().lastIndexOf("GET " + CatsTarget(0, Case.SearchedWith) + " HTTP/1.1");
    ASSERT_GE(Request, 0);
    const QMultiHash<QString, QString> Parameters = Service.RequestParameters().value(Request);
    EXPECT_EQ(Parameters.value(QStringLiteral("gl")), Case.SearchedWith.Country);
    EXPECT_EQ(Parameters.value(QStringLiteral("hl")), Case.SearchedWith.Language.isEmpty()
                                                          ? QStringLiteral("en")
                                                          : Case.SearchedWith.Language);
    EXPECT_EQ(Service.RequestHeaders().value(Request).value("sec-ch-ua-mobile"), Case.Mobile);
  }
  const THistoryStore History(DataPath("history.sqlite"));
  const std::vector<THistoryRunSummary> Runs =
      History.Ranks("http://site.test/", "cats").Value().Runs;
  ASSERT_EQ(Runs.size(), std::size(Cases));
  for (size_t Run = 0; Run < Runs.size(); ++Run)
    EXPECT_EQ(Runs[Run].Settings, Cases[Run].SearchedWith);
}

TEST_F(CommandLineRunTest, UsageErrorsAndHelpSearchNothing) {
  const TFinished Help = Quillon({"--help"});
  EXPECT_EQ(Help.Status, 0);
  EXPECT_EQ(Help.Out, UsageText(SearchEngine()).toUtf8());
  EXPECT_EQ(Help.Err, QByteArray());

  const TFinished NoKeyword = Quillon({"--site", "http://site.test/"});
  EXPECT_EQ(NoKeyword.Status, 2);
  EXPECT_EQ(NoKeyword.Out, QByteArray());
  EXPECT_EQ(NoKeyword.Err,
            "quillon: --keyword TEXT is missing.\n\n" + UsageText(SearchEngine()).toUtf8());

  QProcessEnvironment BadHost = Environment();
  BadHost.insert(QStringLiteral("QUILLON_SEARCH_HOST"), QStringLiteral("www.google.de/x"));
  const TFinished Bad = Quillon({"--site", "http://site.test/", "--keyword", "cats"}, BadHost);
  EXPECT_EQ(Bad.Status, 2);
  EXPECT_EQ(Bad.Err,
            "quillon: QUILLON_SEARCH_HOST is \"www.google.de/x\", which names no host "
            "(HOST or HOST:PORT).\n");

  EXPECT_TRUE(Service.RequestLines().isEmpty());
  EXPECT_EQ(QDir(DataFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
}

// The window started with QUILLON_DATA_DIR reads its data files there: it removes what
// interrupted saves of them left in that folder, as every start does.
TEST_F(CommandLineRunTest, TheWindowTakesTheDataFolderOfTheEnvironment) {
  const QString Ended = QString::number(coretest::EndedProcess());
  const QStringList Stale{"." + QStringLiteral("keys.dat.") + Ended + ".0.tmp",
                          "." + QStringLiteral("sitelist.dat.") + Ended + ".0.tmp"};
  for (const QString& Name : Stale) WriteData(Name, "left by a kill");
  WriteData("sitelist.dat", "http://site.test/\r\n");

  QProcess Window;
  Window.setProcessEnvironment(Environment());
  Window.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(Window.waitForStarted());
  const auto AllRemoved = [&] {
    return std::none_of(Stale.begin(), Stale.end(),
                        [&](const QString& Name) { return QFileInfo::exists(DataPath(Name)); });
  };
  // Only against a program that never reads them.
  for (int Wait = 0; Wait < 600 && !AllRemoved() && Window.state() == QProcess::Running; ++Wait)
    QTest::qWait(100);
  EXPECT_TRUE(AllRemoved());
  EXPECT_EQ(Window.state(), QProcess::Running) << Window.readAllStandardError().toStdString();
  Window.terminate();
  Window.waitForFinished();
}

// Asked for a screen that does not exist, the program would end at its start if it opened
// anything on a screen.
TEST_F(CommandLineRunTest, NeverOpensAWindow) {
  ServeCatsAndDogs();
  QProcessEnvironment NoScreen = Environment();
  NoScreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  NoScreen.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
  NoScreen.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const TFinished Run = Quillon(CatsAndDogs, NoScreen);
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
}

// The browser of a scheduled run: none installed, the browser folder in use by another Quillon
// search, and a Quillon killed while it searched.
TEST_F(CommandLineRunTest, WithoutABrowserFailsSayingWhatToInstall) {
  QProcessEnvironment NoBrowser = Environment();
  NoBrowser.insert(QStringLiteral("QUILLON_BROWSER"), DataPath(QStringLiteral("no-such-browser")));
  const TFinished Run = Quillon(CatsAndDogs, NoBrowser);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Out, CsvHeader);
  EXPECT_TRUE(Run.Err.contains("apt-get install chromium")) << Run.Err.toStdString();
  EXPECT_TRUE(Run.Err.contains("QUILLON_BROWSER")) << Run.Err.toStdString();
  EXPECT_TRUE(Service.SearchTargets().isEmpty());
}

TEST_F(CommandLineRunTest, WaitsForTheBrowserFolderWhileAnotherSearchHoldsItAndSaysSo) {
  ServeCatsAndDogs();
  TWebBrowser Other;
  ASSERT_EQ(Other.TakeProfile(), TWebBrowser::TProfile::Taken);
  QProcess Program;
  Program.setProcessEnvironment(Environment());
  Program.start(QStringLiteral(QUILLON_BINARY), CatsAndDogs);
  QByteArray Err;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Err += Program.readAllStandardError();
        return Err.contains(
            "is in use by another Quillon search; waiting for it to end (at most "
            "10 minutes).");
      },
      60'000))
      << Err.toStdString();
  EXPECT_TRUE(Service.SearchTargets().isEmpty());
  Other.Close();
  // The fake service answers from this thread's events meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Program.state() == QProcess::NotRunning; }, 120'000));
  EXPECT_EQ(Program.exitCode(), 0);
  EXPECT_EQ(Program.readAllStandardOutput(), CatsAndDogsCsv);
}

TEST_F(CommandLineRunTest, AQuillonKilledWhileItSearchedLeavesTheBrowserFolderFree) {
  Serve("cats", 0, FakeSearchService::Hanging());
  QProcess Killed;
  Killed.setProcessEnvironment(Environment());
  Killed.start(QStringLiteral(QUILLON_BINARY), CatsAndDogs);
  ASSERT_TRUE(Service.WaitForRequests(1, 60'000));
  Killed.kill();
  ASSERT_TRUE(Killed.waitForFinished());

  ServeCatsAndDogs();
  const TFinished Run = Quillon(CatsAndDogs);
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
}

// A window of the program, ended at the test's end if it has not ended before.
class TWindowProcess : public QProcess {
 public:
  ~TWindowProcess() override {
    kill();
    waitForFinished();
  }
};

// The window, started as the user starts it, on the test's data folder.
class OneWindowTest : public CommandLineRunTest {
 protected:
  // Starts Window and waits until it holds the data folder; tells whether it does.
  bool StartWindow(TWindowProcess& Window) const {
    Window.setProcessEnvironment(Environment());
    Window.start(QStringLiteral(QUILLON_BINARY), {});
    const auto Holds = [&] { return Holder() == Window.processId(); };
    return QTest::qWaitFor([&] { return Holds() || Window.state() == QProcess::NotRunning; },
                           60'000) &&
           Holds();
  }

  // The process that the data folder's lock file names, or 0 when there is none.
  static qint64 Holder() {
    qint64 Process = 0;
    QString Host, Application;
    return QLockFile(DataFolderLockPath()).getLockInfo(&Process, &Host, &Application) ? Process : 0;
  }

  // Every file in the data folder, hidden ones too, with its bytes.
  QMap<QString, QByteArray> DataFiles() const {
    QMap<QString, QByteArray> Files;
    for (const QString& Name : DataNames()) Files.insert(Name, ReadData(Name));
    return Files;
  }
};

// A second start of the window on the folder that a window holds says so and ends by itself in
// time, without reading or writing the data files: it leaves even what an interrupted save left,
// which reading them removes, and the first window goes on holding the folder.
TEST_F(OneWindowTest, ASecondWindowOnTheFolderSaysSoAndEndsTouchingNothing) {
  WriteData("sitelist.dat", "http://site.test/\r\n");
  WriteData("keys.dat", "cats\r\n\r\n\r\n\r\n");
  WriteData("quillon.ini", "[General]\nSearchDepth=1\n");
  const QString Stale = QStringLiteral(".keys.dat.%1.0.tmp").arg(coretest::EndedProcess());
  WriteData(Stale, "left by a kill");
  TWindowProcess First;
  ASSERT_TRUE(StartWindow(First));
  // Once the first window has read its files.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(DataPath(Stale)); }, 60'000));
  WriteData(Stale, "left by a kill");
  const QMap<QString, QByteArray> Before = DataFiles();

  QElapsedTimer Clock;
  Clock.start();
  const TFinished Second = Quillon({}, Environment());
  EXPECT_LT(Clock.elapsed(), 10'000);
  EXPECT_EQ(Second.Status, 1);
  EXPECT_TRUE(Second.Err.contains("Quillon is already open on the data folder \"" +
                                  DataFolder.path().toUtf8() + "\"."))
      << Second.Err.toStdString();
  EXPECT_EQ(DataFiles(), Before);
  EXPECT_EQ(First.state(), QProcess::Running);
  EXPECT_EQ(Holder(), First.processId());
}

// A command-line run writes none of the window's files, so it searches beside an open window.
TEST_F(OneWindowTest, ACommandLineRunBesideTheOpenWindowSearches) {
  TWindowProcess Window;
  ASSERT_TRUE(StartWindow(Window));
  ServeCatsAndDogs();
  const TFinished Run = Quillon(CatsAndDogs);
  EXPECT_EQ(Run.Status, 0) << Run.Err.toStdString();
  EXPECT_EQ(Run.Out, CatsAndDogsCsv);
  EXPECT_EQ(Holder(), Window.processId());
}

// A window that was killed holds nothing: the next start opens the folder. (A window that ended
// lets go of it too: ProgramExitTest.)
TEST_F(OneWindowTest, AWindowOpensTheFolderOfOneThatWasKilled) {
  TWindowProcess Killed;
  ASSERT_TRUE(StartWindow(Killed));
  Killed.kill();
  ASSERT_TRUE(Killed.waitForFinished());
  ASSERT_TRUE(QFileInfo::exists(DataFolderLockPath()));
  TWindowProcess Next;
  EXPECT_TRUE(StartWindow(Next)) << Next.readAllStandardError().toStdString();
  EXPECT_EQ(Next.state(), QProcess::Running);
}

}  // namespace
