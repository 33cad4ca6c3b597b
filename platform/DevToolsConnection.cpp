#include "platform/DevToolsConnection.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "platform/FileWriting.h"

namespace {
// The browser's descriptors of the DevTools pipe: it reads commands from the first and writes
// answers and events to the second.
constexpr int BrowserCommandsDescriptor = 3;
constexpr int BrowserAnswersDescriptor = 4;
// How much of the browser's own log is kept for LogPath.
constexpr qsizetype LogTail = 4096;
// How long a browser still running when the connection goes may take to close.
constexpr int LastGraceMs = 2000;
// How long a browser that closed its pipe is given to be seen dead, if it is dying.
constexpr int DyingMs = 250;
// How long a browser that closed its pipe may take to end before it is killed.
constexpr int HungUpGraceMs = 10'000;

// The start's failure when the pipe cannot be made, for the system's error number Number.
TFailure NoPipe(int Number) {
  return {QStringLiteral("No pipe to the browser can be made: %1").arg(qt_error_string(Number))};
}
}  // namespace

TDevToolsConnection::TDevToolsConnection(QObject* Parent)
    : QObject(Parent),
      Process(new QProcess(this)),
      Deadlines(new QTimer(this)),
      Grace(new QTimer(this)) {
  Process->setStandardOutputFile(QProcess::nullDevice());
  Process->setStandardInputFile(QProcess::nullDevice());
  connect(Process, &QProcess::readyReadStandardError, this,
          [this] { BrowserLog = (BrowserLog + Process->readAllStandardError()).right(LogTail); });
  connect(Process, &QProcess::finished, this, &TDevToolsConnection::ProcessEnded);
  Grace->setSingleShot(true);
  connect(Grace, &QTimer::timeout, Process, &QProcess::kill);
  Deadlines->setSingleShot(true);
  connect(Deadlines, &QTimer::timeout, this, &TDevToolsConnection::ExpireCalls);
}

TDevToolsConnection::~TDevToolsConnection() {
  Close(LastGraceMs);
  AwaitClose();
}

