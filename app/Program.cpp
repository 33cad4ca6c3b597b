#include "app/Program.h"

#include <QApplication>

#include "app/Forms.h"
#include "app/Unit1.h"

int RunProgram() {
  CreateForms();
  Form1->show();
  const int ExitCode = QApplication::exec();
  DestroyForms();
  return ExitCode;
}
