// The main of every Qt test program: one QApplication for all tests of the program, named as
// the program names itself, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