TResult<void> TDevToolsConnection::Start(const QString& Program, const QStringList& Arguments) {
  Error.clear();
  BrowserLog.clear();
  CloseAsked = false;
  int Ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Ends) != 0)
    return NoPipe(errno);
  // The browser's end is blocking, as a pipe of its own would be; ours is not. It is moved above
  // the descriptors it becomes in the browser, so that making those never closes it.
  const int BrowserEnd = ::fcntl(Ends[1], F_DUPFD_CLOEXEC, BrowserAnswersDescriptor + 1);
  ::close(Ends[1]);
  if (BrowserEnd < 0) {
    const int Why = errno;
    ::close(Ends[0]);
    return NoPipe(Why);
  }
  ::fcntl(BrowserEnd, F_SETFL, ::fcntl(BrowserEnd, F_GETFL) & ~O_NONBLOCK);
  Process->setProgram(Program);
  Process->setArguments(Arguments);
  // Runs in the child between fork and exec: only calls that are safe there.
  Process->setChildProcessModifier([BrowserEnd] {
    ::dup2(BrowserEnd, BrowserCommandsDescriptor);
    ::dup2(BrowserEnd, BrowserAnswersDescriptor);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  Process->start();
  const bool Started = Process->waitForStarted();
  ::close(BrowserEnd);
  if (!Started) {
    ::close(Ends[0]);
    return TFailure{Process->errorString()};
  }
  Channel = Ends[0];
  ReadNotifier = new QSocketNotifier(Channel, QSocketNotifier::Read, this);
  connect(ReadNotifier, &QSocketNotifier::activated, this, &TDevToolsConnection::ReadMessages);
  WriteNotifier = new QSocketNotifier(Channel, QSocketNotifier::Write, this);
  WriteNotifier->setEnabled(false);
  connect(WriteNotifier, &QSocketNotifier::activated, this, &TDevToolsConnection::WritePending);
  return {};
}

bool TDevToolsConnection::Running() const { return Channel >= 0; }

QString TDevToolsConnection::ErrorText() const { return Error; }

qint64 TDevToolsConnection::ProcessId() const { return Running() ? Process->processId() : 0; }

void TDevToolsConnection::Call(const QString& Method, const QJsonObject& Params,
                               const QString& SessionId,
                               std::function<void(const TDevToolsReply&)> Done) {
  if (!Running()) return;
  QJsonObject Message{{QStringLiteral("id"), ++LastId},
                      {QStringLiteral("method"), Method},
                      {QStringLiteral("params"), Params}};
  if (!SessionId.isEmpty()) Message.insert(QStringLiteral("sessionId"), SessionId);
  if (Done) {
    Pending.insert(LastId, {Method, std::move(Done), QDeadlineTimer(AnswerLimitMs)});
    if (!Deadlines->isActive()) AwaitNextDeadline();
  }
  Unsent += QJsonDocument(Message).toJson(QJsonDocument::Compact);
  Unsent += '\0';
  WritePending();
}

void TDevToolsConnection::WritePending() {
  while (!Unsent.isEmpty()) {
    const ssize_t Written =
        ::send(Channel, Unsent.constData(), static_cast<size_t>(Unsent.size()), MSG_NOSIGNAL);
    if (Written < 0 && errno == EINTR) continue;
    if (Written < 0) break;  // full for now, or the browser is gone (its end is reported)
    Unsent.remove(0, Written);
  }
  WriteNotifier->setEnabled(!Unsent.isEmpty() && errno == EAGAIN);
}

void TDevToolsConnection::ReadMessages() {
  char Buffer[65536];
  for (;;) {
    const ssize_t Read = ::recv(Channel, Buffer, sizeof Buffer, 0);
    if (Read > 0) {
      Received.append(Buffer, Read);
      continue;
    }
    if (Read < 0 && errno == EINTR) continue;
    // Nothing more for now (EAGAIN), or the browser closed its end or the socket failed.
    if (Read == 0 || errno != EAGAIN) Hungup = true;
    break;
  }
  // Only what this read added is looked through for the ends of messages.
  qsizetype Start = 0;
  for (qsizetype End; (End = Received.indexOf('\0', Scanned)) >= 0; Start = Scanned = End + 1)
    Inbox.append(Received.mid(Start, End - Start));
  Received.remove(0, Start);
  Scanned = Received.size();
  DispatchInbox();
  if (Hungup && Running()) ChannelClosed();
}

// A browser that closes its end of the pipe is gone for Quillon, even while its process lingers
// in its shutdown: the connection ends at once, and the process is asked to end and killed after
// a grace period, as a close does (Closed comes once it has ended).
void TDevToolsConnection::ChannelClosed() {
  // A browser that crashed or was killed closes its pipe as it dies: its end is told as such.
  if (Process->waitForFinished(DyingMs)) return;
  if (Error.isEmpty()) {
    Error = QStringLiteral(
                "The browser closed its connection unexpectedly. Search again to start "
                "it anew.") +
            KeepLog();
  }
  CloseAsked = true;
  Process->terminate();
  CloseChannel();
  Grace->start(HungUpGraceMs);
  emit Ended();
  FailPending(Error);
}

void TDevToolsConnection::DispatchInbox() {
  // A receiver that handles events inside its slot (a nested event loop) must not see a later
  // message before an earlier one: the outer pass hands them out in order.
  if (Dispatching) return;
  Dispatching = true;
  while (!Inbox.isEmpty() && Running()) Dispatch(Inbox.takeFirst());
  Dispatching = false;
}

void TDevToolsConnection::Dispatch(const QByteArray& Message) {
  QJsonParseError Parsing{};
  const QJsonObject Object = QJsonDocument::fromJson(Message, &Parsing).object();
  if (Parsing.error != QJsonParseError::NoError) return Unreadable(Message, Parsing);
  const auto Id = Object.constFind(QStringLiteral("id"));
  if (Id != Object.constEnd()) {
    const std::function<void(const TDevToolsReply&)> Done = Pending.take(Id->toInt()).Done;
    if (!Done) return;
    const auto Refusal = Object.constFind(QStringLiteral("error"));
    if (Refusal == Object.constEnd())
      Done(Object.value(QStringLiteral("result")).toObject());
    else
      Done(TFailure{Refusal->toObject().value(QStringLiteral("message")).toString()});
    return;
  }
  emit EventReceived(Object.value(QStringLiteral("method")).toString(),
                     Object.value(QStringLiteral("params")).toObject(),
                     Object.value(QStringLiteral("sessionId")).toString());
}

// The browser writes each message as one object whose first member, for an answer, is its id: a
// message that cannot be read fails the command it answers, which would wait for it forever.
void TDevToolsConnection::Unreadable(const QByteArray& Message, const QJsonParseError& Parsing) {
  static const QRegularExpression AnswerStart(QStringLiteral(R"(^\{\s*"id"\s*:\s*(\d+))"));
  const QRegularExpressionMatch Answer = AnswerStart.match(QString::fromLatin1(Message.left(64)));
  if (!Answer.hasMatch()) return;
  const std::function<void(const TDevToolsReply&)> Done =
      Pending.take(Answer.captured(1).toInt()).Done;
  if (Done) {
    Done(TFailure{QStringLiteral("The browser's answer could not be read (%1 bytes: %2).")
                      .arg(Message.size())
                      .arg(Parsing.errorString())});
  }
}

void TDevToolsConnection::Close(int GraceMs) {
  if (!Running()) return;
  CloseAsked = true;
  Call(QStringLiteral("Browser.close"));
  CloseChannel();
  Grace->start(GraceMs);
  FailPending(QStringLiteral("The browser was closed."));
}

void TDevToolsConnection::ExpireCalls() {
  QList<TPendingCall> Expired;
  for (auto Each = Pending.begin(); Each != Pending.end();) {
    if (Each->Deadline.hasExpired()) {
      Expired.append(std::move(*Each));
      Each = Pending.erase(Each);
    } else {
      ++Each;
    }
  }
  AwaitNextDeadline();
  for (const TPendingCall& Call : Expired) {
    Call.Done(TFailure{QStringLiteral("The browser did not answer %1 within %2 seconds.")
                           .arg(Call.Method)
                           .arg(AnswerLimitMs / 1000.0)});
  }
}

void TDevToolsConnection::AwaitNextDeadline() {
  if (Pending.isEmpty()) return Deadlines->stop();
  const auto Earliest = std::min_element(Pending.cbegin(), Pending.cend(),
                                         [](const TPendingCall& One, const TPendingCall& Other) {
                                           return One.Deadline < Other.Deadline;
                                         });
  Deadlines->start(static_cast<int>(std::max<qint64>(Earliest->Deadline.remainingTime(), 0)));
}

// Each is told after the others have been taken, so that a Done that sends a command finds the
// connection as it is now.
void TDevToolsConnection::FailPending(const QString& Why) {
  const QList<TPendingCall> Failed = Pending.values();
  Pending.clear();
  Deadlines->stop();
  for (const TPendingCall& Call : Failed) Call.Done(TFailure{Why});
}

bool TDevToolsConnection::Closing() const {
  return CloseAsked && Process->state() != QProcess::NotRunning;
}

void TDevToolsConnection::AwaitClose() {
  if (!Closing()) return;
  if (!Process->waitForFinished(std::max(Grace->remainingTime(), 0))) {
    Process->kill();
    Process->waitForFinished();
  }
}

void TDevToolsConnection::ProcessEnded() {
  Grace->stop();
  const bool Expected = CloseAsked;
  if (!Expected && Error.isEmpty()) {
    Error = Process->exitStatus() == QProcess::CrashExit
                ? QStringLiteral("The browser ended unexpectedly (it crashed or was killed).")
                : QStringLiteral("The browser ended unexpectedly (exit code %1).")
                      .arg(Process->exitCode());
    Error += QStringLiteral(" Search again to start it anew.") + KeepLog();
  }
  CloseChannel();
  if (Expected) {
    emit Closed();
  } else {
    emit Ended();
    FailPending(Error);
  }
}

QString TDevToolsConnection::KeepLog() const {
  if (LogPath.isEmpty() || BrowserLog.trimmed().isEmpty()) return {};
  if (!WriteFileAtomically(LogPath, BrowserLog)) return {};
  return QStringLiteral(" What the browser wrote last is kept in %1.")
      .arg(QDir::toNativeSeparators(LogPath));
}

void TDevToolsConnection::CloseChannel() {
  if (Channel < 0) return;
  // Either may be the sender whose slot is running.
  ReadNotifier->setEnabled(false);
  WriteNotifier->setEnabled(false);
  ReadNotifier->deleteLater();
  WriteNotifier->deleteLater();
  ReadNotifier = WriteNotifier = nullptr;
  ::close(Channel);
  Channel = -1;
  Received.clear();
  Scanned = 0;
  Hungup = false;
  Unsent.clear();
  Inbox.clear();
}
