/*
 * Takes one result page through a page source using waits that handle window messages.
 * FetchResultPage waits out a closing browser, navigates, waits for the start and for completion,
 * passes any service question to the question view, pauses, reads the body, and can capture
 * evidence. Slots set the flags that the waits look at: NavigateComplete sets NavigationDone and
 * Navigation, QuestionDismissed sets Dismissed, and Close sets Closing. Browser replies go into
 * shared heap state, because a reply may arrive after its wait has given up.
 */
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

// A negative limit means no deadline; a limit of 0 expires at once.
QDeadlineTimer Limit(int TimeLimitMs) {
  return TimeLimitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(TimeLimitMs);
}

}  // namespace

QString SecondsText(int Milliseconds) {
  // Integer division truncates: 1500 ms is "1 second" and 999 ms is "0 seconds".
  const int Seconds = Milliseconds / 1000;
  return Seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(Seconds);
}

TPageRetrieval::TPageRetrieval(TPageSource& PageSource, const TSearchEngine& Engine)
    : Source(PageSource), Service(Engine) {
  // Connected once here, so every navigation updates Navigation and NavigationDone, including
  // those made while a question is shown.
  connect(&Source.Events(), &TPageSourceEvents::NavigationCompleted, this,
          &TPageRetrieval::NavigateComplete);
}

TPageRetrieval::TProfileTaken TPageRetrieval::TakeProfile(int TimeLimitMs,
                                                          const std::function<void()>& Waiting) {
  if (!AwaitClosedBrowser()) return TProfileTaken::Stopped;
  TPageSource::TProfile Profile = Source.TakeProfile();
  if (Profile == TPageSource::TProfile::InUse) {
    Waiting();
    // The folder is let go by another process: nothing here tells when, so the wait looks often.
    QTimer Poll;
    Poll.start(ProfilePollMs);
    WaitWithMessages(
        [&] {
          // The assignment keeps the latest TakeProfile result, and the switch below maps that
          // result.
          return StopRequested || Closing ||
                 (Profile = Source.TakeProfile()) != TPageSource::TProfile::InUse;
        },
        Limit(TimeLimitMs));
  }
  switch (Profile) {
    case TPageSource::TProfile::Taken:
      return TProfileTaken::Taken;
    case TPageSource::TProfile::Unusable:
      return TProfileTaken::Unusable;
    case TPageSource::TProfile::InUse:
      break;
  }
  // Still InUse: the wait ended because of a stop or close, or because the limit ran out.
  return StopRequested || Closing ? TProfileTaken::Stopped : TProfileTaken::TimedOut;
}

bool TPageRetrieval::AwaitClosedBrowser() {
  if (!Source.Closing()) return true;
  WaitWithMessages([this] { return !Source.Closing() || StopRequested || Closing; },
                   QDeadlineTimer(QDeadlineTimer::Forever));
  // Checked again because a stop or close can also end the wait.
  return !Source.Closing();
}

void TPageRetrieval::Finish() { Source.Close(); }

QString TPageRetrieval::BrowserFault() const { return Source.Fault(); }

QString TPageRetrieval::BrowserFolder() const { return Source.BrowserFolder(); }

void TPageRetrieval::SetPhone(bool Phone) { Source.SetPhone(Phone); }

void TPageRetrieval::SetLanguage(const QString& Language) { Source.SetLanguage(Language); }

