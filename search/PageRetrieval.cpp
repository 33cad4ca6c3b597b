#include "search/PageRetrieval.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Pause.h"
#include "search/ByteText.h"
#include "search/SearchEngine.h"
#include "search/SearchFlags.h"

namespace {
// How often a run that waits for the browser folder looks whether it is free.
constexpr int ProfilePollMs = 250;

QDeadlineTimer Limit(int TimeLimitMs) {
  return TimeLimitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(TimeLimitMs);
}

}  // namespace

QString SecondsText(int Milliseconds) {
  const int Seconds = Milliseconds / 1000;
  return Seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(Seconds);
}

TPageRetrieval::TPageRetrieval(TWebBrowser& WebBrowser, const TSearchEngine& Engine)
    : Browser(WebBrowser), Service(Engine) {
  connect(&Browser, &TWebBrowser::NavigationCompleted, this, &TPageRetrieval::NavigateComplete);
}

TPageRetrieval::TProfileTaken TPageRetrieval::TakeProfile(int TimeLimitMs,
                                                          const std::function<void()>& Waiting) {
  if (!AwaitClosedBrowser()) return TProfileTaken::Stopped;
  TWebBrowser::TProfile Profile = Browser.TakeProfile();
  if (Profile == TWebBrowser::TProfile::InUse) {
    Waiting();
    // The folder is let go by another process: nothing here tells when, so the wait looks often.
    QTimer Poll;
    Poll.start(ProfilePollMs);
    WaitWithMessages(
        [&] {
          return StopRequested || Closing ||
                 (Profile = Browser.TakeProfile()) != TWebBrowser::TProfile::InUse;
        },
        Limit(TimeLimitMs));
  }
  switch (Profile) {
    case TWebBrowser::TProfile::Taken:
      return TProfileTaken::Taken;
    case TWebBrowser::TProfile::Unusable:
      return TProfileTaken::Unusable;
    case TWebBrowser::TProfile::InUse:
      break;
  }
  return StopRequested || Closing ? TProfileTaken::Stopped : TProfileTaken::TimedOut;
}

bool TPageRetrieval::AwaitClosedBrowser() {
  if (!Browser.Closing()) return true;
  WaitWithMessages([this] { return !Browser.Closing() || StopRequested || Closing; },
                   QDeadlineTimer(QDeadlineTimer::Forever));
  return !Browser.Closing();
}

void TPageRetrieval::Finish() { Browser.Close(); }

QString TPageRetrieval::BrowserFault() const { return Browser.Fault(); }

void TPageRetrieval::SetPhone(bool Phone) { Browser.SetPhone(Phone); }

void TPageRetrieval::SetLanguage(const QString& Language) { Browser.SetLanguage(Language); }

TFetchedPage TPageRetrieval::FetchResultPage(const QString& Address, int TimeLimitMs,
                                             int StartLimitMs, bool KeepEvidence) {
  if (!AwaitClosedBrowser()) return {TFetchedPage::Stopped};
  if (!Browser.Navigate(Address)) {
    return Browser.Fault().isEmpty() ? TFetchedPage{TFetchedPage::Failed}
                                     : BrowserFailure(Browser.Fault());
  }
  if (const TFetchedPage Awaited = AwaitNavigation(TimeLimitMs, StartLimitMs);
      Awaited.End != TFetchedPage::Page) {
    return Awaited;
  }
  if (Navigation.Outcome == TNavigationResult::LoadFailed) return {TFetchedPage::Failed};
  if (Service.AsksQuestion(Navigation)) {
    if (!QuestionView) return QuestionLeft(TFetchedPage::Unanswered, TimeLimitMs, KeepEvidence);
    if (!AwaitAnswer()) return QuestionLeft(TFetchedPage::Stopped, TimeLimitMs, KeepEvidence);
  } else if (Navigation.Outcome == TNavigationResult::HttpError) {
    return {TFetchedPage::Refused, {}, Navigation.HttpStatus};
  }
  PauseWithMessages(500);
  if (Closing) return {TFetchedPage::Stopped};
  return ReadPage(TimeLimitMs, KeepEvidence);
}

TFetchedPage TPageRetrieval::ReadPage(int TimeLimitMs, bool KeepEvidence) {
  TFetchedPage Read = ReadResultPage(TimeLimitMs);
  if (Read.End != TFetchedPage::Page || !KeepEvidence) return Read;
  return CaptureResultPage(std::move(Read), TimeLimitMs);
}

TFetchedPage TPageRetrieval::QuestionLeft(TFetchedPage::TEnd End, int TimeLimitMs,
                                          bool KeepEvidence) {
  if (!Browser.Running()) return BrowserFailure(Browser.Fault());
  if (Closing) return {TFetchedPage::Stopped};
  TFetchedPage Read = ReadPage(TimeLimitMs, KeepEvidence);
  if (Read.End != TFetchedPage::Page) return {End};
  Read.End = End;
  return Read;
}

