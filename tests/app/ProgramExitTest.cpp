// The program's own event loop: closing the main window (also while the other windows are open), or
// asking the application to quit, while a run waits for a page ends the run, the loop and the
// program; the window holds its data folder until it has written its files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/Program.h"
#include "app/Unit1.h"
#include "fakeservice/FakeSearchService.h"
#include "google/SearchHost.h"
#include "platform/DataPaths.h"
#include "platform/LockFile.h"
#include "sites/Unit3.h"
#include "tests/support/CoreTestSupport.h"

namespace {

struct EndCase : coretest::TNamedCase {
  void (*End)();
};

class ProgramExitTest : public ::testing::TestWithParam<EndCase> {};

QByteArray ReadFile(const QTemporaryDir& Folder, const char* Name) {
  QFile File(Folder.filePath(QString::fromLatin1(Name)));
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TEST_P(ProgramExitTest, EndingDuringARunSavesTheFilesAndLeavesTheEventLoop) {
  QTemporaryDir DataFolder;
  ASSERT_TRUE(DataFolder.isValid());
  SetDataDirectory(DataFolder.path());
  QFile SiteList(DataFolder.filePath(QStringLiteral("sitelist.dat")));
  ASSERT_TRUE(SiteList.open(QIODevice::WriteOnly));
  SiteList.write("http://site.test/\n");
  SiteList.close();
  FakeSearchService Service;
  ASSERT_TRUE(Service.Start());
  SearchHost = Service.HostAndPort();
  Service.SetFallback(FakeSearchService::Hanging());

  // Once the program runs: a search whose first page never arrives, ended while it waits.
  QTimer::singleShot(0, [] {
    Form1->Edit2->setText(QStringLiteral("cats"));
    Form1->Button1->click();
  });
  bool Ended = false;
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Service, [&] {
    if (!std::exchange(Ended, true)) QTimer::singleShot(0, GetParam().End);
  });
  EXPECT_EQ(RunProgram(), 0);

  EXPECT_TRUE(Ended);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Service.SearchTargets().size(), 1);
  EXPECT_EQ(ReadFile(DataFolder, "sitelist.dat"), QByteArray("http://site.test/\r\n"));
  EXPECT_EQ(ReadFile(DataFolder, "keys.dat"), QByteArray("cats\r\n\r\n\r\n\r\n"));
  SetDataDirectory(QString());
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramExitTest,
                         ::testing::Values(EndCase{"CloseOfTheMainWindow", [] { Form1->close(); }},
                                           EndCase{"CloseWhileTheOtherWindowsAreOpen",
                                                   [] {
                                                     Form1->Button2Click();
                                                     Form3->show();
                                                     Form1->close();
                                                   }},
                                           EndCase{"QuitOfTheApplication",
                                                   [] { QCoreApplication::quit(); }}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Whether another holder of the data folder's lock file would find it in use.
bool DataFolderInUse() {
  QLockFile Other(DataFolderLockPath());
  return TakeLock(Other) == TLockTaken::InUse;
}

// The window holds the data folder while it runs, still when it has written its files at its
// close, and lets go of it when it ends.
TEST(ProgramHoldingTheDataFolderTest, HoldsItUntilItHasWrittenItsFiles) {
  QTemporaryDir DataFolder;
  ASSERT_TRUE(DataFolder.isValid());
  SetDataDirectory(DataFolder.path());
  bool HeldWhileOpen = false;
  QByteArray KeywordsWrittenWhileHeld;
  QTimer::singleShot(0, [&] {
    HeldWhileOpen = DataFolderInUse();
    Form1->Edit2->setText(QStringLiteral("cats"));
    Form1->close();
  });
  const QObject Context;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &Context, [&] {
    if (DataFolderInUse()) KeywordsWrittenWhileHeld = ReadFile(DataFolder, "keys.dat");
  });
  EXPECT_EQ(RunProgramHoldingTheDataFolder(), 0);

  EXPECT_TRUE(HeldWhileOpen);
  EXPECT_EQ(KeywordsWrittenWhileHeld, QByteArray("cats\r\n\r\n\r\n\r\n"));
  EXPECT_FALSE(DataFolderInUse());
  SetDataDirectory(QString());
}

}  // namespace