TFetchedPage TPageRetrieval::FetchResultPage(const QString& Address, int TimeLimitMs,
                                             int StartLimitMs, bool KeepEvidence) {
  if (!AwaitClosedBrowser()) return {TFetchedPage::Stopped};
  if (!Source.Navigate(Address)) {
    // A navigation refused with no fault is a plain Failed; a fault means the browser itself
    // failed.
    return Source.Fault().isEmpty() ? TFetchedPage{TFetchedPage::Failed}
                                    : BrowserFailure(Source.Fault());
  }
  if (const TFetchedPage Awaited = AwaitNavigation(TimeLimitMs, StartLimitMs);
      Awaited.End != TFetchedPage::Page) {
    return Awaited;
  }
  if (Navigation.Outcome == TNavigationResult::LoadFailed) return {TFetchedPage::Failed};
  // The question test comes before the status test, so a question page served with an error status
  // is still treated as a question.
  if (Service.AsksQuestion(Navigation)) {
    if (!QuestionView) return QuestionLeft(TFetchedPage::Unanswered, TimeLimitMs, KeepEvidence);
    if (!AwaitAnswer()) return QuestionLeft(TFetchedPage::Stopped, TimeLimitMs, KeepEvidence);
  } else if (Navigation.Outcome == TNavigationResult::HttpError) {
    return {TFetchedPage::Refused, {}, Navigation.HttpStatus};
  }
  PauseWithMessages(500);
  // Only Closing is looked at after the pause. A StopRequested set now does not stop the read.
  if (Closing) return {TFetchedPage::Stopped};
  return ReadPage(TimeLimitMs, KeepEvidence);
}

TFetchedPage TPageRetrieval::ReadPage(int TimeLimitMs, bool KeepEvidence) {
  TFetchedPage Read = ReadResultPage(TimeLimitMs);
  // Evidence is captured only for a page whose body was actually read.
  if (Read.End != TFetchedPage::Page || !KeepEvidence) return Read;
  return CaptureResultPage(std::move(Read), TimeLimitMs);
}

TFetchedPage TPageRetrieval::QuestionLeft(TFetchedPage::TEnd End, int TimeLimitMs,
                                          bool KeepEvidence) {
  if (!Source.Running()) return BrowserFailure(Source.Fault());
  if (Closing) return {TFetchedPage::Stopped};
  TFetchedPage Read = ReadPage(TimeLimitMs, KeepEvidence);
  // A question page that cannot be read still ends as End, with empty Html.
  if (Read.End != TFetchedPage::Page) return {End};
  Read.End = End;
  return Read;
}

// Page here means that the navigation completed.
TFetchedPage TPageRetrieval::AwaitNavigation(int TimeLimitMs, int StartLimitMs) {
  // Cleared before the start wait, so only completions from now on end the wait.
  NavigationDone = false;
  if (std::optional<TFetchedPage> NotStarted = AwaitStart(StartLimitMs)) return *NotStarted;
  // A load that completed while the start was awaited has ended the wait: a Stop that came after
  // it comes in the pause.
  const bool Navigated =
      NavigationDone ||
      WaitWithMessages([this] { return NavigationDone || StopRequested || !Source.Running(); },
                       QDeadlineTimer(TimeLimitMs));
  // A load that did not complete (stop, timeout or browser end) is stopped before returning.
  if (!NavigationDone) Source.StopLoading();
  // Reads the flag and resets it in one step, so the next wait starts from false.
  const bool Completed = std::exchange(NavigationDone, false);
  if (StopRequested) return {TFetchedPage::Stopped};
  if (!Source.Running()) return BrowserFailure(Source.Fault());
  return Navigated && Completed ? TFetchedPage{TFetchedPage::Page}
                                : TFetchedPage{TFetchedPage::TimedOut};
}

