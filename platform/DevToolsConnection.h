#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Result.h"

class QProcess;
class QSocketNotifier;
class QTimer;

// The answer to one DevTools command: its result, or the browser's error message.
using TDevToolsReply = TResult<QJsonObject>;

// A browser program started with its DevTools protocol on a pipe (--remote-debugging-pipe): the
// commands go to the browser's file descriptor 3, its answers and events come from descriptor 4,
// each message a JSON text ended by a NUL byte. No port is opened, so no other program can reach
// the browser. The browser dies with this program (PR_SET_PDEATHSIG), and closes by itself when
// the pipe closes. A close never waits while the program's window is open: the browser ends in
// its own time, and its end comes as Closed.
class TDevToolsConnection : public QObject {
  Q_OBJECT

 public:
  explicit TDevToolsConnection(QObject* Parent = nullptr);
  ~TDevToolsConnection() override;

  // Starts Program with Arguments; the failure says why it cannot be started. A started browser
  // that ends later emits Ended.
  TResult<void> Start(const QString& Program, const QStringList& Arguments);
  bool Running() const;
  // Why the browser ended, in words for the user, with what to do; empty while it runs.
  QString ErrorText() const;
  // Where the end of what the browser wrote to its standard error is kept when it ends
  // unexpectedly (its own words, for the curious), as ErrorText() says; nowhere when empty.
  QString LogPath;

  // Sends Method with Params, to the page of SessionId when one is given. Done, when given, is
  // called once, later, while events are handled: with the browser's answer; or with a failure
  // that says why there is none: no answer within AnswerLimitMs (a later answer is dropped), the
  // browser ended first (right after Ended), or it was closed (within Close). Done and the
  // receivers of EventReceived are called while the messages are handed out in order: they must
  // not wait for another message of the browser.
  void Call(const QString& Method, const QJsonObject& Params = {}, const QString& SessionId = {},
            std::function<void(const TDevToolsReply&)> Done = {});
  // How long a command waits for its answer: longer than any wait of the program's for a page,
  // so that it only ends a command the browser has forgotten.
  int AnswerLimitMs = 60'000;

  // Asks the browser to close and returns at once: the pipe is closed, so that no message of the
  // browser is handed out after this, and the browser, asked to close, writes its profile and
  // ends by itself; one that has not ended within GraceMs is killed then. Its process is reaped
  // while events are handled, and Closed comes then; until then Closing() holds, and no browser
  // may be started.
  void Close(int GraceMs);
  bool Closing() const;
  // Waits, without handling events, until the browser asked to close has ended, and kills it at
  // the end of its grace period: for the program's end, when no window is left to keep free.
  void AwaitClose();

  // The process id of the browser while it runs; 0 otherwise.
  qint64 ProcessId() const;

 signals:
  // An event of the browser: its method, its parameters, and the session of the page it is about
  // (empty for the browser's own events).
  void EventReceived(const QString& Method, const QJsonObject& Params, const QString& SessionId);
  // The browser ended while it was expected to run (it crashed or was killed).
  void Ended();
  // The browser asked to close has ended.
  void Closed();

 private:
  void ReadMessages();
  void DispatchInbox();
  void WritePending();
  void Dispatch(const QByteArray& Message);
  // A message that is no JSON text: fails the command it answers, if it tells which.
  void Unreadable(const QByteArray& Message, const QJsonParseError& Parsing);
  void ChannelClosed();
  void ProcessEnded();
  // Writes the browser's log to LogPath; the words that say where, or nothing.
  QString KeepLog() const;
  void CloseChannel();
  // A command sent and not answered yet.
  struct TPendingCall {
    QString Method;
    std::function<void(const TDevToolsReply&)> Done;
    QDeadlineTimer Deadline;
  };
  // Fails the commands whose time is up, then waits for the next one's.
  void ExpireCalls();
  void AwaitNextDeadline();
  // Fails every command still waiting, saying Why.
  void FailPending(const QString& Why);

  QProcess* Process;
  // Our end of the socket pair whose other end is the browser's descriptors 3 and 4; -1 while
  // no browser runs.
  int Channel = -1;
  QSocketNotifier* ReadNotifier = nullptr;
  QSocketNotifier* WriteNotifier = nullptr;
  QByteArray Received;      // read, after the last message ended by its NUL byte
  qsizetype Scanned = 0;    // of Received, looked through for a NUL byte already
  bool Hungup = false;      // the browser closed its end, or the socket failed
  QList<QByteArray> Inbox;  // messages read and not yet handed out
  bool Dispatching = false;
  QByteArray Unsent;  // messages the pipe has not taken yet
  int LastId = 0;
  QHash<int, TPendingCall> Pending;
  QTimer* Deadlines;  // at the earliest deadline of the pending commands
  bool CloseAsked = false;
  QTimer* Grace;  // kills a browser asked to close that has not ended in time
  QString Error;
  QByteArray BrowserLog;  // the end of what the browser wrote to its standard error
};
