#include "app/CommandLineRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/RunExport.h"
#include "app/RunRecorder.h"
#include "app/SearchEngines.h"
#include "htmlparser/Vornel.h"
#include "platform/DataPaths.h"
#include "platform/ErrorReport.h"
#include "platform/FileWriting.h"
#include "platform/WebBrowser.h"
#include "search/ByteText.h"
#include "search/HostName.h"
#include "search/KeywordAnswers.h"
#include "search/ResultsModel.h"
#include "search/RowsExport.h"
#include "search/SearchEngine.h"
#include "search/SearchRun.h"
#include "sites/SiteSettings.h"

namespace {

constexpr int FailedStatus = 1;
// A scheduled run waits this long for another Quillon search to let go of the browser folder.
constexpr int ProfileWaitLimitMs = 10 * 60'000;

// The inputs of a search from the command line with Engine, the same for the whole run.
class TCommandLineInputs : public TSearchInputs {
 public:
  TCommandLineInputs(const TCommandLine& Command, const TSearchEngine& Engine)
      : Search(Command),
        SearchSettings(Command.SearchedWith(
            SiteSettings(QByteArray::fromStdString(Command.Site), Engine.SettingsRules()))) {}

  QString Keyword(int Box) const override { return Search.Keywords.value(Box); }
  int DepthIndex() const override { return Search.Depth / 10 - 1; }
  std::string SiteText() const override { return Search.Site; }
  TSearchSettings Settings() const override { return SearchSettings; }

 private:
  const TCommandLine& Search;
  const TSearchSettings SearchSettings;
};

void PrintError(const QString& Text) { QTextStream(stderr) << Text << Qt::endl; }

// Standard error carries the run's messages: the notes that Qt and the browser engine write on
// their way (that there is no screen to draw on, the scripts' console) are left out; critical
// messages stay.
void LeaveOutNotes(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Type == QtCriticalMsg || Type == QtFatalMsg)
    QTextStream(stderr) << qFormatLogMessage(Type, Context, Message) << Qt::endl;
}

// Writes Csv to the file Path, whole or not at all, or to standard output when Path is empty;
// tells whether it was written, and why not on standard error.
bool WriteRows(const QString& Path, const QByteArray& Csv) {
  if (!Path.isEmpty()) {
    const TResult<void> Written = WriteFileAtomically(Path, Csv);
    if (!Written) PrintError(Written.Error());
    return Written.Ok();
  }
  QFile Out;
  if (Out.open(stdout, QIODevice::WriteOnly) && Out.write(Csv) == Csv.size() && Out.flush())
    return true;
  PrintError(
      QStringLiteral("Cannot write the rows to standard output. %1.").arg(Out.errorString()));
  return false;
}

// Writes the run's organic results and its pages where Command asks; tells whether all was
// written, and why not on standard error.
bool WritePages(const TCommandLine& Command, const THistoryRun& Run) {
  bool Written = true;
  const auto Check = [&Written](const TResult<void>& Result) {
    if (Result) return;
    PrintError(Result.Error());
    Written = false;
  };
  if (!Command.SerpPath.isEmpty()) Check(WriteFileAtomically(Command.SerpPath, SerpCsvText(Run)));
  if (!Command.EvidenceFolder.isEmpty()) Check(WriteEvidence(Run, Command.EvidenceFolder));
  return Written;
}

// Text as one word of a POSIX shell's command line: quoted unless it needs no quotes.
QString ShellWord(const QString& Text) {
  static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9_./:,+@%=-]+$"));
  if (Plain.match(Text).hasMatch()) return Text;
  QString Quoted = Text;
  return u'\'' + Quoted.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// How to start the window that searches the same host with the same data folder, and so keeps
// the answer to a question where this run looks for it.
QString AnswerInWindowText(const TSearchEngine& Engine) {
  QStringList Command;
  if (Engine.Host() != Engine.BuiltInHost())
    Command << QStringLiteral("QUILLON_SEARCH_HOST=") + ShellWord(Engine.Host());
  if (!qEnvironmentVariable("QUILLON_DATA_DIR").isEmpty())
    Command << QStringLiteral("QUILLON_DATA_DIR=") + ShellWord(DataDirectory());
  Command << ShellWord(QCoreApplication::applicationFilePath());
  return QStringLiteral("To answer it, start the window for this data folder: ") +
         Command.join(u' ');
}

