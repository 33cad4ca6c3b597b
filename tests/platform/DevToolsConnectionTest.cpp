// The DevTools connection's commands against scripted browsers: every command hears back once,
// with its answer or with why there is none.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include "platform/DevToolsConnection.h"
#include "tests/support/CoreTestSupport.h"

namespace {

constexpr int TimeLimitMs = 20'000;

// A browser that reads the commands on its pipe, as Script says what to do with them.
QString WriteBrowser(const QTemporaryDir& Folder, const QByteArray& Script) {
  const QString Path = Folder.filePath(QStringLiteral("browser"));
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("#!/bin/bash\n" + Script + "\n");
  File.close();
  File.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return Path;
}

// Reads commands and never answers one.
constexpr char Silent[] = "while IFS= read -r -d '' Command <&3; do :; done";
// Reads one command, and ends without answering it.
constexpr char EndsAfterOne[] = "IFS= read -r -d '' Command <&3; exit 0";

struct UnansweredCase : coretest::TNamedCase {
  const char* Script;
  // What the test does once the command is sent.
  std::function<void(TDevToolsConnection&)> Then;
  // What the failure says, and whether Ended came before it.
  const char* Says;
  bool AfterEnded;
};

class UnansweredCommandTest : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(UnansweredCommandTest, FailsOnceSayingWhy) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  TDevToolsConnection Connection;
  Connection.AnswerLimitMs = 300;
  bool Ended = false;
  QObject::connect(&Connection, &TDevToolsConnection::Ended, [&] { Ended = true; });
  ASSERT_TRUE(Connection.Start(WriteBrowser(Folder, GetParam().Script), {}));

  int Calls = 0;
  std::optional<TDevToolsReply> Reply;
  bool EndedFirst = false;
  Connection.Call(QStringLiteral("Page.navigate"), {}, {}, [&](const TDevToolsReply& Given) {
    ++Calls;
    Reply = Given;
    EndedFirst = Ended;
  });
  GetParam().Then(Connection);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reply.has_value(); }, TimeLimitMs));
  EXPECT_FALSE(*Reply);
  EXPECT_TRUE(Reply->Error().contains(QLatin1String(GetParam().Says)))
      << Reply->Error().toStdString();
  EXPECT_EQ(EndedFirst, GetParam().AfterEnded);
  // Nothing more comes of it: no second call, whatever the connection does next.
  QTest::qWait(2 * Connection.AnswerLimitMs);
  EXPECT_EQ(Calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnansweredCommandTest,
    ::testing::Values(UnansweredCase{"NoAnswerWithinItsLimit", Silent, [](TDevToolsConnection&) {},
                                     "did not answer Page.navigate within 0.3 seconds", false},
                      UnansweredCase{"TheBrowserEnds", EndsAfterOne, [](TDevToolsConnection&) {},
                                     "ended unexpectedly", true},
                      UnansweredCase{"TheConnectionCloses", Silent,
                                     [](TDevToolsConnection& Connection) { Connection.Close(0); },
                                     "was closed", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A command answered in time gets its answer, and the time limit of another takes nothing from it.
TEST(DevToolsConnectionTest, AnAnsweredCommandIsNotFailedLater) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  TDevToolsConnection Connection;
  Connection.AnswerLimitMs = 300;
  ASSERT_TRUE(Connection.Start(WriteBrowser(Folder, R"(while IFS= read -r -d '' Command <&3; do
  [[ $Command =~ \"id\":([0-9]+) ]]
  printf '{"id":%s,"result":{"answered":true}}\0' "${BASH_REMATCH[1]}" >&4
done)"),
                               {}));
  QList<TDevToolsReply> Replies;
  Connection.Call(QStringLiteral("Browser.getVersion"), {}, {},
                  [&](const TDevToolsReply& Reply) { Replies.append(Reply); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Replies.isEmpty(); }, TimeLimitMs));
  QTest::qWait(2 * Connection.AnswerLimitMs);
  ASSERT_EQ(Replies.size(), 1);
  ASSERT_TRUE(Replies[0]);
  EXPECT_TRUE(Replies[0]->value(QStringLiteral("answered")).toBool());
}

}  // namespace
