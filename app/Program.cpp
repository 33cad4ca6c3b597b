#include "app/Program.h"

#include <QDir>
#include <QLockFile>
#include <QTextStream>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "platform/DataPaths.h"
#include "platform/LockFile.h"
#include "platform/MessageBox.h"

namespace {

// How long the notice that another window holds the data folder stays open at most: long enough
// to read it, short enough that a start nobody watches ends by itself.
constexpr int InUseNoticeMs = 7000;
constexpr int InUseStatus = 1;

QString DataFolderInUseText() {
  return QStringLiteral(
             "Quillon is already open on the data folder \"%1\". Switch to that window: a second "
             "window on the same folder would overwrite the site list, the keywords and the "
             "settings that the first one saves there. To open another data folder, start "
             "Quillon with QUILLON_DATA_DIR naming it.")
      .arg(QDir::toNativeSeparators(DataDirectory()));
}

}  // namespace

std::unique_ptr<QApplication> MakeApplication(int& Argc, char** Argv) {
  auto Application = std::make_unique<QApplication>(Argc, Argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  return Application;
}

int RunProgram() {
  CreateForms();
  Form1->show();
  const int ExitCode = QApplication::exec();
  DestroyForms();
  return ExitCode;
}

int RunProgramHoldingTheDataFolder() {
  QLockFile Lock(DataFolderLockPath());
  if (TakeLock(Lock) == TLockTaken::InUse) {
    const QString Text = DataFolderInUseText();
    QTextStream(stderr) << Text << Qt::endl;
    ShowNotice(Text, InUseNoticeMs);
    return InUseStatus;
  }
  return RunProgram();
}
