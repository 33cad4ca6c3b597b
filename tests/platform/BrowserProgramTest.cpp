// The user agent the browser is started with, from what its program tells of its version, with
// programs that stand in for the browsers.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/BrowserProgram.h"
#include "tests/support/CoreTestSupport.h"

namespace {

struct VersionCase : coretest::TNamedCase {
  // What the program does when asked for its version.
  const char* Script;
  const char* UserAgent;
};

class WindowedUserAgentTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(WindowedUserAgentTest, IsTheOneOfTheVersionTheProgramTells) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Program = Folder.filePath(QStringLiteral("browser"));
  QFile File(Program);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(QByteArray("#!/bin/sh\n") + GetParam().Script + "\n");
  File.close();
  File.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_EQ(WindowedUserAgent(BrowserVersion(Program)), QLatin1String(GetParam().UserAgent));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowedUserAgentTest,
    ::testing::Values(
        VersionCase{"Chromium", "echo 'Chromium 156.0.8078.149 built on Debian GNU/Linux 12'",
                    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/156.0.0.0 Safari/537.36"},
        VersionCase{"GoogleChrome", "echo 'Google Chrome 131.0.6778.85 '",
                    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/131.0.0.0 Safari/537.36"},
        VersionCase{"MicrosoftEdge", "echo 'Microsoft Edge 120.0.2210.91 '",
                    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/120.0.0.0 Safari/537.36 Edg/120.0.0.0"},
        // A program that tells no version, or none in time, is started with its own.
        VersionCase{"NoVersion", "echo 'a browser'", ""}, VersionCase{"Fails", "exit 3", ""},
        VersionCase{"NeverTells", "exec sleep 30", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
