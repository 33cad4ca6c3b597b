#include <QApplication>
#include <QLoggingCategory>

#include "app/Program.h"

int main(int argc, char** argv) {
  // The browser engine shares its drawing contexts; this must be set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine describes its set-up on every start; QT_LOGGING_RULES can ask for it again.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  return RunProgram();
}
