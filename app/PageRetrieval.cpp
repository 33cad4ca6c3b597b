/*
 * Fetches one result page as a chain of waits that keep window messages flowing. FetchResultPage
 * navigates and waits for NavigateComplete to set NavigationDone and record LastNavigation. It
 * then pauses and hands over to ReadResultPage, which asks the browser for the body's HTML and
 * waits for the callback. Close only sets Closing, which the pause and the body wait check.
 */
#include "app/PageRetrieval.h"

#include <QDeadlineTimer>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/SearchFlags.h"
#include "app/SearchRules.h"
#include "platform/Pause.h"

TPageRetrieval::TPageRetrieval(TWebBrowser& WebBrowser) : Browser(WebBrowser) {}

TFetchedPage TPageRetrieval::FetchResultPage(const QString& Address, int TimeLimitMs) {
  if (!Browser.Navigate(Address)) return {TFetchedPage::Failed};
  // Cleared after the request, so the wait below ends on the completion that NavigateComplete
  // reports next, on StopRequested, or at the deadline.
  NavigationDone = false;
  const bool Navigated =
      WaitWithMessages([] { return NavigationDone || StopRequested; }, QDeadlineTimer(TimeLimitMs));
  // Stops the load on StopRequested or at the deadline, so that it does not go on behind the
  // result that is returned.
  if (!NavigationDone) Browser.StopLoading();
  if (StopRequested) return {TFetchedPage::Stopped};
  if (!Navigated) return {TFetchedPage::Failed};
  // Cleared again so that the next fetch starts with no completion pending.
  NavigationDone = false;
  if (LastNavigation.Outcome == TNavigationResult::LoadFailed) return {TFetchedPage::Failed};
  if (LastNavigation.Outcome == TNavigationResult::HttpError) {
    return {TFetchedPage::Refused, {}, LastNavigation.HttpStatus};
  }
  PauseWithMessages(500);
  if (Closing) return {TFetchedPage::Stopped};
  return ReadResultPage(TimeLimitMs);
}

TFetchedPage TPageRetrieval::ReadResultPage(int TimeLimitMs) {
  // Shared with the reply, which may come after this wait has given up.
  struct TReply {
    bool Arrived = false;
    std::optional<QString> Html;
  };
  auto Reply = std::make_shared<TReply>();
  Browser.ReadBodyOuterHtml([Reply](std::optional<QString> Html) {
    Reply->Arrived = true;
    Reply->Html = std::move(Html);
  });
  const bool Arrived = WaitWithMessages([this, Reply] { return Reply->Arrived || Closing; },
                                        QDeadlineTimer(TimeLimitMs));
  // Closing is checked before Arrived, so a close during the wait is Stopped even if the reply
  // also came.
  if (Closing) return {TFetchedPage::Stopped};
  if (!Arrived) return {TFetchedPage::Failed};
  if (!Reply->Html) throw std::runtime_error("The loaded document has no body");
  return {TFetchedPage::Page, EightBitText(*Reply->Html)};
}

void TPageRetrieval::NavigateComplete(const TNavigationResult& Result) {
  NavigationDone = true;
  LastNavigation = Result;
}

void TPageRetrieval::Close() { Closing = true; }

bool TPageRetrieval::Closed() const { return Closing; }