int Search(const TCommandLine& Command) {
  TWebBrowser Browser;
  TVornel Parser;
  const TSearchEngine& Engine = SearchEngine();
  const TCommandLineInputs Inputs(Command, Engine);
  TSearchRun Run(Browser, Parser, Inputs, Engine);
  Run.ProfileWaitLimitMs = ProfileWaitLimitMs;
  QObject::connect(&Run, &TSearchRun::WaitingForBrowser, [] {
    PrintError(QStringLiteral("quillon: the browser folder %1 is in use by another Quillon "
                              "search; waiting for it to end (at most %2 minutes).")
                   .arg(QDir::toNativeSeparators(TWebBrowser::ProfileFolder()))
                   .arg(ProfileWaitLimitMs / 60'000));
  });
  TResultsModel Rows;  // the rows of the one run
  QObject::connect(&Run, &TSearchRun::RowFound, &Rows, &TResultsModel::Append);
  const TRunRecorder Recorder(Run, Inputs, Rows);
  QObject::connect(&Run, &TSearchRun::ErrorMessage, &PrintError);
  // A question only the window can show.
  QObject::connect(&Run, &TSearchRun::QuestionUnanswered,
                   [&Run] { PrintError(AnswerInWindowText(Run.Engine())); });
  QObject::connect(&Run, &TSearchRun::Failure,
                   [](const QString& Text) { PrintError(ReportTextOf(Text)); });
  bool Stored = true;
  QObject::connect(&Recorder, &TRunRecorder::NotStored, [&Stored](const QString& Message) {
    Stored = false;
    PrintError(Message);
  });
  TSearchRun::TEnd How = TSearchRun::TEnd::Failed;
  QObject::connect(&Run, &TSearchRun::Ended, [&How](TSearchRun::TEnd Ended) { How = Ended; });

  Run.Run();
  // A line per keyword: where the site stands, or which pages could not be checked.
  bool AllChecked = true;
  for (const TKeywordAnswer& Answer : Recorder.Answers().Answers()) {
    PrintError(TKeywordAnswers::Text(Answer, Run.Engine()));
    AllChecked = AllChecked && Answer.AllPagesChecked();
  }
  const bool Written = WriteRows(Command.CsvPath, RowsCsvText(Rows.Rows(), Run.Settings())) &&
                       WritePages(Command, Recorder.LatestRun());
  return How == TSearchRun::TEnd::Finished && AllChecked && Written && Stored ? 0 : FailedStatus;
}

}  // namespace

int RunCommandLine(int Argc, char** Argv) {
  QStringList Arguments;
  // A keyword is searched and kept with its argument's bytes, UTF-8 or not.
  for (int Index = 0; Index < Argc; ++Index) Arguments << TextKeepingBytes(Argv[Index]);
  const TCommandLineReading Reading = ReadCommandLine(Arguments, SearchEngine());
  if (!Reading.Search) {
    QTextStream(Reading.ExitStatus == 0 ? stdout : stderr) << Reading.Text;
    return Reading.ExitStatus;
  }
  const TCommandLine& Command = *Reading.Search;
  if (const TResult<void> Writable = CheckOutputs(Command); !Writable) {
    PrintError(QStringLiteral("quillon: ") + Writable.Error());
    return UsageErrorStatus;
  }

  // Nothing is shown on any screen; the platform is read when the application is made.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(&LeaveOutNotes);
  // The arguments are the search's: none of them is for Qt.
  int ApplicationArgc = 1;
  const std::unique_ptr<QApplication> Application = MakeApplication(ApplicationArgc, Argv);

  if (!Command.Host.isEmpty()) {
    SearchEngine().SetHost(Command.Host);
  } else if (const TResult<void> Used = UseSearchHostOfEnvironment(SearchEngine()); !Used) {
    PrintError(QStringLiteral("quillon: ") + Used.Error());
    return UsageErrorStatus;
  }
  UseDataDirectoryOfEnvironment();
  return Search(Command);
}
