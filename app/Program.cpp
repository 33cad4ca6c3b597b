#include "app/Program.h"

#include "app/Forms.h"
#include "app/Unit1.h"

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
