#include <QApplication>

#include "app/Forms.h"
#include "app/Unit1.h"

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  CreateForms();
  Form1->show();
  int Result = Application.exec();
  DestroyForms();
  return Result;
}