// Page here means that the navigation completed.
TFetchedPage TPageRetrieval::AwaitNavigation(int TimeLimitMs, int StartLimitMs) {
  NavigationDone = false;
  if (std::optional<TFetchedPage> NotStarted = AwaitStart(StartLimitMs)) return *NotStarted;
  const bool Navigated =
      WaitWithMessages([this] { return NavigationDone || StopRequested || !Browser.Running(); },
                       QDeadlineTimer(TimeLimitMs));
  if (!NavigationDone) Browser.StopLoading();
  const bool Completed = std::exchange(NavigationDone, false);
  if (StopRequested) return {TFetchedPage::Stopped};
  if (!Browser.Running()) return BrowserFailure(Browser.Fault());
  return Navigated && Completed ? TFetchedPage{TFetchedPage::Page}
                                : TFetchedPage{TFetchedPage::TimedOut};
}

std::optional<TFetchedPage> TPageRetrieval::AwaitStart(int StartLimitMs) {
  const bool Ready =
      WaitWithMessages([this] { return Browser.Ready() || StopRequested || !Browser.Running(); },
                       QDeadlineTimer(StartLimitMs));
  if (StopRequested) {
    Browser.StopLoading();
    return TFetchedPage{TFetchedPage::Stopped};
  }
  if (!Browser.Running()) return BrowserFailure(Browser.Fault());
  if (!Ready || !Browser.Ready()) {
    return BrowserFailure(
        QStringLiteral("The browser did not start within %1.").arg(SecondsText(StartLimitMs)));
  }
  return std::nullopt;
}

TFetchedPage TPageRetrieval::ReadResultPage(int TimeLimitMs) {
  // Shared with the reply, which may come after this wait has given up.
  struct TReply {
    bool Arrived = false;
    std::optional<QString> Html;
    QString Error;
  };
  auto Reply = std::make_shared<TReply>();
  Browser.ReadBodyOuterHtml(
      [Reply](std::optional<QString> Html) {
        Reply->Arrived = true;
        Reply->Html = std::move(Html);
      },
      [Reply](const QString& Why) {
        Reply->Arrived = true;
        Reply->Error = Why;
      });
  const bool Arrived = AwaitBrowser([Reply] { return Reply->Arrived; }, TimeLimitMs);
  if (Closing) return {TFetchedPage::Stopped};
  if (!Browser.Running()) return BrowserFailure(Browser.Fault());
  if (!Arrived) {
    return BrowserFailure(QStringLiteral("The browser did not give the page's text within %1.")
                              .arg(SecondsText(TimeLimitMs)));
  }
  if (!Reply->Error.isEmpty()) {
    return BrowserFailure(
        QStringLiteral("The browser could not give the page's text: %1").arg(Reply->Error));
  }
  if (!Reply->Html) return {TFetchedPage::NoBody};
  return {TFetchedPage::Page, EightBitText(*Reply->Html)};
}

TFetchedPage TPageRetrieval::CaptureResultPage(TFetchedPage Read, int TimeLimitMs) {
  // Shared with the reply, which may come after this wait has given up.
  auto Reply = std::make_shared<std::optional<TPageCapture>>();
  auto Failed = std::make_shared<bool>(false);
  Browser.CapturePage([Reply](TPageCapture Capture) { *Reply = std::move(Capture); },
                      [Failed](const QString&) { *Failed = true; });
  AwaitBrowser([Reply, Failed] { return Reply->has_value() || *Failed; }, TimeLimitMs);
  if (Closing) return {TFetchedPage::Stopped};
  Read.Evidence.Html = Read.Html;
  if (!Reply->has_value()) return Read;
  Read.Evidence.Screenshot = (*Reply)->Picture;
  for (const TPageCapture::TLink& Link : (*Reply)->Links)
    Read.Evidence.Links.push_back({EightBitText(Link.Href).toStdString(), Link.Box});
  return Read;
}

bool TPageRetrieval::AwaitBrowser(const std::function<bool()>& Arrived, int TimeLimitMs) {
  WaitWithMessages([this, &Arrived] { return Arrived() || Closing || !Browser.Running(); },
                   QDeadlineTimer(TimeLimitMs));
  return Arrived();
}

TFetchedPage TPageRetrieval::BrowserFailure(const QString& Why) const {
  return {TFetchedPage::BrowserFailed, {}, 0, Why};
}

bool TPageRetrieval::AwaitAnswer() {
  Asking = true;
  Answered = false;
  Dismissed = false;
  QuestionView->ShowQuestion(Browser);
  WaitWithMessages(
      [this] { return Answered || Dismissed || StopRequested || Closing || !Browser.Running(); },
      QDeadlineTimer(QDeadlineTimer::Forever));
  Asking = false;
  QuestionView->EndQuestion();
  if (Dismissed) StopRequested = true;
  NavigationDone = false;
  return Answered && !StopRequested && !Closing;
}

void TPageRetrieval::NavigateComplete(const TNavigationResult& Result) {
  NavigationDone = true;
  Navigation = Result;
  if (Asking && Service.IsResultsPage(Result)) Answered = true;
}

void TPageRetrieval::SetQuestionView(TQuestionView* View) { QuestionView = View; }

void TPageRetrieval::QuestionDismissed() { Dismissed = true; }

void TPageRetrieval::Close() { Closing = true; }

bool TPageRetrieval::Closed() const { return Closing; }
