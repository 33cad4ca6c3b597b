#include <QApplication>

#include "app/Program.h"

int main(int argc, char** argv) {
  // The browser engine shares its drawing contexts; this must be set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  return RunProgram();
}
