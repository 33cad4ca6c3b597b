/*
 * Plays a browser for tests. Each navigation looks up a scripted answer by address and delivers it
 * from a single-shot timer, so the caller always hears back from the event loop and never inside
 * its own call. A navigation counter stamps each pending delivery: Forget raises it on a new
 * navigation, a stop, a close or a crash, and Later drops any delivery whose stamp has gone stale.
 * Current holds the navigation in hand and Shown the last completed one, which the body reads and
 * captures answer from.
 */
#include "tests/support/ScriptedPageSource.h"

#include <QRegularExpression>
#include <QTimer>
#include <utility>

#include "tests/support/WhitePicture.h"

namespace {
// Where the links of a drawn page lie: one under the other, a line each.
constexpr int LinkLine = 24;
// Links are drawn 200 by 16 from (8, 8), each one LinkLine (24) below the one before.
const QRect FirstLink(8, 8, 200, 16);

// The page of Document drawn as its links, one under the other, on a white picture that holds
// them all.
TPageCapture Drawing(const QString& Document) {
  // Captures the double-quoted href of each a tag, in any letter case.
  static const QRegularExpression Link(QStringLiteral(R"re(<a\s[^>]*href="([^"]*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
  TPageCapture Drawn;
  QRect Box = FirstLink;
  for (QRegularExpressionMatchIterator Found = Link.globalMatch(Document); Found.hasNext();) {
    Drawn.Links.push_back({Found.next().captured(1), Box});
    Box.translate(0, LinkLine);
  }
  // For two links, Box ends at top 56, so the picture is 215 by 64 (right edge 207 plus 8); with
  // no link it is 215 by 16.
  Drawn.Picture = WhitePicture(QSize(FirstLink.right() + 8, Box.top() + 8));
  return Drawn;
}
}  // namespace

TScriptedAnswer TScriptedAnswer::Page(const QByteArray& Document) {
  TScriptedAnswer Given;
  Given.Body = QString::fromUtf8(Document);
  Given.Capture = Drawing(*Given.Body);
  return Given;
}

TScriptedAnswer TScriptedAnswer::Status(int HttpStatus, const QByteArray& Document) {
  // An error status keeps the page's body and drawing, so its document can still be read and
  // captured.
  TScriptedAnswer Given = Page(Document);
  Given.Result.Outcome = TNavigationResult::HttpError;
  Given.Result.HttpStatus = HttpStatus;
  return Given;
}

TScriptedAnswer TScriptedAnswer::Failure() {
  TScriptedAnswer Given;
  Given.Result.Outcome = TNavigationResult::LoadFailed;
  return Given;
}

TScriptedAnswer TScriptedAnswer::Of(TKind Kind) {
  TScriptedAnswer Given = Page({});
  Given.Kind = Kind;
  return Given;
}

void TScriptedPageSource::Answer(const QString& Address, const TScriptedAnswer& Given) {
  Answers.insert(Address, Given);
}

void TScriptedPageSource::AtRequest(int Count, std::function<void()> Action) {
  RequestActions.insert(Count, std::move(Action));
}

TPageSource::TProfile TScriptedPageSource::TakeProfile() {
  // The folder stays taken until the close's timer has emitted Closed.
  if (IsClosing) return TProfile::InUse;
  if (ProfileAnswer == TProfile::Unusable) Failure = FolderFault;
  return ProfileAnswer;
}

QString TScriptedPageSource::BrowserFolder() const { return QStringLiteral("/scripted/browser"); }

TResult<void> TScriptedPageSource::Navigate(const QString& Address) {
  if (!IsRunning) {
    // An empty StartFault also clears an earlier fault; a start is counted only when it succeeds.
    Failure = StartFault;
    if (!StartFault.isEmpty()) return TFailure{StartFault};
    IsRunning = true;
    ++StartCount;
  }
  const auto Found = Answers.constFind(Address);
  // An address without an answer is not counted as a request and fails to load from a timer.
  if (Found == Answers.cend()) {
    Begin(Address, TScriptedAnswer::Failure());
    return {};
  }
  Requested << Address;
  // Requested already holds this address, so the first request finds the action stored under 1;
  // take makes it fire once. It goes through After, not Later, so it fires even if the navigation
  // is replaced.
  if (const std::function<void()> Action = RequestActions.take(int(Requested.size())))
    After(0, Action);
  Begin(Address, *Found);
  return {};
}

void TScriptedPageSource::PageNavigates(const TScriptedAnswer& Given) {
  Begin(Shown.Result.Address.toString(), Given);
}

void TScriptedPageSource::Begin(const QString& Address, TScriptedAnswer Given) {
  Forget();
  if (Given.Result.Address.isEmpty()) Given.Result.Address = QUrl(Address);
  Current = Given;
  switch (Given.Kind) {
    case TScriptedAnswer::Completes:
    case TScriptedAnswer::CrashesInRead:
    case TScriptedAnswer::CrashesInCapture:
      // Current is read when the timer fires; Later has already dropped the call if a newer
      // navigation began.
      return Later(Given.AfterMs, [this] { Complete(Current); });
    case TScriptedAnswer::Crashes:
      return Later(Given.AfterMs, [this] { Crash(); });
    case TScriptedAnswer::Held:
      // Held answers skip the stamp check, so Release can complete a navigation that was stopped
      // or replaced.
      HeldAnswers << Given;
      return;
    case TScriptedAnswer::NoAnswer:
      return;
  }
}

// A timer of its own even for no delay, so that the answer comes as the browser's do, from outside
// the program, and not as a message that the program posted to itself.
void TScriptedPageSource::After(int Ms, std::function<void()> Action) {
  auto* Timer = new QTimer(&Events());
  Timer->setSingleShot(true);
  QObject::connect(Timer, &QTimer::timeout, Timer, [Timer, Action = std::move(Action)] {
    Timer->deleteLater();
    Action();
  });
  Timer->start(Ms);
}

void TScriptedPageSource::Later(int Ms, std::function<void()> Action) {
  // Begun is the stamp at scheduling time; the action runs only if no Forget came in between.
  After(Ms, [this, Action = std::move(Action), Begun = Navigation] {
    if (Navigation == Begun) Action();
  });
}

void TScriptedPageSource::Release() {
  if (HeldAnswers.isEmpty()) return;
  Complete(HeldAnswers.takeFirst());
}

void TScriptedPageSource::Complete(const TScriptedAnswer& Given) {
  Shown = Given;
  emit Events().NavigationCompleted(Given.Result);
}

void TScriptedPageSource::Crash() {
  Forget();
  IsRunning = false;
  Failure = CrashFault;
  emit Events().Ended();
}

void TScriptedPageSource::Close() {
  Forget();
  const bool WasRunning = std::exchange(IsRunning, false);
  // Closing a browser that is not running only forgets the navigation and emits nothing.
  if (!WasRunning) return;
  IsClosing = true;
  After(0, [this] {
    IsClosing = false;
    emit Events().Closed();
  });
}

void TScriptedPageSource::StopLoading() {
  if (!IsRunning) return;
  Forget();
  ++StopCount;
}

void TScriptedPageSource::ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done,
                                            std::function<void(const QString& Why)>) {
  // Shown is the last completed page, so a read or capture after a new navigation answers for the
  // old page until the new one completes.
  if (Shown.Kind == TScriptedAnswer::CrashesInRead) return Later(0, [this] { Crash(); });
  Later(0, [this, Done = std::move(Done)] { Done(Shown.Body); });
}

void TScriptedPageSource::CapturePage(std::function<void(TPageCapture Capture)> Done,
                                      std::function<void(const QString& Why)> Failed) {
  if (Shown.Kind == TScriptedAnswer::CrashesInCapture) return Later(0, [this] { Crash(); });
  Later(0, [this, Done = std::move(Done), Failed = std::move(Failed)] {
    if (Shown.Capture)
      Done(*Shown.Capture);
    else
      Failed(QStringLiteral("The page could not be drawn."));
  });
}
