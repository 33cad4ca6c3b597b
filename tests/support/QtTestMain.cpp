// The main of every Qt test program: one QApplication for all tests of the program, named as
// the program names itself, then GoogleTest. Listing the tests needs no application, so that
// CTest can discover them without a screen.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  return RUN_ALL_TESTS();
}
