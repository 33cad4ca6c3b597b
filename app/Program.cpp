#include "app/Program.h"

#include <QLoggingCategory>

#include "app/Forms.h"
#include "app/Unit1.h"

std::unique_ptr<QApplication> MakeApplication(int& Argc, char** Argv) {
  // The browser engine shares its drawing contexts; this must be set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine describes its set-up on every start; QT_LOGGING_RULES can ask for it again.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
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