std::optional<TFetchedPage> TPageRetrieval::AwaitStart(int StartLimitMs) {
  const bool Ready =
      WaitWithMessages([this] { return Source.Ready() || StopRequested || !Source.Running(); },
                       QDeadlineTimer(StartLimitMs));
  if (StopRequested) {
    Source.StopLoading();
    return TFetchedPage{TFetchedPage::Stopped};
  }
  if (!Source.Running()) return BrowserFailure(Source.Fault());
  // For example, a StartLimitMs of 30000 that passes gives "The browser did not start within 30
  // seconds."
  if (!Ready || !Source.Ready()) {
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
  Source.ReadBodyOuterHtml(
      [Reply](std::optional<QString> Html) {
        // Both callbacks set Arrived, so an error also ends the wait; Error then tells the two
        // cases apart.
        Reply->Arrived = true;
        Reply->Html = std::move(Html);
      },
      [Reply](const QString& Why) {
        Reply->Arrived = true;
        Reply->Error = Why;
      });
  // Unlike the navigation wait, StopRequested does not end this one; only a close, the browser
  // ending or the limit do.
  const bool Arrived = AwaitBrowser([Reply] { return Reply->Arrived; }, TimeLimitMs);
  if (Closing) return {TFetchedPage::Stopped};
  if (!Source.Running()) return BrowserFailure(Source.Fault());
  if (!Arrived) {
    return BrowserFailure(QStringLiteral("The browser did not give the page's text within %1.")
                              .arg(SecondsText(TimeLimitMs)));
  }
  if (!Reply->Error.isEmpty()) {
    return BrowserFailure(
        QStringLiteral("The browser could not give the page's text: %1").arg(Reply->Error));
  }
  // With no error, an empty optional from the browser means the document has no body.
  if (!Reply->Html) return {TFetchedPage::NoBody};
  // Converted to the program's 8-bit text, so the result ends at the first NUL, if there is one.
  return {TFetchedPage::Page, EightBitText(*Reply->Html)};
}

TFetchedPage TPageRetrieval::CaptureResultPage(TFetchedPage Read, int TimeLimitMs) {
  // Shared with the reply, which may come after this wait has given up.
  auto Reply = std::make_shared<std::optional<TPageCapture>>();
  auto Failed = std::make_shared<bool>(false);
  Source.CapturePage([Reply](TPageCapture Capture) { *Reply = std::move(Capture); },
                     [Failed](const QString&) { *Failed = true; });
  AwaitBrowser([Reply, Failed] { return Reply->has_value() || *Failed; }, TimeLimitMs);
  if (Closing) return {TFetchedPage::Stopped};
  // The body goes into the evidence even when the capture gives nothing.
  Read.Evidence.Html = Read.Html;
  // The capture failed, timed out or the browser ended: the page is returned without a screenshot
  // or links.
  if (!Reply->has_value()) return Read;
  Read.Evidence.Screenshot = (*Reply)->Picture;
  for (const TPageCapture::TLink& Link : (*Reply)->Links)
    Read.Evidence.Links.push_back({EightBitText(Link.Href).toStdString(), Link.Box});
  return Read;
}

bool TPageRetrieval::AwaitBrowser(const std::function<bool()>& Arrived, int TimeLimitMs) {
  WaitWithMessages([this, &Arrived] { return Arrived() || Closing || !Source.Running(); },
                   QDeadlineTimer(TimeLimitMs));
  // Evaluated again after the wait, so the result shows whether the reply came, not why the wait
  // ended.
  return Arrived();
}

TFetchedPage TPageRetrieval::BrowserFailure(const QString& Why) const {
  return {TFetchedPage::BrowserFailed, {}, 0, Why};
}

bool TPageRetrieval::AwaitAnswer() {
  // Reset before the question is shown, so an earlier answer or dismissal cannot end this wait.
  Asking = true;
  Answered = false;
  Dismissed = false;
  QuestionView->ShowQuestion();
  WaitWithMessages(
      [this] { return Answered || Dismissed || StopRequested || Closing || !Source.Running(); },
      QDeadlineTimer(QDeadlineTimer::Forever));
  Asking = false;
  QuestionView->EndQuestion();
  // Dismissing the question becomes a stop request, which later waits also see.
  if (Dismissed) StopRequested = true;
  // Navigations made while the question was shown have set this flag; it is cleared for what
  // follows.
  NavigationDone = false;
  return Answered && !StopRequested && !Closing;
}

void TPageRetrieval::NavigateComplete(const TNavigationResult& Result) {
  NavigationDone = true;
  Navigation = Result;
  // Only a navigation that the service calls a results page counts as the answer; further question
  // pages keep the wait going.
  if (Asking && Service.IsResultsPage(Result)) Answered = true;
}

void TPageRetrieval::SetQuestionView(TQuestionView* View) { QuestionView = View; }

void TPageRetrieval::QuestionDismissed() { Dismissed = true; }

void TPageRetrieval::Close() { Closing = true; }

bool TPageRetrieval::Closed() const { return Closing; }
