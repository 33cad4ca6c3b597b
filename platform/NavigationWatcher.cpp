#include "platform/NavigationWatcher.h"

#include <utility>

namespace {
// A main frame has no parent frame.
bool IsMainFrame(const QJsonObject& Frame) { return !Frame.contains(QStringLiteral("parentId")); }
}  // namespace

TNavigationWatcher::TNavigationWatcher(std::function<void(const TNavigationResult&)> Told)
    : Tell(std::move(Told)) {}

void TNavigationWatcher::Restart(const QString& MainFrame) {
  FrameId = MainFrame;
  Stop();
  OldLoaders.clear();
  CommittedLoader.clear();
  ShownAddress.clear();
}

quint64 TNavigationWatcher::Begin() {
  Stop();
  return Navigations;
}

void TNavigationWatcher::Stop() {
  ++Navigations;
  if (Bound()) OldLoaders.insert(Document.Loader);
  Document = {};
  ForgetUnbound();
}

void TNavigationWatcher::Answered(quint64 Ticket, const QString& Loader, const QUrl& Url) {
  if (Ticket != Navigations) {
    OldLoaders.insert(Loader);
    return;
  }
  Document = Unbound.take(Loader);
  if (!Bound()) Document = {Loader, 0, Url, false};
  ForgetUnbound();
  if (Document.Ended && !Document.Reported) Report(*Document.Ended);
}

void TNavigationWatcher::Refused(quint64 Ticket, const QUrl& Url) {
  if (Ticket != Navigations) return;
  Document = {{}, 0, Url, false};
  Report(TNavigationResult::LoadFailed);
}

void TNavigationWatcher::ForgetUnbound() {
  for (const QString& Loader : Unbound.keys()) OldLoaders.insert(Loader);
  Unbound.clear();
}

TNavigationWatcher::TDocument* TNavigationWatcher::DocumentOf(const QString& Loader) {
  if (!Bound()) {
    const auto Found = Unbound.find(Loader);
    return Found == Unbound.end() ? nullptr : &*Found;
  }
  return Loader == Document.Loader ? &Document : nullptr;
}

void TNavigationWatcher::DocumentEnded(TDocument& Ended, TNavigationResult::TOutcome Outcome) {
  if (Ended.Reported) return;
  if (&Ended == &Document) return Report(Outcome);
  Ended.Ended = Outcome;
}

void TNavigationWatcher::Handle(const QString& Method, const QJsonObject& Params) {
  if (Method == QStringLiteral("Network.requestWillBeSent")) {
    DocumentRequested(Params);
  } else if (Method == QStringLiteral("Network.responseReceived")) {
    DocumentAnswered(Params);
  } else if (Method == QStringLiteral("Network.loadingFailed")) {
    DocumentFailed(Params);
  } else if (Method == QStringLiteral("Page.loadEventFired")) {
    LoadEnded();
  } else if (Method == QStringLiteral("Page.frameNavigated")) {
    FrameNavigated(Params);
  }
}

void TNavigationWatcher::FrameNavigated(const QJsonObject& Params) {
  const QJsonObject Frame = Params.value(QStringLiteral("frame")).toObject();
  if (!IsMainFrame(Frame)) return;
  ShownAddress = QUrl(Frame.value(QStringLiteral("url")).toString());
  CommittedLoader = Frame.value(QStringLiteral("loaderId")).toString();
}

// A navigation of the main frame is the request of a document whose id is its loader's. Until
// Page.navigate has said which loader is the navigation's, every such document is kept; after
// that, the navigation's own counts, and one the page starts itself, but no late event of an
// older load.
void TNavigationWatcher::DocumentRequested(const QJsonObject& Params) {
  const QString RequestId = Params.value(QStringLiteral("requestId")).toString();
  if (Params.value(QStringLiteral("type")).toString() != QStringLiteral("Document") ||
      Params.value(QStringLiteral("frameId")).toString() != FrameId ||
      RequestId != Params.value(QStringLiteral("loaderId")).toString()) {
    return;
  }
  const QUrl Requested(
      Params.value(QStringLiteral("request")).toObject().value(QStringLiteral("url")).toString());
  if (!Bound() && !Unbound.contains(RequestId)) {
    Unbound.insert(RequestId, {RequestId, 0, Requested, false});
  } else if (Bound() && RequestId != Document.Loader && !OldLoaders.contains(RequestId)) {
    // A navigation the page starts itself follows the one in hand: it is the navigation from now
    // on.
    Document = {RequestId, 0, Requested, false};
  }
  // A redirect asks again under the same id, for the next address.
  if (TDocument* Requesting = DocumentOf(RequestId)) Requesting->Address = Requested;
}

void TNavigationWatcher::DocumentAnswered(const QJsonObject& Params) {
  TDocument* Answered = DocumentOf(Params.value(QStringLiteral("requestId")).toString());
  if (!Answered) return;
  const QJsonObject Response = Params.value(QStringLiteral("response")).toObject();
  Answered->HttpStatus = Response.value(QStringLiteral("status")).toInt();
  Answered->Address = QUrl(Response.value(QStringLiteral("url")).toString());
}

void TNavigationWatcher::DocumentFailed(const QJsonObject& Params) {
  TDocument* Failed = DocumentOf(Params.value(QStringLiteral("requestId")).toString());
  if (!Failed) return;
  // A stopped load is reported already, and one a newer navigation replaced has another id: a
  // document the browser would not show (a download, no content) fails the load. An error status
  // without a page of its own fails the load, but it is the server's answer.
  DocumentEnded(*Failed, Failed->HttpStatus >= 400 ? TNavigationResult::HttpError
                                                   : TNavigationResult::LoadFailed);
}

// The load event names no document: it is the one the main frame shows, which may still be an
// older one than the navigation in hand.
void TNavigationWatcher::LoadEnded() {
  TDocument* Loaded = DocumentOf(CommittedLoader);
  if (!Loaded) return;
  DocumentEnded(*Loaded, Loaded->HttpStatus >= 400 ? TNavigationResult::HttpError
                                                   : TNavigationResult::Loaded);
}

void TNavigationWatcher::Report(TNavigationResult::TOutcome Outcome) {
  Document.Reported = true;
  Tell({Outcome, Outcome == TNavigationResult::HttpError ? Document.HttpStatus : 0,
        Document.Address});
}
