/*
 * Without arguments, builds the application, takes the search host and data directory from the
 * environment, then runs the program.
 */
#include <QTextStream>

#include "app/CommandLineRun.h"
#include "app/Program.h"
#include "app/SearchEngines.h"
#include "platform/DataPaths.h"
#include "search/HostName.h"

int main(int argc, char** argv) {
  // Started with arguments, Quillon searches once without a window.
  if (argc > 1) return RunCommandLine(argc, argv);
  const std::unique_ptr<QApplication> Application = MakeApplication(argc, argv);
  // A search host that cannot be used is only reported on standard error, and start-up goes on.
  if (const TResult<void> Used = UseSearchHostOfEnvironment(SearchEngine()); !Used)
    QTextStream(stderr) << Used.Error() << Qt::endl;
  UseDataDirectoryOfEnvironment();
  return RunProgramHoldingTheDataFolder();
}
